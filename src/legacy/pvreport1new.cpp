// The fee and reception edit list drawn with rules: text at positions in
// twips in Franklin Gothic Medium 8 under a ruled heading drawn at fixed
// heights. Per document a block: its line, the parties beside the return-to
// lines and details, the relations, the notes and the location rows; a
// dashed rule between blocks. Then the copy's totals (later headings show a
// single heavy rule) and the cash receipts of the period.
#include "core/Format.h"
#include "legacy/DirectPrintFrame.h"
#include "legacy/EditListSections.h"

namespace orv::legacy {

namespace {

const QString kFeeMask = QStringLiteral("###0.00;; \\ ");
const QString kTotalMask = QStringLiteral("###,###0.00");
const QString kSumMask = QStringLiteral("#,###0.00;; \\ ");
const QString kCashMask = QStringLiteral("#,##0.00;; \\ ");
constexpr double kM = 400;   // the left margin

double feeX(int n) { return kM + 8000 + 600 * n; }

class GraphicEditList {
public:
    GraphicEditList(Frame& f, Database& db) : f_(f), out_(f.out), db_(db) {}

    void copy() {
        out_.setFontSize(8);
        out_.setFontName(QStringLiteral("Courier New"));
        out_.setFontSize(8);
        mode_ = 1;
        f_.heading = [this] { heading(); };
        heading();
        const Rows docs = SelectDocuments(db_, f_.p, f_.period);
        if (!docs.isEmpty()) lastNumber_ = text(docs.first(), QStringLiteral("RNumber"));
        f_.vPage = 1;
        limit_ = f_.limit(10800, 10800, 12960);
        f_.documentsLeft = true;
        for (int i = 0; i < docs.size(); ++i) {
            block(docs.at(i));
            lastNumber_ = text(docs.at(i), QStringLiteral("RNumber"));
            if (i + 1 < docs.size()) {
                out_.setDashed(true);
                out_.setDrawWidth(1);
                f_.down(300);
                f_.rule(kM + 200, kM + 14700, 1);
                f_.down(200);
                out_.setDashed(false);
            }
        }
        f_.documentsLeft = false;
        totals();
        receipts();
    }

private:
    void checkPage() {
        if (f_.past(limit_)) f_.pageBreak();
    }
    void at(double y, double x, const QString& t) {
        out_.setCurrentY(y);
        f_.at(x, t);
    }

    void heading() {
        captions_ = FeeCaptions(db_);
        out_.setFontBold(true);
        out_.setFontSize(8);
        out_.setFontName(QStringLiteral("Franklin Gothic Medium"));
        out_.setFontSize(8);
        out_.setDashed(false);
        out_.setCurrentY(100);
        f_.rule(kM + 200, kM + 14700, 5);
        at(150, kM + 1000, f_.in.county);
        out_.setFontSize(12);
        at(250, kM + 6000, QStringLiteral("FEE AND RECEPTION EDIT LIST"));
        out_.setFontSize(8);
        at(350, kM + 300, QStringLiteral("DATE:"));
        at(350, kM + 1200, f_.today());
        at(350, kM + 2500, f_.timeOfDay());
        at(350, kM + 11000, RangeText(f_.p));
        at(350, kM + 14000, QStringLiteral("Page"));
        at(350, kM + 14500, f_.pageNumber());
        if (mode_ != 1) {
            f_.down(250);
            f_.rule(kM + 200, kM + 14700, 5);
            f_.down(200);
        } else {
            f_.down(300);
            f_.rule(kM + 200, kM + 14700, 2);
            f_.down(100);
            const std::pair<double, const char*> heads[] = {{200, "Doc #"},   {1000, "DocDATE"}, {2000, "RecDATE"},
                                                            {3000, "RecHOUR"}, {4000, "DocType"}, {6000, "Book"},
                                                            {7000, "Page"}};
            for (const auto& [x, caption] : heads) f_.at(kM + x, QString::fromLatin1(caption));
            for (int n = 0; n < 10; ++n) f_.at(feeX(n), captions_.value(n));
            f_.at(kM + 14000, QStringLiteral("Total"));
            f_.down(150);
            if (f_.p.feeOpt == 1) {
                f_.at(kM + 500, QStringLiteral("GRANTOR"));
                f_.at(kM + 3500, QStringLiteral("GRANTEE"));
                f_.at(kM + 8000, QStringLiteral("RETURNED TO"));
            }
            f_.down(250);
            f_.rule(kM + 200, kM + 14700, 5);
            f_.down(100);
        }
        f_.down(100);
        out_.setCurrentX(0);
        out_.setFontBold(false);
    }

