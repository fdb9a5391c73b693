#pragma once
// The older index book by party name, kept for reference: nothing in the
// program makes it (its creator gives it its rows: one per party name with
// the document's columns, in the order the book lists them). Letter
// landscape; each row prints the name with the other names of its side
// beneath, the other side's names beside it, the document's type,
// description, number, file number, book, page, consideration, dates, time,
// releasing document with "R", and the documents it relates to ("T") and
// that relate to it ("F"). Headings from the Print Reports window's values.
//
// The row source's columns: RNumber, Sort, Name, RecDATE, TYPE, Consider
// (money), FileNo, RBook, RPage, DATE, Time, ReleasedBy, UCCDesc, Notes.
#include <QDateTime>

#include "core/ReportParams.h"
#include "platform/report/Report.h"

namespace orv {
class Database;
}

namespace orv::legacy {

struct Index6Heading {
    // The sort (options 2, 5 and 7 list grantees), the range (dates, or
    // numbers from a start number on), the group, the department, "Notes"
    // and "PageBreak by Letter".
    ReportParams printReports;
    QString county;              // lblCounty
    QDateTime now;               // lblDate, lblTime
    QString relationMode;        // the heading mode given to the relates-to list
};

class rptIndex6 : public report::Report {
public:
    // The sub-reports' rows are read on `db` for each row.
    rptIndex6(Database& db, const Index6Heading& heading);

protected:
    void reportStart() override;
    void fetchData(const report::Row& row) override;
    void format(report::Section& section, const report::Row& row) override;

private:
    Database& db_;
    ReportParams p_;
    QString mode_;
    QString number_;   // the row's document
    QVariant sort_;    // the row's place among its side's names
    QString letter_;   // the first letter the last page break was made for
};

// Whether the file number prints: a number other than 0; a Null one prints
// (empty), an empty, blank or non-numeric one does not.
bool Index6ShowsFileNumber(const QVariant& fileNo);

}  // namespace orv::legacy
