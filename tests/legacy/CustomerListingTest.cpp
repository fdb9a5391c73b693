// The older customer listing: the name bounds by character code, the
// heading once per copy, the copies in one job, Cancel and a missing database.
#include <gtest/gtest.h>

#include "legacy/CustomerListing.h"
#include "platform/report/TwipMetrics.h"
#include "support/ReportKit.h"
#include "support/TestRun.h"
#include "PrintedColumns.h"

namespace orv::legacy {
namespace {

using orv::test::At;
using orv::test::TestRun;

class Listing : public ::testing::Test {
protected:
    void SetUp() override {
        // The DELETE comes first so that only the seven rows below are listed; listed() compares
        // the exact names in table order, so any leftover row would break every case.
        t.db().exec("DELETE FROM address");
        const QVariantList rows[] = {
            {"MARLOW BANK", "12 Main St", "Marlow", "ND 58000"},
            {"ALPHA TITLE", "1 First Ave", "", ""},
            {"acme llc", "", "", ""},
            {"M", "PO Box 9", "", ""},
            {QVariant(), "no name", "", ""},
            {"LUNDQUIST", "", "Fargo", ""},
            {"ZED LLC", "", "", "Bismarck"},
        };
        for (const QVariantList& r : rows)
            t.db().exec("INSERT INTO address (Name, Add1, Add2, Add3) VALUES (?, ?, ?, ?)", r);
        // The clock is fixed at 14:05:09 on 02/02/2005 so the header's date and time can be
        // compared as exact text.
        in.dataPath = t.ctx().sDataPath;
        in.county = "Marlow County";
        in.now = QDateTime(QDate(2005, 2, 2), QTime(14, 5, 9));
    }
    // The target is cleared first so jobs from an earlier call are not counted. An empty list
    // comes back unless exactly one job was sent, so copies split over several jobs fail the
    // caller's checks.
    QStringList print(int copies = 1) {
        target = {};
        print::DirectPrinter p(target, metrics);
        result = PrintCustomerListing(p, in, copies);
        if (target.jobs.size() != 1) return {};
        // The printer's column width turns the recorded items back into fixed character columns,
        // so row text can be matched by position.
        return orv::test::ColumnLines(target.jobs.first(), p.columnWidth());
    }
    // The names listed, in order, under the heading.
    static QStringList listed(const QStringList& lines) {
        QStringList out;
        // The scan starts two lines past the heading, skipping the heading and the line that
        // follows it. Every remaining line to the end is then read as a row.
        const qsizetype start = lines.indexOf(orv::test::LineWith(lines, "CUSTOMER NAME")) + 2;
        // The name column starts at character 4 and is 25 wide. In "    MARLOW BANK
        // 12 Main St", ADD1 therefore begins at character 29.
        for (qsizetype i = start; i < lines.size(); ++i) out << lines[i].mid(4, 25).trimmed();
        return out;
    }

