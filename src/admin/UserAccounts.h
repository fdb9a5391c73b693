#pragma once
// The user accounts (cddrive) as the users frame keeps them, without
// widgets. Passwords are stored only as hashes (PasswordHash) and never read
// back out of the table: the listing carries no password.
#include <QList>
#include <QString>
#include <optional>

namespace orv {

class Database;

struct Account {
    qint64 rowId = -1;
    QString userName, userType, department, fullName;
};

// Every account in stored order (rowid).
QList<Account> ListAccounts(const Database& db);

// The boxes of the frame at Save.
struct AccountInput {
    QString userName;
    QString userType;     // "Supervisor", "User", "Restricted" or ""
    QString department;
    QString password;     // as typed; "" on an edit keeps the stored one
    QString fullName;
};

// True for a Supervisor type as the readers compare it (blanks trimmed, any case).
bool IsSupervisorType(const QString& userType);

// Adds an account (rowId nullopt) or rewrites the account with that rowid.
// Gives "" when written, else the message that tells the supervisor why
// nothing was written (no name, a name another account has in any case, a new
// account without a password, a password of blanks only, a full name longer
// than its column, the last Supervisor given another type, an account that
// is gone). The checks run inside the write transaction.
// A database refusal reaches the caller as DbError, nothing written.
QString SaveAccount(Database& db, std::optional<qint64> rowId, const AccountInput& in);

// Deletes the account; "" when deleted, else why not (the last Supervisor).
QString DeleteAccount(Database& db, qint64 rowId);

}  // namespace orv
