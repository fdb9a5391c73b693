/*
 * Sends laid-out pages to a printer, the print dialog, a preview window or a PDF file. print()
 * picks the path by the target's kind: a PDF target goes to exportPdf, a dialog target to
 * printWithDialog, and named or chosen printers end in printPages, which paints each run of pages
 * sharing a layout as one job. PDF output is first offered to PdfPageWriter and is painted through
 * Qt only when the writer declines. Named printers and the dialog need bind() to have set the
 * catalog and dialogs first. Preview windows are kept per key, and those still open are deleted
 * with this object.
 */
#include "ReportOutput.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "platform/Dialogs.h"
#include "platform/PrinterCatalog.h"
#include "platform/report/PdfPageWriter.h"
#include "platform/report/PreviewWindow.h"

namespace orv::report {

PrintTarget PrintTarget::chosenIn(std::shared_ptr<QPrinter> printer, QString title) {
    PrintTarget t{Kind::Chosen, {}, std::move(title), std::move(printer)};
    // The target's name is the output file's path when the dialog left PDF output, otherwise the
    // printer's name; a null printer leaves it empty.
    if (t.chosen)
        t.name = t.chosen->outputFormat() == QPrinter::PdfFormat ? t.chosen->outputFileName() : t.chosen->printerName();
    return t;
}

bool PrintTarget::isFile() const {
    if (kind == Kind::Pdf) return true;
    return kind == Kind::Chosen && chosen && chosen->outputFormat() == QPrinter::PdfFormat;
}

QString printerNotFoundText(const QString& device) {
    return QStringLiteral("Printer Device Name ") + device + QStringLiteral(" not found!");
}

namespace {

// Margins are not compared: only orientation and equivalent paper size decide whether two pages
// can share one job.
bool sameLayout(const QPageLayout& a, const QPageLayout& b) {
    return a.orientation() == b.orientation() && a.pageSize().isEquivalentTo(b.pageSize());
}

// Paints pages [from, to) as one job on a painter device already begun.
void paintRun(QPainter& p, QPagedPaintDevice& dev, const PageList& pages, int from, int to, double scale,
              const QPointF& printable, bool newPageFirst) {
    // The first page uses the layout set on the device before begin, unless newPageFirst is set;
    // each later page sets its own layout before newPage, so one job can mix layouts.
    for (int i = from; i < to; ++i) {
        const Page& page = pages.at(i);
        if (i > from || newPageFirst) {
            dev.setPageLayout(page.layout);
            dev.newPage();
        }
        p.save();
        p.scale(scale, scale);
        // The printable offset is zero or negative, so this moves the origin back to the paper's
        // corner.
        if (page.fromPrintableArea) p.translate(-printable);
        paintPage(p, page);
        p.restore();
    }
}

}  // namespace

Result printPages(QPrinter& printer, const PageList& pages) {
    if (pages.isEmpty()) return {};
    // The full page puts the painter's origin at the paper's corner. A copy count of 1 is kept
    // because copies are the page list repeated, as printWithDialog does.
    printer.setFullPage(true);
    printer.setCopyCount(1);
    const bool oneFile = printer.outputFormat() == QPrinter::PdfFormat;
    if (oneFile && !printer.outputFileName().isEmpty()) {
        // A PDF printer's file, written directly when its fonts allow.
        printer.setPageLayout(pages.at(0).layout);
        const QRectF paper = printer.paperRect(QPrinter::Point);
        const QRectF area = printer.pageRect(QPrinter::Point);
        PdfDocument doc;
        doc.title = printer.docName();
        if (!printer.creator().isEmpty()) doc.creator = printer.creator();
        doc.grayscale = printer.colorMode() == QPrinter::GrayScale;
        // The printable area's inset in points, times -20, gives twips: an area starting 18 pt in
        // from the left gives x = -360.
        doc.printable = QPointF((area.left() - paper.left()) * -20.0, (area.top() - paper.top()) * -20.0);
        const PdfPageWriter::Result written = PdfPageWriter::write(pages, printer.outputFileName(), doc);
        if (written.outcome == PdfPageWriter::Outcome::Written) return {};
        // Any other outcome means the writer declined these pages, and they fall through to
        // painting below.
        if (written.outcome == PdfPageWriter::Outcome::WriteFailed)
            return Result::failure(QStringLiteral("Cannot write the file %1").arg(printer.outputFileName()));
    }
    int from = 0;
    while (from < pages.count()) {
        int to = from + 1;
        while (to < pages.count() && (oneFile || sameLayout(pages.at(to).layout, pages.at(from).layout))) ++to;
        printer.setPageLayout(pages.at(from).layout);
        QPainter p;
        if (!p.begin(&printer)) {
            return Result::failure(printer.outputFormat() == QPrinter::PdfFormat
                                       ? QStringLiteral("Cannot write the file %1").arg(printer.outputFileName())
                                       : QStringLiteral("Cannot print on %1").arg(printer.printerName()));
        }
        // Twips to device units: at 600 dpi the scale is 600/1440, about 0.4167.
        const double scale = printer.resolution() / 1440.0;
        // Where the printable area starts on the paper, in twips.
        const QRectF paper = printer.paperRect(QPrinter::Point);
        const QRectF area = printer.pageRect(QPrinter::Point);
        const QPointF printable((area.left() - paper.left()) * -20.0, (area.top() - paper.top()) * -20.0);
        paintRun(p, printer, pages, from, to, scale, printable, false);
        if (!p.end()) return Result::failure(QStringLiteral("The print job on %1 failed").arg(printer.printerName()));
        from = to;
    }
    return {};
}

ReportOutput::ReportOutput() = default;

// A missing key, or a window already deleted elsewhere, reads as a null QPointer, so this gives
// null.
PreviewWindow* ReportOutput::openPreview(const QString& key) const { return previews_.value(key).data(); }

ReportOutput::~ReportOutput() {
    // QPointer turns null once a window is deleted elsewhere, so only windows still alive are
    // deleted here.
    for (auto& w : previews_)
        if (w) delete w.data();
}

Result ReportOutput::print(const PageList& pages, const PrintTarget& target) {
    switch (target.kind) {
    case PrintTarget::Kind::Pdf: return exportPdf(pages, target.name);
    case PrintTarget::Kind::Dialog: return printWithDialog(pages);
    case PrintTarget::Kind::Chosen:
        if (!target.chosen) return Result::failure(QStringLiteral("No printer"));
        target.chosen->setDocName(target.title.isEmpty() ? QStringLiteral("Orvandel") : target.title);
        return printPages(*target.chosen, pages);
    case PrintTarget::Kind::Printer: break;
    }
    // Each way a named printer can be unavailable gives the same "not found" text.
    if (!printers_) return Result::failure(printerNotFoundText(target.name));
    if (!printers_->printers().contains(target.name)) return Result::failure(printerNotFoundText(target.name));
    std::unique_ptr<QPrinter> printer = printers_->createPrinter(target.name);
    if (!printer || !printer->isValid()) return Result::failure(printerNotFoundText(target.name));
    printer->setDocName(target.title.isEmpty() ? QStringLiteral("Orvandel") : target.title);
    return printPages(*printer, pages);
}

Result ReportOutput::printWithDialog(const PageList& pages, QWidget* parent) {
    if (!printers_ || !dialogs_) return Result::failure(QStringLiteral("No printer"));
    std::unique_ptr<QPrinter> printer = printers_->createPrinter(printers_->currentPrinter());
    if (!printer) return Result::failure(QStringLiteral("No printer"));
    // The dialog opens with the first page's layout and the full range 1 to count.
    if (pages.count() > 0) {
        printer->setPageLayout(pages.at(0).layout);
        printer->setFromTo(1, pages.count());
    }
    // A cancelled dialog reports ok and cancelled together, with no error text.
    if (!dialogs_->printDialog(parent, printer.get())) return {true, true, {}};
    PageList chosen = pages;
    // The dialog's page numbers start at 1, and toPage is clipped to the list: from 3 to 10 on 5
    // pages copies indices 2 to 4.
    if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
        chosen = {};
        for (int i = printer->fromPage() - 1; i < std::min(pages.count(), printer->toPage()); ++i)
            chosen.append(pages.at(i));
    }
    // The dialog's copies: the whole list again, in one job per layout run.
    const int copies = std::max(1, printer->copyCount());
    PageList all;
    for (int c = 0; c < copies; ++c) all.append(chosen);
    return printPages(*printer, all);
}

