// The entry window's load (fee captions, options, window position), its hot
// keys, its closing questions and the File menu's Exit.
#include <QCloseEvent>
#include <QListWidget>
#include <QTest>

#include "EntryFixture.h"
#include "core/Settings.h"
#include "core/FrmLogin.h"
#include "core/frmSplash.h"

using namespace orv;
using namespace orv::test;

namespace {

// A window that, like the image screen, stores its position through the
// shared connection when it closes.
class PositionKeeper : public QWidget {
public:
    // The objectName set here is what CloseWindow and ShownWindow look windows up by, and it forms
    // part of the stored key.
    explicit PositionKeeper(const QString& name) { setObjectName(name); }
    // The result of the preference write, so a test can tell whether the write still reached the
    // connection when this window closed.
    bool stored = false;
    int closes = 0;

protected:
    // Counts each close and writes a preference through the shared connection. The write only
    // succeeds if the connection was still open, which makes the stored flag a check on the
    // closing order.
    void closeEvent(QCloseEvent* e) override {
        ++closes;
        stored = SetPref("WP_PC1_clerk_" + objectName(), "1440");
        e->accept();
    }
};

// Deletes before inserting so that each key has at most one options row. `amt` defaults to a null
// QVariant, which stores OptAmt as NULL.
void setOption(Database& db, const QString& key, const QVariant& val, const QVariant& amt = {}) {
    db.exec("DELETE FROM options WHERE OptDesc = ?", {key});
    db.exec("INSERT INTO options (OptDesc, OptVal, OptAmt) VALUES (?, ?, ?)", {key, val, amt});
}

}  // namespace

// No setup loads the window, so each test can change the database or the context before calling
// loadEntry.
class EntryLoad : public EntryFixture {};

TEST_F(EntryLoad, FeeCaptionsComeFromTheChargesRowsInStoredOrder) {
    loadEntry();
    EXPECT_EQ(ctl<QPushButton>("CrgChk1")->text(), "Record");
    EXPECT_EQ(ctl<QPushButton>("CrgChk4")->text(), "Copies");
    EXPECT_EQ(ctl<QPushButton>("CrgChk10")->text(), "Misc");
    EXPECT_EQ(ctl<QLineEdit>("Charge1")->accessibleName(), "Record amount");
    // The paid box starts disabled.
    EXPECT_FALSE(ctl<QLineEdit>("TextPaid")->isEnabled());
    // The caption set in loadEntry ends with the department in brackets.
    EXPECT_EQ(form->windowTitle(), "Orvandel 8.1 - Marlow County [RECORDER]");
    // The parties and relations start empty, with the number and type columns hidden.
    EXPECT_EQ(ctl<DataGrid>("DbGridGrantor")->model()->rowCount(), 1);   // the new-row line only
    EXPECT_TRUE(ctl<DataGrid>("DbGridGrantor")->isColumnHidden(0));
    EXPECT_TRUE(ctl<DataGrid>("DBGridGrantee")->isColumnHidden(2));
    // The customer list holds one name per address row.
    EXPECT_EQ(ctl<QComboBox>("custName")->count(), sql("SELECT count(*) FROM address").toInt());
    EXPECT_FALSE(ctl<QFrame>("frmLookUp")->isVisibleTo(form));
}

TEST_F(EntryLoad, AShortFeeScheduleLeavesTheLaterTogglesEmpty) {
    // Leaves three charge rows, so the fourth toggle and those after it get no caption.
    t.db().exec("DELETE FROM charges WHERE rowid > 3");
    loadEntry();
    EXPECT_EQ(ctl<QPushButton>("CrgChk3")->text(), "UCC");
    EXPECT_EQ(ctl<QPushButton>("CrgChk4")->text(), "");
}