    void block(const Row& d) {
        const QString number = text(d, QStringLiteral("RNumber"));
        const DocumentFees fees = DocumentFees::of(d);
        totals_.add(d, fees, true);
        const std::array<QString, 4> returnTo = ReturnLines(d);
        checkPage();
        if (NumberOf(lastNumber_) + 1 < NumberOf(number)) f_.at(kM, QStringLiteral("*"));
        f_.at(kM + 200, number);
        if (!d.isNull(QStringLiteral("Date"))) f_.at(kM + 1050, DateText(d.value(QStringLiteral("Date"))));
        f_.at(kM + 2000, DateText(d.value(QStringLiteral("RecDate"))));
        f_.at(kM + 3000, HourText(d.value(QStringLiteral("Time"))));
        f_.at(kM + 4000, text(d, QStringLiteral("Type")).left(20));
        f_.at(kM + 6000, text(d, QStringLiteral("RBook")));
        f_.at(kM + 7000, text(d, QStringLiteral("RPage")));
        for (int n = 0; n < 10; ++n) f_.rightTo(feeX(n) + 500, AmountField(fees.fee[size_t(n)], kFeeMask, 8));
        f_.rightTo(kM + 14500, AmountField(fees.total(), kTotalMask, 8));
        f_.at(kM + 14600, fees.mark());
        f_.down(240);
        parties(d, number, returnTo);
        if (f_.p.Relate) relations(number);
        notesAndLegals(d, number);
    }

    void parties(const Row& d, const QString& number, const std::array<QString, 4>& returnTo) {
        const Rows grantors = PartyRows(db_, QStringLiteral("grantor"), number);
        const Rows grantees = PartyRows(db_, QStringLiteral("grantee"), number);
        for (int row = 2, k = 0; k < grantors.size() || k < grantees.size() || row <= 5; ++row, ++k) {
            checkPage();
            if (k < grantors.size()) f_.at(kM + 500, text(grantors.at(k), QStringLiteral("Name")).left(32));
            if (k < grantees.size()) f_.at(kM + 3500, text(grantees.at(k), QStringLiteral("Name")).left(32));
            if (row <= 5) {
                if (const QString& l = returnTo[size_t(row - 2)]; !l.isEmpty()) f_.at(kM + 8000, l);
                if (const std::optional<DocDetail> detail = DetailOfRow(d, row)) {
                    f_.at(kM + 11000, detail->label);
                    f_.at(kM + (row == 5 ? 11500 : 12000), detail->value);
                }
            }
            f_.down(240);
        }
    }

    void relationRow(const QString& book, const QString& page, const QString& number) {
        f_.at(kM + 5000, book);
        f_.at(kM + 6000, page);
        f_.at(kM + 7000, number);
        f_.down(240);
    }

