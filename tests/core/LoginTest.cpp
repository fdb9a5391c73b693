/*
 * Tests the login window against accounts stored in the cddrive table, driving it with simulated
 * typing, clicks and keys. LoginFixture replaces the application's window hooks with lambdas that
 * build a bare entry window and image screen on first request, each holding every control the
 * rights table names. After a login, expectRights walks that table and checks which controls came
 * out on or off. The full-screen tests read and write the registry value behind the login window's
 * check box.
 */
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest/QtTest>
#include <gtest/gtest.h>

#include "core/AppWindows.h"
#include "core/FrmLogin.h"
#include "core/Rights.h"
#include "core/Startup.h"
#include "core/modRegistry.h"
#include "platform/PasswordHash.h"
#include "support/TestRun.h"
#include <QLabel>

using namespace orv;
using orv::test::TestRun;

namespace {

// The login window's controls, found by their names.
struct LoginUi {
    // Each control is looked up by object name with findChild, so a control that is missing or
    // renamed leaves its pointer null.
    explicit LoginUi(QWidget* w)
        : Text1(w->findChild<QLineEdit*>("Text1")), Text2(w->findChild<QLineEdit*>("Text2")),
          command1(w->findChild<QPushButton*>("command1")), command2(w->findChild<QPushButton*>("command2")),
          chkFullscreen(w->findChild<QCheckBox*>("chkFullscreen")), Label1(w->findChild<QLabel*>("Label1")),
          Label2(w->findChild<QLabel*>("Label2")), Label3(w->findChild<QLabel*>("Label3")),
          Label4(w->findChild<QLabel*>("Label4")), shpHeaderBack(w->findChild<QWidget*>("shpHeaderBack")) {}
    // Text1 takes the login name and Text2 the password, as login() types them.
    QLineEdit *Text1, *Text2;
    // command2 is the "&Login" button and command1 is "Cancel", as the captions test checks.
    QPushButton *command1, *command2;
    QCheckBox* chkFullscreen;
    QLabel *Label1, *Label2, *Label3, *Label4;
    QWidget* shpHeaderBack;
};

// Names in this list become top-level menus on the menu bar, and isOn reads them through their
// menuAction.
const QStringList kMenus = {"Copy", "Tables", "Reports", "MainFile", "MenuADF"};
// Names in this list become plain widgets carrying the three Allow properties, and isOn counts
// such a grid as on only when all three are true.
const QStringList kGrids = {"DbGridGrantor", "DBGridGrantee", "GridRelate"};

// A window holding every control that the rights table names for it, made as
// the real windows make them: menus on the menu bar, items as actions, grids
// with their three permissions, buttons and boxes as widgets.
QMainWindow* makeWindow(RightsWindow which, const QString& name) {
    auto* w = new QMainWindow;
    w->setObjectName(name);
    w->setWindowTitle("Orvandel");
    // Every item-style control is added as an action to this one File menu.
    QMenu* file = w->menuBar()->addMenu("&File");
    auto* central = new QWidget(w);
    w->setCentralWidget(central);
    // Entries for the other window are skipped, so each window gets only its own part of the
    // table.
    for (const RightsEntry& e : RightsTable()) {
        if (e.window != which) continue;
        // The kMenus test must come before the prefix test. For example, "MenuADF" starts with
        // "Menu" and would otherwise become a File action instead of a menu.
        if (kMenus.contains(e.control)) {
            w->menuBar()->addMenu(e.control)->setObjectName(e.control);
        } else if (e.control.startsWith("Menu", Qt::CaseInsensitive) || e.control.startsWith("mnu")) {
            file->addAction(e.control)->setObjectName(e.control);
        } else if (kGrids.contains(e.control)) {
            auto* grid = new QWidget(central);
            grid->setObjectName(e.control);
            // All three properties start true, so after a read-only login isOn reports the grid as
            // off only if the login cleared at least one of them.
            for (const char* p : {"AllowAddNew", "AllowDelete", "AllowUpdate"}) grid->setProperty(p, true);
        } else {
            (new QPushButton(e.control, central))->setObjectName(e.control);
        }
    }
    // These two boxes are checked separately: a successful login must give TextRNumber the focus,
    // and expectRights checks that TextDate stays enabled.
    if (which == RightsWindow::Entry) {
        (new QLineEdit(central))->setObjectName("TextRNumber");
        (new QLineEdit(central))->setObjectName("TextDate");
        w->setEnabled(false);   // disabled until a login succeeds
    }
    return w;
}

struct LoginFixture : ::testing::Test {
    TestRun t;
    // QPointer fields become null when the window is deleted, so EXPECT_FALSE(entry) can prove the
    // entry window was never built by a failed login.
    QPointer<QMainWindow> entry, image;
    QString dept;
    // imageLoads counts how often imageScreen had to build a new window.
    // FullRightsAreRestoredAfterAReadOnlyLogin expects 1 across three logins.
    int imageLoads = 0;

