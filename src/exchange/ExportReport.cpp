/*
 * Draws the one-page export summary through a DirectPrinter: a heading with the county, date, time
 * and page, the counts and ranges from the frame, the numbers sent and the validated date.
 * ChooseExportPrinter decides the device and paper from the PRINTERFEE option. PrintExportReport
 * sets the paper, draws, and either ends the job or kills it when drawing throws.
 */
#include "ExportReport.h"

#include "core/Format.h"
#include "core/Settings.h"
#include "platform/Database.h"
#include "platform/PrinterCatalog.h"
#include "platform/Text.h"
#include "platform/report/TwipMetrics.h"

namespace orv {

using print::DirectPrinter;
using print::End;
using print::Tab;

namespace {

const QString kFace = QStringLiteral("Franklin Gothic Medium");
// The heading's fixed places are its base places plus this offset.
constexpr int kOffset = 5;

// Sets both coordinates, then prints while staying on the line; an empty text only moves the
// position.
void at(DirectPrinter& p, double x, double y, const QString& text) {
    p.setCurrentX(x);
    p.setCurrentY(y);
    if (!text.isEmpty()) p.print({text}, End::Stay);
}

// A text after a gap from where the previous one ended; an empty text
// prints nothing and the next gap starts where it would have ended.
void after(DirectPrinter& p, double gap, const QString& text) {
    p.setCurrentX(p.currentX() + gap);
    if (!text.isEmpty()) p.print({text}, End::Stay);
}

}  // namespace

// Heading places are absolute coordinates plus kOffset. The column heads and summary values are
// placed by gaps from the end of the previous text, so their columns follow the printed widths.
void DrawExportReport(DirectPrinter& p, const ExportReportData& d) {
    p.setFontName(kFace);
    p.setFontSize(8);
    p.setFontBold(true);
    p.setDrawWidth(5);
    p.line(200 + kOffset, 100, 14700 + kOffset, 100);
    at(p, 5000 + kOffset, 150, d.countyName);
    p.setFontSize(12);
    at(p, 6500 + kOffset, 200, QStringLiteral("Export Report"));
    p.setFontSize(8);
    at(p, 300 + kOffset, 200 + kOffset, QStringLiteral("DATE:"));
    at(p, 1200 + kOffset, 200 + kOffset, ShortDate(d.now.date()));
    at(p, 2500 + kOffset, 200 + kOffset, TimeText(d.now.time()));
    at(p, 10000 + kOffset, 200 + kOffset, QStringLiteral("Page"));
    at(p, 11000 + kOffset, 200 + kOffset, Format(QVariant(p.page()), QStringLiteral("###")));
    p.setDrawWidth(2);
    p.line(200 + kOffset, 500 + kOffset, 14700 + kOffset, 500 + kOffset);
    at(p, 500 + kOffset, 600 + kOffset, QStringLiteral("Document Count"));
    after(p, 2300, QStringLiteral("Date Range"));
    after(p, 2200, QStringLiteral("Document Range"));
    p.print();
    p.setFontBold(false);
    // Leaves 200 units below the column heads before the summary line.
    p.setCurrentY(p.currentY() + 200);

    // The summary line.
    p.setCurrentX(1200);
    if (!d.count.isEmpty()) p.print({d.count}, End::Stay);
    after(p, 1500, d.dateS);
    after(p, 1000, d.dateE);
    after(p, 1000, d.docS);
    after(p, 1000, d.docE);

    // Without exported numbers, the list heading is left out and only the validation line follows.
    if (!d.exported.isEmpty()) {
        p.print();
        p.print();
        p.setFontBold(true);
        p.print({Tab{9}, QStringLiteral("Exported Documents:")}, End::Stay);
        p.setFontBold(false);
        for (const QString& number : d.exported) p.print({Tab{9}, number}, End::Stay);
    }
    p.print();
    p.print();
    p.print({Tab{9}, QStringLiteral("Validation Date: ") + Trim(d.validated)});
}

ExportPrinter ChooseExportPrinter(const Database& db, const PrinterCatalog& printers) {
    ExportPrinter out;
    const Row option = OptionRow(db, QStringLiteral("PRINTERFEE"));
    // With no option row, the current printer is used as it is; a row whose value is Null keeps
    // the current printer but asks for Letter portrait paper.
    if (option.isEmpty() || option.value(QStringLiteral("OptVal")).isNull()) {
        out.device = printers.currentPrinter();
        out.letter = !option.isEmpty();
        return out;
    }
    out.device = text(option, QStringLiteral("OptVal"));
    // Only an exact match with an installed device name counts as Named; otherwise the kind is
    // Missing and the caller prints nothing.
    out.kind = printers.printers().contains(out.device) ? ExportPrinter::Kind::Named : ExportPrinter::Kind::Missing;
    out.letter = true;
    return out;
}

report::Result PrintExportReport(print::JobSink& sink, const ExportReportData& d, bool letter) {
    report::TwipMetrics metrics;
    DirectPrinter p(sink, metrics);
    // Letter is set both as a paper size and as explicit paper dimensions, in portrait.
    if (letter) {
        p.setPaper(12240, 20160);
        p.setPaperSize(QPageSize::Letter);
        p.setOrientation(QPageLayout::Portrait);
    }
    // Any std::exception while drawing kills the job, so no partial report is sent; its text
    // becomes the failure reason.
    try {
        DrawExportReport(p, d);
    } catch (const std::exception& e) {
        p.killDoc();
        return report::Result::failure(QString::fromLocal8Bit(e.what()));
    }
    return p.endDoc();
}

}  // namespace orv
