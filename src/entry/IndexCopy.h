#pragma once
// Copying a document's index data (its names and legal-description rows)
// into a new document or onto another saved document, without widgets. The
// Copy window hands in its ticks; the entry window hands in the numbers and
// shows the rows afterwards.
//
// Source rows are only ever read from a saved document: the rows a window
// keeps under its entry key for a document being entered are that window's
// own. Each copy writes all its rows in one transaction: a row the database
// refuses leaves none of the copy's rows behind.
#include <QString>
#include <QVariant>

namespace orv {
class Database;

// What the clerk ticked.
struct IndexCopyChoice {
    bool grantors = false;      // names into the grantor side
    bool grantees = false;      // names into the grantee side
    bool legal = false;         // legal-description rows
    bool returnTo = false;      // the return-to name and address stay in the window
    bool switchSides = false;   // a new document's grantors from the source's grantees and the other way round
};

struct IndexCopyCount {
    int grantors = 0;
    int grantees = 0;
    int locations = 0;
    int total() const { return grantors + grantees + locations; }
};

// A copied lot: one shorter than five characters is trimmed and padded with
// zeros to five ("7" -> "00007", three blanks -> "00000"); five characters
// or more, an empty lot and a missing one stay as they are.
QVariant CopiedLot(const QVariant& lot);
// A block copied into a new document: the same rule with three characters.
QVariant CopiedBlock(const QVariant& block);

// Writes the ticked rows of the saved document `source` under `owner` (the
// entry key of the new document), keeping each row's position, its book
// and page; party rows take the Kind of the side they go to. A new
// document's save stamps them. Throws DbError; nothing is written then.
IndexCopyCount CopyIntoNewDocument(Database& db, const QString& source, const QString& owner,
                                   const IndexCopyChoice& choice);

// ---- appending to another document -------------------------------------------

inline const QString kAppendTargetInvalid = QStringLiteral("Please Enter a Valid Number to Append To");
inline const QString kAppendTargetMissing = QStringLiteral("Document not found!");

struct AppendTarget {
    enum class Status { Found, Invalid, NotFound };
    Status status = Status::Invalid;
    QString number;   // the target's number as stored (Found)
};
// The number typed for the target (trailing blanks removed): empty, only
// blanks or the source's own number are Invalid; a number without a saved
// document is NotFound.
AppendTarget FindAppendTarget(Database& db, const QString& typed, const QString& source);

// Adds the ticked rows of the saved document `source` to the saved document
// `target`: names in name order, each side's after its highest position,
// stamped with the target's type, recording date, book and page as its save
// stamps them; legal rows after the target's highest position, their lots
// padded (blocks as they are). The target is marked changed ("C") for the
// next export when a row was added. One transaction; throws DbError, and
// nothing is written then.
IndexCopyCount AppendToDocument(Database& db, const QString& source, const QString& target,
                                const IndexCopyChoice& choice);

}  // namespace orv
