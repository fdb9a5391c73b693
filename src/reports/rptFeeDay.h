#pragma once
// The fee and reception journal, Total by Day: one line per run of equal
// recording dates with the day's sums of the ten fee lines and their total.
#include "JournalHeading.h"

namespace orv {

class rptFeeDay : public report::Report {
public:
    explicit rptFeeDay(const JournalHeading& heading);

protected:
    void format(report::Section& section, const report::Row& row) override;
};

}  // namespace orv
