// The fee and reception edit list in fixed-pitch text: items at character
// columns of Courier New 8. Per document a block: its line with the fee
// amounts and marks, the parties beside the return-to lines and details,
// the relations, the notes and the location rows; a dashed separator between
// blocks. Then the copy's totals and the cash receipts of the period.
#include "core/Format.h"
#include "core/Helpers.h"
#include "legacy/DirectPrintSections.h"
#include "legacy/EditListSections.h"

namespace orv::legacy {

namespace {

using print::End;
using print::Item;
using print::Tab;

// Fee column n (0-based) of the document lines starts at character cell 101 + 9n, so fee 0 is at
// 101 and fee 9 at 182, leaving 191 for the document total and 203 for its mark. Each amount field
// is 8 cells wide inside its 9-cell step.
int amountColumn(int n) { return 101 + 9 * n; }

// Draws one copy of the edit list through the frame. The frame is given heading() as its heading
// callback. Fields carry state from document to document: the running copy totals, the previous
// document number for the gap mark, and the page depth limit.
class TextEditList {
public:
    TextEditList(Frame& f, Database& db) : f_(f), out_(f.out), db_(db) {}

    // The order matters. The font is set before the first heading is drawn. lastNumber_ is seeded
    // before the loop, and documentsLeft stays true only while document blocks print, then turns
    // false before the totals and receipts.
    void copy() {
        f_.copyFont(QStringLiteral("Courier New"));
        f_.heading = [this] { heading(); };
        heading();
        const Rows docs = SelectDocuments(db_, f_.p, f_.period);
        // Seeding with the first document's own number keeps the gap star off the first block: for
        // 1200, NumberOf(1200) > 1200 + 1 is false.
        if (!docs.isEmpty()) lastNumber_ = text(docs.first(), QStringLiteral("RNumber"));
        f_.vPage = 1;
        // limit_ is the depth past which checkPage starts a new page, picked by the frame from
        // these three depths.
        limit_ = f_.limit(10800, 8640, 12960);
        f_.documentsLeft = true;
        for (int i = 0; i < docs.size(); ++i) {
            block(docs.at(i));
            // Updated after each block, so 1200 followed by 1203 marks the second block (1203 >
            // 1201), while 1200 followed by 1201 does not.
            lastNumber_ = text(docs.at(i), QStringLiteral("RNumber"));
            // The dashed separator goes only between blocks; the last block runs straight into the
            // totals.
            if (i + 1 < docs.size()) {
                line(DashedSeparator(out_, 5));
            }
        }
        f_.documentsLeft = false;
        totals();
        receipts();
    }

private:
    // End::LineEnd finishes the line. End::Stay, used for the relation labels and the overflow
    // party rows, keeps the position so the next items print beside them.
    void line(const QList<Item>& items, End end = End::LineEnd) { out_.print(items, end); }
    void checkPage() {
        if (f_.past(limit_)) f_.pageBreak();
    }
    // The closing lines use the frame's closingCheck against limit_ instead of checkPage, and the
    // receipts list prints through this too.
    void closingLine(const QList<Item>& items) {
        f_.closingCheck(limit_);
        out_.print(items);
    }
    // The captions start at column 101, the same as amountColumn(0), so each fee caption stands
    // over its amount column.
    void captions(QList<Item>& l) const { AddTextCaptions(l, 101, captions_); }