    void SetUp() override {
        t.ctx().sCountyName = "Marlow County";
        // The entry window is built lazily and the same one is returned while it lives, so
        // repeated logins work on one window.
        appWindows().entryWindow = [this]() -> QWidget* {
            if (!entry) entry = makeWindow(RightsWindow::Entry, "MTFORM1");
            return entry;
        };
        // Unlike entryWindow, this hook never builds a window; it returns null when none exists.
        appWindows().findEntryWindow = [this]() -> QWidget* { return entry; };
        appWindows().imageScreen = [this]() -> QWidget* {
            if (!image) {
                image = makeWindow(RightsWindow::ImageScreen, "frmMain");
                ++imageLoads;
            }
            return image;
        };
        // The department lives in the fixture's dept, so tests can preset it and read back what
        // the login stored.
        appWindows().currentDept = [this] { return dept; };
        appWindows().setCurrentDept = [this](const QString& d) { dept = d; };
        // The caption reads, for example, "Orvandel 8.1 - Marlow County [RECORDER]". It
        // dereferences entry, so it is only usable once the entry window exists.
        appWindows().setAppCaption = [this] {
            entry->setWindowTitle(QString("Orvandel 8.1 - %1 [%2]").arg(t.ctx().sCountyName, dept));
        };
    }
    // Deleting a null QPointer deletes nothing, so tests that never built a window still tear
    // down.
    void TearDown() override {
        delete entry;
        delete image;
    }

    // entry may still be null here, in which case the login window is shown without an owner.
    FrmLogin* open() {
        FrmLogin* w = ShowLogin(entry);
        return w;
    }
    // Types a name and a password into a fresh login window and presses "&Login".
    QPointer<FrmLogin> login(const QString& name, const QString& password) {
        // Deleting the old window means each try starts with empty boxes, so keyClicks does not
        // add to text left from an earlier try.
        delete t.ctx().forms.find<FrmLogin>();   // a window left open by a failed try
        QPointer<FrmLogin> w = open();
        QTest::keyClicks(LoginUi(w).Text1, name);
        QTest::keyClicks(LoginUi(w).Text2, password);
        QTest::mouseClick(LoginUi(w).command2, Qt::LeftButton);
        return w;
    }
    // Passing QVariant() stores NULL, which the cases use for a missing department or password.
    void addAccount(const QString& name, const QVariant& password, const QVariant& type, const QVariant& department) {
        t.db().exec("INSERT INTO cddrive (UserName, Password, UserType, Department) VALUES (?, ?, ?, ?)",
                    {name, password, type, department});
    }
    // The window is chosen by the entry's window field. image is null until the image screen is
    // first requested, which expectRights asserts against before calling this.
    QObject* control(const RightsEntry& e) {
        return FindControl(e.window == RightsWindow::Entry ? entry.data() : image.data(), e.control);
    }
    // Menus are judged by their menuAction, because that is what the menu bar enables. Grids are
    // judged by their three properties, and everything else by QWidget::isEnabled.
    static bool isOn(QObject* o) {
        if (auto* m = qobject_cast<QMenu*>(o)) return m->menuAction()->isEnabled();
        if (auto* a = qobject_cast<QAction*>(o)) return a->isEnabled();
        if (o->property("AllowAddNew").isValid())
            return o->property("AllowAddNew").toBool() && o->property("AllowDelete").toBool() &&
                   o->property("AllowUpdate").toBool();
        return qobject_cast<QWidget*>(o)->isEnabled();
    }
    // Every control of the table is on (full rights) or off (read-only; the
    // two that the read-only login leaves alone are checked by the caller).
    void expectRights(bool readOnly, const std::string& label) {
        ASSERT_TRUE(entry);
        ASSERT_TRUE(image);
        for (const RightsEntry& e : RightsTable()) {
            QObject* c = control(e);
            ASSERT_NE(c, nullptr) << e.control.toStdString();
            // A read-only check skips entries marked EnabledForFull, because the read-only login
            // leaves those as they were. The caller checks them, as with Reports.
            if (readOnly && e.what == RightsSwitch::EnabledForFull) continue;
            EXPECT_EQ(isOn(c), !readOnly) << label << ": " << e.control.toStdString() << " "
                                          << c->metaObject()->className();
        }
        // TextDate must stay enabled after either kind of login.
        EXPECT_TRUE(FindControl(entry, "TextDate")->property("enabled").toBool());
    }
};

}  // namespace