void ReportOutput::preview(const PageList& pages, const QString& key, const QString& title, QWidget* owner) {
    // An earlier window under the same key is closed and deleted before the new one takes its
    // place.
    if (QPointer<PreviewWindow> old = previews_.value(key)) {
        old->close();
        delete old.data();
    }
    auto* w = new PreviewWindow(pages, title, this, owner);
    w->setObjectName(QStringLiteral("Preview_") + key);
    previews_[key] = w;
    w->show();
}

Result ReportOutput::exportPdf(const PageList& pages, const QString& path) {
    const QString failed = QStringLiteral("Cannot write the PDF file %1").arg(path);
    {
        // The path is opened for writing before anything else is done, so an empty path or one
        // that cannot be written fails at once.
        QFile probe(path);
        if (path.isEmpty() || !probe.open(QIODevice::WriteOnly)) return Result::failure(failed);
    }
    if (!pages.isEmpty()) {
        // Written directly when the pages' fonts and characters allow; Qt
        // paints the rest.
        const PdfPageWriter::Result written = PdfPageWriter::write(pages, path);
        if (written.outcome == PdfPageWriter::Outcome::Written) return {};
        if (written.outcome == PdfPageWriter::Outcome::WriteFailed) return Result::failure(failed);
    }
    QPdfWriter w(path);
    w.setResolution(1440);
    w.setCreator(QStringLiteral("Orvandel"));
    if (!pages.isEmpty()) w.setPageLayout(pages.at(0).layout);
    QPainter p;
    if (!p.begin(&w)) return Result::failure(failed);
    // With no pages the painter is ended at once, and the result is ok.
    if (pages.isEmpty()) {
        p.end();
        return {};
    }
    paintRun(p, w, pages, 0, pages.count(), 1.0, {}, false);
    if (!p.end()) return Result::failure(failed);
    // A file still empty after painting counts as a failed write.
    if (QFileInfo(path).size() == 0) return Result::failure(failed);
    return {};
}

}  // namespace orv::report
