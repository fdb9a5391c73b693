// The code-table window: its views, the TRS pick, the close sequence and the
// instrument commands.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/AppWindows.h"
#include "admin/AdminFixture.h"
#include "admin/AdminWindows.h"
#include "admin/FrmTables.h"
#include "entry/DataControl.h"
#include "entry/DataGrid.h"

namespace orv::test {
namespace {

// Registering the admin windows lets the main window's commands open the tables window. open
// triggers a command by its action name and returns the window it found.
struct TablesWindow : AdminFixture {
    TablesWindow() { RegisterAdminWindows(); }
    FrmTables* open(const char* command) {
        ctl<QAction>(command)->trigger();
        FrmTables* w = run().forms.find<FrmTables>();
        EXPECT_NE(w, nullptr) << command;
        return w;
    }
    void closeTables() {
        if (FrmTables* w = run().forms.find<FrmTables>()) w->close();
        // The deferred delete has to be flushed before a later find can see the window gone.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    int count(const QString& query) { return sql(query).toInt(); }
};

TEST_F(TablesWindow, EachCommandAddsItsViewAndData1FollowsTheLastOpener) {
    FrmTables* w = open("Instruments");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Tables");
    EXPECT_TRUE(in<DataGrid>(w, "DBGridInstrument")->isVisible());
    EXPECT_TRUE(in<QPushButton>(w, "cmdUpdateGroups")->isVisible());
    EXPECT_FALSE(in<DataGrid>(w, "DBGridCity")->isVisible());
    // The instrument view holds every instrument row, and its first row has the lowest rowid.
    EXPECT_EQ(w->DataType->rowCount(), count("SELECT COUNT(*) FROM instrument"));
    EXPECT_EQ(w->DataType->rowId(0), sql("SELECT MIN(rowid) FROM instrument").toLongLong());

    open("MenuName");
    open("MenuDepartment");
    EXPECT_TRUE(in<DataGrid>(w, "DBGrid1")->isVisible());
    EXPECT_EQ(in<DataGrid>(w, "DBGrid1")->accessibleName(), "Departments");
    // Data1 switches its table to whichever view was opened last: first department, then cashcode.
    EXPECT_EQ(w->Data1->table().toLower(), "department");
    open("MenuCashCode");
    EXPECT_TRUE(in<QWidget>(w, "FrmOptions")->isVisible());
    EXPECT_EQ(w->Data1->table().toLower(), "cashcode");
    // The shared grid stays bound to Data1 while Data1 changes its table.
    EXPECT_EQ(in<DataGrid>(w, "DBGrid1")->dataControl(), w->Data1);
    EXPECT_TRUE(in<DataGrid>(w, "DBGridInstrument")->isVisible());   // nothing hidden by a later opener

    // The location frame's small button opens the TRS view.
    ctl<QPushButton>("command2")->click();
    EXPECT_TRUE(in<QWidget>(w, "frmTRS")->isVisible());
    closeTables();
    EXPECT_EQ(run().forms.find<FrmTables>(), nullptr);
}

TEST_F(TablesWindow, TheReadOnlyUserIsRefusedAlsoWhileTheWindowIsOpen) {
    FrmTables* w = open("city");
    // The user is changed after the window opened, and the edit must still be refused, with
    // exactly one message.
    run().sUserName = kReadOnlyUser;   // a Login while the window stays open
    t.dialogs().answer(MsgResult::OK);
    EXPECT_FALSE(in<DataGrid>(w, "DBGridCity")->updateCell(0, "City", "CHANGED"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM City WHERE City = 'CHANGED'"), 0);
    EXPECT_EQ(t.dialogs().texts().size(), 1);
    closeTables();
    // For the read-only user, asking for the window again opens nothing.
    ShowTablesWindow(form, "city");
    EXPECT_EQ(run().forms.find<FrmTables>(), nullptr);
}

TEST_F(TablesWindow, AnEditTheDatabaseRefusesIsShownAndKeptInTheCell) {
    // The trigger aborts any update that blanks City, so the message shown is the database's own
    // text.
    t.db().exec("CREATE TRIGGER no_blank BEFORE UPDATE ON City WHEN NEW.City = '' BEGIN "
                "SELECT RAISE(ABORT, 'City may not be empty'); END");
    FrmTables* w = open("city");
    t.dialogs().answer(MsgResult::OK);
    auto* grid = in<DataGrid>(w, "DBGridCity");
    EXPECT_FALSE(grid->updateCell(0, "City", ""));
    EXPECT_EQ(t.dialogs().texts(), QStringList{"City may not be empty"});
    // The refused value stays in the cell as a pending edit until it is dropped.
    EXPECT_TRUE(grid->hasPendingEdit());
    grid->dropPendingEdit();
}

TEST_F(TablesWindow, ClosingAfterTheFeeScheduleRecaptionsTheFeeToggles) {
    FrmTables* w = open("MenuCharges");
    // Row 2 is given a new description; closing after the fee view copies it onto the CrgChk3
    // caption.
    ASSERT_TRUE(in<DataGrid>(w, "DBCharges")->updateCell(2, "Desc", "UCC Fee"));
    closeTables();
    EXPECT_EQ(ctl<QPushButton>("CrgChk3")->text(), "UCC Fee");
    // Without the fee view the captions stay.
    t.db().exec("UPDATE charges SET \"Desc\" = 'Other' WHERE ChargeItem = 'UCC'");
    open("city");
    closeTables();
    EXPECT_EQ(ctl<QPushButton>("CrgChk3")->text(), "UCC Fee");
}

TEST_F(TablesWindow, FeeScheduleAmountsShowAndAreTypedAsMoney) {
    t.db().exec("DELETE FROM charges");
    // Amounts are stored as whole numbers in ten-thousandths. 125000 shows as 12.50, 50000 as
    // 5.00, -2500 as -0.25 and 7 as 0.00, while NULL shows empty.
    t.db().exec("INSERT INTO charges (ChargeItem, Charge, \"Desc\", Formula) VALUES "
                "('REC', 125000, 'Recording', 50000), ('UCC', NULL, 'UCC', -2500), ('X', 7, 'Odd', 0)");
    FrmTables* w = open("MenuCharges");
    auto* grid = in<DataGrid>(w, "DBCharges");
    const int charge = int(w->DataCharge->columns().indexOf("Charge"));
    const int formula = int(w->DataCharge->columns().indexOf("Formula"));
    const int item = int(w->DataCharge->columns().indexOf("ChargeItem"));
    auto shown = [&](int row, int column) { return grid->model()->index(row, column).data().toString(); };
    EXPECT_EQ(shown(0, charge), "12.50");
    EXPECT_EQ(shown(0, formula), "5.00");
    EXPECT_EQ(shown(1, charge), "");
    EXPECT_EQ(shown(1, formula), "-0.25");
    EXPECT_EQ(shown(2, charge), "0.00");
    EXPECT_EQ(grid->model()->index(0, item).data(Qt::TextAlignmentRole), QVariant());
    // Money columns are right-aligned, while the item column keeps no alignment of its own.
    EXPECT_EQ(grid->model()->index(0, charge).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));

    struct Case {
        const char* typed;
        bool refused;        // the cell keeping what was typed
        bool null;           // stored as Null
        qint64 stored;
    } cases[] = {
        {"15", false, false, 150000},        {"7.5", false, false, 75000}, {"$1,234.56", false, false, 12345600},
        {" -2.25 ", false, false, -22500},   {"", false, true, 0},         {"12a", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        t.dialogs().clear();
        // The REC charge is reset before each case so that a refused entry can be checked against
        // 125000.
        t.db().exec("UPDATE charges SET Charge = 125000 WHERE ChargeItem = 'REC'");
        w->DataCharge->refresh();
        if (c.refused) t.dialogs().answer(MsgResult::OK);
        const bool written = grid->model()->setData(grid->model()->index(0, charge), QString(c.typed), Qt::EditRole);
        const QVariant now = t.db().scalar("SELECT Charge FROM charges WHERE ChargeItem = 'REC'");
        if (c.refused) {
            EXPECT_FALSE(written);
            EXPECT_EQ(now.toLongLong(), 125000);
            EXPECT_EQ(t.dialogs().texts(), QStringList{"\"12a\" is not an amount of money."});
            // A refused entry stays in the cell and has to be dropped before the next case.
            EXPECT_EQ(shown(0, charge), "12a");
            grid->dropPendingEdit();
            continue;
        }
        EXPECT_TRUE(written);
        EXPECT_EQ(now.isNull(), c.null);
        EXPECT_EQ(now.toLongLong(), c.stored);
        EXPECT_TRUE(t.dialogs().texts().isEmpty());
    }
    // A new row typed in its amount.
    ASSERT_TRUE(grid->model()->setData(grid->model()->index(w->DataCharge->rowCount(), formula), "3.10", Qt::EditRole));
    EXPECT_EQ(sql("SELECT Formula FROM charges ORDER BY rowid DESC LIMIT 1").toLongLong(), 31000);
    closeTables();
}

TEST_F(TablesWindow, ClosingSetsOnlyThePayDefaultFromPay) {
    struct Case {
        const char* what;
        std::optional<QString> pay;   // none: no PAY row
        bool before, after;
    } cases[] = {
        {"YES", QString("YES"), false, true}, {"yes", QString("yes"), false, false},
        {"NO", QString("NO"), true, false},   {"missing", std::nullopt, true, false},
        {"other", QString("MAYBE"), true, true},
    };
    auto* payOpt = ctl<QCheckBox>("PayOpt");
    auto* cmdPay = ctl<QPushButton>("CmdPay");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.db().exec("DELETE FROM options WHERE OptDesc = 'PAY'");
        if (c.pay) t.db().exec("INSERT INTO options (OptDesc, OptVal) VALUES ('PAY', ?)", {*c.pay});
        {
            // The blocker stops the box's signals while its starting state is set.
            const QSignalBlocker b(payOpt);
            payOpt->setChecked(c.before);
        }
        // The pay button and the paid amount are captured so the test can show that closing
        // changes only the default box.
        const bool paid = cmdPay->isChecked();
        const QString shownPaid = ctl<QLineEdit>("TextPaid") ? ctl<QLineEdit>("TextPaid")->text() : QString();
        open("city");
        closeTables();
        EXPECT_EQ(payOpt->isChecked(), c.after);
        EXPECT_EQ(cmdPay->isChecked(), paid);
        if (ctl<QLineEdit>("TextPaid")) EXPECT_EQ(ctl<QLineEdit>("TextPaid")->text(), shownPaid);
    }
    // The close must not bring up the customer charge refusal.
    EXPECT_FALSE(t.dialogs().texts().contains("Charge not allowed for this customer."));
}

TEST_F(TablesWindow, ATrsPickCopiesTheRowIntoTheLocationBoxes) {
    t.db().exec("INSERT INTO TRS (Twp, Rge, Sec) VALUES ('T20N', 'R09W', NULL)");
    FrmTables* w = open("MenuTSR");
    ctl<QLineEdit>("TextSec")->setText("07");
    // The double-click picks the row inserted above, whose Sec is NULL.
    w->DBTRS_DblClick(w->DataTRS->rowCount() - 1);
    EXPECT_EQ(ctl<QLineEdit>("TextTwp")->text(), "T20N");
    EXPECT_EQ(ctl<QLineEdit>("TextRge")->text(), "R09W");
    // A NULL Sec leaves the section already typed in place.
    EXPECT_EQ(ctl<QLineEdit>("TextSec")->text(), "07");
    // The pick closes the window, which is gone once the deferred delete is flushed.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(run().forms.find<FrmTables>(), nullptr);
}

// ---------------------------------------------------------------- instrument rename

struct Rename : TablesWindow {
    Rename() {
        // R1 and R2 hold the old code in upper and lower case, and R3 holds another code. The
        // instrument row names NEWX in group NEWG with OLDX as its old name.
        t.db().exec("INSERT INTO document (RNumber, Type, \"Group\", CngSent) VALUES "
                    "('R1', 'OLDX', 'OLD', 'S'), ('R2', 'oldx', 'OLD', ''), ('R3', 'WD', 'DEEDS', '')");
        t.db().exec("INSERT INTO grantor (RNumber, Name, Type) VALUES ('R1', 'A', 'OLDX')");
        t.db().exec("INSERT INTO grantee (RNumber, Name, Type) VALUES ('R1', 'B', 'OLDX')");
        t.db().exec("INSERT INTO instrument (Instrument, \"Group\", oldname) VALUES ('NEWX', 'NEWG', 'OLDX')");
    }
    QString types() {
        // The result lists R1 and R2 as Type/Group/CngSent, then R1's grantor type and grantee
        // type, e.g. OLDX/OLD/S,oldx/OLD/;OLDX;OLDX.
        return sql("SELECT (SELECT group_concat(Type || '/' || \"Group\" || '/' || IFNULL(CngSent,''), ',') FROM "
                   "(SELECT * FROM document WHERE RNumber IN ('R1','R2') ORDER BY RNumber)) || ';' || "
                   "(SELECT Type FROM grantor WHERE RNumber = 'R1') || ';' || (SELECT Type FROM grantee WHERE RNumber = 'R1')");
    }
    void run(std::initializer_list<MsgResult> answers) {
        // The answers are queued before the click, which asks its questions in order.
        for (MsgResult a : answers) t.dialogs().answer(a);
        FrmTables* w = open("Instruments");
        in<QPushButton>(w, "cmdChangeInstrumentFile")->click();
        // The window is enabled again once the command ends, however it ended.
        EXPECT_TRUE(w->isEnabled());
    }
};

// Three questions must all be answered Yes. Any No or Cancel leaves everything as it was, while
// all Yes renames both case forms, sets the new group, keeps CngSent and renames grantor and
// grantee.
TEST_F(Rename, EachConfirmedCodeIsRenamedWhole) {
    struct Case {
        const char* what;
        std::initializer_list<MsgResult> answers;
        const char* after;
    } cases[] = {
        {"first No", {MsgResult::No}, "OLDX/OLD/S,oldx/OLD/;OLDX;OLDX"},
        {"second No", {MsgResult::Yes, MsgResult::No}, "OLDX/OLD/S,oldx/OLD/;OLDX;OLDX"},
        {"Cancel", {MsgResult::Yes, MsgResult::Yes, MsgResult::Cancel}, "OLDX/OLD/S,oldx/OLD/;OLDX;OLDX"},
        {"Yes", {MsgResult::Yes, MsgResult::Yes, MsgResult::Yes}, "NEWX/NEWG/S,NEWX/NEWG/;NEWX;NEWX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.dialogs().clear();
        run(c.answers);
        EXPECT_EQ(types(), c.after);
        EXPECT_TRUE(t.dialogs().allAnswersUsed());
    }
    // The third question names the old code and the new one.
    EXPECT_EQ(t.dialogs().texts().value(2), "Change OLDX to NEWX?");
}

TEST_F(Rename, ACodeDifferingOnlyInCaseIsAskedAbout) {
    // The new code differs from the old one only in case.
    t.db().exec("UPDATE instrument SET Instrument = 'oldx', oldname = 'OLDX' WHERE Instrument = 'NEWX'");
    run({MsgResult::Yes, MsgResult::Yes, MsgResult::Yes});
    EXPECT_EQ(t.dialogs().texts().value(2), "Change OLDX to oldx?");
    EXPECT_EQ(types(), "oldx/NEWG/S,oldx/NEWG/;oldx;oldx");
}

TEST_F(Rename, ARefusedUpdatePartWayLeavesThatCodeWhole) {
    // The trigger blocks every grantee update. The documents and grantor of that code must then
    // come back unchanged too, a fourth message says so, and the busy cursor is removed.
    t.db().exec("CREATE TRIGGER stop_grantee BEFORE UPDATE ON grantee BEGIN SELECT RAISE(ABORT, 'locked'); END");
    run({MsgResult::Yes, MsgResult::Yes, MsgResult::Yes, MsgResult::OK});
    EXPECT_EQ(types(), "OLDX/OLD/S,oldx/OLD/;OLDX;OLDX");
    EXPECT_TRUE(t.dialogs().texts().value(3).contains("were not changed")) << t.dialogs().texts().value(3).toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Rename, UpdateGroupsCopiesEachInstrumentsGroupIntoItsDocuments) {
    t.db().exec("UPDATE instrument SET \"Group\" = 'Deeds' WHERE Instrument = 'WD'");
    // Yes confirms the update, and OK dismisses the completion message.
    t.dialogs().answer(MsgResult::Yes);
    t.dialogs().answer(MsgResult::OK);
    FrmTables* w = open("Instruments");
    in<QPushButton>(w, "cmdUpdateGroups")->click();
    EXPECT_EQ(t.dialogs().texts().value(1), "Update complete!");
    EXPECT_EQ(sql("SELECT \"Group\" FROM document WHERE RNumber = 'R3'"), "Deeds");
    // R1's type OLDX has no instrument row, so its group is kept.
    EXPECT_EQ(sql("SELECT \"Group\" FROM document WHERE RNumber = 'R1'"), "OLD");   // no instrument OLDX
    EXPECT_TRUE(w->isEnabled());
}

}  // namespace
}  // namespace orv::test
