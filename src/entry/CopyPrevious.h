#pragma once
// Taking index data over from an earlier document, without widgets: the
// number of the document before the current one, and the copy of a source
// document's party rows (either side, or switched), legal-description rows,
// instrument type and notes into the document being indexed.
#include <QString>
#include <optional>

#include "entry/Navigation.h"

namespace orv {
class Database;


// What to take over.
struct CopyChoice {
    bool grantor = false;       // party rows into the grantor side
    bool grantee = false;       // party rows into the grantee side
    bool switchSides = false;   // the grantor side from the source's grantees and the other way round
    bool legal = false;         // location rows
    bool instrument = false;    // the source's instrument type (for the window's box)
    bool notes = false;         // the source's notes (for the window's box)
};

// Where the copied rows go.
struct CopyTarget {
    // The number the copied rows carry: the window's entry key while a new
    // document is entered, else the document's number. Empty: no rows are
    // written.
    QString owner;
    // A saved document: its copied party rows take its type, recording
    // date, book and page, as its save stamps them, and it is marked
    // changed ("C") for the next export when rows were copied. Otherwise
    // they keep the source's book and page, and its save stamps them.
    bool saved = false;
};

struct CopyOutcome {
    std::optional<QString> type;    // the source's type, when asked for and not Null
    std::optional<QString> notes;   // the source's notes, when asked for and not Null
    int grantors = 0;               // rows written into each table
    int grantees = 0;
    int locations = 0;
    int failed = 0;                 // rows that could not be written
    QString firstError;             // the database's reason for the first of them
    int written() const { return grantors + grantees + locations; }
};

// Copies what `choice` names from the document numbered `source` (as typed)
// into `target`. Each row is written by itself, in the source's order (its
// Sort, then the order of entry); a row the database refuses is counted in
// `failed` and the copy goes on. The rows of a document being entered
// elsewhere (an entry key typed as the source) are not read.
CopyOutcome CopyFromDocument(Database& db, const QString& source, const CopyTarget& target, const CopyChoice& choice);

}  // namespace orv
