/*
 * Builds the parts that several direct-print reports share, in two styles. Text layouts are lists
 * of print items placed by tab columns, either returned or passed line by line to a callback.
 * Drawn layouts are placed through a Frame at twip positions and check the caller's `limit` with
 * `closingCheck` before their lines. Both receipts lists walk the rows through `WalkReceipts`,
 * with one callback for each receipt and one for each cash code's subtotal, and return the total
 * that `WalkReceipts` gives.
 */
#include "legacy/DirectPrintSections.h"

#include "reports/PrintedRules.h"

namespace orv::legacy {

using print::Item;
using print::Tab;

QList<Item> TextUnderline(const print::DirectPrinter& out, int column) {
    return {Tab{column}, RuleToEdge(out, column, QStringLiteral("_"), 178)};
}

// Same form as `TextUnderline`, but the unit is two characters, so 186 repeats span 372 columns
// before `RuleToEdge` applies its limit.
QList<Item> DashedSeparator(const print::DirectPrinter& out, int column) {
    return {Tab{column}, RuleToEdge(out, column, QStringLiteral("- "), 186)};
}

void AddTextCaptions(QList<Item>& line, int first, const QStringList& captions) {
    // Caption n sits at `first`, then `first`+10, then 9 apart: n=1 → `first`+10, n=2 →
    // `first`+19, n=9 → `first`+82, so "TOTAL" at `first`+91 is 9 past the last.
    // `captions.value(n)` gives an empty text when fewer than ten captions are passed.
    for (int n = 0; n < 10; ++n) AddText(line, n == 0 ? first : first + 10 + 9 * (n - 1), captions.value(n));
    AddText(line, first + 91, QStringLiteral("TOTAL"));
}

void AddTextAmounts(QList<Item>& line, int first, const std::array<Money, 10>& values, Money sum, const QString& mask,
                    const QString& sumMask) {
    // Amount n sits at `first` + 9n, from `first` to `first`+81, and the sum 9 later at
    // `first`+90, each field 8 wide. Captions use a first step of 10, so a caller sets `first`
    // separately for captions and amounts.
    for (int n = 0; n < 10; ++n) AddAmount(line, first + 9 * n, AmountField(values[size_t(n)], mask, 8), 8);
    AddAmount(line, first + 90, AmountField(sum, sumMask, 8), 8);
}

Money TextReceiptsList(const Rows& receipts, int m, const std::function<void(const QList<Item>&)>& line) {
    // The empty line goes out before the title, so the list always starts with a blank line, even
    // when there are no receipts.
    line({});
    line({Tab{m + 5}, QStringLiteral("CASH RECEIPTS")});
    return WalkReceipts(
        receipts,
        [&](const Row& r) {
            // Receipt columns from margin m: date and time at m+5, payer at m+15, purpose at m+45,
            // amount at m+75, number at m+85.
            QList<Item> l{Tab{m + 5}, DateTimeText(r.value(QStringLiteral("ReceiptDate"))), Tab{m + 15},
                          text(r, QStringLiteral("WhoTo")), Tab{m + 45}, text(r, QStringLiteral("WhatFor"))};
            AddAmount(l, m + 75, AmountField(MoneyOf(r, QStringLiteral("Amount")), kSumMask, 8), 8);
            l << Tab{m + 85};
            // A Null receipt number leaves the final tab with nothing after it; a number that is
            // present is added as a double, not as the stored text.
            if (!r.isNull(QStringLiteral("ReceiptNo"))) l << r.value(QStringLiteral("ReceiptNo")).toDouble();
            line(l);
        },
        [&](const QVariant& code, Money sub) {
            // The subtotal line puts the cash code under the purpose column and "SubTotal" at
            // m+65, so its amount lines up with the receipts' amounts at m+75.
            QList<Item> l{Tab{m + 45}, code.toString(), Tab{m + 65}, QStringLiteral("SubTotal")};
            AddAmount(l, m + 75, AmountField(sub, kSumMask, 8), 8);
            line(l);
        });
}

void DrawnHeadingTop(Frame& f, const QString& title, double titleX, double dateY) {
    print::DirectPrinter& out = f.out;
    // `f.at` writes at the printer's current height, so this helper sets Y before every text in
    // the heading.
    const auto at = [&](double y, double x, const QString& t) {
        out.setCurrentY(y);
        f.at(x, t);
    };
    out.setFontName(QStringLiteral("Franklin Gothic Medium"));
    out.setFontSize(8);
    out.setFontBold(true);
    out.setDashed(false);
    out.setCurrentY(100);
    f.rule(600, 15100, 5);
    at(150, 1400, f.in.county);
    out.setFontSize(12);
    // Only the title is set in 12 points; the size goes back to 8 for the date row.
    at(250, titleX, title);
    out.setFontSize(8);
    // The date row is at the caller's `dateY`: "DATE:" at 700, date at 1600, time at 2900, range
    // at 11400, "Page" at 14400 and its number at 14900.
    at(dateY, 700, QStringLiteral("DATE:"));
    at(dateY, 1600, f.today());
    at(dateY, 2900, f.timeOfDay());
    at(dateY, 11400, RangeText(f.p));
    at(dateY, 14400, QStringLiteral("Page"));
    at(dateY, 14900, f.pageNumber());
}

void DrawnReceiptsHeading(Frame& f, double limit) {
    // 800 is the 300 + 200 + 300 the heading moves down, so the break comes before the heading
    // whenever the first receipt would land past `limit`.
    if (f.past(limit - 800)) f.closingBreak();
    f.down(300);
    f.at(250, QStringLiteral("CASH RECEIPTS"));
    f.down(200);
    f.at(750, QStringLiteral("Date"));
    f.at(2400, QStringLiteral("No"));
    f.at(3400, QStringLiteral("WhoTo"));
    f.at(6400, QStringLiteral("WhatFor"));
    f.at(7400, QStringLiteral("Amount"));
    f.down(300);
}

Money DrawnReceiptsList(Frame& f, const Rows& receipts, double limit, bool daily) {
    const Money total = WalkReceipts(
        receipts,
        [&](const Row& r) {
            f.closingCheck(limit);
            // The date alone: with its time of day it would run into the receipt number.
            f.at(600, DateText(r.value(QStringLiteral("ReceiptDate"))));
            // Trimmed and right-aligned to 2600, so numbers of any length end at the same x.
            f.rightTo(2600, text(r, QStringLiteral("ReceiptNo")).trimmed());
            f.at(3400, text(r, QStringLiteral("WhoTo")));
            f.at(6400, text(r, QStringLiteral("WhatFor")));
            const QString amount = AmountField(MoneyOf(r, QStringLiteral("Amount")), kSumMask, 8);
            // The daily journal starts the amount at 7400 under its "Amount" head; the other
            // layout right-aligns it to 7900.
            if (daily) f.at(7400, amount);
            else f.rightTo(7900, amount);
        },
        [&](const QVariant& code, Money sub) {
            // The subtotal moves down 240 itself before its own limit check, so it sits apart from
            // the receipt above it.
            f.down(240);
            f.closingCheck(limit);
            if (daily) {
                f.rightTo(1100, code.toString());
                f.at(6400, QStringLiteral("SubTotal"));
                f.rightTo(7900, AmountField(sub, kSumMask, 8));
            } else {
                f.at(600, code.toString());
                f.at(5400, QStringLiteral("SubTotal"));
                f.rightTo(6900, AmountField(sub, kSumMask, 8));
            }
        },
        [&] { f.down(240); });
    f.closingCheck(limit);
    f.at(600, QStringLiteral("Total"));
    // The grand total uses `kCashMask`, while the receipt and subtotal amounts use `kSumMask`. Its
    // placement also differs between daily and other layouts.
    if (daily) f.rightTo(7900, AmountField(total, kCashMask, 8));
    else f.at(6400, AmountField(total, kCashMask, 8));
    return total;
}

void DrawnTotals(Frame& f, const CopyTotals& t, const TotalsPlaces& at, double limit) {
    const auto count = [&](const QString& field) {
        if (at.countsRight) f.rightTo(at.countX, field);
        else f.at(at.countX, field);
    };
    struct Line {
        qint64 count;
        const char *label1, *label2;
        const std::array<Money, 10>& values;
        Money sum;
        const QString& mask;
    };
    // Each row refers to `t`'s arrays and masks, so the table is valid only during this call. The
    // fee row uses `kSumMask`; recorded and other use `kCashMask`.
    const Line rows[] = {
        {t.docs, "Total Documents on Report", "Totals for Report", t.fee, t.feeTotal(), kSumMask},
        {t.recorded, "Recorded Documents", "Amount Charged", t.charged, t.chargedTotal(), kCashMask},
        {t.other, "Other Documents", "Amount Cash", t.cash, t.cashTotal(), kCashMask},
    };
    for (const Line& r : rows) {
        f.closingCheck(limit);
        count(CountField(double(r.count)));
        f.at(at.label1X, QString::fromLatin1(r.label1));
        f.at(at.label2X, QString::fromLatin1(r.label2));
        for (int n = 0; n < 10; ++n)
            f.rightTo(at.amountEnd + at.amountStep * n, AmountField(r.values[size_t(n)], r.mask, at.width));
        f.rightTo(at.totalEnd, AmountField(r.sum, r.mask, at.width));
        f.down(240);
    }
    f.closingCheck(limit);
    // The pages row does not move down after it, so the caller goes on at the pages row's height.
    count(at.pagesAsNumber ? print::printedNumber(t.pages) : CountField(t.pages));
    f.at(at.label1X, QStringLiteral("Total Pages"));
}

}  // namespace orv::legacy