TEST_F(LoginFixture, TypedNameAndPasswordAgainstTheStoredAccounts) {
    struct Case {
        const char* name;
        const char* password;
        const char* message;   // "" when the login succeeds
        const char* title;
        const char* userName;  // afterwards
        const char* department;
        bool readOnly;
        const char* focus;     // in the login window after a message
    };
    const QString admin = TestRun::kAdminPassword, clerk = TestRun::kClerkPassword;
    const char* required = "A login name is required to access this application.  Please enter your login name.";
    // The rows fix the matching rules. Names ignore case but not a leading space: "ViSiToRs"
    // passes and " GUESTS" fails. Passwords keep case and ignore trailing but not leading spaces:
    // "Clerk pass" and " abc" fail, "pw1  " passes. A name holding SQL text is just an unknown
    // name.
    const Case cases[] = {
        {"", "", required, "Login Incorrect", "prev", "PREV", false, "Text1"},
        {"   ", "x", required, "Login Incorrect", "prev", "PREV", false, "Text1"},
        {"guests", "", "", "", "Visitors", "PREV", true, ""},
        {"ViSiToRs", "anything", "", "", "Visitors", "PREV", true, ""},
        {" GUESTS", "", "User Name is Invalid.", "", "prev", "PREV", false, "Text1"},
        {"nobody", "x", "User Name is Invalid.", "", "prev", "PREV", false, "Text1"},
        {"x' UNION SELECT 1, 'admin', Password, 'Supervisor', 'RECORDER', '' FROM cddrive --", "",
         "User Name is Invalid.", "", "prev", "PREV", false, "Text1"},
        {"o'brien", "irish 1", "", "", "o'brien", "ABSTRACTS", false, ""},
        {"CLERK", "clerk pass", "", "", "CLERK", "RECORDER", false, ""},
        {"clerk", "Clerk pass", "Password is Invalid.", "", "prev", "PREV", false, "Text2"},
        {"admin ", "Admin#2026  ", "", "", "admin ", "RECORDER", false, ""},
        {"viewer", "see it", "", "", "Visitors", "PREV", true, ""},
        {"nodept", "pw1  ", "", "", "nodept", "", false, ""},
        {"lead", " abc", "Password is Invalid.", "", "prev", "PREV", false, "Text2"},
        {"nopass", "", "Password is Invalid.", "", "prev", "PREV", false, "Text2"},
    };
    // These asserts pin the real passwords, so the table's variants ("Admin#2026  " with trailing
    // spaces, "Clerk pass" with a capital) are known to differ only by spaces or case.
    ASSERT_EQ(admin, "Admin#2026");
    ASSERT_EQ(clerk, "clerk pass");
    // Accounts are re-added on each pass because the last statement of the loop deletes every
    // account except admin and clerk.
    for (const Case& c : cases) {
        const std::string label = c.name;
        // Accounts brought from elsewhere, with clear passwords.
        addAccount("o'brien", "irish 1", "User", "ABSTRACTS");
        // The stored password carries trailing spaces and a mixed-case "restricted" type. The
        // "viewer" case expects "see it" to succeed as a read-only user named "Visitors".
        addAccount("viewer", "see it   ", "rEsTrIcTeD", "TITLES");
        addAccount("nodept", "pw1", "User", QVariant());
        addAccount("lead", "abc", "User", "RECORDER");
        // The NULL password makes even an empty typed password fail, as the "nopass" case expects.
        addAccount("nopass", QVariant(), "User", "RECORDER");
        // A previous user, type and department are preset, so a failed login can be seen leaving
        // them as "prev", "Supervisor" and "PREV".
        t.ctx().sUserName = "prev";
        t.ctx().sUserType = "Supervisor";
        dept = "PREV";
        QPointer<FrmLogin> w = login(QString::fromUtf8(c.name), QString::fromUtf8(c.password));
        const auto msgs = t.dialogs().messages();
        // A non-empty message in the case means the login is expected to fail.
        if (*c.message) {
            ASSERT_EQ(msgs.size(), 1) << label;
            EXPECT_EQ(msgs[0].text, c.message) << label;
            EXPECT_EQ(msgs[0].title, c.title) << label;
            EXPECT_EQ(msgs[0].icon, MsgIcon::Exclamation) << label;
            EXPECT_EQ(msgs[0].buttons, MsgButtons::OK) << label;
            ASSERT_TRUE(w && w->isVisible()) << label << ": the window stays open for another try";
            // After a failure, focus goes back to the box at fault: Text1 for the name and Text2
            // for the password.
            EXPECT_EQ(w->focusWidget()->objectName(), c.focus) << label;
            EXPECT_EQ(t.ctx().sUserType, "Supervisor") << label;
            EXPECT_FALSE(entry) << label << ": the entry window was loaded";
        } else {
            EXPECT_TRUE(msgs.isEmpty()) << label;
            // A successful login may either delete or hide its window, so both outcomes are
            // accepted.
            EXPECT_TRUE(!w || !w->isVisible()) << label << ": the login window stayed open";
            ASSERT_TRUE(entry) << label;
            EXPECT_TRUE(entry->isVisible()) << label;
            EXPECT_TRUE(entry->isEnabled()) << label;
            EXPECT_EQ(entry->focusWidget(), FindControl(entry, "TextRNumber")) << label;
            expectRights(c.readOnly, label);
        }
        EXPECT_EQ(t.ctx().sUserName, c.userName) << label;
        EXPECT_EQ(dept, c.department) << label;
        EXPECT_EQ(IsReadOnlyUser(), c.readOnly) << label;
        t.dialogs().clear();
        // Both windows are deleted between cases, so each case sees a fresh entry window and the
        // check at the failure branch can detect a load.
        if (w) delete w.data();
        delete entry;
        delete image;
        t.db().exec("DELETE FROM cddrive WHERE UserName NOT IN ('admin', 'clerk')");
    }
}