// PAY must read exactly "YES": lower case, "NO" and a missing row all leave both pay controls
// unchecked and the paid box empty. Only "YES" shows ".00".
TEST_F(EntryLoad, PayIsExactAndChecksBothBoxes) {
    const struct { QVariant pay; bool remove; bool checked; QString paid; } cases[] = {
        {"YES", false, true, ".00"}, {"yes", false, false, ""}, {"NO", false, false, ""}, {{}, true, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pay.toString().toStdString() + (c.remove ? " (no row)" : ""));
        TestRun& run = t;
        if (c.remove) run.db().exec("DELETE FROM options WHERE OptDesc = 'PAY'");
        else setOption(run.db(), "PAY", c.pay);
        loadEntry();
        EXPECT_EQ(ctl<QCheckBox>("PayOpt")->isChecked(), c.checked) << c.pay.toString().toStdString();
        EXPECT_EQ(ctl<QPushButton>("CmdPay")->isChecked(), c.checked);
        EXPECT_EQ(ctl<QLineEdit>("TextPaid")->text(), c.paid);
        // The window is unloaded so that the next loadEntry runs the load again with the changed
        // option.
        orv::run().forms.unload<MTFORM1>();
    }
}

TEST_F(EntryLoad, GridLabelsTownshipWidthAndValidation) {
    // GRIDLBL2 is removed to show its default label, while the other two labels come from their
    // rows.
    setOption(t.db(), "GRIDLBL1", "Parcel");
    t.db().exec("DELETE FROM options WHERE OptDesc = 'GRIDLBL2'");
    setOption(t.db(), "GRIDLBL3", "Survey");
    // The validation date is read from OptAmt, not OptVal.
    setOption(t.db(), "VALIDATED", {}, "11/30/2026");
    loadEntry();
    EXPECT_EQ(ctl<QLabel>("GridLbl1")->text(), "Parcel");
    EXPECT_EQ(ctl<QLabel>("GridLbl2")->text(), "Geo Code");
    EXPECT_EQ(ctl<QLabel>("GridLbl3")->text(), "Survey");
    // The label's buddy is the pin box, so the label's shortcut key moves the focus there.
    EXPECT_EQ(ctl<QLabel>("GridLbl1")->buddy(), ctl<QLineEdit>("TextPin"));
    EXPECT_TRUE(ctl<QLabel>("ValidLabel")->isVisibleTo(form));
    EXPECT_EQ(ctl<QLabel>("Validated")->text(), "11/30/2026");
    EXPECT_EQ(ctl<QLabel>("ValidLabel")->text(), "Validated:");
    // The township width read at load, which is 2 here.
    EXPECT_EQ(run().nTwpLen, 2);

    // From the table: "3" gives 3. An empty value, a missing row and " 2.5" give 2. "3.5x" gives
    // 4.
    const struct { const char* value; bool remove; int width; } widths[] = {
        {"3", false, 3}, {"", false, 2}, {nullptr, true, 2}, {" 2.5", false, 2}, {"3.5x", false, 4},
    };
    for (const auto& w : widths) {
        SCOPED_TRACE(w.value ? w.value : "(missing)");
        orv::run().forms.unload<MTFORM1>();
        if (w.remove) t.db().exec("DELETE FROM options WHERE OptDesc = 'TWPLEN'");
        else setOption(t.db(), "TWPLEN", QString(w.value));
        // A value no row yields, so each check proves this load wrote the width afresh.
        run().nTwpLen = 99;
        loadEntry();
        EXPECT_EQ(run().nTwpLen, w.width) << (w.value ? w.value : "(missing)");
        // The VALIDATED row is still present, so the label stays shown on every reload.
        EXPECT_FALSE(ctl<QLabel>("ValidLabel")->isHidden());
    }
}

TEST_F(EntryLoad, NoValidationRowKeepsTheLabelsHidden) {
    loadEntry();
    EXPECT_FALSE(ctl<QLabel>("ValidLabel")->isVisibleTo(form));
    EXPECT_FALSE(ctl<QLabel>("Validated")->isVisibleTo(form));
}

