// The fee and reception edit list drawn with rules: text at positions in
// twips in Franklin Gothic Medium 8 under a ruled heading drawn at fixed
// heights. Per document a block: its line, the parties beside the return-to
// lines and details, the relations, the notes and the location rows; a
// dashed rule between blocks. Then the copy's totals (later headings show a
// single heavy rule) and the cash receipts of the period.
#include "core/Format.h"
#include "legacy/DirectPrintSections.h"
#include "legacy/EditListSections.h"

namespace orv::legacy {

namespace {

// Prints each copy of the fee and reception edit list by drawing text and rules straight onto the
// frame at twip positions. copy() sets the order: the heading, one block per selected document
// with dashed rules between blocks, the copy's totals, then the period's cash receipts and a grand
// total. The frame's heading hook calls heading() again, and mode_ picks its form: the full column
// heading while documents print, and a bare heavy rule once totals() sets mode_ to 2. checkPage()
// breaks the page when the drawing depth passes limit_. totals_ collects each document's fees as
// its block starts.
class GraphicEditList {
public:
    GraphicEditList(Frame& f, Database& db) : f_(f), out_(f.out), db_(db) {}

    void copy() {
        f_.copyFont(QStringLiteral("Courier New"));
        // Mode 1 selects the full heading. It must be set before heading() runs here, and it holds
        // for later pages until totals() changes it.
        mode_ = 1;
        // The frame calls this hook, so a heading drawn on a later page uses whatever mode_ holds
        // at that moment.
        f_.heading = [this] { heading(); };
        heading();
        const Rows docs = SelectDocuments(db_, f_.p, f_.period);
        // Seeding this with the first document's own number keeps the first block from being
        // starred as a gap.
        if (!docs.isEmpty()) lastNumber_ = text(docs.first(), QStringLiteral("RNumber"));
        f_.vPage = 1;
        // limit_ is the depth past which checkPage() starts a new page; Frame::limit derives it
        // from the three depths given.
        limit_ = f_.limit(10800, 10800, 12960);
        f_.documentsLeft = true;
        for (int i = 0; i < docs.size(); ++i) {
            block(docs.at(i));
            // This is updated after the block, so the next block's gap test compares against the
            // number just printed.
            lastNumber_ = text(docs.at(i), QStringLiteral("RNumber"));
            // The dashed rule goes only between blocks; after the last block, totals() draws its
            // own solid rule.
            if (i + 1 < docs.size()) {
                out_.setDashed(true);
                out_.setDrawWidth(1);
                f_.down(300);
                f_.rule(kDrawnMargin + 200, kDrawnMargin + 14700, 1);
                f_.down(200);
                // Turning dashes off again keeps later rules solid, including those of a heading
                // drawn on a new page.
                out_.setDashed(false);
            }
        }
        f_.documentsLeft = false;
        totals();
        receipts();
    }

private:
    // Only a depth strictly past limit_ breaks the page; a line that starts at limit_ still prints
    // on this page.
    void checkPage() {
        if (f_.past(limit_)) f_.pageBreak();
    }
    void heading() {
        // The fee captions are read again for each heading, and totals() reuses the last ones
        // read.
        captions_ = FeeCaptions(db_);
        DrawnHeadingTop(f_, QStringLiteral("FEE AND RECEPTION EDIT LIST"), kDrawnMargin + 6000, 350);
        // Once totals() has set mode_ to 2, later pages show only the heavy rule and no column
        // captions.
        if (mode_ != 1) {
            f_.down(250);
            f_.rule(kDrawnMargin + 200, kDrawnMargin + 14700, 5);
            f_.down(200);
        } else {
            f_.down(300);
            f_.rule(kDrawnMargin + 200, kDrawnMargin + 14700, 2);
            f_.down(100);
            // These are offsets from kDrawnMargin that match where block() draws each value.
            const std::pair<double, const char*> heads[] = {{200, "Doc #"},   {1000, "DocDATE"}, {2000, "RecDATE"},
                                                            {3000, "RecHOUR"}, {4000, "DocType"}, {6000, "Book"},
                                                            {7000, "Page"}};
            for (const auto& [x, caption] : heads) f_.at(kDrawnMargin + x, QString::fromLatin1(caption));
            // QStringList::value returns an empty string past the end of the list, so fewer than
            // ten captions leave blank columns instead of failing.
            for (int n = 0; n < 10; ++n) f_.at(DrawnFeeX(n), captions_.value(n));
            f_.at(kDrawnMargin + 14000, QStringLiteral("Total"));
            f_.down(150);
            // The party column heads appear only with fee option 1, but parties() prints the names
            // under any option.
            if (f_.p.feeOpt == 1) {
                f_.at(kDrawnMargin + 500, QStringLiteral("GRANTOR"));
                f_.at(kDrawnMargin + 3500, QStringLiteral("GRANTEE"));
                f_.at(kDrawnMargin + 8000, QStringLiteral("RETURNED TO"));
            }
            f_.down(250);
            f_.rule(kDrawnMargin + 200, kDrawnMargin + 14700, 5);
            f_.down(100);
        }
        f_.down(100);
        // This resets the horizontal position and bold, so the first block starts at the left
        // margin in regular weight.
        out_.setCurrentX(0);
        out_.setFontBold(false);
    }

