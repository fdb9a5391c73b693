#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cstdio>
#include <functional>

#include "entry/Relations.h"
#include "support/ForeignLock.h"
#include "support/ProgramRun.h"
#include "support/TestRun.h"

using namespace orv;
using namespace orv::test;

namespace {

const QByteArray kRule(49, '-');

class ReleaseBatch : public ::testing::Test {
public:
    TestRun t;

    void SetUp() override {
        for (const char* table : {"document", "relateto", "instrument"})
            t.db().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        instrument("MORTGAGE", "");
        instrument("RELEASE", "RELEASE");
        instrument("PARTIAL RELEASE", "Release");
        instrument("DEED", QVariant());
        QDir(t.path("data/logs")).removeRecursively();
    }
    void instrument(const QString& name, const QVariant& power) {
        t.db().exec("INSERT INTO instrument (Instrument, Power) VALUES (?, ?)", {name, power});
    }
    void doc(const QString& number, const QString& type, const QVariant& releasedBy = QString()) {
        t.db().exec("INSERT INTO document (RNumber, Type, ReleasedBy) VALUES (?, ?, ?)", {number, type, releasedBy});
    }
    void relate(const QString& from, const QString& to) {
        t.db().exec("INSERT INTO relateto (RNumber, RelateToNumber) VALUES (?, ?)", {from, to});
    }
    QString releasedBy(const QString& number) {
        return sqlText(t.db(), "SELECT ReleasedBy FROM document WHERE RNumber = ?", {number});
    }
    ReleaseRunResult runBatch() { return ReleaseRelated(t.db(), t.ctx().sDataPath, t.clock()); }
    QByteArray log() {
        QFile f(ReleaseLogPath(t.ctx().sDataPath, QDate(2026, 12, 13)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no log)");
    }
};

QByteArray framed(const QByteArray& when, const QByteArray& body) {
    return kRule + "\r\n---- Begin Release Routine " + when + "\r\n\r\n" + body + "---- End Release Routine " +
           when + "\r\n" + kRule + "\r\n\r\n\r\n\r\n";
}

TEST_F(ReleaseBatch, TheLogByteForByteAndASecondRunTheSameDay) {
    doc("000123", "MORTGAGE");
    doc("000456", "RELEASE");
    relate("000456", "000123");

    const ReleaseRunResult first = runBatch();
    EXPECT_FALSE(first.failed()) << first.error.toStdString();
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(releasedBy("000123"), "000456");
    const QByteArray firstLog = framed("12/13/2026 10:30:00 AM",
                                       "> Document 000123 released by 000456\r\n\r\nReleased 1 documents\r\n\r\n");
    EXPECT_EQ(log(), firstLog);

    t.clock().set(QDateTime(QDate(2026, 12, 13), QTime(14, 5, 7)));
    EXPECT_EQ(runBatch().count, 0);
    EXPECT_EQ(log(), firstLog + framed("12/13/2026 2:05:07 PM", "\r\nReleased 0 documents\r\n\r\n"));
}

struct BatchCase {
    const char* name;
    std::function<void(ReleaseBatch&)> setUp;
    QString target;
    QString expectedMark;
    QStringList expectedLines;
};

TEST_F(ReleaseBatch, WhichDocumentsAreMarked) {
    const std::vector<BatchCase> cases = {
        {"already released by another document",
         [](ReleaseBatch& f) {
             f.doc("000100", "MORTGAGE", "000001");
             f.doc("000200", "RELEASE");
             f.relate("000200", "000100");
         },
         "000100", "000001", {}},
        {"no such document",
         [](ReleaseBatch& f) {
             f.doc("000200", "RELEASE");
             f.relate("000200", "000999");
         },
         "000999", "", {}},
        {"a type without the power",
         [](ReleaseBatch& f) {
             f.doc("000100", "MORTGAGE");
             f.doc("000200", "DEED");
             f.relate("000200", "000100");
         },
         "000100", "", {}},
        {"a type not in the table",
         [](ReleaseBatch& f) {
             f.doc("000100", "MORTGAGE");
             f.doc("000200", "QUITCLAIM");
             f.relate("000200", "000100");
         },
         "000100", "", {}},
        {"a release naming itself",
         [](ReleaseBatch& f) {
             f.doc("000200", "RELEASE");
             f.relate("000200", "000200");
         },
         "000200", "", {}},
        {"the power in mixed case",
         [](ReleaseBatch& f) {
             f.doc("000100", "MORTGAGE");
             f.doc("000200", "PARTIAL RELEASE");
             f.relate("000200", "000100");
         },
         "000100", "000200", {"> Document 000100 released by 000200"}},
        {"two releases at one target keep the lower number",
         [](ReleaseBatch& f) {
             f.doc("000100", "MORTGAGE");
             f.doc("000300", "RELEASE");
             f.doc("000200", "RELEASE");
             f.relate("000300", "000100");
             f.relate("000200", "000100");
         },
         "000100", "000200", {"> Document 000100 released by 000200"}},
        {"two relation rows of one release",
         [](ReleaseBatch& f) {
             f.doc("000100", "MORTGAGE");
             f.doc("000200", "RELEASE");
             f.relate("000200", "000100");
             f.relate("000200", "000100");
         },
         "000100", "000200",
         {"> Document 000100 released by 000200", "> Document 000100 released by 000200"}},
        {"a release still being entered elsewhere",
         [](ReleaseBatch& f) {
             f.doc("000100", "MORTGAGE");
             f.relate("~abcd-1x-k2m9", "000100");
         },
         "000100", "", {}},
    };
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"document", "relateto"})
            t.db().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        QDir(t.path("data/logs")).removeRecursively();
        c.setUp(*this);
        const ReleaseRunResult r = runBatch();
        EXPECT_FALSE(r.failed());
        EXPECT_EQ(r.count, c.expectedLines.size());
        EXPECT_EQ(releasedBy(c.target), c.expectedMark);
        QByteArray body;
        for (const QString& l : c.expectedLines) body += l.toLatin1() + "\r\n";
        EXPECT_EQ(log(), framed("12/13/2026 10:30:00 AM",
                                body + "\r\nReleased " + QByteArray::number(r.count) + " documents\r\n\r\n"));
    }
}