// The keys are built as WP_, the computer, the user and a suffix. The apostrophe in the user name
// must go into and come back out of the key unchanged.
TEST_F(EntryLoad, WindowPositionIsStoredAndReadBackForAUserWithAnApostrophe) {
    t.ctx().bUseWindowPos = true;
    t.ctx().sWinUser = "O'Brien";
    t.ctx().sComputerName = "DESK-7";
    loadEntry();
    // First run on the workstation: no rows, the default place and size, not maximised.
    EXPECT_FALSE(form->isMaximized());
    form->move(100, 60);
    form->resize(1300, 900);
    // Closing stores the position before it asks; No keeps the window open.
    t.dialogs().answer(MsgResult::No);
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Do you really want to quit?"});
    // Stored values are fifteen times the pixels: x 100 gives 1500, y 60 gives 900, width 1300
    // gives 19500, height 900 gives 13500.
    EXPECT_EQ(GetPref("WP_DESK-7_O'Brien_ML"), "1500");
    EXPECT_EQ(GetPref("WP_DESK-7_O'Brien_MT"), "900");
    EXPECT_EQ(GetPref("WP_DESK-7_O'Brien_MW"), "19500");
    EXPECT_EQ(GetPref("WP_DESK-7_O'Brien_MH"), "13500");

    // The next load puts the window back there.
    orv::run().forms.unload<MTFORM1>();
    // Full screen is asked for, but the window still comes back at its stored place and size, not
    // maximised.
    t.ctx().bFullScreen = true;   // never maximised while positions are used
    loadEntry();
    EXPECT_EQ(form->pos(), QPoint(100, 60));
    EXPECT_EQ(form->size(), QSize(1300, 900));
    EXPECT_FALSE(form->isMaximized());
}

TEST_F(EntryLoad, PartialPositionRowsCountMissingValuesAsZero) {
    t.ctx().bUseWindowPos = true;
    // Read back at fifteen to a pixel: 150 becomes x 10, "abc" counts as 0, 19500 becomes width
    // 1300, and 13500.4 becomes height 900.
    SetPref("WP_PC1_clerk_ML", "150");
    SetPref("WP_PC1_clerk_MT", "abc");
    SetPref("WP_PC1_clerk_MW", "19500");
    SetPref("WP_PC1_clerk_MH", "13500.4");
    loadEntry();
    EXPECT_EQ(form->pos(), QPoint(10, 0));
    EXPECT_EQ(form->size(), QSize(1300, 900));
}

// Without remembered positions, full screen maximises the window.
TEST_F(EntryLoad, FullScreenWithoutRememberedPositions) {
    t.ctx().bFullScreen = true;
    loadEntry();
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
}

class EntryKeys : public EntryFixture {};