    // Captions are reloaded from the database on every heading. The county is centred on column 74
    // with half-even rounding: 9 characters give 69.5, which rounds to 70; 11 characters give
    // 68.5, which rounds to 68. std::max keeps the tab at 1 or more for very long names.
    void heading() {
        captions_ = FeeCaptions(db_);
        out_.setFontSize(10);
        out_.setFontBold(true);
        const QString county = f_.in.county;
        const int c = int(RoundHalfEven(74 - county.size() / 2.0));
        line({Tab{std::max(1, c)}, county + QStringLiteral("   ") + f_.p.Department});
        out_.setFontSize(8);
        line({Tab{5}, QStringLiteral("DATE:"), Tab{15}, f_.today(), Tab{30}, f_.timeOfDay(), Tab{50}, RangeText(f_.p),
              Tab{80}, QStringLiteral("FEE AND RECEPTION EDIT LIST"), Tab{183}, QStringLiteral("Page:"), Tab{190},
              f_.pageNumber()});
        out_.setFontBold(false);
        line(TextUnderline(out_, 5));
        line({});
        QList<Item> heads{Tab{5},  QStringLiteral("DOC #"),   Tab{19}, QStringLiteral("DocDATE"),
                          Tab{33}, QStringLiteral("RecDATE"), Tab{46}, QStringLiteral("RecHOUR"),
                          Tab{61}, QStringLiteral("DocType"), Tab{78}, QStringLiteral("BOOK"),
                          Tab{91}, QStringLiteral("PAGE")};
        captions(heads);
        line(heads);
        line({Tab{7}, QStringLiteral("GRANTORS"), Tab{55}, QStringLiteral("GRANTEES"), Tab{100},
              QStringLiteral("RETURN TO NAME & ADDRESS")});
        line(TextUnderline(out_, 5));
    }

    // The document is counted in the copy totals before any page check. Only the fee line is
    // checked here; parties, relations and locations check again row by row.
    void block(const Row& d) {
        const QString number = text(d, QStringLiteral("RNumber"));
        const DocumentFees fees = DocumentFees::of(d);
        totals_.add(d, fees, true);
        const std::array<QString, 4> returnTo = ReturnLines(d);
        checkPage();
        QList<Item> l;
        // Marks a break in the numbering: the star appears when this number is more than one past
        // the previous document's.
        if (NumberOf(number) > NumberOf(lastNumber_) + 1) l << Tab{3} << QStringLiteral("*");
        AddText(l, 5, number);
        AddText(l, 19, DateText(d.value(QStringLiteral("Date"))));
        AddText(l, 33, DateText(d.value(QStringLiteral("RecDate"))));
        AddText(l, 47, HourText(d.value(QStringLiteral("Time"))));
        AddText(l, 61, text(d, QStringLiteral("Type")));
        AddText(l, 81, text(d, QStringLiteral("RBook")));
        AddText(l, 91, text(d, QStringLiteral("RPage")));
        for (int n = 0; n < 10; ++n) AddAmount(l, amountColumn(n), AmountField(fees.fee[size_t(n)], kFeeLineMask, 8), 8);
        AddAmount(l, 191, AmountField(fees.total(), kEditTotalMask, 8), 8);
        AddText(l, 203, fees.mark());
        line(l);
        parties(d, number, returnTo);
        if (f_.p.Relate) relations(number);
        notesAndLegals(d, number);
    }

    void parties(const Row& d, const QString& number, const std::array<QString, 4>& returnTo) {
        const Rows grantors = PartyRows(db_, QStringLiteral("grantor"), number);
        const Rows grantees = PartyRows(db_, QStringLiteral("grantee"), number);
        // Label and value columns of a document detail: row 2 uses 152/160, row 3 uses 155/167,
        // rows 4 and 5 use 159/167.
        const auto labelColumns = [](int row) -> std::pair<int, int> {
            switch (row) {
            case 2: return {152, 160};
            case 3: return {155, 167};
            default: return {159, 167};
            }
        };
        for (int row = 2, k = 0; k < grantors.size() || k < grantees.size() || row <= 5; ++row, ++k) {
            checkPage();
            QList<Item> l;
            if (k < grantors.size()) AddText(l, 7, text(grantors.at(k), QStringLiteral("Name")));
            if (k < grantees.size()) AddText(l, 55, text(grantees.at(k), QStringLiteral("Name")));
            if (row > 5) {
                line(l, End::Stay);   // the next row's first column moves to a new line
                continue;
            }
            AddText(l, 100, returnTo[size_t(row - 2)]);
            // When DetailOfRow gives nothing for this row, the line holds only names and the
            // return-to text.
            if (const std::optional<DocDetail> detail = DetailOfRow(d, row)) {
                const auto [labelAt, valueAt] = labelColumns(row);
                AddText(l, labelAt, detail->label);
                AddText(l, valueAt, detail->value);
            }
            line(l);
        }
        line({});
    }

