// The reception-number index: the documents in number order with their
// names and legal rows, the name listings with the other side's first party
// and " (more...)", the exclusion of documents with legal rows, the legal
// captions handed in by the run and the page heights of both layouts.
#include <gtest/gtest.h>

#include "core/ReportRun.h"
#include "core/Settings.h"
#include "reports/ReceptionIndex.h"
#include "support/ReportKit.h"
#include "support/TestRun.h"

namespace orv {
namespace {

using test::DocBuilder;

// Each test starts from an empty database set up for a "Recording" journal run. The five documents
// cover these cases: several grantees, several grantors with legal rows, no grantee, no grantor,
// and grantees only at Sort 2 and 3.
class ReceptionIndexTest : public ::testing::Test {
protected:
    ReceptionIndexTest() {
        test::SetUpJournalRun(t.ctx(), db(), {"Recording"});
        doc("000101").grantor("BAKER").grantee("ZED").grantee("YOUNG").write();
        doc("000102").grantor("ADAMS").grantor("ABLE").grantee("XAVIER").location({{"Lot", "00001"}, {"Block", "002"}}).write();
        doc("000103").grantor("CARTER").write();   // no grantee
        doc("000104").grantee("ONLY").write();     // no grantor
        doc("000105").grantor("DUNN").write();
        // Rows are inserted directly so that 000105 has grantees only at Sort 2 and 3.
        party("grantee", "000105", "LATE", 2);     // no grantee of Sort 1
        party("grantee", "000105", "LATER", 3);
    }
    Database& db() { return t.db(); }
    DocBuilder doc(const QString& number) {
        DocBuilder b(db(), number);
        // 2500 * 10000 is stored and printed as $2,500.00, so the amount is kept in
        // ten-thousandths.
        b.recDate("2005-02-01").set("Type", "WD").set("Consider", qlonglong(2500) * 10000);
        return b;
    }
    void party(const char* table, const QString& number, const QString& name, int sort) {
        db().exec(QStringLiteral("INSERT INTO %1 (RNumber, Name, Sort) VALUES (?, ?, ?)").arg(table), {number, name, sort});
    }
    // The option chooses the layout (3 is reception order, 8 is by grantor, 9 is by grantee), and
    // the range 000100 to 000200 covers all five documents.
    static ReportParams params(int option) {
        ReportParams p;
        p.indexOption = option;
        p.NumberStart = QStringLiteral("000100");
        p.NumberEnd = QStringLiteral("000200");
        return p;
    }
    // Error text fails the test but the pages are still returned, so a test can go on checking
    // them.
    report::PageList pages(const ReportParams& p) {
        const IndexPages j = BuildReceptionIndex(p);
        EXPECT_TRUE(j.error.isEmpty()) << j.error.toStdString();
        return j.pages;
    }
    test::TestRun t{test::TestRun::Data::Empty};
};

// In each name row, the other side's party is the one with the lowest Sort, not the first
// alphabetically. So XAVIER gets ADAMS, and DUNN gets LATE. "(more...)" is added when that side
// has more than one party. A missing side gives an empty cell. Excluding documents with legal rows
// drops 000102.
TEST_F(ReceptionIndexTest, NameListingsCarryTheOtherSidesFirstPartyAndMore) {
    struct Case {
        const char* name;
        int option;
        bool exclude;
        QStringList grantors, grantees;
    };
    const Case cases[] = {
        {"by grantor", 8, false, {"ABLE", "ADAMS", "BAKER", "CARTER", "DUNN"},
         {"XAVIER", "XAVIER", "ZED (more...)", "", "LATE (more...)"}},
        {"by grantee", 9, false, {"DUNN", "DUNN", "", "ADAMS (more...)", "BAKER", "BAKER"},
         {"LATE", "LATER", "ONLY", "XAVIER", "YOUNG", "ZED"}},
        {"by grantor without documents with legal rows", 8, true, {"BAKER", "CARTER", "DUNN"},
         {"ZED (more...)", "", "LATE (more...)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportParams p = params(c.option);
        p.chkExcludeDocsWithLegals = c.exclude;
        const report::Page pg = pages(p).pages().first();
        EXPECT_EQ(test::items(pg, "fldGrantor"), c.grantors);
        EXPECT_EQ(test::items(pg, "fldGrantee"), c.grantees);
        EXPECT_TRUE(test::items(pg, "SubReport3").isEmpty());
        EXPECT_TRUE(test::items(pg, "Label15").isEmpty());   // the legal captions lie below the header
    }
}

// GRIDLBL1 renames the pin caption in both the header and the legal row's line, where it carries a
// colon. Geo Code keeps its default caption.
TEST_F(ReceptionIndexTest, ReceptionOrderListsNamesAndLegalRows) {
    SetOption(QStringLiteral("GRIDLBL1"), QStringLiteral("Parcel"), QString());
    ReportParams p = params(3);
    const report::PageList pl = pages(p);
    ASSERT_EQ(pl.count(), 1);
    const report::Page& pg = pl.pages().first();
    EXPECT_EQ(test::items(pg, "Field3"), QStringList({"000101", "000102", "000103", "000104", "000105"}));
    // Names in the order written, not by Sort.
    EXPECT_EQ(test::items(pg, "Field1"),
              QStringList({"BAKER", "ZED", "YOUNG", "ADAMS", "ABLE", "XAVIER", "CARTER", "ONLY", "DUNN", "LATE", "LATER"}));
    EXPECT_TRUE(test::find(pg, "00001").has_value());
    EXPECT_EQ(test::items(pg, "txtConsider").first(), "$2,500.00");
    // The header's captions, then the legal rows' own line of the extra columns.
    EXPECT_EQ(test::items(pg, "lblPin"), QStringList({"Parcel", "Parcel:"}));
    EXPECT_EQ(test::items(pg, "Label1").first(), "Reception Number Index Report");
    EXPECT_EQ(test::items(pg, "lblRg1"), QStringList({"000100"}));
    EXPECT_EQ(test::items(pg, "lblGeo"), QStringList({"Geo Code", "Geo Code:"}));
}

// A missing end number and a start date of month 13 are refused before any query runs. A dropped
// table gives error text and no pages.
TEST_F(ReceptionIndexTest, ARefusedOrFailingRunPrintsNothing) {
    ReportParams p = params(3);
    p.NumberEnd.clear();
    EXPECT_EQ(BuildReceptionIndex(p).refusal, PeriodRefusal::NoRange);
    p = params(8);
    p.Text1 = QStringLiteral("13/45/2005");
    EXPECT_EQ(BuildReceptionIndex(p).refusal, PeriodRefusal::StartDate);
    db().exec(QStringLiteral("DROP TABLE grantor"));
    const IndexPages failed = BuildReceptionIndex(params(8));
    EXPECT_FALSE(failed.error.isEmpty());
    EXPECT_EQ(failed.pages.count(), 0);
}

}  // namespace
}  // namespace orv