TEST_F(EntryKeys, F3ShowsTheUserAndDepartment) {
    loadEntry();
    // F3 pressed in any box shows the user and department from loadEntry in a single-button
    // message.
    QTest::keyClick(ctl<QLineEdit>("TextDate"), Qt::Key_F3);
    ASSERT_EQ(t.dialogs().messages().size(), 1);
    const Message m = t.dialogs().messages().at(0);
    EXPECT_EQ(m.title, "User Info");
    EXPECT_EQ(m.text, "Current User: clerk\r\nCurrent Dept: RECORDER");
    EXPECT_EQ(m.icon, MsgIcon::Information);
    EXPECT_EQ(m.buttons, MsgButtons::OK);
    // With a modifier held it acts all the same, once per key press.
    QTest::keyClick(ctl<QLineEdit>("TextRNumber"), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(t.dialogs().messages().size(), 2);
}

TEST_F(EntryKeys, F2ShowsTheDocumentCreatorOnlyForAShownDocument) {
    t.db().exec("INSERT INTO document (RNumber, DocCreator, Department) VALUES ('000123', 'clerk', NULL)");
    loadEntry();
    // Before the document source shows a record, F2 does nothing. Once it shows one, F2 reports
    // the creator, and the NULL department appears empty.
    QTest::keyClick(ctl<QLineEdit>("TextRNumber"), Qt::Key_F2);
    EXPECT_TRUE(t.dialogs().texts().isEmpty());
    form->DataDocument->setRecordSource("SELECT * FROM document WHERE RNumber = ?", {"000123"});
    form->DataDocument->refresh();
    QTest::keyClick(ctl<QLineEdit>("TextRNumber"), Qt::Key_F2);
    ASSERT_EQ(t.dialogs().messages().size(), 1);
    EXPECT_EQ(t.dialogs().messages().at(0).title, "Document Info");
    EXPECT_EQ(t.dialogs().messages().at(0).text, "Document Creator: clerk\r\nDocument Department: ");
}

TEST_F(EntryKeys, F9OpensThePt55WindowAndAltKTheAddressLookup) {
    t.db().exec("INSERT INTO document (RNumber, Type, Department) VALUES ('000123', 'WD', 'RECORDER')");
    loadEntry();
    // Without a number in the box the window says so and stays shut.
    QTest::keyClick(ctl<QLineEdit>("TextRNumber"), Qt::Key_F9);
    QApplication::processEvents();
    EXPECT_EQ(t.dialogs().texts(), QStringList{"No current record."});
    EXPECT_EQ(ShownWindow("frmPT55"), nullptr);
    t.dialogs().clear();
    ctl<QLineEdit>("TextRNumber")->setText("000123");
    // With a number in the box, F9 opens a modeless window owned by the entry window.
    QTest::keyClick(ctl<QLineEdit>("TextRNumber"), Qt::Key_F9);
    QWidget* pt55 = ShownWindow("frmPT55");
    ASSERT_NE(pt55, nullptr);
    EXPECT_EQ(pt55->windowTitle(), "PT 55 Report");
    EXPECT_EQ(pt55->parentWidget(), form);
    EXPECT_FALSE(pt55->isModal());

    // Alt+K shows the lookup frame. Its list is ordered by name, matches the address rows in
    // number, and takes the focus.
    QTest::keyClick(ctl<QLineEdit>("TextRNumber"), Qt::Key_K, Qt::AltModifier);
    EXPECT_TRUE(ctl<QFrame>("frmLookUp")->isVisible());
    EXPECT_EQ(ctl<QListWidget>("GrantorLook")->count(), sql("SELECT count(*) FROM address").toInt());
    EXPECT_EQ(ctl<QListWidget>("GrantorLook")->item(0)->text(), sql("SELECT Name FROM address ORDER BY Name"));
    EXPECT_EQ(form->focusWidget(), ctl<QListWidget>("GrantorLook"));
}

class EntryClosing : public EntryFixture {
protected:
    // Child rows that another workstation wrote under a number.
    void writeChildRows(const QString& number) {
        // Writes one row per number into each of the five child tables, so a count of 5 means
        // every row is still there.
        for (const char* table : {"grantor", "grantee", "relateto", "location", "image"})
            t.db().exec(QStringLiteral("INSERT INTO %1 (RNumber) VALUES (?)").arg(QLatin1String(table)), {number});
    }
    // Sums the number's rows across the same five tables.
    int childRows(const QString& number) {
        int n = 0;
        for (const char* table : {"grantor", "grantee", "relateto", "location", "image"})
            n += t.db().scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE RNumber = ?").arg(QLatin1String(table)),
                               {number}).toInt();
        return n;
    }
};

TEST_F(EntryClosing, TheClosingQuestionsByRecordState) {
    struct Case {
        QString state;
        MsgResult answer;
        QString question;
        bool stays, ended;
    };
    // Save state: Yes keeps the window and No lets it close. Unlock state: Yes ends the program
    // through endProgram, while the window stays since the end is only recorded. Update state:
    // only the quit question is asked, and No keeps the window.
    const Case cases[] = {
        {"&Save", MsgResult::Yes, "Save Document before Exiting?", true, false},
        {"&Save", MsgResult::No, "Save Document before Exiting?", false, false},
        {"&Unlock", MsgResult::Yes, "Do you really want to quit?", true, true},
        {"&Unlock", MsgResult::No, "Do you really want to quit?", true, false},
        {"&Update", MsgResult::No, "Do you really want to quit?", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.toStdString() + " " + std::to_string(int(c.answer)));
        TestRun run2;   // a fresh run per case
        programEnded = false;
        run().endProgram = [this] { programEnded = true; };
        // The window is fetched again after run2 exists, so it loads in this case's fresh run.
        run().forms.get<MTFORM1>();
        form = run().forms.get<MTFORM1>();
        form->show();
        form->setRecordState(c.state);
        run2.dialogs().answer(c.answer);
        form->close();
        ASSERT_EQ(run2.dialogs().messages().size(), 1);
        const Message m = run2.dialogs().messages().at(0);
        EXPECT_EQ(m.text, c.question);
        EXPECT_EQ(m.title, "Orvandel");
        EXPECT_EQ(m.icon, MsgIcon::Question);
        EXPECT_EQ(m.buttons, MsgButtons::YesNo);
        EXPECT_EQ(form->isVisible(), c.stays) << c.state.toStdString();
        EXPECT_EQ(programEnded, c.ended);
        // Only the window's unload closes the shared connection.
        EXPECT_EQ(run2.db().isOpen(), c.stays || c.ended);
        // Unloads the window so the next case starts from a fresh load.
        run().forms.unload<MTFORM1>();
    }
}

