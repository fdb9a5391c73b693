#pragma once
// The fee and reception journal, Detail, landscape: one entry of two lines
// per document with its ten fee lines, the row total, the "C" of a charged
// document and the first grantor and grantee. In letter width every 14th
// row, counted from the run's first row, ends its page; the expanded layout
// (8.5 x 14 paper, wider columns) breaks only where a page is full.
#include "JournalHeading.h"
#include <QHash>
#include <QVariantList>
#include <utility>

#include "platform/Money.h"

namespace orv {

class Database;

class rptFee : public report::Report {
public:
    rptFee(const JournalHeading& heading, Database& db, bool expanded = false);
    // The document selection the journal prints (its source's query): the
    // first grantor and grantee of all its documents are then read at once
    // when the run starts, rather than row by row.
    void setSelection(const QString& sql, const QVariantList& params);

protected:
    void reportStart() override;
    void fetchData(const report::Row& row) override;
    void format(report::Section& section, const report::Row& row) override;

private:
    QString firstName(const QString& table) const;

    Database& db_;
    QString selectionSql_;
    QVariantList selectionParams_;
    bool namesRead_ = false;
    QHash<QString, std::pair<QString, QString>> names_;   // number: first grantor, first grantee
    bool expanded_;
    QString number_;
    Money rowTotal_;
    int rowCount_ = 0;
};

}  // namespace orv