    void block(const Row& d) {
        const QString number = text(d, QStringLiteral("RNumber"));
        const DocumentFees fees = DocumentFees::of(d);
        // Each document is counted once, as its block starts, whatever is printed for it.
        totals_.add(d, fees, true);
        const std::array<QString, 4> returnTo = ReturnLines(d);
        checkPage();
        // A star marks a gap in numbering. After 1005, number 1007 gives 1006 < 1007 and a star;
        // number 1006 gives 1006 < 1006 and no star. A repeated or lower number gets no star.
        if (NumberOf(lastNumber_) + 1 < NumberOf(number)) f_.at(kDrawnMargin, QStringLiteral("*"));
        f_.at(kDrawnMargin + 200, number);
        // The document date is skipped when it is Null; the recording date and hour are drawn
        // whatever they hold.
        if (!d.isNull(QStringLiteral("Date"))) f_.at(kDrawnMargin + 1050, DateText(d.value(QStringLiteral("Date"))));
        f_.at(kDrawnMargin + 2000, DateText(d.value(QStringLiteral("RecDate"))));
        f_.at(kDrawnMargin + 3000, HourText(d.value(QStringLiteral("Time"))));
        f_.at(kDrawnMargin + 4000, text(d, QStringLiteral("Type")).left(20));
        f_.at(kDrawnMargin + 6000, text(d, QStringLiteral("RBook")));
        f_.at(kDrawnMargin + 7000, text(d, QStringLiteral("RPage")));
        // Each fee is right-aligned 500 past its column's start, the same edge the totals use
        // through DrawnFeeX(0) + 500.
        for (int n = 0; n < 10; ++n) f_.rightTo(DrawnFeeX(n) + 500, AmountField(fees.fee[size_t(n)], kFeeLineMask, 8));
        f_.rightTo(kDrawnMargin + 14500, AmountField(fees.total(), kEditTotalMask, 8));
        // The mark sits just right of the total's right edge at 14500.
        f_.at(kDrawnMargin + 14600, fees.mark());
        // A step of 240 twips is the line height used for every text line of the list.
        f_.down(240);
        parties(d, number, returnTo);
        // Relations print only with the Relate option. Notes and locations always follow, each
        // governed by its own options.
        if (f_.p.Relate) relations(number);
        notesAndLegals(d, number);
    }