TEST_F(EntryClosing, NeighboursUnloadBeforeTheConnectionCloses) {
    loadEntry();
    auto* screen = new PositionKeeper("frmMain");
    auto* locate = new PositionKeeper("FrmFind2");
    screen->show();
    locate->show();
    ctl<QAction>("MenuNew")->trigger();
    // A new document is in the Save state, so closing asks whether to save. No lets the window
    // close.
    t.dialogs().answer(MsgResult::No);
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(screen->closes, 1);
    EXPECT_EQ(locate->closes, 1);
    // Both writes succeeded, so both windows closed while the connection was still open, before it
    // shut.
    EXPECT_TRUE(screen->stored);
    EXPECT_TRUE(locate->stored);
    EXPECT_FALSE(t.db().isOpen());
    // The close shut the connection, so it is reopened to read what frmMain stored.
    t.db().open(t.path("data/Vantrel.mdb"));
    EXPECT_EQ(sql("SELECT Prefval1 FROM Pref WHERE Pref = 'WP_PC1_clerk_frmMain'"), "1440");
    // These windows have no parent, so they must be deleted here.
    delete screen;
    delete locate;
}

// Closing gives up only the rows this window wrote (see GiveUpTest.cpp):
// rows that another workstation wrote under the number stay, whether or not
// a saved document carries it.
TEST_F(EntryClosing, ClosingAnUnsavedNumberLeavesRowsThisWindowDidNotWrite) {
    // Rows under three numbers, all written before the window loaded. A saved document carries
    // only 000123.
    writeChildRows("000900");
    writeChildRows("000901");
    writeChildRows("000123");
    t.db().exec("INSERT INTO document (RNumber, Department) VALUES ('000123', 'RECORDER')");
    loadEntry();
    ctl<QAction>("MenuNew")->trigger();
    // The number is set directly, so this window has written no rows under it.
    ctl<QLineEdit>("TextRNumber")->setText("000900");
    t.dialogs().answer(MsgResult::No);
    form->close();
    // The close shut the connection, so it is reopened before counting.
    t.db().open(t.path("data/Vantrel.mdb"));
    EXPECT_EQ(childRows("000900"), 5);   // another workstation's rows
    EXPECT_EQ(childRows("000901"), 5);   // other numbers untouched
    orv::run().forms.unload<MTFORM1>();

    // A number that a saved document carries keeps its rows.
    loadEntry();
    ctl<QAction>("MenuNew")->trigger();
    ctl<QLineEdit>("TextRNumber")->setText("000123");
    t.dialogs().answer(MsgResult::No);
    form->close();
    t.db().open(t.path("data/Vantrel.mdb"));
    EXPECT_EQ(childRows("000123"), 5);
}

