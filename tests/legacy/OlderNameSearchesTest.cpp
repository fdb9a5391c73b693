// The Locate window's older name searches on a real database: the Go search
// over both party tables, the Forward search from the last row shown, the
// grantor search procedure, and the failures that leave no old rows behind.
#include <gtest/gtest.h>

#include "legacy/OlderNameSearches.h"
#include "support/TestRun.h"

namespace orv::legacy {
namespace {

using orv::test::TestRun;
using SearchOutcome = SearchRun::Outcome;

// A saved document with its grantors and grantees (their kind, type, date,
// book and page from the document).
void document(Database& db, const QString& number, const QString& type, const QString& recDate,
              const QStringList& grantors, const QStringList& grantees, const QString& book = "0001",
              const QString& page = "0001") {
    // The party rows repeat the document's type, date, book and page, and Sort numbers each name
    // from 1 in list order, so a search over a party table alone sees the same values the document
    // row holds.
    db.exec("INSERT INTO document (RNumber, Type, RecDate, RBook, RPage) VALUES (?, ?, ?, ?, ?)",
            {number, type, recDate, book, page});
    // One pass per party table: grantors go to grantor with kind GRANTOR, grantees to grantee with
    // kind GRANTEE, each with its own Sort count.
    for (const auto& [table, kind, names] :
         {std::tuple{"grantor", "GRANTOR", grantors}, std::tuple{"grantee", "GRANTEE", grantees}})
        for (int i = 0; i < names.size(); ++i)
            db.exec(QString("INSERT INTO %1 (RNumber, Name, Kind, Type, RecDate, RBook, RPage, Sort) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                        .arg(table),
                    {number, names[i], kind, type, recDate, book, page, i + 1});
}

// The names of a result, with the kind where the result has one.
QStringList names(const ResultGrid& g) {
    QStringList out;
    // The match ignores case but is on the whole field name. A Go result has a kind field, so
    // entries read like SMITH/GRANTEE. The grantor search result has neither kind nor name and
    // falls back to its GRANTOR column.
    const bool kind = g.fields().contains("kind", Qt::CaseInsensitive);
    const QString nameField = g.fields().contains("name", Qt::CaseInsensitive) ? "name" : "GRANTOR";
    for (qsizetype r = 0; r < g.rowCount(); ++r)
        out << g.value(r, nameField) + (kind ? "/" + g.value(r, "kind") : QString());
    return out;
}

// cols() counts the leading column as well, as the empty first caption shows, so a result with
// seven fields gives eight widths.
QList<int> widths(const ResultGrid& g) {
    QList<int> out;
    for (int c = 0; c < g.cols(); ++c) out << g.colWidth(c);
    return out;
}

// The indexes of the columns whose merge flag is set, in column order.
QList<int> mergedColumns(const ResultGrid& g) {
    QList<int> out;
    for (int c = 0; c < g.cols(); ++c)
        if (g.mergeCol(c)) out << c;
    return out;
}

// Google Test builds a new fixture for each test, so boxes and view start empty every time and
// only SetUp's rows are shared in content.
class NameSearches : public ::testing::Test {
public:
    void SetUp() override {
        Database& db = t.db();
        // The three tables are emptied first, so each test sees exactly the rows below, all
        // written under one transaction.
        Transaction tx(db);
        for (const char* table : {"document", "grantor", "grantee"}) db.exec(QString("DELETE FROM %1").arg(table));
        document(db, "000001", "DEED", "2005-01-10", {"SMITHERS"}, {"SMITH"});
        document(db, "000002", "MORTGAGE", "2005-02-10", {"SMITHSON"}, {"SMITHERS"});
        document(db, "000003", "DEED", "2005-03-10", {"SMITHZZ"}, {"O'NEIL'S"});
        document(db, "000004", "LIEN", "2005-04-10", {"O'NEIL'S"}, {"SMYTH"});
        document(db, "000005", "DEED", "2005-04-20", {"JONES"}, {"SMITHSON"});
        document(db, "000006", "DEED", "2005-04-21", {"SMYTH"}, {"JONES"});
        // Documents 000101 to 000250, each with grantor SMITH nnn and grantee BANK, dated
        // 2005-05-01. Books are 0010 for n 1 to 50, 0011 for 51 to 100 and 0012 after that, and
        // the page is n. For example, n = 60 gives 000160 in book 0011 at page 0060.
        for (int n = 1; n <= 150; ++n)
            document(db, QString("%1").arg(100 + n, 6, 10, QChar('0')), "DEED", "2005-05-01",
                     {QString("SMITH %1").arg(n, 3, 10, QChar('0'))}, {"BANK"},
                     n <= 50 ? "0010" : n <= 100 ? "0011" : "0012", QString("%1").arg(n, 4, 10, QChar('0')));
        // A party row of a document still being typed on a workstation.
        db.exec("INSERT INTO grantor (RNumber, Name, Kind, Type, RecDate) VALUES "
                "('~WS01-1a-k3x9', 'SMITH', 'GRANTOR', 'DEED', '2005-01-10')");
        // Both party tables get a SMITH dated inside every tested range under the same entry key,
        // so any result that lacks these rows shows such keys are left out.
        db.exec("INSERT INTO grantee (RNumber, Name, Kind, Type, RecDate) VALUES "
                "('~WS01-1a-k3x9', 'SMITH', 'GRANTEE', 'DEED', '2005-01-10')");
        tx.commit();
        // Every test starts with the same today, 2005-06-01, which falls after all the seeded
        // recording dates.
        boxes.today = QDate(2005, 6, 1);
    }
    // Only the name is set here. Any other box a test changed stays for later calls, which the
    // date and instrument tests rely on.
    SearchRun go(const QString& name) {
        boxes.startName = name;
        return Go_Click(t.db(), boxes, view);
    }

    TestRun t;
    LocateBoxes boxes;
    LocateView view;
};

TEST_F(NameSearches, GoFindsBothTablesEachLimitedInNameOrder) {
    QList<bool> hourglass;
    boxes.startName = "SMITH";
    // The callback records each wait-cursor switch, so the list shows both the order and the count
    // of on and off calls.
    const SearchRun r = Go_Click(t.db(), boxes, view, [&](bool on) { hourglass << on; });
    EXPECT_EQ(r.outcome, SearchOutcome::Shown);
    EXPECT_FALSE(r.message);
    EXPECT_EQ(hourglass, (QList<bool>{true, false}));
    const ResultGrid& g = r.view.grid;
    // Each table gives the first half of the row limit in name order: the
    // grantors SMITH 001 to SMITH 100; the grantees SMITH, SMITHERS, SMITHSON.
    QStringList expected{"SMITH/GRANTEE"};
    // "SMITH 001" sorts after "SMITH" and before "SMITHERS" because a blank sorts before a letter.
    // The upper bound is the name plus Z, SMITHZ, so SMITHZZ, SMITH 101 to SMITH 150 and SMYTH
    // fall outside it.
    for (int n = 1; n <= 100; ++n) expected << QString("SMITH %1/GRANTOR").arg(n, 3, 10, QChar('0'));
    expected << "SMITHERS/GRANTEE" << "SMITHSON/GRANTEE";
    EXPECT_EQ(names(g), expected);   // no SMITHZZ, SMYTH or row under an entry key
    // The caption carries a leading blank before the count.
    EXPECT_EQ(r.view.countCaption, " 103 Records");

    // What the window shows: the grid with its headings and layout, the frame hidden.
    EXPECT_FALSE(r.view.frameVisible);
    EXPECT_TRUE(g.visible);
    EXPECT_TRUE(r.view.menuLocateEnabled);
    EXPECT_EQ(g.fields(), (QStringList{"rnumber", "name", "kind", "recdate", "rbook", "rpage", "type"}));
    // Captions have one more entry than fields: the first is the leading column's empty heading.
    EXPECT_EQ(g.captions(), (QStringList{"", "NUMBER", "NAME", "KIND", "RecDATE", "BOOK", "PAGE", "TYPE"}));
    EXPECT_EQ(widths(g), (QList<int>{200, 800, 3000, 800, 1000, 800, 800, 2000}));
    EXPECT_EQ(g.mergeCells(), 3);
    // Column 7, TYPE, is the only one left unmerged by default.
    EXPECT_EQ(mergedColumns(g), (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(g.foreColor, QColor(0, 0, 0));
    // text() counts the heading row as row 0 and the leading column as column 0. Row 1 is
    // SMITH/GRANTEE of 000001, and row 2, column 5 is SMITH 001's book.
    EXPECT_EQ(g.text(1, 1), "000001");
    EXPECT_EQ(g.text(1, 4), "01/10/2005");   // the recording date in the short date form
    EXPECT_EQ(g.text(2, 5), "0010");

    boxes.showDetail = 1;   // the ticked preset merges one more column
    EXPECT_EQ(mergedColumns(go("SMITH").view.grid), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(NameSearches, GoNarrowedByDatesAndInstrumentOrdersByNameAndKindDescending) {
    boxes.startDate = "01/01/2005";
    boxes.endDate = "04/30/2005";
    SearchRun r = go("SMITH");
    // Within one name, GRANTOR comes before GRANTEE because kinds sort descending. The 150
    // documents of 2005-05-01 fall after the end date.
    EXPECT_EQ(names(r.view.grid), (QStringList{"SMITH/GRANTEE", "SMITHERS/GRANTOR", "SMITHERS/GRANTEE",
                                               "SMITHSON/GRANTOR", "SMITHSON/GRANTEE"}));
    EXPECT_EQ(r.view.countCaption, " 5 Records");

    boxes.instrument = "DEED";
    // SMITHERS as grantee and SMITHSON as grantor both come from 000002, a MORTGAGE, so they drop
    // out.
    EXPECT_EQ(names(go("SMITH").view.grid), (QStringList{"SMITH/GRANTEE", "SMITHERS/GRANTOR", "SMITHSON/GRANTEE"}));
    boxes.instrument.clear();
    boxes.startDate.clear();
    boxes.endDate = "01/31/2005";   // an end date alone bounds from above only
    // Only 000001, of 2005-01-10, is on or before the end date.
    EXPECT_EQ(names(go("SMITH").view.grid), (QStringList{"SMITH/GRANTEE", "SMITHERS/GRANTOR"}));

    // The row limit halved: 25 rows of each table.
    boxes.endDate.clear();
    boxes.startDate = "05/01/2005";
    boxes.topRecords = "50";
    r = go("SMITH");
    // Each table may give 25 rows, but from 05/01/2005 on, only the grantor table has names in the
    // SMITH range. Its grantees are all BANK, so the count is 25, not 50.
    EXPECT_EQ(r.view.countCaption, " 25 Records");
    EXPECT_EQ(names(r.view.grid).last(), "SMITH 025/GRANTOR");
}

TEST_F(NameSearches, GoNamesAsTyped) {
    struct Case {
        const char* typed;
        QStringList found;
    };
    const Case cases[] = {
        {"O'NEIL'S", {"O'NEIL'S/GRANTOR", "O'NEIL'S/GRANTEE"}},   // apostrophes are no trouble
        {"smyth", {"SMYTH/GRANTOR", "SMYTH/GRANTEE"}},            // without regard to case
        {"SMYTH  ", {}},                                          // trailing blanks stay in the lower bound
        {"SMITHZ", {"SMITHZZ/GRANTOR"}},                          // up to SMITHZZ, the bound
    };
    // Each case changes only the name box, on the fixture's otherwise untouched boxes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(names(go(c.typed).view.grid), c.found);
    }
}

TEST_F(NameSearches, GoWithoutANameOrWithoutHits) {
    // An earlier result is passed in, so the test can check what a refused search leaves of it.
    view = go("SMITH").view;
    // Default boxes have an empty name.
    const SearchRun none = Go_Click(t.db(), LocateBoxes{}, view);
    EXPECT_EQ(none.outcome, SearchOutcome::NameRequired);
    ASSERT_TRUE(none.message);
    EXPECT_EQ(none.message->text, "Please Enter a Starting Name!");
    EXPECT_EQ(none.message->icon, MsgIcon::Exclamation);
    EXPECT_EQ(none.message->title, "");
    EXPECT_EQ(none.focus, "StartName");
    EXPECT_TRUE(none.view.frameVisible);
    EXPECT_FALSE(none.view.grid.visible);
    EXPECT_EQ(none.view.countCaption, " 103 Records");   // the label and rows stay
    EXPECT_EQ(none.view.grid.rowCount(), 103);
    // Under the result layout this column was 800 wide.
    EXPECT_EQ(none.view.grid.colWidth(3), 1000);   // the clear preset is applied
    EXPECT_TRUE(none.view.menuLocateEnabled);

    // The wait cursor goes off again on every way out.
    for (const auto& [name, date] : {std::pair<QString, QString>{"", ""}, {"SMITH", "13/45/2005"}, {"NOBODY", ""}}) {
        QList<bool> hourglass;
        LocateBoxes b = boxes;
        b.startName = name;
        b.startDate = date;
        Go_Click(t.db(), b, view, [&](bool on) { hourglass << on; });
        EXPECT_EQ(hourglass, (QList<bool>{true, false})) << name.toStdString();
    }

    const SearchRun empty = go("NOBODY");
    EXPECT_EQ(empty.outcome, SearchOutcome::NoRecords);
    ASSERT_TRUE(empty.message);
    EXPECT_EQ(empty.message->text, "Whoops! No Records found for this Search");
    EXPECT_EQ(empty.view.countCaption, " 0 Records");
    EXPECT_EQ(empty.view.grid.rowCount(), 0);
    // Headings are written even when no rows come back.
    EXPECT_EQ(empty.view.grid.captions().value(2), "NAME");   // the headings are written
}

TEST_F(NameSearches, ForwardGoesOnFromTheLastNameShown) {
    // The range SMITHE to SMITHEZ finds SMITHERS in both tables, and the grantee row comes last.
    view = go("SMITHE").view;
    ASSERT_EQ(names(view.grid).last(), "SMITHERS/GRANTEE");
    boxes.startName = "SMITH";
    // The box now holds SMITH, but Forward starts from the last name in the view, not from the
    // box.
    SearchRun r = Forward_Click(t.db(), boxes, view);
    EXPECT_EQ(r.outcome, SearchOutcome::Shown);
    // From SMITHERS to SMITHERSZ: SMITHSON, in the typed name's range, is not.
    EXPECT_EQ(names(r.view.grid), (QStringList{"SMITHERS/GRANTOR", "SMITHERS/GRANTEE"}));
    EXPECT_EQ(r.view.countCaption, " 2 Records");
    EXPECT_EQ(r.view.grid.captions().value(1), "NUMBER");

    // A last name with an apostrophe.
    view = go("O'N").view;
    EXPECT_EQ(names(Forward_Click(t.db(), boxes, view).view.grid), (QStringList{"O'NEIL'S/GRANTOR", "O'NEIL'S/GRANTEE"}));

    // Nothing shown yet: the Grantor box's name without its blanks.
    boxes.startName = "  SMITHSON ";
    // An empty view has no last row, so the trimmed box name is used instead.
    r = Forward_Click(t.db(), boxes, LocateView{});
    EXPECT_EQ(names(r.view.grid), (QStringList{"SMITHSON/GRANTOR", "SMITHSON/GRANTEE"}));
    EXPECT_FALSE(r.view.menuLocateEnabled);   // Forward leaves the menu alone

    // After a search that found nothing there is no last row to go on from.
    view = go("NOBODY").view;
    // The box still holds SMITHSON, which would find rows. So a shown result with no rows is not
    // handled like having no result at all.
    r = Forward_Click(t.db(), boxes, view);
    EXPECT_EQ(r.outcome, SearchOutcome::NoRecords);
    EXPECT_EQ(r.message->text, "Whoops! No Records found for this Search");
    EXPECT_EQ(r.view.countCaption, " 0 Records");

    // An empty Grantor box stops it even with a result shown.
    view = go("SMITH").view;
    // With the box empty, NameRequired wins over going on from the shown rows.
    boxes.startName.clear();
    r = Forward_Click(t.db(), boxes, view);
    EXPECT_EQ(r.outcome, SearchOutcome::NameRequired);
    EXPECT_EQ(r.message->text, "Please Enter a Starting Name!");
}

TEST_F(NameSearches, GrantorSearchFromTheTypedName) {
    boxes.startName = "SMYTH";   // the typed name itself is found
    SearchRun r = GrantorSearch(t.db(), boxes, view);
    EXPECT_EQ(r.outcome, SearchOutcome::Shown);
    const ResultGrid& g = r.view.grid;
    // The field names differ from Go's: upper case, and DOC # with a blank.
    EXPECT_EQ(g.fields(), (QStringList{"GRANTOR", "DOC #", "BOOK", "PAGE", "RecDATE", "TYPE"}));
    EXPECT_EQ(g.captions(), (QStringList{"", "GRANTOR", "DOC #", "BOOK", "PAGE", "RecDATE", "TYPE"}));
    ASSERT_EQ(g.rowCount(), 1);
    EXPECT_EQ(g.rows().first(), (QStringList{"SMYTH", "000006", "0001", "0001", "04/21/2005", "DEED"}));
    EXPECT_EQ(r.view.countCaption, " 1 Records");
    // Blue text, where Go's grid is black.
    EXPECT_EQ(g.foreColor, QColor(0, 0, 255));
    EXPECT_EQ(g.mergeCells(), 3);
    EXPECT_EQ(mergedColumns(g), (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(widths(g), (QList<int>{200, 3000, 3000, 800, 1000, 1000, 1000}));
    EXPECT_FALSE(r.view.frameVisible);
    EXPECT_TRUE(g.visible);

    struct Case {
        const char* name;
        std::function<void(LocateBoxes&)> set;
        int rows;
        QString first, last;
    };
    const Case cases[] = {
        {"SMITH by name and number", [](LocateBoxes& b) { b.startName = "SMITH"; }, 152, "SMITH 001", "SMITHSON"},
        {"row limit", [](LocateBoxes& b) { b.startName = "SMITH"; b.topRecords = "50"; }, 50, "SMITH 001", "SMITH 050"},
        {"lower book only", [](LocateBoxes& b) { b.startName = "SMITH"; b.book = "0012"; }, 50, "SMITH 101", "SMITH 150"},
        {"book and page range",
         [](LocateBoxes& b) {
             b.startName = "SMITH";
             b.book = "0011";
             b.bookEnd = "0011";
             b.page = "0060";
             b.pageEnd = "0069";
         },
         10, "SMITH 060", "SMITH 069"},
        {"document numbers", [](LocateBoxes& b) { b.startName = "S"; b.startDoc = "000002"; b.endDoc = "000004"; }, 2,
         "SMITHSON", "SMITHZZ"},
        {"instrument and dates",
         [](LocateBoxes& b) {
             b.startName = "O";
             b.instrument = "LIEN";
             b.startDate = "04/10/2005";
             b.endDate = "04/10/2005";
         },
         1, "O'NEIL'S", "O'NEIL'S"},
        {"blanks only: up to Z", [](LocateBoxes& b) { b.startName = "  "; }, 156, "JONES", "SMYTH"},
        {"an apostrophe", [](LocateBoxes& b) { b.startName = "O'NEIL'S"; }, 1, "O'NEIL'S", "O'NEIL'S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh boxes for each case, so no setting, today included, carries over from the fixture
        // or an earlier case.
        LocateBoxes b;
        c.set(b);
        const SearchRun s = GrantorSearch(t.db(), b, view);
        ASSERT_EQ(s.view.grid.rowCount(), c.rows);
        EXPECT_EQ(s.view.countCaption, QString(" %1 Records").arg(c.rows));
        EXPECT_EQ(s.view.grid.value(0, "GRANTOR"), c.first);
        // The last row is at index rows - 1, which is why the row count is asserted first.
        EXPECT_EQ(s.view.grid.value(c.rows - 1, "GRANTOR"), c.last);
    }
}

TEST_F(NameSearches, GrantorSearchShowDetailJoinsTheGrantees) {
    boxes.startName = "SMITHERS";
    boxes.showDetail = 1;
    SearchRun r = GrantorSearch(t.db(), boxes, view);
    const ResultGrid& g = r.view.grid;
    EXPECT_EQ(g.fields(), (QStringList{"GRANTOR", "GRANTEE", "DOC#", "TYPE", "RecDATE", "BOOK", "PAGE"}));
    ASSERT_EQ(g.rowCount(), 1);
    // SMITHERS is a grantor only of 000001, whose grantee is SMITH, so the join gives one row.
    EXPECT_EQ(g.rows().first(), (QStringList{"SMITHERS", "SMITH", "000001", "DEED", "01/10/2005", "0001", "0001"}));
    EXPECT_EQ(mergedColumns(g), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(widths(g), (QList<int>{200, 3000, 3000, 800, 1000, 1000, 1000, 1000}));

    boxes.granteeStart = "SMITHA";   // the grantee bounds come after the grantor's
    // The grantee SMITH sorts before SMITHA, so nothing passes.
    EXPECT_EQ(GrantorSearch(t.db(), boxes, view).view.grid.rowCount(), 0);
    boxes.granteeStart = "S";
    boxes.granteeEnd = "SMITH";
    // The end bound SMITH is inclusive: SMITH itself passes.
    EXPECT_EQ(GrantorSearch(t.db(), boxes, view).view.grid.rowCount(), 1);

    boxes.showDetail = 0;   // the grantee boxes count only with the detail
    boxes.granteeStart = "ZZZ";
    // Without the detail, even a lower bound past every name removes nothing.
    EXPECT_EQ(GrantorSearch(t.db(), boxes, view).view.grid.rowCount(), 1);
}

TEST_F(NameSearches, GrantorSearchWithoutANameOrWithoutHits) {
    view = go("SMITH").view;
    // The grantor search's refusal differs from Go's in text, buttons and title, but the earlier
    // 103 rows still stay.
    SearchRun r = GrantorSearch(t.db(), LocateBoxes{}, view);
    EXPECT_EQ(r.outcome, SearchOutcome::NameRequired);
    ASSERT_TRUE(r.message);
    EXPECT_EQ(r.message->text, "Please enter a Start Name?");
    EXPECT_EQ(r.message->buttons, MsgButtons::OKCancel);
    EXPECT_EQ(r.message->title, "Orvandel");
    EXPECT_EQ(r.focus, "StartName");
    EXPECT_TRUE(r.view.frameVisible);
    EXPECT_FALSE(r.view.grid.visible);
    EXPECT_EQ(r.view.countCaption, " 103 Records");
    EXPECT_EQ(r.view.grid.rowCount(), 103);

    boxes.startName = "NOBODY";
    r = GrantorSearch(t.db(), boxes, view);
    EXPECT_EQ(r.outcome, SearchOutcome::NoRecords);
    // This text ends with a period, unlike Go's.
    EXPECT_EQ(r.message->text, "Whoops! No Records found for this Search.");
    EXPECT_EQ(r.view.countCaption, " 0 Records");
}

TEST_F(NameSearches, FailuresLeaveNoOldRowsAndTellWhy) {
    struct Case {
        const char* name;
        std::function<SearchRun(NameSearches&)> run;
        QString message;
    };
    const Case cases[] = {
        {"Go, a start date that is none",
         [](NameSearches& s) {
             s.boxes.startDate = "13/45/2005";
             return s.go("SMITH");
         },
         "The start date \"13/45/2005\" is not a date."},
        {"Forward, an end date that is none",
         [](NameSearches& s) {
             s.boxes.startName = "SMITH";
             s.boxes.endDate = "2/30/2005";
             return Forward_Click(s.t.db(), s.boxes, s.view);
         },
         "The end date \"2/30/2005\" is not a date."},
        {"grantor search, a start date that is none",
         [](NameSearches& s) {
             s.boxes.startName = "SMITH";
             s.boxes.startDate = "13/45/2005";
             return GrantorSearch(s.t.db(), s.boxes, s.view);
         },
         "The start date \"13/45/2005\" is not a date."},
        {"grantor search, a row limit that is none",
         [](NameSearches& s) {
             s.boxes.startName = "SMITH";
             // An empty limit is refused rather than given a default.
             s.boxes.topRecords = "";
             return GrantorSearch(s.t.db(), s.boxes, s.view);
         },
         "The row limit \"\" is not a whole number."},
        {"grantor search, a third state of Show Detail",
         [](NameSearches& s) {
             s.boxes.startName = "SMITH";
             s.boxes.showDetail = 2;
             return GrantorSearch(s.t.db(), s.boxes, s.view);
         },
         "The grantor search has no query for a \"Show Detail\" value of 2."},
        {"Go, a table the database lacks",
         [](NameSearches& s) {
             // The table is renamed back before returning, so later cases and tests find it.
             s.t.db().exec("ALTER TABLE grantee RENAME TO grantee_gone");
             const SearchRun r = s.go("SMITH");
             s.t.db().exec("ALTER TABLE grantee_gone RENAME TO grantee");
             return r;
         },
         "no such table"},
        {"Go, a database that is not open",
         [](NameSearches& s) {
             // A default-built Database that was never opened.
             Database closed;
             s.boxes.startName = "SMITH";
             return Go_Click(closed, s.boxes, s.view);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes are reset so one case's date, limit or detail value does not reach the next. today
        // is set again because the reset clears it.
        boxes = LocateBoxes{};
        boxes.today = QDate(2005, 6, 1);
        view = go("SMITH").view;   // rows of an earlier search are shown
        ASSERT_EQ(view.grid.rowCount(), 103);
        const SearchRun r = c.run(*this);
        EXPECT_EQ(r.outcome, SearchOutcome::Failed);
        ASSERT_TRUE(r.message);
        // The closed-database case expects "", which any text contains, so the next check demands
        // some text.
        EXPECT_TRUE(r.message->text.contains(c.message)) << r.message->text.toStdString();
        EXPECT_FALSE(r.message->text.isEmpty());
        EXPECT_EQ(r.message->icon, MsgIcon::Exclamation);
        EXPECT_EQ(r.view.grid.rowCount(), 0);
        // A failure leaves no result at all, unlike a search with no hits, which still writes its
        // headings.
        EXPECT_FALSE(r.view.grid.holdsResult());
        EXPECT_EQ(r.view.countCaption, "");
    }
}

}  // namespace
}  // namespace orv::legacy
