#pragma once
// The customer charge report, Detail layout (landscape letter): one run per
// customer. By the report type it lists every document with its ten fee lines,
// first grantor and grantee and paid amount ("Detail"), one line per
// recording date ("Total by Day": a new line whenever the date changes from
// one row to the next) or nothing but the customer's footer ("Total Only").
// The footer's figures are the same under the three: totals per fee line,
// split into charged (Paid 0) and cash, document counts, the balance against
// the money on account ("cr" when the account holds more) and the payments
// sub-report.
#include "platform/Money.h"
#include "reports/JournalHeading.h"

namespace orv {

class Database;

class rptCharge : public report::Report {
public:
    // `reportType`: 1 "Detail", 2 "Total by Day", 3 "Total Only".
    rptCharge(const JournalHeading& heading, Database& db, int reportType);

    report::Section& customerHeader() { return groupHeader(0); }   // the unposted amount
    report::Section& dayFooter() { return groupFooter(1); }
    report::Section& customerFooter() { return groupFooter(0); }

protected:
    void reportStart() override;
    void fetchData(const report::Row& row) override;
    void format(report::Section& section, const report::Row& row) override;

private:
    void formatDetail(report::Section& d, const report::Row& row);
    void formatCustomerFooter(report::Section& f);

    Database& db_;
    int reportType_;
    QString number_;
    int docCount_ = 0, recorded_ = 0, other_ = 0;
    Money charged_[10], cash_[10], totalCharged_, totalCash_;
};

// The first grantor or grantee (Sort 1) of a saved document; "" when none
// or when the look-up fails (the line prints without the name).
QString FirstPartyName(Database& db, const QString& table, const QString& number);

}  // namespace orv
