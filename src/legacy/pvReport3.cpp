// The fee and reception journal in its expanded layout: text and rules at
// positions in twips under a ruled heading drawn at fixed heights; per
// document (Detail) its line, names and a dashed rule, or (Total by Day,
// Total Only) a line of sums per run of documents of one recording date with
// the day's cash receipts; then a closing page with the copy's totals and
// the cash receipts of the period.
#include "core/Format.h"
#include "legacy/DirectPrintSections.h"

namespace orv::legacy {

namespace {

class ExpandedJournal {
public:
    ExpandedJournal(Frame& f, Database& db) : f_(f), out_(f.out), db_(db) {}

    // The page break before closing is unconditional, whatever depth the last document reached.
    void copy() {
        out_.print();
        f_.copyFont(QStringLiteral("Courier New"));
        f_.heading = [this] { heading(); };
        heading();
        const Rows docs = SelectDocuments(db_, f_.p, f_.period);
        if (!docs.isEmpty()) lastNumber_ = text(docs.first(), QStringLiteral("RNumber"));
        docLimit_ = f_.limit(10800, 10800, 12960);
        f_.documentsLeft = true;
        for (int i = 0; i < docs.size(); ++i) document(docs, i);
        f_.documentsLeft = false;
        f_.pageBreak();   // the closing totals stand on a page of their own
        closing();
    }

private:
    // Only feeOpt 1 gives detail lines. Total by Day and Total Only both print day lines here.
    // expanded() adds the Cash Rcts and By Day columns.
    bool detail() const { return f_.p.feeOpt == 1; }
    bool expanded() const { return f_.in.chkExpand1; }

    void at(double y, double x, const QString& t) {
        out_.setCurrentY(y);
        f_.at(x, t);
    }
    // Draws a rule across the fee area, from margin + 200 to margin + 14700, at height y.
    void ruleAt(double y, int width) {
        out_.setCurrentY(y);
        f_.rule(kDrawnMargin + 200, kDrawnMargin + 14700, width);
    }

    // The heading uses fixed heights: a rule at 900, captions at 1000 and 1150, and a rule at
    // 1400. The body starts at 1600 from x 0 with bold off, whatever state the heading left.
    void heading() {
        captions_ = FeeCaptions(db_);
        DrawnHeadingTop(f_, QStringLiteral("FEE AND RECEPTION REPORT"), kDrawnMargin + 6000, 600);
        ruleAt(900, 2);
        if (detail()) {
            at(1000, kDrawnMargin + 200, QStringLiteral("Doc #"));
            at(1000, kDrawnMargin + 1000, QStringLiteral("DocDATE"));
        }
        at(1000, kDrawnMargin + 2000, QStringLiteral("RecDATE"));
        if (detail()) {
            at(1000, kDrawnMargin + 3000, QStringLiteral("RecHOUR"));
            at(1000, kDrawnMargin + 4000, QStringLiteral("DocType"));
            at(1000, kDrawnMargin + 6000, QStringLiteral("Book"));
            at(1000, kDrawnMargin + 7000, QStringLiteral("Page"));
        }
        for (int n = 0; n < 10; ++n) at(1000, DrawnFeeX(n), captions_.value(n));
        at(1000, kDrawnMargin + 14000, expanded() ? QStringLiteral("Sub Total") : QStringLiteral("Total"));
        if (expanded()) {
            at(1000, kDrawnMargin + 15000, QStringLiteral("Cash Rcts"));
            at(1000, kDrawnMargin + 16000, QStringLiteral("Total"));
        }
        if (detail()) {
            at(1150, kDrawnMargin + 200, QStringLiteral("GRANTOR"));
            at(1150, kDrawnMargin + 3000, QStringLiteral("GRANTEE"));
            at(1150, kDrawnMargin + 6000, QStringLiteral("RECEIVED From"));
            at(1150, kDrawnMargin + 9000, QStringLiteral("RETURNED TO"));
            at(1150, kDrawnMargin + 13400, QStringLiteral("UCC"));
        }
        if (expanded()) {
            at(1150, kDrawnMargin + 14000, QStringLiteral("Recorded"));
            at(1150, kDrawnMargin + 15000, QStringLiteral("Sub Total"));
            at(1150, kDrawnMargin + 16000, QStringLiteral("By Day"));
        }
        ruleAt(1400, 5);
        out_.setCurrentY(1600);
        out_.setCurrentX(0);
        out_.setFontBold(false);
    }

