/*
 * Hashes and checks passwords with libsodium's crypto_pwhash_str after right-trimming them with
 * RTrim, and makes random passwords from an alphabet without look-alike characters.
 */
#include "PasswordHash.h"

#include <sodium.h>

#include "Text.h"
#include <stdexcept>

namespace orv::PasswordHash {

namespace {
void ensureInit() {
    // The static runs sodium_init once per process; a failed start is remembered, and every later
    // call throws.
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw std::runtime_error("libsodium could not be initialised");
}
}  // namespace

QString hash(const QString& password) {
    ensureInit();
    const QByteArray pw = RTrim(password).toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    // crypto_pwhash_str writes a null-terminated ASCII string into out.
    return QString::fromLatin1(out);
}

bool isHash(const QString& stored) {
    return stored.startsWith(QLatin1String("$argon2id$")) || stored.startsWith(QLatin1String("$argon2i$"));
}

bool verify(const QString& storedHash, const QString& password) {
    ensureInit();
    // Stored text without an Argon2 prefix is never handed to libsodium and counts as no match.
    if (!isHash(storedHash)) return false;
    const QByteArray h = storedHash.toLatin1();
    const QByteArray pw = RTrim(password).toUtf8();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(),
                                    static_cast<unsigned long long>(pw.size())) == 0;
}

QString generate(int length) {
    ensureInit();
    static const char alphabet[] = "abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // Subtracting one drops the terminating null, so randombytes_uniform picks among the visible
    // characters only, each with equal chance.
    const uint32_t n = sizeof(alphabet) - 1;
    QString out;
    for (int i = 0; i < length; ++i) out += QLatin1Char(alphabet[randombytes_uniform(n)]);
    return out;
}

}  // namespace orv::PasswordHash
