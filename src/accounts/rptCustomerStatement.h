#pragma once
// The Summary and Statement layouts of the customer charge reports (portrait
// letter), one run per customer. Both print the office and customer heading
// and one line per document (number, recording date, type, first grantor and
// grantee, the fee total); "Total by Day" and "Total Only" hide the lines and
// keep every total. The Statement closes with the beginning and ending
// balances, the Summary with the paid and charged totals and the amount due
// or account credit.
#include <QDateTime>

#include "ChargeReports.h"
#include "platform/report/Report.h"

namespace orv {

class Database;

class ChargeStatementLayout : public report::Report {
public:
    report::Section& customerFooter() { return groupFooter(0); }
    // A control of the page header or the customer footer by name.
    report::Label& label(const QString& name);
    report::Field& field(const QString& name);

protected:
    // `reportType`: 1 "Detail", 2 "Total by Day", 3 "Total Only".
    ChargeStatementLayout(const QString& name, const QString& criteria, const QDateTime& now, Database& db,
                          int reportType);
    void reportStart() override;
    void fetchData(const report::Row& row) override;
    void format(report::Section& section, const report::Row& row) override;
    virtual void formatLine(const report::Row&, Money /*lineAmount*/) {}
    virtual void formatFooter(report::Section& footer) = 0;
    // The amount a field's text holds; a blank or unreadable text reads as 0.
    Money amountIn(const QString& fieldName);

private:
    Database& db_;
    int reportType_;
    QString criteria_;
    QString number_;
    Money allLines_;
};

class rptCustomerStatement : public ChargeStatementLayout {
public:
    rptCustomerStatement(const QString& criteria, const QDateTime& now, Database& db, int reportType);
    StatementTotals totals;   // dPOATotal .. dChargesRange; 0 unless both dates are given

protected:
    void formatFooter(report::Section& footer) override;
};

}  // namespace orv
