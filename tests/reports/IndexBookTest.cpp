// The grantor/grantee index book: which party rows each option selects and in
// what order, the refusals, and on the pages the letter breaks of both
// layouts, the footer letters, the side's captions, the name lists beside and
// beneath a name, file numbers, consideration, the release mark and the row
// rule.
#include <gtest/gtest.h>

#include "core/ReportRun.h"
#include "core/Settings.h"
#include "reports/IndexBook.h"
#include "support/ReportKit.h"
#include "support/TestRun.h"

namespace orv {
namespace {

using test::DocBuilder;

// Fixture for index book runs on an empty database; `output` records every print and preview the
// run makes.
class IndexBookTest : public ::testing::Test {
protected:
    IndexBookTest() { output = test::SetUpJournalRun(t.ctx(), db(), {"Recording"}); }
    Database& db() { return t.db(); }
    // Defaults every document to a WD in RECORDER/DEEDS, book 12, with the page taken from the
    // number's last four digits (000101 gives "0101") and a FileNo of a single blank, which the
    // rows test counts on for VANCE.
    DocBuilder doc(const QString& number, const QString& recDate) {
        DocBuilder b(db(), number);
        b.recDate(recDate).set("Type", "WD").set("Department", "RECORDER").set("Group", "DEEDS");
        b.set("RBook", "12").set("RPage", number.right(4)).set("FileNo", " ");
        return b;
    }
    // Inserts a grantee row with a chosen Sort, used to give 000104 a grantee but none with Sort
    // 1.
    void grantee(const QString& number, const QString& name, int sort) {
        db().exec(QStringLiteral("INSERT INTO grantee (RNumber, Name, Sort) VALUES (?, ?, ?)"), {number, name, sort});
    }
    // The period covers February 2005, so 000107, recorded 03/01/2005, falls outside any
    // date-range case.
    static ReportParams february(int option) {
        ReportParams p;
        p.tsReports = QStringLiteral("INDEX");
        p.indexOption = option;
        p.Text1 = QStringLiteral("02/01/2005");
        p.Text2 = QStringLiteral("02/28/2005");
        return p;
    }
    // "name number" per selected row.
    QStringList selected(const ReportParams& p) {
        const IndexPeriod period = CheckIndexPeriod(p);
        EXPECT_EQ(period.refusal, PeriodRefusal::None);
        const JournalQuery q = IndexBookSelection(p, period.period);
        QStringList out;
        for (const QSqlRecord& r : db().select(q.sql, q.params))
            out << (r.value("NAME").toString() + ' ' + r.value("RNumber").toString()).trimmed();
        return out;
    }
    // Builds the pages and asserts there is no error and no refusal.
    report::PageList pages(const ReportParams& p) {
        const IndexPages j = BuildIndexBook(p);
        EXPECT_TRUE(j.error.isEmpty()) << j.error.toStdString();
        EXPECT_EQ(j.refusal, PeriodRefusal::None);
        return j.pages;
    }
    // Covers the ordering cases: names that differ only by case, a document with no grantor, a
    // grantee only at Sort 2, a group name with apostrophes and one document in class 7.
    void selectionFixture() {
        doc("000101", "2005-02-03").grantor("Baker").grantee("Zed").write();
        doc("000102", "2005-02-01").grantor("Adams").grantee("Young").write();
        doc("000103", "2005-02-02").grantor("Brown").grantee("Xavier").write();
        doc("000104", "2005-02-04").grantor("adams").write();
        grantee("000104", "Late Grantee", 2);   // no grantee of Sort 1
        doc("000105", "2005-02-05").grantee("Only Grantee").write();   // no grantor
        doc("000106", "2005-02-06").set("Group", "O'NEIL'S").grantor("Carter").grantee("Wells")
            .location({{"Lot", "00001"}}).write();
        doc("000107", "2005-03-01").grantor("Zulu").write();
        db().exec(QStringLiteral("INSERT INTO DocumentClasses (RNumber, ClassID) VALUES ('000103', 7)"));
    }