    void relations(const QString& number) {
        bool headsShown = false;
        const Rows to = RelateToRows(db_, number);
        for (int i = 0; i < to.size(); ++i) {
            checkPage();
            if (i == 0) {   // the heads and the label stay with the first row
                relationRow(QStringLiteral("Book"), QStringLiteral("Page"), QStringLiteral("Number"));
                headsShown = true;
                f_.at(kM + 3500, QStringLiteral("RELATE TO:"));
            }
            const Row& r = to.at(i);
            relationRow(text(r, QStringLiteral("RelateToBook")), text(r, QStringLiteral("RelateToPage")),
                        text(r, QStringLiteral("RelateToNumber")));
        }
        const Rows from = RelateFromRows(db_, number);
        for (int i = 0; i < from.size(); ++i) {
            checkPage();
            if (i == 0) {
                if (!headsShown) relationRow(QStringLiteral("Book"), QStringLiteral("Page"), QStringLiteral("Number"));
                f_.at(kM + 3500, QStringLiteral("RELATE FROM:"));
            }
            const Row& r = from.at(i);
            relationRow(text(r, QStringLiteral("RBook")), text(r, QStringLiteral("RPage")), text(r, QStringLiteral("RNumber")));
        }
    }

    void wrapped(double x, const QString& t) {
        for (const QString& piece : WrapText(t)) {
            f_.at(x, piece);
            f_.down(240);
        }
    }

    void notesAndLegals(const Row& d, const QString& number) {
        if (f_.p.Notes) wrapped(kM + 200, text(d, QStringLiteral("Notes")));
        const QStringList caps = ExtraCaptions(db_);
        const Rows rows = LocationRows(db_, number);
        if (rows.isEmpty()) return;
        f_.down(240);
        const std::pair<double, const char*> heads[] = {{1000, "Lot"}, {1500, "Blk"}, {2000, "City"},
                                                        {6000, "Subdivision"}, {8500, "Twp"}, {9000, "Rge"},
                                                        {9500, "Sec"}, {10000, "Legal"}};
        for (const auto& [x, caption] : heads) f_.at(kM + x, QString::fromLatin1(caption));
        f_.down(240);
        for (const Row& r : rows) {
            checkPage();
            f_.at(kM + 1000, text(r, QStringLiteral("Lot")));
            f_.at(kM + 1500, text(r, QStringLiteral("Block")));
            f_.at(kM + 2000, TrimmedRight(text(r, QStringLiteral("City"))));
            f_.at(kM + 6000, text(r, QStringLiteral("Subdivision")));
            f_.at(kM + 8500, text(r, QStringLiteral("Twp")));
            f_.at(kM + 9000, text(r, QStringLiteral("Rge")));
            f_.at(kM + 9500, text(r, QStringLiteral("Sec")));
            f_.at(kM + 10000, text(r, QStringLiteral("Legal")));
            f_.down(240);
            const QString pin = text(r, QStringLiteral("Pin")), geo = text(r, QStringLiteral("Geo")),
                          cos = text(r, QStringLiteral("CoS"));
            if (!pin.isEmpty() || !geo.isEmpty() || !cos.isEmpty()) {
                f_.at(kM + 2000, TrimmedRight(caps[0]) + QStringLiteral(": ") + pin);
                f_.at(kM + 6000, TrimmedRight(caps[1]) + QStringLiteral(": ") + geo);
                f_.at(kM + 8500, TrimmedRight(caps[2]) + QStringLiteral(": ") + cos);
                f_.down(240);
            }
            if (f_.p.legal) wrapped(kM + 2000, text(r, QStringLiteral("LegalLong")));
        }
    }

    void row() { f_.closingCheck(limit_); }

    void amounts(const std::array<Money, 10>& values, Money sum, const QString& mask, const QString& sumMask) {
        for (int n = 0; n < 10; ++n) f_.rightTo(feeX(n) + 500, AmountField(values[size_t(n)], mask, 8));
        f_.rightTo(kM + 14500, AmountField(sum, sumMask, 8));
    }

