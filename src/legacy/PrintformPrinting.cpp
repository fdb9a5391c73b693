/*
 * Runs a direct printout through a print dialog. The dialog's answer picks the device and copy
 * count, and a DirectPrinter on the given paper draws the job. The job is sent through a sink
 * bound to that device, and the outcome is reported as printed, cancelled or failed.
 */
#include "legacy/PrintformPrinting.h"

#include "core/Settings.h"
#include "platform/report/TwipMetrics.h"

namespace orv::legacy {

namespace {
// Forwards every finished job to the send function with the device chosen in the dialog.
class ChosenPrinter : public print::JobSink {
public:
    ChosenPrinter(const DialogPrinting& s, QString device) : s_(s), device_(std::move(device)) {}
    report::Result send(const report::PageList& job) override { return s_.send(job, device_); }

private:
    const DialogPrinting& s_;
    QString device_;
};
}  // namespace

bool LaserPrinterType(const Database& db) {
    return text(OptionRow(db, QStringLiteral("PRINTERFEE")), QStringLiteral("OptAmt")) != QLatin1String("DOT");
}

PrintoutRun PrintThroughDialog(const DialogPrinting& s, const Paper& paper,
                               const std::function<report::Result(print::DirectPrinter& p, int copies)>& print) {
    using O = PrintoutRun::Outcome;
    int copies = 1;
    // With no dialog function set, the run counts as cancelled.
    const std::optional<QString> device = s.dialog ? s.dialog(&copies) : std::nullopt;
    if (!device) return {O::Cancelled, {}, {}};
    report::TwipMetrics metrics;
    ChosenPrinter sink(s, *device);
    print::DirectPrinter p(sink, metrics);
    p.setPaperSize(paper.size);
    p.setOrientation(paper.orientation);
    // A copy count below 1 from the dialog is raised to 1.
    const report::Result r = print(p, std::max(1, copies));
    if (!r.ok) return {O::Failed, r.error, *device};
    return {O::Printed, {}, *device};
}

}  // namespace orv::legacy