TEST_F(ReleaseBatch, AFailurePartWayKeepsTheMarksMadeAndLogsTheError) {
    doc("000100", "MORTGAGE");
    doc("000101", "MORTGAGE");
    doc("000102", "MORTGAGE");
    doc("000200", "RELEASE");
    relate("000200", "000100");
    relate("000200", "000101");
    relate("000200", "000102");
    t.db().exec("CREATE TRIGGER held BEFORE UPDATE OF ReleasedBy ON document WHEN OLD.RNumber = '000101' "
                "BEGIN SELECT RAISE(ABORT, 'row held by another workstation'); END");

    const ReleaseRunResult r = runBatch();
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(releasedBy("000100"), "000200");
    EXPECT_EQ(releasedBy("000101"), "");
    EXPECT_EQ(releasedBy("000102"), "");
    const QByteArray text = log();
    EXPECT_TRUE(text.startsWith(kRule + "\r\n---- Begin Release Routine 12/13/2026 10:30:00 AM\r\n\r\n"
                                        "> Document 000100 released by 000200\r\n> Error: "))
        << text.toStdString();
    EXPECT_TRUE(text.contains("row held by another workstation\r\n\r\nReleased 1 documents\r\n\r\n---- End Release"));
}

TEST_F(ReleaseBatch, NoLogsFolderIsMade) {
    ASSERT_FALSE(QDir(t.path("data/logs")).exists());
    runBatch();
    EXPECT_TRUE(QFile::exists(t.path("data/logs/Release Log 12-13-2026.txt")));
}

