#pragma once
// Relations between documents without widgets: release marks, the documents
// that refer to a number, the look-up of a number by book and page, and the
// release batch run with its dated log.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/Database.h"

namespace orv {

class Clock;

// ---- Relation rows and marks ---------------------------------------------------

// A page cell as stored: a text shorter than 4 characters (counted before
// trimming) becomes its trimmed text zero-padded to 4; others stay.
QString RelatePage(const QString& typed);

// Whether a document row has this number.
bool DocumentExists(Database& db, const QString& number);

// The power of an instrument type; nullopt when the type is not in the
// table, an empty text when it has none.
std::optional<QString> InstrumentPower(Database& db, const QString& type);

// The number of a document at this book and page (the first by number);
// empty when there is none.
QString NumberAtBookPage(Database& db, const QString& book, const QString& page);

// Writes `releasing` into the referenced document's ReleasedBy. Returns the
// value it held before; nullopt when there is no such document.
std::optional<QVariant> MarkReleased(Database& db, const QString& referenced, const QString& releasing);

// Gives a referenced document its earlier mark back where it still holds
// `key` (a new document's marks when its number is given up).
void TakeBackMark(Database& db, const QString& referenced, const QString& key, const QVariant& previous);

// The documents that refer to `number`: Doc #, GRANTOR, GRANTEE, RecDate,
// TYPE, Book, Page; one row per relation row and first grantor and grantee,
// by number and grantor name. Documents without parties are listed too.
QString RelatesFromSource();
Params RelatesFromParams(const QString& number);

// ---- The release batch -------------------------------------------------------

// "<data folder>/logs/Release Log mm-dd-yyyy.txt".
QString ReleaseLogPath(const QString& dataPath, const QDate& day);

struct ReleaseRunResult {
    int count = 0;   // relation rows processed (marks logged)
    QString error;   // empty when the run went through
    bool failed() const { return !error.isEmpty(); }
};

// Marks every unreleased saved document that a saved document of a type
// with the power RELEASE (any case) refers to, walking the rows by releasing
// number, then referenced number: a document keeps the first releasing
// number. Each mark is stored before it is logged; a failure stops the run,
// keeps the marks made and is logged as "> Error: ". The database's version
// is checked before anything is read: one newer than the program or one
// that wants an upgrade is refused, nothing marked. A log that cannot take
// its first lines stops the run before anything is read; the error then
// names the log's failure (also when it failed later).
ReleaseRunResult ReleaseRelated(Database& db, const QString& dataPath, const Clock& clock);

// The run's own batch: its connection, data folder and clock; sets the
// run's batch failure on an error. Returns the count as text.
QString ReleaseRelatedInRun();

}  // namespace orv
