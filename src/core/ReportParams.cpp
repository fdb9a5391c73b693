#include "ReportParams.h"

#include "core/Settings.h"

namespace orv {

ReportParams ReportParameterBlock::startValues() {
    ReportParams p;
    try {
        p.chkPrtPre = OptionValue(QStringLiteral("PRINTPREVIEW")).toUpper() == QLatin1String("YES");
    } catch (...) {
        // No options table: the flag stays off, as at a failed load step.
    }
    return p;
}

ReportParams ReportParameterBlock::values() { return open_ ? values_ : startValues(); }

ReportParams& ReportParameterBlock::open() {
    if (!open_) {
        values_ = startValues();
        open_ = true;
    }
    return values_;
}

void ReportParameterBlock::close() {
    open_ = false;
    values_ = ReportParams();
}

}  // namespace orv