TEST_F(LoginFixture, AccountTypeIsKeptForTheRunAndTheTitleShowsTheDepartment) {
    login("admin", TestRun::kAdminPassword);
    EXPECT_EQ(t.ctx().sUserType, "Supervisor");
    EXPECT_EQ(entry->windowTitle(), "Orvandel 8.1 - Marlow County [RECORDER]");
    // Guests logs in after admin, so the rest of the test shows what a read-only login keeps from
    // the user before it.
    login("Guests", "");
    EXPECT_EQ(t.ctx().sUserName, "Visitors");
    EXPECT_NE(t.ctx().sUserType, "Supervisor");
    // The read-only login leaves the department and the title of the earlier user.
    EXPECT_EQ(entry->windowTitle(), "Orvandel 8.1 - Marlow County [RECORDER]");
    EXPECT_EQ(dept, "RECORDER");
    expectRights(true, "after guests");
}

TEST_F(LoginFixture, FullRightsAreRestoredAfterAReadOnlyLogin) {
    login("visitors", "");
    expectRights(true, "visitors");
    // The image screen is built once by the read-only login and kept from then on.
    EXPECT_EQ(imageLoads, 1);
    // Reports, which the read-only login leaves alone, stays as it was; the
    // image screen's File menu stays off.
    auto* reports = qobject_cast<QMenu*>(FindControl(entry, "Reports"));
    auto* mainFile = qobject_cast<QMenu*>(FindControl(image, "MainFile"));
    EXPECT_TRUE(reports->menuAction()->isEnabled());
    // Both menus are switched off by hand, so the second read-only login can be seen not touching
    // them.
    reports->menuAction()->setEnabled(false);
    mainFile->menuAction()->setEnabled(false);
    login("visitors", "");
    EXPECT_FALSE(reports->menuAction()->isEnabled());
    EXPECT_FALSE(mainFile->menuAction()->isEnabled());

    // A full login switches both menus back on and reuses the existing image screen.
    login("clerk", TestRun::kClerkPassword);
    expectRights(false, "clerk after visitors");
    EXPECT_TRUE(reports->menuAction()->isEnabled());
    EXPECT_TRUE(mainFile->menuAction()->isEnabled());
    EXPECT_EQ(imageLoads, 1) << "the image screen was loaded again";
    EXPECT_EQ(t.ctx().sUserName, "clerk");
}

