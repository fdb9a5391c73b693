/*
 * Connects the direct-print reports to the running program. atOpen copies the window's values and
 * presets the printer type from the PRINTERFEE option. ofRun builds the printer list, the print
 * dialog and the output from the run context. DirectPrintReports runs a report and passes the
 * result through finish, which shows the preview page and any message.
 */
#include "legacy/DirectPrintReports.h"

#include <QPrinter>

#include "core/ReportRun.h"
#include "core/RunContext.h"
#include "core/Settings.h"
#include "legacy/PreView1.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/PrinterCatalog.h"

namespace orv::legacy {

DirectPrintInput DirectPrintInput::atOpen(Database& db, const ReportParams& block, const QString& county,
                                          const QDateTime& now) {
    DirectPrintInput in;
    in.block = block;
    in.county = county;
    in.now = now;
    const Row option = OptionRow(db, QStringLiteral("PRINTERFEE"));
    // "Dot Matrix" applies only when OptAmt is exactly "DOT"; a missing option means "Laser".
    in.optDot = !option.isEmpty() && text(option, QStringLiteral("OptAmt")) == QLatin1String("DOT");
    return in;
}

DirectPrintServices DirectPrintServices::ofRun(const QString& jobTitle) {
    DirectPrintServices s;
    RunContext& r = run();
    s.installedPrinters = r.printers->printers();
    s.currentPrinter = r.printers->currentPrinter();
    // The dialog opens on the printer that was current when the services were built, and it
    // returns the copies the clerk chose.
    s.dialog = [current = s.currentPrinter](int* copies) -> std::optional<QString> {
        RunContext& rc = run();
        std::unique_ptr<QPrinter> printer = rc.printers->createPrinter(current);
        // Failing to create a printer counts the same as Cancel.
        if (!printer || !rc.dialogs->printDialog(nullptr, printer.get())) return std::nullopt;
        *copies = printer->copyCount();
        return printer->printerName();
    };
    s.send = [jobTitle](const report::PageList& job, const QString& device) {
        return ReportOut().print(job, report::PrintTarget::printer(device, jobTitle));
    };
    return s;
}

DirectPrintReports::DirectPrintReports(Database& db, DirectPrintInput input, DirectPrintServices services)
    : db_(db), in_(std::move(input)), s_(std::move(services)) {}

// If the clerk has closed the window, its delete-on-close has already run and the pointer is null,
// so deleting it does nothing.
DirectPrintReports::~DirectPrintReports() { delete preview_.data(); }

PreView1* DirectPrintReports::previewWindow() const { return preview_.data(); }

const DirectPrintRun& DirectPrintReports::runReport1() { return finish(legacy::pvReport1(db_, in_, s_)); }
const DirectPrintRun& DirectPrintReports::runReport1new() { return finish(legacy::pvreport1new(db_, in_, s_)); }
const DirectPrintRun& DirectPrintReports::runReportDay() { return finish(legacy::pvreportday(db_, in_, s_)); }
const DirectPrintRun& DirectPrintReports::runReport2() { return finish(legacy::pvReport2(db_, in_, s_)); }
const DirectPrintRun& DirectPrintReports::runReport3() { return finish(legacy::pvReport3(db_, in_, s_)); }

const DirectPrintRun& DirectPrintReports::finish(DirectPrintRun r) {
    last_ = std::move(r);
    if (last_.previewShown) {
        // One preview window is created on the first preview and reused by later runs while it
        // stays open.
        if (!preview_) {
            preview_ = new PreView1(this);
            preview_->setAttribute(Qt::WA_DeleteOnClose);
        }
        preview_->setReportLabel(last_.previewLabel);
        preview_->showPage(last_.previewPage);
        // showMaximized runs only for a hidden window, so a window the clerk has already arranged
        // keeps its place.
        if (!preview_->isVisible()) preview_->showMaximized();
    }
    // Once a preview window exists, it is the message box's parent.
    if (!last_.message.isEmpty())
        MsgBox(last_.message, MsgButtons::OK, MsgIcon::Exclamation, QString(), preview_.data());
    return last_;
}

}  // namespace orv::legacy