    QString firstName(const char* side, const QString& number) {
        return text(db_.first(QStringLiteral("SELECT Name FROM %1 WHERE RNumber = ? ORDER BY rowid LIMIT 1")
                                  .arg(QLatin1String(side)),
                              {number}),
                    QStringLiteral("Name"));
    }

    void document(const Rows& docs, int i) {
        const Row& d = docs.at(i);
        const QString number = text(d, QStringLiteral("RNumber"));
        const DocumentFees fees = DocumentFees::of(d);
        // This report passes false to add, where the text reports pass true.
        totals_.add(d, fees, false);
        if (f_.past(docLimit_)) f_.pageBreak();

        if (detail()) {
            if (NumberOf(lastNumber_) + 1 < NumberOf(number)) f_.at(kDrawnMargin, QStringLiteral("*"));
            f_.at(kDrawnMargin + 200, number);
            // A document with no date leaves the DocDATE column blank.
            if (!d.isNull(QStringLiteral("Date")))
                f_.at(kDrawnMargin + 1050, DateText(d.value(QStringLiteral("Date"))));
            f_.at(kDrawnMargin + 2000, DateText(d.value(QStringLiteral("RecDate"))));
            f_.at(kDrawnMargin + 3000, HourText(d.value(QStringLiteral("Time"))));
            // The type is cut to 20 characters and names to 29, so they stop short of the next
            // column start.
            f_.at(kDrawnMargin + 4000, text(d, QStringLiteral("Type")).left(20));
            f_.at(kDrawnMargin + 6000, text(d, QStringLiteral("RBook")));
            f_.at(kDrawnMargin + 7000, text(d, QStringLiteral("RPage")));
            for (int n = 0; n < 10; ++n)
                f_.rightTo(DrawnFeeX(n) + 500, AmountField(fees.fee[size_t(n)], kFeeLineMask, 8));
            f_.rightTo(kDrawnMargin + 14500, AmountField(fees.total(), kDocTotalMask, 8));
            f_.at(kDrawnMargin + 14600, fees.mark());
            f_.down(240);
        } else {
            for (int n = 0; n < 10; ++n) day_[size_t(n)] += fees.at(n);
            dayTotal_ += fees.total();
            dayDate_ = d.value(QStringLiteral("RecDate"));
            if (i + 1 == docs.size() || !SameDay(docs.at(i + 1).value(QStringLiteral("RecDate")), dayDate_)) dayLine();
        }
        if (detail()) {
            f_.at(kDrawnMargin + 200, firstName("grantor", number).left(29));
            f_.at(kDrawnMargin + 3000, firstName("grantee", number).left(29));
            f_.at(kDrawnMargin + 6000, text(d, QStringLiteral("ReceivedFrom")));
            f_.at(kDrawnMargin + 9000, text(d, QStringLiteral("ReturnTo")));
            const QString fileNo = text(d, QStringLiteral("FileNo"));
            // The file number prints under UCC only when NumberOf gives it a value above zero.
            if (NumberOf(fileNo) > 0) f_.at(kDrawnMargin + 13400, fileNo);
            f_.down(240);
        }
        lastNumber_ = number;
        // Dashed mode and width 1 are set only for this separator rule and turned off again right
        // after it.
        if (detail() && i + 1 < docs.size()) {
            out_.setDashed(true);
            out_.setDrawWidth(1);
            f_.down(100);
            f_.rule(kDrawnMargin + 200, kDrawnMargin + 14700, 1);
            f_.down(200);
            out_.setDashed(false);
        }
    }