TEST_F(LoginFixture, WithheldCommandsFollowTheUserNotTheControls) {
    struct Case { RightsWindow window; const char* control; bool withheldFromVisitors; };
    const Case cases[] = {{RightsWindow::Entry, "MenuNew", true},       {RightsWindow::Entry, "DbGridGrantor", true},
                          {RightsWindow::Entry, "Reports", false},      {RightsWindow::Entry, "TextDate", false},
                          {RightsWindow::ImageScreen, "CMDImageAdd", true}, {RightsWindow::ImageScreen, "MainFile", true},
                          {RightsWindow::ImageScreen, "MenuNew", false}};
    login("guests", "");
    // A control switched on again by some other path does not give the right back.
    SetControlEnabled(FindControl(entry, "MenuNew"), true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(CommandWithheld(c.window, c.control), c.withheldFromVisitors) << c.control;
    }
    login("clerk", TestRun::kClerkPassword);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // For a full user no command in the list is withheld.
        EXPECT_FALSE(CommandWithheld(c.window, c.control)) << c.control;
    }
}

TEST_F(LoginFixture, RightsSkipMissingControlsAndLeaveOwnedDialogsAlone) {
    // A bare window shows that rights are applied without failing when the table's controls are
    // absent.
    entry = new QMainWindow;   // a window without any of the table's controls
    entry->setObjectName("MTFORM1");
    auto* own = new QPushButton("Add", entry);
    own->setObjectName("command1");
    // The login window is a child of entry, so FindControl on entry must not reach into it. The
    // nullptr check for command2 proves that.
    FrmLogin* w = open();   // owned by the entry window: its own command1 is "Cancel"
    EXPECT_EQ(w->parentWidget(), entry.data());
    EXPECT_EQ(FindControl(entry, "command1"), own);
    EXPECT_EQ(FindControl(entry, "command2"), nullptr) << "found the login window's button";
    QTest::keyClicks(LoginUi(w).Text1, "guests");
    QTest::mouseClick(LoginUi(w).command2, Qt::LeftButton);
    // The read-only login disables the entry window's own command1 but leaves the login window's
    // Cancel enabled.
    EXPECT_FALSE(own->isEnabled());
    EXPECT_TRUE(LoginUi(w).command1->isEnabled());
    EXPECT_EQ(t.ctx().sUserName, "Visitors");
}

TEST_F(LoginFixture, AClearPasswordIsReplacedByItsHashOnSuccessOnly) {
    addAccount("Temp", "Old Pass  ", "User", "RECORDER");
    // The wrong case fails, and the stored clear text is left unchanged, trailing spaces included.
    login("temp", "old pass");
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Password is Invalid."});
    EXPECT_EQ(orv::test::sqlText(t.db(), "SELECT Password FROM cddrive WHERE UserName = 'Temp'"), "Old Pass  ");
    t.dialogs().clear();
    // The exact password succeeds, and the stored value becomes a hash that verifies it and no
    // longer contains the clear text.
    login("temp", "Old Pass");
    EXPECT_TRUE(t.dialogs().records().isEmpty());
    const QString stored = orv::test::sqlText(t.db(), "SELECT Password FROM cddrive WHERE UserName = 'Temp'");
    EXPECT_TRUE(PasswordHash::isHash(stored));
    EXPECT_TRUE(PasswordHash::verify(stored, "Old Pass"));
    EXPECT_FALSE(stored.contains("Old Pass"));
    // The hash serves the next login.
    login("TEMP", "Old Pass ");
    EXPECT_TRUE(t.dialogs().records().isEmpty());
    EXPECT_EQ(t.ctx().sUserName, "TEMP");
}

