// The Locate window's earlier searches, run on the live window's boxes: the
// name and number search, the name, number and date search, the name list
// and the book and page search; their questions and messages, the grid they
// leave and the failures that leave no old rows behind.
#include "legacy/OlderLocateSearches.h"
#include "OlderLocateFixture.h"

namespace orv::legacy::test {
namespace {

using SearchOutcome = SearchRun::Outcome;

// Fixture that opens the Locate window before each test and runs the searches against the
// fixture's database, the window's current boxes and its message sink. A search reads the boxes
// only when it is called, so each typeInto must come before the call it is meant to affect.
class OlderSearches : public OlderLocate {
public:
    // The base setup has to run first, so that t.db() and the window exist before openLocate uses
    // them.
    void SetUp() override {
        OlderLocate::SetUp();
        openLocate();
    }
    // Takes the view as an argument so a test can pass in an earlier run's view, as the grantor
    // test does with r.view, or a changed one. byNameAndDate always starts from the window's
    // current view().
    SearchRun byNameOrNumber(const SearchOptions& o, LocateView v) {
        return SearchByNameOrNumber(t.db(), boxes(), o, std::move(v), messages());
    }
    SearchRun byNameAndDate(const SearchOptions& o) {
        return SearchByNameAndDate(t.db(), boxes(), o, view(), messages());
    }
    // Runs `work` while the table is away.
    template <class F> auto withoutTable(const QString& table, F work) {
        // The table is renamed rather than dropped, so its rows survive. The rename back restores
        // it for the later cases, and work() in between finds no table under the old name. The
        // result is kept until after that rename, so the caller sees the table back before
        // checking anything.
        t.db().exec(QString("ALTER TABLE %1 RENAME TO %1_gone").arg(table));
        auto result = work();
        t.db().exec(QString("ALTER TABLE %1_gone RENAME TO %1").arg(table));
        return result;
    }
    // All four boxes are set every time, empty ones too, so a table-driven case never inherits a
    // criterion from the case before it.
    void typeCriteria(const QString& name, const QString& instrument, const QString& start, const QString& end) {
        typeInto("StartName", name);
        typeInto("DBList2", instrument);
        typeInto("StartDate", start);
        typeInto("EndDate", end);
    }
    // The distinct values of a column, in the order of the rows.
    static QStringList distinct(const ResultGrid& g, const QString& field) {
        QStringList out;
        // Only neighbouring repeats collapse, as in uniq. ADAMS, ADAMS, ADAMS, ADAMSON becomes
        // ADAMS, ADAMSON, but A, B, A stays three entries, so the expected lists also pin the row
        // order.
        for (const QString& v : column(g, field))
            if (out.isEmpty() || out.last() != v) out << v;
        return out;
    }
};

TEST_F(OlderSearches, TheGrantorSearchTakesItsNameRangeFromTheGrantorShownFirst) {
    // Nothing shown yet: every grantor up to the typed name.
    typeInto("StartName", "BAKER");
    // With view() nothing is shown yet, so the typed BAKER is the upper bound. ADAMS, ADAMSON and
    // BAKER are the grantors up to it.
    SearchRun r = byNameOrNumber({.grantor = true}, view());
    EXPECT_EQ(r.outcome, SearchOutcome::Shown);
    const ResultGrid& g = r.view.grid;
    EXPECT_EQ(g.captions(), (QStringList{"", "GRANTOR", "DOC #", "BOOK", "PAGE", "RecDATE", "TYPE"}));
    // Each row begins with an empty cell under the empty first caption. ADAMSON's document has no
    // type, so its last cell is empty.
    EXPECT_EQ(gridRows(g), (QList<QStringList>{{"", "ADAMS", "000123", "0007", "0001", "03/01/2005", "DEED"},
                                               {"", "ADAMSON", "000126", "0008", "0011", "05/20/2005", ""},
                                               {"", "BAKER", "000123", "0007", "0001", "03/01/2005", "DEED"}}));
    EXPECT_EQ(r.view.countCaption, " 3 Records");
    EXPECT_EQ(g.foreColor, QColor(0, 0, 255));
    // Three is the merge mode, applied to columns 1 through 5. The seven widths give 200 to the
    // blank leading column, and the last column keeps its own width.
    EXPECT_EQ(g.mergeCells(), 3);
    EXPECT_EQ(mergedColumns(g), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(gridWidths(g), (QList<int>{200, 3000, 3000, 800, 1000, 1000, ResultGrid::kOwnWidth}));
    // A search that finds rows shows no message.
    EXPECT_TRUE(shown.isEmpty());
    // The search leaves the frame and the grid as they were.
    EXPECT_TRUE(r.view.frameVisible);
    EXPECT_FALSE(g.visible);
    ShowOnLocateWindow(*locate, r.view);
    EXPECT_EQ(countLabel(), " 3 Records");

    // With ADAMS shown first the range runs from "A" to ADAMS, whatever is typed.
    typeInto("StartName", "SMITH");
    // The view passed in is the one just returned, whose grid starts with ADAMS. The range becomes
    // "A" to ADAMS, so only ADAMS is left although SMITH is typed.
    r = byNameOrNumber({.grantor = true}, r.view);
    EXPECT_EQ(column(r.view.grid, "GRANTOR"), QStringList{"ADAMS"});
    EXPECT_EQ(r.view.countCaption, " 1 Records");

    // Grantee bounds without the detail test the document's grantees: one row per grantor row.
    typeInto("GranteeStart", "Z");
    // Without Check1 the grantee bound filters whole documents. Only 000123 has a grantee at or
    // past Z, and its two grantors, ADAMS and BAKER, each give one row.
    r = byNameOrNumber({.grantor = true}, view());
    EXPECT_EQ(column(r.view.grid, "GRANTOR"), (QStringList{"ADAMS", "BAKER"}));
    // With the detail, the grantor's first grantee beside it.
    box<QCheckBox>("Check1")->setChecked(true);
    // Check1 changes the grid's shape: a GRANTEE column comes in, and BOOK and PAGE drop out.
    r = byNameOrNumber({.grantor = true}, view());
    EXPECT_EQ(r.view.grid.captions(), (QStringList{"", "GRANTOR", "GRANTEE", "DOC #", "RecDATE", "TYPE"}));
    EXPECT_EQ(gridRows(r.view.grid), (QList<QStringList>{{"", "ADAMS", "ZIMMER", "000123", "03/01/2005", "DEED"},
                                                          {"", "BAKER", "ZIMMER", "000123", "03/01/2005", "DEED"}}));
    typeInto("GranteeEnd", "M");   // ZIMMER lies above M
    // With the bounds Z to M no grantee can qualify, so the grid is empty. This call shows no
    // check on messages.
    EXPECT_EQ(byNameOrNumber({.grantor = true}, view()).view.grid.rowCount(), 0);
}

TEST_F(OlderSearches, TheGranteeSearchFindsTheTypedNameAndItsGrantors) {
    struct Case {
        const char* name;
        const char* granteeStart;
        const char* grantorEnd;
        bool detail;
        QStringList grantees;
        QStringList grantors;   // with the detail
    };
    // Worked cases. CARTER with the detail gives two rows, one for each of its document's grantors
    // ADAMS and BAKER, so CARTER is listed twice. JONES with GrantorEnd X finds nothing, with or
    // without the detail. HILL with X keeps its one grantor, ADAMSON.
    const Case cases[] = {
        {"the typed name itself; no row under an entry key", "ADAMS", "", false, {"ADAMS"}, {}},
        {"a name and its longer forms", "SMITH", "", false, {"SMITH"}, {}},
        {"every grantor of the document", "CARTER", "", true, {"CARTER", "CARTER"}, {"ADAMS", "BAKER"}},
        {"grantors bounded where the grantees end", "JONES", "X", true, {}, {}},
        {"the same without the detail", "JONES", "X", false, {}, {}},
        {"grantors within the bound", "HILL", "X", true, {"HILL"}, {"ADAMSON"}},
    };
    // Each case retypes both boxes and sets Check1, so no state carries over. GRANTOR is checked
    // only for the detailed cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typeInto("GranteeStart", c.granteeStart);
        typeInto("GrantorEnd", c.grantorEnd);
        box<QCheckBox>("Check1")->setChecked(c.detail);
        const SearchRun r = byNameOrNumber({.grantee = true}, view());
        EXPECT_EQ(column(r.view.grid, "GRANTEE"), c.grantees);
        if (c.detail) {
            EXPECT_EQ(column(r.view.grid, "GRANTOR"), c.grantors);
        }
        // The grantee search draws in navy (0, 0, 128), unlike the grantor search's blue (0, 0,
        // 255).
        EXPECT_EQ(r.view.grid.foreColor, QColor(0, 0, 128));
    }
    // The detailed layout: 14 widths and merging, where the grid has the columns.
    typeInto("GranteeStart", "CARTER");
    typeInto("GrantorEnd", "");
    box<QCheckBox>("Check1")->setChecked(true);
    const ResultGrid g = byNameOrNumber({.grantee = true}, view()).view.grid;
    EXPECT_EQ(g.fields(), (QStringList{"GRANTEE", "GRANTOR", "DOC#", "TYPE", "RecDATE", "BOOK", "PAGE"}));
    // Eight widths for seven fields: the first, 200, belongs to the blank leading column, and 1
    // through 7 are merged.
    EXPECT_EQ(gridWidths(g), (QList<int>{200, 3000, 3000, 800, 1000, 1000, 1000, 1000}));
    EXPECT_EQ(mergedColumns(g), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(OlderSearches, TheNumberSearchListsFromTheFirstNumberOn) {
    typeInto("StartDoc", "000124");
    // StartDoc alone sets where the list starts. The same number in EndDoc still lets the list run
    // past 000124.
    typeInto("EndDoc", "000124");   // never narrows this search
    SearchRun r = byNameOrNumber({.number = true}, view());
    const ResultGrid* g = &r.view.grid;
    EXPECT_EQ(g->fields(), (QStringList{"DOC#", "GRANTOR", "BOOK", "PAGE", "RecDATE", "TYPE"}));
    // GHOST's number has no document and the row under an entry key is no document's.
    EXPECT_EQ(column(*g, "GRANTOR"), (QStringList{"EVANS", "FOSTER", "ADAMSON", "SMITH", "SMITHERS"}));
    // The number search draws in red.
    EXPECT_EQ(g->foreColor, QColor(255, 0, 0));
    EXPECT_EQ(gridWidths(*g), (QList<int>{200, 800, 3000, 3000, 1000, 1500, 1500}));
    EXPECT_EQ(mergedColumns(*g), (QList<int>{1, 2, 3, 4, 5}));

    typeInto("StartDate", "05/01/2005");
    // A start date of 05/01/2005 removes EVANS and keeps the rest in the same order.
    EXPECT_EQ(column(byNameOrNumber({.number = true}, view()).view.grid, "GRANTOR"),
              (QStringList{"FOSTER", "ADAMSON", "SMITH", "SMITHERS"}));

    // With the detail: every grantor, grantee and location row, no row limit.
    typeInto("StartDate", "");
    typeInto("StartDoc", "000123");
    box<QCheckBox>("Check1")->setChecked(true);
    // topRecords is set on a copy of the boxes. With the detail on, the limit of 5 is ignored: 17
    // rows come back.
    LocateBoxes b = boxes();
    b.topRecords = "5";
    r = SearchByNameOrNumber(t.db(), b, {.number = true}, view(), messages());
    g = &r.view.grid;
    // Twelve rows come from document 000123 alone: 2 grantors × 2 grantees × 3 location rows. Five
    // more rows follow for the later documents.
    EXPECT_EQ(g->rowCount(), 12 + 5);
    EXPECT_EQ(r.view.countCaption, " 17 Records");
    EXPECT_EQ(g->captions().mid(1, 5), (QStringList{"Doc #", "GRANTOR", "GRANTEE", "RecDate", "TYPE"}));
    EXPECT_EQ(gridWidths(*g), (QList<int>{200, 800, 3000, 3000, 1000, 1500, 1500, 1500, 400, 400, 500, 500, 500, 3000}));
    // The document of two grantors, two grantees and three location rows.
    QSet<QString> combinations;
    // The grantor, grantee and location of each of the first twelve rows are joined into one
    // string. Twelve distinct strings means each of the 2 × 2 × 3 combinations appears exactly
    // once.
    for (qsizetype i = 0; i < 12; ++i)
        combinations << g->value(i, "GRANTOR") + '/' + g->value(i, "GRANTEE") + '/' + g->value(i, "LEGAL") +
                            g->value(i, "CITY");
    EXPECT_EQ(combinations.size(), 12);
    // A document without grantees shows no location either.
    EXPECT_EQ(g->rows()[13], (QStringList{"000125", "FOSTER", "", "05/10/2005", "deed", "", "", "", "", "", "", "", ""}));
}

TEST_F(OlderSearches, TwoOptionsRunTheGrantorSearchThenTheGranteeSearch) {
    typeInto("StartName", "AAA");   // no grantor up to AAA
    typeInto("GranteeStart", "HILL");
    // Three options are chosen. The grantor search finds nothing up to AAA and shows the whoops
    // message, and then the grantee search from HILL runs. Its grid is returned and the outcome is
    // Shown, despite the message.
    const SearchRun r = byNameOrNumber({.grantor = true, .grantee = true, .number = true}, view());
    EXPECT_EQ(shownTexts(), QStringList{"Whoops! No Records found for this Search."});
    EXPECT_EQ(r.outcome, SearchOutcome::Shown);
    EXPECT_EQ(column(r.view.grid, "GRANTEE"), QStringList{"HILL"});
    EXPECT_EQ(r.view.countCaption, " 1 Records");
}

TEST_F(OlderSearches, TheDatedNameSearchesListEachPartyWithTheFirstOtherPartyAndTheLocations) {
    typeInto("StartName", "ADAMS");
    const SearchRun r = byNameAndDate({.grantor = true, .grantee = true});
    const ResultGrid& g = r.view.grid;
    // Fourteen captions. The nine location columns follow the document's columns.
    EXPECT_EQ(g.captions(), (QStringList{"", "GRANTOR", "GRANTEE", "DOC #", "RecDATE", "TYPE", "CITY", "SubDiv", "BLK",
                                         "LOT", "TWP", "RGE", "SEC", "LEGAL"}));
    // ADAMS's document with its first grantee, one row per location row in
    // city, subdivision, ..., section order; ADAMSON's without any.
    EXPECT_EQ(gridRows(g),
              (QList<QStringList>{
                  {"", "ADAMS", "ZIMMER", "000123", "03/01/2005", "DEED", "", "", "", "", "T12N", "R34W", "04", "SE4"},
                  {"", "ADAMS", "ZIMMER", "000123", "03/01/2005", "DEED", "", "", "", "", "T12N", "R34W", "05", "NW4NW4"},
                  {"", "ADAMS", "ZIMMER", "000123", "03/01/2005", "DEED", "CENTER", "EAST ADDITION", "003", "00012", "",
                   "", "", ""},
                  {"", "ADAMSON", "HILL", "000126", "05/20/2005", "", "", "", "", "", "", "", "", ""}}));
    // The count is the number of rows, location rows included, not the number of documents: four
    // rows from two documents.
    EXPECT_EQ(r.view.countCaption, " 4 Records");
    EXPECT_EQ(g.foreColor, QColor(0, 0, 255));
    EXPECT_EQ(mergedColumns(g), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    // Fourteen widths, one per caption. Columns 1 through 13 are all merged, unlike the two-option
    // grid's five.
    EXPECT_EQ(gridWidths(g), (QList<int>{200, 3000, 3000, 800, 1000, 1000, 1000, 1000, 500, 500, 500, 500, 400, 3000}));

    struct Case {
        const char* name;
        SearchOptions options;
        QString startName, instrument, startDate, endDate;
        QStringList names;   // the searched side's names, once per run of equal names
    };
    // Worked bounds. "SMITH " keeps its blank in the lower bound and finds no grantee. An end date
    // alone bounds the names from nothing to "Z", and "ZIMMER" sorts after "Z", so ZIMMER drops
    // out while ADAMS and CARTER stay. A type alone on the grantee side gives ADAMS's 000124.
    const Case cases[] = {
        {"grantee from a name", {.grantee = true}, "ADAMS", "", "", "", {"ADAMS"}},
        {"a name and its longer forms", {.grantor = true}, "SMITH", "", "", "", {"SMITH", "SMITHERS"}},
        {"a trailing blank stays in the lower bound", {.grantee = true}, "SMITH ", "", "", "", {}},
        {"dates alone without a name",
         {.grantor = true}, "", "", "03/01/2005", "04/30/2005", {"ADAMS", "BAKER", "EVANS"}},
        {"a type keeps the grantor range from nothing to Z",
         {.grantor = true}, "", "DEED", "03/01/2005", "06/30/2005", {"ADAMS", "BAKER", "SMITH", "SMITHERS"}},
        {"the grantee side lists by the dates and type alone",
         {.grantee = true}, "", "DEED", "03/01/2005", "06/30/2005", {"CARTER", "JONES", "SMITH", "ZIMMER"}},
        {"a start date alone", {.grantor = true}, "A", "", "04/01/2005", "", {"ADAMSON"}},
        {"an end date alone; ZIMMER lies past Z", {.grantee = true}, "", "", "", "04/30/2005", {"ADAMS", "CARTER"}},
        {"a type alone", {.grantee = true}, "", "MORTGAGE", "", "", {"ADAMS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typeCriteria(c.startName, c.instrument, c.startDate, c.endDate);
        // The answer is queued fresh for each case, so a case with an empty name can answer No to
        // the question and the search runs. Cases with a name are not asked.
        answers = {MsgResult::No};   // go on without a name when asked
        const SearchRun s = byNameAndDate(c.options);
        // The column checked is the searched side's: grantor-only cases read GRANTOR, and
        // grantee-only cases read GRANTEE.
        EXPECT_EQ(distinct(s.view.grid, c.options.grantor ? "GRANTOR" : "GRANTEE"), c.names);
    }
}

TEST_F(OlderSearches, TheDatedNumberSearchTakesTheLeadingNumberAndTheHundredAfterIt) {
    struct Bounds {
        const char* text;
        int low, high;
    };
    // Leading blanks are skipped and trailing text is ignored, and "ABC" or "" give 0. A half goes
    // to the even neighbour: 12.5 gives 12 and 13.5 gives 14. The high bound is low + 100, except
    // that 2147483600 + 100 would pass the int range, and then high comes back 0.
    for (const Bounds& b : {Bounds{"123", 123, 223}, {"ABC", 0, 100}, {"", 0, 100}, {"12.5", 12, 112}, {" 13.5x", 14, 114},
                            {"-7", -7, 93}, {"2147483600", 2147483600, 0}}) {
        SCOPED_TRACE(b.text);
        const NumberBounds n = DocNumberBounds(b.text);
        EXPECT_EQ(n.low, b.low);
        EXPECT_EQ(n.high, b.high);
    }

    struct Case {
        const char* name;
        QString startName, instrument, startDate, endDate;
        QStringList documents;
    };
    // The cases show when the number range applies. An empty box still gives 0 to 100, which no
    // document reaches. Both dates with no type list by date alone. One date without a type keeps
    // 0 to 100 and finds nothing. A type with one date applies every criterion.
    const Case cases[] = {
        {"000123 lies between 123 and 223", "123", "", "", "", {"000123", "000124", "000125", "000126", "000200"}},
        {"an empty box gives 0 to 100", "", "", "", "", {}},
        {"a range and a type", "123", "DEED", "", "", {"000123", "000125", "000200"}},
        {"a type alone", "", "MORTGAGE", "", "", {"000124"}},
        {"both dates alone", "", "", "05/01/2005", "05/31/2005", {"000125", "000126"}},
        {"a range and a start date", "123", "", "05/01/2005", "", {"000125", "000126", "000200"}},
        {"a type with one date takes every criterion", "123", "DEED", "05/01/2005", "", {"000125", "000200"}},
        {"a type and an end date without a number", "", "DEED", "", "05/31/2005", {"000123", "000125"}},
        {"one date without a type keeps 0 to 100", "", "", "05/01/2005", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typeCriteria(c.startName, c.instrument, c.startDate, c.endDate);
        const SearchRun r = byNameAndDate({.number = true, .recordDate = true});
        EXPECT_EQ(distinct(r.view.grid, "Doc #"), c.documents);
        // The count caption follows the grid's row count in every case.
        EXPECT_EQ(r.view.countCaption, QString(" %1 Records").arg(r.view.grid.rowCount()));
    }
    // One row per location row of the first grantee; the first grantor and grantee only.
    typeCriteria("123", "", "", "");
    const ResultGrid g = byNameAndDate({.number = true}).view.grid;
    // Here the CENTER row comes first, ahead of the township rows. The dated name search lists
    // ADAMS's rows in the other order.
    EXPECT_EQ(g.rows()[0], (QStringList{"000123", "ADAMS", "ZIMMER", "03/01/2005", "DEED", "CENTER", "EAST ADDITION", "003",
                                        "00012", "", "", "", ""}));
    EXPECT_EQ(column(g, "Doc #").count("000123"), 3);
    // BAKER, 000123's second grantor, never appears, because only the first grantor is used.
    EXPECT_EQ(column(g, "GRANTOR").count("BAKER"), 0);
    EXPECT_EQ(g.foreColor, QColor(255, 0, 0));
    EXPECT_EQ(gridWidths(g), (QList<int>{200, 800, 3000, 3000, 1000, 1500, 1500, 1500, 400, 400, 500, 500, 500, 3000}));
    EXPECT_EQ(mergedColumns(g), (QList<int>{1, 2, 3, 4, 5}));
}

TEST_F(OlderSearches, TheRecordDateSearchNeedsAStartDate) {
    struct Case {
        const char* name;
        QString startDate, endDate, startName, instrument;
        QStringList documents;
    };
    const Case cases[] = {
        {"from a date on, by date", "05/01/2005", "", "", "", {"000125", "000126", "000200", "000224"}},
        {"a name narrows the first grantee with an end date", "05/01/2005", "05/31/2005", "HI", "", {"000126"}},
        {"a name without an end date does nothing", "05/01/2005", "", "HI", "", {"000125", "000126", "000200", "000224"}},
        {"a type", "03/01/2005", "04/30/2005", "", "MORTGAGE", {"000124"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typeCriteria(c.startName, c.instrument, c.startDate, c.endDate);
        const SearchRun r = byNameAndDate({.recordDate = true});
        EXPECT_EQ(distinct(r.view.grid, "Doc #"), c.documents);
        // The record-date grid leads with RecDate in its first real column, and the first six
        // widths are fixed for every case.
        EXPECT_EQ(r.view.grid.captions().value(1), "RecDate");
        EXPECT_EQ(gridWidths(r.view.grid).mid(0, 6), (QList<int>{200, 1000, 3000, 3000, 800, 1500}));
    }
}

TEST_F(OlderSearches, QuestionsAndMessagesWithTheFocusTheyLeave) {
    struct Case {
        const char* name;
        std::function<SearchRun(OlderSearches&)> run;
        SearchOutcome outcome;
        QString text;
        MsgButtons buttons;
        MsgIcon icon;
        QString title;
        QString focus;
    };
    // Returns a run that uses the window's current view. Its options are captured by value, so
    // each case keeps its own.
    auto nameOrNumber = [](SearchOptions o) {
        return [o](OlderSearches& s) { return s.byNameOrNumber(o, s.view()); };
    };
    // Queues the answer only when one is given. The number and record-date cases pass none,
    // because they ask no question.
    auto nameAndDate = [](SearchOptions o, std::optional<MsgResult> answer = std::nullopt) {
        return [o, answer](OlderSearches& s) {
            if (answer) s.answers = {*answer};
            return s.byNameAndDate(o);
        };
    };
    // The grantor and dated grantee searches end this text with a period, and the number, dated
    // number and name list searches do not.
    const QString whoops = "Whoops! No Records found for this Search";
    // In the first case the grantor option needs StartName. It stops there, and HILL in
    // GranteeStart never runs. The grantee-option case also puts the focus in StartName, not
    // GranteeStart.
    const Case cases[] = {
        {"grantor option without a name: the grantee search does not run",
         [](OlderSearches& s) {
             s.typeInto("GranteeStart", "HILL");
             return s.byNameOrNumber({.grantor = true, .grantee = true}, s.view());
         },
         SearchOutcome::NameRequired, "Please enter a Start Name?", MsgButtons::OKCancel, MsgIcon::None, "Orvandel",
         "StartName"},
        {"grantee option without a grantee name: the focus in the Grantor box", nameOrNumber({.grantee = true}),
         SearchOutcome::NameRequired, "Please enter a Start Name?", MsgButtons::OKCancel, MsgIcon::None, "Orvandel",
         "StartName"},
        {"grantor search without hits",
         [](OlderSearches& s) {
             s.typeInto("StartName", "AAA");
             return s.byNameOrNumber({.grantor = true}, s.view());
         },
         SearchOutcome::NoRecords, whoops + '.', MsgButtons::OK, MsgIcon::Exclamation, "", ""},
        {"number search without hits",
         [](OlderSearches& s) {
             s.typeInto("StartDoc", "9");
             return s.byNameOrNumber({.number = true}, s.view());
         },
         SearchOutcome::NoRecords, whoops, MsgButtons::OK, MsgIcon::Exclamation, "", ""},
        {"dated search without a name, answered Yes", nameAndDate({.grantor = true}, MsgResult::Yes),
         SearchOutcome::NameRequired, "Do you want to Enter a Start Name?", MsgButtons::YesNo, MsgIcon::None,
         "Orvandel", "StartName"},
        {"dated search without a name, answered No: the search runs", nameAndDate({.grantee = true}, MsgResult::No),
         SearchOutcome::Shown, "Do you want to Enter a Start Name?", MsgButtons::YesNo, MsgIcon::None, "Orvandel", ""},
        {"dated grantee search without hits",
         [](OlderSearches& s) {
             s.typeInto("StartName", "QQQ");
             return s.byNameAndDate({.grantee = true});
         },
         SearchOutcome::NoRecords, whoops + '.', MsgButtons::OK, MsgIcon::Exclamation, "", ""},
        {"dated number search without hits", nameAndDate({.number = true}), SearchOutcome::NoRecords, whoops,
         MsgButtons::OK, MsgIcon::Exclamation, "", ""},
        {"record-date search without a start date", nameAndDate({.recordDate = true}), SearchOutcome::BoxRequired,
         "Please Enter a Start Date!", MsgButtons::OK, MsgIcon::Exclamation, "", "StartDate"},
        {"name list without a start name",
         [](OlderSearches& s) { return ListNames(s.db(), s.boxes(), "", s.view(), s.messages()); },
         SearchOutcome::NameRequired, "Please Enter a Start Name!", MsgButtons::OK, MsgIcon::Exclamation, "", ""},
        {"name list without hits",
         [](OlderSearches& s) { return ListNames(s.db(), s.boxes(), "QQQ", s.view(), s.messages()); },
         SearchOutcome::NoRecords, whoops, MsgButtons::OK, MsgIcon::Exclamation, "", ""},
        {"book and page search without a book",
         [](OlderSearches& s) { return SearchBookPage(s.db(), s.boxes(), s.view(), s.messages()); },
         SearchOutcome::BoxRequired, "Please Enter a Book!", MsgButtons::OK, MsgIcon::Exclamation, "", "Book"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with these boxes empty, and with the focus on EndDoc. A case that names
        // no focus must leave it there once its view is shown.
        for (const char* name : {"StartName", "GranteeStart", "StartDoc", "StartDate", "EndDate", "DBList2", "Book"})
            typeInto(name, "");
        box<QLineEdit>("EndDoc")->setFocus();
        shown.clear();
        const SearchRun r = c.run(*this);
        EXPECT_EQ(r.outcome, c.outcome);
        // Exactly one message per case. On failure, all the texts shown are printed, separated by
        // |.
        ASSERT_EQ(shown.size(), 1) << shownTexts().join('|').toStdString();
        const Message& m = shown.first();
        EXPECT_EQ(m.text, c.text);
        EXPECT_EQ(m.buttons, c.buttons);
        EXPECT_EQ(m.icon, c.icon);
        EXPECT_EQ(m.title, c.title);
        // The run has to carry the same message it showed, so a caller can read it from the
        // result.
        ASSERT_TRUE(r.message);
        EXPECT_EQ(r.message->text, c.text);
        EXPECT_EQ(r.focus, c.focus);
        // The focus the run names is applied here, and only here does the window's focus move.
        ShowOnLocateWindow(*locate, r.view, {}, r.focus);
        EXPECT_EQ(focused(), c.focus.isEmpty() ? QString("EndDoc") : c.focus);
        if (c.outcome == SearchOutcome::NoRecords) {
            EXPECT_EQ(countLabel(), " 0 Records");
        }
    }

    // The name missing in the first search shows the criteria and hides the grid.
    LocateView v = view();
    // A view with the frame hidden and the grid shown. A grantor search with no name must turn
    // both back.
    v.frameVisible = false;
    v.grid.visible = true;
    const SearchRun missing = byNameOrNumber({.grantor = true}, v);
    EXPECT_TRUE(missing.view.frameVisible);
    EXPECT_FALSE(missing.view.grid.visible);

    // No option chosen: nothing is asked, shown or changed.
    shown.clear();
    typeInto("StartName", "ADAMS");
    v = view();
    v.countCaption = "earlier";
    // With no option at all, both entry points return NotRun. The count caption "earlier" comes
    // back untouched, and no message is created or shown.
    for (const SearchRun& r : {byNameOrNumber({}, v), SearchByNameAndDate(t.db(), boxes(), {}, v, messages())}) {
        EXPECT_EQ(r.outcome, SearchOutcome::NotRun);
        EXPECT_EQ(r.view.countCaption, "earlier");
        EXPECT_FALSE(r.message);
    }
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(OlderSearches, TheNameListAndTheBookAndPageSearch) {
    // The blanks around " ADAMS " are dropped before the search. A name found as both grantor and
    // grantee gives one row per side, here 000123 and 000124.
    SearchRun r = ListNames(t.db(), boxes(), " ADAMS ", view(), messages());
    ResultGrid* g = &r.view.grid;
    // The name itself and its longer forms; a name on both sides once per side.
    EXPECT_EQ(gridRows(*g), (QList<QStringList>{{"", "ADAMS", "GRANTOR", "000123"},
                                                {"", "ADAMS", "GRANTEE", "000124"},
                                                {"", "ADAMSON", "GRANTOR", "000126"}}));
    EXPECT_EQ(g->captions(), (QStringList{"", "NAME", "KIND", "NUMBER"}));
    EXPECT_EQ(gridWidths(*g), (QList<int>{200, 3000, 1000, 800}));
    // The name list and the book and page search both draw in magenta, with merge mode 3.
    EXPECT_EQ(g->foreColor, QColor(255, 0, 255));
    EXPECT_EQ(g->mergeCells(), 3);
    EXPECT_FALSE(g->visible);   // the count label alone tells
    EXPECT_EQ(r.view.countCaption, " 3 Records");

    // With a type: the party's type.
    typeInto("DBList2", "MORTGAGE");
    // With a type, only parties of that type remain: ADAMS as grantee of the MORTGAGE 000124.
    EXPECT_EQ(column(ListNames(t.db(), boxes(), "ADAMS", view()).view.grid, "kind"), QStringList{"GRANTEE"});
    // Blanks alone: every name of either side.
    typeInto("DBList2", "");
    // A name of blanks alone matches every name on either side: 13 rows.
    EXPECT_EQ(ListNames(t.db(), boxes(), "   ", view()).view.countCaption, " 13 Records");

    typeInto("Book", "0007");
    // Book 0007 gives its pages in order, 0001 then 0002. Unlike the name list, this grid is
    // shown.
    r = SearchBookPage(t.db(), boxes(), view(), messages());
    g = &r.view.grid;
    EXPECT_EQ(g->captions(), (QStringList{"", "BOOK", "PAGE", "RecDate", "TYPE", "Doc #"}));
    EXPECT_EQ(gridRows(*g), (QList<QStringList>{{"", "0007", "0001", "03/01/2005", "DEED", "000123"},
                                                {"", "0007", "0002", "04/02/2005", "MORTGAGE", "000124"}}));
    EXPECT_TRUE(g->visible);
    EXPECT_EQ(g->foreColor, QColor(255, 0, 255));
    EXPECT_EQ(mergedColumns(*g), QList<int>{1});
    // Six widths: the blank column's 200 and one for each caption.
    EXPECT_EQ(gridWidths(*g), (QList<int>{200, 1000, 600, 800, 1200, 800}));
    EXPECT_EQ(r.view.countCaption, " 2 Records");
    typeInto("Page", "0002");
    // A page narrows the list to that page's document.
    EXPECT_EQ(column(SearchBookPage(t.db(), boxes(), view()).view.grid, "Doc #"), QStringList{"000124"});
    // Page is emptied first, so the type DEED alone narrows the list, to 000123.
    typeInto("Page", "");
    typeInto("DBList2", "DEED");
    EXPECT_EQ(column(SearchBookPage(t.db(), boxes(), view()).view.grid, "Doc #"), QStringList{"000123"});
}

TEST_F(OlderSearches, FailuresLeaveNoOldRowsAndTellWhy) {
    struct Case {
        const char* name;
        std::function<SearchRun(OlderSearches&, LocateView)> run;
        QString message;
    };
    // Each case makes the run fail in its own way: a date that does not exist, "2O" with a letter
    // O, a 30th of February, or a table renamed away. For the missing tables only the database's
    // own error text is matched.
    const Case cases[] = {
        {"a start date that is none",
         [](OlderSearches& s, LocateView v) {
             s.typeInto("StartName", "ADAMS");
             s.typeInto("StartDate", "13/45/2005");
             return s.byNameOrNumber({.grantor = true}, std::move(v));
         },
         "The start date \"13/45/2005\" is not a date."},
        {"a row limit that is none",
         [](OlderSearches& s, LocateView v) {
             s.typeInto("GranteeStart", "ADAMS");
             LocateBoxes b = s.boxes();
             b.topRecords = "2O";
             return SearchByNameOrNumber(s.db(), b, {.grantee = true}, std::move(v), s.messages());
         },
         "The row limit \"2O\" is not a whole number."},
        {"an end date that is none",
         [](OlderSearches& s, LocateView v) {
             s.typeInto("StartDate", "05/01/2005");
             s.typeInto("EndDate", "2/30/2005");
             return SearchByNameAndDate(s.db(), s.boxes(), {.recordDate = true}, std::move(v), s.messages());
         },
         "The end date \"2/30/2005\" is not a date."},
        {"a table the database lacks",
         [](OlderSearches& s, LocateView v) {
             s.typeInto("StartName", "123");
             return s.withoutTable("location", [&] {
                 return SearchByNameAndDate(s.db(), s.boxes(), {.number = true}, std::move(v), s.messages());
             });
         },
         "no such table"},
        {"the name list on a table the database lacks",
         [](OlderSearches& s, LocateView v) {
             return s.withoutTable("grantee", [&] {
                 return ListNames(s.db(), s.boxes(), "ADAMS", std::move(v), s.messages());
             });
         },
         "no such table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These boxes are emptied every case, so an earlier case's dates or names never reach the
        // next one.
        for (const char* name : {"StartName", "GranteeStart", "StartDate", "EndDate"}) typeInto(name, "");
        // An earlier search's rows are shown.
        typeInto("StartName", "BAKER");
        // A successful BAKER search is shown first. Its three rows are the old rows the failure
        // must not leave behind.
        LocateView before = byNameOrNumber({.grantor = true}, view()).view;
        ShowOnLocateWindow(*locate, before);
        ASSERT_EQ(before.grid.rowCount(), 3);
        // StartName is emptied after that setup search, so only what the case types decides its
        // run.
        typeInto("StartName", "");
        shown.clear();
        // The shown view goes in, and the failure must hand back a grid with no rows, no result
        // and an empty count caption. Showing it then clears the label, as the next lines check.
        const SearchRun r = c.run(*this, before);
        EXPECT_EQ(r.outcome, SearchOutcome::Failed);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().text.contains(c.message)) << shown.first().text.toStdString();
        EXPECT_EQ(shown.first().icon, MsgIcon::Exclamation);
        EXPECT_EQ(r.view.grid.rowCount(), 0);
        EXPECT_FALSE(r.view.grid.holdsResult());
        EXPECT_EQ(r.view.countCaption, "");
        ShowOnLocateWindow(*locate, r.view);
        EXPECT_EQ(countLabel(), "");
    }
}

}  // namespace
}  // namespace orv::legacy::test
