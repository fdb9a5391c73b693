#pragma once
// Return posting without widgets: the date boxes' short forms, the selection
// of the Post Return Dates window (by a recording-number range or a
// recording-date range) and posting the date the instruments went back.
// The selection is fixed SQL; the box texts are bound values, dates bound in
// ISO form.
#include <QString>
#include <QVariantList>

namespace orv {

class Database;

// The range boxes of the window, as typed.
struct ReturnRange {
    QString start;       // Text1, start recording number
    QString end;         // Text2, end recording number
    QString startDate;   // SDate
    QString endDate;     // EDate
    bool reprint = false;   // Check1: keep documents already returned
};

// A date box's text after it lost the focus: 4 or 6 digits are cut into
// "mm/dd/yyyy" ("0315" takes the current year); the text then read as a
// date is shown "mm/dd/yyyy"; a text that is no date stays as it is.
struct ReturnDate {
    QString text;   // what the box shows
    QString iso;    // the date in ISO form; empty when the text is no date
    bool valid() const { return !iso.isEmpty(); }
};
ReturnDate ReadReturnDate(const QString& typed, int currentYear);

// The window's selection.
struct ReturnQuery {
    enum class Refusal {
        None,         // sql and params select the documents
        NoRange,      // start number, end number and start date all empty
        BadDates,     // a date range the database could not evaluate
        NotBuilt,     // only the end number: no selection, no message
    };
    Refusal refusal = Refusal::None;
    QString sql;
    QVariantList params;
    bool ok() const { return refusal == Refusal::None; }
};

// With distinctOnly the distinct return-to names of the selection, without
// ordering; otherwise all columns ordered by return-to name and the three
// address lines. A start date selects by recording date (the end date is
// needed too), else a start number by number (an empty end selects
// nothing). Without Reprint only documents not yet returned.
ReturnQuery GetQuery(const ReturnRange& range, bool distinctOnly, int currentYear);

// "Please Enter a Valid Document Range"
QString InvalidRangeText();

struct PostResult {
    enum class Outcome {
        NoRange,       // "Please Enter a Valid Document Range", focus Text1
        BadPostDate,   // "Please Enter a Valid Date", focus Text3
        NoDocuments,   // "No documents found.  Please try again."
        Posted,        // "Posting complete!"
    };
    Outcome outcome = Outcome::NoRange;
    int written = 0;
};

// Posts the date `postDate` (a date box's text) as the returned date of the
// documents of the range that have none: by number when both numbers are
// given, else by recording date. Ignores Reprint: a returned date is never
// overwritten. One statement in one transaction; a database error (DbError)
// leaves every row as it was.
PostResult PostReturnDates(Database& db, const ReturnRange& range, const QString& postDate, int currentYear);

}  // namespace orv
