// The daily total fee journal: under a ruled heading drawn at fixed heights,
// one line per run of documents of one recording date (Total by Day) with
// the day's fee sums, its cash receipts and both together; then a rule, the
// copy's totals and the cash receipts of the period. Nothing prints per
// document.
#include "core/Format.h"
#include "legacy/DirectPrintFrame.h"

namespace orv::legacy {

namespace {

const QString kSumMask = QStringLiteral("#,###0.00;; \\ ");
const QString kCashMask = QStringLiteral("#,##0.00;; \\ ");
constexpr double kM = 400;   // the left margin

// Fee column n (0-based) starts here; its amount ends 600 to the right.
double feeX(int n) { return kM + 4500 + 750 * n; }

class DailyJournal {
public:
    DailyJournal(Frame& f, Database& db) : f_(f), out_(f.out), db_(db) {}

    void copy() {
        out_.print();
        out_.setFontSize(8);
        out_.setFontName(QStringLiteral("Franklin Gothic Medium"));
        out_.setFontSize(8);
        f_.heading = [this] { heading(); };
        heading();
        const Rows docs = SelectDocuments(db_, f_.p, f_.period);
        const double docLimit = f_.limit(11520, 8640, 14400);
        f_.documentsLeft = true;
        for (int i = 0; i < docs.size(); ++i) {
            const Row& d = docs.at(i);
            const DocumentFees fees = DocumentFees::of(d);
            totals_.add(d, fees, true);
            if (f_.past(docLimit)) f_.pageBreak();
            for (int n = 0; n < 10; ++n) day_[size_t(n)] += fees.at(n);
            dayTotal_ += fees.total();
            dayDate_ = d.value(QStringLiteral("RecDate"));
            const bool lastOfDay =
                i + 1 == docs.size() || !SameDay(docs.at(i + 1).value(QStringLiteral("RecDate")), dayDate_);
            if (lastOfDay && byDay()) dayBlock();
        }
        f_.documentsLeft = false;
        // The closing rule, on a new page when this one is full.
        if (f_.past(f_.limit(9360, 8640, 12960))) f_.pageBreak();
        f_.down(200);
        f_.rule(kM + 200, kM + 14700, 2);
        f_.down(200);
        f_.down(250);
        closing(docLimit);
    }

private:
    bool byDay() const { return f_.p.feeOpt == 2; }

    void at(double y, double x, const QString& t) {
        out_.setCurrentY(y);
        f_.at(x, t);
    }

    void heading() {
        captions_ = FeeCaptions(db_);
        out_.setFontName(QStringLiteral("Franklin Gothic Medium"));
        out_.setFontSize(8);
        out_.setFontBold(true);
        out_.setDashed(false);
        out_.setCurrentY(100);
        f_.rule(kM + 200, kM + 14700, 5);
        at(150, kM + 1000, f_.in.county);
        out_.setFontSize(12);
        at(250, kM + 6500, QStringLiteral("FEE AND RECEPTION REPORT"));
        out_.setFontSize(8);
        at(550, kM + 300, QStringLiteral("DATE:"));
        at(550, kM + 1200, f_.today());
        at(550, kM + 2500, f_.timeOfDay());
        at(550, kM + 11000, RangeText(f_.p));
        at(550, kM + 14000, QStringLiteral("Page"));
        at(550, kM + 14500, f_.pageNumber());
        out_.setCurrentY(850);
        f_.rule(kM + 200, kM + 14700, 2);
        out_.setCurrentY(950);
        if (byDay()) {
            f_.at(kM + 12000, QStringLiteral("Sub Total"));
            f_.at(kM + 13000, QStringLiteral("Cash Rcts"));
            f_.at(kM + 14000, QStringLiteral("Total"));
            out_.setCurrentY(1100);
            f_.at(kM + 1500, QStringLiteral("RecDATE"));
            for (int n = 0; n < 10; ++n) f_.at(feeX(n), captions_.value(n));
            f_.at(kM + 12000, QStringLiteral("Recorded"));
            f_.at(kM + 13000, QStringLiteral("Sub Total"));
            f_.at(kM + 14000, QStringLiteral("By Day"));
            out_.setCurrentY(1350);
            f_.rule(kM + 200, kM + 14700, 5);
            out_.setCurrentY(1550);
            out_.setFontBold(false);
        }
        out_.setCurrentX(0);
    }

    void dayBlock() {
        f_.at(kM + 1500, DateText(dayDate_));
        for (int n = 0; n < 10; ++n) f_.rightTo(feeX(n) + 600, AmountField(day_[size_t(n)], kSumMask, 9));
        f_.rightTo(kM + 12600, AmountField(dayTotal_, kSumMask, 9));
        const Money cash = DayCash(db_, dayDate_, f_.p.Department);
        f_.rightTo(kM + 13500, AmountField(cash, kCashMask, 8));
        f_.rightTo(kM + 14500, AmountField(dayTotal_ + cash, kSumMask, 9));
        f_.down(240);
        day_ = {};
        dayTotal_ = Money();
    }

