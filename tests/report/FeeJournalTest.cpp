// The fee and reception report: the period check, the selection of documents
// and CASH receipts over one small county, the Detail journal's rows and page
// breaks, the totals page's figures and page number, and the output paths
// (PDF and printer, a missing printer, an unwritable PDF, a PDF round trip).
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "core/Settings.h"
#include "reports/FeeJournalRun.h"
#include "reports/JournalData.h"
#include "support/ReportKit.h"
#include "support/TestRun.h"

namespace orv {
namespace {

using test::RecordingOutput;

qlonglong signedUnits(double amount) { return qlonglong(amount * 10000 + (amount < 0 ? -0.5 : 0.5)); }

// Each test gets its own empty TestRun. The constructor installs the journal run with four fee
// captions and keeps the RecordingOutput it returns, so tests can inspect which outputs a run
// asked for.
class FeeJournalTest : public ::testing::Test {
protected:
    FeeJournalTest() {
        output = test::SetUpJournalRun(t.ctx(), db(), {"Recording", "Copies", "Certified", "Search"});
    }
    Database& db() { return t.db(); }
    // Writes one document of type WD with the given recording date. Charge n+1 takes the n-th list
    // entry, and a nullopt entry leaves that charge unset, which makes a null fee line. Grantor
    // and grantee are "GRANTOR " and "GRANTEE " followed by the number, which the Detail test
    // reads back.
    void doc(const QString& number, const QString& recDate, QList<std::optional<double>> charges, bool charged = false,
             const QString& dept = QStringLiteral("RECORDER"), const QString& group = QStringLiteral("DEED"),
             const QString& user = QStringLiteral("clerk"), const QString& pages = QStringLiteral("2")) {
        test::DocBuilder b(db(), number);
        b.recDate(recDate).set("Department", dept).set("Group", group).set("DocCreator", user).set("Pages", pages);
        b.set("Charged", charged).set("Type", "WD");
        for (int i = 0; i < charges.size(); ++i)
            if (charges[i]) b.set(QStringLiteral("Charge%1").arg(i + 1), signedUnits(*charges[i]));
        b.grantor(QStringLiteral("GRANTOR ") + number).grantee(QStringLiteral("GRANTEE ") + number);
        b.write();
    }
    // Inserts a receipt row straight into the table. A missing amount is stored as a null value.
    // The RNumber defaults to CASH; the expected receipt lists leave out the one row given a
    // document number instead.
    void cash(int no, const QString& when, std::optional<double> amount, const QString& code,
              const QString& dept = QStringLiteral("RECORDER"), const QString& rnumber = QStringLiteral("CASH")) {
        db().exec(QStringLiteral("INSERT INTO receipt (RNumber, ReceiptNo, ReceiptDate, WhoTo, WhatFor, Amount, Department, "
                                 "CashCode) VALUES (?, ?, ?, 'WALK IN', 'COPIES', ?, ?, ?)"),
                  {rnumber, no, when, amount ? QVariant(signedUnits(*amount)) : QVariant(), dept, code});
    }
    // Two months, two departments, two classes, charged and cash documents,
    // Null fee lines, receipts late on the end day and one without amount.
    void county() {
        // Worked January figures used below: 000101 totals 13.00 and 000102 totals 5.00 (charged,
        // first line null). 000103 is 10.00 but belongs to CLERK, group MORTGAGE and user anna.
        doc("000101", "2005-01-03", {12.50, 0.50});
        doc("000102", "2005-01-15", {std::nullopt, 5.00}, true);
        doc("000103", "2005-01-31", {10.00}, false, QStringLiteral("CLERK"), QStringLiteral("MORTGAGE"), QStringLiteral("anna"));
        // These two February documents appear only when the period or number range reaches past
        // January.
        doc("000104", "2005-02-01", {7.00});
        doc("000105", "2005-02-20", {0.0}, false, QStringLiteral("RECORDER"), QStringLiteral("MORTGAGE"));
        // Class 1 holds 000101 and 000103, and class 2 holds 000102. The class filter case relies
        // on exactly this split.
        db().exec(QStringLiteral("INSERT INTO Classes (ClassID, ClassName) VALUES (1, 'LAND'), (2, 'LIENS')"));
        db().exec(QStringLiteral("INSERT INTO DocumentClasses (RNumber, ClassID) VALUES ('000101', 1), ('000103', 1), "
                                 "('000102', 2)"));
        // Receipts 1, 5, 2 and 3 fall in January under CASH, in that date order. Receipts 2 and 3
        // are late on the 31st and so test that the end day counts whole. Receipt 3 has no amount.
        cash(1, "2005-01-10 09:00:00", 3.00, "CC1");
        cash(2, "2005-01-31 16:00:00", 4.25, "CC2");
        cash(3, "2005-01-31 16:30:00", std::nullopt, "CC2");
        // Receipt 4 is after January. Receipt 5 belongs to CLERK. Receipt 6 carries a document
        // number rather than CASH, and no expected list contains it.
        cash(4, "2005-02-01 08:00:00", 50.00, "CC1");
        cash(5, "2005-01-12 10:00:00", 9.00, "CC1", QStringLiteral("CLERK"));
        cash(6, "2005-01-12 10:00:00", 99.00, "CC1", QStringLiteral("RECORDER"), QStringLiteral("000101"));
    }
    // Sets the period to 1 to 31 January 2005 with the criteria text DEED. That text is printed in
    // fldCriteria; 000103 of group MORTGAGE is still selected, so the text does not filter by
    // group.
    ReportParams january() {
        ReportParams p;
        p.Text1 = QStringLiteral("01/01/2005");
        p.Text2 = QStringLiteral("01/31/2005");
        p.sReportCriteria = QStringLiteral("DEED");
        return p;
    }
    // Returns the selected document numbers in query order. If CheckPeriod rejects the parameters,
    // it returns the single word "refused", so the case table can express a refusal as an expected
    // list.
    QStringList selected(const ReportParams& p) {
        const JournalPeriod period = CheckPeriod(p);
        if (!period.ok) return {QStringLiteral("refused")};
        const JournalQuery q = DocumentSelection(p, period);
        QStringList out;
        for (const Row& r : db().select(q.sql, q.params)) out << text(r, QStringLiteral("RNumber"));
        return out;
    }

