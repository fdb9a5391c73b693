// The three older fee journals on the small county: the text layout's
// lines, marks and closing; the day lines of runs of one recording date in
// every layout, with the day's cash receipts; the closing figures of each
// layout; amounts wider than their fields; closings that run past a page.
#include <QRegularExpression>

#include "legacy/DirectPrintFixture.h"
#include "platform/report/TwipMetrics.h"

namespace orv::legacy {
namespace {

using Procedure = DirectPrintRun (*)(Database&, const DirectPrintInput&, const DirectPrintServices&);

// The texts printed at a character column of a page (1-based).
QStringList atColumn(const report::Page& page, int column, const QFont& font) {
    static report::TwipMetrics metrics;
    const double w = metrics.averageCharWidth(font);
    QStringList out;
    for (const report::Item& it : page.items)
        if (it.kind == report::Item::Kind::Text && int(std::lround(it.rect.left() / w)) + 1 == column)
            out << it.text.trimmed();
    return out;
}

// A day line: a date, then amounts (a receipt line has a time after its date).
const QString kDayLine = QStringLiteral("^\\d\\d/\\d\\d/2005 -?[\\d,]+\\.\\d\\d");

QFont franklin8() {
    QFont f(QStringLiteral("Franklin Gothic Medium"));
    f.setPointSizeF(8);
    return f;
}

class DirectPrintJournalsTest : public test::DirectPrintFixture {
protected:
    QStringList run(Procedure procedure, int feeOpt, bool expand1 = false, const QString& dept = {}) {
        target.jobs.clear();
        DirectPrintInput in = input();
        in.block.feeOpt = feeOpt;
        in.block.Department = dept;
        in.chkExpand1 = expand1;
        const DirectPrintRun r = procedure(db(), in, services);
        EXPECT_EQ(r.outcome, DirectPrintRun::Outcome::Printed) << r.message.toStdString();
        return lines();
    }
};

TEST_F(DirectPrintJournalsTest, TheTextLayoutListsEachDocumentWithItsMarksNamesAndSeparators) {
    county();
    const QStringList l = run(pvReport2, 1);
    SCOPED_TRACE(l.join('\n').toStdString());
    EXPECT_TRUE(l.contains("000101 05/01/2005 05/01/2005 09:15 AM WARRANTY DEED 12 0034 10.00 5.00 15.00 Chg"));
    EXPECT_TRUE(l.contains("000102 05/01/2005 05/01/2005 09:15 AM WARRANTY DEED 12.00 12.00"));
    // A fee line without a value prints empty and takes no mark; the gap before 000104 is marked.
    EXPECT_TRUE(l.contains("* 000104 05/02/2005 05/02/2005 09:15 AM WARRANTY DEED 4.00 4.00"));
    EXPECT_TRUE(l.contains("000105 05/01/2005 05/01/2005 09:15 AM WARRANTY DEED -5.00 -5.00"));
    EXPECT_TRUE(l.contains("GRANTOR 000101 GRANTEE 000101 FIRST TITLE FIRST TITLE"));
    EXPECT_EQ(l.filter(QRegularExpression("^(- )+-?$")).size(), 4);   // between the five documents
    const report::Page& page = target.jobs[0].at(0);
    EXPECT_EQ(atColumn(page, 9, franklin8()), QStringList{"*"});
    EXPECT_EQ(atColumn(page, 209, franklin8()).filter("C"), QStringList{"Chg"});
    // Nine fee lines in the schedule: the tenth caption is blank.
    EXPECT_TRUE(l.join(' ').contains("UCC Plat Survey Misc TOTAL"));
    EXPECT_TRUE(l.contains("Marlow County"));
    EXPECT_TRUE(l.contains("DATE: 07/01/2005 2:05:09 PM 05/01/2005 - 06/15/2005 FEE AND RECEPTION REPORT Page: 1"));
}

TEST_F(DirectPrintJournalsTest, DayLinesFollowRunsOfOneRecordingDateWithTheDaysCash) {
    county();
    // Recording dates 1, 1, 2, 1 May and 15 June in number order: four day
    // lines, the first of May twice; the day's cash includes a receipt
    // taken at 4 p.m.
    struct Case {
        const char* name;
        Procedure procedure;
        int feeOpt;
        bool expand1;
        QStringList days;
    };
    const QStringList plain{"05/01/2005 22.00 5.00 27.00", "05/02/2005 4.00 4.00", "05/01/2005 -5.00 -5.00",
                            "06/15/2005 7.00 0.50 7.50"};
    const QStringList withCash{"05/01/2005 22.00 5.00 27.00 23.00 50.00", "05/02/2005 4.00 4.00 6.25 10.25",
                               "05/01/2005 -5.00 -5.00 23.00 18.00", "06/15/2005 7.00 0.50 7.50 4.50 12.00"};
    const Case cases[] = {
        {"text, Total by Day", pvReport2, 2, false, plain},
        {"expanded, Total by Day", pvReport3, 2, false, plain},
        {"expanded, Total Only", pvReport3, 3, false, plain},
        {"expanded with its cash columns", pvReport3, 2, true, withCash},
        {"daily journal", pvreportday, 2, false, withCash},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList l = run(c.procedure, c.feeOpt, c.expand1);
        EXPECT_EQ(l.filter(QRegularExpression(kDayLine)), c.days) << l.join('\n').toStdString();
        EXPECT_TRUE(l.filter("000101").isEmpty());   // no line per document
    }
    // Without "Total by Day" the daily journal prints no day lines, but its totals.
    const QStringList detail = run(pvreportday, 1);
    EXPECT_TRUE(detail.filter(QRegularExpression(kDayLine)).isEmpty());
    EXPECT_EQ(detail.filter("Total Documents on Report").size(), 1);
}

TEST_F(DirectPrintJournalsTest, EachLayoutClosesWithItsCountsTotalsReceiptsAndGrandTotal) {
    county();
    struct Case {
        const char* name;
        Procedure procedure;
        QString dept;
        QStringList closing;
    };
    const QStringList receipts{"SubTotal 6.25", "A SubTotal 7.50", "B SubTotal 20.00"};
    const Case cases[] = {
        {"text",
         pvReport2,
         "",
         {"5 Totals for Report 29.00 4.50 33.50", "Recorded Documents : 3", "Amount Charged 10.00 10.00",
          "Other Documents : 0 Amount Cash 19.00 4.50 23.50", "Total Pages: 10", "Total 33.75", "Grand Total 67.25"}},
        {"expanded (a negative fee 2 alone counts as other)",
         pvReport3,
         "",
         {"5 Total Documents on Report Totals for Report 29.00 4.50 33.50",
          "3 Recorded Documents Amount Charged 10.00 10.00", "1 Other Documents Amount Cash 19.00 4.50 23.50",
          "10 Total Pages", "Total 33.75 Grand Total 67.25"}},
        {"daily",
         pvreportday,
         "",
         {"5 Total Documents on Report Totals for Report 29.00 4.50 33.50",
          "3 Recorded Documents Amount Charged 10.00 10.00", "0 Other Documents Amount Cash 19.00 4.50 23.50",
          "10 Total Pages", "Total 33.75 Grand Total 67.25"}},
        {"one department: its documents and receipts",
         pvReport3,
         "recorder",
         {"4 Total Documents on Report Totals for Report 29.00 9.50 38.50",
          "3 Recorded Documents Amount Charged 10.00 5.00 15.00", "0 Other Documents Amount Cash 19.00 4.50 23.50",
          "8 Total Pages", "Total 13.75 Grand Total 52.25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList l = run(c.procedure, 1, false, c.dept);
        SCOPED_TRACE(l.join('\n').toStdString());
        for (const QString& line : c.closing)
            EXPECT_FALSE(l.filter(QRegularExpression(QRegularExpression::escape(line) + "$")).isEmpty()) << line.toStdString();
        const QStringList subtotals = l.filter("SubTotal");
        if (c.dept.isEmpty()) EXPECT_EQ(subtotals, receipts);
        else EXPECT_EQ(subtotals, (QStringList{"SubTotal 6.25", "A SubTotal 7.50", "B SubTotal"}));
    }

    // By numbers no receipts are listed: the grand total is the fee total.
    target.jobs.clear();
    DirectPrintInput in = input("", "");
    in.block.NumberStart = "000101";
    in.block.NumberEnd = "000106";
    ASSERT_EQ(pvReport2(db(), in, services).outcome, DirectPrintRun::Outcome::Printed);
    EXPECT_TRUE(lines().filter("CASH RECEIPTS").isEmpty());
    EXPECT_TRUE(lines().contains("Grand Total 33.50"));
}

TEST_F(DirectPrintJournalsTest, TheDrawnLayoutsListReceiptsByDateBesideTheirNumbers) {
    county();
    db().exec("UPDATE receipt SET ReceiptNo = ReceiptNo + 123450");
    for (Procedure procedure : {pvReport3, pvreportday, pvreport1new}) {
        const QStringList l = run(procedure, 2);
        EXPECT_FALSE(l.filter(QRegularExpression("^05/02/2005 123454 WALK IN COPIES 6.25$")).isEmpty())
            << l.join('\n').toStdString();
        for (const report::Page& page : target.jobs[0].pages())
            EXPECT_TRUE(orv::test::overprints(page).filter("12345").isEmpty()) << orv::test::overprints(page).join('\n').toStdString();
    }
    // The text layouts print the time too; the rest of the line goes below.
    const QStringList text = run(pvReport2, 1);
    EXPECT_TRUE(text.contains("05/02/2005 10:00:00 AM"));
    EXPECT_TRUE(text.contains("WALK IN COPIES 6.25 123454"));
}

TEST_F(DirectPrintJournalsTest, AnAmountWiderThanItsFieldPrintsWholeAtTheFieldsEnd) {
    doc("000101", "2005-05-01", {9000.00, 3345.67}, 0.0);
    for (Procedure procedure : {pvReport2, pvReport3}) {
        const QStringList l = run(procedure, 1);
        EXPECT_FALSE(l.filter("9000.00 3345.67 12,345.67 Chg").isEmpty()) << l.join('\n').toStdString();
        EXPECT_FALSE(l.filter("9,000.00 3,345.67 12,345.67").isEmpty());   // the closing's report totals
    }
    // On the text line the total, one character wider than its field,
    // starts one column before the total's column.
    run(pvReport2, 1);
    static report::TwipMetrics metrics;
    const double w = metrics.averageCharWidth(franklin8());
    const auto total = orv::test::find(target.jobs[0].at(0), "12,345.67");
    ASSERT_TRUE(total);
    EXPECT_NEAR(total->left(), (197 - 2) * w, 1);
}

TEST_F(DirectPrintJournalsTest, ClosingsBreakAtTheLimitOfTheDocumentLines) {
    county();
    Transaction tx(db());
    for (int i = 0; i < 70; ++i)
        cash(100 + i, QStringLiteral("2005-05-%1 08:00:00").arg(1 + i % 28, 2, 10, QChar('0')), 1.00, "C");
    tx.commit();
    struct Case {
        const char* name;
        Procedure procedure;
        double limit;
    };
    const Case cases[] = {{"text journal", pvReport2, 11520},
                          {"expanded journal", pvReport3, 10800},
                          {"daily journal", pvreportday, 11520},
                          {"text edit list", pvReport1, 10800},
                          {"graphic edit list", pvreport1new, 10800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList l = run(c.procedure, 1);
        const report::PageList& job = target.jobs[0];
        ASSERT_GE(job.count(), 2);
        for (const report::Page& page : job.pages()) {
            EXPECT_TRUE(lines(page).first().contains("Marlow County"));   // every page is headed
            for (const report::Item& it : page.items)
                EXPECT_LE(it.rect.top(), c.limit + 400) << it.text.toStdString();
        }
        EXPECT_EQ(l.filter("C SubTotal 70.00").size(), 1);
        EXPECT_EQ(l.filter("Grand Total").size(), 1);
    }
}

}  // namespace
}  // namespace orv::legacy