TEST_F(EntryClosing, ExitAsksAboutTheDocumentThenEndsWithoutStoringThePosition) {
    struct Case {
        QString state;
        QList<MsgResult> answers;
        QStringList questions;
        bool ended;
    };
    const QString notUpdated = "Document is not Updated!\rSelect Update on main menu bar to update record?";
    // A state written without the ampersand counts as neither Save nor Update, so only the quit
    // question is asked. With two questions, the first No moves on to the quit question, and a Yes
    // there ends the program.
    const Case cases[] = {
        {"&Save", {MsgResult::Yes}, {"Save Document before Exiting?"}, false},
        {"&Save", {MsgResult::No, MsgResult::No}, {"Save Document before Exiting?", "Do you really want to quit?"}, false},
        {"&Save", {MsgResult::No, MsgResult::Yes}, {"Save Document before Exiting?", "Do you really want to quit?"}, true},
        {"&Update", {MsgResult::Yes}, {notUpdated}, false},
        {"&Update", {MsgResult::No, MsgResult::Yes}, {notUpdated, "Do you really want to quit?"}, true},
        {"&Unlock", {MsgResult::Yes}, {"Do you really want to quit?"}, true},
        {"Update", {MsgResult::No}, {"Do you really want to quit?"}, false},
    };
    // Positions are turned on, so the empty preference at the end shows that Exit stores none.
    t.ctx().bUseWindowPos = true;
    loadEntry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.toStdString());
        t.dialogs().clear();
        programEnded = false;
        form->setRecordState(c.state);
        // Answers are queued in order, one for each question expected.
        for (MsgResult a : c.answers) t.dialogs().answer(a);
        ctl<QAction>("Exit")->trigger();
        EXPECT_EQ(t.dialogs().texts(), c.questions) << c.state.toStdString();
        for (const Message& m : t.dialogs().messages()) {
            EXPECT_EQ(m.icon, MsgIcon::None);
            EXPECT_EQ(m.title, "Orvandel");
        }
        EXPECT_EQ(programEnded, c.ended) << c.state.toStdString();
        // The window stays visible in every case, because ending the program here only sets the
        // flag.
        EXPECT_TRUE(form->isVisible());
    }
    EXPECT_EQ(GetPref("WP_PC1_clerk_ML"), "");
}

TEST_F(EntryClosing, ExitFromAnUnsavedNumberLeavesRowsThisWindowDidNotWrite) {
    writeChildRows("000950");
    loadEntry();
    ctl<QAction>("MenuNew")->trigger();
    ctl<QLineEdit>("TextRNumber")->setText("000950");
    t.dialogs().answer(MsgResult::No);
    t.dialogs().answer(MsgResult::Yes);
    // Exit_Click is called directly. No to the save question, then Yes to the quit question, ends
    // the program without touching the rows written before the load.
    form->Exit_Click();
    EXPECT_TRUE(programEnded);
    EXPECT_EQ(childRows("000950"), 5);   // another workstation's rows
}

class EntryCommands : public EntryFixture {};

