#pragma once
// The paper receipt: one page on the receipt printer, the office heading,
// the receipt's data in print columns and a signature footer.
//
// The lines are laid out here without a printer; a LinePrinter puts them on
// paper. Until the program's shared direct-printing layer takes this over,
// PainterLinePrinter draws them itself with QPainter.
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/Database.h"

class QPrinter;
class QWidget;

namespace orv {

// Text placed at a print column (1 is the left edge); column 0 centres the
// text on the page, less 800 twips, as the heading is placed.
struct PrintPiece {
    int column = 1;
    QString text;
};
using PrintLine = QList<PrintPiece>;   // empty: a blank line

// The receipt's lines, top to bottom, from its stored row.
QList<PrintLine> ReceiptLines(const Row& receipt, const QStringList& header, const QStringList& footer);
// The heading and footer: the lines of config/rcpt-head.txt and
// config/rcpt-foot.txt in the data folder when they exist, else the
// built-in wording ("SD" and "ND" are register-of-deeds offices).
QStringList ReceiptHeader(const QString& dataPath, const QString& stateCode, const QString& county);
QStringList ReceiptFooter(const QString& dataPath, const QString& stateCode, const QString& clerk,
                          const QString& county);

// Puts lines on one page.
class LinePrinter {
public:
    virtual ~LinePrinter() = default;
    virtual void print(const QList<PrintLine>& lines) = 0;
};

// Letter paper, "Franklin Gothic Medium" 12 point (where it is not
// installed: Nimbus Sans Narrow, Liberation Sans Narrow, DejaVu Sans
// Condensed, DejaVu Sans, the first present), one line height per line,
// columns as wide as the average letter of the font, measured.
class PainterLinePrinter : public LinePrinter {
public:
    explicit PainterLinePrinter(std::unique_ptr<QPrinter> printer);
    ~PainterLinePrinter() override;
    void print(const QList<PrintLine>& lines) override;

private:
    std::unique_ptr<QPrinter> printer_;
};

inline const QString kReceiptFont = QStringLiteral("Franklin Gothic Medium");

enum class PrintOutcome { Printed, PrinterMissing, NoReceipt };

// Prints the stored receipt of that number on the printer named exactly by
// the option PRINTERRECEIPT (for this job only); tells the clerk when that
// printer is not installed. Database and file failures reach the caller.
PrintOutcome PrintNewReceipt(const QString& receiptId, QWidget* parent = nullptr);

}  // namespace orv
