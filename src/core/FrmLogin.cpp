/*
 * Runs the login window. The constructor restores the workstation's fullscreen choice from the
 * registry and opens the window's own database connection. The OK button (command2) looks up the
 * typed name, checks the password, stores the user's name and type in the run context and hands
 * over to the entry window. The names GUESTS and VISITORS, and accounts of type RESTRICTED, log in
 * as the read-only user, for whom ApplyRights switches the listed controls off. The window deletes
 * itself on close and closes its connection then, so ShowLogin replaces a closed one with a fresh
 * window.
 */
#include "FrmLogin.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>

#include "core/AppWindows.h"
#include "AppWindows.h"
#include "Busy.h"
#include "Rights.h"
#include "RunContext.h"
#include "Startup.h"
#include "platform/Text.h"
#include "frmSplash.h"
#include "modRegistry.h"
#include "platform/PasswordHash.h"
#include "ui_FrmLogin.h"

namespace orv {

namespace {
// The registry value name read at start-up for the fullscreen choice.
const QString kFullScreenValue = QStringLiteral("FullScreen");
}

FrmLogin::FrmLogin(QWidget* parent)
    : QWidget(parent, kFixedDialogFlags),
      ui(new Ui::FrmLogin) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Locks the window at the size the designer form gave it, so it cannot be resized.
    setFixedSize(size());
    ui->Image1->setPixmap(ProgramPicture(ui->Image1->size()));
    // Enter on a button presses it; Enter in a box moves on.
    ui->command2->setAutoDefault(true);
    ui->command1->setAutoDefault(true);
    // Name, Enter, password, Enter, Enter logs in: the first two Enters move the focus on and the
    // last presses the OK button.
    connect(ui->Text1, &QLineEdit::returnPressed, this, [this] { ui->Text2->setFocus(); });
    connect(ui->Text2, &QLineEdit::returnPressed, this, [this] { ui->command2->setFocus(); });
    connect(ui->command2, &QPushButton::clicked, this, &FrmLogin::command2_Click);
    // Cancel (command1) only closes the window, and closeEvent then closes the connection.
    connect(ui->command1, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->chkFullscreen, &QCheckBox::toggled, this, &FrmLogin::chkFullscreen_Toggled);

    // Load. A stored choice other than True (or none) clears the box, which
    // writes it back as False.
    const QString stored = GetRegString(HKEY_CURRENT_USER, kOrvandelKey, kFullScreenValue).trimmed();
    // With no stored value the key is made before anything is written under it.
    if (stored.isEmpty()) CreateRegKey(HKEY_CURRENT_USER, kOrvandelKey);
    // The comparison ignores case, so "true", "True" and "TRUE" all tick the box, and an empty
    // value ticks it too.
    ui->chkFullscreen->setChecked(stored.isEmpty() || stored.toUpper() == QLatin1String("TRUE"));
    try {
        DataCD.setBusyTimeout(run().busyWaitMs);
        // The main file sits in the run's data folder; a failure to open shows up only at the
        // account look-up.
        DataCD.open(run().sDataPath + '/' + kMainFile);
    } catch (const DbError&) {
        // The look-up then fails and the name counts as unknown.
    }
    QPalette band = ui->shpHeaderBack->palette();
    // Debug runs show the header band in a different colour from normal runs.
    band.setColor(QPalette::Window, run().bDebug ? QColor(88, 89, 118) : QColor(128, 128, 128));
    ui->shpHeaderBack->setPalette(band);
    ui->Text1->setFocus();
}

FrmLogin::~FrmLogin() { delete ui; }

// Each tick or untick is written at once, so the choice stands even when the login is cancelled.
void FrmLogin::chkFullscreen_Toggled(bool checked) {
    SetRegValue(HKEY_CURRENT_USER, kOrvandelKey, QStringLiteral("Fullscreen"), REG_SZ,
                checked ? QStringLiteral("True") : QStringLiteral("False"));
}

void FrmLogin::keyPressEvent(QKeyEvent* event) {
    // Only a bare Escape acts as Cancel; Escape with a modifier, and every other key, get the
    // default handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ui->command1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FrmLogin::closeEvent(QCloseEvent* event) {
    // Closes the connection the constructor opened; the window deletes itself after closing
    // (WA_DeleteOnClose).
    DataCD.close();
    QWidget::closeEvent(event);
}

std::optional<Row> FrmLogin::findAccount(const QString& userName) {
    Row account;
    try {
        // A busy database is not an unknown name: the clerk may try again.
        if (!RetryWhileBusy(this, [&] {
                // With several accounts of the same name, the one with the lowest rowid is used;
                // its rowid comes back as orv_rowid for the password update.
                account = DataCD.first(QStringLiteral("SELECT rowid AS orv_rowid, * FROM cddrive WHERE UserName = ? "
                                                      "ORDER BY rowid"),
                                       {userName});
            }))
            return std::nullopt;
    } catch (const DbError&) {
        // Any other database error gives the empty record, which command2_Click reports as an
        // invalid user name.
        return Row();
    }
    return account;
}

