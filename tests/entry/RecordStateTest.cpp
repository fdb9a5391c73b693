// The entry window's record state (the caption of MenuSaveAdd), its menu
// snapshots and fixed menu sets, its caption, the NDRIN icon, the Relates
// From indicator and the department check.
#include <QAction>
#include <QActionEvent>
#include <QMenu>
#include <QMenuBar>

#include "core/AppWindows.h"
#include "EntryFixture.h"
#include "core/Settings.h"

using namespace orv;
using namespace orv::test;

namespace {

using M = MenuState;

MenuState only(std::initializer_list<M::Menu> on) {
    MenuState s;
    for (M::Menu m : on) s.flags[m] = true;
    return s;
}

MenuState allOn() {
    MenuState s;
    s.flags.fill(true);
    return s;
}

void insertDocument(Database& db, const QString& number, const QString& dept, const QVariant& cngSent = {}) {
    db.exec("INSERT INTO document (RNumber, Department, Type, CngSent) VALUES (?, ?, 'WD', ?)", {number, dept, cngSent});
}

}  // namespace

class RecordState : public EntryFixture {};

TEST_F(RecordState, TheWindowOpensLockedWithTheFixedMenuSetsAndNoSnapshot) {
    loadEntry();
    EXPECT_EQ(form->recordState(), "&Unlock");
    EXPECT_EQ(form->AddingMenuState, only({M::MenuSaveAdd, M::Copy, M::Tables, M::MenuHelp, M::MenuCopyPrevious}));
    // The location set leaves Copy From disabled with everything but Tables and Help.
    EXPECT_EQ(form->LocationMenuState, only({M::Tables, M::MenuHelp}));
    EXPECT_FALSE(form->menuStateWaiting());
    // The sixteen flags are the Enabled states of the main menus, in order.
    EXPECT_EQ(form->menuStateAction(M::File)->menu()->objectName(), "File(1)");
    EXPECT_EQ(form->menuStateAction(M::MenuSaveAdd)->objectName(), "MenuSaveAdd");
    EXPECT_EQ(form->menuStateAction(M::Tables)->menu()->objectName(), "Tables");
    EXPECT_EQ(form->menuStateAction(M::MenuCopyPrevious)->objectName(), "MenuCopyPrevious");
    // The first AfterChangeDoc has no snapshot to restore and changes no menu.
    ctl<QAction>("MenuNew")->setEnabled(false);
    const MenuState before = form->currentMenuState();
    form->AfterChangeDoc();
    EXPECT_EQ(form->currentMenuState(), before);
}

TEST_F(RecordState, SnapshotsAreRestoredOnceAndTheLaterOneWins) {
    loadEntry();
    ASSERT_EQ(form->currentMenuState(), allOn());
    // No snapshot waiting: restoring changes nothing.
    ctl<QAction>("MenuLogin")->setEnabled(false);
    form->RestoreMenuState();
    EXPECT_FALSE(ctl<QAction>("MenuLogin")->isEnabled());

    // Two saves without a restore: the later snapshot is restored.
    const MenuState first = form->currentMenuState();
    ctl<QAction>("MenuLogin")->setEnabled(true);
    ctl<QAction>("menuDelete")->setEnabled(false);   // as the read-only user has it
    const MenuState second = form->currentMenuState();
    form->SaveMenuState();
    form->SetMenuStateAdding();
    form->SaveMenuState();
    EXPECT_EQ(form->currentMenuState(), form->AddingMenuState);
    form->RestoreMenuState();
    EXPECT_EQ(form->currentMenuState(), form->AddingMenuState);
    EXPECT_NE(first, second);

    // The snapshot is applied once only.
    form->SaveMenuState();
    form->SetMenuStateAdding();
    form->RestoreMenuState();
    EXPECT_EQ(form->currentMenuState(), form->AddingMenuState);
    ctl<QMenu>("Tables")->menuAction()->setEnabled(false);
    form->RestoreMenuState();
    EXPECT_FALSE(ctl<QMenu>("Tables")->menuAction()->isEnabled());
}

TEST_F(RecordState, AddThenAfterChangeDocRestoresTheMenusAsTheyWere) {
    loadEntry();
    ctl<QAction>("menuDelete")->setEnabled(false);   // disabled before: comes back disabled
    const MenuState before = form->currentMenuState();
    ctl<QAction>("MenuNew")->trigger();
    EXPECT_EQ(form->recordState(), "&Save");
    EXPECT_EQ(form->currentMenuState(), form->AddingMenuState);
    EXPECT_TRUE(ctl<QPushButton>("cmdClass")->isEnabled());   // Add from the locked state enables Classes
    form->AfterChangeDoc();
    EXPECT_EQ(form->currentMenuState(), before);
}

