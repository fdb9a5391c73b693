// The configuration window's users frame: the accounts of cddrive, listed
// without their passwords, and the Save, New, Delete and Cancel commands.
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/AdminWork.h"
#include "admin/cdform.h"
#include "core/Busy.h"
#include "core/FrmLogin.h"
#include "core/RunContext.h"
#include "entry/DataControl.h"
#include "entry/DataGrid.h"
#include "ui_cdform.h"

namespace orv {

namespace {
// rowid comes out as AccountId so a row can be found again after a refresh. The password column is
// never selected.
const QString kAccountsSource = QStringLiteral(
    "SELECT rowid AS AccountId, UserName, UserType, Department, FullName FROM cddrive ORDER BY rowid");

// A save or delete of an account: a refusal or a failure is shown and
// nothing is written. True when written.
bool changeAccounts(QWidget* w, const QString& failure, const std::function<QString()>& change) {
    // `change` returns a refusal text; an empty one means the change was written.
    QString refusal;
    try {
        // When RetryWhileBusy gives false, nothing is shown here and false is returned.
        if (!RetryWhileBusy(w, [&] { refusal = change(); })) return false;
    } catch (const DbError& e) {
        MsgBox(failure + e.description(), MsgButtons::OK, MsgIcon::Exclamation, QString(), w);
        return false;
    }
    // A refusal is shown, and it turns the result false.
    if (!refusal.isEmpty()) MsgBox(refusal, MsgButtons::OK, MsgIcon::Exclamation, QString(), w);
    return refusal.isEmpty();
}
}  // namespace

void cdform::ConnectUsers() {
    connect(ui->Command4, &QPushButton::clicked, this, &cdform::Command4_Click);
    connect(ui->Command5, &QPushButton::clicked, this, &cdform::Command5_Click);
    connect(ui->Command6, &QPushButton::clicked, this, &cdform::Command6_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &cdform::cmdCancel_Click);
    // The grid is read-only and selects one whole row at a time. Data column 0, the AccountId, is
    // hidden.
    DataGrid* g = ui->DBGrid1;
    g->setAllowAddNew(false);
    g->setAllowDelete(false);
    g->setAllowUpdate(false);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setAccessibleName(QStringLiteral("Users"));
    g->setColumnCaption(QStringLiteral("UserName"), QStringLiteral("User Name"));
    g->setColumnCaption(QStringLiteral("UserType"), QStringLiteral("User Type"));
    g->setColumnCaption(QStringLiteral("FullName"), QStringLiteral("Full Name"));
    g->hideDataColumn(0);
}

// Binds Data1 to the grid and makes row changes fill the boxes. It loads the department choices,
// then lists the accounts with the first one current.
void cdform::DoUserSetup() {
    ui->DBGrid1->setDataControl(Data1);
    connect(ui->DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur) { ShowAccount(cur.row()); });
    try {
        // Departments load in rowid order, and the box is left with no choice and empty text. On
        // DbError the box stays as far as it got.
        DataDept->setRecordSource(QStringLiteral("SELECT Department FROM Department ORDER BY rowid"));
        DataDept->refresh();
        ui->txtDept->clear();
        for (int i = 0; i < DataDept->rowCount(); ++i) ui->txtDept->addItem(DataDept->value(i, 0).toString());
        ui->txtDept->setCurrentIndex(-1);
        ui->txtDept->setEditText(QString());
    } catch (const DbError&) {
    }
    refreshAccounts(std::nullopt);
    ui->frmPass->show();
}

// The list shown again, the account with this rowid current (none given:
// the first account).
void cdform::refreshAccounts(std::optional<qint64> current) {
    Data1->setRecordSource(kAccountsSource);
    Data1->refreshQuietly();
    // Starts at 0 when there are any rows, or -1 when there are none; a row whose AccountId
    // matches `current` replaces it. For example, with AccountIds 3, 7 and 9 and current 7, row is
    // 1; with current 5, row stays 0.
    int row = Data1->rowCount() ? 0 : -1;
    for (int i = 0; current && i < Data1->rowCount(); ++i)
        if (Data1->value(i, QStringLiteral("AccountId")).toLongLong() == *current) row = i;
    // The rows are shown again: the grid's model is reset by the refresh.
    ui->DBGrid1->setDataControl(Data1);
    connect(ui->DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur) { ShowAccount(cur.row()); }, Qt::UniqueConnection);
    // selectRow triggers ShowAccount through the connection. The explicit call still covers an
    // empty list (row -1), where the boxes must be cleared.
    if (row >= 0) ui->DBGrid1->selectRow(row);
    ShowAccount(row);
}

