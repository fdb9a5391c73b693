#pragma once
// The key store of a test run: secrets kept in memory, or a store that
// refuses every call, as a session without a Secret Service does.
#include <QMap>

#include "platform/SecretStore.h"

namespace orv::test {

class MemorySecretStore : public SecretStore {
public:
    QMap<QString, QString> kept;
    bool refusing = false;

    Answer read(const QString& key) override {
        Answer a;
        if (refusing) {
            a.error = QStringLiteral("No key store answers in this session");
            return a;
        }
        a.ok = true;
        a.found = kept.contains(key);
        a.value = kept.value(key);
        return a;
    }
    Answer write(const QString& key, const QString& value) override {
        Answer a;
        if (refusing) {
            a.error = QStringLiteral("No key store answers in this session");
            return a;
        }
        kept[key] = value;
        a.ok = true;
        return a;
    }
};

}  // namespace orv::test