TEST_F(EntryCommands, TablesFileAndHelpOpenTheirWindows) {
    loadEntry();
    // Each command shows its window, modeless; a Tables command shows its
    // grid or frame in the one Tables window, beside those shown before.
    struct Case { QAction* action; const char* name; const char* caption; const char* part; };
    // The five Tables commands all open FrmTables, each showing its own part.
    const Case cases[] = {
        {ctl<QAction>("MenuCertificates"), "FormCert", "Certificates", nullptr},
        {ctl<QAction>("Customers"), "tblEnter", "Customer", nullptr},
        {ctl<QAction>("Instruments"), "FrmTables", "Tables", "DBGridInstrument"},
        {ctl<QAction>("city"), "FrmTables", "Tables", "DBGridCity"},
        {ctl<QAction>("MenuCharges"), "FrmTables", "Tables", "DBCharges"},
        {ctl<QAction>("MenuDepartment"), "FrmTables", "Tables", "DBGrid1"},
        {ctl<QAction>("MenuCashCode"), "FrmTables", "Tables", "DBGrid2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.action->trigger();
        QWidget* w = ShownWindow(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        // Exactly one window by the name each time, so the Tables window is reused rather than
        // opened again.
        EXPECT_EQ(ShownWindows(c.name), 1);
        EXPECT_EQ(w->windowTitle(), QString(c.caption));
        EXPECT_FALSE(w->isModal());
        if (c.part) EXPECT_TRUE(w->findChild<QWidget*>(c.part)->isVisible()) << c.part;
    }
    // A second table while the window is open: the first stays shown.
    EXPECT_TRUE(ShownWindow("FrmTables")->findChild<QWidget*>("DBGridInstrument")->isVisible());
    // About shows the About box, owned by the entry window.
    ctl<QAction>("MenuAbout")->trigger();
    // The About box is found through the forms registry rather than by name.
    auto* about = run().forms.find<frmSplash>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowTitle(), "About Orvandel");
    EXPECT_EQ(about->parentWidget(), form);
    // Classes... shows the document-class picker modal, owned by the entry window.
    ctl<QPushButton>("cmdClass")->click();
    QWidget* classes = ShownWindow("frmClasses");
    ASSERT_NE(classes, nullptr);
    EXPECT_TRUE(classes->isModal());
    EXPECT_EQ(classes->parentWidget(), form);
}

TEST_F(EntryCommands, CashSwitchesToTheFeeView) {
    loadEntry();
    // Every frame starts in the opposite state, so each expectation shows a change made by Cash.
    ctl<QGroupBox>("FrameCashBook")->hide();
    ctl<QGroupBox>("FrmReturn")->hide();
    ctl<QGroupBox>("FrameUCC")->hide();
    ctl<QGroupBox>("FrameLocation")->show();
    ctl<QGroupBox>("FrameSection")->show();
    ctl<QPushButton>("Command15")->show();
    ctl<QAction>("MenuNew")->setEnabled(false);
    ctl<QAction>("MenuCash")->trigger();
    EXPECT_TRUE(ctl<QGroupBox>("FrameCashBook")->isVisible());
    EXPECT_TRUE(ctl<QGroupBox>("FrmReturn")->isVisible());
    EXPECT_TRUE(ctl<QGroupBox>("FrameUCC")->isVisible());
    EXPECT_FALSE(ctl<QGroupBox>("FrameLocation")->isVisible());
    EXPECT_FALSE(ctl<QGroupBox>("FrameSection")->isVisible());
    EXPECT_FALSE(ctl<QPushButton>("Command15")->isVisible());
    EXPECT_TRUE(ctl<QAction>("MenuNew")->isEnabled());
    EXPECT_FALSE(ctl<QAction>("MenuCopyPrevious")->isEnabled());
    // After the switch, the focus lands on the document date.
    EXPECT_EQ(QApplication::focusWidget(), ctl<QLineEdit>("TextDate"));
}

TEST_F(EntryLoad, TheTitleCompanyPanelCoversTheFeeLinesOnlyForThatExactName) {
    // Mixed case leaves the panel hidden. Only the all-capitals name shows it, placed at the
    // top-left of FrameCashBook.
    t.ctx().sCountyName = "Title Company";
    loadEntry();
    EXPECT_TRUE(ctl<QLabel>("frmTitle")->isHidden());
    orv::run().forms.unload<MTFORM1>();
    t.ctx().sCountyName = "TITLE COMPANY";
    loadEntry();
    EXPECT_FALSE(ctl<QLabel>("frmTitle")->isHidden());
    EXPECT_EQ(ctl<QLabel>("frmTitle")->parentWidget(), ctl<QGroupBox>("FrameCashBook"));
    EXPECT_EQ(ctl<QLabel>("frmTitle")->pos(), QPoint(0, 0));
}

TEST_F(EntryCommands, AskToReleaseAsksOnlyForAnUnusedReleaseType) {
    // Document 000100 lists 000200 as the number it released, so 000200 counts as having released
    // one already.
    t.db().exec("INSERT INTO document (RNumber, ReleasedBy) VALUES ('000100', '000200')");
    loadEntry();
    // The question is asked only for a REL type whose number has not released a document. Yes
    // returns true; every other case returns false with no message.
    const struct { const char* type; const char* number; bool asks; MsgResult answer; bool result; } cases[] = {
        {"", "000300", false, MsgResult::Yes, false},
        {"WD", "000300", false, MsgResult::Yes, false},
        {"REL", "000200", false, MsgResult::Yes, false},   // it has released one already
        {"REL", "000300", true, MsgResult::Yes, true},
        {"REL", "000300", true, MsgResult::No, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.number);
        t.dialogs().clear();
        ctl<QComboBox>("ListType")->setEditText(c.type);
        ctl<QLineEdit>("TextRNumber")->setText(c.number);
        // An answer is queued only when a question is expected.
        if (c.asks) t.dialogs().answer(c.answer);
        EXPECT_EQ(form->AskToRelease(), c.result) << c.type << " " << c.number;
        EXPECT_EQ(t.dialogs().texts(),
                  c.asks ? QStringList{"This document has not released another document.  Would you like to do that now?"}
                         : QStringList{});
    }
}

TEST_F(EntryCommands, LoginMenuAsksAboutTheDocumentBeforeTheLoginWindow) {
    struct Case {
        QString state;
        std::optional<MsgResult> answer;   // none: no question
        QString question;
        bool loginShown;
    };
    const QString notUpdated = "Document is not Updated!\rSelect Update on main menu bar to update record?";
    const Case cases[] = {
        {"&Save", MsgResult::Yes, "Save Document before Exiting?", false},
        {"&Save", MsgResult::No, "Save Document before Exiting?", true},
        {"&Update", MsgResult::Yes, notUpdated, false},
        {"&Update", MsgResult::No, notUpdated, true},
        {"&Unlock", std::nullopt, "", true},
        {"Update", std::nullopt, "", true},
    };
    loadEntry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.toStdString());
        t.dialogs().clear();
        // The login window is unloaded before each case, so finding it shows this case's command
        // opened it.
        run().forms.unload<FrmLogin>();
        form->setRecordState(c.state);
        // Yes to the save or update question keeps the clerk in the document and opens no login
        // window. No goes on to the login.
        if (c.answer) t.dialogs().answer(*c.answer);
        ctl<QAction>("MenuLogin")->trigger();
        if (c.answer) {
            ASSERT_EQ(t.dialogs().texts(), QStringList{c.question}) << c.state.toStdString();
            EXPECT_EQ(t.dialogs().messages()[0].buttons, MsgButtons::YesNo);
        } else {
            EXPECT_TRUE(t.dialogs().texts().isEmpty());
        }
        FrmLogin* login = run().forms.find<FrmLogin>();
        EXPECT_EQ(login != nullptr && login->isVisible(), c.loginShown) << c.state.toStdString();
        if (login) {
            EXPECT_EQ(login->parentWidget(), form);   // owned by the entry window
        }
        // Whatever the answer, the record state is left as it was.
        EXPECT_EQ(form->recordState(), c.state);                // the document is left as it was
        EXPECT_TRUE(form->isVisible());
    }
}

