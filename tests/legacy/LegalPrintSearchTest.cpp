// The Legal search of the older print command: the quarter-quarter filter
// of the Legal box, the result grid it fills one page at a time with each
// document's first grantee, its counters and paging controls, and the grid
// shown on the live Locate window.
#include "LocatePrintFixture.h"
#include "legacy/LegalPrintSearch.h"

namespace orv::legacy {
namespace {

using LocatePrintOutcome = LocatePrintRun::Outcome;

TEST(LegalFilter, TheBoxNamesAgainstLegalTexts) {
    const QStringList legals = {"NW4NW4", "N2NW4", "W2", "NW4NE4", "NE4NW4", "N2NE4", "ALL", "all",
                                "SE4,NW4", "N2,S2NE4", ""};
    struct Case {
        const char* box;
        QStringList listed;
    };
    const Case cases[] = {
        // One cell as the picker writes it: the cell and the parts that hold it,
        // a half or a quarter of the section only as a whole entry.
        {"NW4NW4,", {"NW4NW4", "N2NW4", "W2", "ALL", "SE4,NW4", "N2,S2NE4"}},
        // A quarter is looked for anywhere: NW4NE4 holds "NW4" too.
        {"NW4,", {"NW4NW4", "N2NW4", "NW4NE4", "NE4NW4", "ALL", "SE4,NW4"}},
        {"ALL", {"NW4NW4", "N2NW4", "W2", "NW4NE4", "NE4NW4", "N2NE4", "ALL", "all", "SE4,NW4", "N2,S2NE4"}},
        {"all", {"ALL", "all"}},   // case counts; "ALL" passes any name
        {"NW4NW4,NE4NE4", {"NW4NW4", "N2NW4", "W2", "N2NE4", "ALL", "SE4,NW4", "N2,S2NE4"}},
        // A blank after the comma makes a name that is no cell.
        {"NE4NE4, NW4NW4", {"N2NE4", "ALL", "N2,S2NE4"}},
        // An empty name (a leading comma) lists every legal text there is.
        {",NE4NE4", {"NW4NW4", "N2NW4", "W2", "NW4NE4", "NE4NW4", "N2NE4", "ALL", "all", "SE4,NW4", "N2,S2NE4"}},
    };
    for (const Case& c : cases) {
        QStringList listed;
        for (const QString& legal : legals)
            if (LegalRowListed(legal, c.box)) listed << legal;
        EXPECT_EQ(listed, c.listed) << c.box;
    }
    EXPECT_EQ(LegalBoxNames("NW4NW4,"), QStringList{"NW4NW4"});
    EXPECT_EQ(LegalBoxNames(",,"), (QStringList{"", ""}));
    EXPECT_EQ(LegalBoxNames("A,,B"), (QStringList{"A", "", "B"}));
}

class LegalSearch : public LocatePrintFixture {
protected:
    // Documents 000201 on in township T041N, one grantor each, the legal
    // texts given; 000201 has two grantees written sort 2 first.
    void county(const QList<QVariant>& legals) {
        Transaction tx(t.db());
        for (int i = 0; i < legals.size(); ++i) {
            const QString number = QString("%1").arg(201 + i, 6, 10, QChar('0'));
            doc(number, "WD", "2005-04-0" + QString::number(1 + i % 9));
            grantor(number, "GRANTOR " + number);
            t.db().exec("INSERT INTO location (RNumber, City, Twp, Rge, Sec, Legal, LegalLong, Sort) "
                        "VALUES (?, 'ORR', 'T041N', 'R03W', '07', ?, ?, 1)",
                        {number, legals[i], "notes " + number});
        }
        grantee("000201", "ZED LAST", 2);
        grantee("000201", "ABLE FIRST", 1);
        tx.commit();
    }
    LocatePrintRun legal(const QString& textLegal, const QString& nextRecs = "200") {
        pick("Legal");
        set("twp", "T041N");
        set("TextLegal", textLegal);
        set("NextRecs", nextRecs);
        return print();
    }
    static QStringList column(const LegalGrid& g, int c) {
        QStringList out;
        for (qsizetype r = 1; r < g.rows.size(); ++r) out << g.rows[r].value(c);
        return out;
    }
};

TEST_F(LegalSearch, FillsTheGridWithOnePageAndTheFirstGrantees) {
    county({"NW4NW4", "N2NE4", QVariant(), "", "W2", "ALL", "SE4SE4"});
    LocatePrintRun r = legal("");
    ASSERT_EQ(r.outcome, LocatePrintOutcome::GridFilled);
    const LegalGrid& g = r.view.legalGrid;
    EXPECT_EQ(g.rows.first(), kLegalGridHeadings);
    EXPECT_EQ(g.widths, (QList<int>{200, 800, 3000, 3000, 1000, 600, 500, 1000, 1500, 3000, 500, 500, 600, 600, 500,
                                    3000, 3000}));
    EXPECT_TRUE(g.visible);
    EXPECT_EQ(g.fixedRows, 1);
    ASSERT_EQ(g.rows.size(), 8);   // every row read, its legal text whatever
    EXPECT_EQ(g.rows[1], (QStringList{"", "000201", "GRANTOR 000201", "ZED LAST", "04/01/2005", "7", "0001", "WD", "ORR",
                                      "", "", "", "T041N", "R03W", "07", "NW4NW4", "notes 000201"}));
    EXPECT_EQ(column(g, 3).mid(1), QStringList(6, ""));   // no grantee: an empty cell
    EXPECT_EQ(r.view.locate.countCaption, "7");
    EXPECT_EQ(r.view.rec2, "7");
    EXPECT_FALSE(r.view.locate.frameVisible);
    EXPECT_FALSE(r.view.locate.grid.visible);
    EXPECT_FALSE(r.view.nextVisible);   // 200 rows a page, 7 found
    EXPECT_TRUE(previews.isEmpty());

    // Filtered: rows whose legal text passes, the grantee of the lowest sort,
    // no count (the query's count is not what the filter keeps).
    r = legal("NW4NW4,");
    EXPECT_EQ(column(r.view.legalGrid, 1), (QStringList{"000201", "000205", "000206"}));
    EXPECT_EQ(r.view.legalGrid.rows[1].value(3), "ABLE FIRST");
    EXPECT_EQ(r.view.locate.countCaption, "");
    EXPECT_EQ(r.view.rec2, "3");

    // A page of 3: three rows read, those of them that pass listed.
    r = legal("", "3");
    EXPECT_EQ(column(r.view.legalGrid, 1), (QStringList{"000201", "000202", "000203"}));
    EXPECT_TRUE(r.view.nextVisible);
    r = legal("ALL", "3");
    EXPECT_EQ(column(r.view.legalGrid, 1), (QStringList{"000201", "000202"}));   // Null legal text: not listed
    // A page size that is no number reads no row and keeps the paging controls.
    r = legal("", "none");
    EXPECT_EQ(r.view.legalGrid.rows.size(), 1);
    EXPECT_TRUE(r.view.nextVisible);
}

TEST_F(LegalSearch, ThePagingControlsFollowThePageSize) {
    QList<QVariant> legals;
    for (int i = 0; i < 200; ++i) legals << "NW4NW4";
    county(legals);
    EXPECT_TRUE(legal("").view.nextVisible);   // 200 found, 200 a page
    t.db().exec("DELETE FROM location WHERE RNumber = '000400'");
    const LocatePrintRun r = legal("");
    EXPECT_FALSE(r.view.nextVisible);   // 199 found
    EXPECT_EQ(r.view.legalGrid.rows.size(), 200);
}

TEST_F(LegalSearch, MissingTownshipLargeResultsAndFailures) {
    county({"NW4NW4", "N2NE4"});
    const LocatePrintRun shown = legal("");
    ASSERT_EQ(shown.outcome, LocatePrintOutcome::GridFilled);

    pick("Legal");
    LocatePrintRun r = print();
    EXPECT_EQ(r.outcome, LocatePrintOutcome::Required);
    EXPECT_EQ(r.message->text, "Please Enter a Twp!");
    EXPECT_EQ(r.focus, "twp");
    EXPECT_EQ(r.view.legalGrid.rows, shown.view.legalGrid.rows);   // the grid as it was

    // A grantor name reaches the search as typed: O'NEIL is no trouble.
    pick("Legal");
    set("twp", "T041N");
    set("StartName", "O'NEIL");
    r = print();
    EXPECT_EQ(r.outcome, LocatePrintOutcome::NoRecords);
    EXPECT_EQ(r.message->text, "Whoops! No Records found for this Search");

    // A look-up that fails: no grid of part of a page.
    t.db().exec("ALTER TABLE grantee RENAME TO grantee_gone");
    r = legal("");
    EXPECT_EQ(r.outcome, LocatePrintOutcome::Failed);
    EXPECT_TRUE(r.message->text.contains("grantee")) << r.message->text.toStdString();
    EXPECT_EQ(r.view.legalGrid.rows, locate::GridText{kLegalGridHeadings});
    EXPECT_FALSE(r.view.legalGrid.visible);
    EXPECT_EQ(r.view.locate.countCaption, "");
}

TEST_F(LegalSearch, MoreThanAThousandRowsAsk) {
    QList<QVariant> legals;
    for (int i = 0; i < 1001; ++i) legals << "N2";
    county(legals);
    const LocatePrintView before = view;
    answers = {false};
    LocatePrintRun r = legal("");
    EXPECT_EQ(r.outcome, LocatePrintOutcome::Declined);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].text, "There are  1001 records found for this search, continue?");
    EXPECT_EQ(asked[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(r.view.legalGrid.rows, before.legalGrid.rows);

    t.db().exec("DELETE FROM location WHERE RNumber = '001201'");
    r = legal("");
    EXPECT_EQ(r.outcome, LocatePrintOutcome::GridFilled);
    EXPECT_EQ(asked.size(), 1);   // 1000: no question
}

// On the live window: the grid fills the window in place of the criteria.
TEST_F(LegalSearch, TheGridShowsOnTheLocateWindow) {
    county({"NW4NW4", "N2NE4", "W2"});
    const LocatePrintRun r = legal("NW4NW4,");
    showOnWindow(r.view);
    const FlexGrid* g = ctl<FlexGrid>("GridLegal");
    EXPECT_TRUE(g->isVisible());
    EXPECT_FALSE(ctl<QGroupBox>("frmFind")->isVisible());
    EXPECT_EQ(g->cols(), 17);
    EXPECT_EQ(g->rows(), 3);
    EXPECT_EQ(g->textMatrix(0, 15), "LEGAL");
    EXPECT_EQ(g->textMatrix(2, 1), "000203");
    EXPECT_EQ(g->textMatrix(2, 15), "W2");
    EXPECT_EQ(ctl<QLabel>("lblRec2")->text(), "2");
}

}  // namespace
}  // namespace orv::legacy
