// The older printouts of the Locate result grid: its lines copied into the
// printout's own rows (by position for the result list, one per legal
// description for the tract index), the empty grid, a failure that opens no
// preview, and both commands on the grid of a search in the live window.
#include "LocatePrintFixture.h"
#include "core/ReportRun.h"
#include "platform/report/PreviewWindow.h"

namespace orv::legacy {
namespace {

using GridPrintoutOutcome = GridPrintoutRun::Outcome;

const QStringList kHeadings17 = {"",       "DOC#", "GRANTOR", "GRANTEE", "RecDate", "BOOK", "PAGE", "TYPE", "CITY",
                                 "SUBDIV", "BLK",  "LOT",     "TWP",     "RGE",     "SEC",  "LEGAL", "NOTES"};

// A 17-column grid line: city, subdivision, block, lot, township, range,
// section, legal text and notes in one "|"-separated text.
QStringList line(const QString& number, const QString& grantor, const QString& place) {
    QStringList l = {"", number, grantor, "GRANTEE " + number, "03/01/2005", "7", "0001", "WD"};
    return l << place.split('|');
}

class GridPrintouts : public LocatePrintFixture {
protected:
    struct Shown {
        QString key, title;
        report::PageList pages;
    };
    QList<Shown> shown;
    ShowPreview recorder() {
        return [this](const report::PageList& p, const QString& key, const QString& title) { shown << Shown{key, title, p}; };
    }
    GridPrintoutInput in(const locate::GridText& grid) {
        GridPrintoutInput i;
        i.grid = grid;
        i.county = "Marlow County";
        i.now = QDateTime(QDate(2026, 12, 13), QTime(14, 5));
        return i;
    }
};

TEST_F(GridPrintouts, TheResultListCopiesEachCellByItsPosition) {
    const QString longName = QString(45, 'N');
    locate::GridText grid = {kHeadings17, line("000001", longName, "ORR|BAY|001||T040N|R03W|07|NW4NW4|free text")};
    QList<QVariantMap> rows = ResultListRows(grid);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["grantor"], longName);   // stored whole
    EXPECT_EQ(rows[0]["lot"], "");
    EXPECT_EQ(rows[0]["legal"], "NW4NW4");
    EXPECT_EQ(rows[0]["legallong"], "free text");
    EXPECT_FALSE(rows[0].contains("Pin"));

    // Eighteen columns: the column before LEGAL goes to legal, LEGAL to the notes.
    QStringList headings18 = kHeadings17;
    headings18.insert(15, "PIN");
    QStringList l18 = line("000002", "A", "ORR|BAY|001|00001|T040N|R03W|07|NW4NW4|free text");
    l18.insert(15, "P-77");
    rows = ResultListRows({headings18, l18});
    EXPECT_EQ(rows[0]["legal"], "P-77");
    EXPECT_EQ(rows[0]["legallong"], "NW4NW4");
}

TEST_F(GridPrintouts, TheResultListPrintsAGridWithOneDocument) {
    GridPrintoutView view{true, false, false};
    const locate::GridText one = {kHeadings17, line("000001", "SMITH", "ORR|BAY|001|00001|T040N|R03W|07|NW4NW4|notes")};
    GridPrintoutRun r = Command9_Click(t.db(), in(one), view, recorder());
    ASSERT_EQ(r.outcome, GridPrintoutOutcome::Previewed);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].key, "rptLocatePrint");
    EXPECT_EQ(shown[0].title, "Fee & Reception Edit Report");
    EXPECT_EQ(texts(r.pages, "Field3"), QStringList{"000001"});
    EXPECT_EQ(texts(r.pages, "txtNotes"), QStringList{"notes"});
    EXPECT_EQ(texts(r.pages, "legal"), QStringList{"NW4NW4"});
    EXPECT_TRUE(r.waitShown);
    EXPECT_TRUE(r.view.frameVisible);   // the window's frame and grids stay as shown

    // Nothing to print: the headings alone, or one line without a number.
    for (const locate::GridText& empty : {locate::GridText{kHeadings17}, locate::GridText{kHeadings17, QStringList(17)}}) {
        r = Command9_Click(t.db(), in(empty), view, recorder());
        EXPECT_EQ(r.outcome, GridPrintoutOutcome::NoLines);
        EXPECT_TRUE(r.message.isEmpty());
    }
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(GridPrintouts, TheTractIndexKeepsOneLinePerDescription) {
    const QString sub27 = "RIVERSIDE HEIGHTS ADDITION ";   // 27 characters
    ASSERT_EQ(sub27.size(), 27);
    const QString longGrantor = QString(31, 'G');
    const locate::GridText grid = {
        kHeadings17,
        line("000001", longGrantor, "ORR|" + sub27 + "ONE|001|00001|T040N|R03W|07|NW4NW4|first"),
        line("000002", "B", "ORR|" + sub27 + "TWO|001|00001|T040N|R03W|07|NW4NW4|second"),   // same after 27
        line("000003", "C", "orr|" + sub27 + "|001|00001|T040N|R03W|07|nw4nw4|third"),     // case differs only
        line("000004", "D", "O'NEIL PARK|LOT'S|001||T040N|R03W|07||fourth"),               // apostrophes, empty cells
        line("000005", "E", "O'NEIL PARK|LOT'S|001||T040N|R03W|07||fifth"),
        line("000006", "F", "ORR|" + sub27 + "ONE|001|00001|T040N|R03W|07|SE4SE4|sixth"),   // another legal text
    };
    const QList<QVariantMap> rows = TractIndexRows(grid);
    QStringList numbers;
    for (const QVariantMap& r : rows) numbers << r["RNumber"].toString();
    EXPECT_EQ(numbers, (QStringList{"000001", "000004", "000006"}));
    EXPECT_EQ(rows[0]["grantor"], QString(30, 'G'));
    EXPECT_EQ(rows[0]["subdivision"], sub27);
    EXPECT_EQ(rows[0]["legallong"], "first");
    EXPECT_EQ(rows[1]["lot"], "");
    EXPECT_FALSE(rows[0].contains("Pin"));

    // Without a LEGAL column every line's legal text counts as empty.
    QStringList headings = kHeadings17;
    headings[15] = "Legal";
    EXPECT_EQ(TractIndexRows({headings, grid[1], grid[6]}).size(), 1);
}

