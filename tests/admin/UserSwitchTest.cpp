// Windows that a clerk (or the supervisor) opened stay open across a Login
// and follow the user logged in at the moment a command is given: after a
// Login as GUESTS every command that writes is refused in its own handler
// and nothing is written.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "accounts/AccountsWindows.h"
#include "accounts/FormReceipt.h"
#include "accounts/tblEnter.h"
#include "admin/AdminFixture.h"
#include "admin/AdminWindows.h"
#include "admin/ConfigPaths.h"
#include "admin/FrmOptions.h"
#include "admin/FrmTables.h"
#include "admin/TRS.h"
#include "admin/frmAEConfig.h"
#include "admin/frmAdvanced.h"
#include "admin/frmCitySubUtils.h"
#include "core/AppWindows.h"
#include "core/FrmLogin.h"
#include "core/Rights.h"
#include "entry/DataGrid.h"
#include "reports/FormCert.h"
#include "reports/frmPT55Headers.h"

namespace orv::test {
namespace {

// The tables grid refuses with these words instead of the common withheld text.
const QString kTablesRefusal = QStringLiteral("The tables cannot be changed by a read-only user.");
const QString kNoAccount = QStringLiteral("User Name is Invalid.");   // Visitors has no account

// Seeds one certificate, certificate type, charged document, customer balance, receipt, location,
// subdivision and city, so each command below has an existing row to change and any write would
// alter a snapshot.
struct UserSwitch : AdminFixture {
    // The case table's steps reach the fixture through a reference.
    using AdminFixture::in;
    using AdminFixture::openMode;
    using EntryFixture::ctl;
    using EntryFixture::form;
    using EntryFixture::t;
    using EntryFixture::typeAndLeave;

    UserSwitch() {
        RegisterAdminWindows();
        RegisterAccounts();
        RegisterCertificates();
        t.db().exec("INSERT INTO certtype (CertType) VALUES ('ABSTRACT')");
        t.db().exec("INSERT INTO certificate (RNumber, DocType, Name) VALUES ('000001', 'ABSTRACT', 'SMITH')");
        // Document 000001 is charged to customer 1 with Paid 0, which gives Pay Charged Docs and
        // the receipt list something to act on.
        t.db().exec("INSERT INTO document (RNumber, Date, RecDate, Type, CustID, Paid, Charge1) "
                    "VALUES ('000001', '2026-03-15', '2026-03-15', 'WD', 1, 0, 150000)");
        t.db().exec("UPDATE address SET Balance = 500000 WHERE CustID = 1");
        t.db().exec("INSERT INTO receipt (RNumber, ReceiptNo, WhoTo, Amount, Department) "
                    "VALUES ('000001', 1, 'SMITH', 150000, 'RECORDER')");
        t.db().exec("INSERT INTO location (RNumber, City, Lot, Sort) VALUES ('000001', 'MARLOW', '00001', 1)");
        t.db().exec("INSERT INTO Subdivision (City, Subdivision) VALUES ('MARLOW', 'PARK')");
        // Inserted only when absent, so MARLOW appears once whether or not the database already
        // holds it.
        t.db().exec("INSERT INTO City (City) SELECT 'MARLOW' WHERE NOT EXISTS (SELECT 1 FROM City WHERE City = 'MARLOW')");
    }

    // The user who opens a window, logged in as the login window leaves it.
    void loggedInAs(const QString& user) {
        // Sets the name directly and reapplies the rights without going through the login window.
        run().sUserName = user;
        ApplyRights(false);
    }
    // Login as GUESTS through the login window, as the office does.
    void loginAsGuests() {
        // Takes the office's path: type GUESTS, press command2 and let queued events run. The
        // assert confirms the login replaced the user with the read-only user; on failure it
        // returns from this helper only.
        FrmLogin* login = ShowLogin(form);
        login->findChild<QLineEdit*>("Text1")->setText("GUESTS");
        login->findChild<QPushButton*>("command2")->click();
        QApplication::processEvents();
        ASSERT_EQ(run().sUserName, kReadOnlyUser);
    }

    // Every row of the tables, so that any write shows.
    QString rows(const QStringList& tables) {
        QStringList out;
        for (const QString& table : tables) {
            // "Configure" is not a table: the paths are read from the configuration database file
            // and compared as one line, or as "-" when they cannot be read.
            if (table == QLatin1String("Configure")) {
                const std::optional<ConfigPaths> p = ReadConfigPaths(ConfigDatabaseFile());
                out << (p ? QStringList{p->multiPath, p->imagePath, p->permImagePath, p->imageFolder}.join('|') : "-");
                continue;
            }
            // One line per row: the table name, then all its column values joined by '|', in rowid
            // order.
            for (const Row& r : t.db().select(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table))) {
                QStringList values;
                for (int i = 0; i < r.count(); ++i) values << r.value(i).toString();
                out << table + ':' + values.join('|');
            }
        }
        return out.join('\n');
    }