    void parties(const Row& d, const QString& number, const std::array<QString, 4>& returnTo) {
        const Rows grantors = PartyRows(db_, QStringLiteral("grantor"), number);
        const Rows grantees = PartyRows(db_, QStringLiteral("grantee"), number);
        // row runs from 2 while k runs from 0. The loop continues while either name list has
        // entries left or row is at most 5, so at least four lines print. Example: 6 grantors and
        // 1 grantee give six lines (rows 2 to 7), with return-to lines and details only on rows 2
        // to 5. No names at all gives rows 2 to 5 alone.
        for (int row = 2, k = 0; k < grantors.size() || k < grantees.size() || row <= 5; ++row, ++k) {
            checkPage();
            // Names are cut to 32 characters to fit their columns.
            if (k < grantors.size()) f_.at(kDrawnMargin + 500, text(grantors.at(k), QStringLiteral("Name")).left(32));
            if (k < grantees.size()) f_.at(kDrawnMargin + 3500, text(grantees.at(k), QStringLiteral("Name")).left(32));
            if (row <= 5) {
                // row - 2 maps rows 2 to 5 onto returnTo indices 0 to 3, and empty return-to lines
                // are skipped.
                if (const QString& l = returnTo[size_t(row - 2)]; !l.isEmpty()) f_.at(kDrawnMargin + 8000, l);
                // DetailOfRow decides per row whether a detail prints; a row without one leaves
                // those columns blank.
                if (const std::optional<DocDetail> detail = DetailOfRow(d, row)) {
                    f_.at(kDrawnMargin + 11000, detail->label);
                    // A long description or received-from name on letter paper
                    // is drawn smaller rather than past the page's edge.
                    f_.atWithinPage(kDrawnMargin + (row == 5 ? 11500 : 12000), detail->value);
                }
            }
            // Every line steps down, even one whose columns are all blank, so the four-line
            // minimum holds.
            f_.down(240);
        }
    }

    // Draws one line of the relation table at the book, page and number columns and steps down. It
    // serves both the column heads and the data rows.
    void relationRow(const QString& book, const QString& page, const QString& number) {
        f_.at(kDrawnMargin + 5000, book);
        f_.at(kDrawnMargin + 6000, page);
        f_.at(kDrawnMargin + 7000, number);
        f_.down(240);
    }

    void relations(const QString& number) {
        bool headsShown = false;
        // Relate-to rows come first, and the column heads are drawn at most once across both
        // lists.
        const Rows to = RelateToRows(db_, number);
        for (int i = 0; i < to.size(); ++i) {
            checkPage();
            if (i == 0) {   // the heads and the label stay with the first row
                relationRow(QStringLiteral("Book"), QStringLiteral("Page"), QStringLiteral("Number"));
                headsShown = true;
                // The label is drawn after the heads' line has stepped down, so it shares a line
                // with the first relation.
                f_.at(kDrawnMargin + 3500, QStringLiteral("RELATE TO:"));
            }
            const Row& r = to.at(i);
            relationRow(text(r, QStringLiteral("RelateToBook")), text(r, QStringLiteral("RelateToPage")),
                        text(r, QStringLiteral("RelateToNumber")));
        }
        const Rows from = RelateFromRows(db_, number);
        for (int i = 0; i < from.size(); ++i) {
            checkPage();
            if (i == 0) {
                // Relate-from rows reuse the heads already drawn when relate-to rows came before
                // them.
                if (!headsShown) relationRow(QStringLiteral("Book"), QStringLiteral("Page"), QStringLiteral("Number"));
                f_.at(kDrawnMargin + 3500, QStringLiteral("RELATE FROM:"));
            }
            const Row& r = from.at(i);
            relationRow(text(r, QStringLiteral("RBook")), text(r, QStringLiteral("RPage")), text(r, QStringLiteral("RNumber")));
        }
    }

    void wrapped(double x, const QString& t) {
        // Each piece returned by WrapText gets a line of its own at x.
        for (const QString& piece : WrapText(t)) {
            f_.at(x, piece);
            f_.down(240);
        }
    }

