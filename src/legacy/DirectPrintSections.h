#pragma once
// Pieces that several direct-print reports draw alike: the masks of their
// amounts, the fee captions and amount columns of the text layouts and their
// cash receipts list, the top of the drawn layouts' headings and the rows of
// their closing totals.
#include <QList>
#include <QStringList>
#include <array>
#include <functional>

#include "legacy/DirectPrintFrame.h"

namespace orv::legacy {

inline const QString kFeeLineMask = QStringLiteral("###0.00;; \\ ");         // a fee line
inline const QString kDocTotalMask = QStringLiteral("###,###0.00;; \\ ");    // a journal's document total
inline const QString kEditTotalMask = QStringLiteral("###,###0.00");         // an edit list's document total
inline const QString kSumMask = QStringLiteral("#,###0.00;; \\ ");           // sums of days, reports, receipts
inline const QString kCashMask = QStringLiteral("#,##0.00;; \\ ");           // charged, cash, totals of receipts

// ---- Text layouts ------------------------------------------------------------

// The full-width rule of the text layouts, 178 underscores from `column`,
// and the dashed separator between two documents, 186 times "- ": each runs
// to the page's right edge at most.
QList<print::Item> TextUnderline(const print::DirectPrinter& out, int column);
QList<print::Item> DashedSeparator(const print::DirectPrinter& out, int column);

// The ten fee captions from `first` (then 10 on, then 9 apart) and "TOTAL" 91 on.
void AddTextCaptions(QList<print::Item>& line, int first, const QStringList& captions);
// Ten amount fields 9 columns apart from `first`, their sum 90 on.
void AddTextAmounts(QList<print::Item>& line, int first, const std::array<Money, 10>& values, Money sum,
                    const QString& mask, const QString& sumMask);
// The cash receipts list from column `margin` + 5: an empty line, "CASH
// RECEIPTS", each receipt (date, payer, purpose, amount, number) and each
// cash code's subtotal, every line through `line`. Gives the total.
Money TextReceiptsList(const Rows& receipts, int margin, const std::function<void(const QList<print::Item>&)>& line);

// ---- Drawn layouts ---------------------------------------------------------

inline constexpr double kDrawnMargin = 400;   // the left margin of the drawn layouts

// Where fee column n (0-based) of the ruled journal and edit list starts.
inline double DrawnFeeX(int n) { return kDrawnMargin + 8000 + 600 * n; }

// The top of a drawn heading in bold Franklin Gothic Medium 8: the heavy
// rule, the county, the title in 12 points at `titleX`, and at `dateY` the
// date, the time, the range and the page number.
void DrawnHeadingTop(Frame& f, const QString& title, double titleX, double dateY);

// Where a drawn layout places its closing totals.
struct TotalsPlaces {
    double countX = 0;          // a count's left edge, or its right end
    bool countsRight = false;
    double label1X = 0, label2X = 0;
    double amountEnd = 0, amountStep = 0, totalEnd = 0;   // right ends of the ten and of their sum
    int width = 8;              // amount fields
    bool pagesAsNumber = false; // the page total as a number rather than a count field
};
// The heading of the receipts list of the edit list and the daily journal:
// down 300, "CASH RECEIPTS", down 200, the column heads, down 300; on a new
// page when the first receipt would stand below `limit`.
void DrawnReceiptsHeading(Frame& f, double limit);
// The receipts from the current height, each receipt and each cash code's
// subtotal 240 apart, then the "Total" line; each line on a new page past
// `limit`. The daily journal places the amount, the code and the totals its
// own way. Gives the total.
Money DrawnReceiptsList(Frame& f, const Rows& receipts, double limit, bool daily);

// The rows of documents, recorded, other and pages from the current height,
// 240 apart, each moved to a new page past `limit`; ends on the pages row.
void DrawnTotals(Frame& f, const CopyTotals& t, const TotalsPlaces& at, double limit);

}  // namespace orv::legacy