TEST_F(RecordState, UnlockChecksTheDepartmentThenEntersTheEditingState) {
    insertDocument(t.db(), "000123", "UCC");
    insertDocument(t.db(), "000124", "RECORDER");
    loadEntry();
    ctl<QPushButton>("cmdClass")->setEnabled(false);

    // Another department's document: refused with the message, nothing changes.
    ctl<QLineEdit>("TextRNumber")->setText("000123");
    ctl<QAction>("MenuSaveAdd")->trigger();
    ASSERT_EQ(t.dialogs().texts(),
              QStringList{"You must be logged in as a member of the UCC department to edit this document."});
    EXPECT_EQ(t.dialogs().messages().at(0).icon, MsgIcon::Information);
    EXPECT_EQ(form->recordState(), "&Unlock");
    EXPECT_EQ(form->currentMenuState(), allOn());

    // Its own department's document: unlocked, Classes enabled, the adding set applied.
    ctl<QLineEdit>("TextRNumber")->setText("000124");
    ctl<QAction>("MenuSaveAdd")->trigger();
    EXPECT_EQ(form->recordState(), "&Update");
    EXPECT_TRUE(ctl<QPushButton>("cmdClass")->isEnabled());
    EXPECT_EQ(form->currentMenuState(), form->AddingMenuState);
    form->AfterChangeDoc();
    EXPECT_EQ(form->currentMenuState(), allOn());
}

TEST_F(RecordState, CheckDepartmentComparesExactlyAndOnlyWhenLocked) {
    insertDocument(t.db(), "000200", "Recording");
    loadEntry();
    struct Case { QString number, state, userDept; bool passes; QString message; };
    const QString refusedRecording =
        "You must be logged in as a member of the Recording department to edit this document.";
    const Case cases[] = {
        {"000200", "&Unlock", "Recording", true, {}},
        {" 000200 ", "&Unlock", "Recording", true, {}},
        {"000200", "&Unlock", "recording", false, refusedRecording},
        {"000200", "&Unlock", "Recording ", false, refusedRecording},
        {"000200", "&Update", "UCC", true, {}},
        {"000200", "&Save", "UCC", true, {}},
        {"000200", "Update", "UCC", true, {}},
        // No number: the department is empty, and only a user without one passes.
        {"", "&Unlock", "", true, {}},
        {"", "&Unlock", "RECORDER",
         false, "You must be logged in as a member of the  department to edit this document."},
        {"999999", "&Unlock", "", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number.toStdString() + " " + c.state.toStdString() + " " + c.userDept.toStdString());
        t.dialogs().clear();
        ctl<QLineEdit>("TextRNumber")->setText(c.number);
        form->setRecordState(c.state);
        form->sCurrentDept = c.userDept;
        EXPECT_EQ(form->CheckDepartment(), c.passes) << c.number.toStdString() << " " << c.userDept.toStdString();
        EXPECT_EQ(t.dialogs().texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
    }
}

TEST_F(RecordState, SetAppCaptionTrimsTheCountyAndKeepsTheDepartment) {
    loadEntry();
    struct Case { QString county, dept, caption; };
    const Case cases[] = {
        {"ABC COUNTY", "Recording", "Orvandel 8.1 - ABC COUNTY [Recording]"},
        {"   ABC COUNTY  ", "Recording", "Orvandel 8.1 - ABC COUNTY [Recording]"},
        {"ABC COUNTY", "", "Orvandel 8.1 - ABC COUNTY []"},
        {"ABC COUNTY", " UCC ", "Orvandel 8.1 - ABC COUNTY [ UCC ]"},
        {"", "", "Orvandel 8.1 -  []"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.county.toStdString());
        t.ctx().sCountyName = c.county;
        form->sCurrentDept = c.dept;
        form->SetAppCaption();
        EXPECT_EQ(form->windowTitle(), c.caption);
    }
}

TEST_F(RecordState, TheNdrinIconShowsOnlyAnExactS) {
    const struct { const char* number; QVariant sent; bool shown; } cases[] = {
        {"000301", "S", true}, {"000302", "s", false}, {"000303", "C", false},
        {"000304", "N", false}, {"000305", "R", false}, {"000306", QVariant(), false},
    };
    for (const auto& c : cases) insertDocument(t.db(), c.number, "RECORDER", c.sent);
    loadEntry();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        form->DataDocument->setRecordSource("SELECT * FROM document WHERE RNumber = ?", {QString(c.number)});
        form->DataDocument->refresh();
        form->UpdateNDRINStatus();
        EXPECT_EQ(ctl<QLabel>("imgNDRIN")->isVisibleTo(form), c.shown) << c.number;
    }
    EXPECT_EQ(ctl<QLabel>("imgNDRIN")->toolTip(), "Document has been exported to NDRIN");
    // A source that holds no row hides it.
    form->DataDocument->setRecordSource("SELECT * FROM document WHERE RNumber = ?", {"000301"});
    form->DataDocument->refresh();
    form->UpdateNDRINStatus();
    form->DataDocument->setRecordSource("SELECT * FROM document WHERE RNumber = ?", {"nothing"});
    form->DataDocument->refresh();
    form->UpdateNDRINStatus();
    EXPECT_FALSE(ctl<QLabel>("imgNDRIN")->isVisibleTo(form));
}

