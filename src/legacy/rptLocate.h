#pragma once
// The older Locate printout: one block per row of its source (the document
// line with number, two party names, recording date, book, page, type and
// notes; under it the document's first legal description), a rule after
// each run of rows of one document; letter landscape. The party names and
// the legal line are looked up for every row: the record's own name and
// the document's first party of the other side for a "Grantor" or "Grantee"
// search, else the document's first grantor and first grantee. A name or
// legal field that finds nothing prints nothing, never another row's text.
//
// rptLocateLegal is a layout of one location row's fields that nothing
// feeds; it is kept with its fields bound to the location columns.
#include <QDateTime>

#include "core/ReportParams.h"
#include "platform/report/Report.h"

namespace orv {
class Database;
}

namespace orv::legacy {

struct LocateHeading {
    QString county;              // lblCounty
    QDateTime now;               // lblDate, lblTime
    ReportParams printReports;   // the range: Text1 to Text2, or NumberStart to NumberEnd
    QString searchType;          // srchOpt1: "Grantee" heads the first name column Grantee
    QString count;               // rcnt beside "Records Found"; empty where nothing was counted
};

class rptLocate : public report::Report {
public:
    // The look-ups run on `db` as each row prints; a refused one ends the run.
    rptLocate(const Database& db, const LocateHeading& heading);

protected:
    void fetchData(const report::Row& row) override;
    void format(report::Section& section, const report::Row& row) override;

private:
    const Database& db_;
    QString searchType_;
    QString number_;   // the document number of the row being printed
};

class rptLocateLegal : public report::Report {
public:
    rptLocateLegal();
};

}  // namespace orv::legacy
