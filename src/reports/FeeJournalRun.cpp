/*
 * Runs the fee and reception journals. BuildJournal checks the period, reads the documents and the
 * CASH receipts, runs the chosen main report and the totals page over one shared set of rows, and
 * joins their pages so the page numbers run on. BuildFeeReport chooses the fee report's main
 * designer. RunJournal closes the last journal preview, builds the pages, reports a refusal or a
 * failure, and hands the pages to OutputJournal, which writes the PDF and then prints or previews.
 */
#include "FeeJournalRun.h"

#include "JournalData.h"
#include "JournalHeading.h"
#include "core/ReportRun.h"
#include "core/RunContext.h"
#include "core/Settings.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/PrinterCatalog.h"
#include "platform/report/PreviewWindow.h"
#include "rptCombine.h"
#include "rptEditSum.h"
#include "rptFee.h"
#include "rptFeeDay.h"

namespace orv {

JournalPages BuildJournal(const ReportParams& p, const QString& title, const QString& totalsTitle,
                          const MainDesigner& makeMain) {
    JournalPages out;
    const JournalPeriod period = CheckPeriod(p);
    // A refused period returns with no pages and no error; RunJournal shows the range message for
    // it.
    if (!period.ok) {
        out.refused = true;
        return out;
    }
    RunContext& r = run();
    try {
        const JournalQuery docs = DocumentSelection(p, period);
        const CashReceipts cash = ReadCashReceipts(r.cnData, p, period);
        JournalHeading h = JournalHeading::from(p, r.clock->now(), title, r.sCountyName);
        h.captions = FeeCaptions(r.cnData);
        const report::Services services = ReportServices();
        // The journal and its totals page print the same documents: they are
        // read once.
        const report::RowSource selected =
            report::RowSource::rows(report::RowSource::query(docs.sql, docs.params).load(services));
        rptCombine combined;
        if (std::unique_ptr<report::Report> main = makeMain(h, r.cnData, docs)) {
            main->setSource(selected);
            combined.append(main->run(services));
            // mainPages counts only the main report's pages; it stays 0 when makeMain gives no
            // report.
            out.mainPages = combined.pages().count();
        }
        JournalHeading totalsHeading = h;
        totalsHeading.title = totalsTitle;
        rptEditSum totals(totalsHeading, cash.rows, cash.total);
        totals.setSource(selected);
        // The totals page continues the numbering. For example, after a 3-page journal it starts
        // at page 4; with no journal it starts at 1.
        totals.setFirstPageNumber(out.mainPages + 1);
        combined.append(totals.run(services));
        out.pages = combined.pages();
    } catch (const report::RunError& e) {
        out.error = e.text();
        // After a failure the page list is emptied, so parts built before the throw are never
        // output.
        out.pages = report::PageList();
    } catch (const DbError& e) {
        out.error = e.description();
        out.pages = report::PageList();
    }
    return out;
}

JournalPages BuildFeeReport(const ReportParams& p) {
    const QString title = QStringLiteral("FEE AND RECEPTION REPORT");
    return BuildJournal(p, title, title,
                        [&](const JournalHeading& h, Database& db, const JournalQuery& docs) -> std::unique_ptr<report::Report> {
        // Expanded Total Only takes the letter path; the day list has one size.
        if (p.feeOpt == 1) {
            auto fee = std::make_unique<rptFee>(h, db, p.chkExpand);
            fee->setSelection(docs.sql, docs.params);
            return fee;
        }
        if (p.feeOpt == 2) return std::make_unique<rptFeeDay>(h);
        return nullptr;
    });
}

void OutputJournal(const report::PageList& pages, const ReportParams& p, const QString& title, QWidget* owner) {
    RunContext& r = run();
    auto warn = [&](const QString& text) { MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, QString(), owner); };
    if (p.chkPdf) {
        FileDialogSpec spec;
        spec.filter = QStringLiteral("Adobe PDF (*.pdf)|*.pdf");
        const QString path = r.dialogs->saveFile(owner, spec);
        // A cancelled save dialog writes no PDF, and printing or preview still goes ahead.
        if (!path.isEmpty()) {
            const report::Result written = ReportOut().exportPdf(pages, path);
            if (!written.ok) warn(written.error);
        }
    }
    if (!p.chkPrtPre) {
        const QString device = GetPrinterName(QStringLiteral("PRINTERFEE"));
        // The printer named by PRINTERFEE must be one the catalog lists; otherwise a warning is
        // shown and nothing is printed. A PDF chosen above has already been written by then.
        if (!r.printers->printers().contains(device)) {
            warn(report::printerNotFoundText(device));
            return;
        }
        const report::Result sent = ReportOut().print(pages, report::PrintTarget::printer(device, title));
        if (!sent.ok) warn(sent.error);
        return;
    }
    ReportOut().preview(pages, kJournalPreviewKey, title, nullptr);
}

bool RunJournal(const ReportParams& p, QWidget* owner, const std::function<JournalPages()>& build,
                const QString& title) {
    // The previous journal's preview goes first, also when this run is refused.
    if (report::PreviewWindow* old = ReportOut().openPreview(kJournalPreviewKey)) old->close();
    const JournalPages j = build();
    if (j.refused) {
        MsgBox(kRangeMessage, MsgButtons::OK, MsgIcon::Exclamation, QString(), owner);
        return false;
    }
    if (!j.error.isEmpty()) {
        MsgBox(j.error, MsgButtons::OK, MsgIcon::Exclamation, QString(), owner);
        // A query failure still returns true: the period was accepted, so the caller does not send
        // the focus back to Start Date.
        return true;
    }
    OutputJournal(j.pages, p, title, owner);
    return true;
}

bool pdfFee(const ReportParams& p, QWidget* owner) {
    return RunJournal(p, owner, [&] { return BuildFeeReport(p); }, kFeeReportTitle);
}

}  // namespace orv