// The program itself, started with the switch and no display at all.
class ReleaseProgram : public ReleaseBatch {
protected:
    int runProgram(QString* err) { return RunProgramWithoutDisplay(t, "-ReleaseRelated", err); }
    QString todaysLog() {
        QFile f(ReleaseLogPath(t.path("data"), QDate::currentDate()));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

TEST_F(ReleaseProgram, MarksLogsAndEndsWithoutADisplay) {
    doc("000123", "MORTGAGE");
    doc("000456", "RELEASE");
    relate("000456", "000123");
    QString err;
    EXPECT_EQ(runProgram(&err), 0) << err.toStdString();
    EXPECT_EQ(releasedBy("000123"), "000456");
    const QString text = todaysLog();
    EXPECT_TRUE(text.contains("\r\n> Document 000123 released by 000456\r\n\r\nReleased 1 documents\r\n"))
        << text.toStdString();
}

TEST_F(ReleaseProgram, AFailedRunEndsWithANonZeroStatus) {
    doc("000123", "MORTGAGE");
    doc("000456", "RELEASE");
    relate("000456", "000123");
    t.db().exec("CREATE TRIGGER held BEFORE UPDATE OF ReleasedBy ON document "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    QString err;
    EXPECT_EQ(runProgram(&err), 1) << err.toStdString();
    EXPECT_EQ(releasedBy("000123"), "");
    EXPECT_TRUE(todaysLog().contains("\r\n> Error: "));
}

// Another workstation holds the database through the whole run: three
// tries, each waiting for the lock, then the lock is logged, the log closed
// and the run ends with status 1, nothing marked.
TEST_F(ReleaseProgram, ALockHeldThroughTheRunIsLoggedAndEndsItWithStatusOne) {
    doc("000123", "MORTGAGE");
    doc("000456", "RELEASE");
    relate("000456", "000123");
    ForeignLock lock(t.path("data/Vantrel.mdb"));
    lock.take();
    QString err;
    EXPECT_EQ(RunProgramWithoutDisplay(t, "-ReleaseRelated", &err, {"ORVANDEL_BUSY_WAIT_MS=200"}, &lock), 1)
        << err.toStdString();
    EXPECT_EQ(releasedBy("000123"), "");
    const QString text = todaysLog();
    EXPECT_TRUE(text.contains("\r\n> Error: Vantrel.mdb stayed locked by another workstation: tried 3 times, waiting "
                              "200 ms for the lock each time (database is locked).\r\n\r\nReleased 0 documents\r\n"
                              "\r\n---- End Release Routine "))
        << text.toStdString();
}

// A damaged page under each table the run reads: logged, the log closed,
// status 1, in bounded time (the runner gives up after 30 s); no mark stored.
TEST_F(ReleaseProgram, DamagedPagesAreLoggedAndEndTheRunWithStatusOne) {
    doc("000123", "MORTGAGE");
    doc("000456", "RELEASE");
    relate("000456", "000123");
    WithEachTableDamaged(t, {"document", "relateto", "instrument"}, [&](const QString&) {
        QString err;
        EXPECT_EQ(runProgram(&err), 1) << err.toStdString();
        const QString text = todaysLog();
        EXPECT_TRUE(text.contains("\r\n> Error: database disk image is malformed")) << text.toStdString();
        EXPECT_TRUE(text.contains("\r\nReleased 0 documents\r\n\r\n---- End Release Routine ")) << text.toStdString();
    });
}

// A database at another schema version than the program's: the run checks
// it before it reads anything else, logs both versions, ends with status 1
// and leaves the file byte for byte as it was.
TEST_F(ReleaseProgram, ADatabaseOfAnotherVersionIsRefusedWithNothingWritten) {
    doc("000123", "MORTGAGE");
    doc("000456", "RELEASE");
    relate("000456", "000123");
    test::WithEachOtherVersion(t, [&](const QString& words, const QByteArray& before) {
        QString err;
        EXPECT_EQ(runProgram(&err), 1) << err.toStdString();
        EXPECT_EQ(test::FileBytes(t.path("data/Vantrel.mdb")), before) << "the database was written to";
        EXPECT_EQ(releasedBy("000123"), "");
        const QString text = todaysLog();
        EXPECT_TRUE(text.contains("\r\n\r\n> Error: " + words)) << text.toStdString();
        EXPECT_TRUE(text.contains("\r\nReleased 0 documents\r\n\r\n---- End Release Routine ")) << text.toStdString();
    });
}

// The log cannot take the run's lines: a full disk (the log stands on
// /dev/full, whose every write fails as a full disk's does) or a folder at
// its place. The run marks nothing, says why on the standard error and ends
// with status 1.
TEST_F(ReleaseProgram, ALogThatCannotBeWrittenMarksNothingAndSaysWhyOnTheStandardError) {
    doc("000123", "MORTGAGE");
    doc("000456", "RELEASE");
    relate("000456", "000123");
    const QString path = ReleaseLogPath(t.path("data"), QDate::currentDate());
    test::WithEachUnwritableLog(t, path, [&](bool fullDisk) {
        const QString words = fullDisk ? "could not be written: No space left on device. Nothing was released."
                                       : "could not be opened: ";
        QString err;
        EXPECT_EQ(runProgram(&err), 1) << err.toStdString();
        EXPECT_TRUE(err.contains("The log " + path + " " + words)) << err.toStdString();
        EXPECT_EQ(releasedBy("000123"), "");
    });
}

// The run as the Advanced toolbar calls it: a log that cannot take its first
// line (a full disk) is named in the result, which the toolbar shows, and
// nothing is marked.
TEST_F(ReleaseBatch, ALogThatCannotBeWrittenIsNamedInTheResult) {
    if (!QFile::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to stand for a full disk";
    doc("000123", "MORTGAGE");
    doc("000456", "RELEASE");
    relate("000456", "000123");
    const QString path = ReleaseLogPath(t.ctx().sDataPath, QDate(2026, 12, 13));
    ASSERT_TRUE(QDir().mkpath(t.path("data/logs")));
    ASSERT_TRUE(QFile::link("/dev/full", path));
    const ReleaseRunResult r = runBatch();
    EXPECT_EQ(r.error, "The log " + path + " could not be written: No space left on device. Nothing was released.");
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(releasedBy("000123"), "");
}

}  // namespace
