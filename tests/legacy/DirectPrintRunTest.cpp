// The run every direct-print report shares: the period check, the printer
// (PRINTERFEE, the print dialog, the current one), copies in one job, a
// failing query that kills the job; a document's fields, marks and counts;
// the wrapping of notes.
#include "legacy/DirectPrintFixture.h"
#include "legacy/DirectPrintFrame.h"
#include "legacy/EditListSections.h"
#include <QRegularExpression>

#include "core/Settings.h"

namespace orv::legacy {
namespace {

using Outcome = DirectPrintRun::Outcome;
using Box = DirectPrintRun::Box;
using Procedure = DirectPrintRun (*)(Database&, const DirectPrintInput&, const DirectPrintServices&);

// Each report procedure is paired with the name SCOPED_TRACE prints for it. The loops over this
// table expect all five to refuse a bad date, and to fail on a missing table, in the same way.
const std::pair<const char*, Procedure> kProcedures[] = {{"pvReport1", pvReport1},
                                                         {"pvreport1new", pvreport1new},
                                                         {"pvreportday", pvreportday},
                                                         {"pvReport2", pvReport2},
                                                         {"pvReport3", pvReport3}};

class DirectPrintRunTest : public test::DirectPrintFixture {};

TEST_F(DirectPrintRunTest, ThePeriodNeedsAStartAndAnEndOfOneKindAndDatesThatAreDates) {
    county();
    struct Case {
        const char* name;
        QString text1, text2, numberStart, numberEnd;
        Outcome outcome;
        QString message;
        Box focus;
    };
    const QString range = "Please Enter a Number or Date Range!", valid = "Please Enter a Valid Date";
    // The cases set out what pvReport2 accepts: a range of two dates or of two numbers. A mixed or
    // half-filled range gives NoRange with focus on Text1. An impossible date gives BadDate with
    // focus on its own box: 13/45 in Text1, 02/30 in Text2.
    const Case cases[] = {
        {"nothing", "", "", "", "", Outcome::NoRange, range, Box::Text1},
        {"no end", "05/01/2005", "", "000101", "", Outcome::NoRange, range, Box::Text1},
        {"a start date with an end number", "05/01/2005", "", "", "000106", Outcome::NoRange, range, Box::Text1},
        {"a start number with an end date", "", "05/31/2005", "000101", "", Outcome::NoRange, range, Box::Text1},
        {"no such start date", "13/45/2005", "05/31/2005", "", "", Outcome::BadDate, valid, Box::Text1},
        {"no such end date", "05/01/2005", "02/30/2005", "", "", Outcome::BadDate, valid, Box::Text2},
        {"dates", "05/01/2005", "05/31/2005", "", "", Outcome::Printed, "", Box::None},
        {"numbers", "", "", "000101", "000104", Outcome::Printed, "", Box::None},
        {"both kinds: the dates decide", "05/02/2005", "05/31/2005", "000101", "000101", Outcome::Printed, "", Box::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target.jobs.clear();
        DirectPrintInput in = input(c.text1, c.text2);
        // input() builds the run from the two date texts, and the number range is then set on its
        // block, so each case differs only in these four values.
        in.block.NumberStart = c.numberStart;
        in.block.NumberEnd = c.numberEnd;
        const DirectPrintRun r = pvReport2(db(), in, services);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.focus, c.focus);
        EXPECT_EQ(target.jobs.size(), c.outcome == Outcome::Printed ? 1 : 0);
    }
    // The last case: the documents of the dates, the numbers in the heading.
    const QString all = lines().join('\n');
    // lines() reads the one job left by the last case. The heading shows the number range 000101 -
    // 000101, but the rows follow the dates: 000101 of 05/01/2005 falls before the start date and
    // is missing, while 000104 of 05/02/2005 is listed.
    EXPECT_TRUE(all.contains("000101 - 000101"));
    EXPECT_FALSE(all.contains("000101 05/01/2005"));
    EXPECT_TRUE(all.contains("000104 05/02/2005"));
    // Every report refuses the same way and draws nothing.
    for (const auto& [name, procedure] : kProcedures) {
        SCOPED_TRACE(name);
        target.jobs.clear();
        const DirectPrintRun r = procedure(db(), input("13/45/2005"), services);
        EXPECT_EQ(r.outcome, Outcome::BadDate);
        // previewShown stays false, so the date check comes before any preview window as well as
        // before any job.
        EXPECT_FALSE(r.previewShown);
        EXPECT_TRUE(target.jobs.isEmpty());
    }
}

TEST_F(DirectPrintRunTest, ThePrinterIsTheOptionsTheDialogsOrTheCurrentOne) {
    county();
    // Without a PRINTERFEE row the device is the current printer, which is Office Laser here.
    EXPECT_EQ(pvReport2(db(), input(), services).device, "Office Laser");   // no option
    SetOption("PRINTERFEE", "FEE", "");
    EXPECT_EQ(pvReport2(db(), input(), services).device, "FEE");
    // devices collects the device of every send, in order, one for each printed run.
    EXPECT_EQ(devices, (QStringList{"Office Laser", "FEE"}));

    target.jobs.clear();
    // Matching is exact: a different case, a trailing blank and an empty name each give
    // PrinterMissing. The message quotes the name as stored, so "FEE " leaves two blanks before
    // "not found!".
    for (const QString& name : {QStringLiteral("fee"), QStringLiteral("FEE "), QString()}) {
        SetOption("PRINTERFEE", name, "");
        // Each name gets one plain run and one preview run; the preview opens even though nothing
        // can be printed.
        for (const auto& [procedure, preview] : {std::pair<Procedure, bool>{pvReport3, false}, {pvreport1new, true}}) {
            DirectPrintInput in = input();
            in.chkPreView = preview;
            const DirectPrintRun r = procedure(db(), in, services);
            EXPECT_EQ(r.outcome, Outcome::PrinterMissing);
            EXPECT_EQ(r.message, "Printer Device Name " + name + " not found!");
            EXPECT_EQ(r.previewShown, preview);   // the preview window is shown, its picture empty
            EXPECT_TRUE(r.previewPage.isEmpty());
        }
    }
    EXPECT_TRUE(target.jobs.isEmpty());

    // The print dialog replaces the option: its printer and copies; Cancel prints nothing.
    DirectPrintInput in = input();
    in.ShowPrt = true;
    // dialogCopies is the copy count the dialog returns. With ShowPrt set, the dialog's printer,
    // Label Printer, replaces the option's FEE.
    dialogCopies = 2;
    const DirectPrintRun chosen = pvReport2(db(), in, services);
    EXPECT_EQ(chosen.device, "Label Printer");
    ASSERT_EQ(target.jobs.size(), 1);
    EXPECT_EQ(lines().filter("FEE AND RECEPTION REPORT").size(), 2);
    // An empty dialogAnswer stands for Cancel: the outcome is Cancelled, no second job is added,
    // and the counter shows the dialog was asked both times.
    dialogAnswer.reset();
    EXPECT_EQ(pvReport2(db(), in, services).outcome, Outcome::Cancelled);
    EXPECT_EQ(target.jobs.size(), 1);
    EXPECT_EQ(dialogs, 2);
}

TEST_F(DirectPrintRunTest, TheLaserAndDotMatrixPapers) {
    county();
    struct Case {
        const char* name;
        Procedure procedure;
        bool dot, legal, expand1;
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
    };
    // As the cases show, the text journal and the text edit list take legal whatever the options.
    // chkExpand1 moves the expanded and daily journals to legal but leaves the drawn edit list on
    // letter. optLegal gives legal, optDot gives portrait fan-fold, and everything else is letter
    // landscape.
    const Case cases[] = {
        {"letter", pvreportday, false, false, false, QPageSize::Letter, QPageLayout::Landscape},
        {"legal", pvreportday, false, true, false, QPageSize::Legal, QPageLayout::Landscape},
        {"the text journal needs legal", pvReport2, false, false, false, QPageSize::Legal, QPageLayout::Landscape},
        {"the text edit list needs legal", pvReport1, false, false, false, QPageSize::Legal, QPageLayout::Landscape},
        {"expanded journal on legal", pvReport3, false, false, true, QPageSize::Legal, QPageLayout::Landscape},
        {"daily journal on legal", pvreportday, false, false, true, QPageSize::Legal, QPageLayout::Landscape},
        {"the edit list keeps letter", pvreport1new, false, false, true, QPageSize::Letter, QPageLayout::Landscape},
        {"fan-fold", pvReport3, true, false, false, QPageSize::FanFoldUS, QPageLayout::Portrait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target.jobs.clear();
        DirectPrintInput in = input();
        in.optDot = c.dot;
        in.optLegal = c.legal;
        in.chkExpand1 = c.expand1;
        ASSERT_EQ(c.procedure(db(), in, services).outcome, Outcome::Printed);
        ASSERT_EQ(target.jobs.size(), 1);
        const QPageLayout layout = target.jobs[0].at(0).layout;
        EXPECT_EQ(layout.pageSize().id(), c.paper);
        EXPECT_EQ(layout.orientation(), c.orientation);
    }
    // "Dot Matrix" is chosen when the window opens by the option's second value.
    SetOption("PRINTERFEE", "FEE", "DOT");
    EXPECT_TRUE(input().optDot);
}

TEST_F(DirectPrintRunTest, AFailingQueryEndsTheRunWithItsMessageAndKillsTheJob) {
    county();
    // Dropping the table makes every receipt query fail. The run's message must name the table,
    // and the killed job must not reach the target.
    db().exec("DROP TABLE receipt");
    for (const auto& [name, procedure] : kProcedures) {
        SCOPED_TRACE(name);
        DirectPrintInput in = input();
        in.block.feeOpt = 2;   // the daily journal reads the day's receipts
        const DirectPrintRun r = procedure(db(), in, services);
        EXPECT_EQ(r.outcome, Outcome::Failed);
        EXPECT_TRUE(r.message.contains("receipt")) << r.message.toStdString();
        EXPECT_TRUE(target.jobs.isEmpty());
    }
    // By numbers no receipt is read: the report prints.
    DirectPrintInput byNumber = input("", "");
    byNumber.block.NumberStart = "000101";
    byNumber.block.NumberEnd = "000106";
    // pvReport1 run by numbers 000101 to 000106 still prints with the table gone.
    EXPECT_EQ(pvReport1(db(), byNumber, services).outcome, Outcome::Printed);
    // A printer that refuses the job: its message, nothing kept.
    target.refuseWith = "The printer is out of paper.";
    const DirectPrintRun refused = pvReport1(db(), byNumber, services);
    // The target's refusal turns the run into Failed, and its text is passed on word for word.
    EXPECT_EQ(refused.outcome, Outcome::Failed);
    EXPECT_EQ(refused.message, "The printer is out of paper.");
}

TEST_F(DirectPrintRunTest, CopiesPrintInOneJobEachCoveringItsOwnDocuments) {
    county();
    DirectPrintInput in = input();
    in.ShowPrt = true;
    dialogCopies = 2;
    // Text layouts go on below the previous copy; layouts headed at fixed
    // heights start each later copy on a page of its own.
    ASSERT_EQ(pvReport2(db(), in, services).outcome, Outcome::Printed);
    ASSERT_EQ(target.jobs.size(), 1);
    const report::PageList text = target.jobs[0];
    const QStringList l = lines(text);
    EXPECT_EQ(l.filter("Total Number of Documents on Report :").size(), 2);
    EXPECT_EQ(l.filter("Grand Total 67.25").size(), 2);
    // The second copy's heading follows below the first copy's last line.
    const QStringList first = lines(text.at(0));
    // This finds the first grand-total line on page one. The text from there to the end of the
    // page must hold the second copy's heading, which shows the text layout did not break the page
    // between copies.
    const qsizetype grand = first.indexOf(QRegularExpression("Grand Total.*"));
    ASSERT_GE(grand, 0);
    EXPECT_TRUE(first.mid(grand).join('\n').contains("FEE AND RECEPTION REPORT"));

    target.jobs.clear();
    ASSERT_EQ(pvreport1new(db(), in, services).outcome, Outcome::Printed);
    ASSERT_EQ(target.jobs.size(), 1);
    const report::PageList drawn = target.jobs[0];
    // Each drawn copy starts on a page of its own, so the pages split evenly. With 3 pages a copy,
    // index 3 opens copy two with the county name and reads Page 4, since the numbering runs on
    // through the job.
    ASSERT_EQ(drawn.count() % 2, 0);
    const int half = drawn.count() / 2;
    EXPECT_TRUE(lines(drawn.at(half)).first().startsWith("Marlow County"));
    EXPECT_TRUE(lines(drawn.at(half)).join('\n').contains(QString("Page %1").arg(half + 1)));
    // Each half holds one document count and one grand total, so neither copy repeats or shares
    // the other's documents.
    for (int copy = 0; copy < 2; ++copy) {
        QStringList copyLines;
        for (int i = copy * half; i < (copy + 1) * half; ++i) copyLines << lines(drawn.at(i));
        EXPECT_EQ(copyLines.filter("Total Documents on Report").size(), 1);
        EXPECT_EQ(copyLines.filter("Grand Total").size(), 1);
    }

    // Without cash receipts in the period every copy prints its empty list and totals.
    db().exec("DELETE FROM receipt");
    // Both layouts still print CASH RECEIPTS and a line starting with Total, twice in all. The
    // grand total drops from 67.25 to 33.50, which is the 33.75 the deleted receipts had added.
    for (Procedure procedure : {pvreport1new, pvReport3}) {
        target.jobs.clear();
        ASSERT_EQ(procedure(db(), in, services).outcome, Outcome::Printed);
        const QStringList all = lines(target.jobs.value(0));
        EXPECT_EQ(all.filter("CASH RECEIPTS").size(), 2);
        EXPECT_EQ(all.filter(QRegularExpression("^Total\\b")).size(), 2);
        EXPECT_EQ(all.filter("Grand Total 33.50").size(), 2);
    }
}

TEST_F(DirectPrintRunTest, FeeFieldsMarksAndCounts) {
    struct Case {
        const char* name;
        QList<std::optional<double>> fees;
        std::optional<double> paid;
        QString field1, field2, total, mark;
        bool charged, recorded, otherBySum, otherByNeither;
    };
    // The cases expect a zero or missing amount to print as an empty field of width 8, from the
    // format's third section, an escaped space.
    const QString blank(8, ' ');
    // Per the cases: recorded goes with a positive fee 1, otherBySum with a zero total,
    // otherByNeither with no positive fee, and charged with a paid amount of 0. Chg appears only
    // when both fees and paid have values and paid is short of a positive total. 12345.67 + 100000
    // prints whole as 112,345.67.
    const Case cases[] = {
        {"charged", {10, 5}, 0, "   10.00", "    5.00", "   15.00", "Chg", true, true, false, false},
        {"paid in full", {10, 5}, 15, "   10.00", "    5.00", "   15.00", "", false, true, false, false},
        {"paid in part", {10, 5}, 5, "   10.00", "    5.00", "   15.00", "Chg", false, true, false, false},
        {"no fees", {0, 0}, 0, blank, blank, blank, "", true, false, true, true},
        {"a negative fee", {-5}, 0, "   -5.00", blank, "   -5.00", "", true, false, false, true},
        {"fee 1 = -fee 2", {5, -5}, 0, "    5.00", "   -5.00", blank, "", true, true, true, false},
        {"fee 2 negative", {0, -3}, 0, blank, "   -3.00", "   -3.00", "", true, false, false, true},
        {"fee 2 alone", {0, 4}, 0, blank, "    4.00", "    4.00", "Chg", true, false, false, false},
        {"fee 1 without value", {std::nullopt, 4}, 0, blank, "    4.00", "    4.00", "", true, false, false, false},
        {"fee 2 without value", {3, std::nullopt}, 0, "    3.00", blank, "    3.00", "", true, true, false, false},
        {"paid without value", {10}, std::nullopt, "   10.00", blank, "   10.00", "", false, true, false, false},
        {"wider than its field", {12345.67, 100000}, 0, "12345.67", "100000.00", "112,345.67", "Chg", true, true, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec("DELETE FROM document");
        doc("000101", "2005-05-01", c.fees, c.paid);
        const Row row = db().first("SELECT * FROM document");
        const DocumentFees f = DocumentFees::of(row);
        EXPECT_EQ(AmountField(f.fee[0], "###0.00;; \\ ", 8), c.field1);
        EXPECT_EQ(AmountField(f.fee[1], "###0.00;; \\ ", 8), c.field2);
        EXPECT_EQ(AmountField(f.total(), "###,###0.00;; \\ ", 8), c.total);
        EXPECT_EQ(f.mark(), c.mark);
        EXPECT_EQ(f.charged(), c.charged);
        EXPECT_EQ(f.recorded(), c.recorded);
        EXPECT_EQ(f.otherBySum(), c.otherBySum);
        EXPECT_EQ(f.otherByNeither(), c.otherByNeither);
        CopyTotals totals;
        // Each document lands wholly on one side: the charged and cash totals sum to the fee
        // total, and the side picked by charged() holds the document total. For example, "paid in
        // part" is not charged, so its 15.00 goes to cash.
        totals.add(row, f, true);
        EXPECT_EQ(totals.chargedTotal() + totals.cashTotal(), totals.feeTotal());
        EXPECT_EQ((f.charged() ? totals.chargedTotal() : totals.cashTotal()), f.total());
    }
    // CountField groups thousands and pads to 7 characters; 1,234,567 takes 9 characters and is
    // not cut.
    EXPECT_EQ(CountField(1234567), "1,234,567");
    EXPECT_EQ(CountField(0), "      0");
}

TEST_F(DirectPrintRunTest, WrapTextCutsAtTheLastBlankOfItsWindow) {
    const auto at = [](QString s, std::initializer_list<int> blanks) {
        for (int b : blanks) s[b - 1] = ' ';
        return s;
    };
    QString word;
    for (int i = 0; i < 300; ++i) word += QChar('a' + i % 26);
    struct Case {
        const char* name;
        QString text;
        QList<std::pair<int, int>> lines;   // 1-based first and last characters
    };
    const Case cases[] = {
        {"100 characters", QString(100, 'x'), {{1, 100}}},
        {"blanks at 101 and 203", at(QString(250, 'x'), {101, 203}), {{1, 100}, {102, 202}, {204, 250}}},
        {"one blank at 90", at(QString(150, 'x'), {90}), {{1, 89}, {91, 150}}},
        {"a word of 300", word, {{1, 100}, {101, 201}, {202, 300}}},
        {"nothing", QString(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Traced from the cases: the first line takes up to 100 characters, and a blank at 101
        // still ends it. The blank a line ends on is dropped. Later lines take up to 101
        // characters (102-202, 101-201), and text with no blank is cut by count.
        const QStringList got = WrapText(c.text);
        QStringList expected;
        // The expected lines are the 1-based ranges cut from the input, so any character outside
        // every range is one the wrap dropped.
        for (const auto& [first, last] : c.lines) expected << c.text.mid(first - 1, last - first + 1);
        EXPECT_EQ(got, expected);
    }
    // A CR LF pair turns into two blanks rather than a line break, so both parts stay on one line.
    EXPECT_EQ(WrapText("FIRST LINE\r\nSECOND"), QStringList{"FIRST LINE  SECOND"});
}

}  // namespace
}  // namespace orv::legacy
