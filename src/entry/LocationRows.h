#pragma once
// The location rows of a document as the location frame and Copy Lot write
// them: what the frame's boxes store, the position a new row takes, and the
// checks, question and rows of Copy Lot. No widgets; the window hands in the
// boxes' texts and the number the rows belong to (the window's entry key
// while a new document is entered).
#include <QString>
#include <optional>

#include "entry/DataControl.h"
#include "entry/DocumentRecord.h"
#include "platform/Database.h"

namespace orv {

// The stored form of a township or range box: exactly four blanks (the
// empty mask) is stored as the empty text, anything else as typed.
QString StoredTownshipText(const QString& boxText);

// The columns the frame's boxes store (every column but RNumber and Sort).
QVariantMap LocationColumns(const LocationRow& boxes);

// A document's location rows in their order (Sort, ties by entry).
RowSet ReadLocationRows(Database& db, const QString& owner);

// The next position among a document's rows: the highest stored Sort plus
// one (1 without rows), so that a position freed by a delete is never given
// again.
int NextLocationSort(Database& db, const QString& owner);

// Adds a row for `owner` at the next position, in one write transaction;
// gives its rowid. Throws DbError when the database refuses it, or when a
// box holds more than its column's width (nothing written; also Update and
// Copy Lot).
qint64 AddLocationRow(Database& db, const QString& owner, const LocationRow& boxes);
// Rewrites a stored row from the boxes; its Sort stays.
void UpdateLocationRow(Database& db, qint64 rowId, const LocationRow& boxes);
void DeleteLocationRow(Database& db, qint64 rowId);

// ---- Copy Lot ----------------------------------------------------------------

// The lot box and the to-lot box read as numbers from their start; the
// rows to add are the lots first..last.
struct CopyLotRange {
    bool valid = false;
    double first = 0;
    double last = 0;
};
CopyLotRange ReadCopyLot(const QString& lotText, const QString& toLotText);
inline const QString kCopyLotRefused = QStringLiteral(
    "Please enter a valid value for both the Lot and Copy Lot fields.  "
    "The Copy Lot value must be greater than the Lot value.");
// "Add Lot 6 to  8 ?": each number with the sign place of a positive number.
QString CopyLotQuestion(const CopyLotRange& range);
// A lot of the run as stored: the last five characters of "00000" and the number.
QString CopyLotText(double lot);

struct CopyLotResult {
    int stored = 0;                  // rows written before any failure
    std::optional<DbError> error;    // the failure that stopped the run
};
// Adds one row per lot of the range, each a copy of `boxes` with its own
// lot, at the positions after the document's highest; each row is stored by
// itself, so the rows before a failure stay.
CopyLotResult CopyLots(Database& db, const QString& owner, const LocationRow& boxes, const CopyLotRange& range);

}  // namespace orv
