#pragma once
// The label data of the document shown in the entry window: the texts its
// boxes show at the moment a label is asked for (nothing trimmed or
// converted), and what the label run adds (county, clerk, county seat, last
// page, today). The entry window fills the box members; the label printer
// fills the rest.
#include <QDate>
#include <QString>
#include <array>

namespace orv {

struct LabelRecord {
    QString docid, book, page, fees, county, countyseat, recdate, rectime, dept, fileno, returnto, pagecount,
        clerk, returnadd1, returnadd2, returnadd3;
    bool charged = false;
    QString instrument, customer, customeradd1, customeradd2, customeradd3, lastpage;
    QDate date;
    QString consideration;
    std::array<QString, 10> charges;   // charge1 .. charge10
};

}  // namespace orv