TEST_F(LoginFixture, ControlsCaptionsTabOrderAndKeys) {
    FrmLogin* w = open();
    LoginUi ui(w);
    EXPECT_EQ(w->windowTitle(), "Login");
    EXPECT_EQ(ui.Label3->text(), "Orvandel Login");
    EXPECT_EQ(ui.Label4->text(), "Please enter your username and password below to login.");
    EXPECT_EQ(ui.Label1->text(), "Username:");
    EXPECT_EQ(ui.Label2->text(), "Password:");
    EXPECT_EQ(ui.chkFullscreen->text(), "Open Fullscreen");
    EXPECT_EQ(ui.command2->text(), "&Login");
    EXPECT_EQ(ui.command1->text(), "Cancel");
    EXPECT_EQ(ui.Text2->echoMode(), QLineEdit::Password);
    EXPECT_EQ(ui.shpHeaderBack->palette().color(QPalette::Window), QColor(128, 128, 128));
    // Neither button is the default, so Enter in a box is left to the box's own handling.
    EXPECT_FALSE(ui.command1->isDefault());
    EXPECT_FALSE(ui.command2->isDefault());
    EXPECT_EQ(w->focusWidget(), ui.Text1);

    QStringList order;
    QWidget* f = ui.Text1;
    // Walks the focus chain once around from Text1 and lists only the widgets that accept Tab.
    do {
        if (f->focusPolicy() & Qt::TabFocus) order << f->objectName();
        f = f->nextInFocusChain();
    } while (f != ui.Text1);
    EXPECT_EQ(order, (QStringList{"Text1", "Text2", "command2", "command1", "chkFullscreen"}));

    // Enter moves on from box to box and then presses "&Login".
    QTest::keyClicks(ui.Text1, "guests");
    QTest::keyClick(ui.Text1, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), ui.Text2);
    QTest::keyClick(ui.Text2, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), ui.command2);
    // Two presses of Enter have only moved the focus; nobody is logged in yet.
    EXPECT_EQ(t.ctx().sUserName, "");
    // A successful login may delete the window, so it is held in a QPointer.
    QPointer<FrmLogin> gone = w;
    QTest::keyClick(ui.command2, Qt::Key_Return);
    EXPECT_EQ(t.ctx().sUserName, "Visitors");
    EXPECT_TRUE(!gone || !gone->isVisible());
}

TEST_F(LoginFixture, DebugModeColoursTheHeaderBand) {
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "-DEBUG" : "plain");
        t.ctx().bDebug = debug;
        QPointer<FrmLogin> w = open();
        // What the clerk sees: the band's colour in the window as drawn,
        // between the logo and the caption.
        const QImage shot = w->grab().toImage();
        // The point (45, 40) inside the band is mapped into window coordinates, because grab()
        // draws the whole window.
        const QPoint inBand = LoginUi(w).shpHeaderBack->mapTo(w, QPoint(45, 40));
        EXPECT_EQ(QColor(shot.pixel(inBand)), debug ? QColor(88, 89, 118) : QColor(128, 128, 128));
        w->close();
        // Pending deletes are flushed so the next pass opens a fresh login window.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(LoginFixture, CancelOrEscKeepsTheUserAndTheEntryWindow) {
    login("clerk", TestRun::kClerkPassword);
    // The three ways are the Cancel button, Esc in the password box, and closing the window.
    for (int way = 0; way < 3; ++way) {
        QPointer<FrmLogin> w = open();
        QTest::keyClicks(LoginUi(w).Text1, "admin");
        QTest::keyClicks(LoginUi(w).Text2, TestRun::kAdminPassword);
        if (way == 0) QTest::mouseClick(LoginUi(w).command1, Qt::LeftButton);
        if (way == 1) QTest::keyClick(LoginUi(w).Text2, Qt::Key_Escape);
        if (way == 2) w->close();
        EXPECT_TRUE(!w || !w->isVisible()) << way;
        EXPECT_EQ(t.ctx().sUserName, "clerk") << way;
        EXPECT_EQ(dept, "RECORDER") << way;
        EXPECT_TRUE(entry->isVisible() && entry->isEnabled()) << way;
        // After deferred deletes, no login window may remain registered in forms.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(t.ctx().forms.find<FrmLogin>(), nullptr) << way;
    }
    EXPECT_TRUE(t.dialogs().records().isEmpty());
}

