#pragma once
// The party name lists that reports embed in a band: one printed line per
// row of the query the parent gives them (a document's grantors or
// grantees), the name as stored. `rptGrantor` and `rptGrantee` are twins;
// either prints the `Name` column of whichever rows it is given.
#include "platform/report/Report.h"

namespace orv {

class rptGrantor : public report::Report {
public:
    rptGrantor();
};

class rptGrantee : public report::Report {
public:
    rptGrantee();
};

// The names of one saved document on one side ("grantor" or "grantee"),
// first by `Sort`, rows of equal `Sort` in the order they were written.
report::RowSource DocumentNames(const QString& table, const QString& number);

}  // namespace orv
