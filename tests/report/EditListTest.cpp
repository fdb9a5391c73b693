// The fee and reception edit list: each document's entry (fees, total, "C",
// parties, return-to block, file number and consideration captions), the
// include boxes on letter paper and the expanded layout, the relations and
// legal descriptions with their headings, the page numbers running on into
// the totals page, and the run's output.
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "core/Settings.h"
#include "reports/EditList.h"
#include "reports/EditListRun.h"
#include "reports/JournalData.h"
#include "support/ReportKit.h"
#include "support/TestRun.h"

namespace orv {
namespace {

using test::RecordingOutput;
using K = RecordingOutput::Call::Kind;

// Runs the fee and reception edit list over documents written into an empty test database, then
// checks the laid-out pages by each item's control source name, text and position. Each test
// builds documents with DocBuilder, sets date or number ranges and include flags on ReportParams,
// and calls BuildEditList or pdfEdit. The fixture keeps the RecordingOutput from the journal setup
// so the run's preview or print call can be inspected. Amounts are stored in ten-thousandths:
// units adds 0.5 and truncates, so 12.5 becomes 125000. Positions are measured from the item that
// shows a document's number.
qlonglong units(double amount) { return qlonglong(amount * 10000 + 0.5); }

class EditListTest : public ::testing::Test {
protected:
    // The caption list passed here becomes the fee column captions checked later: lblChrg1 prints
    // "Recording". The returned output records each preview or print call that pdfEdit makes.
    EditListTest() {
        output = test::SetUpJournalRun(t.ctx(), db(), {"Recording", "Copies"});
    }
    Database& db() { return t.db(); }
    // Every document defaults to a 2005-01-10 recording, inside the january() range, with book 12
    // and a page taken from the number's last four characters (000101 gives 0101). FileNo defaults
    // to a single blank, which ShowsFileNumber treats as not shown. The builder is returned
    // unwritten, so the caller must call write().
    test::DocBuilder doc(const QString& number, const QString& recDate = QStringLiteral("2005-01-10")) {
        test::DocBuilder b(db(), number);
        b.recDate(recDate).set("Department", "RECORDER").set("Type", "WD").set("Pages", 1);
        b.set("RBook", "12").set("RPage", number.right(4)).set("FileNo", " ");
        return b;
    }
    // Text1 and Text2 are the range's first and last dates. They cover all of January 2005, so the
    // default recording date falls inside the range.
    ReportParams january() {
        ReportParams p;
        p.Text1 = QStringLiteral("01/01/2005");
        p.Text2 = QStringLiteral("01/31/2005");
        return p;
    }
    // A build error only fails the test non-fatally. The pages are still returned, so later
    // expectations report what was laid out.
    JournalPages build(const ReportParams& p) {
        JournalPages j = BuildEditList(p);
        EXPECT_TRUE(j.error.isEmpty()) << j.error.toStdString();
        return j;
    }
    // The top of the first item a control printed, relative to a document's number.
    static double below(const report::Page& page, const QString& number, const QString& source) {
        const auto n = test::find(page, number);
        if (!n) return -1;
        for (const report::Item& it : page.items)
            if (it.source == source && it.rect.top() >= n->top()) return it.rect.top() - n->top();
        return -1;
    }
    // Returns -1 when either text is missing. A text printed above the number gives a negative
    // offset that is not -1.
    static double topOf(const report::Page& page, const QString& text, const QString& number) {
        const auto n = test::find(page, number);
        const auto x = test::find(page, text);
        return (n && x) ? x->top() - n->top() : -1;
    }

