// The configuration window: its modes, the paths frame and the users frame.
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "admin/ConfigPaths.h"
#include "admin/UserAccounts.h"
#include "admin/AdminFixture.h"
#include "core/FrmLogin.h"
#include "platform/PasswordHash.h"
#include "platform/Screen.h"

namespace orv::test {
namespace {

using ConfigWindow = AdminFixture;

const char* const kFrames[] = {"frmValid", "frmRestore", "frmExport", "fraMultiUser", "frmPass"};

// Modes 0 to 5 each map to one frame and one window size in twips; modes 2 and 3 share frmExport
// and differ only in the group box title, and -1 and 6, just outside that range, open nothing.
TEST_F(ConfigWindow, EachModeShowsItsOwnFrameAloneInAWindowFittedAroundIt) {
    // One row per mode: the single frame that must be visible and the exact window size in twips.
    struct Case {
        int mode;
        const char* frame;
        QSize window;   // twips
    } cases[] = {
        {0, "frmValid", {5875, 2645}},     {1, "frmRestore", {6370, 2765}}, {2, "frmExport", {7435, 7235}},
        {3, "frmExport", {7435, 7235}},    {4, "fraMultiUser", {7285, 3845}}, {5, "frmPass", {8275, 3635}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The callback checks the window while it is open, and the returned flag is expected to be
        // true for every mode in the table.
        const bool shown = openMode(c.mode, [&](cdform* f) {
            EXPECT_TRUE(f->isModal());
            EXPECT_EQ(f->windowTitle(), "Configuration");
            // The size is checked in both units: the twips must match the table exactly, and the
            // pixel size must equal what Screen::size gives for those same twips.
            EXPECT_EQ(f->windowTwips(), c.window);
            EXPECT_EQ(f->size(), Screen::size(c.window.width(), c.window.height()));
            // All five frame names are checked for each mode, so for mode 4 fraMultiUser must be
            // visible and the other four hidden.
            for (const char* name : kFrames)
                EXPECT_EQ(in<QWidget>(f, name)->isVisible(), QLatin1String(name) == QLatin1String(c.frame)) << name;
            // The two export modes share one frame, so only its title tells them apart.
            if (c.mode == 2 || c.mode == 3)
                EXPECT_EQ(in<QGroupBox>(f, "frmExport")->title(), c.mode == 2 ? "Export-Import" : "NDRN Exporter");
        });
        // After the callback returns, no cdform may be left among the run's forms.
        EXPECT_TRUE(shown);
        // Closing always unloads the window.
        EXPECT_EQ(run().forms.find<cdform>(), nullptr);
    }
    // The two values just outside 0 to 5 must each be refused.
    for (int mode : {-1, 6}) {
        SCOPED_TRACE(mode);
        EXPECT_FALSE(openMode(mode));
    }
    // None of the eight openings, the refused modes included, may raise a dialog, so a bad mode is
    // refused silently.
    EXPECT_TRUE(t.dialogs().texts().isEmpty());
}

// Only the exact spelling shows Command17; upper and lower case mixed, or a trailing blank, hides
// it.
TEST_F(ConfigWindow, TheBatchButtonShowsOnlyForTheCountyNamedExactly) {
    for (const QString& county : {QStringLiteral("ESKELL COUNTY"), QStringLiteral("Eskell County"),
                                  QStringLiteral("ESKELL COUNTY ")}) {
        SCOPED_TRACE(county.toStdString());
        // The county is set before each opening, so the button's visibility is decided from this
        // value when the window loads.
        run().sCountyName = county;
        openMode(2, [&](cdform* f) {
            EXPECT_EQ(in<QPushButton>(f, "Command17")->isVisible(), county == "ESKELL COUNTY");
        });
    }
}

// The date is read from OptAmt of the VALIDATED row: "1/5/2026" is shown zero-padded as
// "01/05/2026", while an empty value and the non-date "soon" both leave the box empty.
TEST_F(ConfigWindow, TheLoadPutsTheValidatedDateIntoTheExportBox) {
    for (auto [stored, shown] : {std::pair{"1/5/2026", "01/05/2026"}, std::pair{"", ""}, std::pair{"soon", ""}}) {
        SCOPED_TRACE(stored);
        // The old row is deleted first, so each case has exactly one VALIDATED row.
        t.db().exec("DELETE FROM options WHERE OptDesc = 'VALIDATED'");
        // OptVal stays empty because the date lives in OptAmt.
        t.db().exec("INSERT INTO options (OptDesc, OptVal, OptAmt) VALUES ('VALIDATED', '', ?)", {QString(stored)});
        openMode(2, [&](cdform* f) { EXPECT_EQ(in<QLineEdit>(f, "txtValidated")->text(), shown); });
    }
}

// clerk exists but is not a supervisor and gets the authorization message; nobody has no row and
// gets the invalid-name message, and each refusal shows exactly one message.
TEST_F(ConfigWindow, OnlyASupervisorOpensIt) {
    for (auto [user, message] : {std::pair{"clerk", "Authorization required for this function"},
                                 std::pair{"nobody", "User Name is Invalid."}}) {
        SCOPED_TRACE(user);
        // One OK is queued for the single message each refused opening shows.
        t.dialogs().clear();
        t.dialogs().answer(MsgResult::OK);
        run().sUserName = user;
        EXPECT_FALSE(openMode(5));
        EXPECT_EQ(t.dialogs().texts(), QStringList{message});
    }
    // The account's type is read at each opening, not kept from the login.
    run().sUserName = "clerk";
    // The stored type is lower case with a trailing blank, and the opening is still expected to
    // succeed.
    t.db().exec("UPDATE cddrive SET UserType = 'supervisor ' WHERE UserName = 'clerk'");
    // This uses mode 4, not 5, so the supervisor check covers the paths frame as well.
    EXPECT_TRUE(openMode(4));
}

// ---------------------------------------------------------------- paths

struct PathsFrame : AdminFixture {
    QString config() { return ConfigDatabaseFile(); }
    // If the paths cannot be read back, every field comes back as "?", so any comparison with an
    // expected path fails instead of reading an empty optional.
    ConfigPaths stored() { return ReadConfigPaths(config()).value_or(ConfigPaths{"?", "?", "?", "?"}); }
    // Each field goes to its box: multiPath to Text2, imagePath to Text3, permImagePath to txtPerm
    // and imageFolder to txtImageFolder.
    void fill(cdform* f, const ConfigPaths& p) {
        in<QLineEdit>(f, "Text2")->setText(p.multiPath);
        in<QLineEdit>(f, "Text3")->setText(p.imagePath);
        in<QLineEdit>(f, "txtPerm")->setText(p.permImagePath);
        in<QLineEdit>(f, "txtImageFolder")->setText(p.imageFolder);
    }
};

// The three paths carry trailing blanks and the folder has blanks on both sides; the config file
// keeps all four exactly as typed, the run trims the three paths, and sImageFolder keeps " 2027 "
// unchanged.
TEST_F(PathsFrame, OkStoresTheBoxesAsTypedAndTheRunTakesThemTrimmed) {
    const ConfigPaths typed{t.dir() + "/d2  ", t.dir() + "/img2 ", t.dir() + "/perm2 ", " 2027 "};
    openMode(4, [&](cdform* f) {
        // Before any edit, the boxes show the fixture's values: the data path under t.dir() and
        // the subfolder 2026.
        EXPECT_EQ(in<QLineEdit>(f, "Text2")->text(), t.dir() + "/data");
        EXPECT_EQ(in<QLineEdit>(f, "txtImageFolder")->text(), "2026");
        fill(f, typed);
        // command1 is OK, and a successful store closes the window.
        in<QPushButton>(f, "command1")->click();
        EXPECT_FALSE(f->isVisible());
    });
    const ConfigPaths s = stored();
    EXPECT_EQ(s.multiPath, typed.multiPath);
    EXPECT_EQ(s.imagePath, typed.imagePath);
    EXPECT_EQ(s.permImagePath, typed.permImagePath);
    EXPECT_EQ(s.imageFolder, typed.imageFolder);
    // "/d2  " with two trailing blanks reaches the run as "/d2".
    EXPECT_EQ(run().sDataPath, t.dir() + "/d2");
    EXPECT_EQ(run().sImagePath, t.dir() + "/img2");
    EXPECT_EQ(run().sPermImagePath, t.dir() + "/perm2");
    // Unlike the paths, the subfolder reaches the run with its blanks.
    EXPECT_EQ(run().sImageFolder, " 2027 ");
    // A fresh window shows what OK stored.
    openMode(4, [&](cdform* f) { EXPECT_EQ(in<QLineEdit>(f, "Text3")->text(), typed.imagePath); });
}

TEST_F(PathsFrame, CancelStoresNothing) {
    const ConfigPaths before = stored();
    openMode(4, [&](cdform* f) {
        fill(f, {"x", "y", "z", "w"});
        // command2 is Cancel.
        in<QPushButton>(f, "command2")->click();
    });
    EXPECT_EQ(stored().imagePath, before.imagePath);
    // The run keeps the fixture's image path, t.dir() + "/data/images", and not the "y" that was
    // typed.
    EXPECT_EQ(run().sImagePath, t.dir() + "/data/images");
}

// Leaving the box asks nothing for the existing 2026; the missing 2030 is offered, answered No and
// stays missing; the missing 2031 is answered Yes and created under the image path.
TEST_F(PathsFrame, LeavingTheSubfolderOffersToCreateAMissingOne) {
    struct Case {
        const char* name;
        // When the answer is empty, the case expects no dialog at all.
        std::optional<MsgResult> answer;   // none: nothing asked
        bool exists;
    } cases[] = {{"2026", std::nullopt, true}, {"2030", MsgResult::No, false}, {"2031", MsgResult::Yes, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.dialogs().clear();
        // An answer is queued only where a question is expected, so an unasked case finds none.
        if (c.answer) t.dialogs().answer(*c.answer);
        openMode(4, [&](cdform* f) {
            auto* box = in<QLineEdit>(f, "txtImageFolder");
            QApplication::setActiveWindow(f);   // focus moves only in the active window
            box->setFocus();
            box->setText(c.name);
            // Moving the focus to Text2 is what triggers the check on the subfolder box, and
            // processEvents delivers the focus events before the callback ends.
            in<QLineEdit>(f, "Text2")->setFocus();
            QApplication::processEvents();
        });
        EXPECT_EQ(t.dialogs().texts().size(), c.answer ? 1 : 0);
        // The folder is looked for under the fixture's image path, t.dir() + "/data/images".
        EXPECT_EQ(QFileInfo(t.dir() + "/data/images/" + c.name).isDir(), c.exists);
    }
}

// Four ways out of the image root: a parent step with each separator, an absolute path, and a path
// that goes down one level and climbs two; each must be refused with one message while the stored
// and run subfolders stay 2026.
TEST_F(PathsFrame, ASubfolderOutsideTheImageRootIsRefused) {
    for (const char* name : {"../x", "..\\x", "/tmp/x", "2026/../../x"}) {
        SCOPED_TRACE(name);
        t.dialogs().clear();
        t.dialogs().answer(MsgResult::OK);
        // The window's presence is read inside the callback, right after the click, to see whether
        // OK closed it.
        bool stayed = false;
        openMode(4, [&](cdform* f) {
            in<QLineEdit>(f, "txtImageFolder")->setText(name);
            in<QPushButton>(f, "command1")->click();
            stayed = run().forms.find<cdform>() != nullptr;
        });
        EXPECT_TRUE(stayed);
        ASSERT_EQ(t.dialogs().texts().size(), 1);
        EXPECT_TRUE(t.dialogs().texts()[0].contains("must lie inside the Image Folder Path"));
        EXPECT_EQ(stored().imageFolder, "2026");
        EXPECT_EQ(run().sImageFolder, "2026");
    }
}

// Two ways to make the store fail: a trigger that aborts any update of Configure, and an emptied
// Configure with no row to update; each must leave the window open with the typed text, show one
// message and keep the run's paths.
TEST_F(PathsFrame, ARowThatCannotBeWrittenIsReportedAndNothingChanges) {
    // This is a separate connection to the config file, so the test can change that file's table
    // under the window.
    Database cfg;
    cfg.open(config());
    for (const char* block : {"CREATE TRIGGER ro BEFORE UPDATE ON Configure BEGIN SELECT RAISE(ABORT, 'read-only'); END",
                              "DELETE FROM Configure"}) {
        SCOPED_TRACE(block);
        // The blocks accumulate, so the second case runs with the trigger still in place and no
        // rows left.
        cfg.exec(block);
        t.dialogs().clear();
        t.dialogs().answer(MsgResult::OK);
        bool stayed = false;
        openMode(4, [&](cdform* f) {
            fill(f, {"a", "b", "c", "2026"});
            in<QPushButton>(f, "command1")->click();
            stayed = run().forms.find<cdform>() != nullptr;
            // The box is read only when the window stayed, since otherwise there is no form to
            // search.
            if (stayed) EXPECT_EQ(in<QLineEdit>(f, "Text2")->text(), "a");
        });
        EXPECT_TRUE(stayed);
        ASSERT_EQ(t.dialogs().texts().size(), 1);
        EXPECT_TRUE(t.dialogs().texts()[0].startsWith("The paths could not be stored"));
        EXPECT_EQ(run().sDataPath, t.dir() + "/data");
        EXPECT_EQ(run().sImagePath, t.dir() + "/data/images");
    }
}

// ---------------------------------------------------------------- users

TEST(UserAccounts, SavesAreCheckedAndStoreOnlyAHash) {
    // This test calls SaveAccount and DeleteAccount directly on the database, without opening the
    // window.
    TestRun t;
    Database& db = t.db();
    // The rowids of the two seeded accounts are passed as the row to edit.
    const qint64 admin = sqlText(db, "SELECT rowid FROM cddrive WHERE UserName = 'admin'").toLongLong();
    const qint64 clerk = sqlText(db, "SELECT rowid FROM cddrive WHERE UserName = 'clerk'").toLongLong();
    auto storedHash = [&](const QString& user) {
        return sqlText(db, "SELECT Password FROM cddrive WHERE UserName = ?", {user});
    };
    // clerk's hash is kept so the test can show that an edit with an empty password leaves it
    // untouched.
    const QString clerkHash = storedHash("clerk");
    // An empty row means a new account; refusal holds a fragment the returned message must
    // contain, or "" when the save must succeed.
    struct Case {
        const char* what;
        std::optional<qint64> row;
        AccountInput in;
        const char* refusal;   // "" when written
    } cases[] = {
        {"new", std::nullopt, {"jones", "User", "RECORDER", "pw one ", "Ann Jones"}, ""},
        {"edit without password", clerk, {"clerk", "Restricted", "RECORDER", "", "Dale W."}, ""},
        {"empty name", std::nullopt, {"  ", "User", "", "x", ""}, "Please enter a User Name."},
        {"name in another case", std::nullopt, {"SMITH", "User", "", "x", ""}, "already in use"},
        {"rename onto another", clerk, {"Jones ", "User", "", "", ""}, "already in use"},
        {"empty type", std::nullopt, {"notype", "", "", "pw", ""}, ""},
        {"new without password", std::nullopt, {"nopass", "User", "", "", ""}, "Please enter a Password"},
        {"new with a password of blanks", std::nullopt, {"blanks", "User", "", "   ", ""}, "Please enter a Password"},
        {"edit with a password of blanks", clerk, {"clerk", "User", "RECORDER", "   ", ""}, "blanks only"},
        {"last supervisor demoted", admin, {"admin", "User", "RECORDER", "", ""}, "last Supervisor"},
    };
    // smith is added so that "SMITH" collides despite the different case; "rename onto another"
    // relies on jones having been created by the first case, matched despite the case and the
    // trailing blank.
    db.exec("INSERT INTO cddrive (UserName, Password, UserType) VALUES ('smith', ?, 'User')",
            {PasswordHash::hash("s")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole table is flattened into name/type/password rows, so a refused save must leave
        // every row identical.
        const QString before = sqlText(db, "SELECT group_concat(UserName || '/' || IFNULL(UserType,'') || '/' || "
                                           "IFNULL(Password,''), '|') FROM cddrive");
        const QString refusal = SaveAccount(db, c.row, c.in);
        // A case that must be written expects an empty refusal; any other case expects its
        // fragment inside the message.
        EXPECT_TRUE(QString(c.refusal).isEmpty() ? refusal.isEmpty() : refusal.contains(c.refusal)) << refusal.toStdString();
        if (!refusal.isEmpty())
            EXPECT_EQ(sqlText(db, "SELECT group_concat(UserName || '/' || IFNULL(UserType,'') || '/' || "
                                  "IFNULL(Password,''), '|') FROM cddrive"),
                      before);
    }
    // The password was typed as "pw one " with a trailing blank, and the stored hash is expected
    // to verify against "pw one".
    EXPECT_TRUE(PasswordHash::isHash(storedHash("jones")));
    EXPECT_TRUE(PasswordHash::verify(storedHash("jones"), "pw one"));
    // The edit with an empty password kept clerk's original hash.
    EXPECT_EQ(storedHash("clerk"), clerkHash);
    // That same edit still wrote the new type and full name.
    EXPECT_EQ(sqlText(db, "SELECT UserType || '/' || FullName FROM cddrive WHERE UserName = 'clerk'"), "Restricted/Dale W.");
    // A save with an empty type is accepted and stores the type as empty.
    EXPECT_EQ(sqlText(db, "SELECT UserType FROM cddrive WHERE UserName = 'notype'"), "");
    // A new password replaces the old one, again as a hash.
    EXPECT_EQ(SaveAccount(db, clerk, {"clerk", "User", "RECORDER", "new pw", ""}), "");
    EXPECT_TRUE(PasswordHash::verify(storedHash("clerk"), "new pw"));
    // The last Supervisor cannot be deleted; with a second one it can be demoted.
    EXPECT_TRUE(DeleteAccount(db, admin).contains("last Supervisor"));
    // Promoting clerk with the lower-case "supervisor" makes admin's demotion and deletion
    // possible, after which clerk is again the last Supervisor and cannot be deleted.
    EXPECT_EQ(SaveAccount(db, clerk, {"clerk", "supervisor", "RECORDER", "", ""}), "");
    EXPECT_EQ(SaveAccount(db, admin, {"admin", "User", "RECORDER", "", ""}), "");
    EXPECT_EQ(DeleteAccount(db, admin), "");
    EXPECT_TRUE(DeleteAccount(db, clerk).contains("last Supervisor"));
}

struct UsersFrame : AdminFixture {
    // The type is picked with findText, so a name not in the list leaves no selection; the
    // department is always RECORDER and the full name is always "Pat Doe".
    void fillBoxes(cdform* f, const QString& user, const QString& type, const QString& password) {
        in<QLineEdit>(f, "txtUser")->setText(user);
        auto* types = in<QComboBox>(f, "cboUserType");
        types->setCurrentIndex(types->findText(type));
        in<QComboBox>(f, "txtDept")->setEditText("RECORDER");
        in<QLineEdit>(f, "PassWord")->setText(password);
        in<QLineEdit>(f, "txtFullName")->setText("Pat Doe");
    }
};

// The list holds admin and clerk, none of its columns is named password in any case, and the
// password box stays empty and masked, both at load and after clerk's row is selected.
TEST_F(UsersFrame, TheListAndBoxesNeverCarryAPassword) {
    openMode(5, [&](cdform* f) {
        ASSERT_EQ(f->Data1->rowCount(), 2);
        for (const QString& c : f->Data1->columns()) EXPECT_NE(c.toLower(), "password");
        EXPECT_EQ(in<QLineEdit>(f, "txtUser")->text(), "admin");
        EXPECT_EQ(in<QComboBox>(f, "cboUserType")->currentText(), "Supervisor");
        EXPECT_EQ(in<QLineEdit>(f, "PassWord")->text(), "");
        EXPECT_EQ(in<QLineEdit>(f, "PassWord")->echoMode(), QLineEdit::Password);
        // Selecting row 1 loads clerk's fields into the boxes.
        in<DataGrid>(f, "DBGrid1")->selectRow(1);
        EXPECT_EQ(in<QLineEdit>(f, "txtUser")->text(), "clerk");
        EXPECT_EQ(in<QLineEdit>(f, "txtFullName")->text(), "Dale Whitford");
        EXPECT_EQ(in<QLineEdit>(f, "PassWord")->text(), "");
    });
}

// Command5 (New) hides itself and shows cmdCancel; Command4 (Save) writes the account, brings back
// New, grows the list to three rows and empties the password box, and a login with the same name
// and password then succeeds.
TEST_F(UsersFrame, ANewAccountIsSavedAndLogsIn) {
    openMode(5, [&](cdform* f) {
        in<QPushButton>(f, "Command5")->click();
        EXPECT_TRUE(in<QPushButton>(f, "Command5")->isHidden());
        EXPECT_FALSE(in<QPushButton>(f, "cmdCancel")->isHidden());
        fillBoxes(f, "pdoe", "User", "Secret 1");
        in<QPushButton>(f, "Command4")->click();
        EXPECT_FALSE(in<QPushButton>(f, "Command5")->isHidden());
        EXPECT_EQ(f->Data1->rowCount(), 3);
        EXPECT_EQ(in<QLineEdit>(f, "txtUser")->text(), "pdoe");
        EXPECT_EQ(in<QLineEdit>(f, "PassWord")->text(), "");
    });
    EXPECT_TRUE(PasswordHash::verify(sql("SELECT Password FROM cddrive WHERE UserName = 'pdoe'"), "Secret 1"));
    // The user name is cleared so that only the login can set it to pdoe.
    run().sUserName.clear();
    QPointer<FrmLogin> w = ShowLogin();
    QTest::keyClicks(control<QLineEdit>(w, "Text1"), "pdoe");
    QTest::keyClicks(control<QLineEdit>(w, "Text2"), "Secret 1");
    QTest::mouseClick(control<QPushButton>(w, "command2"), Qt::LeftButton);
    EXPECT_EQ(run().sUserName, "pdoe");
}

// A new account named "CLERK" collides with clerk and is refused with one message; the boxes keep
// what was typed and New stays hidden, then Cancel returns to admin's row with still only two
// accounts.
TEST_F(UsersFrame, ARefusedSaveKeepsWhatWasTypedAndNewThenCancelWritesNothing) {
    t.dialogs().answer(MsgResult::OK);
    openMode(5, [&](cdform* f) {
        in<QPushButton>(f, "Command5")->click();
        fillBoxes(f, "CLERK", "User", "x");
        in<QPushButton>(f, "Command4")->click();
        EXPECT_EQ(in<QLineEdit>(f, "txtUser")->text(), "CLERK");
        EXPECT_EQ(in<QLineEdit>(f, "PassWord")->text(), "x");
        EXPECT_TRUE(in<QPushButton>(f, "Command5")->isHidden());
        in<QPushButton>(f, "cmdCancel")->click();
        EXPECT_EQ(in<QLineEdit>(f, "txtUser")->text(), "admin");
    });
    EXPECT_EQ(sql("SELECT COUNT(*) FROM cddrive"), "2");
    ASSERT_EQ(t.dialogs().texts().size(), 1);
    EXPECT_TRUE(t.dialogs().texts()[0].contains("already in use"));
}

// Saving an account named PermImage shows the login window before the save returns; the test
// closes it and expects the row to have been written.
TEST_F(UsersFrame, SavingPermImageShowsTheLoginFirst) {
    openMode(5, [&](cdform* f) {
        in<QPushButton>(f, "Command5")->click();
        fillBoxes(f, "PermImage", "User", "pi");
        in<QPushButton>(f, "Command4")->click();
        FrmLogin* login = run().forms.find<FrmLogin>();
        ASSERT_NE(login, nullptr);
        EXPECT_TRUE(login->isVisible());
        login->close();
    });
    EXPECT_EQ(sql("SELECT COUNT(*) FROM cddrive WHERE UserName = 'PermImage'"), "1");
}

// The first Command6 targets admin: the question is answered OK and the refusal follows. After
// clerk's row is selected, the third answer, Cancel, declines its deletion, so three dialogs
// appear and both rows remain.
TEST_F(UsersFrame, DeletingTheLastSupervisorIsRefused) {
    t.dialogs().answer(MsgResult::OK);   // Are you sure
    t.dialogs().answer(MsgResult::OK);   // refused
    t.dialogs().answer(MsgResult::Cancel);
    openMode(5, [&](cdform* f) {
        in<QPushButton>(f, "Command6")->click();
        in<DataGrid>(f, "DBGrid1")->selectRow(1);
        in<QPushButton>(f, "Command6")->click();
    });
    ASSERT_EQ(t.dialogs().texts().size(), 3);
    EXPECT_TRUE(t.dialogs().texts()[1].contains("last Supervisor"));
    EXPECT_EQ(sql("SELECT COUNT(*) FROM cddrive"), "2");
}

}  // namespace
}  // namespace orv::test