    // The Book/Page/Number heads print at most once per document. headsShown skips them before
    // RELATE FROM when RELATE TO rows printed them already. With no rows on either side, nothing
    // prints.
    void relations(const QString& number) {
        const QList<Item> heads{Tab{70}, QStringLiteral("Book"), Tab{80}, QStringLiteral("Page"), Tab{90},
                                QStringLiteral("Number")};
        bool headsShown = false;
        const Rows to = RelateToRows(db_, number);
        for (int i = 0; i < to.size(); ++i) {
            checkPage();
            if (i == 0) {   // the heads and the label stay with the first row
                line(heads);
                headsShown = true;
                line({Tab{55}, QStringLiteral("RELATE TO:")}, End::Stay);
            }
            const Row& r = to.at(i);
            line({Tab{70}, text(r, QStringLiteral("RelateToBook")), Tab{80}, text(r, QStringLiteral("RelateToPage")),
                  Tab{90}, text(r, QStringLiteral("RelateToNumber"))});
        }
        const Rows from = RelateFromRows(db_, number);
        for (int i = 0; i < from.size(); ++i) {
            checkPage();
            if (i == 0) {
                if (!headsShown) line(heads);
                line({Tab{53}, QStringLiteral("RELATE FROM:")}, End::Stay);
            }
            const Row& r = from.at(i);
            line({Tab{70}, text(r, QStringLiteral("RBook")), Tab{80}, text(r, QStringLiteral("RPage")), Tab{90},
                  text(r, QStringLiteral("RNumber"))});
        }
    }

    // Notes wrap at column 20, followed by a blank line, only when the Notes option is set. The
    // location heading prints only when rows exist and is not repeated after a page break inside
    // the rows.
    void notesAndLegals(const Row& d, const QString& number) {
        if (f_.p.Notes) {
            for (const QString& piece : WrapText(text(d, QStringLiteral("Notes")))) line({Tab{20}, piece});
            line({});
        }
        const QStringList caps = ExtraCaptions(db_);
        const Rows rows = LocationRows(db_, number);
        if (rows.isEmpty()) return;
        line({Tab{10}, QStringLiteral("Lot"), Tab{15}, QStringLiteral("Blk"), Tab{20}, QStringLiteral("City"), Tab{51},
              QStringLiteral("Subdivision"), Tab{92}, QStringLiteral("Twp"), Tab{100}, QStringLiteral("Rge"), Tab{108},
              QStringLiteral("Sec"), Tab{120}, QStringLiteral("Legal")});
        for (const Row& r : rows) {
            checkPage();
            line({Tab{10}, text(r, QStringLiteral("Lot")), Tab{15}, text(r, QStringLiteral("Block")), Tab{20},
                  TrimmedRight(text(r, QStringLiteral("City"))), Tab{51}, text(r, QStringLiteral("Subdivision")),
                  Tab{92}, text(r, QStringLiteral("Twp")), Tab{100}, text(r, QStringLiteral("Rge")), Tab{108},
                  text(r, QStringLiteral("Sec")), Tab{120}, text(r, QStringLiteral("Legal"))});
            // caps is indexed 0 to 2 directly, so ExtraCaptions must return at least three
            // entries. The extra line prints only when one of the three values is non-empty.
            const QString pin = text(r, QStringLiteral("Pin")), geo = text(r, QStringLiteral("Geo")),
                          cos = text(r, QStringLiteral("CoS"));
            if (!pin.isEmpty() || !geo.isEmpty() || !cos.isEmpty())
                line({Tab{20}, TrimmedRight(caps[0]) + QStringLiteral(": ") + pin, Tab{51},
                      TrimmedRight(caps[1]) + QStringLiteral(": ") + geo, Tab{92},
                      TrimmedRight(caps[2]) + QStringLiteral(": ") + cos});
            if (f_.p.legal)
                for (const QString& piece : WrapText(text(r, QStringLiteral("LegalLong")))) line({Tab{20}, piece});
        }
    }

