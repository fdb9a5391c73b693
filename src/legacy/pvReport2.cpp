// The fee and reception journal in its text layout: items at character
// columns of Franklin Gothic Medium 8, a page heading with the fee captions,
// per document (Detail) its line, names and a dashed separator, or (Total
// by Day) a line of sums per run of documents of one recording date; then
// the copy's closing totals and the cash receipts of the period.
#include "core/Format.h"
#include "core/Helpers.h"
#include "legacy/DirectPrintSections.h"

namespace orv::legacy {

namespace {

using print::Item;
using print::Tab;

// Fee column n (0-based) of the document lines and of the headings.
int lineColumn(int n) { return 107 + 9 * n; }
// Heading and day-sum column n: 107 for n = 0, then 117 + 9(n − 1), so n = 1 gives 117 and n = 9
// gives 189. From fee 1 on, these sit one cell right of lineColumn (116 for n = 1).
int headColumn(int n) { return n == 0 ? 107 : 117 + 9 * (n - 1); }

// Draws one copy of the text journal. The layout option decides whether documents print in detail,
// as day lines, or not at all. Every document still counts in totals_ for the closing block.
class TextJournal {
public:
    TextJournal(Frame& f, Database& db) : f_(f), out_(f.out), db_(db) {}

    // Two depth limits are in use. docLimit_ guards each document and the closing lines; dayLimit
    // guards day lines and the start of the closing block.
    void copy() {
        out_.print();
        f_.copyFont(QStringLiteral("Franklin Gothic Medium"));
        f_.heading = [this] { heading(); };
        heading();
        const Rows docs = SelectDocuments(db_, f_.p, f_.period);
        if (!docs.isEmpty()) {
            lastNumber_ = text(docs.first(), QStringLiteral("RNumber"));
            dayDate_ = docs.first().value(QStringLiteral("RecDate"));
        }
        docLimit_ = f_.limit(11520, 8640, 14400);
        const double dayLimit = f_.limit(9360, 8640, 12960);
        f_.documentsLeft = true;
        for (int i = 0; i < docs.size(); ++i) document(docs, i, dayLimit);
        f_.documentsLeft = false;
        if (f_.past(dayLimit)) f_.pageBreak();
        closing();
    }

private:
    // feeOpt 1 gives Detail and 2 gives ByDay. Any other value gives TotalOnly, which prints no
    // document or day lines, only headings, the closing totals and the receipts.
    enum class Layout { Detail, ByDay, TotalOnly };
    Layout layout() const {
        if (f_.p.feeOpt == 1) return Layout::Detail;
        return f_.p.feeOpt == 2 ? Layout::ByDay : Layout::TotalOnly;
    }

    void line(const QList<Item>& items) { out_.print(items); }
    void closingLine(const QList<Item>& items) {
        f_.closingCheck(docLimit_);
        out_.print(items);
    }

    void feeCaptions(QList<Item>& l) const { AddTextCaptions(l, 107, captions_); }

