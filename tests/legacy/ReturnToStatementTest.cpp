// The older return-to charge statement on a recording printer, read by
// character column: the heading, the previous balance, the payments, the
// document lines with their running total, the totals, the copies, and the
// failures that print nothing.
#include <gtest/gtest.h>

#include "core/ReportRun.h"
#include "core/Settings.h"
#include "legacy/ReturnToStatement.h"
#include "platform/report/TwipMetrics.h"
#include "support/ReportKit.h"
#include "support/TestRun.h"
#include "PrintedColumns.h"

namespace orv::legacy {
namespace {

using orv::test::At;
using orv::test::LineWith;
using orv::test::TestRun;

// The statement's party; documents, payments and receipts under any other name fall outside a run
// for it.
const QString kParty = QStringLiteral("HALVERN TITLE");

// Amounts are stored as whole numbers at 10000 to the unit: 12.5 becomes 125000 and -5 becomes
// -50000.
QVariant money(double v) { return QVariant::fromValue<qlonglong>(std::llround(v * 10000)); }

// A document of the party (or another) with its ten fees: those not given
// are 0, a Null stays Null.
void document(Database& db, const QString& number, const QString& recDate, const QVariant& paid,
              const QVariantList& fees, const QString& party = kParty) {
    orv::test::DocBuilder d(db, number);
    // The document date is set a day before the recording date, so a document recorded on the 15th
    // prints a DocDATE of the 14th.
    d.recDate(recDate).set("Date", QDate::fromString(recDate, Qt::ISODate).addDays(-1).toString(Qt::ISODate));
    d.set("Time", "09:30:00").set("Type", "DEED").set("ReturnTo", party).set("Paid", paid);
    // Charges past the given list are written as zero amounts; a Null in the list is written as
    // Null.
    for (int k = 0; k < 10; ++k) d.set(QString("Charge%1").arg(k + 1), k < fees.size() ? fees[k] : money(0));
    d.write();
}

void payment(Database& db, const QString& billTo, const QString& type, const QString& date, double paid,
             const QString& code) {
    db.exec("INSERT INTO ar (billto, artype, date, paid, servicecode) VALUES (?, ?, ?, ?, ?)",
            {billTo, type, date, money(paid), code});
}

void receipt(Database& db, int number, const QString& returnTo, const QString& whatFor, const QString& when,
             double amount) {
    db.exec("INSERT INTO receipt (ReceiptNo, ReceiptDate, ReturnTo, WhatFor, Amount) VALUES (?, ?, ?, ?, ?)",
            {number, when, returnTo, whatFor, money(amount)});
}

class Statement : public ::testing::Test {
public:
    // Rebuilds the data each test reads. 000101 to 000105 belong to the party inside the date
    // range, 000106 belongs to another party and 000107 falls after the end date. The payments and
    // receipts straddle the start, so both the previous balance and the period's payments have
    // entries to take and to leave out.
    void SetUp() override {
        Database& db = t.db();
        for (const char* table : {"document", "grantor", "grantee", "receipt", "ar"})
            db.exec(QString("DELETE FROM %1").arg(table));
        document(db, "000101", "2005-01-15", money(0), {money(10), money(1)});
        document(db, "000102", "2005-01-20", money(0.01), {money(-5), money(5), money(25)});
        document(db, "000103", "2005-01-25", QVariant(), {QVariant(), money(3)});
        document(db, "000104", "2005-01-28", money(0), {money(1234567.5)});
        document(db, "000105", "2005-01-30", money(0), {});
        document(db, "000106", "2005-01-21", money(0), {money(7)}, "OTHER PARTY");
        document(db, "000107", "2005-02-05", money(0), {money(9)});
        payment(db, kParty, "PMT", "2005-01-10", 40, "CHK 990");
        payment(db, kParty, "PMT", "2005-01-22", 2.5, "ADJ");
        payment(db, kParty, "PMT", "2005-01-18", 15, "CHK 1001");
        payment(db, kParty, "INV", "2005-01-19", 99, "INVOICE");
        payment(db, "OTHER PARTY", "PMT", "2005-01-19", 11, "CHK 7");
        receipt(db, 9001, kParty, "CHARGES", "2005-01-05T10:00:00", 100);
        receipt(db, 9002, kParty, "CHARGES", "2005-01-20T10:00:00", 50);
        receipt(db, 9003, kParty, "RECORDING", "2005-01-06T10:00:00", 7);
        in.dataPath = t.ctx().sDataPath;
        in.returnToParty = kParty;
        in.startText = "01/15/2005";
        in.endText = "01/31/2005";
        in.county = "Marlow County";
        // The heading's DATE field prints this moment, so 14:05:09 appears as 2:05:09 PM.
        in.now = QDateTime(QDate(2005, 2, 2), QTime(14, 5, 9));
        in.today = QDate(2005, 2, 2);
    }