// New-account mode is marked only by the New button (Command5) being hidden. Command5_Click enters
// it; cmdCancel_Click and a successful save leave it.
bool cdform::enteringNewAccount() const { return ui->Command5->isHidden(); }

// Data1's current index follows the grid, so Save and Delete act on the shown row. In new-account
// mode the boxes are not overwritten, so typed values survive a click in the grid.
void cdform::ShowAccount(int row) {
    Data1->setCurrentIndex(row);
    if (enteringNewAccount()) return;
    auto value = [&](const char* c) { return row < 0 ? QString() : Data1->value(row, QLatin1String(c)).toString(); };
    ui->txtUser->setText(value("UserName"));
    ui->txtDept->setEditText(value("Department"));
    // The stored password never comes back out: an empty box keeps it.
    ui->PassWord->clear();
    // The user type is matched after trimming and without regard to case; no match leaves the
    // combo with no choice (-1).
    ui->cboUserType->setCurrentIndex(ui->cboUserType->findText(value("UserType").trimmed(), Qt::MatchFixedString));
    ui->txtFullName->setText(value("FullName"));
}

// Empties the boxes and enters new-account mode by hiding New and showing Cancel.
void cdform::Command5_Click() {
    ui->txtUser->clear();
    ui->txtDept->setEditText(QString());
    ui->PassWord->clear();
    ui->txtFullName->clear();
    ui->cboUserType->setCurrentIndex(-1);
    ui->txtUser->setFocus();
    ui->Command5->hide();
    ui->cmdCancel->show();
}

void cdform::cmdCancel_Click() {
    ui->Command5->show();
    ui->cmdCancel->hide();
    refreshAccounts(std::nullopt);
}

void cdform::Command4_Click() {
    if (!SupervisorAdmitted(this)) return;
    // For the user name PermImage, the login dialog is shown before the save goes on.
    if (ui->txtUser->text() == QLatin1String("PermImage")) ShowLogin(this);
    const bool isNew = enteringNewAccount();
    std::optional<qint64> rowId;
    // Editing needs a current row, identified by its AccountId (rowid). For a new account, rowId
    // stays empty and SaveAccount receives nullopt.
    if (!isNew) {
        const int row = Data1->currentIndex();
        if (row < 0) {
            MsgBox(QStringLiteral("There is no user to save. Press New to add one."), MsgButtons::OK,
                   MsgIcon::Exclamation, QString(), this);
            return;
        }
        rowId = Data1->value(row, QStringLiteral("AccountId")).toLongLong();
    }
    const AccountInput in{ui->txtUser->text(), ui->cboUserType->currentText(), ui->txtDept->currentText(),
                          ui->PassWord->text(), ui->txtFullName->text()};
    if (!changeAccounts(this, QStringLiteral("The user could not be saved: "),
                        [&] { return SaveAccount(run().cnData, rowId, in); }))
        return;
    ui->Command5->show();
    ui->cmdCancel->hide();
    // The new account is taken to be the largest rowid in cddrive, so it becomes the current row
    // after the refresh.
    if (isNew) rowId = run().cnData.scalar(QStringLiteral("SELECT MAX(rowid) FROM cddrive")).toLongLong();
    refreshAccounts(rowId);
}

void cdform::Command6_Click() {
    if (MsgBox(QStringLiteral("Are you sure you want to delete this user?"), MsgButtons::OKCancel, MsgIcon::None,
               QString(), this) != MsgResult::OK)
        return;
    const int row = Data1->currentIndex();
    // These checks come after the confirmation. With no current row, in new-account mode, or for
    // an account that is not admitted, nothing is deleted.
    if (row < 0 || enteringNewAccount() || !SupervisorAdmitted(this)) return;
    const qint64 rowId = Data1->value(row, QStringLiteral("AccountId")).toLongLong();
    if (!changeAccounts(this, QStringLiteral("The user could not be deleted: "),
                        [&] { return DeleteAccount(run().cnData, rowId); }))
        return;
    // After a delete, the first account becomes current.
    refreshAccounts(std::nullopt);
}

}  // namespace orv
