#pragma once
// The tract index of the Locate window's result grid: one entry per
// document and legal description, with the description's pin and geo code
// and, for each document, the first document it relates to and the first
// saved document that relates to it.
#include "locate/LocatePrintout.h"

namespace orv::locate {

// The tract index's rows in grid order (`sort` the grid line): a line whose
// document number, city, subdivision, block, lot, township, range, section
// and aliquot part repeat an earlier line's is left out. A look-up the
// database refuses throws DbError.
QList<QVariantMap> TractRows(const Database& db, const GridText& grid);

// Legal landscape, two lines and a rule per row.
class rptTract14 : public report::Report {
public:
    // `pinHeading` and `geoHeading`: the options GRIDLBL1 and GRIDLBL2.
    // The related documents are looked up on `db` as each row prints.
    rptTract14(const Database& db, const PrintoutHeading& heading, const QString& pinHeading,
               const QString& geoHeading, QList<QVariantMap> rows);

protected:
    void fetchData(const report::Row& row) override;
    void format(report::Section& section, const report::Row& row) override;

private:
    const Database& db_;
    QString current_;   // the document number of the row being printed
};

}  // namespace orv::locate