    // One run on a recording printer: the lines by column of its one job.
    QStringList print(int copies = 1) {
        // Cleared before each run so the single-job check below sees only this run's output.
        target = {};
        print::DirectPrinter p(target, metrics);
        p.setPaperSize(QPageSize::Legal);
        p.setOrientation(QPageLayout::Landscape);
        result = PrintReturnToStatement(p, in, copies);
        // Read after printing, from the printer the run used, so column reading matches its pitch.
        width = p.columnWidth();
        // Returns no lines when the run made no job or several, so lookups in a failed run come
        // back empty.
        if (target.jobs.size() != 1) return {};
        return orv::test::ColumnLines(target.jobs.first(), width);
    }

    TestRun t;
    ReturnToStatementInput in;
    print::RecordingTarget target;
    report::TwipMetrics metrics;
    report::Result result;
    double width = 0;
};

TEST_F(Statement, HeadingBalancePaymentsDocumentsAndTotalsByColumn) {
    const QStringList l = print();
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    SCOPED_TRACE(l.join('\n').toStdString());
    // No two items share letters on any line; checked before any column position is trusted.
    for (const QString& line : l) EXPECT_FALSE(line.endsWith("<overlap>")) << line.toStdString();

    // Heading: the county at 95, the range, the page number, the captions.
    ASSERT_GE(l.size(), 8);
    // The first entry is the page marker, so the county line comes next; 94 blanks put it at
    // column 95.
    EXPECT_EQ(l[1], QString(94, ' ') + "Marlow County");
    const QString date = l[2];
    // DATE: sits at column 5 and its value at 15; the ten-character date ends at 24 and the time
    // begins at 25 with no blank between them.
    EXPECT_EQ(At(date, 5, 30), "DATE:     02/02/20052:05:09 PM");   // the time starts where the date ends
    EXPECT_EQ(At(date, 50, 23), "01/15/2005 - 01/31/2005");
    EXPECT_EQ(At(date, 90, 24), "FEE AND RECEPTION REPORT");
    EXPECT_EQ(At(date, 190, 7), "Page: 1");
    EXPECT_EQ(l[3], QString(4, ' ') + QString(201, '_'));
    EXPECT_EQ(At(LineWith(l, "GRANTOR"), 7, 50), QString("GRANTOR").leftJustified(43) + "GRANTEE");
    // Each fee caption stands whole at its column, on the first caption line
    // where a blank stands before it: three lines for the county's captions.
    const qsizetype captionsFrom = l.indexOf(LineWith(l, "DOC #")), captionsTo = l.indexOf(LineWith(l, "GRANTOR"));
    // The captions fill the three lines from DOC # down to the one before GRANTOR.
    EXPECT_EQ(captionsTo - captionsFrom, 3);
    const QStringList fees = {"Recording Fee", "Technology Surcharge", "UCC Filing", "Copies", "Certified Copy",
                              "Search Fee", "Plat Filing", "Marginal Notation", "Transfer Fee", "Miscellaneous", "TOTAL"};
    // The caption line for each fee. Copies, whose text starts at column 120, goes to the third
    // line because column 119 holds the last letter of UCC Filing on the first line and of
    // Technology Surcharge on the second.
    const int lineOf[] = {0, 1, 0, 2, 0, 1, 0, 1, 0, 1, 0};
    for (int k = 0; k < fees.size(); ++k) {
        const QString line = l[captionsFrom + lineOf[k]];
        // The slice takes in one column on each side of the caption, and both of those columns
        // must be blank.
        EXPECT_EQ(At(line, 89 + 10 * k, int(fees[k].size()) + 2), ' ' + fees[k] + ' ') << fees[k].toStdString();
    }
    EXPECT_EQ(l[captionsFrom].left(83), "    DOC #     DocDATE        RecDATE   RecHOUR        DocType        BOOK      PAGE");
    // The balance the day before the start: charges receipts before it, less payments before it.
    const QString balance = LineWith(l, "Previous Balance on:");
    EXPECT_EQ(At(balance, 10, 23), "Make checks payable to:");
    EXPECT_EQ(At(balance, 72, 16), "January 14, 2005");
    // 60.00 is the CHARGES receipt before the start (100.00) less the payment before it (40.00);
    // the 7.00 RECORDING receipt does not count.
    EXPECT_EQ(At(balance, 95, 10), "     60.00");

    // The payee line and the party's payments of the period, by date.
    const qsizetype payee = l.indexOf(LineWith(l, "Payments and adjustments:"));
    ASSERT_GT(payee, 0);
    EXPECT_EQ(At(l[payee], 10, 7), "Brellow");
    // Payments are listed by date although they were written in another order. Each amount is in
    // parentheses, right-aligned in ten columns.
    const std::tuple<QString, QString, QString> paid[] = {{"01/18/2005", "CHK 1001", "   (15.00)"},
                                                          {"01/22/2005", "ADJ     ", "    (2.50)"}};
    for (int i = 0; i < 2; ++i) {
        const QString row = l[payee + 1 + i];
        EXPECT_EQ(row.left(49).trimmed(), "");
        EXPECT_EQ(std::tuple(At(row, 50, 10), At(row, 65, 8), At(row, 96, 10)), paid[i]);
        // Each payment row ends with its amount field at column 105.
        EXPECT_EQ(row.size(), 105);
    }
    // The INV entry and the other party's cheque are left out.
    EXPECT_FALSE(l.join('\n').contains("INVOICE"));
    EXPECT_FALSE(l.join('\n').contains("CHK 7"));

    // Document lines, each with the running total of the amounts under it.
    struct Doc {
        const char* number;
        QStringList fees;   // columns 85, 95, 105 (ten characters each)
        const char* total;  // column 185
        const char* paid;   // column 195
        const char* running;   // column 105 of the next line
    };
    // Running totals: 10 + 1 = 11, then 11 + (-5 + 5 + 25) = 36. 000103's blank total leaves 36
    // even though its 3.00 prints. 000104's 1,234,567.50 brings the total to 1234603.5, and
    // 000105, with no fees, keeps it there.
    const Doc docs[] = {
        {"101", {"     10.00", "      1.00", "          "}, "     11.00", " 0", " 11"},
        {"102", {"     -5.00", "      5.00", "     25.00"}, "     25.00", " .01", " 36"},
        {"103", {"          ", "      3.00", "          "}, "          ", "", " 36"},   // a Null fee and paid print empty
        {"105", {"          ", "          ", "          "}, "          ", " 0", " 1234603.5"},
    };
    for (const Doc& d : docs) {
        SCOPED_TRACE(d.number);
        // Four blanks and the last three digits find the document-number line, whose number starts
        // at column 5.
        const qsizetype at = l.indexOf(LineWith(l, QString("    %1").arg(d.number)));
        ASSERT_GT(at, 0);
        const QString line = l[at];
        EXPECT_EQ(At(line, 5, 10), QString(d.number).leftJustified(10));
        EXPECT_EQ(At(line, 55, 4), "DEED");
        for (int k = 0; k < 3; ++k) EXPECT_EQ(At(line, 85 + 10 * k, 10), d.fees[k]);
        EXPECT_EQ(At(line, 185, 10), d.total);
        // The paid amount starts at column 195 in its general form, so 0.01 prints as .01 and a
        // Null prints nothing.
        EXPECT_EQ(line.mid(194).trimmed(), QString(d.paid).trimmed());
        EXPECT_EQ(l[at + 1].trimmed(), QString(d.running).trimmed());
        // The running total starts at column 105 in general form, without thousands separators.
        EXPECT_EQ(At(l[at + 1], 105, int(strlen(d.running))), d.running);
    }
    const QString first = LineWith(l, "    101");
    // The document date prints a day before the recording date, and the recording time prints in
    // 12-hour form.
    EXPECT_EQ(std::tuple(At(first, 15, 10), At(first, 30, 10), At(first, 40, 8)),
              std::tuple(QString("01/14/2005"), QString("01/15/2005"), QString("09:30 AM")));
    // An amount wider than its field prints whole; what follows it on the
    // line goes to the next line at its own columns.
    const qsizetype wide = l.indexOf(LineWith(l, "    104"));
    ASSERT_GT(wide, 0);
    // The 12-character amount runs from column 85 over the next field. The document's total moves
    // down a line to column 185, the paid amount moves down another, and the running total comes
    // on the fourth line.
    EXPECT_EQ(At(l[wide], 85, 12), "1,234,567.50");
    EXPECT_EQ(At(l[wide + 1], 185, 12), "1,234,567.50");
    EXPECT_EQ(l[wide + 2].trimmed(), "0");   // the paid amount after the wide total
    EXPECT_EQ(At(l[wide + 3], 105, 10), " 1234603.5");
    // 000107 lies after the end date and 000106 belongs to another party, so neither prints.
    EXPECT_FALSE(l.join('\n').contains("107"));   // after the end date
    EXPECT_FALSE(l.join('\n').contains("    106"));   // another party

    // The totals block: a rule, the captions again, the counts and sums.
    const qsizetype totals = l.indexOf(LineWith(l, "Total Number of Documents on Report :"));
    ASSERT_GT(totals, 0);
    qsizetype rule = totals;
    while (rule > 0 && !l[rule].endsWith("____")) --rule;
    EXPECT_EQ(l[rule], QString(4, ' ') + QString(201, '_'));
    // The captions repeat only from column 85 on; the document captions before that are blank.
    EXPECT_EQ(l[rule + 1], l[captionsFrom].mid(84).prepend(QString(84, ' ')));   // the captions again
    EXPECT_EQ(l[rule + 2], l[captionsFrom + 1]);
    EXPECT_EQ(l[rule + 3], l[captionsFrom + 2]);
    // The counts line follows the three caption lines directly.
    EXPECT_EQ(rule + 4, totals);
    const QString counts = l[totals];
    // Five documents: 000101 to 000105.
    EXPECT_EQ(At(counts, 45, 7), "      5");
    EXPECT_EQ(At(counts, 65, 17), "Totals for Report");
    // The first fee column sums 10.00 - 5.00 + 1,234,567.50 = 1,234,572.50; 000103's Null adds
    // nothing.
    EXPECT_EQ(At(counts, 85, 12), "1,234,572.50");
    // The next columns sum 1 + 5 + 3 = 9 and 25. The report total, 1,234,572.50 + 9 + 25 =
    // 1,234,606.50, includes 000103's 3.00 although that document's own total printed blank.
    EXPECT_EQ(At(l[totals + 1], 95, 20), "      9.00     25.00");
    EXPECT_EQ(At(l[totals + 1], 185, 12), "1,234,606.50");
    EXPECT_EQ(At(l[totals + 2], 20, 32), "  Recorded Documents :         2");
    // The charged figures add exactly 000101 and 000104: 10.00 + 1,234,567.50 in the first column
    // and 1.00 in the second, 1,234,578.50 in all.
    EXPECT_EQ(At(l[totals + 3], 65, 32), "   Amount Charged   1,234,577.50");
    EXPECT_EQ(At(l[totals + 4], 95, 10), "      1.00");
    EXPECT_EQ(At(l[totals + 4], 185, 12), "1,234,578.50");
    const QString cash = l[totals + 5];
    // The cash figures add 000102 and 000103: -5.00, then 5.00 + 3.00, then 25.00, which is 28.00
    // in all.
    EXPECT_EQ(At(cash, 20, 32), "      Other Documents :        2");
    EXPECT_EQ(At(cash, 65, 17), "      Amount Cash");
    EXPECT_EQ(At(cash, 85, 30), "     -5.00      8.00     25.00");
    EXPECT_EQ(At(cash, 185, 10), "     28.00");
    EXPECT_EQ(At(cash, 115, 70).trimmed(), "");   // the other cash totals are zero: blank
    // The statement prints in a fixed-pitch face, which reading by column relies on.
    EXPECT_EQ(target.jobs.first().at(0).items.first().font.family(), "Courier New");
}

TEST_F(Statement, AnEmptyEndDateSetsNoUpperBoundAnEmptyStartDateNoBalance) {
    in.endText.clear();
    QStringList l = print();
    ASSERT_TRUE(result.ok);
    // With no end date, 000107 is included.
    EXPECT_NE(LineWith(l, "    107"), "");   // after the old end date
    EXPECT_NE(LineWith(l, "01/22/2005     ADJ"), "");
    // The heading keeps the start date and the separator, with nothing after it.
    EXPECT_EQ(At(LineWith(l, "DATE:"), 50, 13), "01/15/2005 - ");

    in.startText.clear();
    l = print();
    ASSERT_TRUE(result.ok);
    // With no start date there is no balance line, and the payment from before the old start now
    // shows in the period.
    EXPECT_EQ(LineWith(l, "Previous Balance"), "");   // no day before an empty start date
    EXPECT_NE(LineWith(l, "01/10/2005     CHK 990"), "");   // every payment
    EXPECT_NE(LineWith(l, "    101"), "");
}

TEST_F(Statement, CopiesFollowEachOtherInOneJobWithEqualFigures) {
    const QStringList l = print(2);
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(target.jobs.size(), 1);
    const QString joined = l.join('\n');
    // Each copy prints its own balance line.
    EXPECT_EQ(joined.count("Previous Balance on:"), 2);
    // A heading per copy, and one on each page the checks started.
    EXPECT_EQ(joined.count("FEE AND RECEPTION REPORT"), 2 + target.jobs.first().count() - 1);
    const qsizetype first = l.indexOf(LineWith(l, "Total Number of Documents")),
                    second = l.lastIndexOf(LineWith(l, "Total Number of Documents"));
    ASSERT_LT(first, second);
    // The six lines of totals are the same in both copies.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(l[first + i], l[second + i]);
    EXPECT_EQ(l[first + 5], LineWith(l, "Other Documents"));
    // The second copy starts right below the first copy's totals.
    EXPECT_EQ(l[first + 6], QString(94, ' ') + "Marlow County");
    EXPECT_TRUE(l[first + 7].contains("FEE AND RECEPTION REPORT"));
    // The same document lines with the same running totals under them.
    auto documents = [&](qsizetype from, qsizetype to) {
        QStringList out;
        for (qsizetype i = from; i < to; ++i)
            if (l[i].startsWith("    ") && l[i].size() > 4 && l[i].at(4).isDigit()) out << l[i] + " / " + l[i + 1];
        return out;
    };
    const QStringList copy1 = documents(0, first), copy2 = documents(first, second);
    // Each copy has five document lines with the same running totals, so the second copy does not
    // carry the first copy's sums forward.
    EXPECT_EQ(copy1.size(), 5);
    EXPECT_EQ(copy1, copy2);
}

TEST_F(Statement, PagesBreakUnderAFreshHeadingAndNumberOnThroughTheCopies) {
    // Forty more of the party's documents, 000200 to 000239, all inside the range, force page
    // breaks.
    for (int i = 0; i < 40; ++i)
        document(t.db(), QString("0002%1").arg(i, 2, 10, QChar('0')), "2005-01-16", money(0), {money(1)});
    for (bool laser : {true, false}) {
        SCOPED_TRACE(laser ? "Laser" : "Dot Matrix");
        in.laser = laser;
        target = {};
        print::DirectPrinter p(target, metrics);
        // Laser prints on landscape legal and dot matrix on portrait fanfold, each with its own
        // page depth.
        p.setPaperSize(laser ? QPageSize::Legal : QPageSize::FanFoldUS);
        p.setOrientation(laser ? QPageLayout::Landscape : QPageLayout::Portrait);
        ASSERT_TRUE(PrintReturnToStatement(p, in, 1));
        ASSERT_EQ(target.jobs.size(), 1);
        const report::PageList& job = target.jobs.first();
        ASSERT_GE(job.count(), 2);
        const double limit = laser ? kLaserPageDepth : kDotPageDepth;
        const double w = p.columnWidth();
        for (int n = 0; n < job.count(); ++n) {
            SCOPED_TRACE(n + 1);
            // Every page opens with the heading and its page number.
            const QStringList lines = orv::test::PageColumnLines(job.at(n), w);
            EXPECT_EQ(lines.value(0).trimmed(), "Marlow County");
            EXPECT_EQ(At(lines.value(1), 190, 7), QString("Page: %1").arg(n + 1));
            // A document line starts above the limit.
            for (const report::Item& it : job.at(n).items) {
                // Document-number lines are the text items at column 5 that start with a digit.
                if (std::lround(it.rect.left() / w) == 4 && !it.text.isEmpty() && it.text.at(0).isDigit()) {
                    EXPECT_LE(it.rect.top(), limit) << it.text.toStdString();
                }
            }
        }
        // The totals block starts above its own limit, with its rule.
        const report::Page& last = job.at(job.count() - 1);
        double rule = -1;
        for (const report::Item& it : last.items)
            if (it.text == QString(201, '_')) rule = it.rect.top();
        EXPECT_GT(rule, 0);
        EXPECT_LE(rule, laser ? kLaserPageDepth : kDotTotalsDepth);
        EXPECT_TRUE(orv::test::find(last, "Total Number of Documents"));
    }
    // The second copy's heading numbers on from the first copy's pages.
    target = {};
    print::DirectPrinter p(target, metrics);
    p.setPaperSize(QPageSize::Legal);
    p.setOrientation(QPageLayout::Landscape);
    in.laser = true;
    ASSERT_TRUE(PrintReturnToStatement(p, in, 2));
    const QStringList l = orv::test::ColumnLines(target.jobs.first(), p.columnWidth());
    QStringList numbers;
    for (const QString& line : l)
        if (line.contains("FEE AND RECEPTION REPORT")) numbers << At(line, 196, 3).trimmed();
    ASSERT_GE(numbers.size(), 4);
    // Numbers never go down. A repeat is allowed where the second copy's heading shares the page
    // the first copy ended on.
    for (int i = 1; i < numbers.size(); ++i) EXPECT_GT(numbers[i].toInt(), numbers[i - 1].toInt() - 1);
    // The last number equals the job's page count, so numbering runs on through the second copy
    // instead of restarting.
    EXPECT_EQ(numbers.last().toInt(), target.jobs.first().count());
}

TEST_F(Statement, OnDotMatrixTheTotalsNeedRoomFromNineInches) {
    // Documents are added until the totals block starts a page of its own:
    // the last document line before it ends below nine inches, above ten.
    in.laser = false;
    bool ownPage = false;
    // Each pass adds one document, and printing starts once 36 have been added. The loop stops at
    // the first run whose last page holds no DEED line, that is, only the totals.
    for (int n = 0; n < 60 && !ownPage; ++n) {
        document(t.db(), QString("0003%1").arg(n, 2, 10, QChar('0')), "2005-01-16", money(0), {money(1)});
        if (n < 35) continue;
        target = {};
        print::DirectPrinter p(target, metrics);
        p.setPaperSize(QPageSize::FanFoldUS);
        ASSERT_TRUE(PrintReturnToStatement(p, in, 1));
        const report::PageList& job = target.jobs.first();
        const report::Page& last = job.at(job.count() - 1);
        if (job.count() < 2 || orv::test::find(last, "DEED")) continue;
        ownPage = true;
        const QStringList lines = orv::test::PageColumnLines(last, p.columnWidth());
        EXPECT_TRUE(lines.value(1).contains("FEE AND RECEPTION REPORT"));
        double lastLine = 0;
        // The deepest bottom of any item on the page before the totals page.
        for (const report::Item& it : job.at(job.count() - 2).items) lastLine = std::max(lastLine, it.rect.bottom());
        EXPECT_GT(lastLine, kDotTotalsDepth);
        // It lies past the totals depth, which forced the break, yet within two text lines of the
        // page depth.
        EXPECT_LE(lastLine, kDotPageDepth + 2 * p.textHeight());
    }
    EXPECT_TRUE(ownPage);
}

TEST_F(Statement, AnEmptySelectionPrintsTheHeadingTheBalanceAndEmptyTotals) {
    in.returnToParty = "NOBODY";
    const QStringList l = print();
    ASSERT_TRUE(result.ok);
    EXPECT_NE(LineWith(l, "FEE AND RECEPTION REPORT"), "");
    const QString balance = LineWith(l, "Previous Balance on:");
    EXPECT_EQ(At(balance, 72, 16), "January 14, 2005");
    // The line ends with the date at column 87, because a zero balance prints nothing.
    EXPECT_EQ(balance.size(), 87);   // a zero balance is blank
    // With no payments, the payee line is not printed.
    EXPECT_EQ(LineWith(l, "Brellow"), "");
    const QString counts = LineWith(l, "Total Number of Documents on Report :");
    EXPECT_EQ(At(counts, 45, 7), "      0");
    // The counts line ends where "Totals for Report" ends, at column 81.
    EXPECT_EQ(counts.size(), 81);   // ends with "Totals for Report": every amount blank
    EXPECT_TRUE(LineWith(l, "Amount Charged").endsWith("Amount Charged"));
}

TEST_F(Statement, AnEmptyPartyTakesEveryPartyInReturnToOrder) {
    in.returnToParty.clear();
    const QStringList l = print();
    ASSERT_TRUE(result.ok);
    const QString joined = l.join('\n');
    SCOPED_TRACE(joined.toStdString());
    // Documents run in ReturnTo order, so the party's 000101 comes before the other party's
    // 000106.
    const qsizetype halvern = joined.indexOf("    101"), other = joined.indexOf("    106");
    ASSERT_GE(halvern, 0);
    EXPECT_GT(other, halvern);   // HALVERN TITLE sorts before OTHER PARTY
    // Six documents, 000101 to 000106; 000107 still falls after the end date.
    EXPECT_EQ(At(LineWith(l, "Total Number"), 45, 7), "      6");
}

TEST_F(Statement, TheNumberRangeTakesTheHeadingsPlace) {
    in.numberStart = "000101";
    in.numberEnd = "000199";
    // With both numbers given, the heading shows the number range where the date range would
    // stand.
    EXPECT_EQ(At(LineWith(print(), "DATE:"), 50, 15), "000101 - 000199");
}

TEST_F(Statement, FailuresTellWhyAndPrintNothing) {
    struct Case {
        const char* name;
        std::function<void(Statement&)> change;
        QString message;
    };
    const Case cases[] = {
        {"a start date that is none", [](Statement& s) { s.in.startText = "13/45/2005"; },
         "The start date \"13/45/2005\" is not a date."},
        {"an end date that is none", [](Statement& s) { s.in.endText = "someday"; },
         "The end date \"someday\" is not a date."},
        {"no database", [](Statement& s) { s.in.dataPath = s.t.path("nowhere"); }, "Could not find file"},
        {"no account table", [](Statement& s) { s.t.db().exec("DROP TABLE ar"); }, "no such table: ar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs again on each pass to restore what the previous case changed, such as the
        // dropped ar table.
        SetUp();
        c.change(*this);
        target = {};
        print::DirectPrinter p(target, metrics);
        const report::Result r = PrintReturnToStatement(p, in, 2);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(c.message)) << r.error.toStdString();
        EXPECT_TRUE(target.jobs.isEmpty());
        // Each failure is found before any output, so no job is started or recorded.
        EXPECT_FALSE(p.jobStarted());
    }
}

TEST_F(Statement, TheDialogsPrinterAndCopiesServeThatJobOnly) {
    DialogPrinting s;
    int asked = 0;
    QString sentTo;
    QList<report::PageList> jobs;
    // The dialog reports the copies through the pointer and the printer as its result; here two
    // copies go into one job.
    s.dialog = [&](int* copies) -> std::optional<QString> {
        ++asked;
        *copies = 2;
        return QString("Office Laser");
    };
    s.send = [&](const report::PageList& job, const QString& device) {
        sentTo = device;
        jobs << job;
        return report::Result{};
    };
    const PrintoutRun r = RunReturnToStatement(in, s);
    EXPECT_EQ(r.outcome, PrintoutRun::Outcome::Printed);
    EXPECT_EQ(sentTo, "Office Laser");
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(orv::test::allLines(jobs.first()).join('\n').count("Previous Balance on:"), 2);
    // The job's pages are laid out on landscape legal.
    const QPageLayout layout = jobs.first().at(0).layout;
    EXPECT_EQ(layout.pageSize().id(), QPageSize::Legal);
    EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);