TEST_F(EntryKeys, AltAAddsADocumentFromTheKeyboard) {
    loadEntry();
    form->show();
    // Keyboard shortcuts only reach an active window, so the window is made active before Alt+A.
    QApplication::setActiveWindow(form);
    ctl<QLineEdit>("TextRNumber")->setFocus();
    QTest::keyClick(ctl<QLineEdit>("TextRNumber"), Qt::Key_A, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(form->recordState(), "&Save");
    // The first number given to a new document in this database.
    EXPECT_EQ(ctl<QLineEdit>("TextRNumber")->text(), "000001");
}

TEST_F(EntryClosing, APositionThatCannotBeStoredDoesNotSkipTheQuestion) {
    // The preferences refuse the write (another workstation holds the
    // database, a damaged table): the clerk is still asked about the new
    // document, and Yes keeps it.
    t.ctx().bUseWindowPos = true;
    loadEntry();
    ctl<QAction>("MenuNew")->trigger();
    ASSERT_EQ(form->recordState(), "&Save");
    // The trigger is created after New, so only the position write on close is refused and the
    // earlier steps run normally.
    t.db().exec("CREATE TRIGGER refuse_pref BEFORE INSERT ON Pref BEGIN SELECT RAISE(ABORT, 'refused'); END");
    t.dialogs().answer(MsgResult::Yes);
    form->close();
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Save Document before Exiting?"});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->recordState(), "&Save");
    EXPECT_TRUE(t.db().isOpen());
    EXPECT_FALSE(programEnded);
}
