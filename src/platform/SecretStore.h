#pragma once
// The workstation user's key store: secrets the program must keep (the
// archive login's password) never lie in a shared file in clear. The run
// holds one (RunContext::secrets); tests give a double of their own.
#include <QString>

namespace orv {

class SecretStore {
public:
    struct Answer {
        bool ok = false;         // the store answered (found, stored or nothing there)
        bool found = false;      // a read found a value
        QString value;
        QString error;           // why the store did not answer
    };
    virtual ~SecretStore() = default;
    // Reads the secret kept under `key`; ok with found false when none is kept.
    virtual Answer read(const QString& key) = 0;
    // Keeps `value` under `key`, replacing what was there.
    virtual Answer write(const QString& key, const QString& value) = 0;
};

// The desktop's Secret Service (GNOME Keyring, KWallet) through QtKeychain,
// under the service name "Orvandel". Never falls back to a file in clear:
// without a Secret Service every call fails with the reason.
class KeychainSecretStore : public SecretStore {
public:
    Answer read(const QString& key) override;
    Answer write(const QString& key, const QString& value) override;
};

}  // namespace orv
