#pragma once
// What the code-table window does to the data without widgets: the pay
// default of the PAY option, the fee-line captions of the fee schedule, and
// the instrument code rename and group update.
#include <QList>
#include <QString>
#include <QVariant>

namespace orv {

class Database;

// The PAY option as the entry window's pay-by-default box takes it: no row
// unticks, "YES" ticks, "NO" unticks (both exact), any other value leaves it.
enum class PayDefault { Untick, Tick, Leave };
PayDefault ReadPayDefault(const Database& db);

// The Desc of the first ten fee-schedule rows in stored order; a Null Desc
// is a null QString (the caption stays as it is).
QStringList FeeLineCaptions(const Database& db);

// An instrument row whose oldname asks for a rename: oldname not empty and
// different from Instrument (compared exactly); a Null in either is no rename.
struct PendingRename {
    qint64 rowId = -1;
    QString oldName, newName;
    QVariant group;
};
QList<PendingRename> PendingRenames(const Database& db);
// The question asked for one rename.
QString RenameQuestion(const PendingRename& r);

// Renames a code in the documents (their group too), grantor and grantee
// rows, in that order, in one transaction: everything or nothing. The old
// code matches as the Type columns compare, without regard to case. The
// documents' export state stays. Throws DbError.
void RenameInstrumentCode(Database& db, const PendingRename& r);

// Every document whose Type is an instrument code takes that instrument's
// group (the oldest row of a repeated code); only documents whose group
// differs are written. Gives the number written. Throws DbError.
int UpdateDocumentGroups(Database& db);

}  // namespace orv
