// The Locate window's earlier browses: the legal text of a location row,
// every grantor or grantee row in name order and every document in number
// order, each with its looked-up cells and one row per legal description,
// run on the live window's boxes; the mode box; a failing look-up.
#include "legacy/OlderLocateBrowses.h"
#include "OlderLocateFixture.h"

namespace orv::legacy::test {
namespace {

using BrowseOutcome = BrowseRun::Outcome;

// A non-empty subdivision, even one made only of blanks, selects the subdivision form, and
// trailing blanks are trimmed after that choice. An empty or Null subdivision selects the township
// form. A Null block or lot drops its label, while an empty one keeps "Blk " or "Lot".
TEST(OlderLegalText, SubdivisionOrTownshipFormsWithNullPartsDropped) {
    const QVariant null;
    struct Case {
        const char* name;
        LegalParts parts;
        QString text;
    };
    const Case cases[] = {
        {"subdivision form", {"CENTER", "EAST ADDITION", "003", "00012", "T1", "R1", "01", "X"},
         "CENTER, EAST ADDITION, Blk 003, Lot00012"},
        {"a subdivision of blanks counts", {"CENTER", "   ", "003", "00012", null, null, null, null},
         "CENTER, , Blk 003, Lot00012"},
        {"Null block and lot drop their labels", {"CENTER", "EAST ADDITION", null, null, null, null, null, null},
         "CENTER, EAST ADDITION, "},
        {"an empty block keeps its label", {"CENTER", "EAST ADDITION", "", "00012", null, null, null, null},
         "CENTER, EAST ADDITION, Blk , Lot00012"},
        {"a Null city", {null, "EAST ADDITION", "003", "00012", null, null, null, null}, "EAST ADDITION, Blk 003, Lot00012"},
        {"trailing blanks go, leading ones stay", {"CENTER  ", "EAST ADDITION ", "003 ", " 12", null, null, null, null},
         "CENTER, EAST ADDITION, Blk 003, Lot 12"},
        {"township form", {null, null, null, null, "T12N", "R34W", "05", "NW4NW4"}, "T12N-R34W-05, NW4NW4"},
        {"an empty subdivision takes the township form", {"CENTER", "", "003", "00012", "T12N", "R34W", "05", "NW4NW4"},
         "T12N-R34W-05, NW4NW4"},
        {"a Null range", {null, null, null, null, "T12N", null, "05", "NE4"}, "T12N-05, NE4"},
        {"a Null section and legal", {null, null, null, null, "T12N", "R34W", null, null}, "T12N-R34W-"},
        {"nothing at all", {null, null, null, null, null, null, null, null}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LegalText(c.parts), c.text) << c.name;
}

// Items past the last column are dropped and short items are padded with empty cells. Shrinking
// the columns also drops the captions of the removed columns. The row count given to `setRows`
// includes the caption row, so 4 leaves three data rows, and 1 or 0 leaves none.
TEST(OlderGridRows, RowsAndColumnsSetAndRowsAddedCellByCell) {
    ResultGrid g;
    g.setCols(3);
    g.setCaption(2, "LAST");
    g.addItem({"fixed", "one", "two", "past the last column"});
    g.addItem({"only"});
    EXPECT_EQ(gridRows(g), (QList<QStringList>{{"fixed", "one", "two"}, {"only", "", ""}}));
    EXPECT_FALSE(g.holdsResult());
    g.setCols(2);   // dropped from the right, captions too
    EXPECT_EQ(gridRows(g), (QList<QStringList>{{"fixed", "one"}, {"only", ""}}));
    EXPECT_EQ(g.captions(), (QStringList{"", ""}));
    g.setRows(4);   // the caption row and three: one more, empty
    EXPECT_EQ(gridRows(g), (QList<QStringList>{{"fixed", "one"}, {"only", ""}, {"", ""}}));
    g.setRows(1);   // the caption row alone
    EXPECT_EQ(g.rowCount(), 0);
    g.setRows(0);
    EXPECT_EQ(g.rowCount(), 0);
    EXPECT_EQ(g.cols(), 2);
}

// Opens the Locate window in SetUp. `browse` then runs a procedure on the boxes read from that
// window, a mode-box value and an earlier view, recording each message box.
class OlderBrowses : public OlderLocate {
public:
    void SetUp() override {
        OlderLocate::SetUp();
        openLocate();
    }
    using Browse = BrowseRun (*)(Database&, const LocateBoxes&, int, LocateView, const ShowMessage&);
    BrowseRun browse(Browse b, int modeBox = 0, LocateView v = {}) {
        return b(t.db(), boxes(), modeBox, std::move(v), messages());
    }
};

// Continuation rows show their legal text alone.
QStringList more(const QString& legal) { return {"", "", "", "", "", "", "", legal}; }

// Grantor rows come in name order. Each name is paired with the grantee that sorts first, which is
// CARTER rather than ZIMMER for 000123. Book and page are empty for documents without an image.
// The first row shows 000123's subdivision text, and its two township rows follow as continuation
// rows, 04 before 05, although 05 was stored first.
const QList<QStringList> kGrantorRows = {
    {"ADAMS", "CARTER", "000123", "03/01/2005", "DEED", "0007", "0001", "CENTER, EAST ADDITION, Blk 003, Lot00012"},
    more("T12N-R34W-04, SE4"),
    more("T12N-R34W-05, NW4NW4"),
    {"ADAMSON", "HILL", "000126", "05/20/2005", "", "", "", ""},
    {"BAKER", "CARTER", "000123", "03/01/2005", "DEED", "0007", "0001", "CENTER, EAST ADDITION, Blk 003, Lot00012"},
    more("T12N-R34W-04, SE4"),
    more("T12N-R34W-05, NW4NW4"),
    {"EVANS", "ADAMS", "000124", "04/02/2005", "MORTGAGE", "", "", ""},
    {"FOSTER", "", "000125", "05/10/2005", "deed", "0008", "0010", "T12N-06, NE4"},
    {"SMITH", "JONES", "000200", "06/01/2005", "DEED", "", "", ""},
    {"SMITHERS", "SMITH", "000224", "06/02/2005", "DEED", "", "", ""},
};

TEST_F(OlderBrowses, EveryGrantorRowWithItsDocumentFirstImageAndLegalTexts) {
    // Typed criteria are emptied before they are read: they narrow nothing.
    typeInto("StartName", "SMITH");
    typeInto("StartDate", "06/01/2005");
    typeInto("EndDate", "06/30/2005");
    // Focus is moved to EndDoc first, so finding it back on StartName shows that the browse set
    // it.
    box<QLineEdit>("EndDoc")->setFocus();
    const BrowseRun r = browse(BrowseGrantors, 0, view());
    EXPECT_EQ(r.outcome, BrowseOutcome::Listed);
    EXPECT_FALSE(r.message);
    const ResultGrid& g = r.view.grid;
    // No row for GHOST, whose number has no document, nor for the row under an entry key.
    EXPECT_EQ(gridRows(g), kGrantorRows);
    EXPECT_EQ(g.captions(), (QStringList{"GRANTOR", "GRANTEE", "DOC #", "RecDATE", "TYPE", "BOOK", "PAGE", "LEGAL"}));
    EXPECT_EQ(gridWidths(g), (QList<int>{2000, 2000, 900, 900, 900, 600, 600, 4000}));
    EXPECT_EQ(g.foreColor, QColor(0, 0, 255));
    EXPECT_EQ(g.fixedRows, 1);
    EXPECT_TRUE(g.visible);
    // The boxes are emptied in this order for the grantor browse, while the date browse empties
    // them in a different order.
    EXPECT_EQ(r.emptied, (QStringList{"StartDate", "EndDate", "StartName"}));
    EXPECT_EQ(r.focus, "StartName");

    // Applies the view, the emptied boxes and the focus to the live window, so the following
    // checks read the real controls.
    ShowOnLocateWindow(*locate, r.view, r.emptied, r.focus);
    for (const char* name : {"StartName", "StartDate", "EndDate"}) EXPECT_EQ(box<QLineEdit>(name)->text(), "") << name;
    EXPECT_EQ(focused(), "StartName");
    EXPECT_FALSE(box<QWidget>("DbGridGrantor")->isHidden());

    // A second run lays the grid out anew: the same rows.
    EXPECT_EQ(gridRows(browse(BrowseGrantors, 0, r.view).view.grid), kGrantorRows);
}

// Only first rows carry a name in column 0, so continuation rows are skipped. FOSTER's "deed"
// fails the exact match, while ADAMSON's document, which has no type, is still listed.
TEST_F(OlderBrowses, TheInstrumentBoxNarrowsByTheExactType) {
    typeInto("DBList2", "DEED");
    const BrowseRun r = browse(BrowseGrantors);
    QStringList names;
    for (const QStringList& row : gridRows(r.view.grid))
        if (!row[0].isEmpty()) names << row[0] + ' ' + row[4];
    // "deed" differs in case and is left out; a document without a type is listed.
    EXPECT_EQ(names, (QStringList{"ADAMS DEED", "ADAMSON ", "BAKER DEED", "SMITH DEED", "SMITHERS DEED"}));
}

// The roles are the reverse of the grantor browse: CARTER and ZIMMER are each paired with ADAMS,
// the grantor that sorts before BAKER. Focus still goes to StartName.
TEST_F(OlderBrowses, EveryGranteeRowWithTheGrantorThatSortsFirst) {
    const BrowseRun r = browse(BrowseGrantees);
    const ResultGrid& g = r.view.grid;
    EXPECT_EQ(g.captions().mid(0, 3), (QStringList{"GRANTEE", "GRANTOR", "DOC #"}));
    EXPECT_EQ(g.foreColor, QColor(0, 0, 128));
    EXPECT_EQ(gridRows(g), (QList<QStringList>{
                               {"ADAMS", "EVANS", "000124", "04/02/2005", "MORTGAGE", "", "", ""},
                               {"CARTER", "ADAMS", "000123", "03/01/2005", "DEED", "0007", "0001",
                                "CENTER, EAST ADDITION, Blk 003, Lot00012"},
                               more("T12N-R34W-04, SE4"),
                               more("T12N-R34W-05, NW4NW4"),
                               {"HILL", "ADAMSON", "000126", "05/20/2005", "", "", "", ""},
                               {"JONES", "SMITH", "000200", "06/01/2005", "DEED", "", "", ""},
                               {"SMITH", "SMITHERS", "000224", "06/02/2005", "DEED", "", "", ""},
                               {"ZIMMER", "ADAMS", "000123", "03/01/2005", "DEED", "0007", "0001",
                                "CENTER, EAST ADDITION, Blk 003, Lot00012"},
                               more("T12N-R34W-04, SE4"),
                               more("T12N-R34W-05, NW4NW4"),
                           }));
    EXPECT_EQ(r.focus, "StartName");   // the Grantor box, not the Grantee box

    // An empty party table: the message once and the caption row alone.
    t.db().exec("DELETE FROM grantee");
    const BrowseRun none = browse(BrowseGrantees, 0, r.view);
    EXPECT_EQ(none.outcome, BrowseOutcome::NoRecords);
    EXPECT_EQ(shownTexts(), QStringList{"Whoops! No Records found for this Search."});
    EXPECT_EQ(none.view.grid.rowCount(), 0);
    EXPECT_EQ(none.view.grid.captions().value(0), "GRANTEE");
    EXPECT_TRUE(none.view.grid.visible);
}

// Here the first parties are picked by position, so 000123 shows ZIMMER (Sort 1). The grantor
// browse, which goes by name, shows CARTER instead.
TEST_F(OlderBrowses, EveryDocumentByNumberOrDateFirstWithItsFirstParties) {
    BrowseRun r = browse(BrowseDocNumbers);
    ResultGrid g = r.view.grid;
    EXPECT_EQ(g.captions(), (QStringList{"DOC #", "GRANTOR", "GRANTEE", "RecDATE", "TYPE", "BOOK", "PAGE", "LEGAL"}));
    EXPECT_EQ(gridWidths(g), (QList<int>{700, 1500, 1500, 800, 700, 600, 600, 4000}));
    EXPECT_EQ(g.foreColor, QColor(255, 0, 0));
    // The first grantor and grantee by position; one row per location row.
    const QList<QStringList> byNumber = {
        {"000123", "ADAMS", "ZIMMER", "03/01/2005", "DEED", "0007", "0001", "CENTER, EAST ADDITION, Blk 003, Lot00012"},
        more("T12N-R34W-04, SE4"),
        more("T12N-R34W-05, NW4NW4"),
        {"000124", "EVANS", "ADAMS", "04/02/2005", "MORTGAGE", "", "", ""},
        {"000125", "FOSTER", "", "05/10/2005", "deed", "0008", "0010", "T12N-06, NE4"},
        {"000126", "ADAMSON", "HILL", "05/20/2005", "", "", "", ""},
        {"000200", "SMITH", "JONES", "06/01/2005", "DEED", "", "", ""},
        {"000224", "SMITHERS", "SMITH", "06/02/2005", "DEED", "", "", ""},
    };
    EXPECT_EQ(gridRows(g), byNumber);
    EXPECT_EQ(r.emptied, (QStringList{"StartDate", "EndDate", "StartName"}));
    EXPECT_EQ(r.focus, "StartName");

    // Uses the same rows and order as the number browse. Only the captions, widths and colour
    // change, along with the emptying order and a focus on StartDate.
    r = browse(BrowseRecDates);
    g = r.view.grid;
    EXPECT_EQ(g.captions(), (QStringList{"RecDATE", "GRANTOR", "GRANTEE", "DOC #", "TYPE", "BOOK", "PAGE", "LEGAL"}));
    EXPECT_EQ(gridWidths(g), (QList<int>{800, 2000, 2000, 800, 1000, 600, 600, 4000}));
    EXPECT_EQ(g.foreColor, QColor(0, 128, 0));
    ASSERT_EQ(g.rowCount(), byNumber.size());   // in number order, whatever the dates
    EXPECT_EQ(gridRows(g)[0],
              (QStringList{"03/01/2005", "ADAMS", "ZIMMER", "000123", "DEED", "0007", "0001",
                           "CENTER, EAST ADDITION, Blk 003, Lot00012"}));
    EXPECT_EQ(r.emptied, (QStringList{"StartName", "StartDate", "EndDate"}));
    EXPECT_EQ(r.focus, "StartDate");

    // The Instrument box narrows by the stored type.
    typeInto("DBList2", "MORTGAGE");
    EXPECT_EQ(gridRows(browse(BrowseDocNumbers).view.grid),
              (QList<QStringList>{{"000124", "EVANS", "ADAMS", "04/02/2005", "MORTGAGE", "", "", ""}}));
    typeInto("DBList2", "NONE");
    // Clears the recorded messages so that only this run's message is compared.
    shown.clear();
    r = browse(BrowseDocNumbers, 0, r.view);
    EXPECT_EQ(r.outcome, BrowseOutcome::NoRecords);
    EXPECT_EQ(shownTexts(), QStringList{"Whoops! No Records found for this Search."});
    EXPECT_EQ(r.view.grid.rowCount(), 0);
    EXPECT_EQ(r.view.grid.captions().value(0), "DOC #");
    EXPECT_TRUE(r.view.grid.visible);
}

// A mode-box value of 1 stops a browse once the three boxes are emptied. The earlier grantee rows
// and their navy colour stay, except for the date browse, which sets its green before reading the
// mode box.
TEST_F(OlderBrowses, ATickedModeBoxStopsAfterEmptyingTheBoxes) {
    const LocateView before = browse(BrowseGrantees).view;
    struct Case {
        const char* name;
        Browse browse;
        QColor color;
        QString focus;
    };
    const Case cases[] = {
        {"grantors", BrowseGrantors, QColor(0, 0, 128), "StartName"},
        {"grantees", BrowseGrantees, QColor(0, 0, 128), "StartName"},
        {"numbers", BrowseDocNumbers, QColor(0, 0, 128), "StartName"},
        {"dates: the colour is set before the mode box is read", BrowseRecDates, QColor(0, 128, 0), "StartDate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocateView v = before;
        // The grid is passed in hidden so that the check can show the stopped browse making it
        // visible again.
        v.grid.visible = false;
        const BrowseRun r = browse(c.browse, 1, v);
        EXPECT_EQ(r.outcome, BrowseOutcome::Stopped);
        EXPECT_EQ(gridRows(r.view.grid), gridRows(before.grid));   // the earlier rows stay
        EXPECT_TRUE(r.view.grid.visible);
        EXPECT_EQ(r.view.grid.foreColor, c.color);
        EXPECT_EQ(r.focus, c.focus);
        EXPECT_EQ(r.emptied.size(), 3);
        EXPECT_FALSE(r.message);
    }
    // Any other value lists.
    EXPECT_EQ(browse(BrowseGrantors, 2).outcome, BrowseOutcome::Listed);
}

// Each pair renames a table that the given browse looks up, so that lookup fails. The expected
// result is one exclamation message with the database error, an emptied grid and a cleared count
// caption.
TEST_F(OlderBrowses, ALookUpThatFailsEndsTheBrowseWithItsMessage) {
    for (const auto& [table, browseOf] : {std::pair<QString, Browse>{"image", BrowseGrantors},
                                          {"location", BrowseRecDates},
                                          {"grantor", BrowseDocNumbers},
                                          {"document", BrowseGrantees}}) {
        SCOPED_TRACE(table.toStdString());
        LocateView v = browse(BrowseGrantors).view;
        ASSERT_GT(v.grid.rowCount(), 0);
        // A non-empty caption is set so that its clearing by the failed browse can be seen.
        v.countCaption = " 11 Records";
        shown.clear();
        t.db().exec(QString("ALTER TABLE %1 RENAME TO %1_gone").arg(table));
        const BrowseRun r = browse(browseOf, 0, v);
        // The table is renamed back before any ASSERT, so an aborted iteration does not leave the
        // schema broken for later cases.
        t.db().exec(QString("ALTER TABLE %1_gone RENAME TO %1").arg(table));
        EXPECT_EQ(r.outcome, BrowseOutcome::Failed);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().text.contains("no such table")) << shown.first().text.toStdString();
        EXPECT_EQ(shown.first().icon, MsgIcon::Exclamation);
        EXPECT_EQ(r.view.grid.rowCount(), 0);
        EXPECT_EQ(r.view.countCaption, "");
    }
}

}  // namespace
}  // namespace orv::legacy::test
