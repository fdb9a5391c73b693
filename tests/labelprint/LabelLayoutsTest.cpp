// The built-in recording label layouts on a recording printer: paper, font,
// texts and print jobs per layout, over one fixture document.
#include <QPainterPath>
#include <gtest/gtest.h>

#include "labelprint/LabelLayouts.h"
#include "labelprint/LabelText.h"
#include "platform/report/TwipMetrics.h"
#include "support/ReportKit.h"
#include "support/TestRun.h"

namespace orv {
namespace {

using labels::LabelContext;

// One document serves every layout case. Page 0034 with 3 pages gives last page 36, as in "34-
// 36". The time with seconds is masked to 02:05 PM, returnto and returnadd1 carry trailing blanks,
// fileno 0012 prints as 12 in layout 34, and date is what layout 33 prints after DATE ISSUED.
LabelRecord fixtureDoc() {
    LabelRecord r;
    r.docid = "000120";
    r.book = "12";
    r.page = "0034";
    r.pagecount = "3";
    r.fees = "13.00";
    r.recdate = "01/03/2005";
    r.rectime = "2:05:09 PM";
    r.county = "Marlow County";
    r.countyseat = "Marlow";
    r.clerk = "ANN LEE";
    r.returnto = "JONES LAW  ";
    r.returnadd1 = "1 MAIN ST ";
    r.returnadd2 = "SUITE 2";
    r.returnadd3 = "MARLOW ND";
    r.fileno = "0012";
    r.date = QDate(2026, 12, 13);
    return r;
}

// Holds the jobs one recording target received, one page list per job. Each printLabel call fills
// a new one.
struct Printed {
    QList<report::PageList> jobs;
    // The texts of job j's page p, in drawing order.
    QStringList texts(int j = 0, int p = 0) const { return test::items(jobs.at(j).at(p), QStringLiteral("print")); }
    // at() expects the job and page to exist, so callers check the job count first.
    const report::Page& page(int j = 0, int p = 0) const { return jobs.at(j).at(p); }
};

// Every call builds its own target and printer, so jobs never carry over between calls. user fills
// the "By  mjones  Deputy" lines of layouts 110 to 113. A false result fails the test, but the
// jobs recorded so far are still returned.
Printed printLabel(const QString& code, const LabelRecord& r, const QString& user = QStringLiteral("mjones")) {
    print::RecordingTarget target;
    report::TwipMetrics metrics;
    print::DirectPrinter p(target, metrics);
    const LabelContext c{r, user, [] { return true; }};
    EXPECT_TRUE(labels::PrintBuiltInLabel(code, c, p)) << code.toStdString();
    return {target.jobs};
}

class LabelLayoutsTest : public ::testing::Test {
protected:
    test::TestRun t{test::TestRun::Data::None};
};

// One built-in layout and what its first job must show. jobs is 3 for the per-page layouts because
// the fixture has 3 pages.
struct LayoutCase {
    const char* code;
    int jobs;
    QSize paper;           // width x height of the first page, twips; empty: the printer's own
    const char* font;
    double size;
    QStringList firstTexts;   // the first job's first page, drawn in this order
};

TEST_F(LabelLayoutsTest, EveryLayoutPrintsItsPaperFontAndLines) {
    // Blank signature rules of 22, 26 and 9 underscores, which several layouts share.
    const QString u22(22, '_'), u26(26, '_'), u9(9, '_');
    // Paper is in twips, 1440 to the inch: 7200 x 1920 is 5 by about 1.33 inches, and 8640 x 1560
    // is 6 by about 1.08 inches.
    const LayoutCase cases[] = {
        {"1", 1, {7200, 1920}, "Franklin Gothic Medium", 12,
         {"000120             Fee $ 13.00", "Marlow County", "Recorded 01/03/2005 At 02:05 PM",
          "ANN LEE,  Clerk and Recorder", "By " + u22 + " Deputy"}},
        {"2", 1, {10080, 720}, "Courier New", 12,
         {"000120", "B-12 P-0034", "01/03/2005", "02:05 PM", "PG 1 of 3", "Fee $ 13.00", "ANN LEE, Marlow County CLERK"}},
        {"3", 1, {11520, 720}, "Courier New", 12,
         {"000120", "B-12 P-0034", "01/03/2005", "02:05 PM", "PG  1 of 3", "Fee $ 13.00", "ANN LEE, Marlow County CLERK"}},
        {"4", 1, {}, "Arial", 10,
         {"000120", "B-12 P-0034", "01/03/2005", "02:05 PM", "PG 1 of 3", "Fee $ 13.00", "ANN LEE, Marlow County CLERK"}},
        {"7", 1, {}, "Courier New", 12,
         {"000120  B-12 P-0034  01/03/2005  02:05 PM  3 Pages  Fee $ 13.00",
          "ANN LEE, Marlow County CLERK  By " + u22 + " Deputy"}},
        {"9", 1, {8640, 1560}, "Franklin Gothic Medium", 10,
         {"000120  Fee: $ 13.00  3 Pages  Book 12 Page  0034", "Marlow County Recorded 01/03/2005 At 02:05 PM",
          "ANN LEE, Clk & Rcdr By " + u26, "Return to:", "JONES LAW   1 MAIN ST", "SUITE 2   MARLOW ND"}},
        {"11", 1, {7200, 1560}, "Courier New", 10,
         {"000120     B-12 P-0034", "Marlow County    Fee $ 13.00", "Filed 01/03/2005 At 02:05 PM",
          "ANN LEE,  Clerk and Recorder", "By " + u22 + ", Deputy"}},
        {"12pg", 3, {8640, 1560}, "Franklin Gothic Medium", 16,
         {"000120    Roll - 12  Page -  34", "Recorded 01/03/2005 At 02:05 PM",
          "ANN LEE, Marlow County Clerk and Recorder", "Fee: $ 13.00, By " + QString(33, '_') + "  "}},
        {"14", 1, {8640, 1560}, "Franklin Gothic Medium", 15,
         {"000120  Fee: $ 13.00  Bk 12 Pg 0034", "Marlow County Filed 01/03/2005 At 02:05 PM",
          "ANN LEE, Clk & Rcdr By " + u26, "Return to:", "JONES LAW   1 MAIN ST", "SUITE 2   MARLOW ND"}},
        {"14-2", 1, {8640, 1560}, "Franklin Gothic Medium", 13,
         {"000120  Fee: $ 13.00   " + QString(19, '_'), "Marlow County Filed 01/03/2005 At 02:05 PM",
          "ANN LEE, Clk & Rcdr By " + u9}},
        {"16pg", 3, {8640, 1560}, "Franklin Gothic Medium", 13,
         {"000120  Fee: $ 13.00  Bk 12 Pg  34", "Marlow County Recorded 01/03/2005 At 02:05 PM",
          "ANN LEE, Clk & Rcdr By " + u26, "Return to:", "JONES LAW   1 MAIN ST", "SUITE 2   MARLOW ND"}},
        {"18pg", 3, {8640, 1560}, "Franklin Gothic Medium", 13,
         {"000120  Bk 12 Pg  34- 36", "Marlow County Recorded 01/03/2005 At 02:05 PM", "ANN LEE, Clk & Rcdr By " + u26,
          "Fee: $ 13.00 Return to: JONES LAW", "1 MAIN ST   SUITE 2"}},
        {"19", 1, {7200, 1920}, "Franklin Gothic Medium", 12,
         {"000120             Fee $ 13.00 File:0012", "Marlow County", "Filed 01/03/2005 At 02:05 PM",
          "ANN LEE,  Clerk and Recorder", "By " + u22 + " Deputy"}},
        {"20pg", 3, {8640, 1560}, "Franklin Gothic Medium", 13,
         {"000120  Fee: $ 13.00", "Marlow County Recorded 01/03/2005 At 02:05 PM", "ANN LEE, Clk & Rcdr By " + u26,
          "Return to:", "JONES LAW   1 MAIN ST", "SUITE 2   MARLOW ND"}},
        {"31", 1, {7200, 1543}, "Franklin Gothic Medium", 9,
         {"I Certify the within instrument was filed for record", "000120     Book 12 Page 0034 " + QString(17, '_'),
          "Marlow County, SD    Fee $ 13.00", "Recorded & Filed 01/03/2005 at 02:05 PM",
          "ANN LEE,  Register of Deeds " + QString(18, '_'), "By " + u22 + ", Deputy"}},
        {"33", 1, {7200, 1543}, "Franklin Gothic Medium", 9,
         {QString(34, ' ') + "CERTIFIED COPY", "I HEREBY CERTIFY THAT THIS IS A TRUE AND CORRECT",
          "REPRODUCTION OF INFORMATION APPEARING ON A RECORD", "FILED IN THE CLERK & RECORDER'S OFFICE",
          "Marlow County, Marlow DATE ISSUED: 12/13/2026", "ANN LEE, CLERK & RECORDER"}},
        {"110", 1, {8640, 1560}, "Franklin Gothic Medium", 10,
         {"Doc 000120  Bk 12  Pg   34- 36  at 02:05 PM on 01/03/2005", "ANN LEE, Marlow County  fees: $ 13.00",
          "By  mjones  Deputy"}},
        {"111", 1, {10080, 900}, "Franklin Gothic Medium", 10,
         {"Document # 000120  Book 12  Page   34- 36", "Filed at 02:05 PM on 01/03/2005  Fees: $ 13.00",
          "ANN LEE, Marlow County By  mjones  Deputy"}},
        {"112", 3, {10080, 900}, "Franklin Gothic Medium", 10,
         {"Document # 000120  Book 12  Page   34 - 36", "Recorded at 02:05 PM on 01/03/2005  Fees: $ 13.00",
          "ANN LEE, Marlow County By  mjones  Deputy"}},
        {"113", 1, {10080, 900}, "Franklin Gothic Medium", 10,
         {"Document # 000120  File # 0012", "Filed at 02:05 PM on 01/03/2005  Fees: $ 13.00",
          "ANN LEE, Marlow County By  mjones  Deputy"}},
        {"12b", 1, {8640, 1320}, "Franklin Gothic Medium", 16,
         {"000120    Book - 12  Page - 0034", "Recorded 01/03/2005 At 02:05 PM", "ANN LEE, Marlow County Clerk & Recorder"}},
        {"41", 1, {8640, 1560}, "Franklin Gothic Medium", 10,
         {"State of Montana )", "County of Quorran ) ss.", "Filed for record January 03, 2005 at 02:05 PM in Book 12 on",
          "Pages  34 -  36  Fee paid $ 13.00", QString(20, '_') + " County Recorder, By " + QString(11, '_') + " Deputy"}},
        {"42", 1, {8640, 1560}, "Franklin Gothic Medium", 10,
         {"State of Montana )", "County of Quorran ) ss.", "Filed January 03, 2005 A.D.",
          "At 02:05 PM  Filing Fee Paid $ 13.00", QString(20, '_') + " County Recorder, By " + QString(11, '_') + " Deputy"}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.code);
        // Each case prints from a fresh copy of the fixture.
        const Printed out = printLabel(QString::fromLatin1(c.code), fixtureDoc());
        ASSERT_EQ(out.jobs.size(), c.jobs);
        const report::Page& first = out.page();
        // Layouts 4 and 7 leave paper empty and keep the printer's own size, which is not checked.
        if (!c.paper.isEmpty()) EXPECT_EQ(first.sizeTwips().toSize(), c.paper);
        QStringList texts = out.texts();
        // Only the leading texts are compared; lines after the listed ones are not checked.
        EXPECT_EQ(texts.mid(0, c.firstTexts.size()), c.firstTexts);
        // The family and size are checked on the first text item only.
        const auto text = std::find_if(first.items.begin(), first.items.end(),
                                       [](const report::Item& i) { return i.kind == report::Item::Kind::Text; });
        // A layout that draws no text stops here, before any font is read.
        ASSERT_NE(text, first.items.end());
        EXPECT_EQ(text->font.family(), QString::fromLatin1(c.font));
        EXPECT_DOUBLE_EQ(text->font.pointSizeF(), c.size);
    }
}

// BuiltInCodes lists every accepted code in order.
TEST_F(LabelLayoutsTest, EveryCodeIsBuiltInInTheTestedOrder) {
    EXPECT_EQ(labels::BuiltInCodes(),
              (QStringList{"1",   "2",    "3",    "4",  "5",  "6",    "7",    "9",  "10", "11", "12", "12pg",
                           "13",  "13pg", "14",   "14pg", "14-1", "14-2", "15", "16pg", "17pg", "18pg", "19", "20pg",
                           "31",  "32",   "33",   "34", "36", "110", "111", "112", "113", "12b", "41", "42"}));
    print::RecordingTarget target;
    report::TwipMetrics metrics;
    print::DirectPrinter p(target, metrics);
    const LabelRecord r = fixtureDoc();
    const LabelContext c{r, {}, [] { return true; }};
    // Codes must match exactly, so a different case, a trailing blank, an empty code or an
    // unlisted 8 is refused.
    for (const char* code : {"12PG", "12pg ", "", "8"}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(labels::PrintBuiltInLabel(QString::fromLatin1(code), c, p));
    }
    // Refused codes start no job on the printer.
    EXPECT_TRUE(target.jobs.isEmpty());
}

// The page items, page counts and county cases the layouts single out.
TEST_F(LabelLayoutsTest, PageItemsAndCountsFollowTheBoxes) {
    // An item of -1 searches every page of job 0 instead of reading one text. A jobs value of 0
    // expects the layout to print nothing.
    struct Case {
        const char* name;
        const char* code;
        std::function<void(LabelRecord&)> change;
        int jobs;
        int job, item;        // which text of which job's first page
        QString expected;
    };
    // Traced values: 13pg from page 12A counts on from 12, so its second label reads Pg 13. 110
    // with an empty page runs from 0 to 0 + 3 - 1 = 2, and 111 with an empty record ends at -1.
    // Layout 34 adds FileNo for 0012 but not for 0, an empty value or A12. Layout 12 shortens the
    // county when the name is upper case even with blanks around it, and prints a mixed-case name
    // unchanged.
    const Case cases[] = {
        {"3 copy 2 has two blanks", "3", {}, 1, 0, -1, "PG  2 of 3"},
        {"4 copy 2 has one blank", "4", {}, 1, 0, -1, "PG 2 of 3"},
        {"3 without pages prints nothing", "3", [](LabelRecord& r) { r.pagecount = ""; }, 0, 0, 0, {}},
        {"5 with pages 0", "5", [](LabelRecord& r) { r.pagecount = "0"; }, 0, 0, 0, {}},
        {"12 Tamsley with blanks", "12", [](LabelRecord& r) { r.county = "  TAMSLEY COUNTY "; }, 1, 0, 2,
         "ANN LEE, Cty Tamsley Clerk and Recorder"},
        {"12 Tamsley in other case", "12", [](LabelRecord& r) { r.county = "Tamsley County"; }, 1, 0, 2,
         "ANN LEE, Tamsley County Clerk and Recorder"},
        {"12pg third label", "12pg", {}, 3, 2, 0, "000120    Roll - 12  Page -  36"},
        {"12pg without pages", "12pg", [](LabelRecord& r) { r.pagecount = "x"; }, 0, 0, 0, {}},
        {"13pg third label", "13pg", {}, 3, 2, 0, "000120  Fee: $ 13.00  Bk 12 Pg  36"},
        {"13pg counts from 12A", "13pg", [](LabelRecord& r) { r.page = "12A"; }, 3, 1, 0,
         "000120  Fee: $ 13.00  Bk 12 Pg  13"},
        {"13pg later labels are whole", "13pg", {}, 3, 2, 5, "SUITE 2   MARLOW ND"},
        {"14pg second label", "14pg", {}, 3, 1, 0, "000120  Fee: $ 13.00  Bk 12 Pg  35"},
        {"14-1 page 0000", "14-1", [](LabelRecord& r) { r.page = "0000"; }, 1, 0, 0,
         "000120  Fee: $ 13.00  Roll 12         Pg "},
        {"14-1 page 0012", "14-1", [](LabelRecord& r) { r.page = "0012"; }, 1, 0, 0,
         "000120  Fee: $ 13.00  Roll 12         Pg  12"},
        {"16pg later label", "16pg", {}, 3, 1, 0, "000120  Fee: $ 13.00  Bk 12 Pg  35"},
        {"17pg later label", "17pg", {}, 3, 2, 1, "Marlow County Filed 01/03/2005 At 02:05 PM"},
        {"18pg one page", "18pg", [](LabelRecord& r) { r.pagecount = "1"; }, 1, 0, 0, "000120  Bk 12 Pg  34- 34"},
        {"18pg later label", "18pg", {}, 3, 1, 0, "000120  Bk 12 Pg  35"},
        {"34 file number 0012", "34", {}, 1, 0, 1, "000120     Book 12 Page 0034 - 36 FileNo 12"},
        {"34 file number 0", "34", [](LabelRecord& r) { r.fileno = "0"; }, 1, 0, 1, "000120     Book 12 Page 0034 - 36"},
        {"34 file number empty", "34", [](LabelRecord& r) { r.fileno = ""; }, 1, 0, 1, "000120     Book 12 Page 0034 - 36"},
        {"34 file number A12", "34", [](LabelRecord& r) { r.fileno = "A12"; }, 1, 0, 1, "000120     Book 12 Page 0034 - 36"},
        {"110 empty page box", "110", [](LabelRecord& r) { r.page = ""; }, 1, 0, 0,
         "Doc 000120  Bk 12  Pg   0- 2  at 02:05 PM on 01/03/2005"},
        {"111 empty boxes", "111", [](LabelRecord& r) { r = LabelRecord(); }, 1, 0, 0, "Document #   Book   Page   0--1"},
        {"111 empty time and date", "111", [](LabelRecord& r) { r = LabelRecord(); }, 1, 0, 1, "Filed at  on   Fees: $ "},
        {"112 page stamp of page 0045 + 1", "112", [](LabelRecord& r) { r.page = "0045"; }, 3, 1, 0,
         "Document # 000120  Bk 12 Pg  46"},
        {"112 without pages", "112", [](LabelRecord& r) { r.pagecount = ""; }, 0, 0, 0, {}},
        {"41 empty boxes", "41", [](LabelRecord& r) { r = LabelRecord(); }, 1, 0, 3, "Pages  0 - -1  Fee paid $ "},
        {"12b page as typed", "12b", [](LabelRecord& r) { r.page = "0045"; }, 1, 0, 0, "000120    Book - 12  Page - 0045"},
        {"no clerk", "15", [](LabelRecord& r) { r.clerk = ""; }, 1, 0, 2, ", Marlow County Register of Deeds"},
        {"empty return-to", "13", [](LabelRecord& r) { r.returnto = r.returnadd1 = ""; }, 1, 0, 4, "   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelRecord r = fixtureDoc();
        // change edits the fixture copy before printing; an empty function leaves the copy as it
        // is.
        if (c.change) c.change(r);
        const Printed out = printLabel(QString::fromLatin1(c.code), r);
        ASSERT_EQ(out.jobs.size(), c.jobs);
        if (c.jobs == 0) continue;
        // Copy 2 may land on any page of the job, so the texts of all its pages are gathered and
        // searched.
        if (c.item < 0) {
            // Copy 2 of a one-job layout: the page item of the second copy.
            QStringList all;
            for (int p = 0; p < out.jobs.at(0).count(); ++p) all << out.texts(0, p);
            EXPECT_TRUE(all.contains(c.expected)) << all.join('|').toStdString();
            continue;
        }
        // value() yields an empty string for an item past the end, so a missing line fails the
        // comparison instead of crashing.
        EXPECT_EQ(out.texts(c.job).value(c.item), c.expected);
    }
}

// The earlier printer ends its document at size 30 before layout 4 prints through a separate
// printer. Layout 4 must still open in Arial 10.
TEST_F(LabelLayoutsTest, LayoutFourPrintsInTheStartingFontWhateverEarlierPrintoutsLeft) {
    print::RecordingTarget target;
    report::TwipMetrics metrics;
    {
        print::DirectPrinter earlier(target, metrics);
        earlier.setFontSize(30);
        earlier.print({QStringLiteral("big")});
        earlier.endDoc();
    }
    const Printed out = printLabel("4", fixtureDoc());
    const report::Item& first = out.page().items.first();
    EXPECT_EQ(first.font.family(), "Arial");
    EXPECT_DOUBLE_EQ(first.font.pointSizeF(), 10);
}

TEST_F(LabelLayoutsTest, RulesAndBoxesAreDrawn) {
    // A Line item's rect runs from the start point to the end point, so topLeft and bottomRight
    // give the line back.
    auto lines = [](const report::Page& page) {
        QList<QLineF> l;
        for (const report::Item& i : page.items)
            if (i.kind == report::Item::Kind::Line) l << QLineF(i.rect.topLeft(), i.rect.bottomRight());
        return l;
    };
    const Printed box = printLabel("12b", fixtureDoc());
    // The 12b box is four lines around 200..5800 by 150..1200 twips, drawn clockwise from the top
    // left.
    EXPECT_EQ(lines(box.page()), (QList<QLineF>{QLineF(200, 150, 5800, 150), QLineF(5800, 150, 5800, 1200),
                                                QLineF(5800, 1200, 200, 1200), QLineF(200, 1200, 200, 150)}));

    // "33" rules lines 4 to 6 from the end of their text to x 5200, 220
    // twips under the line's top.
    const Printed cert = printLabel("33", fixtureDoc());
    const QList<QLineF> rules = lines(cert.page());
    // Layout 33 draws exactly three rules.
    ASSERT_EQ(rules.size(), 3);
    const QStringList texts = cert.texts();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // find returns the rect of the text; its rule must start within one twip of that rect's
        // right end.
        const QRectF text = *test::find(cert.page(), texts.at(3 + i));
        EXPECT_NEAR(rules[i].p1().x(), text.right(), 1);
        EXPECT_DOUBLE_EQ(rules[i].p2().x(), 5200);
        EXPECT_NEAR(rules[i].p1().y(), (3 + i) * 1440.0 / 7 + 220, 0.01);
    }
}

// The last page is page + count - 1, keeping the page's zero padding and widening when needed:
// 0012 + 3 gives 0014, and 99 + 2 gives 100. An empty or zero count, or an empty page, gives an
// empty string.
TEST(LabelText, LastPageIsPaddedButNeverCut) {
    const struct {
        const char *page, *count, *last;
    } cases[] = {{"0012", "3", "0014"}, {"12", "3", "14"}, {"9", "3", "11"}, {"0012", "", ""}, {"0012", "0", ""},
                 {"", "3", ""}, {"99", "2", "100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + "+" + c.count);
        EXPECT_EQ(labels::LastPageText(c.page, c.count), c.last);
    }
}

TEST(LabelText, MasksReadTimesAndDatesOrPrintNothing) {
    // MaskTime drops the seconds and gives a zero-padded 12-hour time with AM or PM, so hour 00
    // becomes 12 AM. An unfilled mask gives nothing.
    EXPECT_EQ(labels::MaskTime("2:05:09 PM"), "02:05 PM");
    EXPECT_EQ(labels::MaskTime("14:05"), "02:05 PM");
    EXPECT_EQ(labels::MaskTime("00:30:00"), "12:30 AM");
    EXPECT_EQ(labels::MaskTime("__:__"), "");
    // LongDate zero-pads the day and LongDateShortDay does not. An unfilled date gives nothing.
    EXPECT_EQ(labels::LongDate("07/04/2003"), "July 04, 2003");
    EXPECT_EQ(labels::LongDateShortDay("07/04/2003"), "July 4, 2003");
    EXPECT_EQ(labels::LongDate("__/__/____"), "");
}

}  // namespace
}  // namespace orv