    void totals() {
        out_.setDashed(false);
        f_.down(200);
        f_.rule(kM + 200, kM + 14700, 2);
        f_.down(200);
        mode_ = 2;
        row();
        for (int n = 0; n < 10; ++n) f_.at(feeX(n), captions_.value(n));
        f_.at(kM + 14000, QStringLiteral("Total"));
        f_.down(200);
        out_.print();
        row();
        f_.at(kM + 1000, CountField(double(totals_.docs)));
        f_.at(2000, QStringLiteral("Total Documents on Report"));
        f_.at(6000, QStringLiteral("Totals for Report"));
        amounts(totals_.fee, totals_.feeTotal(), kSumMask, kCashMask);
        f_.down(240);
        row();
        f_.at(kM + 1000, CountField(double(totals_.recorded)));
        f_.at(2000, QStringLiteral("Recorded Documents"));
        f_.at(6000, QStringLiteral("Amount Charged"));
        amounts(totals_.charged, totals_.chargedTotal(), kCashMask, kCashMask);
        f_.down(240);
        row();
        f_.at(kM + 1000, CountField(double(totals_.other)));
        f_.at(2000, QStringLiteral("Other Documents"));
        f_.at(6000, QStringLiteral("Amount Cash"));
        amounts(totals_.cash, totals_.cashTotal(), kCashMask, kCashMask);
        f_.down(240);
        row();
        f_.at(kM + 1000, print::printedNumber(totals_.pages));
        f_.at(2000, QStringLiteral("Total Pages"));
    }

    void receipts() {
        Money cash;
        if (!f_.p.Text1.isEmpty()) {
            const Rows rows = PeriodReceipts(db_, f_.p, f_.period, true);
            if (f_.past(limit_ - 800)) f_.closingBreak();   // the list's heading kept on one page
            f_.down(300);
            f_.at(250, QStringLiteral("CASH RECEIPTS"));
            f_.down(200);
            f_.at(kM + 350, QStringLiteral("Date"));
            f_.at(kM + 2000, QStringLiteral("No"));
            f_.at(kM + 3000, QStringLiteral("WhoTo"));
            f_.at(kM + 6000, QStringLiteral("WhatFor"));
            f_.at(kM + 7000, QStringLiteral("Amount"));
            f_.down(300);
            cash = WalkReceipts(
                rows,
                [&](const Row& r) {
                    row();
                    // The date alone: with its time of day it would run into the receipt number.
                    f_.at(kM + 200, DateText(r.value(QStringLiteral("ReceiptDate"))));
                    f_.rightTo(kM + 2200, text(r, QStringLiteral("ReceiptNo")).trimmed());
                    f_.at(kM + 3000, text(r, QStringLiteral("WhoTo")));
                    f_.at(kM + 6000, text(r, QStringLiteral("WhatFor")));
                    f_.rightTo(kM + 7500, AmountField(MoneyOf(r, QStringLiteral("Amount")), kSumMask, 8));
                },
                [&](const QVariant& code, Money sub) {
                    f_.down(240);
                    row();
                    f_.at(kM + 200, code.toString());
                    f_.at(kM + 5000, QStringLiteral("SubTotal"));
                    f_.rightTo(kM + 6500, AmountField(sub, kSumMask, 8));
                },
                [&] { f_.down(240); });
            row();
            f_.at(kM + 200, QStringLiteral("Total"));
            f_.at(kM + 6000, AmountField(cash, kCashMask, 8));
        }
        out_.setFontBold(true);
        f_.at(kM + 9000, QStringLiteral("Grand Total"));
        f_.at(out_.currentX() + 500, AmountField(totals_.feeTotal() + cash, kCashMask, 8));
        out_.setFontBold(false);
    }

    Frame& f_;
    print::DirectPrinter& out_;
    Database& db_;
    QStringList captions_;
    CopyTotals totals_;
    QString lastNumber_;
    double limit_ = 0;
    int mode_ = 1;
};

}  // namespace

DirectPrintRun pvreport1new(Database& db, const DirectPrintInput& in, const DirectPrintServices& s) {
    ReportSpec spec;
    spec.label = kEditLabel;
    spec.heading = HeadingKind::FixedHeights;
    spec.copy = [](Frame& f, Database& d) { GraphicEditList(f, d).copy(); };
    return RunDirectPrint(db, in, s, spec);
}

}  // namespace orv::legacy
