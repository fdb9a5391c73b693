// The older certificate procedures: their queries on a real database, the
// navigator's arithmetic and both printouts on a recording target.
#include <gtest/gtest.h>

#include "legacy/CertificateProcedures.h"
#include "platform/report/TwipMetrics.h"
#include "support/ReportKit.h"
#include "support/TestRun.h"

namespace orv::legacy {
namespace {

using orv::test::TestRun;

// Tests the older certificate procedures against a certificate table holding five rows: one with a
// Null name and one with no date. It checks the locate and one-name queries, the navigator's
// captions and row steps, and two printouts recorded through a DirectPrinter on a RecordingTarget.
// names shows Null names as <null>, and atColumn picks printed texts by column, rounding each
// item's left edge in column widths. The result grid prints one job per copy and repeats its
// heading on every page. The certificate listing puts all its copies in one job and bounds names
// by character code.
void add(Database& db, const QString& type, const QString& number, const QVariant& name,
         const QVariant& docDate = {}) {
    db.exec("INSERT INTO certificate (DocType, RNumber, Name, DocDate) VALUES (?, ?, ?, ?)",
            {type, number, name, docDate});
}

QStringList names(const std::vector<Certificate>& rows) {
    QStringList out;
    // nameIsNull is checked first, so a Null name reads as <null> rather than as an empty string.
    for (const auto& c : rows) out << (c.nameIsNull ? QStringLiteral("<null>") : c.name);
    return out;
}

// The texts printed at a column (1-based, by the printer's column width).
QStringList atColumn(const report::PageList& job, double w, int column) {
    // For example, with a column width of 120, an item whose left edge is at 7080 rounds to 59 and
    // counts as column 60.
    QStringList out;
    for (const report::Page& page : job.pages())
        for (const report::Item& it : page.items)
            if (it.kind == report::Item::Kind::Text && int(std::lround(it.rect.left() / w)) + 1 == column)
                out << it.text;
    return out;
}

class CertProcedures : public ::testing::Test {
protected:
    void SetUp() override {
        // The table is emptied first so only these five rows exist, inserted as 000003, 000001,
        // 000002, 000004 and 000005.
        t.db().exec("DELETE FROM certificate");
        add(t.db(), "BIRTH", "000003", "SMITH", "2005-03-08");
        add(t.db(), "DEATH", "000001", "ADAMS", "2005-03-09");
        add(t.db(), "BIRTH", "000002", "smith", "2005-03-10");
        // This row's Null name is used to check <null>, empty boxes and the listing.
        add(t.db(), "BIRTH", "000004", QVariant(), "2005-03-11");
        // This row has no DocDate and has an apostrophe in its name, which the queries must bind.
        add(t.db(), "BIRTH", "000005", "O'NEIL");
    }
    TestRun t;
};

TEST_F(CertProcedures, OlderLocateQueryTakesNameOrderOrTheTableWithoutCriteria) {
    // Empty criteria return the table in insertion order, and firstName is taken from the first
    // row.
    const OlderLocateResult all = OlderLocateQuery(t.db(), {});
    EXPECT_EQ(names(all.rows), (QStringList{"SMITH", "ADAMS", "smith", "<null>", "O'NEIL"}));
    EXPECT_EQ(all.firstName, QString("SMITH"));

    // The apostrophe in the name is bound, so the query runs and O'NEIL comes first.
    const OlderLocateResult births = OlderLocateQuery(t.db(), {"BIRTH", "O'NEIL"});
    EXPECT_EQ(names(births.rows).first(), "O'NEIL");   // by name, the apostrophe bound
    EXPECT_EQ(births.firstName, QString("O'NEIL"));

    // When no row matches, firstName stays unset.
    EXPECT_FALSE(OlderLocateQuery(t.db(), {"NONE"}).firstName);
}

TEST_F(CertProcedures, QueryByOneName) {
    const OneNameResult one = QueryByOneName(t.db(), "O'NEIL");
    EXPECT_EQ(names(one.rows), QStringList{"O'NEIL"});
    EXPECT_FALSE(one.noRecords);
    EXPECT_EQ(one.current, 0);

    // An empty name matches all five rows and sets current to the last one, index 4.
    const OneNameResult everyone = QueryByOneName(t.db(), "");
    EXPECT_EQ(everyone.rows.size(), 5u);
    EXPECT_FALSE(everyone.noRecords);
    EXPECT_EQ(everyone.current, 4);   // the last row, no warning

    // A name with no rows sets noRecords and leaves current unset.
    const OneNameResult none = QueryByOneName(t.db(), "NOBODY");
    EXPECT_TRUE(none.noRecords);
    EXPECT_FALSE(none.current);

    t.db().exec("DELETE FROM certificate");
    // On an empty table, an empty name raises no warning, yet there is no row for current to point
    // at.
    const OneNameResult empty = QueryByOneName(t.db(), "");
    EXPECT_FALSE(empty.noRecords);
    EXPECT_FALSE(empty.current);   // no last row to move to
}

TEST_F(CertProcedures, NavigatorSetUpAndSteps) {
    // With zero rows every caption and bound is 0. With five rows the range is 1 to 5 and starts
    // at 1.
    const Navigator none = SetUpNavigator(0);
    EXPECT_EQ(none.countCaption, "0");
    EXPECT_EQ(none.positionCaption, "0");
    EXPECT_EQ(std::tuple(none.minimum, none.maximum, none.value), std::tuple(0, 0, 0));
    const Navigator five = SetUpNavigator(5);
    EXPECT_EQ(five.positionCaption, "1");
    EXPECT_EQ(std::tuple(five.minimum, five.maximum, five.value), std::tuple(1, 5, 1));

    const std::vector<Certificate> rows = OlderLocateQuery(t.db(), {}).rows;
    // From position 3 (third row) back to 1: two rows back, the first shown.
    const NavigatorStep back = ScrollToRecord(rows, 2, "3", 1);
    EXPECT_EQ(back.current, 0);
    EXPECT_EQ(back.positionCaption, "1");
    ASSERT_TRUE(back.boxes);
    EXPECT_EQ(back.boxes->name, "SMITH");
    EXPECT_EQ(back.boxes->number, "000003");
    EXPECT_EQ(back.boxes->docDate, "03/08/2005");

    // Moving from index 0 to position 4 steps three rows forward, onto the Null-named row.
    const NavigatorStep forward = ScrollToRecord(rows, 0, "1", 4);
    EXPECT_EQ(forward.current, 3);
    ASSERT_TRUE(forward.boxes);
    EXPECT_EQ(forward.boxes->name, "");   // a Null name leaves its box empty

    // Position 9 lies past the five rows, so the caption takes 9 but no boxes are returned.
    const NavigatorStep past = ScrollToRecord(rows, 4, "5", 9);
    EXPECT_FALSE(past.boxes);   // past the last row the boxes keep their texts
    EXPECT_EQ(past.positionCaption, "9");
}

TEST_F(CertProcedures, ResultGridPrintoutCoversEveryRowAndColumnOneJobPerCopy) {
    print::RecordingTarget target;
    report::TwipMetrics metrics;
    print::DirectPrinter p(target, metrics);
    // The rows come from the query without criteria, so the lines follow insertion order.
    const GridText grid = ResultGridText(OlderLocateQuery(t.db(), {}).rows);
    ASSERT_TRUE(PrintResultGrid(p, grid, 2));
    ASSERT_EQ(target.jobs.size(), 2);   // each copy a job of its own
    for (const report::PageList& job : target.jobs) {
        const QStringList lines = orv::test::allLines(job);
        // Six lines: the heading followed by the five rows.
        ASSERT_EQ(lines.size(), 6) << lines.join('\n').toStdString();
        EXPECT_EQ(lines[0], "RNumber DocType Name DocDate DocTime RecDate RecTime");
        EXPECT_EQ(lines[1], "000003 BIRTH SMITH 03/08/2005");
        EXPECT_EQ(lines[5], "000005 BIRTH O'NEIL");
        // Each cell starts where its heading started.
        const report::Page& page = job.at(0);
        // A heading and the cell below it must share their left edge to within half a unit.
        for (const auto& [heading, cell] : {std::pair{"DocType", "DEATH"}, std::pair{"DocDate", "03/09/2005"}}) {
            SCOPED_TRACE(heading);
            ASSERT_TRUE(orv::test::find(page, heading) && orv::test::find(page, cell));
            EXPECT_NEAR(orv::test::find(page, heading)->left(), orv::test::find(page, cell)->left(), 0.5);
        }
        EXPECT_EQ(page.items.first().font.family(), "Courier New");
    }
}

TEST_F(CertProcedures, ResultGridPrintoutRepeatsItsHeadingOnEveryPage) {
    // Adds 200 rows numbered 100000 to 100199, which is enough to run onto more than one page.
    for (int i = 0; i < 200; ++i) add(t.db(), "DEATH", QString("1%1").arg(i, 5, 10, QChar('0')), "ROW");
    print::RecordingTarget target;
    report::TwipMetrics metrics;
    print::DirectPrinter p(target, metrics);
    ASSERT_TRUE(PrintResultGrid(p, ResultGridText(OlderLocateQuery(t.db(), {}).rows), 1));
    ASSERT_EQ(target.jobs.size(), 1);
    const report::PageList& job = target.jobs.first();
    ASSERT_GT(job.count(), 1);
    int rows = 0;
    for (const report::Page& page : job.pages()) {
        const QStringList lines = orv::test::pageLines(page);
        EXPECT_TRUE(lines.first().startsWith("RNumber DocType")) << lines.first().toStdString();
        // Each page's first line is its heading and the rest are rows, so 5 + 200 = 205 shows that
        // no row is lost or repeated across pages.
        rows += lines.count() - 1;
    }
    EXPECT_EQ(rows, 205);
}

TEST_F(CertProcedures, AFailingGridPrintoutSaysWhy) {
    print::RecordingTarget target;
    // The target refuses the job, so the printout must return the refusal text and must not start
    // a job.
    target.refuseWith = "The printer is out of paper.";
    report::TwipMetrics metrics;
    print::DirectPrinter p(target, metrics);
    const report::Result r = PrintResultGrid(p, ResultGridText(OlderLocateQuery(t.db(), {}).rows), 2);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "The printer is out of paper.");
    EXPECT_FALSE(p.jobStarted());
}

TEST_F(CertProcedures, CertificateListingFiltersNamesByCharacterCode) {
    // A fixed time lets the DATE line be compared exactly.
    const QDateTime now(QDate(2026, 12, 13), QTime(14, 5, 9));
    struct Case {
        const char* name;
        QString start, end;
        QStringList listed;   // names at column 60 under the heading NAME
    };
    // Bounds compare by character code. Start O drops ADAMS, and end Z drops the lower-case smith,
    // whose letters come after Z.
    const Case cases[] = {
        {"no bounds", "", "", {"SMITH", "ADAMS", "smith", "O'NEIL"}},
        // A Null name is always listed (it prints nothing); lower case sorts after upper case.
        {"start name only", "O", "", {"SMITH", "smith", "O'NEIL"}},
        {"end name only", "", "Z", {"SMITH", "ADAMS", "O'NEIL"}},
        {"SMITH to SMITH", "SMITH", "SMITH", {"SMITH"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        print::RecordingTarget target;
        report::TwipMetrics metrics;
        print::DirectPrinter p(target, metrics);
        ASSERT_TRUE(PrintCertificateListing(p, t.db(), "MARLOW COUNTY", now, c.start, c.end, 1));
        ASSERT_EQ(target.jobs.size(), 1);
        const double w = p.columnWidth();
        QStringList at60 = atColumn(target.jobs.first(), w, 60);
        const qsizetype heading = at60.indexOf("NAME");
        ASSERT_GE(heading, 1);
        EXPECT_EQ(at60.first(), "-");   // the heading's dash between the start and end names
        // Everything after the NAME heading is a listed name.
        at60 = at60.mid(heading + 1);
        at60.removeAll(QString());   // the Null name prints nothing
        EXPECT_EQ(at60, c.listed);
        // The Null-named certificate's number is listed in every case.
        EXPECT_TRUE(atColumn(target.jobs.first(), w, 5).contains("000004"));
    }
}

TEST_F(CertProcedures, CertificateListingTwoCopiesInOneJob) {
    const QDateTime now(QDate(2026, 12, 13), QTime(14, 5, 9));
    print::RecordingTarget target;
    report::TwipMetrics metrics;
    print::DirectPrinter p(target, metrics);
    // Both copies go into one job, unlike the grid, which makes one job per copy.
    ASSERT_TRUE(PrintCertificateListing(p, t.db(), "MARLOW COUNTY", now, "A", "Z", 2));
    ASSERT_EQ(target.jobs.size(), 1);
    const QStringList lines = orv::test::allLines(target.jobs.first());
    EXPECT_EQ(lines.count("MARLOW COUNTY"), 2);
    // 14:05:09 is shown in 12-hour form as 2:05:09 PM, without a leading zero.
    EXPECT_EQ(lines.count(QString("DATE: 12/13/2026 2:05:09 PM A - Z CERTIFICATE LISTING")), 2);
    EXPECT_EQ(lines.count(" NUMBER TYPE NAME DATE"), 2);   // the heading keeps its leading blank
    EXPECT_EQ(lines.count("000001 DEATH ADAMS 03/09/2005"), 2);

    t.db().exec("DELETE FROM certificate");
    print::RecordingTarget empty;
    print::DirectPrinter q(empty, metrics);
    // An empty table still prints each copy's headings.
    ASSERT_TRUE(PrintCertificateListing(q, t.db(), "MARLOW COUNTY", now, "", "", 2));
    ASSERT_EQ(empty.jobs.size(), 1);
    EXPECT_EQ(orv::test::allLines(empty.jobs.first()).count("MARLOW COUNTY"), 2);   // headings only
    // With no rows, column 30 holds only the heading TYPE, once per copy.
    EXPECT_EQ(atColumn(empty.jobs.first(), q.columnWidth(), 30), (QStringList{"TYPE", "TYPE"}));
}

}  // namespace
}  // namespace orv::legacy