    // The totals block gets its own depth test before any line prints. After that, each line goes
    // through closingLine. The caption row repeats the fee captions over the sum columns.
    void totals() {
        if (f_.past(f_.limit(8640, 8640, 12960))) f_.pageBreak();
        closingLine(TextUnderline(out_, 5));
        closingLine({});
        QList<Item> caps;
        captions(caps);
        closingLine(caps);
        closingLine({});
        QList<Item> docsLine{Tab{5}, QStringLiteral("Total Number of Documents on Report:"), Tab{45},
                             CountField(double(totals_.docs)), Tab{65}, QStringLiteral("Totals for Report")};
        AddTextAmounts(docsLine, 101, totals_.fee, totals_.feeTotal(), kSumMask, kCashMask);
        closingLine(docsLine);
        closingLine({Tab{22}, QStringLiteral("Recorded Documents:"), Tab{45}, CountField(double(totals_.recorded))});
        QList<Item> charged{Tab{20}, QStringLiteral("     "), Tab{65}, QStringLiteral("Amount Charged")};
        AddTextAmounts(charged, 101, totals_.charged, totals_.chargedTotal(), kCashMask, kCashMask);
        closingLine(charged);
        QList<Item> cash{Tab{25}, QStringLiteral("Other Documents:"), Tab{45}, CountField(double(totals_.other)),
                         Tab{65}, QStringLiteral("Amount Cash")};
        AddTextAmounts(cash, 101, totals_.cash, totals_.cashTotal(), kCashMask, kCashMask);
        closingLine(cash);
        closingLine({Tab{29}, QStringLiteral("Total Pages:"), Tab{48}, totals_.pages});
    }

    // Without Text1 no receipts print, cash stays a default Money, and the grand total equals the
    // fee total. The receipt total is printed with a mask that keeps cents.
    void receipts() {
        Money cash;
        if (!f_.p.Text1.isEmpty()) {
            cash = TextReceiptsList(PeriodReceipts(db_, f_.p, f_.period, false), 0,
                                    [this](const QList<Item>& l) { closingLine(l); });
            closingLine({});
            // The receipts' total keeps its cents.
            QList<Item> total{Tab{5}, QStringLiteral("Total")};
            AddAmount(total, 65, AmountField(cash, QStringLiteral("#,###0.00"), 8), 8);
            closingLine(total);
        }
        QList<Item> grand{Tab{177}, QStringLiteral("Grand Total")};
        AddAmount(grand, 191, AmountField(totals_.feeTotal() + cash, kCashMask, 8), 8);
        closingLine(grand);
    }

    Frame& f_;
    print::DirectPrinter& out_;
    Database& db_;
    QStringList captions_;
    CopyTotals totals_;
    QString lastNumber_;
    double limit_ = 0;
};

}  // namespace

// Each call of spec.copy builds a fresh TextEditList, so its totals and previous number start
// empty. Legal paper is always used, and the heading is drawn at the current position.
DirectPrintRun pvReport1(Database& db, const DirectPrintInput& in, const DirectPrintServices& s) {
    ReportSpec spec;
    spec.label = kEditLabel;
    // 203 columns of Courier New 8 need 14-inch lines: letter would cut the
    // totals, marks and details.
    spec.legalAlways = true;
    spec.heading = HeadingKind::AtPosition;
    spec.copy = [](Frame& f, Database& d) { TextEditList(f, d).copy(); };
    return RunDirectPrint(db, in, s, spec);
}

}  // namespace orv::legacy