    // Finds the loaded form of type T; if none is loaded, a failure is recorded and null is
    // returned.
    template <class T> T* window() {
        T* w = run().forms.find<T>();
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Looks among the owner's children first, then among all top-level widgets, which covers
    // dialogs opened without that parent and a null owner.
    template <class T> T* dialogOf(QWidget* owner) {
        T* d = owner ? owner->findChild<T*>() : nullptr;
        if (!d)
            for (QWidget* w : QApplication::topLevelWidgets())
                if ((d = qobject_cast<T*>(w))) break;
        EXPECT_NE(d, nullptr);
        return d;
    }
    // Closes every visible window except the main form, unloads the forms and runs the deferred
    // deletes, so the next command opens its windows anew.
    void closeEverything() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != form && w->isVisible() && w->isWindow()) w->close();
        run().forms.unload<FormCert>();
        run().forms.unload<tblEnter>();
        run().forms.unload<FormReceipt>();
        run().forms.unload<FrmTables>();
        run().forms.unload<TRS>();
        run().forms.unload<frmAdvanced>();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// One command per row: who opens the window, which tables to snapshot, which refusal to expect and
// how to give the command.
struct WriteCommand {
    const char* name;        // window: command
    QString user;            // who opened the window
    QStringList tables;      // what the command would change
    QString refusal;         // what the read-only user is told; empty: the control is disabled and says nothing
    QList<MsgResult> before; // answers to questions asked before the refusal
    // Opens the window as `user`, calls `guests` (the Login as GUESTS) and
    // gives the command. The windows of the configuration are modal: they
    // are opened, switched and pressed in one go.
    std::function<void(UserSwitch&, const std::function<void()>& guests)> act;
};

// A window opened as the clerk, then the Login, then the command.
template <class Open, class Press>
std::function<void(UserSwitch&, const std::function<void()>&)> opened(Open open, Press press) {
    // The window is opened while the opening user's rights hold, then the Login runs, then the
    // press. The guests callback also takes the snapshot, so writes made while opening are not
    // counted.
    return [open, press](UserSwitch& f, const std::function<void()>& guests) {
        open(f);
        guests();
        press(f);
    };
}

// The configuration window in a mode: the supervisor opens it, the Login
// happens while it is open (its users frame can start one).
std::function<void(UserSwitch&, const std::function<void()>&)> configuration(int mode, const char* button) {
    // The configuration window is modal, so the Login and the press happen inside openMode's
    // callback and reject then closes it; openMode must report true.
    return [mode, button](UserSwitch& f, const std::function<void()>& guests) {
        EXPECT_TRUE(f.openMode(mode, [&](cdform* w) {
            guests();
            UserSwitch::in<QPushButton>(w, button)->click();
            w->reject();
        }));
    };
}

void openCertificates(UserSwitch& f) {
    appWindows().certificatesWindow(f.form);
    FormCert* w = f.window<FormCert>();
    w->findChild<QPushButton*>("Command4")->click();   // Locate: every certificate in the result grid
    // Puts the window in add mode as the clerk, before the Login.
    w->MenuAdd_Click();
}
// Picks the seeded customer by name in the editable combo.
void openCustomer(UserSwitch& f) {
    appWindows().customerWindow(f.form);
    f.window<tblEnter>()->findChild<QComboBox*>("txtName")->setEditText("FIRST STATE BANK OF MARLOW");
}
// A receipt of 25.00 for document 000001 to SMITH, handed to the receipt window.
void openReceipt(UserSwitch& f) {
    appWindows().receiptWindow(f.form, ReceiptHandOff{"03/15/2026", "10:00:00 AM", "25.00", "000001", "SMITH"});
}
FrmTables* openTables(UserSwitch& f, const char* command) {
    ShowTablesWindow(f.form, command);
    return f.window<FrmTables>();
}

// Each command is given in a window opened with full rights after a Login as GUESTS. It must
// refuse in its handler and leave every table it could touch as it was.
TEST_F(UserSwitch, AfterALoginAsGuestsEveryCommandThatWritesIsRefused) {
    // Most handlers refuse with this text.
    const QString withheld = WithheldText();
    // The table sets snapshotted for the certificate commands and for the accounts commands.
    const QStringList certs{"certificate", "certtype"}, accounts{"address", "document", "receipt"};
    const QList<WriteCommand> commands = {
        // ---- certificates
        {"Certificates: Add", "clerk", certs, withheld, {},
         opened(openCertificates, [](UserSwitch& f) { f.window<FormCert>()->findChild<QPushButton*>("frm1Add")->click(); })},
        {"Certificates: Save", "clerk", certs, withheld, {},
         opened(
             [](UserSwitch& f) {
                 // A new certificate 000002 for JONES is filled in as the clerk; only the Save
                 // after the Login could write it.
                 openCertificates(f);
                 FormCert* w = f.window<FormCert>();
                 w->findChild<QComboBox*>("DocType")->setEditText("ABSTRACT");
                 w->findChild<QLineEdit*>("RNumber")->setText("000002");
                 w->findChild<QLineEdit*>("Name1")->setText("JONES");
             },
             [](UserSwitch& f) { f.window<FormCert>()->findChild<QPushButton*>("frm1Save")->click(); })},
        {"Certificates: Unlock and Update", "clerk", certs, withheld, {},
         opened(openCertificates,
                [](UserSwitch& f) { f.window<FormCert>()->findChild<QPushButton*>("frm1Update")->click(); })},
        {"Certificates: Delete", "clerk", certs, withheld, {},
         opened(openCertificates,
                [](UserSwitch& f) { f.window<FormCert>()->findChild<QPushButton*>("frm1Delete")->click(); })},
        {"Certificates: a type typed into the types grid", "clerk", certs, withheld, {},
         opened(
             [](UserSwitch& f) {
                 openCertificates(f);
                 // Opens the types grid; the press types into its last row.
                 f.window<FormCert>()->MenuTable1_Click();
             },
             [](UserSwitch& f) {
                 auto* grid = f.window<FormCert>()->findChild<QTableWidget*>("DBGrid1");
                 grid->item(grid->rowCount() - 1, 0)->setText("LIEN");
             })},
        {"Certificates: a name typed into the result grid", "clerk", certs, withheld, {},
         opened(openCertificates,
                [](UserSwitch& f) {
                    // Column 2 of row 0, the certificate found by Locate.
                    f.window<FormCert>()->findChild<QTableWidget*>("DBGridar")->item(0, 2)->setText("CHANGED");
                })},
        // ---- customers
        {"Customers: Add", "clerk", accounts, withheld, {},
         opened(openCustomer, [](UserSwitch& f) { f.window<tblEnter>()->findChild<QAction*>("MenuAdd")->trigger(); })},
        {"Customers: Edit", "clerk", accounts, withheld, {},
         opened(openCustomer, [](UserSwitch& f) { f.window<tblEnter>()->findChild<QAction*>("menuEdit")->trigger(); })},
        {"Customers: Save", "clerk", accounts, withheld, {},
         opened(
             [](UserSwitch& f) {
                 openCustomer(f);
                 // Edit mode and a changed address are set before the Login, so Save has a pending
                 // change.
                 f.window<tblEnter>()->menuEdit_Click();
                 f.window<tblEnter>()->findChild<QLineEdit*>("Add1")->setText("PO BOX 9");
             },
             [](UserSwitch& f) { f.window<tblEnter>()->findChild<QAction*>("MenuSave")->trigger(); })},
        {"Customers: Delete", "clerk", accounts, withheld, {},
         opened(openCustomer, [](UserSwitch& f) { f.window<tblEnter>()->findChild<QAction*>("menuDelete")->trigger(); })},
        {"Customers: Pay Charged Docs", "clerk", accounts, withheld, {},
         opened(openCustomer,
                [](UserSwitch& f) { f.window<tblEnter>()->findChild<QPushButton*>("cmdPayDocs")->click(); })},
        // ---- receipts
        {"Receipts: Save", "clerk", accounts, withheld, {},
         opened(openReceipt, [](UserSwitch& f) { f.window<FormReceipt>()->findChild<QPushButton*>("Command5")->click(); })},
        {"Receipts: Save/Print", "clerk", accounts, withheld, {},
         opened(openReceipt, [](UserSwitch& f) { f.window<FormReceipt>()->findChild<QPushButton*>("Command3")->click(); })},
        {"Receipts: Pay on Account (Post)", "clerk", accounts, withheld, {},
         opened(
             [](UserSwitch& f) {
                 // A payment on account of 40.00 from the bank customer, saved with Command5.
                 openReceipt(f);
                 FormReceipt* w = f.window<FormReceipt>();
                 w->findChild<QComboBox*>("WhoTo")->setEditText("FIRST STATE BANK OF MARLOW");
                 w->findChild<QAbstractButton*>("optPOA")->setChecked(true);
                 w->findChild<QLineEdit*>("Amount")->setText("40.00");
             },
             [](UserSwitch& f) { f.window<FormReceipt>()->findChild<QPushButton*>("Command5")->click(); })},
        {"Receipts: Adjustment", "clerk", accounts, withheld, {},
         opened(
             [](UserSwitch& f) {
                 openReceipt(f);
                 FormReceipt* w = f.window<FormReceipt>();
                 w->findChild<QComboBox*>("WhoTo")->setEditText("FIRST STATE BANK OF MARLOW");
                 // A negative adjustment of 10.00 to the same customer.
                 w->findChild<QAbstractButton*>("chkAdjustment")->setChecked(true);
                 w->findChild<QLineEdit*>("Amount")->setText("-10.00");
             },
             [](UserSwitch& f) { f.window<FormReceipt>()->findChild<QPushButton*>("Command5")->click(); })},
        {"Receipts: a cell typed into the list", "clerk", accounts, withheld, {},
         opened(
             [](UserSwitch& f) {
                 openReceipt(f);
                 // Check1 shows the list whose row 0 the press edits.
                 f.window<FormReceipt>()->findChild<QPushButton*>("Check1")->click();
             },
             [](UserSwitch& f) {
                 f.window<FormReceipt>()->findChild<QTableWidget*>("DBGrid1")->item(0, 2)->setText("CHANGED");
             })},
        {"Receipts: a row deleted from the list", "clerk", accounts, withheld, {},
         opened(
             [](UserSwitch& f) {
                 openReceipt(f);
                 f.window<FormReceipt>()->findChild<QPushButton*>("Check1")->click();
                 // Row 0 is made current so DeleteListedRow has a row to delete.
                 f.window<FormReceipt>()->findChild<QTableWidget*>("DBGrid1")->setCurrentCell(0, 0);
             },
             [](UserSwitch& f) { f.window<FormReceipt>()->DeleteListedRow(); })},
        // ---- the code tables
        {"Tables: a city typed into its grid", "clerk", {"City"}, kTablesRefusal, {},
         opened([](UserSwitch& f) { openTables(f, "city"); },
                [](UserSwitch& f) {
                    // This command expects kTablesRefusal, not the withheld text.
                    UserSwitch::in<DataGrid>(f.window<FrmTables>(), "DBGridCity")->updateCell(0, "City", "CHANGED");
                })},
        {"Tables: Update Groups", "clerk", {"instrument", "document"}, withheld, {},
         opened([](UserSwitch& f) { openTables(f, "Instruments"); },
                [](UserSwitch& f) { UserSwitch::in<QPushButton>(f.window<FrmTables>(), "cmdUpdateGroups")->click(); })},
        {"Tables: Change Instrument File", "clerk", {"instrument", "document", "grantor", "grantee"}, withheld, {},
         opened([](UserSwitch& f) { openTables(f, "Instruments"); },
                [](UserSwitch& f) {
                    UserSwitch::in<QPushButton>(f.window<FrmTables>(), "cmdChangeInstrumentFile")->click();
                })},
        {"Tables: Build TRS Table", "clerk", {"TRS"}, withheld, {},
         opened(
             [](UserSwitch& f) {
                 openTables(f, "MenuTSR");
                 // The same boxes as the builder test, so two TRS rows would be added if the click
                 // went through.
                 TRS* w = ShowTrsBuilder();
                 for (auto [box, text] : {std::pair{"T1", "1"}, std::pair{"T2", "1"}, std::pair{"TN", "N"},
                                          std::pair{"R1", "3"}, std::pair{"R2", "3"}, std::pair{"RW", "W"},
                                          std::pair{"S1", "1"}, std::pair{"S2", "2"}})
                     w->findChild<QLineEdit*>(box)->setText(text);
             },
             [](UserSwitch& f) { UserSwitch::in<QPushButton>(f.window<TRS>(), "command1")->click(); })},
        {"Tables: Change Subdivision", "clerk", {"Subdivision", "location"}, withheld, {},
         opened(
             [](UserSwitch& f) {
                 openTables(f, "subdivision");
                 // Selects MARLOW in lstCity and loads its subdivisions, so lstSubdiv row 0 is the
                 // seeded PARK; a failed assert returns from this lambda only.
                 frmCitySubUtils* w = ShowCitySubUtils(f.window<FrmTables>(), [] {});
                 auto* cities = UserSwitch::in<QListWidget>(w, "lstCity");
                 const QList<QListWidgetItem*> marlow = cities->findItems("MARLOW", Qt::MatchExactly);
                 ASSERT_FALSE(marlow.isEmpty());
                 cities->setCurrentItem(marlow.first());
                 w->LoadSubdivs();
                 UserSwitch::in<QListWidget>(w, "lstSubdiv")->setCurrentRow(0);
             },
             [](UserSwitch& f) { f.dialogOf<frmCitySubUtils>(f.window<FrmTables>())->cmdUpdateSubdiv_Click(); })},
        // ---- the location frame: its controls are disabled for the read-only user
        {"Location frame: Add, Save, Unlock, Delete and Copy Lot", "clerk", {"location"}, QString(), {},
         opened([](UserSwitch& f) { f.typeAndLeave(f.ctl<QLineEdit>("TextRNumber"), "000001"); },
                [](UserSwitch& f) {
                    // Each handler is called directly, past its disabled control; no dialog and no
                    // write is expected.
                    f.form->CMDAdd_Click();
                    f.form->LocationSaveAdd_Click();
                    f.form->LocationSaveEdit_Click();
                    f.form->CMDDel_Click();
                    f.form->Command10_Click();
                })},
        // ---- the Options window and its dialogs
        {"Options: OK", "clerk", {"options", "Pref"}, withheld, {},
         opened([](UserSwitch& f) { appWindows().optionsWindow(f.form); },
                [](UserSwitch& f) { f.dialogOf<FrmOptions>(f.form)->cmdOK_Click(); })},
        {"Options: the archive settings' OK", "clerk", {"options", "Pref"}, withheld, {},
         opened([](UserSwitch& f) { ShowAEConfig(f.form); },
                [](UserSwitch& f) { f.dialogOf<frmAEConfig>(f.form)->cmdOK_Click(); })},
        {"Options: the PT 55 captions' OK", "clerk", {"options", "Pref"}, withheld, {},
         opened([](UserSwitch& f) { ShowPT55Headers(f.form); },
                [](UserSwitch& f) {
                    // A changed caption, so a write of the captions would show in options or Pref.
                    auto* d = f.dialogOf<frmPT55Headers>(f.form);
                    d->findChild<QLineEdit*>("txtLot")->setText("Parcel:");
                    d->findChild<QPushButton*>("cmdOK")->click();
                })},
        // ---- the configuration window and the toolbar: the Supervisor right is read again
        {"Configuration: the paths' OK", "admin", {"Configure"}, kNoAccount, {}, configuration(4, "command1")},
        {"Configuration: the users' Save", "admin", {"cddrive"}, kNoAccount, {}, configuration(5, "Command4")},
        {"Configuration: the users' Delete", "admin", {"cddrive"}, kNoAccount, {MsgResult::OK},
         configuration(5, "Command6")},
        {"Configuration: validation", "admin", {"image", "options"}, kNoAccount, {}, configuration(0, "Command7")},
        {"Configuration: restore", "admin", {"image"}, kNoAccount, {}, configuration(1, "Command16")},
        {"Advanced toolbar: Release Related", "admin", {"document"}, kNoAccount, {},
         opened([](UserSwitch& f) { appWindows().advancedToolbar(f.form); },
                [](UserSwitch& f) { f.window<frmAdvanced>()->tbrTools_ButtonClick("releaserelated"); })},
    };

    for (const WriteCommand& c : commands) {
        SCOPED_TRACE(c.name);
        // The rights of the user who opens the window.
        loggedInAs(c.user);
        t.dialogs().clear();
        // What the clerk's own steps ask or tell before the Login is answered as it comes.
        t.dialogs().onUnexpected = [](const QString&) {};
        // Filled inside the guests callback, after the opening steps and just before the Login.
        QString before;
        c.act(*this, [&] {
            before = rows(c.tables);
            // From the Login on, only answered dialogs are allowed.
            t.dialogs().clear();
            t.dialogs().onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
            loginAsGuests();
            // Answers are queued in order: first the questions asked before the refusal, then OK
            // for the refusal itself. A disabled control gets none.
            for (MsgResult a : c.before) t.dialogs().answer(a);
            if (!c.refusal.isEmpty()) t.dialogs().answer(MsgResult::OK);
        });
        // Only what was shown after the Login, since the dialogs were cleared there.
        const QStringList told = t.dialogs().texts();
        if (c.refusal.isEmpty()) {
            // Disabled controls: nothing may be shown.
            EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
        } else {
            // The refusal must be the last message; with no messages, value() gives an empty text
            // and the check fails.
            EXPECT_EQ(told.value(told.size() - 1), c.refusal) << told.join('|').toStdString();
        }
        // Same snapshot as just before the Login: nothing was written.
        EXPECT_EQ(rows(c.tables), before);
        closeEverything();
    }
}

}  // namespace
}  // namespace orv::test