TEST_F(GridPrintouts, TheTractIndexCommand) {
    const locate::GridText grid = {
        kHeadings17, line("000001", "A", "ORR|BAY|001|00001|T040N|R03W|07|NW4NW4|first"),
        line("000002", "B", "ORR|BAY|001|00001|T040N|R03W|07|NW4NW4|second")};
    const GridPrintoutView before{false, true, false};

    // Only while the grid is displayed.
    GridPrintoutInput i = in(grid);
    i.gridShown = false;
    GridPrintoutRun r = mnuTract_Click(t.db(), i, before, recorder());
    EXPECT_EQ(r.outcome, GridPrintoutOutcome::GridNotShown);
    EXPECT_FALSE(r.waitShown);
    EXPECT_TRUE(r.view.gridLegalVisible);
    EXPECT_FALSE(r.view.dbGridVisible);

    r = mnuTract_Click(t.db(), in(grid), before, recorder());
    ASSERT_EQ(r.outcome, GridPrintoutOutcome::Previewed);
    EXPECT_EQ(shown.last().key, "rptTract14");
    EXPECT_EQ(shown.last().title, "Tract Index Report");
    EXPECT_EQ(texts(r.pages, "Field3"), QStringList{"000001"});
    EXPECT_EQ(texts(r.pages, "rcnt"), QStringList{"2"});   // both lines counted
    EXPECT_EQ(texts(r.pages, "lblGrid1"), QStringList{""});
    // Afterwards both grids show and the criteria frame is hidden.
    EXPECT_FALSE(r.view.frameVisible);
    EXPECT_TRUE(r.view.gridLegalVisible);
    EXPECT_TRUE(r.view.dbGridVisible);

    r = mnuTract_Click(t.db(), in({kHeadings17}), before, recorder());
    EXPECT_EQ(r.outcome, GridPrintoutOutcome::NoLines);
    EXPECT_TRUE(r.view.dbGridVisible);

    // A look-up the database refuses: told, and no preview.
    const int previews = shown.size();
    t.db().exec("ALTER TABLE relateto RENAME TO relateto_gone");
    r = mnuTract_Click(t.db(), in(grid), before, recorder());
    EXPECT_EQ(r.outcome, GridPrintoutOutcome::Failed);
    EXPECT_TRUE(r.message.contains("relateto")) << r.message.toStdString();
    EXPECT_TRUE(r.pages.isEmpty());
    EXPECT_EQ(shown.size(), previews);
}

// Both commands on the grid of a search made in the live window.
TEST_F(GridPrintouts, OnTheGridOfTheLiveWindow) {
    searchTwoDocumentsOfATownship();
    ASSERT_TRUE(ctl<FlexGrid>("GridLegal")->isVisible());

    GridPrintoutRun r = Command9_Click(t.db(), printoutInput(), {}, recorder());
    ASSERT_EQ(r.outcome, GridPrintoutOutcome::Previewed);
    EXPECT_EQ(texts(r.pages, "Field3"), (QStringList{"000010", "000011"}));
    EXPECT_EQ(texts(r.pages, "name1"), (QStringList{"GRANTOR 000010", "GRANTOR 000011"}));

    // The tract index in the run's own keyed preview.
    r = mnuTract_Click(t.db(), printoutInput(), {}, PreviewOfRun());
    ASSERT_EQ(r.outcome, GridPrintoutOutcome::Previewed);
    EXPECT_EQ(texts(r.pages, "Field3"), QStringList{"000010"});   // one description
    EXPECT_EQ(texts(r.pages, "legal"), QStringList{"NW4NW4"});
    const report::PreviewWindow* preview = ReportOut().openPreview("rptTract14");
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->windowTitle(), "Tract Index Report");
    EXPECT_EQ(texts(preview->pages(), "Field3"), QStringList{"000010"});
}

}  // namespace
}  // namespace orv::legacy
