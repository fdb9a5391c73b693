#pragma once
// The Summary layout of the customer charge reports: the statement's heading
// and lines over all of the customer's documents, paid or charged, and a
// footer with Total Doc Fees, Amount Paid, Amount Charged, the money on
// account and the amount due ("Amount Due") or the account's credit
// ("Account Credit"), then the payments sub-report and two signature lines.
#include "rptCustomerStatement.h"

namespace orv {

class rptCharge2 : public ChargeStatementLayout {
public:
    rptCharge2(const QString& criteria, const QDateTime& now, Database& db, int reportType);

protected:
    void formatLine(const report::Row& row, Money lineAmount) override;
    void formatFooter(report::Section& footer) override;

private:
    Money paid_, charged_;
};

}  // namespace orv
