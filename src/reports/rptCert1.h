#pragma once
// The certificate report: the county as title, "Certificate Report", the page,
// today's long date and time, and one line per certificate under seven column
// labels on light grey bands.
#include <QDateTime>
#include <vector>

#include "reports/CertRegister.h"
#include "platform/report/Report.h"

namespace orv {

class rptCert1 : public report::Report {
public:
    rptCert1(const QString& county, const QDateTime& now, const std::vector<Certificate>& rows);

    static QString longDate(const QDate& d);   // "Tuesday, March 8, 2005", English
    static QString longTime(const QTime& t);   // "2:05:09 PM"
};

}  // namespace orv
