#pragma once
// The return reports of the Post Return Dates window's selection: rptRtn1
// groups the documents by return-to name, each group closed by its count;
// rptRtn2 lists one line per document with its return-to name. Both carry
// the county as title, the long date and time, "Return Label Report" and
// the page number on every page.
#include <QDateTime>

#include "ReturnPosting.h"
#include "platform/report/Report.h"

namespace orv {

struct ReturnReportHeading {
    QString county;
    QDateTime now;
};

class rptRtn1 : public report::Report {
public:
    explicit rptRtn1(const ReturnReportHeading& heading);
};

class rptRtn2 : public report::Report {
public:
    explicit rptRtn2(const ReturnReportHeading& heading);
};

// The preview's title and keys.
inline const QString kReturnReportTitle = QStringLiteral("Return Documents");
inline const QString kGroupReportKey = QStringLiteral("rptRtn1");
inline const QString kAllReportKey = QStringLiteral("rptRtn2");

// Lays out the report over the selection `q`; throws report::RunError.
report::PageList BuildReturnReport(report::Report& r, const ReturnQuery& q, const report::Services& services);

}  // namespace orv