bool FrmLogin::passwordMatches(const Row& account, const QString& typed) {
    const QVariant storedValue = account.value(QStringLiteral("Password"));
    if (storedValue.isNull()) return false;   // no password at all never matches
    const QString stored = storedValue.toString();
    try {
        if (PasswordHash::isHash(stored)) return PasswordHash::verify(stored, typed);
        // A stored password that is not a hash is compared as clear text with trailing blanks
        // ignored on both sides, so "abc  " matches "abc".
        if (RTrim(stored) != RTrim(typed)) return false;
        // A clear password brought from elsewhere: kept from now on as its hash.
        DataCD.exec(QStringLiteral("UPDATE cddrive SET Password = ? WHERE rowid = ? AND Password = ?"),
                    {PasswordHash::hash(typed), account.value(QStringLiteral("orv_rowid")), stored});
    } catch (const std::exception&) {
        // The login goes on; the hash is written at the next login.
    }
    // Reached after a clear-text match whether or not the hash could be written; the update
    // changes the row only while it still holds the clear password that was compared.
    return true;
}

void FrmLogin::command2_Click() {
    RunContext& r = run();
    // The fullscreen choice goes into the run context before any check, so even a refused login
    // keeps it.
    r.bFullScreen = ui->chkFullscreen->isChecked();
    // Lets pending paint and input events run before the look-up, which may wait on the database.
    QApplication::processEvents();

    const QString typed = ui->Text1->text();
    // A name of blanks only counts as empty.
    if (typed.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("A login name is required to access this application.  Please enter your login name."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Login Incorrect"), this);
        ui->Text1->setFocus();
        return;
    }

    QString userName, userType, department;
    const QString upper = typed.toUpper();
    // These two names, in any case, log in as the read-only user with no look-up and no password.
    if (upper == QLatin1String("GUESTS") || upper == QLatin1String("VISITORS")) {
        userName = kReadOnlyUser;
    } else {
        // The name is looked up without its trailing blanks, but userName keeps the text exactly
        // as typed.
        const std::optional<Row> found = findAccount(RTrim(typed));
        // nullopt means the database stayed busy and the clerk gave up, so no message is shown.
        if (!found) {
            ui->Text1->setFocus();
            return;
        }
        const Row& account = *found;
        if (account.isEmpty()) {
            MsgBox(QStringLiteral("User Name is Invalid."), MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
            ui->Text1->setFocus();
            return;
        }
        if (!passwordMatches(account, ui->Text2->text())) {
            MsgBox(QStringLiteral("Password is Invalid."), MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
            ui->Text2->setFocus();
            return;
        }
        userName = typed;
        userType = text(account, QStringLiteral("UserType"));
        department = text(account, QStringLiteral("Department"));
        // A RESTRICTED account passes the password check but runs as the read-only user; its type
        // is still stored in sUserType and its department is not applied.
        if (userType.toUpper() == QLatin1String("RESTRICTED")) userName = kReadOnlyUser;
    }
    r.sUserName = userName;
    r.sUserType = userType;

    QWidget* entry = appWindows().entryWindow();
    // The entry window is hidden while the department, caption and rights change, and shown again
    // afterwards.
    entry->hide();
    if (r.sUserName == kReadOnlyUser) {
        // Read-only rights switch off the Enabled controls; the department and caption are left as
        // they were.
        ApplyRights(true);
    } else {
        appWindows().setCurrentDept(department);
        appWindows().setAppCaption();
        ApplyRights(false);
    }
    entry->show();
    entry->setEnabled(true);
    // The clerk goes on typing there: the entry window takes the keyboard.
    entry->raise();
    entry->activateWindow();
    entry->repaint();
    // The control is found by object name; if none has that name, the focus stays where
    // activateWindow put it.
    if (auto* number = qobject_cast<QWidget*>(FindControl(entry, QStringLiteral("TextRNumber")))) number->setFocus();
    // Closing deletes this window (WA_DeleteOnClose) and closes its database connection.
    close();
}

FrmLogin* ShowLogin(QWidget* owner) {
    FrmLogin* login = run().forms.find<FrmLogin>();
    // A window that is found but not visible has already been closed.
    if (login && !login->isVisible()) {
        // Closed and waiting to be destroyed: a new login gets a fresh window.
        run().forms.unload<FrmLogin>();
        login = nullptr;
    }
    if (!login) {
        login = run().forms.get<FrmLogin>();
        // The flags are passed again because setParent alone would reset them and make the login a
        // child widget of the owner.
        if (owner) login->setParent(owner, login->windowFlags());
        // Centred over the owner, or at start-up over the available area of its screen.
        if (owner)
            login->move(owner->geometry().center() - login->rect().center());
        else if (QScreen* s = login->screen())
            login->move(s->availableGeometry().center() - login->rect().center());
    }
    login->show();
    login->raise();
    login->activateWindow();
    return login;
}

}  // namespace orv
