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
#include "rptEditSum.h"
#include "rptFee.h"
#include "rptFeeDay.h"

namespace orv {

using namespace report;

JournalPages BuildFeeReport(const ReportParams& p) {
    JournalPages out;
    const JournalPeriod period = CheckPeriod(p);
    if (!period.ok) {
        out.refused = true;
        return out;
    }
    RunContext& r = run();
    try {
        const JournalQuery docs = DocumentSelection(p, period);
        const CashReceipts cash = ReadCashReceipts(r.cnData, p, period);
        JournalHeading h = JournalHeading::from(p, r.clock->now(), QStringLiteral("FEE AND RECEPTION REPORT"), r.sCountyName);
        h.captions = FeeCaptions(r.cnData);
        const Services services = ReportServices();
        std::unique_ptr<Report> main;
        // Expanded Total Only takes the letter path; the day list has one size.
        if (p.feeOpt == 1) main = std::make_unique<rptFee>(h, r.cnData, p.chkExpand);
        if (p.feeOpt == 2) main = std::make_unique<rptFeeDay>(h);
        if (main) {
            main->setSource(RowSource::query(docs.sql, docs.params));
            out.pages = main->run(services);
            out.mainPages = out.pages.count();
        }
        rptEditSum totals(h, cash.rows, cash.total);
        totals.setSource(RowSource::query(docs.sql, docs.params));
        totals.setFirstPageNumber(out.mainPages + 1);
        out.pages.append(totals.run(services));
    } catch (const RunError& e) {
        out.error = e.text();
        out.pages = PageList();
    } catch (const DbError& e) {
        out.error = e.description();
        out.pages = PageList();
    }
    return out;
}

void OutputJournal(const PageList& pages, const ReportParams& p, const QString& title, QWidget* owner) {
    RunContext& r = run();
    auto warn = [&](const QString& text) { MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, QString(), owner); };
    if (p.chkPdf) {
        FileDialogSpec spec;
        spec.filter = QStringLiteral("Adobe PDF (*.pdf)|*.pdf");
        const QString path = r.dialogs->saveFile(owner, spec);
        if (!path.isEmpty()) {
            const Result written = ReportOut().exportPdf(pages, path);
            if (!written.ok) warn(written.error);
        }
    }
    if (!p.chkPrtPre) {
        const QString device = GetPrinterName(QStringLiteral("PRINTERFEE"));
        if (!r.printers->printers().contains(device)) {
            warn(printerNotFoundText(device));
            return;
        }
        const Result sent = ReportOut().print(pages, PrintTarget::printer(device, title));
        if (!sent.ok) warn(sent.error);
        return;
    }
    ReportOut().preview(pages, kJournalPreviewKey, title, nullptr);
}

void pdfFee(const ReportParams& p, QWidget* owner) {
    // The previous journal's preview goes first, also when this run is refused.
    if (PreviewWindow* old = ReportOut().openPreview(kJournalPreviewKey)) old->close();
    const JournalPages j = BuildFeeReport(p);
    if (j.refused) {
        MsgBox(kRangeMessage, MsgButtons::OK, MsgIcon::Exclamation, QString(), owner);
        return;
    }
    if (!j.error.isEmpty()) {
        MsgBox(j.error, MsgButtons::OK, MsgIcon::Exclamation, QString(), owner);
        return;
    }
    OutputJournal(j.pages, p, kFeeReportTitle, owner);
}

}  // namespace orv