    test::TestRun t{test::TestRun::Data::Empty};
    test::RecordingOutput* output = nullptr;
};

TEST_F(IndexBookTest, EachOptionSelectsItsSideInItsOrder) {
    selectionFixture();
    struct Case {
        const char* name;
        std::function<void(ReportParams&)> change;
        int option;
        QStringList rows;
    };
    const QList<Case> cases{
        {"by grantor: name, then number; no grantor first", {}, 1,
         {"000105", "Adams 000102", "adams 000104", "Baker 000101", "Brown 000103", "Carter 000106"}},
        {"by date / grantor", {}, 4,
         {"Adams 000102", "Brown 000103", "Baker 000101", "adams 000104", "000105", "Carter 000106"}},
        {"first letter without regard to case, then date", {}, 6,
         {"000105", "Adams 000102", "adams 000104", "Brown 000103", "Baker 000101", "Carter 000106"}},
        {"by grantee", {}, 2,
         {"Late Grantee 000104", "Only Grantee 000105", "Wells 000106", "Xavier 000103", "Young 000102", "Zed 000101"}},
        {"grantee first letter", {}, 7,
         {"Late Grantee 000104", "Only Grantee 000105", "Wells 000106", "Xavier 000103", "Young 000102", "Zed 000101"}},
        {"number range on the party rows, dates ignored",
         [](ReportParams& p) { p.NumberStart = "000103"; p.NumberEnd = "000105"; }, 1,
         {"adams 000104", "Brown 000103"}},
        {"number range alone", [](ReportParams& p) { p.Text1.clear(); p.Text2.clear(); p.NumberStart = "000101"; p.NumberEnd = "000102"; },
         2, {"Young 000102", "Zed 000101"}},
        {"group with an apostrophe", [](ReportParams& p) { p.TextType = " o'neil's "; }, 1, {"Carter 000106"}},
        {"class", [](ReportParams& p) { p.lSelectedClassID = 7; p.cboDocClass = "Liens"; }, 1, {"Brown 000103"}},
        {"class erased", [](ReportParams& p) { p.lSelectedClassID = 0; p.cboDocClass.clear(); }, 1,
         {"000105", "Adams 000102", "adams 000104", "Baker 000101", "Brown 000103", "Carter 000106"}},
        {"user and department", [](ReportParams& p) { p.cboUsers = "nobody"; p.Department = "RECORDER"; }, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportParams p = february(c.option);
        if (c.change) c.change(p);
        EXPECT_EQ(selected(p), c.rows);
    }
}

TEST_F(IndexBookTest, RefusedPeriods) {
    struct Case {
        const char *name, *text1, *text2, *start, *end;
        PeriodRefusal refusal;
    };
    // A start without its matching end is refused as NoRange, whether it is a date or a number;
    // impossible dates are refused as a bad start or end date.
    const Case cases[] = {
        {"nothing", "", "", "", "", PeriodRefusal::NoRange},
        {"start date with an end number", "02/01/2005", "", "", "000200", PeriodRefusal::NoRange},
        {"start number with an end date", "", "02/28/2005", "000100", "", PeriodRefusal::NoRange},
        {"no start", "", "02/28/2005", "", "", PeriodRefusal::NoRange},
        {"start date no date", "13/45/2005", "02/28/2005", "", "", PeriodRefusal::StartDate},
        {"end date no date", "02/01/2005", "02/30/2005", "", "", PeriodRefusal::EndDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportParams p = february(1);
        p.Text1 = c.text1;
        p.Text2 = c.text2;
        p.NumberStart = c.start;
        p.NumberEnd = c.end;
        EXPECT_EQ(BuildIndexBook(p).refusal, c.refusal);
        // Queues OK for the message box pdfIndex3 raises on a refusal.
        t.dialogs().answer(MsgResult::OK);
        EXPECT_EQ(pdfIndex3(p, nullptr), c.refusal);
        EXPECT_EQ(t.dialogs().texts().last(), c.refusal == PeriodRefusal::NoRange
                                                  ? QStringLiteral("Please Enter a Number or Date Range!")
                                                  : QStringLiteral("Please Enter a Valid Date"));
    }
    // No refused period ever reaches print or preview.
    EXPECT_TRUE(output->calls.isEmpty());
}

TEST_F(IndexBookTest, LetterBreaksDifferBetweenTheTwoLayouts) {
    doc("000101", "2005-02-01").grantor("Able").write();
    doc("000102", "2005-02-02").grantor("Crane").write();
    doc("000103", "2005-02-03").grantor("bishop").write();
    doc("000104", "2005-02-04").grantor("Dunn").write();
    // In date order the first letters run A, C, B, D; bishop counts as B.
    ReportParams p = february(4);   // date order: A, C, B, D
    p.chkLetter = true;
    auto lettersOf = [](const report::PageList& pages) {
        QStringList out;
        for (const report::Page& pg : pages.pages()) out << test::items(pg, "lblLetter").join("");
        return out;
    };
    auto namesOf = [](const report::PageList& pages) {
        QStringList out;
        for (const report::Page& pg : pages.pages()) out << test::items(pg, "txtNAME").join(",");
        return out;
    };
    const report::PageList letter = pages(p);
    // The letter layout starts a new page at each change of first letter and shows that letter in
    // the footer.
    EXPECT_EQ(namesOf(letter), QStringList({"Able", "Crane", "bishop", "Dunn"}));
    EXPECT_EQ(lettersOf(letter), QStringList({"A", "C", "B", "D"}));
    p.chkExpand = true;
    const report::PageList legal = pages(p);
    // The expanded layout keeps Crane and bishop on one page, footed C.
    EXPECT_EQ(namesOf(legal), QStringList({"Able", "Crane,bishop", "Dunn"}));
    EXPECT_EQ(lettersOf(legal), QStringList({"A", "C", "D"}));
    p.chkLetter = false;
    // Without chkLetter everything is on one page with an empty letter.
    EXPECT_EQ(lettersOf(pages(p)), QStringList({""}));
}

TEST_F(IndexBookTest, RowsListTheOtherNamesAndTheDocumentsData) {
    // 1500 × 10000 is stored and prints as $1,500.00.
    doc("000101", "2005-02-01").grantor("SMITH ANN").grantor("SMITH BOB").grantor("SMITH CAL")
        .grantee("FIRST BANK").grantee("SECOND BANK").set("Consider", qlonglong(1500) * 10000)
        .set("ReleasedBy", "000150").set("FileNo", "12").set("UCCDesc", "HOUSE").write();
    doc("000102", "2005-02-02").grantor("TATE").set("FileNo", "0").set("Consider", 0).write();
    doc("000103", "2005-02-03").grantor("UNDER").set("FileNo", "UCC-7").write();
    doc("000104", "2005-02-04").grantor("VANCE").write();   // FileNo a blank
    ReportParams p = february(1);
    for (bool expanded : {false, true}) {
        SCOPED_TRACE(expanded ? "8.5 x 14" : "letter");
        p.chkExpand = expanded;
        const report::PageList pl = pages(p);
        ASSERT_EQ(pl.count(), 1);
        const report::Page& pg = pl.pages().first();
        EXPECT_EQ(test::items(pg, "txtNAME"),
                  QStringList({"SMITH ANN", "SMITH BOB", "SMITH CAL", "TATE", "UNDER", "VANCE"}));
        // Each of the three rows: the other two grantors beneath, both grantees beside.
        EXPECT_EQ(test::items(pg, "Field1").mid(0, 12),
                  QStringList({"FIRST BANK", "SECOND BANK", "SMITH BOB", "SMITH CAL", "FIRST BANK", "SECOND BANK",
                               "SMITH ANN", "SMITH CAL", "FIRST BANK", "SECOND BANK", "SMITH ANN", "SMITH BOB"}));
        // FileNo "0" and a blank are not shown; only "12" on each SMITH row and "UCC-7".
        EXPECT_EQ(test::items(pg, "txtFileNo"), QStringList({"12", "12", "12", "UCC-7"}));
        // A zero consideration prints as a single blank; UNDER and VANCE print nothing.
        EXPECT_EQ(test::items(pg, "txtConsider"), QStringList({"$1,500.00", "$1,500.00", "$1,500.00", " ", "", ""}));
        // The release mark is on the three rows of the released document only.
        EXPECT_EQ(test::items(pg, "lblRel"), QStringList({"R", "R", "R"}));
        EXPECT_EQ(test::items(pg, "txtReleasedBy").first(), "000150");
        EXPECT_EQ(test::items(pg, "Label6"), QStringList({"Grantor"}));
        EXPECT_EQ(test::items(pg, "Label7"), QStringList({"Grantee"}));
        EXPECT_EQ(test::items(pg, "Label1"), QStringList({"INDEX TO ALL TYPES"}));
    }
}

// Captions, title, department and range labels come from the run's parameters, so a second run
// with other parameters must not keep the first run's headings.
TEST_F(IndexBookTest, HeadingsBelongToEachRun) {
    doc("000101", "2005-02-01").grantor("ABLE").grantee("BAKER").write();
    ReportParams p = february(2);
    p.TextType = "DEEDS";
    p.Department = "RECORDER";
    p.sReportCriteria = "DEEDS  RECORDER";
    const report::Page first = pages(p).pages().first();
    // Option 2 indexes by grantee, so the side captions swap.
    EXPECT_EQ(test::items(first, "Label6"), QStringList({"Grantee"}));
    EXPECT_EQ(test::items(first, "Label7"), QStringList({"Grantor"}));
    EXPECT_EQ(test::items(first, "txtNAME"), QStringList({"BAKER"}));
    EXPECT_EQ(test::items(first, "Label1"), QStringList({"INDEX TO DEEDS"}));
    EXPECT_EQ(test::items(first, "lblDept"), QStringList({"RECORDER Dept"}));
    EXPECT_EQ(test::items(first, "lblCounty"), QStringList({"Marlow County"}));
    EXPECT_EQ(test::items(first, "lblRg1"), QStringList({"02/01/2005"}));
    p.TextType.clear();
    p.Department.clear();
    p.NumberStart = "000100";
    p.NumberEnd = "000200";
    const report::Page second = pages(p).pages().first();
    EXPECT_EQ(test::items(second, "Label1"), QStringList({"INDEX TO ALL TYPES"}));
    EXPECT_EQ(test::items(second, "lblDept"), QStringList({""}));
    EXPECT_EQ(test::items(second, "lblRg1"), QStringList({"000100"}));
    EXPECT_EQ(test::items(second, "lblRg2"), QStringList({"000200"}));
}

// The rule under a row drops 900 units when a "relates from" line is printed under it; for BAKER,
// which nothing relates from, it rises to 630 in the letter layout but stays at 900 in the
// expanded one.
TEST_F(IndexBookTest, TheLetterRuleRisesUnderTheRelatesLineWhenNothingRelatesFrom) {
    doc("000101", "2005-02-01").grantor("ABLE").write();
    doc("000102", "2005-02-02").grantor("BAKER").relatesTo("000101", "12", "0101").write();
    ReportParams p = february(1);
    for (bool expanded : {false, true}) {
        SCOPED_TRACE(expanded ? "8.5 x 14" : "letter");
        p.chkExpand = expanded;
        const report::Page pg = pages(p).pages().first();
        const auto able = test::find(pg, "ABLE"), baker = test::find(pg, "BAKER");
        ASSERT_TRUE(able && baker);
        QList<double> rules;
        for (const report::Item& it : pg.items)
            if (it.source == "Line5") rules << it.rect.top();
        ASSERT_EQ(rules.size(), 2);
        // 000101 is related from 000102: its "F" line, then the rule at 900.
        EXPECT_NEAR(rules[0] - able->top(), 900, 1);
        EXPECT_NEAR(rules[1] - baker->top(), expanded ? 900 : 630, 1);
        EXPECT_EQ(test::items(pg, "Label1").mid(1), QStringList({"F", "T"}));
    }
}

TEST_F(IndexBookTest, PrintsOnTheReportPrinterOrPreviews) {
    doc("000101", "2005-02-01").grantor("ABLE").write();
    ReportParams p = february(1);
    // pdfIndex3 still prints instead of writing a PDF, as the first recorded call shows.
    p.chkPdf = true;   // index books are never written to a PDF
    EXPECT_EQ(pdfIndex3(p, nullptr), PeriodRefusal::None);
    p.chkPrtPre = true;
    EXPECT_EQ(pdfIndex3(p, nullptr), PeriodRefusal::None);
    // One call per run: print, then preview.
    ASSERT_EQ(output->calls.size(), 2);
    EXPECT_EQ(output->calls[0].kind, test::RecordingOutput::Call::Kind::Print);
    EXPECT_EQ(output->calls[0].target.name, "FEE");
    EXPECT_EQ(output->calls[1].kind, test::RecordingOutput::Call::Kind::Preview);
    EXPECT_EQ(output->calls[1].key, kIndexBookPreviewKey);
    // An unknown report printer gives a message and no call, yet the period itself is not refused.
    SetOption(QStringLiteral("PRINTERFEE"), QStringLiteral("NOSUCH"), QString());
    p.chkPrtPre = false;
    t.dialogs().answer(MsgResult::OK);
    EXPECT_EQ(pdfIndex3(p, nullptr), PeriodRefusal::None);
    EXPECT_EQ(t.dialogs().texts(), QStringList({"Printer Device Name NOSUCH not found!"}));
    EXPECT_EQ(output->calls.size(), 2);
}

}  // namespace
}  // namespace orv
