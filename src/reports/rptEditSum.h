#pragma once
// The totals page behind both journals: the ten fee-line totals over the
// report's documents, split into charged and cash, the counts of documents
// and pages, the period's CASH receipts by cash code and the cash total.
#include <QList>
#include <QVariantMap>

#include "JournalHeading.h"
#include "platform/Money.h"

namespace orv {

class rptEditSum : public report::Report {
public:
    // `receipts`: the CASH receipts of the period (listed, and summed into
    // the cash total as `receiptsTotal`).
    rptEditSum(const JournalHeading& heading, QList<QVariantMap> receipts, Money receiptsTotal);

protected:
    void fetchData(const report::Row& row) override;
    void format(report::Section& section, const report::Row& row) override;

private:
    QList<QVariantMap> receipts_;
    Money receiptsTotal_;
    Money charged_[10], cash_[10];
    qint64 docs_ = 0, recordedDocs_ = 0, otherDocs_ = 0, recordedPages_ = 0, pages_ = 0;
};

// The receipts list of the totals page.
class subReceipt : public report::Report {
public:
    subReceipt();
};

}  // namespace orv
