// The lien search and the lien report: the query over both sides, the
// checks that keep a standing lien, the footer text and the report's bands.
#include <QFile>

#include "LienFixture.h"
#include "core/ReportRun.h"
#include "reports/LienSearch.h"
#include "reports/rptLien.h"

namespace orv {
namespace {

using test::LienDoc;

using test::kNow;

// Fixture for the search query and the row checks: each test seeds the documents it needs through
// add() and reads the results back with found() or CheckLienRow.
class LienSearchTest : public test::LienFixture {
protected:
    // Each of these documents tests one rule of the query. SMITHSON and SMITH JOHN are prefix
    // matches. 103 matches SMITH only on the grantee side. The grantee "SMITH~" is left out
    // because '~' sorts above the 'Z' the query appends to the name for its upper bound. 105 is
    // released and 106 has a Null release. The DEED 107 is outside the searched types, and 108 is
    // dated past the March range. The in-progress row with its '~' key appears in no expected
    // list.
    void seed() {
        add({"000101", "2005-03-05", "LIEN", {"SMITH"}, {"BANK A"}});
        add({"000102", "2005-03-02", "LIEN", {"SMITHSON"}, {"SMITH JOHN"}});
        add({"000103", "2005-03-01", "MORTGAGE", {"ZIMMER"}, {"SMITH"}});
        add({"000104", "2005-03-03", "LIEN", {"O'BRIEN"}, {"SMITH~"}});
        add({"000105", "2005-03-03", "LIEN", {"SMITH"}, {}, QStringLiteral("000200")});   // released
        add({"000106", "2005-03-04", "LIEN", {"SMITH"}, {}, QVariant()});                 // Null: not released
        add({"000107", "2005-03-04", "DEED", {"SMITH"}, {}});                             // type not searched
        add({"000108", "2005-04-01", "LIEN", {"SMITH"}, {}});                             // after the range
        // A document still being entered: its rows carry an entry key.
        t.db().exec("INSERT INTO grantor (RNumber, Name, Type, Kind, RecDate) VALUES "
                    "('~HOST-1-abcd', 'SMITH', 'LIEN', 'GRANTOR', '2005-03-04')");
    }
    // Runs LienQuery over March 2005 for LIEN and MORTGAGE and turns each row into the number's
    // last three digits, the kind's first three letters and the name, e.g. "102:GRA:SMITHSON".
    // GRANTOR and GRANTEE both shorten to "GRA", so the strings show which names matched but not
    // which side they came from.
    QStringList found(const QString& name, LienCriteria::Side side, bool byDate) {
        LienCriteria c{name, "2005-03-01", "2005-03-31", side, byDate, {"LIEN", "MORTGAGE"}};
        const SqlStatement q = LienQuery(c);
        QStringList out;
        for (const QSqlRecord& r : t.db().select(q.sql, q.params))
            out << text(r, "rnumber").right(3) + ":" + text(r, "kind").left(3) + ":" + text(r, "name");
        return out;
    }
};

// The first five cases cover order and side for SMITH. The rest cover exact longer names, a name
// with an apostrophe, and a lower-case name that finds the same grantee rows as upper case.
TEST_F(LienSearchTest, TheQueryTakesTheNameRangeSideAndOrder) {
    seed();
    using S = LienCriteria::Side;
    struct Case {
        const char* name;
        S side;
        bool byDate;
        QStringList rows;
    };
    // Without byDate the rows come in number order and, within 102, by name. With byDate they come
    // by recording date: 103 (03-01), 102 (03-02), 106 (03-04), 101 (03-05). The SMITH lists never
    // hold 104, 105, 107 or 108.
    const Case cases[] = {
        {"SMITH", S::Both, false,
         {"101:GRA:SMITH", "102:GRA:SMITH JOHN", "102:GRA:SMITHSON", "103:GRA:SMITH", "106:GRA:SMITH"}},
        {"SMITH", S::Grantor, false, {"101:GRA:SMITH", "102:GRA:SMITHSON", "106:GRA:SMITH"}},
        {"SMITH", S::Grantee, false, {"102:GRA:SMITH JOHN", "103:GRA:SMITH"}},
        {"SMITH", S::Both, true,
         {"103:GRA:SMITH", "102:GRA:SMITH JOHN", "102:GRA:SMITHSON", "106:GRA:SMITH", "101:GRA:SMITH"}},
        {"SMITH", S::Grantor, true, {"102:GRA:SMITHSON", "106:GRA:SMITH", "101:GRA:SMITH"}},
        {"SMITH JOHN", S::Both, false, {"102:GRA:SMITH JOHN"}},
        {"SMITHSON", S::Grantor, false, {"102:GRA:SMITHSON"}},
        {"ZIMMER", S::Both, false, {"103:GRA:ZIMMER"}},
        {"O'BRIEN", S::Both, false, {"104:GRA:O'BRIEN"}},
        {"smith", S::Grantee, false, {"102:GRA:SMITH JOHN", "103:GRA:SMITH"}},
    };
    for (const Case& c : cases) {
        // The trace names each case by its search name, "by date" when set, and the side as its
        // enum number, so cases sharing a name can be told apart.
        SCOPED_TRACE(std::string(c.name) + (c.byDate ? " by date" : "") + " side " + std::to_string(int(c.side)));
        EXPECT_EQ(found(c.name, c.side, c.byDate), c.rows);
    }
    // The two sides stay apart in "Both": the grantee row of 102 is its own row.
    const QStringList both = found("SMITH", S::Both, false);
    // Both rows of 102 read "102:GRA:…", so a count of 2 shows that SMITHSON and SMITH JOHN each
    // came back as a row of their own.
    EXPECT_EQ(both.filter("102").size(), 2);
}

// DebugText gives the SQL followed by its bound values in order and quoted. These are the name,
// the name with Z appended as its upper bound, the start date, the day after the end date, and
// then each type.
TEST_F(LienSearchTest, TheDebugCopyHoldsTheStatementAndItsValues) {
    const SqlStatement q = LienQuery({"O'BRIEN", "2005-03-01", "2005-03-31", LienCriteria::Side::Grantor, false, {"LIEN"}});
    const QString d = DebugText(q);
    EXPECT_TRUE(d.startsWith(q.sql));
    // 2005-03-31 appears as 2005-04-01, so the range end is passed as the following day. The
    // apostrophe in O'BRIEN stands inside the quotes undoubled.
    EXPECT_TRUE(d.contains("'O'BRIEN', 'O'BRIENZ', '2005-03-01', '2005-04-01', 'LIEN'")) << d.toStdString();
}

// CheckLienRow decides for one query row whether its document is listed. The cases show the rules:
// the type must be among the given types, the document must have no release, and no document it
// relates to may be released. 050 to 052 are relate targets: 050 is released, 051 has no release
// value and 052 has an empty one.
TEST_F(LienSearchTest, TheChecksKeepOnlyStandingLiens) {
    add({"000050", "2005-01-01", "MORTGAGE", {"A"}, {}, QStringLiteral("000060")});   // released
    add({"000051", "2005-01-01", "MORTGAGE", {"A"}, {}});                             // standing
    add({"000052", "2005-01-01", "MORTGAGE", {"A"}, {}, QString()});
    struct Case {
        const char* name;
        LienDoc doc;
        const char* kind;
        bool listed;
    };
    // The "standing documents" case relates to 052, so an empty release string counts as no
    // release, just as Null does. A related number with no document behind it blocks nothing.
    const Case cases[] = {
        {"standing lien", {"000201", "2005-03-01", "LIEN", {"SMITH"}, {}}, "GRANTOR", true},
        {"own release", {"000202", "2005-03-01", "LIEN", {"SMITH"}, {}, QStringLiteral("000300")}, "GRANTOR", false},
        {"Null release counts as none", {"000203", "2005-03-01", "LIEN", {"SMITH"}, {}, QVariant()}, "GRANTOR", true},
        {"type not searched", {"000204", "2005-03-01", "DEED", {"SMITH"}, {}}, "GRANTOR", false},
        {"relates to a released document", {"000205", "2005-03-01", "LIEN", {"SMITH"}, {}, QString(), {"000051", "000050"}},
         "GRANTOR", false},
        {"relates to standing documents", {"000206", "2005-03-01", "LIEN", {"SMITH"}, {}, QString(), {"000051", "000052"}},
         "GRANTOR", true},
        {"relates to a number without a document", {"000207", "2005-03-01", "LIEN", {"SMITH"}, {}, QString(), {"000999"}},
         "GRANTOR", true},
        {"grantee row, grantees not shown", {"000208", "2005-03-01", "FED TAX LIEN", {"IRS"}, {"SMITH"}}, "GRANTEE", false},
        {"grantor row of that type", {"000209", "2005-03-01", "FED TAX LIEN", {"SMITH"}, {}}, "GRANTOR", true},
        {"\"No\" in other letter case hides nothing", {"000210", "2005-03-01", "STATE TAX LIEN", {"X"}, {"SMITH"}},
         "Grantee", true},
    };
    // Both tax-lien types are searched so that the type check passes for 208 to 210. The row kind
    // alone then decides them: a FED TAX LIEN row of kind GRANTEE is dropped, while its GRANTOR
    // row and a STATE TAX LIEN row of kind "Grantee" are kept.
    const QStringList types{"LIEN", "MORTGAGE", "FED TAX LIEN", "STATE TAX LIEN"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case's document is added just before its check, so earlier cases' documents stay in
        // the table; the relate targets 050 to 052 exist before any case runs.
        add(c.doc);
        const LienCheck r = CheckLienRow(t.db(), c.doc.number, c.doc.type, c.kind, types);
        EXPECT_EQ(r.listed, c.listed);
        // A listed row carries the document's record, checked here by its number.
        if (r.listed) {
            EXPECT_EQ(text(r.document, "RNumber"), c.doc.number);
        }
    }
}

// FillLienFooter replaces only the lower-case placeholders {grantor}, {datetime} and {clerk},
// wherever each occurs. It trims the grantor and clerk values and leaves other braces and line
// ends alone. With kNow the date and time print as "04/02/05 2:05:09 PM": month/day/two-digit year
// and a twelve-hour clock with seconds.
TEST(LienFooter, PlaceholdersAreFilledCaseSensitively) {
    struct Case {
        const char* name;
        QString text;
        QString filled;
    };
    const Case cases[] = {
        {"grantor twice", "{grantor} / {grantor}", "SMITH JOHN / SMITH JOHN"},
        {"other letter case stays", "{Grantor} {GRANTOR}", "{Grantor} {GRANTOR}"},
        {"date and time", "Printed {datetime}.", "Printed 04/02/05 2:05:09 PM."},
        {"clerk trimmed, lines kept", "{clerk}\r\nClerk\r\n", "JANE DOE\r\nClerk\r\n"},
        {"other text stays", QString::fromUtf8("Café {x}"), QString::fromUtf8("Café {x}")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FillLienFooter(c.text, kNow, "  SMITH JOHN ", " JANE DOE "), c.filled);
    }
    // At 00:07:01 the hour prints as 12 with AM, so the twelve-hour clock shows no hour 0. Empty
    // grantor and clerk values are accepted.
    EXPECT_EQ(FillLienFooter("{datetime}", QDateTime(QDate(2005, 4, 2), QTime(0, 7, 1)), {}, {}), "04/02/05 12:07:01 AM");
}

// ReadLienFooter reads lienfooter.txt from the given folder and gives an empty string when the
// file is missing.
TEST(LienFooter, TheFileIsReadAsWindowsText) {
    test::TestRun t(test::TestRun::Data::Empty);
    EXPECT_EQ(ReadLienFooter(t.dir()), QString());   // missing
    QFile f(t.path("lienfooter.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The bytes above 0x7F are written raw. The expected string shows each one read as its
    // Windows-1252 character, with CR LF kept and the placeholder left unfilled.
    f.write("Caf\xe9 \x93quoted\x94 \x80 {grantor}\r\n");
    f.close();
    EXPECT_EQ(ReadLienFooter(t.dir()), QString::fromUtf8("Café “quoted” € {grantor}\r\n"));
}

// ---------------------------------------------------------------- the report

class LienReportTest : public test::LienFixture {
protected:
    // Runs the lien report over March 2005 for one name and set of types, with the department,
    // letter paging, index option, side and time a test last set in the fields below. The row
    // source is the same LienQuery the search uses, always in name order. The dates are given to
    // the report in MM/dd/yyyy only for its heading. The footer's {clerk} is found printed
    // unfilled.
    report::PageList runReport(const QString& name, const QStringList& types, bool noDocs = false) {
        LienReportParams p;
        p.county = "Marlow County";
        p.name = name;
        p.startDate = "03/01/2005";
        p.endDate = "03/31/2005";
        p.types = types;
        p.department = department;
        p.chkLetter = letters;
        p.indexOption = option;
        p.footer = "Searched by {clerk}";
        p.now = now;
        rptLien r(t.db(), p);
        // ShowNoDocsFound is set before run so that an empty result prints its message.
        if (noDocs) r.ShowNoDocsFound();
        const SqlStatement q = LienQuery({name, "2005-03-01", "2005-03-31", side, false, types});
        r.setSource(report::RowSource::query(q.sql, q.params));
        return r.run(ReportServices());
    }
    // Document numbers printed in Field3, collected over all pages in print order.
    QStringList numbers(const report::PageList& pages) {
        QStringList out;
        for (const report::Page& p : pages.pages()) out << test::items(p, "Field3");
        return out;
    }
    // Report settings each test may change before calling runReport. They start as no department,
    // no letter paging, index option 1, both sides and kNow.
    QString department;
    bool letters = false;
    int option = 1;
    LienCriteria::Side side = LienCriteria::Side::Both;
    QDateTime now = kNow;
};

// Of the five liens in range only 101, 104 and 105 should print. 102 relates to the released
// MORTGAGE 050, and the FED TAX LIEN 103 matched SMITH only as a grantee.
TEST_F(LienReportTest, BandsPrintOnlyStandingLiensWithTheirData) {
    add({"000050", "2005-01-01", "MORTGAGE", {"OLD"}, {}, QStringLiteral("000060")});
    // 101 carries each optional field the detail band prints, two parties on each side, and a
    // relate to 000999, a number with no document.
    add({"000101", "2005-03-01", "LIEN", {"SMITH", "JONES"}, {"BANK A", "BANK B"}, QString(), {"000999"},
         {{"RBook", "12"}, {"RPage", "0034"}, {"Time", "14:05:00"}, {"ReturnTo", "FIRST BANK"}, {"Add1", "1 Main St"},
          {"FileNo", "00123"}, {"Consider", 12345000}, {"UCCDesc", "TRACTOR"}, {"Notes", "PAID IN PART"}}});
    add({"000102", "2005-03-02", "LIEN", {"SMITH"}, {}, QString(), {"000050"}});   // relate target released
    add({"000103", "2005-03-03", "FED TAX LIEN", {"IRS"}, {"SMITH"}});            // hidden grantee row
    add({"000104", "2005-03-04", "FED TAX LIEN", {"SMITH"}, {}});                  // its grantor row prints
    add({"000105", "2005-03-05", "STATE TAX LIEN", {"STATE"}, {"SMITH"}});        // "No" hides nothing
    const report::PageList pages = runReport("SMITH", {"LIEN", "FED TAX LIEN", "STATE TAX LIEN"});
    ASSERT_EQ(pages.count(), 1);
    const report::Page& page = pages.at(0);
    EXPECT_EQ(numbers(pages), (QStringList{"000101", "000104", "000105"}));
    EXPECT_EQ(test::items(page, "txtDATE"), (QStringList{"", "", ""}));   // no document date: empty, not the last
    EXPECT_EQ(test::items(page, "txtRecDATE").value(0), "03/01/2005");
    EXPECT_EQ(test::items(page, "txtTime").value(0), "2:05 PM");
    // Consider 12345000 prints as $1,234.50, ten thousand stored units to the dollar. The two tax
    // liens have none and print empty.
    EXPECT_EQ(test::items(page, "txtConsider"), (QStringList{"$1,234.50", "", ""}));
    EXPECT_EQ(test::items(page, "txtFileNo").value(0), "00123");
    // Party names print in document order, grantors before grantees: four for 101, SMITH alone for
    // 104, and STATE then SMITH for 105.
    EXPECT_EQ(test::items(page, "Field1"), (QStringList{"SMITH", "JONES", "BANK A", "BANK B", "SMITH", "STATE", "SMITH"}));
    const QStringList lines = test::pageLines(page);
    SCOPED_TRACE(lines.join('\n').toStdString());
    // The heading carries the county, the title, the searched name, the run's date and time from
    // kNow, and the range as given.
    for (const char* s : {"Marlow County", "LIEN REPORT", "SMITH", "Date 04/02/2005", "Time 02:05 PM", "03/01/2005",
                          "03/31/2005", "FIRST BANK", "1 Main St", "TRACTOR", "PAID IN PART", "Searched by {clerk}"})
        EXPECT_TRUE(test::find(page, s)) << s;
    EXPECT_FALSE(test::find(page, "No documents found."));
    // The relates column: the number without a document prints, with its book and page.
    EXPECT_TRUE(test::find(page, "000999"));
    EXPECT_TRUE(test::find(page, "B99"));
    EXPECT_TRUE(test::find(page, "P99"));
    // With index option 1 the left party column is captioned Grantor and the right one Grantee.
    EXPECT_EQ(test::items(page, "Label6"), QStringList{"Grantor"});
    EXPECT_EQ(test::items(page, "Label7"), QStringList{"Grantee"});
}

// Index options 2, 5 and 7 put the grantee column and its caption on the left, while 1, 3 and 6
// keep the grantor there. The swap already holds on the first page.
TEST_F(LienReportTest, GranteeSortsSwapTheColumnsFromTheFirstPage) {
    add({"000101", "2005-03-01", "LIEN", {"SMITH"}, {"BANK A"}});
    struct Case {
        int option;
        QString left, right;   // the captions, and the first name of each column
    };
    const Case cases[] = {{1, "Grantor", "Grantee"}, {2, "Grantee", "Grantor"}, {3, "Grantor", "Grantee"},
                          {5, "Grantee", "Grantor"}, {6, "Grantor", "Grantee"}, {7, "Grantee", "Grantor"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        option = c.option;
        const report::Page page = runReport("SMITH", {"LIEN"}).at(0);
        EXPECT_EQ(test::items(page, "Label6"), QStringList{c.left});
        EXPECT_EQ(test::items(page, "Label7"), QStringList{c.right});
        QStringList leftToRight;   // the two party columns' names
        QList<const report::Item*> names;
        for (const report::Item& it : page.items)
            if (it.source == "Field1") names << &it;
        // Sorting the Field1 items by their left edge gives the printed order of the two columns,
        // whatever order the items were added in.
        std::sort(names.begin(), names.end(), [](auto* a, auto* b) { return a->rect.left() < b->rect.left(); });
        for (const report::Item* it : names) leftToRight << it->text;
        // One party on each side, so the left column's only name is SMITH or BANK A.
        EXPECT_EQ(leftToRight, c.left == "Grantor" ? (QStringList{"SMITH", "BANK A"}) : (QStringList{"BANK A", "SMITH"}));
    }
}

// With no rows and ShowNoDocsFound set, the page holds the message, the footer and the department
// followed by " Dept", and prints no document numbers.
TEST_F(LienReportTest, NoDocumentsFoundStandsAboveTheFooter) {
    department = "RECORDING";
    const report::PageList pages = runReport("NOBODY", {"LIEN"}, true);
    ASSERT_EQ(pages.count(), 1);
    const auto none = test::find(pages.at(0), "No documents found.");
    const auto footer = test::find(pages.at(0), "Searched by {clerk}");
    ASSERT_TRUE(none && footer);
    // The footer's top lies 480 units below the message's top, within one unit.
    EXPECT_NEAR(footer->top() - none->top(), 600 - 120, 1);
    EXPECT_TRUE(test::find(pages.at(0), "RECORDING Dept"));
    EXPECT_TRUE(test::items(pages.at(0), "Field3").isEmpty());
}

// Letter paging starts a page when the first letter of the printed name changes: SMITH and SMYTHE
// share page S, and TURNER opens page T.
TEST_F(LienReportTest, EachNewFirstLetterOpensAPageWithItsLetterInTheFooter) {
    add({"000101", "2005-03-01", "LIEN", {"SMITH"}, {}});
    add({"000102", "2005-03-02", "LIEN", {"SMYTHE"}, {}});
    add({"000103", "2005-03-03", "LIEN", {"TAYLOR"}, {}, QStringLiteral("000200")});   // released: no page of its own
    add({"000104", "2005-03-04", "LIEN", {"TURNER"}, {}});
    letters = true;
    // An empty name finds the rows of all four documents here.
    const report::PageList pages = runReport("", {"LIEN"});
    ASSERT_EQ(pages.count(), 2);
    EXPECT_EQ(test::items(pages.at(0), "Field3"), (QStringList{"000101", "000102"}));
    EXPECT_EQ(test::items(pages.at(1), "Field3"), QStringList{"000104"});
    EXPECT_EQ(test::items(pages.at(0), "lblLetter"), QStringList{"S"});
    EXPECT_EQ(test::items(pages.at(1), "lblLetter"), QStringList{"T"});
    letters = false;
    // Without letter paging the same rows print on a single page.
    EXPECT_EQ(runReport("", {"LIEN"}).count(), 1);
}

// Two runs with different times, departments and names. The first run's page keeps its own date
// and shows no department, so a later run's settings do not reach pages already built.
TEST_F(LienReportTest, EachRunCarriesItsOwnHeading) {
    add({"000101", "2005-03-01", "LIEN", {"SMITH"}, {}});
    const report::PageList first = runReport("SMITH", {"LIEN"});
    now = QDateTime(QDate(2005, 4, 3), QTime(9, 1));
    department = "UCC";
    const report::PageList second = runReport("SMITHSON", {"LIEN"});
    EXPECT_TRUE(test::find(first.at(0), "Date 04/02/2005"));
    EXPECT_FALSE(test::find(first.at(0), "UCC Dept"));
    EXPECT_TRUE(test::find(second.at(0), "Date 04/03/2005"));
    EXPECT_TRUE(test::find(second.at(0), "Time 09:01 AM"));
    EXPECT_TRUE(test::find(second.at(0), "UCC Dept"));
    // lblNM prints the name that was searched.
    EXPECT_EQ(test::items(second.at(0), "lblNM"), QStringList{"SMITHSON"});
}

}  // namespace
}  // namespace orv
