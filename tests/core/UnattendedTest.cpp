// A run that no one watches (every batch switch): nothing is shown, nothing
// waits for an answer, and a database that another workstation holds is
// tried a bounded number of times before the work fails, naming the lock.
#include <gtest/gtest.h>

#include <QFile>

#include "core/Busy.h"
#include "core/RunContext.h"
#include "core/Startup.h"
#include "support/CountedSleeps.h"
#include "support/ForeignLock.h"
#include "support/ProgramRun.h"
#include "support/TestRun.h"

using namespace orv;
using namespace orv::test;

namespace {

TEST(Unattended, EveryBatchSwitchAmongTheWordsReadMakesTheRunUnattended) {
    struct Case { const char* line; bool unattended; };
    const Case cases[] = {
        {"-DOCPAYOFF", true},
        {"-releaserelated", true},
        {"-Debug\t-DocPayoff", true},
        {"-DEBUG -MAX", false},
        {"", false},
        {"DOCPAYOFF", false},
        // Only the first ten words are read.
        {"a b c d e f g h i j -DOCPAYOFF", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsUnattendedCommandLine(QString::fromLatin1(c.line)), c.unattended) << c.line;
    for (const QString& s : BatchSwitches()) EXPECT_TRUE(IsUnattendedCommandLine("-max " + s.toLower())) << s.toStdString();
}

TEST(Unattended, ItsDialogsAnswerWithTheChoiceThatLeavesTheWorkUndone) {
    UnattendedDialogs d;
    struct Case { MsgButtons buttons; MsgResult answer; };
    const Case cases[] = {{MsgButtons::OK, MsgResult::OK},
                          {MsgButtons::OKCancel, MsgResult::Cancel},
                          {MsgButtons::YesNo, MsgResult::No},
                          {MsgButtons::YesNoCancel, MsgResult::Cancel},
                          {MsgButtons::RetryCancel, MsgResult::Cancel},
                          {MsgButtons::AbortRetryIgnore, MsgResult::Abort}};
    for (const Case& c : cases) {
        Message m;
        m.text = "Replace the file?";
        m.buttons = c.buttons;
        EXPECT_EQ(d.message(nullptr, m), c.answer);
    }
    EXPECT_TRUE(d.openFile(nullptr, {}).isEmpty());
    EXPECT_TRUE(d.saveFile(nullptr, {}).isEmpty());
    EXPECT_TRUE(d.browseFolder(nullptr, "Folder").isEmpty());
    EXPECT_FALSE(d.inputBox(nullptr, "Name", "Title", "value").has_value());
    EXPECT_FALSE(d.printDialog(nullptr, nullptr));
}

// Without its configuration a batch run asks nobody for it: it says why on
// the standard error and ends with status 1 at once.
TEST(Unattended, ABatchRunWithoutItsConfigurationFailsWithoutWaiting) {
    TestRun t;
    t.db().close();
    ASSERT_TRUE(QFile::remove(t.path("data/vantconf.mdb")));
    for (const char* batch : {"-DOCPAYOFF", "-RELEASERELATED"}) {
        SCOPED_TRACE(batch);
        QString err;
        EXPECT_EQ(RunProgramWithoutDisplay(t, batch, &err), 1) << err.toStdString();
        EXPECT_TRUE(err.contains("Orvandel: You must select the path of your vantconf.mdb file in order to run Orvandel"))
            << err.toStdString();
    }
}

class BusyDatabase : public ::testing::Test {
protected:
    TestRun t;
    ForeignLock lock{t.db().fileName()};
    int tries = 0;
    void SetUp() override {
        t.ctx().busyWaitMs = 150;
        t.db().setBusyTimeout(150);
        lock.take();
    }
    std::function<void()> read() {
        return [this] {
            ++tries;
            t.db().first("SELECT * FROM document");
        };
    }
};

TEST_F(BusyDatabase, AnUnattendedRunTriesThreeTimesAsksNobodyAndNamesTheLock) {
    t.ctx().unattended = true;
    try {
        RetryWhileBusy(nullptr, read());
        FAIL() << "the busy database went unreported";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Busy);
        EXPECT_EQ(e.description(),
                  "Vantrel.mdb stayed locked by another workstation: tried 3 times, waiting 150 ms for the lock each "
                  "time (database is locked).");
    }
    EXPECT_EQ(tries, kUnattendedBusyTries);
    EXPECT_TRUE(t.dialogs().messages().isEmpty());

    // Freed meanwhile: the work is done.
    tries = 0;
    lock.release();
    EXPECT_TRUE(RetryWhileBusy(nullptr, read()));
    EXPECT_EQ(tries, 1);
}

// A clerk who cancels and tries again waits the whole wait again before
// being asked: also after a wait for the write lock ran out (a save), which
// leaves SQLite's own busy handler spent for the next statement. Both ways
// another workstation holds the file: writing (reads pass) and exclusively.
TEST(BusyWait, EveryTryWaitsTheWholeWait) {
    CountedSleeps sleeps;   // before the run: its database is opened through it
    TestRun t;
    const QString file = t.db().fileName();
    t.db().setBusyTimeout(10000);
    t.ctx().busyWaitMs = 10000;
    const std::function<void()> save = [&] {
        Transaction tx(t.db());
        t.db().exec("UPDATE document SET Pages = 1");
        tx.commit();
    };
    const std::function<void()> read = [&] { t.db().first("SELECT * FROM document"); };
    struct Case {
        const char* lock;
        bool exclusive;
        QList<std::function<void()>> tries;
    };
    const Case cases[] = {{"writing", false, {save, save, save}},
                          {"exclusive", true, {save, read, save, save, read}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lock);
        ForeignLock lock{file};
        if (c.exclusive) lock.take();
        else lock.takeImmediate();
        t.dialogs().clear();
        for (int i = 0; i < c.tries.size(); ++i) {
            SCOPED_TRACE(i);
            t.dialogs().answer(MsgResult::Cancel);
            sleeps.restart();
            EXPECT_FALSE(RetryWhileBusy(nullptr, c.tries[i]));
            EXPECT_GE(sleeps.milliseconds(), 10000);
        }
        EXPECT_EQ(t.dialogs().messages().size(), c.tries.size());
        lock.release();
        // Freed: the save is done without a wait.
        sleeps.restart();
        EXPECT_TRUE(RetryWhileBusy(nullptr, save));
        EXPECT_EQ(sleeps.milliseconds(), 0);
    }
}

}  // namespace
