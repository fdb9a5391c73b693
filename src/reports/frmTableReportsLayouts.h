#pragma once
// The listings of the code tables and the customer file: each a letter
// page, portrait, half-inch margins, its title and rule, its column
// headings, and its rows one, two, three or five across (down, then
// across). Values print as stored; money as a plain number, the customer
// balances in "$#,##0.00;($#,##0.00)".
#include <QList>
#include <QString>
#include <memory>

#include "platform/report/Report.h"

namespace orv {

struct TableListing {
    QString key;       // "CashCodeList"
    QString caption;   // "Cash Code List"
    QString layout;    // "rptCashCodeList"
    QString title;     // "CashCode Table Listing"
    QString sql;
    int across = 1;
};

// The eleven listings in the window's order (the PT 55 entry is not one).
const QList<TableListing>& TableListings();
// The listing of a key, compared without regard to case; null when none.
const TableListing* FindTableListing(const QString& key);

// The listing's report, its rows read from the listing's statement.
std::unique_ptr<report::Report> MakeTableListing(const TableListing& listing);

}  // namespace orv