TEST(LoginAtStartUp, CancelLeavesNoWindowAndGuestsGetTheEntryWindow) {
    TestRun t;
    t.db().close();
    t.system().currentDir = t.dir() + "/data";
    // A start with the database closed shows the login window with no owner.
    ASSERT_EQ(Main(""), StartResult::RunEventLoop);
    QPointer<FrmLogin> w = t.ctx().forms.find<FrmLogin>();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Login");
    // The login window has no owner at start-up, since no entry window exists yet.
    EXPECT_EQ(w->parentWidget(), nullptr);
    QTest::mouseClick(LoginUi(w).command1, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    EXPECT_EQ(appWindows().findEntryWindow(), nullptr);
    // After Cancel at start-up, no top-level window may be left visible.
    for (QWidget* top : QApplication::topLevelWidgets()) EXPECT_FALSE(top->isVisible()) << top->objectName().toStdString();
    EXPECT_EQ(t.ctx().sUserName, "");

    // The database opened by the first start is closed before starting again.
    t.db().close();
    ASSERT_EQ(Main(""), StartResult::RunEventLoop);
    w = t.ctx().forms.find<FrmLogin>();
    QTest::keyClicks(LoginUi(w).Text1, "GUESTS");
    QTest::mouseClick(LoginUi(w).command2, Qt::LeftButton);
    QWidget* entry = appWindows().findEntryWindow();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isVisible());
    EXPECT_TRUE(entry->isEnabled());
    EXPECT_TRUE(IsReadOnlyUser());
    EXPECT_TRUE(t.dialogs().records().isEmpty());

    // The Login menu: owned by the entry window, which stays usable meanwhile.
    w = ShowLogin(entry);
    // The login window opened from the menu is owned by the entry window, which stays enabled.
    EXPECT_EQ(w->parentWidget(), entry);
    EXPECT_TRUE(entry->isEnabled());
    QTest::keyClicks(LoginUi(w).Text1, "clerk");
    QTest::keyClicks(LoginUi(w).Text2, TestRun::kClerkPassword);
    QTest::mouseClick(LoginUi(w).command2, Qt::LeftButton);
    EXPECT_TRUE(t.dialogs().records().isEmpty());
    EXPECT_EQ(t.ctx().sUserName, "clerk");
    EXPECT_EQ(t.ctx().sUserType, "User");
    EXPECT_EQ(appWindows().currentDept(), "RECORDER");
    EXPECT_EQ(entry->windowTitle(), "Orvandel 8.1 - Marlow County [RECORDER]");
    EXPECT_TRUE(entry->isVisible());
    EXPECT_FALSE(IsReadOnlyUser());
}

TEST(LoginFullScreen, StoredChoiceOpensTheBoxAndClicksWriteIt) {
    struct Case {
        std::optional<QString> stored;
        bool checked;
        std::optional<QString> after;   // the value once the window has opened
    };
    // A missing value checks the box and writes nothing, though the key is created. Blank or any
    // case of "True" checks the box and is kept. Any other value unchecks the box and is rewritten
    // as "False".
    const Case cases[] = {
        {std::nullopt, true, std::nullopt},
        {QString("   "), true, QString("   ")},
        {QString("True"), true, QString("True")},
        {QString("tRUE"), true, QString("tRUE")},
        {QString("False"), false, QString("False")},
        {QString("No"), false, QString("False")},
        {QString("0"), false, QString("False")},
        {QString("Treu"), false, QString("False")},
    };
    for (const Case& c : cases) {
        const std::string label = c.stored ? c.stored->toStdString() : "(missing)";
        TestRun t;
        if (c.stored) {
            CreateRegKey(HKEY_CURRENT_USER, kOrvandelKey);
            SetRegValue(HKEY_CURRENT_USER, kOrvandelKey, "FullScreen", REG_SZ, *c.stored);
        }
        FrmLogin* w = ShowLogin();
        EXPECT_EQ(LoginUi(w).chkFullscreen->isChecked(), c.checked) << label;
        EXPECT_TRUE(t.ctx().registry->keyExists(kOrvandelKey)) << label;
        EXPECT_EQ(t.ctx().registry->value(kOrvandelKey, "FullScreen"), c.after) << label;

        // Each click flips the box and writes the new state at once.
        QTest::mouseClick(LoginUi(w).chkFullscreen, Qt::LeftButton);
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kOrvandelKey, "FullScreen"), c.checked ? "False" : "True") << label;
        QTest::mouseClick(LoginUi(w).chkFullscreen, Qt::LeftButton);
        EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kOrvandelKey, "FullScreen"), c.checked ? "True" : "False") << label;

        // The box decides bFullScreen at the login, also for a login that fails.
        t.ctx().bFullScreen = c.checked;
        QTest::mouseClick(LoginUi(w).chkFullscreen, Qt::LeftButton);
        QTest::keyClicks(LoginUi(w).Text1, "nobody");
        // Supplies the OK answer to the "User Name is Invalid." message that the login with
        // "nobody" raises.
        t.dialogs().answer(MsgResult::OK);
        QTest::mouseClick(LoginUi(w).command2, Qt::LeftButton);
        EXPECT_EQ(t.ctx().bFullScreen, !c.checked) << label;
        delete w;
    }
}
