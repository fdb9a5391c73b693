/*
 * Checks the result codes of the three registry calls against the test run's store, how values are
 * read (without case, up to the first NUL, within a fixed size), and that a Registry file keeps
 * its keys across instances.
 */
#include <gtest/gtest.h>

#include "core/modRegistry.h"
#include "support/TestRun.h"

using namespace orv;
using orv::test::TestRun;

TEST(Registry, ResultCodesOfTheThreeOperations) {
    TestRun t(TestRun::Data::None);
    const QString key = kOrvandelKey;
    // A missing key: nothing to read, nothing written.
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, key, "ConfigPath"), "");
    // Writing under a key that does not exist returns 5 and stores nothing.
    EXPECT_EQ(SetRegValue(HKEY_CURRENT_USER, key, "ConfigPath", REG_SZ, "/data/"), 5);
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, key, "ConfigPath"), "");
    // Created once, existing afterwards; its values survive.
    EXPECT_EQ(CreateRegKey(HKEY_CURRENT_USER, key), 2);
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, key, "ConfigPath"), "");   // key without the value
    EXPECT_EQ(SetRegValue(HKEY_CURRENT_USER, key, "ConfigPath", REG_SZ, "/data/"), 0);
    EXPECT_EQ(CreateRegKey(HKEY_CURRENT_USER, "software\\HALVERN INC\\orvandel"), 3);
    // Value names are looked up without case.
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, key, "configpath"), "/data/");
    // Only string values are written.
    EXPECT_EQ(SetRegValue(HKEY_CURRENT_USER, key, "ConfigPath", 4, "x"), 4);
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, key, "ConfigPath"), "/data/");
    // Value names ignore case: "Fullscreen" is read back as "FullScreen".
    EXPECT_EQ(SetRegValue(HKEY_CURRENT_USER, key, "Fullscreen", REG_SZ, "False"), 0);
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, key, "FullScreen"), "False");
    // An empty text is a value of its own.
    EXPECT_EQ(SetRegValue(HKEY_CURRENT_USER, key, "Empty", REG_SZ, ""), 0);
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, key, "Empty"), "");
    // Another root than the current user's is not ours.
    EXPECT_EQ(CreateRegKey(static_cast<int32_t>(0x80000002u), key), 1);
    EXPECT_EQ(GetRegString(static_cast<int32_t>(0x80000002u), key, "ConfigPath"), "");
}

TEST(Registry, ValuesAreReadUpToTheirFirstNulAndMustFitTheBuffer) {
    TestRun t(TestRun::Data::None);
    CreateRegKey(HKEY_CURRENT_USER, kOrvandelKey);
    SetRegValue(HKEY_CURRENT_USER, kOrvandelKey, "A", REG_SZ, QString("abc") + QChar(0) + "def");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kOrvandelKey, "A"), "abc");
    SetRegValue(HKEY_CURRENT_USER, kOrvandelKey, "B", REG_SZ, QString(1023, 'x'));
    // 1023 characters are read back in full, while 1024 read back as empty.
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kOrvandelKey, "B").size(), 1023);
    SetRegValue(HKEY_CURRENT_USER, kOrvandelKey, "C", REG_SZ, QString(1024, 'x'));
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kOrvandelKey, "C"), "");
}

TEST(Registry, StoreOutlivesTheRun) {
    QTemporaryDir dir;
    {
        // r is destroyed at the end of the block, so the second Registry reads only what the file
        // kept.
        Registry r(dir.path() + "/r.ini");
        r.createKey(kOrvandelKey);
        r.setValue(kOrvandelKey, "ConfigPath", "/srv/recorder/");
    }
    Registry again(dir.path() + "/r.ini");
    EXPECT_TRUE(again.keyExists(kOrvandelKey));
    // value() returns an optional. The name lookup ignores case, and an unknown key gives no
    // value.
    EXPECT_EQ(again.value(kOrvandelKey, "CONFIGPATH").value_or("missing"), "/srv/recorder/");
    EXPECT_FALSE(again.value("Software\\Other", "ConfigPath").has_value());
}
