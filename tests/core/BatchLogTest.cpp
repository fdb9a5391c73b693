// The batch runs' log files: a log that cannot be opened or written says so,
// naming the file and the system's words.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "core/BatchLog.h"

using namespace orv;

namespace {

// A full disk: every write fails as /dev/full's do. The failure shows at
// the first line, not at the close.
TEST(BatchLog, AWriteThatFailsIsCaughtAtItsLineAndNamed) {
    if (!QFile::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to stand for a full disk";
    QTemporaryDir dir;
    const QString path = dir.path() + "/logs/Payoff Log 03-04-2026.txt";
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/logs"));
    ASSERT_TRUE(QFile::link("/dev/full", path));
    BatchLogFile log(path);
    EXPECT_TRUE(log.ok());
    log.line("---- Begin Payoff Routine");
    EXPECT_FALSE(log.ok());
    const QString first = log.failure();
    EXPECT_EQ(first, "The log " + path + " could not be written: No space left on device.");
    log.line("more");
    EXPECT_EQ(log.failure(), first) << "the first failure is the one named";
}

TEST(BatchLog, ALogThatCannotBeOpenedNamesItself) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QString path;
        QString words;
    };
    // A folder standing at the log's place; a file standing at the folder's.
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/a/logs/Payoff Log 03-04-2026.txt"));
    QFile file(dir.path() + "/b");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const Case cases[] = {
        {"a folder at the file's place", dir.path() + "/a/logs/Payoff Log 03-04-2026.txt", "could not be opened: "},
        {"a file at the folder's place", dir.path() + "/b/logs/Payoff Log 03-04-2026.txt",
         "could not be opened: its folder could not be made."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            BatchLogFile log(c.path);
            ADD_FAILURE() << "opened";
        } catch (const std::runtime_error& e) {
            const QString what = QString::fromLocal8Bit(e.what());
            EXPECT_TRUE(what.startsWith("The log " + c.path + " " + c.words)) << what.toStdString();
        }
    }
}

}  // namespace