    void heading() {
        captions_ = FeeCaptions(db_);
        out_.setFontSize(10);
        out_.setFontBold(true);
        const QString county = f_.in.county;
        // The county is centred on column 81 and then shifted right by the six leading spaces.
        const int c = int(RoundHalfEven(81 - county.size() / 2.0));
        line({Tab{std::max(1, c)}, QStringLiteral("      ") + county + QStringLiteral("   ") + f_.p.Department});
        out_.setFontSize(8);
        line({Tab{11}, QStringLiteral("DATE:"), Tab{21}, f_.today(), Tab{36}, f_.timeOfDay(), Tab{56}, RangeText(f_.p),
              Tab{96}, QStringLiteral("FEE AND RECEPTION REPORT"), Tab{189}, QStringLiteral("Page:"), Tab{196},
              f_.pageNumber()});
        out_.setFontBold(false);
        line(TextUnderline(out_, 11));
        line({});
        if (layout() == Layout::Detail) {
            QList<Item> heads{Tab{11}, QStringLiteral("DOC #"),   Tab{25}, QStringLiteral("DocDATE"),
                              Tab{39}, QStringLiteral("RecDATE"), Tab{52}, QStringLiteral("RecHOUR"),
                              Tab{67}, QStringLiteral("DocType"), Tab{84}, QStringLiteral("BOOK"),
                              Tab{97}, QStringLiteral("PAGE")};
            feeCaptions(heads);
            line(heads);
            line({Tab{13}, QStringLiteral("GRANTOR"), Tab{56}, QStringLiteral("GRANTEE"), Tab{106},
                  QStringLiteral("RECEIVED FROM"), Tab{156}, QStringLiteral("RETURNED TO")});
            line(TextUnderline(out_, 11));
            line({});
        } else if (layout() == Layout::ByDay) {
            QList<Item> heads{Tab{36}, QStringLiteral("RecDATE")};
            feeCaptions(heads);
            line(heads);
            line(TextUnderline(out_, 11));
            line({});
        }
    }

    // side is one of the fixed table names passed by document(); the number is bound as a
    // parameter. The lowest rowid gives the first party entered.
    QString firstName(const char* side, const QString& number) {
        return text(db_.first(QStringLiteral("SELECT Name FROM %1 WHERE RNumber = ? ORDER BY rowid LIMIT 1")
                                  .arg(QLatin1String(side)),
                              {number}),
                    QStringLiteral("Name"));
    }

    void document(const Rows& docs, int i, double dayLimit) {
        const Row& d = docs.at(i);
        const QString number = text(d, QStringLiteral("RNumber"));
        const DocumentFees fees = DocumentFees::of(d);
        // The document is counted in every layout, so TotalOnly still fills the closing totals.
        totals_.add(d, fees, true);
        if (f_.past(docLimit_)) f_.pageBreak();

        if (layout() == Layout::Detail) {
            QList<Item> l;
            if (NumberOf(lastNumber_) + 1 < NumberOf(number)) l << Tab{9} << QStringLiteral("*");
            AddText(l, 11, number);
            AddText(l, 25, DateText(d.value(QStringLiteral("Date"))));
            AddText(l, 39, DateText(d.value(QStringLiteral("RecDate"))));
            AddText(l, 53, HourText(d.value(QStringLiteral("Time"))));
            AddText(l, 67, text(d, QStringLiteral("Type")));
            AddText(l, 87, text(d, QStringLiteral("RBook")));
            AddText(l, 97, text(d, QStringLiteral("RPage")));
            for (int n = 0; n < 10; ++n) AddAmount(l, lineColumn(n), AmountField(fees.fee[size_t(n)], kFeeLineMask, 8), 8);
            AddAmount(l, 197, AmountField(fees.total(), kDocTotalMask, 8), 8);
            AddText(l, 209, fees.mark());
            line(l);
        }
        if (layout() == Layout::ByDay) {
            // Day sums build up document by document. The day closes at the last document or when
            // the next recording date differs. For dates 3, 3, 4, the sums print at i = 1, reset,
            // and then print again at i = 2.
            for (int n = 0; n < 10; ++n) day_[size_t(n)] += fees.at(n);
            dayTotal_ += fees.total();
            dayDate_ = d.value(QStringLiteral("RecDate"));
            const bool closes = i + 1 == docs.size() ||
                                !SameDay(docs.at(i + 1).value(QStringLiteral("RecDate")), dayDate_);
            if (closes) dayLine(dayLimit);
        }
        if (layout() == Layout::Detail) {
            line({Tab{13}, firstName("grantor", number), Tab{56}, firstName("grantee", number), Tab{106},
                  text(d, QStringLiteral("ReceivedFrom")), Tab{156}, text(d, QStringLiteral("ReturnTo"))});
            line({});
        }
        // lastNumber_ is updated in every layout, although only Detail uses it for the gap star.
        lastNumber_ = number;
        if (layout() == Layout::Detail && i + 1 < docs.size()) {
            line(DashedSeparator(out_, 11));
        }
    }

