// The daily total fee journal: under a ruled heading drawn at fixed heights,
// one line per run of documents of one recording date (Total by Day) with
// the day's fee sums, its cash receipts and both together; then a rule, the
// copy's totals and the cash receipts of the period. Nothing prints per
// document.
#include "core/Format.h"
#include "legacy/DirectPrintSections.h"

namespace orv::legacy {

namespace {

// Fee column n (0-based) starts here; its amount ends 600 to the right.
double dayFeeX(int n) { return kDrawnMargin + 4500 + 750 * n; }

// Prints each copy of the daily fee journal by drawing straight onto the frame: a heading at fixed
// heights, one line per recording day when By Day is chosen, a heavy rule, the copy's totals, the
// period's receipts and a grand total. copy() adds each document to totals_ and to the running day
// sums day_ and dayTotal_. dayBlock() prints and clears those sums at the last document of each
// day. heading() doubles as the frame's hook for new pages.
class DailyJournal {
public:
    DailyJournal(Frame& f, Database& db) : f_(f), out_(f.out), db_(db) {}

    void copy() {
        out_.print();
        f_.copyFont(QStringLiteral("Franklin Gothic Medium"));
        f_.heading = [this] { heading(); };
        heading();
        const Rows docs = SelectDocuments(db_, f_.p, f_.period);
        // docLimit is the depth past which a new page starts while documents are read, and
        // closing() reuses it for the totals.
        const double docLimit = f_.limit(11520, 8640, 14400);
        f_.documentsLeft = true;
        for (int i = 0; i < docs.size(); ++i) {
            const Row& d = docs.at(i);
            const DocumentFees fees = DocumentFees::of(d);
            totals_.add(d, fees, true);
            if (f_.past(docLimit)) f_.pageBreak();
            // Without By Day these sums keep growing and are never printed, since only dayBlock()
            // clears them.
            for (int n = 0; n < 10; ++n) day_[size_t(n)] += fees.at(n);
            dayTotal_ += fees.total();
            dayDate_ = d.value(QStringLiteral("RecDate"));
            // A day ends at the last document or where the next document's recording date differs,
            // so each day's documents must arrive together. Example: dates 3, 3, 4 give one line
            // after the second document and one after the third.
            const bool lastOfDay =
                i + 1 == docs.size() || !SameDay(docs.at(i + 1).value(QStringLiteral("RecDate")), dayDate_);
            if (lastOfDay && byDay()) dayBlock();
        }
        f_.documentsLeft = false;
        // The closing rule, on a new page when this one is full.
        if (f_.past(f_.limit(9360, 8640, 12960))) f_.pageBreak();
        f_.down(200);
        f_.rule(kDrawnMargin + 200, kDrawnMargin + 14700, 2);
        f_.down(200);
        f_.down(250);
        closing(docLimit);
    }

private:
    // Fee option 2 selects the per-day lines and their column heads.
    bool byDay() const { return f_.p.feeOpt == 2; }

    void heading() {
        captions_ = FeeCaptions(db_);
        DrawnHeadingTop(f_, QStringLiteral("FEE AND RECEPTION REPORT"), kDrawnMargin + 6500, 550);
        // Absolute Y positions place the heading at the same heights on every page, whatever depth
        // the page had reached.
        out_.setCurrentY(850);
        f_.rule(kDrawnMargin + 200, kDrawnMargin + 14700, 2);
        out_.setCurrentY(950);
        // Without By Day, only the title and the rule print.
        if (byDay()) {
            f_.at(kDrawnMargin + 12000, QStringLiteral("Sub Total"));
            f_.at(kDrawnMargin + 13000, QStringLiteral("Cash Rcts"));
            f_.at(kDrawnMargin + 14000, QStringLiteral("Total"));
            out_.setCurrentY(1100);
            f_.at(kDrawnMargin + 1500, QStringLiteral("RecDATE"));
            for (int n = 0; n < 10; ++n) f_.at(dayFeeX(n), captions_.value(n));
            f_.at(kDrawnMargin + 12000, QStringLiteral("Recorded"));
            f_.at(kDrawnMargin + 13000, QStringLiteral("Sub Total"));
            f_.at(kDrawnMargin + 14000, QStringLiteral("By Day"));
            out_.setCurrentY(1350);
            f_.rule(kDrawnMargin + 200, kDrawnMargin + 14700, 5);
            out_.setCurrentY(1550);
            out_.setFontBold(false);
        }
        out_.setCurrentX(0);
    }

    void dayBlock() {
        f_.at(kDrawnMargin + 1500, DateText(dayDate_));
        // Each day fee right-aligns 600 past its column start, and the columns step 750 apart.
        for (int n = 0; n < 10; ++n) f_.rightTo(dayFeeX(n) + 600, AmountField(day_[size_t(n)], kSumMask, 9));
        f_.rightTo(kDrawnMargin + 12600, AmountField(dayTotal_, kSumMask, 9));
        // The day's cash comes from DayCash for this date and department and is added to the fees
        // in the last column.
        const Money cash = DayCash(db_, dayDate_, f_.p.Department);
        f_.rightTo(kDrawnMargin + 13500, AmountField(cash, kCashMask, 8));
        f_.rightTo(kDrawnMargin + 14500, AmountField(dayTotal_ + cash, kSumMask, 9));
        f_.down(240);
        // Clearing after printing starts the next day's sums from nothing.
        day_ = {};
        dayTotal_ = Money();
    }

    void closing(double limit) {
        out_.setDashed(false);
        TotalsPlaces places;
        places.countX = kDrawnMargin + 510;
        places.countsRight = true;
        places.label1X = 1000;
        places.label2X = 3200;
        places.amountEnd = dayFeeX(0) + 600;
        // A step of 750 matches the spacing of dayFeeX, so the totals line up under the day
        // columns.
        places.amountStep = 750;
        places.totalEnd = kDrawnMargin + 12600;
        places.width = 9;
        DrawnTotals(f_, totals_, places, limit);

        Money receipts;
        // Receipts are listed only when Text1 is set; otherwise the grand total is the fee total
        // alone.
        if (!f_.p.Text1.isEmpty()) {
            const Rows rows = PeriodReceipts(db_, f_.p, f_.period, true);
            out_.print();
            DrawnReceiptsHeading(f_, limit);
            receipts = DrawnReceiptsList(f_, rows, limit, true);
        }
        f_.at(kDrawnMargin + 9000, QStringLiteral("Grand Total"));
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
    // Each copy builds a new DailyJournal, so its day sums and totals start empty.
    spec.copy = [](Frame& f, Database& d) { DailyJournal(f, d).copy(); };
    return RunDirectPrint(db, in, s, spec);
}

}  // namespace orv::legacy