    void row(double limit) { f_.closingCheck(limit); }

    void amounts(const std::array<Money, 10>& values, Money sum, const QString& mask) {
        for (int n = 0; n < 10; ++n) f_.rightTo(kM + 5100 + 750 * n, AmountField(values[size_t(n)], mask, 9));
        f_.rightTo(kM + 12600, AmountField(sum, mask, 9));
    }

    void closing(double limit) {
        out_.setDashed(false);
        row(limit);
        f_.rightTo(kM + 510, CountField(double(totals_.docs)));
        f_.at(1000, QStringLiteral("Total Documents on Report"));
        f_.at(3200, QStringLiteral("Totals for Report"));
        amounts(totals_.fee, totals_.feeTotal(), kSumMask);
        f_.down(240);
        row(limit);
        f_.rightTo(kM + 510, CountField(double(totals_.recorded)));
        f_.at(1000, QStringLiteral("Recorded Documents"));
        f_.at(3200, QStringLiteral("Amount Charged"));
        amounts(totals_.charged, totals_.chargedTotal(), kCashMask);
        f_.down(240);
        row(limit);
        f_.rightTo(kM + 510, CountField(double(totals_.other)));
        f_.at(1000, QStringLiteral("Other Documents"));
        f_.at(3200, QStringLiteral("Amount Cash"));
        amounts(totals_.cash, totals_.cashTotal(), kCashMask);
        f_.down(240);
        row(limit);
        f_.rightTo(kM + 510, CountField(totals_.pages));
        f_.at(1000, QStringLiteral("Total Pages"));

        Money receipts;
        if (!f_.p.Text1.isEmpty()) {
            const Rows rows = PeriodReceipts(db_, f_.p, f_.period, true);
            out_.print();
            if (f_.past(limit - 800)) f_.closingBreak();   // the list's heading kept on one page
            f_.down(300);
            f_.at(250, QStringLiteral("CASH RECEIPTS"));
            f_.down(200);
            f_.at(kM + 350, QStringLiteral("Date"));
            f_.at(kM + 2000, QStringLiteral("No"));
            f_.at(kM + 3000, QStringLiteral("WhoTo"));
            f_.at(kM + 6000, QStringLiteral("WhatFor"));
            f_.at(kM + 7000, QStringLiteral("Amount"));
            f_.down(300);
            receipts = WalkReceipts(
                rows,
                [&](const Row& r) {
                    row(limit);
                    // The date alone: with its time of day it would run into the receipt number.
                    f_.at(kM + 200, DateText(r.value(QStringLiteral("ReceiptDate"))));
                    f_.rightTo(kM + 2200, text(r, QStringLiteral("ReceiptNo")).trimmed());
                    f_.at(kM + 3000, text(r, QStringLiteral("WhoTo")));
                    f_.at(kM + 6000, text(r, QStringLiteral("WhatFor")));
                    f_.at(kM + 7000, AmountField(MoneyOf(r, QStringLiteral("Amount")), kSumMask, 8));
                },
                [&](const QVariant& code, Money sub) {
                    f_.down(240);
                    row(limit);
                    f_.rightTo(kM + 700, code.toString());
                    f_.at(kM + 6000, QStringLiteral("SubTotal"));
                    f_.rightTo(kM + 7500, AmountField(sub, kSumMask, 8));
                },
                [&] { f_.down(240); });
            row(limit);
            f_.at(kM + 200, QStringLiteral("Total"));
            f_.rightTo(kM + 7500, AmountField(receipts, kCashMask, 8));
        }
        f_.at(kM + 9000, QStringLiteral("Grand Total"));
        f_.rightTo(out_.currentX() + 1000, AmountField(totals_.feeTotal() + receipts, kCashMask, 8));
    }

    Frame& f_;
    print::DirectPrinter& out_;
    Database& db_;
    QStringList captions_;
    CopyTotals totals_;
    std::array<Money, 10> day_{};
    Money dayTotal_;
    QVariant dayDate_;
};

}  // namespace

DirectPrintRun pvreportday(Database& db, const DirectPrintInput& in, const DirectPrintServices& s) {
    ReportSpec spec;
    spec.label = kDailyLabel;
    spec.legalWhenExpanded = true;
    spec.heading = HeadingKind::FixedHeights;
    spec.copy = [](Frame& f, Database& d) { DailyJournal(f, d).copy(); };
    return RunDirectPrint(db, in, s, spec);
}

}  // namespace orv::legacy
