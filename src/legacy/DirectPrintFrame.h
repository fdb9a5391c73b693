#pragma once
// What the direct-print reports share: the run (period check, preview or
// printer, the PRINTERFEE printer or the print dialog, paper, copies, one
// job), the page break with the preview's choice of page, the fields that
// line amounts up, a document's fee lines and the totals of a copy, and the
// queries (every value bound; dates by the program's date rule, bound as
// ISO; a day runs to the start of the next).
#include <QFont>
#include <QList>
#include <array>
#include <functional>
#include <optional>

#include "legacy/DirectPrintReports.h"
#include "platform/Database.h"
#include "platform/Money.h"
#include "platform/print/DirectPrinter.h"

namespace orv::legacy {

// ---- Fields -------------------------------------------------------------

// The Print Reports window's own font: the drawn layouts right-align their
// amounts by widths measured in it.
QFont DialogFont();

// A formatted value right-aligned in a field of `width` characters (blanks
// on the left); a longer value stays whole.
QString InField(const QString& formatted, int width);
// An amount through a mask into a field; no value gives a blank field.
QString AmountField(const std::optional<Money>& v, const QString& mask, int width);
// A count through "###,##0" into a field of 7.
QString CountField(double n);

// A money column; no value when it holds none.
std::optional<Money> MoneyOf(const Row& r, const QString& column);

// ---- A document's fee lines and the totals of a copy ----------------------

// The ten fee lines and the paid amount of one document as stored. A fee
// line without a value prints empty and adds 0 wherever it is summed; the
// document then takes no charge mark, counts as recorded only with a fee on
// line 1 and never as other.
struct DocumentFees {
    std::array<std::optional<Money>, 10> fee;
    std::optional<Money> paid;

    static DocumentFees of(const Row& doc);
    Money at(int line) const { return fee[size_t(line)].value_or(Money()); }   // 0-based
    Money total() const;
    bool anyMissing() const;
    bool charged() const { return paid && *paid == Money(); }   // nothing paid
    QString mark() const;                                        // "Chg" or ""
    bool recorded() const { return fee[0] && *fee[0] > Money(); }
    // Other documents: fee lines 1 and 2 add up to 0 (the text layouts),
    // or neither is above 0 (the drawn layouts).
    bool otherBySum() const;
    bool otherByNeither() const;
};

struct CopyTotals {
    qint64 docs = 0, recorded = 0, other = 0;
    std::array<Money, 10> fee{}, charged{}, cash{};
    double pages = 0;

    // Counts, charged or cash, fee totals and pages of one document.
    void add(const Row& doc, const DocumentFees& f, bool otherBySum);
    Money feeTotal() const;
    Money chargedTotal() const;
    Money cashTotal() const;
};

// The page count of a document as the reports read it (its leading number).
double PagesOf(const Row& doc);

// ---- Texts ----------------------------------------------------------------

QString DateText(const QVariant& v);       // the short date; "" for none
QString HourText(const QVariant& v);       // "hh:mm AM/PM"; "" for none
QString DateTimeText(const QVariant& v);   // the date, and the time when it is not midnight
QString PageNumberText(int n);             // "###"
// The range of the headings: the dates, or the numbers when a start number is given.
QString RangeText(const ReportParams& p);
// The long descriptions of the first ten fee lines in stored order; blank
// where the schedule has no row or no description.
QStringList FeeCaptions(Database& db);
// The value of a text's leading number, 0 when none ("000125" gives 125).
double NumberOf(const QString& text);
// Two recording dates of one day: the same date, or either without one.
bool SameDay(const QVariant& a, const QVariant& b);
QString TrimmedRight(QString s);

// ---- Queries ----------------------------------------------------------------

struct Period {
    bool byDate = false;   // the dates decide the documents (also when numbers are given)
    QString fromIso, toIso;
};

// The documents of the period and department, by recording number.
Rows SelectDocuments(Database& db, const ReportParams& p, const Period& period);
// The CASH receipts from the start date to the end of the end date, for the
// department when one is given, by cash code (then by date when asked).
Rows PeriodReceipts(Database& db, const ReportParams& p, const Period& period, bool byDate);
// The CASH receipts of one day, for the department when one is given.
Money DayCash(Database& db, const QVariant& recDate, const QString& department);

// Walks receipts ordered by cash code: each receipt, then the subtotal of
// its code after the code's last one, then `after`. A receipt without an
// amount counts 0. Gives the total.
Money WalkReceipts(const Rows& rows, const std::function<void(const Row&)>& receipt,
                   const std::function<void(const QVariant& code, Money subtotal)>& subtotal,
                   const std::function<void()>& after = {});

// ---- The run ------------------------------------------------------------------

// Thrown by a page break once the preview's wanted page is complete.
struct WantedPageDone {};

// How a layout places its page heading: at the print position (the text
// layouts) or at fixed heights from the top of the page.
enum class HeadingKind { AtPosition, FixedHeights };

class Frame {
public:
    Frame(print::DirectPrinter& out, const DirectPrintInput& in, Period period, bool preview, HeadingKind kind);

