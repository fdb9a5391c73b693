#pragma once
// The reception-number index: the period's documents in number order, each
// with its grantors, grantees and legal descriptions (`bNoLegals` false), or
// a name listing, one line per grantor (or grantee) in name order with the
// other side's first party, marked " (more...)" when the document has more
// (`bNoLegals` true). 8.5 x 14 paper, landscape.
#include <QStringList>

#include "IndexSelection.h"
#include "JournalHeading.h"

namespace orv {

class Database;

inline const QString kReceptionIndexPreviewKey = QStringLiteral("ReceptionIndex");
inline const QString kReceptionIndexTitle = QStringLiteral("Reception Number Index Report");
inline const QString kMore = QStringLiteral(" (more...)");

// The documents (option 3) or the name rows (8 grantors, 9 grantees) of the
// period and filters; "Exclude docs w/ legal" leaves out documents with a
// location row. A name row carries the other side's first party (lowest
// Sort, then the first written) and how many that side has.
JournalQuery ReceptionIndexSelection(const ReportParams& p, const JournalPeriod& period);

class rptIndex4 : public report::Report {
public:
    // `extraCaptions`: the entry window's captions of the three extra legal
    // columns (see ExtraLegalCaptions). `listing`: 8 grantors, 9 grantees,
    // else the documents with their legal rows.
    rptIndex4(const JournalHeading& heading, Database& db, int option, QStringList extraCaptions);
    bool bNoLegals() const { return noLegals_; }

protected:
    void reportStart() override;
    void fetchData(const report::Row& row) override;
    void format(report::Section& section, const report::Row& row) override;

private:
    Database& db_;
    int option_;
    bool noLegals_;
    QStringList captions_;
    QString sCurrentRNumber;
};

IndexPages BuildReceptionIndex(const ReportParams& p);

// The whole run as Preview and Print start it.
PeriodRefusal pdfIndex(const ReportParams& p, QWidget* owner);

}  // namespace orv
