// Another workstation holding the database longer than the wait: the save,
// the unlock, the load of a number and the login each tell the clerk that
// the data folder is busy, with Retry and Cancel. Cancel leaves the command
// with nothing written; Retry once the lock is gone carries it out; the
// program goes on either way.
#include <QPointer>
#include <QTest>

#include "EntryFixture.h"
#include "core/Busy.h"
#include "core/FrmLogin.h"
#include "support/CountedSleeps.h"
#include "support/ForeignLock.h"

using namespace orv;
using namespace orv::test;

class Busy : public EntryFixture {
protected:
    ForeignLock lock{t.db().fileName()};
    void SetUp() override {
        t.ctx().busyWaitMs = 100;
        t.db().setBusyTimeout(100);
    }
    void typeNumber(const QString& number) {
        ctl<QLineEdit>("TextRNumber")->setFocus();
        ctl<QLineEdit>("TextRNumber")->selectAll();
        QTest::keyClicks(ctl<QLineEdit>("TextRNumber"), number);
        QTest::keyClick(ctl<QLineEdit>("TextRNumber"), Qt::Key_Tab);
    }
    // The clerk is asked once, exactly so; the hourglass is gone meanwhile.
    void expectAskedOnce() {
        const auto msgs = t.dialogs().messages();
        ASSERT_EQ(msgs.size(), 1) << t.dialogs().texts().join('|').toStdString();
        EXPECT_EQ(msgs[0].text, DataFolderBusyText());
        EXPECT_EQ(msgs[0].buttons, MsgButtons::RetryCancel);
        EXPECT_EQ(msgs[0].icon, MsgIcon::Exclamation);
    }
    // Answers the next busy question with Retry after the lock goes.
    void retryOnceFree() {
        t.dialogs().onMessage = [this](const Message&) {
            EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass stays while the clerk is asked";
            if (lock.held()) lock.release();
        };
        t.dialogs().answer(MsgResult::Retry);
    }
    int count(const QString& sql, const Params& p = {}) { return t.db().scalar(sql, p).toInt(); }
};

TEST_F(Busy, TheSaveWritesNothingWhenCancelledAndSavesOnRetry) {
    loadEntry();
    addDocument("03/15/2026", "WD");
    typeIntoGrid(ctl<DataGrid>("DbGridGrantor"), "Name", "SMITH JOHN");
    lock.take();
    t.dialogs().answer(MsgResult::Cancel);
    ctl<QAction>("MenuSaveAdd")->trigger();
    expectAskedOnce();
    EXPECT_EQ(form->recordState(), "&Save");
    EXPECT_EQ(ctl<QComboBox>("ListType")->currentText(), "WD");
    lock.release();
    EXPECT_EQ(count("SELECT count(*) FROM document"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM grantor WHERE RNumber = ?", {form->entryKey()}), 1);

    t.dialogs().clear();
    lock.take();
    retryOnceFree();
    ctl<QAction>("MenuSaveAdd")->trigger();
    expectAskedOnce();
    EXPECT_EQ(form->recordState(), "&Unlock");
    EXPECT_EQ(count("SELECT count(*) FROM document WHERE RNumber = '000001'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM grantor WHERE RNumber = '000001'"), 1);
}

TEST_F(Busy, TheLoadAndTheUnlockWaitForTheClerk) {
    for (const char* n : {"000123", "000124"})
        t.db().exec("INSERT INTO document (RNumber, Date, Type, Department, RBook) VALUES (?, '2026-03-15', 'WD', "
                    "'RECORDER', ?)",
                    {QString(n), QString("B") + n});
    loadEntry();
    typeNumber("000123");
    ASSERT_EQ(ctl<QLineEdit>("RBook")->text(), "B000123");

    // The load of another number, cancelled: the shown document stays.
    lock.take();
    t.dialogs().answer(MsgResult::Cancel);
    typeNumber("000124");
    expectAskedOnce();
    EXPECT_EQ(ctl<QLineEdit>("TextRNumber")->text(), "000123");
    EXPECT_EQ(ctl<QLineEdit>("RBook")->text(), "B000123");
    EXPECT_EQ(form->recordState(), "&Unlock");
    // Tried again once the lock is gone: loaded.
    t.dialogs().clear();
    retryOnceFree();
    typeNumber("000124");
    expectAskedOnce();
    EXPECT_EQ(ctl<QLineEdit>("RBook")->text(), "B000124");

    // The unlock, cancelled: still locked; on Retry: unlocked.
    t.dialogs().clear();
    t.dialogs().onMessage = nullptr;
    lock.take();
    t.dialogs().answer(MsgResult::Cancel);
    ctl<QAction>("MenuSaveAdd")->trigger();
    expectAskedOnce();
    EXPECT_EQ(form->recordState(), "&Unlock");
    EXPECT_FALSE(ctl<QLineEdit>("TextDate")->isEnabled());
    t.dialogs().clear();
    retryOnceFree();
    ctl<QAction>("MenuSaveAdd")->trigger();
    expectAskedOnce();
    EXPECT_EQ(form->recordState(), "&Update");
}

TEST_F(Busy, TheLoginSaysTheDataFolderIsBusyNotThatTheNameIsUnknown) {
    auto login = [&] {
        QPointer<FrmLogin> w = ShowLogin();
        QTest::keyClicks(control<QLineEdit>(w, "Text1"), "clerk");
        QTest::keyClicks(control<QLineEdit>(w, "Text2"), TestRun::kClerkPassword);
        QTest::mouseClick(control<QPushButton>(w, "command2"), Qt::LeftButton);
        return w;
    };
    lock.take();
    t.dialogs().answer(MsgResult::Cancel);
    QPointer<FrmLogin> w = login();
    expectAskedOnce();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(run().sUserName, "");

    t.dialogs().clear();
    retryOnceFree();
    QTest::mouseClick(control<QPushButton>(w, "command2"), Qt::LeftButton);
    expectAskedOnce();
    EXPECT_EQ(run().sUserName, "clerk");
    EXPECT_TRUE(!w || !w->isVisible());
}

// A clerk who cancels a busy save and tries again waits the whole wait
// again before being asked, however the other workstation holds the file:
// writing (reads pass) or exclusively. The waits are counted, not slept.
TEST_F(Busy, EveryTryOfABusySaveWaitsTheWholeWait) {
    for (const bool exclusive : {false, true}) {
        SCOPED_TRACE(exclusive ? "exclusive" : "writing");
        CountedSleeps sleeps;
        const QString file = t.db().fileName();
        t.db().close();
        t.ctx().busyWaitMs = 10000;
        t.db().setBusyTimeout(10000);
        t.db().open(file);   // through the counting file layer
        loadEntry();
        addDocument("03/15/2026", "WD");
        typeIntoGrid(ctl<DataGrid>("DbGridGrantor"), "Name", "SMITH JOHN");
        ForeignLock other{file};
        if (exclusive) other.take();
        else other.takeImmediate();
        t.dialogs().clear();
        for (int i = 0; i < 3; ++i) {
            t.dialogs().answer(MsgResult::Cancel);
            sleeps.restart();
            ctl<QAction>("MenuSaveAdd")->trigger();
            EXPECT_GE(sleeps.milliseconds(), 10000) << "try " << i;
        }
        EXPECT_EQ(t.dialogs().messages().size(), 3);
        other.release();
        run().forms.unload<MTFORM1>();
    }
}
