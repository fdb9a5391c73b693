/*
 * Checks and writes the user accounts of the cddrive table, and keeps at least one Supervisor
 * account in it. SaveAccount first runs the checks that need only the typed input (name, password,
 * column widths). It then opens a transaction, reads the row again, checks that the name is unique
 * without regard to case and applies the last-Supervisor rule, and inserts or updates.
 * DeleteAccount applies the same Supervisor rule before it deletes. Both give an empty string when
 * written, else a message, and they reach commit only after every check has passed. Passwords go
 * in only as PasswordHash::hash output, and ListAccounts never selects the Password column.
 */
#include "admin/UserAccounts.h"

#include "core/FieldWidths.h"
#include "platform/Database.h"
#include "platform/PasswordHash.h"

namespace orv {

namespace {
// SaveAccount and DeleteAccount both return this text when the change would leave the table
// without a Supervisor.
const QString kLastSupervisor = QStringLiteral(
    "This is the last Supervisor account. Another Supervisor account is needed first, or no one could "
    "manage the users any more.");

// Supervisor accounts other than the given one.
int otherSupervisors(const Database& db, qint64 exceptRowId) {
    // Reads every other row and tests the type here rather than in SQL, so the count follows
    // IsSupervisorType: a stored " supervisor " counts, "Supervisors" does not.
    int n = 0;
    for (const Row& r : db.select(QStringLiteral("SELECT rowid, UserType FROM cddrive WHERE rowid <> ?"), {exceptRowId}))
        if (IsSupervisorType(text(r, QStringLiteral("UserType")))) ++n;
    return n;
}
}  // namespace

bool IsSupervisorType(const QString& userType) {
    // Trims blanks and ignores case, so "Supervisor", " SUPERVISOR " and "supervisor" all match.
    return userType.trimmed().compare(QLatin1String("SUPERVISOR"), Qt::CaseInsensitive) == 0;
}

QList<Account> ListAccounts(const Database& db) {
    QList<Account> list;
    // The rowid is read by position (column 0); the other fields are read by name.
    for (const Row& r : db.select(QStringLiteral(
             "SELECT rowid, UserName, UserType, Department, FullName FROM cddrive ORDER BY rowid")))
        list << Account{r.value(0).toLongLong(), text(r, QStringLiteral("UserName")),
                        text(r, QStringLiteral("UserType")), text(r, QStringLiteral("Department")),
                        text(r, QStringLiteral("FullName"))};
    return list;
}

QString SaveAccount(Database& db, std::optional<qint64> rowId, const AccountInput& in) {
    // A blank name is refused before the database is touched.
    if (in.userName.trimmed().isEmpty()) return QStringLiteral("Please enter a User Name.");
    // Only a new account must have a password; on an edit an empty box keeps the stored hash.
    if (!rowId && in.password.trimmed().isEmpty()) return QStringLiteral("Please enter a Password for the new user.");
    // The login ignores trailing blanks: a password of blanks would be no password at all.
    if (rowId && !in.password.isEmpty() && in.password.trimmed().isEmpty())
        return QStringLiteral("A password of blanks only cannot be used. Type a password, or leave the box empty to "
                              "keep the stored one.");
    // Each entry names the column, the typed value and the caption for the message; a non-empty
    // result is returned unchanged.
    const QString tooLong =
        WidthRefusal(QStringLiteral("cddrive"), {{QStringLiteral("UserName"), in.userName, QStringLiteral("User Name")},
                                                 {QStringLiteral("Department"), in.department, QStringLiteral("Department")},
                                                 {QStringLiteral("FullName"), in.fullName, QStringLiteral("Full Name")}});
    if (!tooLong.isEmpty()) return tooLong;
    // The transaction opens after the input-only checks, so the lookups and the write below see
    // one state of the table.
    Transaction tx(db);
    Row current;
    if (rowId) {
        // The row is read again inside the transaction, because it may have been deleted since the
        // list was filled.
        current = db.first(QStringLiteral("SELECT rowid, UserType FROM cddrive WHERE rowid = ?"), {*rowId});
        if (current.isEmpty()) return QStringLiteral("This user no longer exists.");
    }
    // The login finds an account by its name without regard to case.
    const QVariant taken = db.scalar(
        QStringLiteral("SELECT UserName FROM cddrive WHERE lower(trim(UserName)) = lower(trim(?)) AND rowid <> ?"),
        {in.userName, rowId.value_or(-1)});
    // The names are compared trimmed and lower-cased, so "Smith " clashes with "smith". The
    // message shows the stored spelling. A new account passes -1, so only a row with rowid -1
    // would be left out of the comparison.
    if (!taken.isNull())
        return QStringLiteral("The User Name \"%1\" is already in use.").arg(taken.toString());
    // Only a demotion of the current Supervisor is checked. For example, with two Supervisors,
    // turning one into a "User" finds 1 other and is allowed; with one Supervisor it is refused.
    if (rowId && IsSupervisorType(text(current, QStringLiteral("UserType"))) && !IsSupervisorType(in.userType) &&
        otherSupervisors(db, *rowId) == 0)
        return kLastSupervisor;
    if (!rowId) {
        // A new account stores only the hash of the typed password.
        db.exec(QStringLiteral("INSERT INTO cddrive (UserName, Password, UserType, Department, FullName) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {in.userName, PasswordHash::hash(in.password), in.userType, in.department, in.fullName});
    } else if (in.password.isEmpty()) {
        // An empty password on an edit leaves the Password column out, so the stored hash stays.
        db.exec(QStringLiteral("UPDATE cddrive SET UserName = ?, UserType = ?, Department = ?, FullName = ? "
                               "WHERE rowid = ?"),
                {in.userName, in.userType, in.department, in.fullName, *rowId});
    } else {
        // A typed password on an edit replaces the stored hash with a new one.
        db.exec(QStringLiteral("UPDATE cddrive SET UserName = ?, Password = ?, UserType = ?, Department = ?, "
                               "FullName = ? WHERE rowid = ?"),
                {in.userName, PasswordHash::hash(in.password), in.userType, in.department, in.fullName, *rowId});
    }
    // Every early return above leaves before this commit.
    tx.commit();
    return {};
}

QString DeleteAccount(Database& db, qint64 rowId) {
    Transaction tx(db);
    const Row current = db.first(QStringLiteral("SELECT rowid, UserType FROM cddrive WHERE rowid = ?"), {rowId});
    // A row that is already gone gives "", the same answer as a delete that succeeded.
    if (current.isEmpty()) return {};
    // This is the same rule as in SaveAccount: the only Supervisor cannot be deleted.
    if (IsSupervisorType(text(current, QStringLiteral("UserType"))) && otherSupervisors(db, rowId) == 0)
        return kLastSupervisor;
    db.exec(QStringLiteral("DELETE FROM cddrive WHERE rowid = ?"), {rowId});
    tx.commit();
    return {};
}

}  // namespace orv