    // The day line is checked against dayLimit, not docLimit_. Sums are cleared after printing so
    // the next day starts at zero.
    void dayLine(double dayLimit) {
        if (f_.past(dayLimit)) f_.pageBreak();
        QList<Item> l;
        AddText(l, 36, DateText(dayDate_));
        for (int n = 0; n < 10; ++n) AddAmount(l, headColumn(n), AmountField(day_[size_t(n)], kSumMask, 8), 8);
        AddAmount(l, 198, AmountField(dayTotal_, kSumMask, 8), 8);
        line(l);
        day_ = {};
        dayTotal_ = Money();
    }

    // The closing lines mirror the edit list's with columns shifted by 6. Receipts are indented by
    // 6, their total is placed at 81, and the grand total sits under the document total column at
    // 197.
    void closing() {
        closingLine(TextUnderline(out_, 11));
        closingLine({});
        QList<Item> caps;
        feeCaptions(caps);
        closingLine(caps);
        closingLine({});
        QList<Item> docsLine{Tab{11}, QStringLiteral("Total Number of Documents on Report :"), Tab{51},
                             CountField(double(totals_.docs)), Tab{71}, QStringLiteral("Totals for Report")};
        AddTextAmounts(docsLine, 107, totals_.fee, totals_.feeTotal(), kSumMask, kSumMask);
        closingLine(docsLine);
        closingLine({Tab{26}, QStringLiteral("  Recorded Documents :"), Tab{51}, CountField(double(totals_.recorded))});
        QList<Item> charged{Tab{26}, QStringLiteral("    "), Tab{71}, QStringLiteral("   Amount Charged")};
        AddTextAmounts(charged, 107, totals_.charged, totals_.chargedTotal(), kCashMask, kCashMask);
        closingLine(charged);
        QList<Item> cash{Tab{31}, QStringLiteral("Other Documents :"), Tab{51}, CountField(double(totals_.other)),
                         Tab{71}, QStringLiteral("      Amount Cash")};
        AddTextAmounts(cash, 107, totals_.cash, totals_.cashTotal(), kCashMask, kCashMask);
        closingLine(cash);
        closingLine({Tab{36}, QStringLiteral("Total Pages:"), Tab{54}, totals_.pages});

        Money receipts;
        if (!f_.p.Text1.isEmpty()) {
            receipts = TextReceiptsList(PeriodReceipts(db_, f_.p, f_.period, false), 6,
                                        [this](const QList<Item>& l) { closingLine(l); });
            closingLine({});
            QList<Item> total{Tab{11}, QStringLiteral("Total")};
            AddAmount(total, 81, AmountField(receipts, kCashMask, 8), 8);
            closingLine(total);
        }
        QList<Item> grand{Tab{171}, QStringLiteral("Grand Total")};
        AddAmount(grand, 197, AmountField(totals_.feeTotal() + receipts, kCashMask, 8), 8);
        closingLine(grand);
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

DirectPrintRun pvReport2(Database& db, const DirectPrintInput& in, const DirectPrintServices& s) {
    ReportSpec spec;
    spec.label = kTextJournalLabel;
    // Its lines reach 211 character cells of Franklin Gothic Medium 8 (the
    // total, the charge mark, the page number and the grand total at the
    // right): in a wider face standing in for it they pass the 11 inches of
    // a letter page, so the laser printer takes legal paper whichever paper
    // is chosen.
    spec.legalAlways = true;
    spec.heading = HeadingKind::AtPosition;
    spec.copy = [](Frame& f, Database& d) { TextJournal(f, d).copy(); };
    return RunDirectPrint(db, in, s, spec);
}

}  // namespace orv::legacy