    // Declared before output, so the database exists by the time the constructor body runs the
    // journal setup.
    test::TestRun t{test::TestRun::Data::Empty};
    RecordingOutput* output = nullptr;
};

TEST_F(EditListTest, AnEntryPrintsFeesTotalChargedMarkPartiesAndReturnBlock) {
    auto a = doc("000101");
    // 12.50 + 0.50 gives the 13.00 total, and Charged sets the "C" mark. The consideration 1500 is
    // stored as 15000000.
    a.set("Charge1", units(12.5)).set("Charge2", units(0.5)).set("Charged", true).set("Consider", units(1500));
    a.set("ReturnTo", "TITLE CO").set("Add1", "1 MAIN ST").set("Add2", "SUITE 2").set("Add3", "MARLOW")
        .set("UCCDesc", "TRACTOR").set("FileNo", "A-17");
    a.grantor("SMITH JOHN").grantor("SMITH MARY").grantor("SMITH TRUST").grantor("SMITH ESTATE");
    a.grantee("JONES BANK");
    a.write();
    auto b = doc("000102");
    // The second document has no Charge1, so that cell is empty, while its total is 5.00. A zero
    // consideration prints a single blank.
    b.set("Charge2", units(5)).set("Consider", 0).set("FileNo", " ");
    b.grantee("NOBODY");
    b.write();
    auto c = doc("000103");
    // A zero Charge1 prints a single blank in both the charge and total columns. A missing Charge1
    // prints nothing at all.
    c.set("Charge1", 0).write();

    const JournalPages j = build(january());
    ASSERT_EQ(j.mainPages, 1);
    const report::Page& page = j.pages.at(0);
    EXPECT_EQ(test::items(page, "Label1"), QStringList{"FEE AND RECEPTION EDIT LIST"});
    EXPECT_EQ(test::items(page, "lblChrg1"), QStringList{"Recording"});
    EXPECT_EQ(test::items(page, "lblChrg3"), QStringList{"Chrg1"});
    EXPECT_EQ(test::items(page, "Field3"), (QStringList{"000101", "000102", "000103"}));
    EXPECT_EQ(test::items(page, "txtCharge1"), (QStringList{"12.50", "", " "}));
    EXPECT_EQ(test::items(page, "txtTotal1"), (QStringList{"13.00", "5.00", " "}));
    EXPECT_EQ(test::items(page, "lblCrg"), (QStringList{"C", "", ""}));
    EXPECT_EQ(test::items(page, "txtRecDATE").first(), "01/10/2005");
    // Every grantor, in Sort order, the list growing past its three lines.
    const QStringList names = test::items(page, "Field1");
    EXPECT_EQ(names, (QStringList{"SMITH JOHN", "SMITH MARY", "SMITH TRUST", "SMITH ESTATE", "JONES BANK", "NOBODY"}));
    // Name lines are 270 apart and the first sits 270 below the number, so the fourth grantor
    // lands at 270 + 3 * 270 = 1080.
    EXPECT_DOUBLE_EQ(topOf(page, "SMITH ESTATE", "000101"), 270 + 3 * 270);
    // Captions by the row: a file number with letters, a consideration.
    EXPECT_EQ(test::items(page, "lblFileNo"), QStringList{"FileNo:"});
    EXPECT_EQ(test::items(page, "txtFileNo").first(), "A-17");
    EXPECT_EQ(test::items(page, "lblConsider"), QStringList{"Consider:"});
    EXPECT_EQ(test::items(page, "txtConsider").first(), "$1,500.00");
    EXPECT_EQ(test::items(page, "txtConsider").at(1), " ");
    EXPECT_EQ(test::items(page, "txtAdd3").first(), "MARLOW");
    EXPECT_EQ(test::items(page, "Field4").first(), "TRACTOR");
    // Nothing of the relations, notes and legal rows with the boxes off.
    EXPECT_TRUE(test::items(page, "txtNotes").isEmpty());
    EXPECT_FALSE(test::find(page, "Relates To:  Number"));
    EXPECT_FALSE(test::find(page, "Subdivision"));
    // The totals page follows with its own heading.
    EXPECT_EQ(test::items(j.pages.at(1), "Label1"), QStringList{"FEE AND RECEPTION TOTALS"});
    // 13.00 + 5.00 + 0.00 from the three entries.
    EXPECT_EQ(test::items(j.pages.at(1), "txtTotal1"), QStringList{"18.00"});
}

TEST_F(EditListTest, FileNumberCaptionAndKeepTogetherPreference) {
    struct FileCase {
        const char* name;
        QVariant value;
        bool shown;
    };
    // Null, empty, blank and all-zero values hide the file number, while any other text shows it,
    // even with blanks around it.
    const FileCase files[] = {{"Null", QVariant(), false}, {"empty", "", false},      {"single blank", " ", false},
                              {"zero", "0", false},        {"zeros", "000", false},  {"number", "17", true},
                              {"letters", "A17", true},    {"blanked number", " 5 ", true}};
    for (const FileCase& c : files) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShowsFileNumber(c.value), c.shown);
    }
    struct PrefCase {
        const char* value;
        bool keep;
    };
    // Only "yes", in any letter case, keeps entries together. "Y", "NO" and a missing preference
    // do not.
    const PrefCase prefs[] = {{"YES", true}, {"yes", true}, {"Yes", true}, {"NO", false}, {"Y", false}, {nullptr, false}};
    for (const PrefCase& c : prefs) {
        SCOPED_TRACE(c.value ? c.value : "no preference");
        // Clears the row before each case, so an earlier value cannot leak into a later case and
        // the last case really has no preference.
        db().exec(QStringLiteral("DELETE FROM Pref WHERE Pref = 'KeepTogether_FREdit'"));
        if (c.value) SetPref(QStringLiteral("KeepTogether_FREdit"), QString::fromLatin1(c.value));
        EXPECT_EQ(KeepEditEntriesTogether(), c.keep);
    }
}