    test::TestRun t{test::TestRun::Data::Empty};
    RecordingOutput* output = nullptr;
};

// Each case changes a fresh January parameter set, so no case sees another case's changes.
TEST_F(FeeJournalTest, SelectionByPeriodNumbersAndFilters) {
    county();
    struct Case {
        const char* name;
        std::function<void(ReportParams&)> set;
        QStringList numbers;
    };
    // The pairs worth noting: numbers override the dates still set, and number bounds compare as
    // text. A department of blanks matches nothing, while a group of blanks is ignored. An
    // apostrophe is matched as a plain value. Only both-dates or both-numbers ranges are accepted.
    const Case cases[] = {
        {"january by date", [](ReportParams&) {}, {"000101", "000102", "000103"}},
        {"two-digit years", [](ReportParams& p) { p.Text1 = "01/01/05"; p.Text2 = "1/31/05"; }, {"000101", "000102", "000103"}},
        {"both months", [](ReportParams& p) { p.Text2 = "02/28/2005"; }, {"000101", "000102", "000103", "000104", "000105"}},
        {"numbers win over dates", [](ReportParams& p) { p.NumberStart = "000103"; p.NumberEnd = "000104"; }, {"000103", "000104"}},
        {"numbers compare as text", [](ReportParams& p) { p.Text1.clear(); p.Text2.clear(); p.NumberStart = "0001039"; p.NumberEnd = "000105"; }, {"000104", "000105"}},
        {"department", [](ReportParams& p) { p.Department = "CLERK"; }, {"000103"}},
        {"department of blanks selects nothing", [](ReportParams& p) { p.Department = "   "; }, {}},
        {"group trimmed", [](ReportParams& p) { p.TextType = " MORTGAGE "; }, {"000103"}},
        {"group of blanks does not filter", [](ReportParams& p) { p.TextType = "  "; }, {"000101", "000102", "000103"}},
        {"class", [](ReportParams& p) { p.lSelectedClassID = 1; }, {"000101", "000103"}},
        {"user", [](ReportParams& p) { p.cboUsers = "anna "; }, {"000103"}},
        {"an apostrophe is only a value", [](ReportParams& p) { p.Department = "O'BRIEN"; }, {}},
        {"no start", [](ReportParams& p) { p.Text1.clear(); }, {"refused"}},
        {"no end", [](ReportParams& p) { p.Text2.clear(); }, {"refused"}},
        {"date start, number end", [](ReportParams& p) { p.Text2.clear(); p.NumberEnd = "000104"; }, {"refused"}},
        {"number start, date end", [](ReportParams& p) { p.Text1.clear(); p.NumberStart = "000101"; }, {"refused"}},
        {"unreadable date", [](ReportParams& p) { p.Text2 = "13/45/2005"; }, {"refused"}},
    };
    // SCOPED_TRACE names the failing case in the gtest output.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportParams p = january();
        c.set(p);
        EXPECT_EQ(selected(p), c.numbers);
    }
}

// Receipts are read over the same checked period as the documents. The department, when given,
// narrows them.
TEST_F(FeeJournalTest, CashReceiptsTakeTheWholeEndDayAndCountAMissingAmountAsZero) {
    county();
    struct Case {
        const char* name;
        QString department;
        QList<int> receipts;
        qlonglong total;
    };
    // Totals: 3.00 + 9.00 + 4.25 + 0 = 16.25 over all departments. RECORDER alone gives 3.00 +
    // 4.25 + 0 = 7.25, since receipt 5 is CLERK.
    const Case cases[] = {
        {"all departments", "", {1, 5, 2, 3}, signedUnits(16.25)},
        {"one department", "RECORDER", {1, 2, 3}, signedUnits(7.25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportParams p = january();
        p.Department = c.department;
        const CashReceipts r = ReadCashReceipts(db(), p, CheckPeriod(p));
        QList<int> numbers;
        for (const QVariantMap& m : r.rows) numbers << m.value("ReceiptNo").toInt();
        EXPECT_EQ(numbers, c.receipts);
        EXPECT_EQ(r.total.units(), c.total);
    }
    // A period given by document numbers is accepted but selects no receipts at all.
    ReportParams byNumber;
    byNumber.NumberStart = "000101";
    byNumber.NumberEnd = "000105";
    EXPECT_TRUE(ReadCashReceipts(db(), byNumber, CheckPeriod(byNumber)).rows.isEmpty());
}

// Ten captions come back: the four set up by the fixture, then the six expected "Chrg1" entries.
TEST_F(FeeJournalTest, FeeCaptionsComeFromTheFirstTenChargesInStoredOrder) {
    EXPECT_EQ(FeeCaptions(db()), (QStringList{"Recording", "Copies", "Certified", "Search", "Chrg1", "Chrg1", "Chrg1",
                                              "Chrg1", "Chrg1", "Chrg1"}));
}

TEST_F(FeeJournalTest, DetailRowsCarryTotalsChargedMarksAndFirstParties) {
    county();
    const JournalPages j = BuildFeeReport(january());
    ASSERT_TRUE(j.error.isEmpty()) << j.error.toStdString();
    ASSERT_EQ(j.mainPages, 1);
    const report::Page& page = j.pages.at(0);
    EXPECT_EQ(test::items(page, "Field3"), (QStringList{"000101", "000102", "000103"}));
    EXPECT_EQ(test::items(page, "txtTotal1"), (QStringList{"13.00", "5.00", "10.00"}));
    EXPECT_EQ(test::items(page, "lblCrg"), (QStringList{"", "C", ""}));
    EXPECT_EQ(test::items(page, "grantor").first(), "GRANTOR 000101");
    EXPECT_EQ(test::items(page, "lblChrg1"), QStringList{"Recording"});
    EXPECT_EQ(test::items(page, "Label1"), QStringList{"FEE AND RECEPTION REPORT"});
    EXPECT_EQ(test::items(page, "lblCounty"), QStringList{"Marlow County"});
    EXPECT_EQ(test::items(page, "fldCriteria"), QStringList{"DEED"});
    EXPECT_EQ(test::items(page, "lblRg1"), QStringList{"01/01/2005"});
    EXPECT_EQ(page.layout.orientation(), QPageLayout::Landscape);
}

// Thirty one-dollar documents 000101 to 000130 share one date. With 13 rows to a page and rows 14
// and 28 alone, the main pages end at 13, 14, 27, 28 and 30. The totals page is then page 6 and
// counts all 30 documents.
TEST_F(FeeJournalTest, EveryFourteenthRowEndsItsPageAndTheTotalsPageNumbersOn) {
    // Pads 100 + i to six digits with zeros, so i = 1 gives 000101.
    for (int i = 1; i <= 30; ++i) doc(QStringLiteral("%1").arg(100 + i, 6, 10, QLatin1Char('0')), "2005-01-10", {1.0});
    const JournalPages j = BuildFeeReport(january());
    // A letter page holds 13 entries; row 14 and row 28 still end their pages.
    ASSERT_EQ(j.mainPages, 5);
    const QStringList last = test::lastItemOfEachPage(j.pages, "Field3");
    EXPECT_EQ(last.mid(0, 5), (QStringList{"000113", "000114", "000127", "000128", "000130"}));
    ASSERT_EQ(j.pages.count(), 6);
    EXPECT_EQ(test::items(j.pages.at(5), "txtPageCount"), QStringList{"6"});
    EXPECT_EQ(test::items(j.pages.at(5), "txtDocCnt"), QStringList{"30"});
}

// Replaces the captions with ten long ones and writes a seven-digit document with long names. Both
// the letter and the expanded layout are then checked for text that overlaps or leaves its column.
TEST_F(FeeJournalTest, LongCaptionsNamesAndTimesKeepToTheirColumns) {
    test::SetUpJournalRun(t.ctx(), db(), {"Recording Fee", "Technology Surcharge", "UCC Filing", "Copies", "Certified Copy",
                                          "Search Fee", "Plat Filing", "Marginal Notation", "Transfer Fee", "Miscellaneous"});
    const QString from = QStringLiteral("DAKOTA VALLEY ELECTRIC COOPERATIVE OF THE NORTHERN PLAINS");
    test::DocBuilder b(db(), QStringLiteral("0001234"));
    b.recDate("2005-01-10").set("Date", "2004-12-28").set("Time", "10:45:00").set("Type", "MTG");
    b.set("RBook", "12").set("RPage", "0034").set("ReceivedFrom", from).set("FileNo", "2005-000123");
    b.set("ReturnTo", "FARM CREDIT SERVICES OF MANDAN AND BISMARCK AND FARGO");
    b.set("Charge1", signedUnits(1234.56)).set("Charge2", signedUnits(1)).set("Charge10", signedUnits(2.5)).set("Charged", true);
    b.grantor("MONTANA-DAKOTA UTILITIES CO AND ALL ITS SUBSIDIARIES OF THE PLAINS");
    b.grantee("AGCOUNTRY FARM CREDIT SERVICES OF THE RED RIVER VALLEY AND BEYOND");
    b.write();
    // Finds the first text item drawn from the given source. When there is none it returns an
    // empty Item, so the checks below fail on its empty text instead of crashing.
    auto item = [](const report::Page& page, const char* source) {
        for (const report::Item& it : page.items)
            if (it.kind == report::Item::Kind::Text && it.source == QLatin1String(source)) return it;
        return report::Item();
    };
    for (bool expanded : {false, true}) {
        SCOPED_TRACE(expanded ? "expanded" : "letter");
        ReportParams p = january();
        p.chkExpand = expanded;
        const JournalPages j = BuildFeeReport(p);
        ASSERT_TRUE(j.error.isEmpty()) << j.error.toStdString();
        const report::Page& page = j.pages.at(0);
        EXPECT_EQ(test::overprints(page), QStringList());
        // A field that cannot grow shows one line: the words that fit.
        for (const char* source : {"txtReceivedFrom", "txtReturnTo", "grantor", "grantee"}) {
            SCOPED_TRACE(source);
            const QString shown = item(page, source).text;
            EXPECT_FALSE(shown.isEmpty());
            EXPECT_FALSE(shown.contains(QLatin1Char('\n')));
        }
        // The one line shown must be the start of the full name, cut short rather than changed.
        EXPECT_TRUE(from.startsWith(item(page, "txtReceivedFrom").text));
        // Every caption shows whole, on two lines at most.
        for (int n = 1; n <= 10; ++n) {
            const QString shown = item(page, QStringLiteral("lblChrg%1").arg(n).toLatin1().constData()).text;
            EXPECT_LE(shown.count(QLatin1Char('\n')), 1) << n;
            // Putting a space back for the line break must give the stored caption. That proves
            // the caption is whole and is broken only at a space.
            EXPECT_EQ(QString(shown).replace(QLatin1Char('\n'), QLatin1Char(' ')), FeeCaptions(db()).at(n - 1)) << n;
        }
        // The time keeps a clear gap before the type.
        const QRectF time = test::inkRect(item(page, "txtTime")), type = test::inkRect(item(page, "txtTYPE"));
        // The stored 10:45:00 is shown in 12-hour form.
        EXPECT_EQ(item(page, "txtTime").text, "10:45 AM");
        EXPECT_GE(type.left() - time.right(), 60);
    }
}

// A total-by-day run (feeOpt 2) with 000106 added on 3 January. By date there are three days, and
// the first sums 13.00 + 0.50 = 13.50. The totals page follows as page 2.
TEST_F(FeeJournalTest, TotalByDayPrintsOneLinePerRunOfDatesAndNumbersTheTotalsPageOn) {
    county();
    doc("000106", "2005-01-03", {0.0, 0.50});
    ReportParams p = january();
    p.feeOpt = 2;
    const JournalPages j = BuildFeeReport(p);
    ASSERT_EQ(j.mainPages, 1);
    const report::Page& day = j.pages.at(0);
    EXPECT_EQ(test::items(day, "Field6").size(), 3);
    EXPECT_EQ(test::items(day, "txtTotal1"), (QStringList{"13.50", "5.00", "10.00"}));
    EXPECT_TRUE(test::items(day, "lblTime").first().startsWith("Time1"));
    EXPECT_EQ(test::items(j.pages.at(1), "txtPageCount"), QStringList{"2"});

    // By numbers the dates go back and forth: one line per run of equal dates.
    p.NumberStart = QStringLiteral("000101");
    p.NumberEnd = QStringLiteral("000106");
    const JournalPages byNumber = BuildFeeReport(p);
    EXPECT_EQ(test::items(byNumber.pages.at(0), "Field6").size(), 6);
}

// The expanded layout uses landscape legal paper. All 15 rows must appear across the main pages,
// however they break.
TEST_F(FeeJournalTest, ExpandedDetailIsLegalPaperWithoutForcedBreaks) {
    for (int i = 1; i <= 15; ++i) doc(QStringLiteral("%1").arg(100 + i, 6, 10, QLatin1Char('0')), "2005-01-10", {1.0});
    ReportParams p = january();
    p.chkExpand = true;
    const JournalPages j = BuildFeeReport(p);
    ASSERT_GE(j.pages.count(), 2);
    int rows = 0;
    for (int i = 0; i < j.mainPages; ++i) rows += test::items(j.pages.at(i), "Field3").size();
    EXPECT_EQ(rows, 15);
    EXPECT_EQ(j.pages.at(0).layout.pageSize().id(), QPageSize::Legal);
    EXPECT_EQ(j.pages.at(0).layout.orientation(), QPageLayout::Landscape);
}

// January sums: Charge1 is 12.50 + 10.00 = 22.50 and Charge2 is 0.50 + 5.00 = 5.50, for 28.00. The
// charged 5.00 leaves 23.00 paid. There are three two-page documents, so 6 pages, of which two
// documents make 4.
TEST_F(FeeJournalTest, TotalsPageFiguresAndReceipts) {
    county();
    const JournalPages j = BuildFeeReport(january());
    const report::Page& sum = j.pages.at(j.pages.count() - 1);
    EXPECT_EQ(test::items(sum, "txtCharge1"), QStringList{"22.50"});
    EXPECT_EQ(test::items(sum, "txtCharge2"), QStringList{"5.50"});
    EXPECT_EQ(test::items(sum, "txtTotal1"), QStringList{"28.00"});
    EXPECT_EQ(test::items(sum, "txtDocCrg2"), QStringList{"5.00"});
    EXPECT_EQ(test::items(sum, "txtTotalCrg"), QStringList{"5.00"});
    EXPECT_EQ(test::items(sum, "txtTotalPaid"), QStringList{"23.00"});
    EXPECT_EQ(test::items(sum, "txtDocRec"), QStringList{"2"});
    EXPECT_EQ(test::items(sum, "txtDocOth"), QStringList{"1"});
    EXPECT_EQ(test::items(sum, "txtRecPages"), QStringList{"4"});
    EXPECT_EQ(test::items(sum, "txtPagesTotal"), QStringList{"6"});
    EXPECT_EQ(test::items(sum, "txtReceiptNo"), (QStringList{"1", "5", "2", "3"}));
    EXPECT_EQ(test::items(sum, "txtReceiptDate").value(2), "01/31/2005");
    EXPECT_EQ(test::items(sum, "Field1"), QStringList{"16.25"});
    // 23.00 of the cash documents and 16.25 of the receipts.
    EXPECT_EQ(test::items(sum, "txtCashTotal"), QStringList{"39.25"});
}

// With no documents and no receipts, the Total Only layout still yields one page, with zero totals
// and page number 1.
TEST_F(FeeJournalTest, AnEmptyPeriodPrintsHeadingsAndZeroTotals) {
    ReportParams p = january();
    p.feeOpt = 3;   // Total Only
    const JournalPages j = BuildFeeReport(p);
    ASSERT_EQ(j.pages.count(), 1);
    EXPECT_EQ(test::items(j.pages.at(0), "txtTotal1"), QStringList{"0"});
    EXPECT_EQ(test::items(j.pages.at(0), "txtDocCnt"), QStringList{"0"});
    EXPECT_EQ(test::items(j.pages.at(0), "txtPageCount"), QStringList{"1"});
    EXPECT_TRUE(test::items(j.pages.at(0), "txtReceiptNo").isEmpty());
}

// Each case drives pdfFee and compares the output calls recorded. It also checks any message shown
// and the target of each call.
TEST_F(FeeJournalTest, OutputPaths) {
    county();
    const QString pdf = t.path("journal.pdf");
    struct Case {
        const char* name;
        bool preview, pdf;
        QString saveAnswer, printer;
        QList<RecordingOutput::Call::Kind> calls;
        QString message;
    };
    using K = RecordingOutput::Call::Kind;
    // An empty file answer cancels the PDF, and the run goes on to preview. An unknown printer
    // gives one message and no output at all.
    const Case cases[] = {
        {"print", false, false, {}, "FEE", {K::Print}, {}},
        {"preview", true, false, {}, "FEE", {K::Preview}, {}},
        {"pdf then print", false, true, pdf, "FEE", {K::Pdf, K::Print}, {}},
        {"pdf cancelled, still previews", true, true, QString(), "FEE", {K::Preview}, {}},
        {"missing printer", false, false, {}, "NOWHERE", {}, "Printer Device Name NOWHERE not found!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Recorded calls and queued dialog answers are cleared, so each case is judged on its own
        // run.
        output->calls.clear();
        t.dialogs().clear();
        // Sets the printer the fee report sends to. NOWHERE is expected to be reported as not
        // found.
        SetOption(QStringLiteral("PRINTERFEE"), c.printer, QString());
        ReportParams p = january();
        p.chkPrtPre = c.preview;
        p.chkPdf = c.pdf;
        if (c.pdf) t.dialogs().answerFile(c.saveAnswer);
        // An OK answer is queued only for a case that expects a message box.
        if (!c.message.isEmpty()) t.dialogs().answer(MsgResult::OK);
        pdfFee(p, nullptr);
        QList<K> kinds;
        for (const auto& call : output->calls) kinds << call.kind;
        EXPECT_EQ(kinds, c.calls);
        const auto msgs = t.dialogs().messages();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(msgs.isEmpty());
        } else {
            ASSERT_EQ(msgs.size(), 1);
            EXPECT_EQ(msgs.first().text, c.message);
            EXPECT_EQ(msgs.first().title, QString());
        }
        for (const auto& call : output->calls) {
            if (call.kind == K::Print) {
                EXPECT_EQ(call.target.name, "FEE");
            } else if (call.kind == K::Pdf) {
                EXPECT_EQ(call.path, pdf);
            } else if (call.kind == K::Preview) {
                EXPECT_EQ(call.key, kJournalPreviewKey);
            }
        }
    }
}

// A date start with a number end is refused with kRangeMessage before any output is attempted.
TEST_F(FeeJournalTest, ARefusedPeriodSaysSoAndOutputsNothing) {
    ReportParams p = january();
    p.Text2.clear();
    p.NumberEnd = QStringLiteral("000104");
    t.dialogs().answer(MsgResult::OK);
    pdfFee(p, nullptr);
    ASSERT_EQ(t.dialogs().messages().size(), 1);
    EXPECT_EQ(t.dialogs().messages().first().text, kRangeMessage);
    EXPECT_TRUE(output->calls.isEmpty());
}

TEST_F(FeeJournalTest, PdfRoundTripAndAnUnwritablePath) {
    county();
    const JournalPages j = BuildFeeReport(january());
    const QString pdf = t.path("j.pdf");
    // The built pages are exported to a real PDF and read back. 792 x 612 points is US letter,
    // landscape, at 72 points per inch.
    ASSERT_TRUE(report::ReportOutput().exportPdf(j.pages, pdf).ok);
    const QString text = test::pdfText(pdf);
    EXPECT_TRUE(text.contains("FEE AND RECEPTION REPORT"));
    EXPECT_TRUE(text.contains("000102"));
    EXPECT_TRUE(text.contains("Totals for Report"));
    EXPECT_TRUE(test::pdfInfo(pdf).contains("792 x 612 pts"));

    // A folder that is not there: the run says so and still prints.
    t.ctx().reportOutput = std::make_unique<report::ReportOutput>();
    ReportParams p = january();
    p.chkPdf = true;
    p.chkPrtPre = false;
    // The chosen folder does not exist. The run must show one message, leave no file behind and
    // still send one print to the test printers.
    t.dialogs().answerFile(t.path("no/such/folder/j.pdf"));
    t.dialogs().answer(MsgResult::OK);
    pdfFee(p, nullptr);
    ASSERT_EQ(t.dialogs().messages().size(), 1);
    EXPECT_FALSE(QFile::exists(t.path("no/such/folder/j.pdf")));
    EXPECT_EQ(t.printers().outputs().size(), 1);
}

}  // namespace
}  // namespace orv