    // Day lines test depth against 8640 only in preview; when printing, only the docLimit_ test at
    // the start of each document applies. Day sums and the day total are placed by their left
    // edges, while the expanded cash and day-plus-cash columns are right-aligned to 15500 and
    // 16500.
    void dayLine() {
        if (f_.preview && f_.past(8640)) f_.pageBreak();
        f_.at(kDrawnMargin + 2000, DateText(dayDate_));
        // Every day sum starts at its own column.
        for (int n = 0; n < 10; ++n) f_.at(DrawnFeeX(n), AmountField(day_[size_t(n)], kSumMask, 8));
        f_.at(kDrawnMargin + 14000, AmountField(dayTotal_, kSumMask, 8));
        // The day's cash receipts are read for every day line, but only printed in the expanded
        // layout.
        const Money cash = DayCash(db_, dayDate_, f_.p.Department);
        if (expanded()) {
            f_.rightTo(kDrawnMargin + 15500, AmountField(cash, kCashMask, 8));
            f_.rightTo(kDrawnMargin + 16500, AmountField(dayTotal_ + cash, kSumMask, 8));
        }
        f_.down(240);
        day_ = {};
        dayTotal_ = Money();
    }

    // Closing starts with a caption row, then DrawnTotals draws the counts and sums at the places
    // given. The receipts list follows, with its heading block drawn at offsets 500 to 1300 below
    // the current height.
    void closing() {
        out_.setDashed(false);
        for (int n = 0; n < 10; ++n) f_.at(DrawnFeeX(n), captions_.value(n));
        f_.at(kDrawnMargin + 14000, QStringLiteral("Total"));
        f_.down(250);

        TotalsPlaces places;
        places.countX = kDrawnMargin + 1000;
        places.label1X = 2000;
        places.label2X = 6000;
        places.amountEnd = DrawnFeeX(0) + 500;
        places.amountStep = 600;
        places.totalEnd = kDrawnMargin + 14500;
        DrawnTotals(f_, totals_, places, docLimit_);

        Money receipts;
        if (!f_.p.Text1.isEmpty()) {
            const Rows rows = PeriodReceipts(db_, f_.p, f_.period, true);
            // The list's heading block, kept on one page.
            if (f_.past(docLimit_ - 1000)) f_.closingBreak();
            const double y0 = out_.currentY();
            out_.setCurrentY(y0 + 500);
            f_.rule(kDrawnMargin + 200, kDrawnMargin + 7920, 5);
            out_.setCurrentY(y0 + 550);
            f_.at(kDrawnMargin + 200, QStringLiteral("CASH RECEIPTS"));
            out_.setCurrentY(y0 + 750);
            f_.at(kDrawnMargin + 350, QStringLiteral("Date"));
            f_.at(kDrawnMargin + 2000, QStringLiteral("No"));
            f_.at(kDrawnMargin + 3000, QStringLiteral("WhoTo"));
            f_.at(kDrawnMargin + 6000, QStringLiteral("WhatFor"));
            f_.at(kDrawnMargin + 7000, QStringLiteral("Amount"));
            out_.setCurrentY(y0 + 1000);
            f_.rule(kDrawnMargin + 200, kDrawnMargin + 7920, 5);
            out_.setCurrentY(y0 + 1300);
            receipts = DrawnReceiptsList(f_, rows, docLimit_, false);
        }
        f_.at(kDrawnMargin + 9000, QStringLiteral("Grand Total"));
        // The grand total amount goes 500 twips right of the current x after its label.
        f_.at(out_.currentX() + 500, AmountField(totals_.feeTotal() + receipts, kCashMask, 8));
    }

    Frame& f_;
    print::DirectPrinter& out_;
    Database& db_;
    QStringList captions_;
    CopyTotals totals_;
    std::array<Money, 10> day_{};
    Money dayTotal_;
    QVariant dayDate_;
    QString lastNumber_;
    double docLimit_ = 0;
};

}  // namespace

// The Expand checkbox picks the label and, through legalWhenExpanded, the legal paper.
DirectPrintRun pvReport3(Database& db, const DirectPrintInput& in, const DirectPrintServices& s) {
    ReportSpec spec;
    spec.label = in.chkExpand1 ? kExpandedLabel : kJournalLabel;
    spec.legalWhenExpanded = true;
    spec.heading = HeadingKind::FixedHeights;
    spec.copy = [](Frame& f, Database& d) { ExpandedJournal(f, d).copy(); };
    return RunDirectPrint(db, in, s, spec);
}

}  // namespace orv::legacy
