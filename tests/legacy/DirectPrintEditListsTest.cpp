// The two older edit lists on the small county: each document's block (its
// line, parties beside the return-to lines and details, relations, notes,
// location rows), the rows the longer party list needs, where the drawn
// layout places its items, and the totals with the receipts' total.
#include <QRegularExpression>

#include "legacy/DirectPrintFixture.h"
#include "platform/report/TwipMetrics.h"

namespace orv::legacy {
namespace {

using Procedure = DirectPrintRun (*)(Database&, const DirectPrintInput&, const DirectPrintServices&);

// The fixture adds a runner that sets the three include boxes, plus a slicer that cuts out one
// document's block from the printed lines.
class DirectPrintEditListsTest : public test::DirectPrintFixture {
protected:
    // The services' dialog answers "Label Printer" by default, so each run should report Printed.
    // The lines returned are those of job 0 with their blanks collapsed.
    QStringList run(Procedure procedure, bool relate = true, bool notes = true, bool legal = true) {
        target.jobs.clear();
        DirectPrintInput in = input();
        in.block.Relate = relate;
        in.block.Notes = notes;
        in.block.legal = legal;
        const DirectPrintRun r = procedure(db(), in, services);
        EXPECT_EQ(r.outcome, DirectPrintRun::Outcome::Printed) << r.message.toStdString();
        return lines();
    }
    // The lines from the one starting with `from` up to the next document's line.
    static QStringList block(const QStringList& l, const QString& from) {
        qsizetype i = 0;
        while (i < l.size() && !l[i].startsWith(from)) ++i;
        QStringList out;
        // The block stops at the next document line. That line may carry a "* " mark and a number
        // from 000100 to 000199. Separator rows made only of "- " are skipped.
        for (++i; i < l.size() && !l[i].contains(QRegularExpression("^(\\* )?0001\\d\\d ")); ++i)
            if (!l[i].contains(QRegularExpression("^(- )+-?$"))) out << l[i];
        return out;
    }
};

// The same expected blocks are checked on both layouts. The text layout's blank rows appear as ""
// in its expectations.
TEST_F(DirectPrintEditListsTest, EachBlockShowsPartiesDetailsRelationsNotesAndLocations) {
    county();
    struct Case {
        const char* name;
        Procedure procedure;
        QStringList block101, block102;
    };
    const Case cases[] = {
        {"text",
         pvReport1,
         {"GRANTOR 000101 GRANTEE 000101 FIRST TITLE FileNo: 2005-77", "SECOND GRANTOR 100 MAIN ST Consider: $1,234.50",
          "Desc: TRACTOR", "MARLOW From: FIRST TITLE", "", "Book Page Number", "RELATE FROM: 000102",
          "CORRECTIVE DEED", "", "Lot Blk City Subdivision Twp Rge Sec Legal",
          "00001 002 MARLOW OAK HILLS T12N R03W 04 LOT 1", "Pin: Geo: CoS: CS-9", "THE NORTH HALF OF LOT ONE"},
         {"GRANTOR 000102 GRANTEE 000102", "", "", "", "", "Book Page Number", "RELATE TO: 12 0034 000101", ""}},
        {"drawn",
         pvreport1new,
         {"GRANTOR 000101 GRANTEE 000101 FIRST TITLE FileNo: 2005-77", "SECOND GRANTOR 100 MAIN ST Consider: $1,234.50",
          "Desc: TRACTOR", "MARLOW From: FIRST TITLE", "Book Page Number", "RELATE FROM: 000102", "CORRECTIVE DEED",
          "Lot Blk City Subdivision Twp Rge Sec Legal", "00001 002 MARLOW OAK HILLS T12N R03W 04 LOT 1",
          "Pin: Geo: CoS: CS-9", "THE NORTH HALF OF LOT ONE"},
         {"GRANTOR 000102 GRANTEE 000102", "Book Page Number", "RELATE TO: 12 0034 000101"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList l = run(c.procedure);
        SCOPED_TRACE(l.join('\n').toStdString());
        QStringList b101 = block(l, "000101"), b102 = block(l, "000102");
        // Empty lines are removed from both the printed and the expected blocks, so only the order
        // of text lines is compared.
        b101.removeAll(QString());
        b102.removeAll(QString());
        QStringList e101 = c.block101, e102 = c.block102;
        e101.removeAll(QString());
        e102.removeAll(QString());
        EXPECT_EQ(b101, e101);
        EXPECT_EQ(b102, e102);
        // The row kept under an entry key names no saved document: one relating document.
        EXPECT_EQ(l.filter("RELATE FROM").size(), 1);
        // 000103 is absent, so 000104 follows a gap in the numbers and is marked with "*".
        EXPECT_TRUE(l.join('\n').contains("* 000104"));
    }
    // Without the include boxes: no relations, notes or long legal descriptions.
    for (Procedure procedure : {pvReport1, pvreport1new}) {
        const QStringList l = run(procedure, false, false, false);
        EXPECT_TRUE(l.filter("RELATE").isEmpty());
        EXPECT_TRUE(l.filter("CORRECTIVE DEED").isEmpty());
        EXPECT_TRUE(l.filter("THE NORTH HALF").isEmpty());
        EXPECT_EQ(l.filter("Pin: Geo: CoS: CS-9").size(), 1);
    }
}

// The party rows never drop below four, because the return-to details need that many. A longer
// party list adds rows: 0/0 and 1/3 give four, while 7/2 gives seven.
TEST_F(DirectPrintEditListsTest, PartyRowsRunAsLongAsTheLongerList) {
    struct Case {
        const char* name;
        int grantors, grantees;
        int rows;   // parties rows printed
    };
    const Case cases[] = {{"none", 0, 0, 4}, {"one and three", 1, 3, 4}, {"seven and two", 7, 2, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tables are emptied on each pass so the built document is the only one printed.
        db().exec("DELETE FROM document");
        db().exec("DELETE FROM grantor");
        db().exec("DELETE FROM grantee");
        orv::test::DocBuilder b(db(), "000101");
        b.recDate("2005-05-01").set("FileNo", "12").set("ReturnTo", "ACME").set("Add1", "").set("Add2", "").set("Add3", "");
        for (int i = 0; i < c.grantors; ++i) b.grantor(QStringLiteral("GRANTOR %1").arg(i + 1));
        for (int i = 0; i < c.grantees; ++i) b.grantee(QStringLiteral("GRANTEE %1").arg(i + 1));
        b.write();
        // With the include boxes off, nothing sits between the party rows and the totals, so the
        // rule's position depends on the row count alone.
        run(pvreport1new, false, false, false);
        const report::Page& page = target.jobs[0].at(0);
        const auto first = orv::test::find(page, "000101");
        // The rule is the first thin line item, under 5 wide, found below the document number.
        const auto rule = std::find_if(page.items.begin(), page.items.end(), [&](const report::Item& it) {
            return it.kind == report::Item::Kind::Line && it.rect.top() > first->top() && it.lineWidth < 5;
        });
        ASSERT_NE(rule, page.items.end());
        // The document line, the parties rows and 200 twips to the totals' rule.
        EXPECT_NEAR(rule->rect.top(), first->top() + 240 * (1 + c.rows) + 200, 1);
        const QStringList l = lines(page);
        EXPECT_EQ(l.filter(QRegularExpression("GRANTOR \\d")).size(), c.grantors);
        EXPECT_EQ(l.filter(QRegularExpression("GRANTEE \\d")).size(), c.grantees);
        // The return-to name and file number print exactly once, even when there are no parties.
        EXPECT_EQ(l.filter("ACME FileNo: 12").size(), 1);
    }
}

TEST_F(DirectPrintEditListsTest, TheDrawnListPlacesItemsAtTheirPositions) {
    county();
    run(pvreport1new);
    const report::Page& page = target.jobs[0].at(0);
    struct Case {
        QString text;
        double x;   // left edge, twips
    };
    const Case cases[] = {{"*", 400},       {"000104", 600},   {"FileNo:", 11400}, {"2005-77", 12400},
                          {"From:", 11400}, {"FIRST TITLE", 8400}, {"RELATE FROM:", 3900}, {"CORRECTIVE DEED", 600},
                          {"OAK HILLS", 6400}, {"THE NORTH HALF OF LOT ONE", 2400}, {"Chg", 15000}};
    for (const Case& c : cases) {
        const auto r = orv::test::find(page, c.text);
        ASSERT_TRUE(r) << c.text.toStdString();
        EXPECT_NEAR(r->left(), c.x, 1) << c.text.toStdString();
    }
    // The received-from name beside "From:" starts at 11,900, the other details at 12,400.
    const auto from = std::find_if(page.items.begin(), page.items.end(), [&](const report::Item& it) {
        return it.text == "FIRST TITLE" && it.rect.left() > 11000;
    });
    ASSERT_NE(from, page.items.end());
    EXPECT_NEAR(from->rect.left(), 11900, 1);
    // Amounts end at their column + 500 as the window's font measures them.
    const auto fee = orv::test::find(page, "10.00");
    ASSERT_TRUE(fee);
    EXPECT_LT(fee->right(), 8900 + 1);
    EXPECT_GT(fee->right(), 8900 - 200);
}

// A description and a received-from name as long as the entry window takes
// them: on letter paper each is drawn smaller, whole and ending on the page;
// where they fit (legal paper) they keep the list's 8 points.
TEST_F(DirectPrintEditListsTest, TheDrawnListKeepsLongDetailsOnThePage) {
    county();
    const QString desc = "FARM EQUIPMENT, TRACTORS AND IMPLEMENTS.";                 // 40 characters
    const QString from = "NORTHERN PLAINS ABSTRACT & TITLE COMPANY OF MARLOW";      // 50 characters
    db().exec("UPDATE document SET UCCDesc = ?, ReceivedFrom = ? WHERE RNumber = '000101'", {desc, from});
    report::TwipMetrics metrics;
    struct Case {
        const char* paper;
        bool legal;
        double width;   // the page's, twips
        bool smaller;
    };
    // The two cases are letter paper at 15840 twips wide and legal at 20160. Only on letter are
    // the long details expected to shrink below 8 points.
    for (const Case& c : {Case{"letter", false, 15840, true}, Case{"legal", true, 20160, false}}) {
        SCOPED_TRACE(c.paper);
        target.jobs.clear();
        DirectPrintInput in = input();
        in.optLegal = c.legal;
        ASSERT_EQ(pvreport1new(db(), in, services).outcome, DirectPrintRun::Outcome::Printed);
        const report::Page& page = target.jobs[0].at(0);
        for (const auto& [text, x] : {std::pair{desc, 12400.0}, std::pair{from, 11900.0}}) {
            const auto it = std::find_if(page.items.begin(), page.items.end(),
                                         [&](const report::Item& i) { return i.text == text; });
            ASSERT_NE(it, page.items.end()) << text.toStdString();
            EXPECT_NEAR(it->rect.left(), x, 1);
            // Each width is measured in the item's own font, so a shrunken item is checked at its
            // drawn size against the page edge.
            EXPECT_LE(x + metrics.width(text, it->font), c.width);
            EXPECT_EQ(it->font.pointSizeF() < 8, c.smaller) << it->font.pointSizeF();
            EXPECT_GE(it->font.pointSizeF(), 5);
        }
        // What follows is back at 8 points: the next document's line.
        const auto next = std::find_if(page.items.begin(), page.items.end(),
                                       [](const report::Item& i) { return i.text == "000102"; });
        ASSERT_NE(next, page.items.end());
        // The size must return to 8 points on the next document line, which shows a reduced font
        // does not carry over.
        EXPECT_EQ(next->font.pointSizeF(), 8);
    }
}

TEST_F(DirectPrintEditListsTest, RelateFromRowsBreakAtTheLimitOfTheDocumentLines) {
    county();
    // This adds 000201 to 000260, and each of them then gets a relation to 000106 at book 20, page
    // 0001. That gives 000106 sixty RELATE FROM rows, enough to run onto further pages.
    moreDocuments(201, 60);
    db().exec("INSERT INTO relateto (RNumber, RelateToNumber, RelateToBook, RelateToPage) "
              "SELECT RNumber, '000106', '20', '0001' FROM document WHERE RNumber > '000200'");
    for (const auto& [procedure, limit] : {std::pair<Procedure, double>{pvReport1, 10800}, {pvreport1new, 10800}}) {
        const QStringList l = run(procedure, true, false, false);
        // A line that is only a number, with or without the RELATE FROM caption, is one
        // related-number row. All 60 must print, none lost at a page break.
        EXPECT_EQ(l.filter(QRegularExpression("^(RELATE FROM: )?0002\\d\\d$")).size(), 60);
        for (const report::Page& page : target.jobs[0].pages()) {
            EXPECT_TRUE(lines(page).first().contains("Marlow County"));
            for (const report::Item& it : page.items) {
                EXPECT_LE(it.rect.bottom(), page.sizeTwips().height());
                // Every item starting "0002", related number or document line, must begin at or
                // above 10800 twips. Each page must also start with the county line.
                if (it.text.startsWith("0002")) EXPECT_LE(it.rect.top(), limit) << it.text.toStdString();
            }
        }
    }
}

// Fee totals are 10 + 12 + 7 = 29.00 and 5 + 4 − 5 + 0.50 = 4.50. The receipts give 3.00 + 4.50 +
// 20.00 + 6.25 = 33.75: the one without an amount adds nothing, and the one tied to 000101 is left
// out. The grand total is 33.50 + 33.75 = 67.25.
TEST_F(DirectPrintEditListsTest, TotalsAndReceiptsCloseBothLists) {
    county();
    const QStringList text = run(pvReport1, false, false, false);
    SCOPED_TRACE(text.join('\n').toStdString());
    for (const char* line : {"Total Number of Documents on Report: 5 Totals for Report 29.00 4.50 33.50",
                             "Recorded Documents: 3", "Amount Charged 10.00 10.00",
                             "Other Documents: 0 Amount Cash 19.00 4.50 23.50", "Total Pages: 10",
                             "Total 33.75",   // the receipts' total keeps its cents
                             "Grand Total 67.25"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line;
    // The drawn layout prints each count before its caption, and puts the receipts' total and the
    // grand total on one line.
    const QStringList drawn = run(pvreport1new, false, false, false);
    for (const char* line : {"5 Total Documents on Report Totals for Report 29.00 4.50 33.50",
                             "0 Other Documents Amount Cash 19.00 4.50 23.50", "10 Total Pages",
                             "Total 33.75 Grand Total 67.25"})
        EXPECT_TRUE(drawn.contains(QString::fromLatin1(line))) << line;
}

}  // namespace
}  // namespace orv::legacy