TEST_F(EditListTest, IncludeBoxesOnLetterPaper) {
    auto a = doc("000101");
    // One document carries all three optional blocks, so each case only toggles which of them
    // print.
    a.set("Notes", "KEEP THE ORIGINAL").relatesTo("000099", "11", "0007");
    a.location({{"Lot", "00001"}, {"Block", "002"}, {"City", "MARLOW"}, {"LegalLong", "EAST HALF"}});
    a.write();
    struct Case {
        const char* name;
        bool legal, relate, notes;
        bool showsLegal, showsRelate, showsNotes;
        double legalTop;   // below the document's number; -1: not printed
    };
    // legalTop -2 marks the all-on case, which is checked by the order of the blocks rather than
    // by an offset.
    const Case cases[] = {
        {"all off", false, false, false, false, false, false, -1},
        {"legal only: moved up into the notes' place", true, false, false, true, false, false, 1350},
        {"legal and notes", true, false, true, true, false, true, 1620},
        {"relate only", false, true, false, false, true, false, -1},
        {"all on", true, true, true, true, true, true, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportParams p = january();
        p.legal = c.legal;
        p.Relate = c.relate;
        p.Notes = c.notes;
        const JournalPages j = build(p);
        const report::Page& page = j.pages.at(0);
        EXPECT_EQ(bool(test::find(page, "EAST HALF")), c.showsLegal);
        EXPECT_EQ(bool(test::find(page, "Relates To:  Number")), c.showsRelate);
        EXPECT_EQ(bool(test::find(page, "KEEP THE ORIGINAL")), c.showsNotes);
        // The notes box grows with its text, so with notes on only a lower bound holds for the
        // legal caption row.
        if (c.legalTop >= 0 && c.notes) {
            EXPECT_GE(topOf(page, "Subdivision", "000101"), c.legalTop);   // under the grown notes
        } else if (c.legalTop >= 0) {
            // Without notes, the legal rows take the notes' place at exactly 1350 below the
            // number. With notes they start at least 270 lower, at 1620.
            EXPECT_DOUBLE_EQ(topOf(page, "Subdivision", "000101"), c.legalTop);
        }
        if (c.legalTop == -2) {
            // Relations, then the notes under them, then the legal rows.
            const double relate = topOf(page, "000099", "000101"), notes = topOf(page, "KEEP THE ORIGINAL", "000101"),
                         legal = topOf(page, "EAST HALF", "000101");
            EXPECT_LT(relate, notes);
            EXPECT_LT(notes, legal);
        }
    }
}

TEST_F(EditListTest, RelationsPrintUnderTheirHeadingsOnlyWithRows) {
    doc("000100").write();
    auto a = doc("000120");
    a.relatesTo("000100", "12", "0034").relatesTo("000090", "10", "0001");
    a.write();
    doc("000130").write();
    doc("000140").write();
    // Gives 000120's relation rows book 14 and page 0120. These are the values 000100 prints on
    // its Relates From line.
    db().exec(QStringLiteral("UPDATE relateto SET RBook = '14', RPage = '0120' WHERE RNumber = '000120'"));
    // A document still being entered relates to 000130: it is no saved relation.
    db().exec(QStringLiteral("INSERT INTO relateto (RNumber, RelateToNumber, RBook, RPage) "
                             "VALUES ('~WS01-1A-abcd', '000130', '99', '9999')"));
    ReportParams p = january();
    p.Relate = true;
    const JournalPages j = build(p);
    QStringList lines;
    for (int i = 0; i < j.mainPages; ++i) lines << test::pageLines(j.pages.at(i));
    // Collects the page lines from an entry's opening line, which holds the number and recording
    // date, up to the next 0001xx entry line. If the number is never found, the list is empty.
    auto block = [&](const QString& number) {
        int from = 0;
        while (from < lines.size() && !lines.at(from).startsWith(number + " 01/10/2005")) ++from;
        int to = from + 1;
        while (to < lines.size() && !lines.at(to).contains(QRegularExpression("^0001\\d\\d 01/10/2005"))) ++to;
        return lines.mid(from, to - from);
    };
    const QStringList b100 = block("000100"), b120 = block("000120"), b130 = block("000130");
    EXPECT_TRUE(b100.join('\n').contains("Relates From:  Number Book Page"));
    EXPECT_TRUE(b100.join('\n').contains("000120 14 0120"));
    EXPECT_FALSE(b100.join('\n').contains("Relates To:"));
    // One heading above both lines.
    EXPECT_EQ(b120.join('\n').count("Relates To:  Number"), 1);
    EXPECT_TRUE(b120.join('\n').contains("000100 12 0034"));
    EXPECT_TRUE(b120.join('\n').contains("000090 10 0001"));
    EXPECT_FALSE(b120.join('\n').contains("Relates From:"));
    EXPECT_FALSE(b130.join('\n').contains("Relates"));
    // 9999 exists only on the row whose number starts with "~". It printing nowhere shows that
    // such rows are not listed as relations.
    EXPECT_FALSE(lines.join('\n').contains("9999"));
}

TEST_F(EditListTest, LegalRowsTakeTheOfficeCaptionsOfTheFirstRow) {
    // These options replace the Pin and CoS captions with Parcel and Survey, as the expectations
    // below show.
    SetOption(QStringLiteral("GRIDLBL1"), QStringLiteral("Parcel"), QString());
    SetOption(QStringLiteral("GRIDLBL3"), QStringLiteral("Survey"), QString());
    auto a = doc("000101");
    a.location({{"Lot", "00001"}, {"Pin", ""}, {"Geo", "G-1"}, {"LegalLong", "FIRST ROW"}});
    a.location({{"Lot", "00002"}, {"Pin", "P-2"}, {"Geo", "G-2"}, {"CoS", "C-2"}, {"LegalLong", "SECOND ROW"}});
    a.write();
    auto b = doc("000102");
    b.location({{"Lot", "00003"}, {"Pin", "P-3"}, {"LegalLong", "OTHER DOCUMENT"}});   // Geo, CoS Null
    b.write();
    doc("000103").write();   // no location rows
    ReportParams p = january();
    p.legal = true;
    const JournalPages j = build(p);
    const report::Page& page = j.pages.at(0);
    // 000101: an empty Pin in its first row drops that caption for both rows;
    // the second row's value still prints.
    EXPECT_EQ(test::items(page, "lblPin").mid(1), (QStringList{"", "", "Parcel:"}));   // after the heading's
    EXPECT_EQ(test::items(page, "txtPin"), (QStringList{"", "P-2", "P-3"}));
    // 000102's Geo and CoS are Null, yet their captions print. Only the empty string in 000101's
    // first row dropped a caption.
    EXPECT_EQ(test::items(page, "lblGeo"), (QStringList{"Geo Code:", "Geo Code:", "Geo Code:"}));
    EXPECT_EQ(test::items(page, "lblCos"), (QStringList{"Survey:", "Survey:", "Survey:"}));
    // The free text under the second line; no caption row for 000103.
    EXPECT_DOUBLE_EQ(below(page, "00002", "txtlegalLong"), 540);
    EXPECT_EQ(test::items(page, "Field10"), (QStringList{"00001", "00002", "00003"}));
    int captionRows = 0;
    for (const report::Item& it : page.items)
        if (it.text == "Subdivision") ++captionRows;
    // One caption row each for 000101 and 000102, and none for 000103, which has no location rows.
    EXPECT_EQ(captionRows, 2);
    for (const report::Item& it : page.items)
        if (it.source == "txtlegalLong") {
            // The letter layout's free-text width. The expanded layout widens it to 18000.
            EXPECT_DOUBLE_EQ(it.rect.width(), 13920);
        }

    p.chkExpand = true;
    const JournalPages wide = build(p);
    for (const report::Item& it : wide.pages.at(0).items)
        if (it.source == "txtlegalLong") {
            EXPECT_DOUBLE_EQ(it.rect.width(), 18000);
        }
}

TEST_F(EditListTest, ExpandedListIgnoresNotesAndLegalBoxesAndMovesUpWithoutRelations) {
    auto a = doc("000101");
    a.set("Notes", "WIDE NOTES").relatesTo("000050", "1", "0001");
    a.location({{"Lot", "00009"}, {"LegalLong", "WIDE LEGAL"}});
    a.grantor("ONE").grantor("TWO").grantor("THREE").grantor("FOUR").grantor("FIVE");
    a.write();
    doc("000102").set("Notes", "SHORT").write();
    ReportParams p = january();
    p.chkExpand = true;
    const JournalPages j = build(p);
    const report::Page& page = j.pages.at(0);
    // The expanded list prints on legal paper turned on its side. Notes and legal text print even
    // though those boxes are off.
    EXPECT_EQ(page.layout.pageSize().id(), QPageSize::Legal);
    EXPECT_EQ(page.layout.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(test::items(page, "Label1").first(), "FEE AND RECEPTION EDIT LIST");
    EXPECT_TRUE(test::find(page, "WIDE NOTES"));
    EXPECT_TRUE(test::find(page, "WIDE LEGAL"));
    EXPECT_FALSE(test::find(page, "Relates To:  Number"));
    // Without relations the notes stand 270 higher, unless the names reach down.
    EXPECT_DOUBLE_EQ(topOf(page, "SHORT", "000102"), 1170);
    // Five name lines, the first 270 below the number and each 270 apart, push the notes down to
    // at least 1620.
    EXPECT_GE(topOf(page, "WIDE NOTES", "000101"), 270 + 5 * 270);
    // The totals page is the letter one.
    EXPECT_EQ(j.pages.at(j.pages.count() - 1).layout.pageSize().id(), QPageSize::Letter);

    // Relations still follow their own box in the expanded layout.
    p.Relate = true;
    const JournalPages related = build(p);
    EXPECT_TRUE(test::find(related.pages.at(0), "Relates To:  Number"));
}

TEST_F(EditListTest, PagesNumberOnIntoTheTotalsPage) {
    // Fourteen numbers from 000101 to 000114, all on the default date. The test requires that they
    // fill three list pages, followed by one totals page.
    for (int i = 1; i <= 14; ++i) doc(QStringLiteral("%1").arg(100 + i, 6, 10, QLatin1Char('0'))).write();
    const JournalPages j = build(january());
    ASSERT_EQ(j.mainPages, 3);
    ASSERT_EQ(j.pages.count(), 4);
    // Page numbers run 1 to 4 without restarting on the totals page.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(test::items(j.pages.at(i), "txtPageCount"), QStringList{QString::number(i + 1)});
    EXPECT_EQ(test::items(j.pages.at(3), "txtDocCnt"), QStringList{"14"});
    // Every page's first entry stands right under the headings: the entry
    // that ended the page before leaves no blank room to open this one.
    const double firstEntry = 1000 + 1575 + 15;   // top margin, headings, the group's opening band
    for (int i = 0; i < j.mainPages; ++i) {
        SCOPED_TRACE(i + 1);
        // value(0) gives an empty string on a page with no entry, and the find then fails the
        // assertion.
        const auto first = test::find(j.pages.at(i), test::items(j.pages.at(i), "Field3").value(0));
        ASSERT_TRUE(first);
        EXPECT_DOUBLE_EQ(first->top(), firstEntry);
    }
    // By numbers the list is in number order and the range shows the numbers.
    ReportParams p;
    p.NumberStart = QStringLiteral("000105");
    p.NumberEnd = QStringLiteral("000106");
    const JournalPages n = build(p);
    EXPECT_EQ(test::items(n.pages.at(0), "Field3"), (QStringList{"000105", "000106"}));
    EXPECT_EQ(test::items(n.pages.at(0), "lblRg1"), QStringList{"000105"});
}

TEST_F(EditListTest, LongCaptionsAndNamesKeepToTheirColumns) {
    // Ten long fee captions replace the fixture's two, to test that the caption row keeps to its
    // columns.
    test::SetUpJournalRun(t.ctx(), db(), {"Recording Fee", "Technology Surcharge", "UCC Filing", "Copies", "Certified Copy",
                                          "Search Fee", "Plat Filing", "Marginal Notation", "Transfer Fee", "Miscellaneous"});
    auto a = doc("000101");
    a.set("Time", "10:45:00").set("Date", "2004-12-28").set("Charge1", units(1234.56)).set("Charged", true);
    a.set("ReturnTo", "FARM CREDIT SERVICES OF MANDAN AND BISMARCK AND FARGO AND MOORHEAD");
    a.set("Add1", "1234 NORTH UNIVERSITY DRIVE SUITE 500 BUILDING C").set("FileNo", "2005-000123");
    a.set("Consider", units(125000)).set("UCCDesc", "ONE JOHN DEERE 9870 STS COMBINE WITH 635F HEADER AND CART");
    a.grantor("MONTANA-DAKOTA UTILITIES CO AND ALL ITS SUBSIDIARIES OF THE PLAINS");
    a.grantee("AGCOUNTRY FARM CREDIT SERVICES OF THE RED RIVER VALLEY AND BEYOND");
    a.relatesTo("000050", "1", "0001");
    a.location({{"Lot", "00001"}, {"Block", "002"}, {"City", "MARLOW"}, {"Subdivision", "NORTH HEIGHTS ADDITION"}});
    a.write();
    for (bool expanded : {false, true}) {
        SCOPED_TRACE(expanded ? "expanded" : "letter");
        ReportParams p = january();
        p.chkExpand = expanded;
        p.legal = p.Relate = p.Notes = true;
        const JournalPages j = build(p);
        // Run once with all three boxes on in each layout. overprints must report nothing on the
        // first page.
        EXPECT_EQ(test::overprints(j.pages.at(0)), QStringList());
        // Long party names stay on one line, with no wrapped second line.
        for (const QString& name : test::items(j.pages.at(0), "Field1")) EXPECT_FALSE(name.contains(QLatin1Char('\n')));
    }
}

TEST_F(EditListTest, KeptTogetherEntriesNeverSplit) {
    // Two entries of 6 names, then one of 20 that does not fit the rest of
    // the first page but fits an empty one.
    for (int i = 1; i <= 3; ++i) {
        auto b = doc(QStringLiteral("00010%1").arg(i));
        for (int n = 1; n <= (i == 3 ? 20 : 6); ++n) b.grantor(QStringLiteral("NAME %1-%2").arg(i).arg(n));
        b.write();
    }
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept together" : "may split");
        SetPref(QStringLiteral("KeepTogether_FREdit"), keep ? QStringLiteral("yes") : QStringLiteral("no"));
        const JournalPages j = build(january());
        ASSERT_GE(j.mainPages, 2);
        const QStringList second = test::items(j.pages.at(1), "Field1");
        // The second page opening on anything but a first name ("-1") means an entry was cut. The
        // check relies on entries 1 and 2 fitting on page 1, which the ASSERT on two pages allows.
        const bool splits = !second.isEmpty() && !second.first().endsWith("-1");
        EXPECT_EQ(splits, !keep) << second.join(", ").toStdString();
    }
}

TEST_F(EditListTest, RunOutputsTitlesAndRefusal) {
    doc("000101").write();
    struct Case {
        const char* name;
        bool expand, preview;
        K kind;
        QString title;
    };
    // A letter run goes to preview under the plain title. An expanded run prints to the FEE target
    // under the expanded title.
    const Case cases[] = {{"letter preview", false, true, K::Preview, kEditListTitle},
                          {"expanded print", true, false, K::Print, kEditListExpandedTitle}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        output->calls.clear();
        ReportParams p = january();
        p.chkExpand = c.expand;
        p.chkPrtPre = c.preview;
        pdfEdit(p, nullptr);
        ASSERT_EQ(output->calls.size(), 1);
        const auto& call = output->calls.first();
        EXPECT_EQ(call.kind, c.kind);
        if (c.kind == K::Preview) {
            EXPECT_EQ(call.title, c.title);
            EXPECT_EQ(call.key, kJournalPreviewKey);
        } else {
            EXPECT_EQ(call.target.name, "FEE");
            EXPECT_EQ(call.target.title, c.title);
        }
        // One list page and one totals page for the single document.
        EXPECT_EQ(call.pages.count(), 2);
    }
    output->calls.clear();
    // The range is missing its end date, so pdfEdit must show the range message and produce no
    // output.
    ReportParams p;
    p.Text1 = QStringLiteral("01/01/2005");
    // The dialog answer is queued before the call that shows the message.
    t.dialogs().answer(MsgResult::OK);
    pdfEdit(p, nullptr);
    ASSERT_EQ(t.dialogs().messages().size(), 1);
    EXPECT_EQ(t.dialogs().messages().first().text, kRangeMessage);
    EXPECT_TRUE(output->calls.isEmpty());
}

TEST_F(EditListTest, PdfRoundTrip) {
    auto a = doc("000101");
    a.set("Charge1", units(12.5)).set("Notes", "ROUND TRIP NOTE").relatesTo("000077", "3", "0033");
    a.grantor("ADAMS ALICE").grantee("BAKER BOB");
    a.location({{"Lot", "00004"}, {"City", "MARLOW"}, {"Pin", "P-9"}});
    a.write();
    ReportParams p = january();
    p.legal = p.Relate = p.Notes = true;
    const JournalPages j = build(p);
    const QString pdf = t.path("edit.pdf");
    // Exports every page, totals page included, to one file.
    ASSERT_TRUE(report::ReportOutput().exportPdf(j.pages, pdf).ok);
    const QString text = test::pdfText(pdf);
    for (const char* s : {"FEE AND RECEPTION EDIT LIST", "ADAMS ALICE", "BAKER BOB", "Relates To:", "000077",
                          "ROUND TRIP NOTE", "MARLOW", "Pin:", "P-9", "FEE AND RECEPTION TOTALS"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(s))) << s;
    // The pdf info must include a 792 x 612 point page, that is, letter paper with the long side
    // across.
    EXPECT_TRUE(test::pdfInfo(pdf).contains("792 x 612 pts"));
}

}  // namespace
}  // namespace orv