    void notesAndLegals(const Row& d, const QString& number) {
        if (f_.p.Notes) wrapped(kDrawnMargin + 200, text(d, QStringLiteral("Notes")));
        // caps needs at least three captions; the first three label the Pin, Geo and CoS values
        // below.
        const QStringList caps = ExtraCaptions(db_);
        const Rows rows = LocationRows(db_, number);
        // A document without location rows gets neither the blank line nor the location heading.
        if (rows.isEmpty()) return;
        f_.down(240);
        // The location heading is drawn once per document and is not repeated after a page break
        // inside the rows.
        const std::pair<double, const char*> heads[] = {{1000, "Lot"}, {1500, "Blk"}, {2000, "City"},
                                                        {6000, "Subdivision"}, {8500, "Twp"}, {9000, "Rge"},
                                                        {9500, "Sec"}, {10000, "Legal"}};
        for (const auto& [x, caption] : heads) f_.at(kDrawnMargin + x, QString::fromLatin1(caption));
        f_.down(240);
        for (const Row& r : rows) {
            checkPage();
            f_.at(kDrawnMargin + 1000, text(r, QStringLiteral("Lot")));
            f_.at(kDrawnMargin + 1500, text(r, QStringLiteral("Block")));
            // Only the city is trimmed of trailing blanks.
            f_.at(kDrawnMargin + 2000, TrimmedRight(text(r, QStringLiteral("City"))));
            f_.at(kDrawnMargin + 6000, text(r, QStringLiteral("Subdivision")));
            f_.at(kDrawnMargin + 8500, text(r, QStringLiteral("Twp")));
            f_.at(kDrawnMargin + 9000, text(r, QStringLiteral("Rge")));
            f_.at(kDrawnMargin + 9500, text(r, QStringLiteral("Sec")));
            f_.at(kDrawnMargin + 10000, text(r, QStringLiteral("Legal")));
            f_.down(240);
            const QString pin = text(r, QStringLiteral("Pin")), geo = text(r, QStringLiteral("Geo")),
                          cos = text(r, QStringLiteral("CoS"));
            // The extra line prints when any of the three values is present. It then shows all
            // three captions, blank values included.
            if (!pin.isEmpty() || !geo.isEmpty() || !cos.isEmpty()) {
                f_.at(kDrawnMargin + 2000, TrimmedRight(caps[0]) + QStringLiteral(": ") + pin);
                f_.at(kDrawnMargin + 6000, TrimmedRight(caps[1]) + QStringLiteral(": ") + geo);
                f_.at(kDrawnMargin + 8500, TrimmedRight(caps[2]) + QStringLiteral(": ") + cos);
                f_.down(240);
            }
            // The long legal description prints, wrapped, only with the legal option.
            if (f_.p.legal) wrapped(kDrawnMargin + 2000, text(r, QStringLiteral("LegalLong")));
        }
    }

    void totals() {
        out_.setDashed(false);
        f_.down(200);
        // A solid rule under the last block, with dashes turned off just above.
        f_.rule(kDrawnMargin + 200, kDrawnMargin + 14700, 2);
        f_.down(200);
        // From here on, any page break's heading is the short form.
        mode_ = 2;
        f_.closingCheck(limit_);
        // A caption row over the totals' amounts, at the same fee columns the blocks use.
        for (int n = 0; n < 10; ++n) f_.at(DrawnFeeX(n), captions_.value(n));
        f_.at(kDrawnMargin + 14000, QStringLiteral("Total"));
        f_.down(200);
        out_.print();
        TotalsPlaces places;
        places.countX = kDrawnMargin + 1000;
        // These label places are plain offsets, while countX and totalEnd include kDrawnMargin.
        places.label1X = 2000;
        places.label2X = 6000;
        // Amounts end where the blocks' fees end, with amountStep 600 between columns.
        places.amountEnd = DrawnFeeX(0) + 500;
        places.amountStep = 600;
        places.totalEnd = kDrawnMargin + 14500;
        places.pagesAsNumber = true;
        DrawnTotals(f_, totals_, places, limit_);
    }

    void receipts() {
        Money cash;
        // Receipts are listed only when Text1 is set. Otherwise cash stays default-constructed and
        // only the fee total feeds the grand total.
        if (!f_.p.Text1.isEmpty()) {
            const Rows rows = PeriodReceipts(db_, f_.p, f_.period, true);
            DrawnReceiptsHeading(f_, limit_);
            cash = DrawnReceiptsList(f_, rows, limit_, false);
        }
        out_.setFontBold(true);
        f_.at(kDrawnMargin + 9000, QStringLiteral("Grand Total"));
        // The grand total, the copy's fee total plus the listed receipts, is placed 500 right of
        // the printer's current X after the caption.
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
    // Each copy builds a new GraphicEditList, so its totals, gap tracking and heading mode start
    // afresh.
    spec.copy = [](Frame& f, Database& d) { GraphicEditList(f, d).copy(); };
    return RunDirectPrint(db, in, s, spec);
}

}  // namespace orv::legacy