    print::DirectPrinter& out;   // the printer, or the preview picture
    const DirectPrintInput& in;
    const ReportParams& p;
    const Period period;
    const bool preview;
    const bool dot;
    const int wanted;             // the preview page kept
    int vPage = 1;                // the page counter
    bool documentsLeft = false;   // the document loop has documents left
    std::function<void()> heading;

    // The page-full limit of a place: the laser printer's, the preview
    // picture's (for either printer type) or the dot-matrix printer's.
    double limit(double laserPrinter, double preview, double dotPrinter) const;
    bool past(double limit) const { return out.currentY() > limit; }

    // Ends the page and heads the next one. In a preview it stops the run
    // once the wanted page is complete, and clears the picture for every
    // page before it; after the documents, a text layout draws on below.
    void pageBreak();
    // A page break inside the closing sections: on a preview the page is
    // the wanted one (stop) or one before it (clear).
    void closingBreak();
    // Before a line of the closing sections: a new page past the limit of
    // the document lines; a text layout's preview draws its closing on below
    // its last page of documents, down to the foot of the picture.
    void closingCheck(double limit);

    // The face a copy starts in, at 8 points (size, face, size again).
    void copyFont(const QString& face);
    QString pageNumber() const;   // the counter in a preview, else the printer's page
    QString today() const;
    QString timeOfDay() const;

    // Drawing at positions in twips, the height unchanged.
    void at(double x, const QString& text);
    void rightTo(double end, const QString& text);   // ends at `end` as the window measures it
    // A value that may be long: one that would pass the page's right edge
    // is drawn in a smaller size of the face (as large as fits, 5 points at
    // least), so that it ends on the page whole; the size is then put back.
    void atWithinPage(double x, const QString& text);
    void down(double twips) { out.setCurrentY(out.currentY() + twips); }
    void rule(double x1, double x2, int width);      // at the current height

private:
    void turn();
    HeadingKind kind_;
};

// An item at a character column; an amount field ends where its field ends
// also when it is wider.
void AddText(QList<print::Item>& line, int column, const QString& text);
void AddAmount(QList<print::Item>& line, int column, const QString& field, int width);

struct ReportSpec {
    QString label;                  // the preview window's label
    bool legalWhenExpanded = false; // "Expanded Rpt" chooses legal paper
    bool legalAlways = false;       // lines 14 inches long: legal paper on the laser printer
    HeadingKind heading = HeadingKind::AtPosition;
    // One copy: its set-up, headings, documents and closing.
    std::function<void(Frame&, Database&)> copy;
};

DirectPrintRun RunDirectPrint(Database& db, const DirectPrintInput& in, const DirectPrintServices& s,
                              const ReportSpec& spec);

}  // namespace orv::legacy
