/*
 * Checks that passwords are stored as argon2id hashes that never contain the clear text.
 * Verification ignores trailing blanks but not leading ones or case, and clear text is never taken
 * for a hash. Generated passwords are twelve characters and differ.
 */
#include <gtest/gtest.h>

#include "platform/PasswordHash.h"

namespace ph = orv::PasswordHash;

TEST(PasswordHash, HashesWithArgon2idAndIgnoresTrailingBlanks) {
    const QString h = ph::hash("Secret 1  ");
    EXPECT_TRUE(h.startsWith("$argon2id$"));
    EXPECT_FALSE(h.contains("Secret"));
    EXPECT_TRUE(ph::isHash(h));
    EXPECT_TRUE(ph::verify(h, "Secret 1"));
    EXPECT_TRUE(ph::verify(h, "Secret 1     "));
    EXPECT_FALSE(ph::verify(h, " Secret 1"));   // a leading blank counts
    EXPECT_FALSE(ph::verify(h, "secret 1"));    // case counts
    EXPECT_FALSE(ph::isHash("Secret 1"));
    EXPECT_FALSE(ph::verify("Secret 1", "Secret 1"));   // clear text is never a hash
}

TEST(PasswordHash, GeneratedPasswordsDiffer) {
    const QString a = ph::generate(), b = ph::generate();
    EXPECT_EQ(a.size(), 12);
    EXPECT_NE(a, b);
}
