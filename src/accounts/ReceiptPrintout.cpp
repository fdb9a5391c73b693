/*
 * Builds a receipt as lines of column-placed text and draws them on one page. ReceiptHeader and
 * ReceiptFooter take the office wording from config files or build it from the state code.
 * ReceiptLines lays the stored receipt row out between them. PainterLinePrinter turns the columns
 * into device positions with QPainter. PrintNewReceipt reads the options, checks that the receipt
 * printer is installed, finds the receipt row by number and prints it.
 */
#include "ReceiptPrintout.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPrinter>

#include "AccountText.h"
#include "core/Helpers.h"
#include "core/RunContext.h"
#include "core/Settings.h"

namespace orv {

namespace {

bool registerOfDeeds(const QString& stateCode) {
    return stateCode == QLatin1String("SD") || stateCode == QLatin1String("ND");
}

QString configFile(const QString& dataPath, const char* name) {
    return joinPath(joinPath(dataPath, QStringLiteral("config")), QLatin1String(name));
}

QString column(const Row& r, const char* name) { return text(r, QLatin1String(name)); }

}  // namespace

// A header file, when present, replaces the built-in wording entirely; otherwise two lines: the
// office title, then the county name.
QStringList ReceiptHeader(const QString& dataPath, const QString& stateCode, const QString& county) {
    const QString file = configFile(dataPath, "rcpt-head.txt");
    if (QFile::exists(file)) return ReadTextLines(file);
    return {registerOfDeeds(stateCode) ? QStringLiteral("REGISTER OF DEEDS")
                                       : QStringLiteral("OFFICE OF THE CLERK AND RECORDER"),
            county};
}

// Built in: clerk and county become "<clerk>, <county> Register of Deeds" for SD or ND, "… Clerk
// and Recorder" elsewhere, followed by a blank line and "By:" with 22 underscores.
QStringList ReceiptFooter(const QString& dataPath, const QString& stateCode, const QString& clerk,
                          const QString& county) {
    const QString file = configFile(dataPath, "rcpt-foot.txt");
    if (QFile::exists(file)) return ReadTextLines(file);
    return {clerk + QStringLiteral(", ") + county +
                (registerOfDeeds(stateCode) ? QStringLiteral(" Register of Deeds") : QStringLiteral(" Clerk and Recorder")),
            QStringLiteral(" "), QStringLiteral("By: ") + QString(22, '_')};
}

QList<PrintLine> ReceiptLines(const Row& r, const QStringList& header, const QStringList& footer) {
    QList<PrintLine> out;
    const auto blank = [&out](int n) {
        for (int i = 0; i < n; ++i) out << PrintLine{};
    };
    // Six blank lines lead the page and three follow the header; header lines use column 0 and are
    // centred, while footer lines start at column 15.
    blank(6);
    for (const QString& h : header) out << PrintLine{{0, h}};
    blank(3);
    // ReceiptDate is stored as text in this form. A value that does not parse leaves the date and
    // time blank instead of failing. The date follows the workstation's short format, and the time
    // uses the C locale so AM/PM is never translated.
    const QDateTime when = QDateTime::fromString(column(r, "ReceiptDate"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QLocale here = QLocale::system();
    const QString date = when.isValid() ? here.toString(when.date(), QLocale::ShortFormat) : QString();
    const QString time = when.isValid() ? QLocale::c().toString(when.time(), QStringLiteral("hh:mm AP")) : QString();
    out << PrintLine{{15, QStringLiteral("Receipt No:")}, {27, ' ' + column(r, "ReceiptNo") + ' '}, {60, QStringLiteral("Date:")},
                     {66, date}};
    out << PrintLine{{60, QStringLiteral("Time:")}, {66, time}};
    blank(1);
    const QVariant amount = r.value(QStringLiteral("Amount"));
    out << PrintLine{{15, QStringLiteral("Received of:")}, {28, column(r, "WhoTo")},
                     {60, amount.isNull() ? QString() : DollarsWithZero(Money::fromColumn(amount))}};
    blank(3);
    out << PrintLine{{15, QStringLiteral("For:")}, {20, column(r, "WhatFor")}};
    blank(1);
    out << PrintLine{{15, QStringLiteral("Check #:")}, {24, column(r, "CheckNo")}};
    blank(1);
    out << PrintLine{{15, QStringLiteral("Code:")}, {20, column(r, "CashCode")}};
    blank(1);
    const QString doc = column(r, "RNumber");
    // The document line appears only for a real document number; an empty one or "CASH" is left
    // out.
    if (!doc.isEmpty() && doc != QLatin1String("CASH")) {
        out << PrintLine{{15, QStringLiteral("Document:")}, {28, doc}};
        blank(1);
    }
    for (const QString& f : footer) out << PrintLine{{15, f}};
    return out;
}

PainterLinePrinter::PainterLinePrinter(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}
PainterLinePrinter::~PainterLinePrinter() = default;

void PainterLinePrinter::print(const QList<PrintLine>& lines) {
    printer_->setPageSize(QPageSize(QPageSize::Letter));
    printer_->setFullPage(false);
    QFont font(kReceiptFont, 12);
    // The fallback families are set only when the named font is missing, and QFont tries them in
    // the order given.
    if (!QFontDatabase::families().contains(kReceiptFont)) {
        font.setFamilies({kReceiptFont, QStringLiteral("Nimbus Sans Narrow"), QStringLiteral("Liberation Sans Narrow"),
                          QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
        font.setStyleHint(QFont::SansSerif);
    }
    QPainter p(printer_.get());
    p.setFont(font);
    const QFontMetricsF fm(font, printer_.get());
    const double dpi = printer_->resolution();
    // Device units per twip (1/1440 inch): at 600 dpi, the 800-twip heading offset is about 333
    // units.
    const double twip = dpi / 1440.0;
    // A column is the letters' average width, measured in this font.
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const double colWidth = fm.horizontalAdvance(letters) / letters.size();
    // Points × 20 give twips, and twips × twip give device units: Letter's 612 points make 12240
    // twips, which is 5100 units at 600 dpi.
    const double pageWidth = printer_->pageLayout().fullRectPoints().width() * 20.0 * twip;   // W in device units
    double y = 0;
    for (const PrintLine& line : lines) {
        double x = 0;
        for (const PrintPiece& piece : line) {
            double at = 0;
            if (piece.column == 0) {
                // With full page off, the painter's origin sits inside the margins, so the centre
                // is measured from there and shifted left by 800 twips.
                at = pageWidth / 2 - fm.horizontalAdvance(piece.text) / 2 - 800 * twip;
            } else {
                // Column n starts n − 1 average letter widths from the left; with a width of 10
                // units, column 15 is at 140.
                at = (piece.column - 1) * colWidth;
                // A piece whose column lies left of where the previous piece ended drops one line
                // height, so a long payer name pushes the amount down instead of printing over it.
                if (x > at + 0.5) y += fm.height();   // past the column: the next line
            }
            // y is the top of the line; adding the ascent gives the baseline.
            p.drawText(QPointF(at, y + fm.ascent()), piece.text);
            x = at + fm.horizontalAdvance(piece.text);
        }
        y += fm.height();
    }
    p.end();
}

PrintOutcome PrintNewReceipt(const QString& receiptId, QWidget* parent) {
    RunContext& r = run();
    // The clerk's name comes from GetOption's third argument for CLERK, whereas STATECODE and
    // PRINTERRECEIPT are read from the second.
    QString stateCode, printerName, clerk, unused;
    GetOption(QStringLiteral("STATECODE"), stateCode, unused);
    unused.clear();
    GetOption(QStringLiteral("PRINTERRECEIPT"), printerName, unused);
    QString clerkValue;
    GetOption(QStringLiteral("CLERK"), clerkValue, clerk);
    // The printer check runs before the receipt number is looked at, so a missing printer is
    // reported even for a bad number.
    if (!r.printers->printers().contains(printerName)) {
        MsgBox(QStringLiteral("Printer ") + printerName + QStringLiteral(" not found.  Printing canceled."),
               MsgButtons::OK, MsgIcon::Critical, kAppTitle, parent);
        return PrintOutcome::PrinterMissing;
    }
    const QStringList header = ReceiptHeader(r.sDataPath, stateCode, r.sCountyName);
    const QStringList footer = ReceiptFooter(r.sDataPath, stateCode, clerk, r.sCountyName);
    bool ok = false;
    // An id that is not a whole number gives NoReceipt without a query.
    const qint64 number = receiptId.trimmed().toLongLong(&ok);
    if (!ok) return PrintOutcome::NoReceipt;
    const Row receipt = r.cnData.first(QStringLiteral("SELECT * FROM receipt WHERE ReceiptNo = ? ORDER BY rowid"),
                                       {number});
    if (receipt.isEmpty()) return PrintOutcome::NoReceipt;
    PainterLinePrinter printer(r.printers->createPrinter(printerName));
    printer.print(ReceiptLines(receipt, header, footer));
    return PrintOutcome::Printed;
}

}  // namespace orv
