#pragma once
// The fee and reception journal, Detail, landscape: one entry of two lines
// per document with its ten fee lines, the row total, the "C" of a charged
// document and the first grantor and grantee. In letter width every 14th
// row, counted from the run's first row, ends its page; the expanded layout
// (8.5 x 14 paper, wider columns) breaks only where a page is full.
#include "JournalHeading.h"
#include "platform/Money.h"

namespace orv {

class Database;

class rptFee : public report::Report {
public:
    rptFee(const JournalHeading& heading, Database& db, bool expanded = false);

protected:
    void fetchData(const report::Row& row) override;
    void format(report::Section& section, const report::Row& row) override;

private:
    QString firstName(const QString& table) const;

    Database& db_;
    bool expanded_;
    QString number_;
    Money rowTotal_;
    int rowCount_ = 0;
};

}  // namespace orv
