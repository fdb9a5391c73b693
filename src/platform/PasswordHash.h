#pragma once
// Passwords are kept only as libsodium Argon2id hashes (crypto_pwhash_str).
#include <QString>

namespace orv::PasswordHash {

// The hash of a password; trailing blanks are removed first, so that a
// password typed with or without them is the same password.
QString hash(const QString& password);
// True when the stored hash is the hash of the password (trailing blanks removed).
bool verify(const QString& storedHash, const QString& password);
// True when the stored text is a hash made by hash() rather than clear text.
bool isHash(const QString& stored);
// A random password of the given length, letters and digits that cannot be confused.
QString generate(int length = 12);

}  // namespace orv::PasswordHash