    TestRun t;
    CustomerListingInput in;
    print::RecordingTarget target;
    report::TwipMetrics metrics;
    report::Result result;
};

// Rows are expected in insertion order. With from "M", 'a' (97) sorts after 'M' (77), so "acme
// llc" stays while "ALPHA TITLE" and "LUNDQUIST" drop. With to "M", "ZED LLC" and "acme llc" drop.
// Digits sort before every letter, so the date bounds leave only the Null name.
TEST_F(Listing, NameBoundsCompareByCharacterCode) {
    struct Case {
        const char* from;
        const char* to;
        QStringList names;   // a Null name prints as nothing and is always listed
    };
    const Case cases[] = {
        {"", "", {"MARLOW BANK", "ALPHA TITLE", "acme llc", "M", "", "LUNDQUIST", "ZED LLC"}},
        {"M", "", {"MARLOW BANK", "acme llc", "M", "", "ZED LLC"}},   // small letters sort after capitals
        {"", "M", {"ALPHA TITLE", "M", "", "LUNDQUIST"}},              // MARLOW BANK goes on past M
        {"01/01/2005", "01/31/2005", {""}},                              // every name sorts after a date
    };
    for (const Case& c : cases) {
        // The bounds label every failure inside the loop, so a failing case can be identified.
        SCOPED_TRACE(QString("%1 to %2").arg(c.from, c.to).toStdString());
        in.fromName = c.from;
        in.toName = c.to;
        const QStringList l = print();
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(listed(l), c.names);
        const QString date = orv::test::LineWith(l, "CUSTOMER LISTING");
        EXPECT_EQ(At(date, 5, 30), "DATE:     02/02/20052:05:09 PM");   // the time starts where the date ends
        // The header repeats both bounds, from at column 50 and to at column 63, with a dash at
        // 60. An empty bound leaves those columns blank.
        EXPECT_EQ(At(date, 50, 10).trimmed(), c.from);
        EXPECT_EQ(At(date, 60, 1), "-");
        EXPECT_EQ(At(date, 63, 10).trimmed(), c.to);
        EXPECT_EQ(At(date, 90, 16), "CUSTOMER LISTING");
    }
}

// Two copies must arrive as one job. The county line, the column heading and each row appear
// twice, and two rules of 181 underscores print per copy.
TEST_F(Listing, RowsByColumnAndTheHeadingOncePerCopyInOneJob) {
    const QStringList l = print(2);
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(target.jobs.size(), 1);
    EXPECT_EQ(l.count(QString(89, ' ') + "Marlow County"), 2);
    EXPECT_EQ(l.count(QString(4, ' ') + QString(181, '_')), 4);
    EXPECT_EQ(l.count("    CUSTOMER NAME            ADD1                          ADD2                          ADD3"), 2);
    const QString bank = "    MARLOW BANK              12 Main St                    Marlow                        ND 58000";
    EXPECT_EQ(l.count(bank), 2);
    // A row whose later address fields are empty ends right after its last text. Matching the
    // whole line proves no trailing blanks are printed.
    EXPECT_EQ(l.count("    ALPHA TITLE              1 First Ave"), 2);   // empty address lines print nothing
    // LUNDQUIST has an empty Add1, so "Fargo" lands in ADD2 at column 59, which is 4 + 25 + 30.
    EXPECT_EQ(l.count("    LUNDQUIST                                              Fargo"), 2);
    EXPECT_EQ(l.count("<page 1>"), 1);
    EXPECT_EQ(target.jobs.first().at(0).items.first().font.family(), "Courier New");
}

// The dialog hook stands for the print dialog: returning nullopt means Cancel, while a device name
// plus a copy count through the pointer means print. The send hook records every job it is given.
TEST_F(Listing, CancelPrintsNothingAndAMissingDatabaseSaysSo) {
    DialogPrinting s;
    QList<report::PageList> jobs;
    s.send = [&](const report::PageList& job, const QString&) {
        jobs << job;
        return report::Result{};
    };
    s.dialog = [](int*) -> std::optional<QString> { return std::nullopt; };
    const PrintoutRun cancelled = Report3_Click(in, s);
    EXPECT_EQ(cancelled.outcome, PrintoutRun::Outcome::Cancelled);
    EXPECT_EQ(cancelled.message, "");
    EXPECT_TRUE(jobs.isEmpty());

    // Three copies set through the pointer still produce a single job, in which the column heading
    // appears three times.
    s.dialog = [](int* copies) -> std::optional<QString> {
        *copies = 3;
        return QString("Office Laser");
    };
    const PrintoutRun printed = Report3_Click(in, s);
    EXPECT_EQ(printed.outcome, PrintoutRun::Outcome::Printed);
    EXPECT_EQ(printed.device, "Office Laser");
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(orv::test::allLines(jobs.first()).count("CUSTOMER NAME ADD1 ADD2 ADD3"), 3);

    // With the data path pointing nowhere, the run fails with the missing-file message and nothing
    // is sent.
    in.dataPath = t.path("nowhere");
    jobs.clear();
    const PrintoutRun missing = Report3_Click(in, s);
    EXPECT_EQ(missing.outcome, PrintoutRun::Outcome::Failed);
    EXPECT_TRUE(missing.message.contains("Could not find file")) << missing.message.toStdString();
    EXPECT_TRUE(jobs.isEmpty());
}

}  // namespace
}  // namespace orv::legacy
