/*
 * Builds report services from the run's database and Format. Keeps one report output in the run,
 * created on first use and bound again to the run's printers and dialogs on each call.
 */
#include "ReportRun.h"

#include "core/Format.h"
#include "core/RunContext.h"

namespace orv {

report::Services ReportServices() {
    report::Services s;
    s.db = &run().cnData;
    s.format = [](const QVariant& v, const QString& mask) { return Format(v, mask); };
    return s;
}

report::ReportOutput& ReportOut() {
    RunContext& r = run();
    if (!r.reportOutput) r.reportOutput = std::make_unique<report::ReportOutput>();
    r.reportOutput->bind(r.printers.get(), r.dialogs.get());
    return *r.reportOutput;
}

}  // namespace orv
