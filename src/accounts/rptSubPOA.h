#pragma once
// The payments and adjustments of a charge report's period: a heading with
// its column captions, then one line per receipt in the order its host's
// query gives them. It computes nothing; without rows it prints its heading.
#include "platform/report/Report.h"

namespace orv {

class rptSubPOA : public report::Report {
public:
    rptSubPOA();
};

}  // namespace orv