    // A dialog that returns nothing cancels the run, and nothing is sent.
    s.dialog = [&](int*) -> std::optional<QString> { return std::nullopt; };
    jobs.clear();
    EXPECT_EQ(RunReturnToStatement(in, s).outcome, PrintoutRun::Outcome::Cancelled);
    EXPECT_TRUE(jobs.isEmpty());

    // A date that is none is told before the dialog.
    in.startText = "13/45/2005";
    asked = 0;
    const PrintoutRun bad = RunReturnToStatement(in, s);
    EXPECT_EQ(bad.outcome, PrintoutRun::Outcome::Failed);
    EXPECT_EQ(bad.message, "The start date \"13/45/2005\" is not a date.");
    EXPECT_EQ(asked, 0);
}

TEST_F(Statement, ThePrinterTypeFollowsTheReportPrintersOption) {
    // With no option set, the laser type is chosen; among these values only DOT selects dot
    // matrix.
    EXPECT_TRUE(LaserPrinterType(t.db()));   // no option
    const std::pair<const char*, bool> cases[] = {{"DOT", false}, {"LASER", true}, {"", true}};
    for (const auto& [amount, laser] : cases) {
        SetOption("PRINTERFEE", "FEE", amount);
        EXPECT_EQ(LaserPrinterType(t.db()), laser) << amount;
    }
}

// The statement on a test printer's PDF file: its text where a reader finds it.
TEST_F(Statement, PrintsToAPrintersPdf) {
    DialogPrinting s;
    s.dialog = [](int* copies) -> std::optional<QString> {
        *copies = 1;
        return QString("Office Laser");
    };
    s.send = [](const report::PageList& job, const QString& device) {
        // The job goes to the named printer through the report output, which the test printers
        // capture as a PDF.
        return ReportOut().print(job, report::PrintTarget::printer(device, "Return-to Statement"));
    };
    ASSERT_EQ(RunReturnToStatement(in, s).outcome, PrintoutRun::Outcome::Printed);
    ASSERT_EQ(t.printers().outputs().size(), 1);
    const QString pdf = t.printers().outputs().first();
    const QString text = orv::test::pdfText(pdf);
    EXPECT_TRUE(text.contains("FEE AND RECEPTION REPORT")) << text.toStdString();
    EXPECT_TRUE(text.contains("January 14, 2005"));
    EXPECT_TRUE(text.contains("1,234,567.50"));
    EXPECT_TRUE(text.contains("Total Number of Documents on Report :"));
    // 1008 x 612 points is legal paper, 14 by 8.5 inches at 72 points an inch, turned to
    // landscape.
    EXPECT_TRUE(orv::test::pdfInfo(pdf).contains("1008 x 612 pts")) << orv::test::pdfInfo(pdf).toStdString();
}

}  // namespace
}  // namespace orv::legacy