TEST_F(RecordState, RelatesFromFollowsTheTrimmedNumberExactly) {
    t.db().exec("INSERT INTO document (RNumber, Type) VALUES ('000500', 'REL')");
    t.db().exec("INSERT INTO relateto (RNumber, RelateToNumber) VALUES ('000500', '000123')");
    loadEntry();
    const struct { const char* box; bool related; } cases[] = {
        {"000123", true}, {"  000123 ", true}, {"123", false}, {"000124", false}, {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        ctl<QLineEdit>("TextRNumber")->setText(c.box);
        form->UpdateRelatesFromStatus();
        EXPECT_EQ(ctl<QPushButton>("CmdRelateTo")->isEnabled(), c.related) << c.box;
        EXPECT_EQ(ctl<QLabel>("imgRelate")->isVisibleTo(form), c.related) << c.box;
    }
}

TEST_F(RecordState, AfterNewDocFillsTimeAndDateByPreference) {
    loadEntry();
    struct Case { QString recTime, docDate, time, date; };
    const Case cases[] = {
        {" yes ", "YES", "10:30 AM", "12/13/2026"},
        {"Y", "", "", ""},
        {"", " Yes", "", "12/13/2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.recTime + "/" + c.docDate).toStdString());
        SetPref("AUTORECTIME", c.recTime);
        SetPref("AUTODOCDATE", c.docDate);
        ctl<QLineEdit>("TextTime")->clear();
        ctl<QLineEdit>("TextDate")->clear();
        ctl<QLineEdit>("TextRNumber")->setText(" 000777 ");
        form->AfterNewDoc();
        EXPECT_EQ(ctl<QLineEdit>("TextTime")->text(), c.time);
        EXPECT_EQ(ctl<QLineEdit>("TextDate")->text(), c.date);
        EXPECT_EQ(form->sShownRNumber, "000777");
    }
}

TEST_F(RecordState, TheReadOnlyUserIsRefusedInTheHandlersToo) {
    insertDocument(t.db(), "000123", "");
    loadEntry(kReadOnlyUser);
    // Reached without the menus (a hot key, another window): still refused.
    ctl<QLineEdit>("TextRNumber")->setText("000123");
    form->MenuNew_Click();
    EXPECT_EQ(form->recordState(), "&Unlock");
    form->MenuSaveAdd_Click();
    EXPECT_EQ(form->recordState(), "&Unlock");
    form->Instruments_Click();
    form->MenuCertificates_Click();
    form->Customers_Click();
    for (const char* name : {"FrmTables", "FormCert", "tblEnter"}) EXPECT_EQ(ShownWindow(name), nullptr) << name;
}

// After a save the menu bar is laid out for the menus as the save leaves
// them: every title where a fresh layout puts it.
TEST_F(RecordState, ASaveLeavesTheMenuBarLaidOutForItsMenus) {
    loadEntry();
    form->show();
    ctl<QAction>("menuDelete")->setEnabled(false);
    addDocument(t.clock().now().date().toString("MM/dd/yyyy"), "WD");
    ctl<QAction>("MenuSaveAdd")->trigger();
    ASSERT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
    ASSERT_EQ(form->recordState(), "&Unlock");
    QMenuBar* bar = form->menuBar();
    QList<QRect> laidOut;
    for (QAction* a : bar->actions()) laidOut << bar->actionGeometry(a);
    // A change of any action lays the whole bar out again.
    QActionEvent again(QEvent::ActionChanged, bar->actions().constFirst());
    QCoreApplication::sendEvent(bar, &again);
    QList<QRect> fresh;
    for (QAction* a : bar->actions()) fresh << bar->actionGeometry(a);
    EXPECT_EQ(laidOut, fresh);
    EXPECT_TRUE(ctl<QAction>("menuDelete")->isEnabled());
}
