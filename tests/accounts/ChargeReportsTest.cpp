// The customer charge reports' pages: the Detail layout's lines, day lines
// and footer, the Summary's amount due or credit, the Statement's balances,
// customers gathered in one page list each numbered from 1, and the output
// paths (preview under one key, the report printer, failures, a PDF of mixed
// layouts, the CUPS queue).
#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "ChargeReportsFixture.h"
#include "accounts/rptCharge.h"
#include "accounts/rptCharge2.h"
#include "accounts/rptCustomerStatement.h"
#include "core/Format.h"
#include "core/ReportRun.h"
#include "core/RunContext.h"
#include "platform/PrinterCatalog.h"
#include "platform/report/TwipMetrics.h"

namespace orv {
namespace {

using report::Field;
using report::Item;
using report::Page;
using report::PageList;
using report::ReportOutput;
using report::RowSource;
using report::TwipMetrics;
using test::ChargeReportsFixture;
using test::items;

// Builds one row in the shape the reports read from RowSource::rows, keys spelled as given and
// amounts in Money units. Paid is a null QVariant when nullopt.
QVariantMap docRow(const QString& number, const QString& recDate, double charge1, std::optional<double> paid) {
    QVariantMap m{{"RNumber", number}, {"RecDATE", recDate}, {"TYPE", "WD"}, {"Charge1", test::Units(charge1)}};
    m.insert(QStringLiteral("Paid"), paid ? QVariant(test::Units(*paid)) : QVariant());
    return m;
}

// The texts a control printed over all pages.
QStringList printed(const PageList& pages, const QString& source) {
    // Page by page, in page order, so a control that repeats across pages lists each printing.
    QStringList out;
    for (const Page& p : pages.pages()) out << items(p, source);
    return out;
}

class ChargeReports : public ChargeReportsFixture {};

// Runs the Detail layout (layout 0) under report types 1 to 3 and checks that the footer controls
// print the same values under each.
TEST_F(ChargeReports, DetailFooterIsTheSameUnderTheThreeReportTypes) {
    county();
    const char* footer[] = {"txtDocCnt", "txtDocRec", "txtDocOth", "txtGT", "txtGT1", "txtGT2", "txtTotalCrg",
                            "txtTotalPaid", "txtDocCrg1", "txtDocPaid2", "txtBal", "lblBalCrg"};
    QList<QStringList> seen;
    for (int type = 1; type <= 3; ++type) {
        SCOPED_TRACE(type);
        const ChargePages built = build(january(0, type));
        // Matching by name picks up both customer 7 and customer 8.
        ASSERT_EQ(built.customers, 2);   // both rows named ACME TITLE
        const Page& first = built.pages.at(0);
        QStringList values;
        // Joined with '|' so a control printed several times compares as one string.
        for (const char* f : footer) values << items(first, QString::fromLatin1(f)).join('|');
        seen << values;
        // Type 1 prints one txtTotal1 per January document (four of them), type 2 one txtGrpTotal
        // each, and type 3 neither.
        EXPECT_EQ(items(first, "txtTotal1").size(), type == 1 ? 4 : 0);
        EXPECT_EQ(items(first, "txtGrpTotal").size(), type == 2 ? 4 : 0);
    }
    // 000101 charged, recorded; 000102 paid, empty first line; 000103 charged
    // with a negative first line; 000104 cash with Paid empty.
    EXPECT_EQ(seen.at(0), (QStringList{"4", "2", "2", "33.00", "17.50", "15.50", "21.00", "12.00", "10.50", "5.00",
                                       "79.00", "cr"}));
    // Worked values for customer 7. Charge1 lines are 12.50, empty, -2.00 and 7.00, totalling
    // 17.50. Charge2 lines are 0.50, 5.00 and 10.00, totalling 15.50, for a grand total of 33.00.
    // Charged and unpaid is 13.00 + 8.00 = 21.00. Paid is 5.00 plus the 7.00 cash document with
    // Paid empty, giving 12.00. The balance is 100.00 - 21.00 = 79.00 with cr.
    EXPECT_EQ(seen.at(1), seen.at(0));
    EXPECT_EQ(seen.at(2), seen.at(0));
    const ChargePages detail = build(january(0, 1));
    // Per document: 12.50 + 0.50, 5.00, -2.00 + 10.00, and 7.00.
    EXPECT_EQ(items(detail.pages.at(0), "txtTotal1"), (QStringList{"13.00", "5.00", "8.00", "7.00"}));
    EXPECT_EQ(items(detail.pages.at(0), "grantor").first(), "GRANTOR 000101");
    EXPECT_EQ(items(detail.pages.at(0), "txtCharge2").first(), "0.50");
    EXPECT_EQ(items(detail.pages.at(0), "txtCharge3").first(), " ");   // zero prints a blank
    EXPECT_TRUE(items(detail.pages.at(0), "Label26").isEmpty());      // the 0-high UnPosted line
}

TEST_F(ChargeReports, DayLinesFollowTheRecordingDateRowByRow) {
    county();
    doc("000107", 7, "2005-01-03", {1.00, 1.00}, 0);   // the 3rd comes back after the 20th
    const ChargePages built = build(january(0, 2));
    const Page& first = built.pages.at(0);
    // Dates follow the row order, so 000107, added last, prints after the 20th although it was
    // recorded on the 3rd. Each row gets its own day line rather than joining the earlier 3rd.
    EXPECT_EQ(items(first, "Field7"), (QStringList{"01/03/2005", "01/15/2005", "01/31/2005", "01/20/2005", "01/03/2005"}));
    EXPECT_EQ(items(first, "txtGrpTotal"), (QStringList{"13.00", "5.00", "8.00", "7.00", "2.00"}));
    // 000102's empty first line prints a blank.
    EXPECT_EQ(items(first, "txtGrpCharge1"), (QStringList{"12.50", " ", "-2.00", "7.00", "1.00"}));
}

// The balance is fed through the customer header's unposted field. The shown figure is the
// distance between that balance and the charged total, with a negative charged total counted as 0.
// The cr mark appears only when the balance is the larger. Example: 1274.50 - 40.00 = 1234.50,
// printed with a thousands separator.
TEST_F(ChargeReports, DetailBalanceAgainstTheMoneyOnAccount) {
    struct Case {
        const char* name;
        double balance, charged;
        const char *shown, *mark;
    } const cases[] = {
        {"the account holds more", 100.00, 40.00, "60.00", "cr"},
        {"the charges are more", 40.00, 100.00, "60.00", ""},
        {"a negative charged total counts as 0", 100.00, -30.00, "100.00", "cr"},
        {"even", 40.00, 40.00, "0.00", ""},
        {"thousands", 1274.50, 40.00, "1,234.50", "cr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JournalHeading h;
        rptCharge r(h, db(), 1);
        // Uses the format checked after the loop: no thousands separator, the minus kept and a
        // trailing space.
        r.customerHeader().get<Field>("unposted").text = Format(Money::fromUnits(test::Units(c.balance)), "####0.00 ");
        r.setSource(RowSource::rows(QList<QVariantMap>{docRow("000101", "2005-01-03", c.charged, 0)}));
        const PageList pages = r.run(ReportServices());
        EXPECT_EQ(items(pages.at(0), "txtBal"), QStringList{c.shown});
        EXPECT_EQ(items(pages.at(0), "lblBalCrg"), QStringList{c.mark});
    }
    EXPECT_EQ(Format(Money::fromUnits(test::Units(1234.5)), "####0.00 "), "1234.50 ");
    EXPECT_EQ(Format(Money::fromUnits(test::Units(-80)), "####0.00 "), "-80.00 ");
}

// Twenty-four extra documents push O'HARA LAW onto a second page, so its page counter reaches 2
// while ACME TITLE's stays at 1. Customers 8 and 5 lack the charge right, so only 7 and 9 are run.
TEST_F(ChargeReports, EveryCustomerInNameOrderEachNumberedFromOne) {
    county();
    // Numbers 000300 to 000323, zero-padded to two digits.
    for (int i = 0; i < 24; ++i) doc(QStringLiteral("0003%1").arg(i, 2, 10, QLatin1Char('0')), 9, "2005-01-11", {1.00}, 0);
    ReportParams p = january(0, 1);
    p.custAll = true;
    p.Customer.clear();
    const ChargePages built = build(p);
    ASSERT_EQ(built.customers, 2);
    EXPECT_EQ(printed(built.pages, "lblCust"), (QStringList{"ACME TITLE", "O'HARA LAW", "O'HARA LAW"}));
    EXPECT_EQ(printed(built.pages, "txtPageCount"), (QStringList{"1", "1", "2"}));
    EXPECT_EQ(printed(built.pages, "lblCounty").first(), "Marlow County Recorder");
    const QString time = printed(built.pages, "lblTime").first();
    // The label starts with "Time" and is not followed by a space.
    EXPECT_TRUE(time.startsWith(QLatin1String("Time")) && !time.startsWith(QLatin1String("Time "))) << time.toStdString();
    for (const Page& page : built.pages.pages()) EXPECT_EQ(page.layout.orientation(), QPageLayout::Landscape);
    // A customer without documents gets its page with headings and footer.
    p.custAll = false;
    p.Customer = QStringLiteral("ACME TITLE");
    // Asking by name again gives customer 8 its own page, although it has no documents.
    const ChargePages twins = build(p);
    ASSERT_EQ(twins.pages.count(), 2);
    EXPECT_EQ(items(twins.pages.at(1), "lblCust"), QStringList{"ACME TITLE"});
    EXPECT_TRUE(items(twins.pages.at(1), "txtTotal1").isEmpty());
    EXPECT_EQ(items(twins.pages.at(1), "txtBal"), QStringList{"0.00"});
    EXPECT_TRUE(items(twins.pages.at(1), "Label5").contains("POAs & Adjustments By Date Range"));
}

TEST_F(ChargeReports, PaymentsSubReportOnlyWithBothDates) {
    county();
    const ChargePages month = build(january(0, 1));
    // Customer 7's receipts dated inside January, in date order, from both departments. CHARGES
    // receipts are left out. The late receipt on the 31st is included, so the end date covers the
    // whole day.
    EXPECT_EQ(items(month.pages.at(0), "fldType"), (QStringList{"POA", "RECEIPT", "ADJ", "POA", "POA"}));
    EXPECT_EQ(items(month.pages.at(0), "fldAmount"), (QStringList{"200.00", "30.00", "-15.00", "60.00", "1,234.50"}));
    EXPECT_EQ(items(month.pages.at(0), "fldDate").last(), "01/31/2005 4:00:00 PM") << items(month.pages.at(0), "fldDate").join("|").toStdString();
    ReportParams numbers = january(0, 1);
    // Clearing the end date and giving an end number makes the run use numbers, which drops the
    // payments part; lblRg1 still shows the start date.
    numbers.Text2.clear();
    numbers.NumberEnd = QStringLiteral("000199");
    const ChargePages noPayments = build(numbers);
    EXPECT_FALSE(items(noPayments.pages.at(0), "Label5").contains("POAs & Adjustments By Date Range"));
    EXPECT_EQ(items(noPayments.pages.at(0), "lblRg1"), QStringList{"01/01/2005"});
}

// Built directly with six totals, an unposted field and one 250.00 row. Fees come from the rows,
// and the ending balance is beginning + deposits + adjustments - fees: 1050 + 100 + 0 - 250 = 900.
TEST_F(ChargeReports, StatementBalancesFromTheSixTotals) {
    QDateTime now(QDate(2005, 2, 2), QTime(16, 5));
    rptCustomerStatement r(QStringLiteral("DEED"), now, db(), 1);
    r.field("fldUnposted").text = QStringLiteral("1,000.00");
    r.totals = {Money::fromCents(20000), Money::fromCents(10000), Money::fromCents(5000), Money(),
                Money::fromCents(30000), Money::fromCents(25000)};
    r.setSource(RowSource::rows(QList<QVariantMap>{docRow("000101", "2005-01-03", 250.00, 0)}));
    const PageList pages = r.run(ReportServices());
    const Page& page = pages.at(0);
    EXPECT_EQ(items(page, "fldBeginningBalance"), QStringList{"1050.00"});
    EXPECT_EQ(items(page, "fldTotalFees"), QStringList{"250.00"});
    EXPECT_EQ(items(page, "fldDeposits"), QStringList{"100.00"});
    // A zero adjustment prints a blank.
    EXPECT_EQ(items(page, "fldAdjustments"), QStringList{" "});
    EXPECT_EQ(items(page, "fldEndingBalance"), QStringList{"900.00"});
    EXPECT_TRUE(items(page, "fldUnposted").isEmpty());   // kept, not shown
    EXPECT_EQ(items(page, "lblDate"), QStringList{"Date: 02/02/2005"});
    EXPECT_EQ(items(page, "lblTime"), QStringList{"Time: 04:05 PM"});
    EXPECT_EQ(page.layout.orientation(), QPageLayout::Portrait);
}

TEST_F(ChargeReports, StatementOfTheMonthThroughTheRun) {
    county();
    ReportParams p = january(2, 1);
    p.Customer = QStringLiteral("ACME TITLE");
    const ChargePages built = build(p);
    const Page& page = built.pages.at(0);
    EXPECT_EQ(items(page, "Label1").first(), "CUSTOMER STATEMENT");
    // 000104 is cash (not charged), so the Statement leaves it out; the fees are 13 + 5 + 8 =
    // 26.00.
    EXPECT_EQ(items(page, "Field3"), (QStringList{"000101", "000102", "000103"}));   // charged only
    EXPECT_EQ(items(page, "txtTotal1"), (QStringList{"13.00", "5.00", "8.00"}));
    // 100.00 + 66.00 - (1994.50 + 10.00); then + (1494.50 - 15.00) - 26.00
    EXPECT_EQ(items(page, "fldBeginningBalance"), QStringList{"-1838.50"});
    EXPECT_EQ(items(page, "fldTotalFees"), QStringList{"26.00"});
    EXPECT_EQ(items(page, "fldDeposits"), QStringList{"1494.50"});
    EXPECT_EQ(items(page, "fldAdjustments"), QStringList{"-15.00"});
    // -1838.50 + 1494.50 - 15.00 - 26.00 = -385.00.
    EXPECT_EQ(items(page, "fldEndingBalance"), QStringList{"-385.00"});
    EXPECT_EQ(items(page, "fldType"), (QStringList{"POA", "ADJ", "POA", "POA"}));
    EXPECT_EQ(items(page, "txtCoAdd1"), QStringList{"1 Court Square"});
    // Empty because COUNTYADD2 is never set by the fixture.
    EXPECT_EQ(items(page, "txtCoAdd2"), QStringList{""});
    EXPECT_EQ(items(page, "txtCustAdd1"), QStringList{"7 Main St"});
    EXPECT_EQ(items(page, "lblRange"), QStringList{"01/01/2005 - 01/31/2005"});
    EXPECT_TRUE(items(page, "lblOfficeNameHeader").isEmpty());
    // The totals alone under the other report types, the same figures.
    for (int type : {2, 3}) {
        const ChargePages totals = build(january(2, type));
        EXPECT_TRUE(items(totals.pages.at(0), "Field3").isEmpty());
        EXPECT_EQ(items(totals.pages.at(0), "fldEndingBalance"), QStringList{"-385.00"});
    }
    // Numbers only: no payments, the six at 0, the range of numbers.
    ReportParams numbers = january(2, 1);
    numbers.Text1.clear();
    numbers.Text2.clear();
    numbers.NumberStart = QStringLiteral("000101");
    numbers.NumberEnd = QStringLiteral("000103");
    const ChargePages numbered = build(numbers);
    const Page& n = numbered.pages.at(0);
    EXPECT_EQ(items(n, "lblRange"), QStringList{"000101 - 000103"});
    EXPECT_EQ(items(n, "fldBeginningBalance"), QStringList{"100.00"});
    EXPECT_EQ(items(n, "fldDeposits"), QStringList{" "});
    EXPECT_EQ(items(n, "fldEndingBalance"), QStringList{"100.00"});
    EXPECT_FALSE(items(n, "Label5").contains("POAs & Adjustments By Date Range"));
}

// When the charged total exceeds the unposted money, the report shows "Amount Due" with thousands
// and two decimals. Otherwise it shows "Account Credit" with the difference in a shorter form: 200
// - 150 prints as "50". An even account counts as due 0.00.
TEST_F(ChargeReports, SummaryAmountDueOrAccountCredit) {
    struct Case {
        const char* name;
        double unpaid, paidDoc;
        const char *unposted, *label, *amount, *charged, *paidTotal;
    } const cases[] = {
        {"credit", 150.00, 0, "200.00", "Account Credit", "50", "150.00", ""},
        {"due", 1234.50, 0, "0.00", "Amount Due", "1,234.50", "1234.50", ""},
        {"even", 200.00, 0, "200.00", "Amount Due", "0.00", "200.00", ""},
        {"all paid, money on account", 0, 10.00, "1,234.50", "Account Credit", "1234.5", "", "10.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rptCharge2 r(QString(), QDateTime::currentDateTime(), db(), 1);
        r.field("fldUnposted").text = QString::fromLatin1(c.unposted);
        QList<QVariantMap> rows;
        // Only nonzero amounts get a row; the paid case's row has Paid empty, which these reports
        // count as paid.
        if (c.unpaid != 0) rows << docRow("000101", "2005-01-03", c.unpaid, 0);
        if (c.paidDoc != 0) rows << docRow("000102", "2005-01-04", c.paidDoc, std::nullopt);   // Paid empty: paid
        r.setSource(RowSource::rows(rows));
        const Page page = r.run(ReportServices()).at(0);
        EXPECT_EQ(items(page, "lblAmountDue"), QStringList{c.label});
        EXPECT_EQ(items(page, "fldAmountDue"), QStringList{c.amount});
        EXPECT_EQ(items(page, "txtTotalCrg"), QStringList{c.charged});
        EXPECT_EQ(items(page, "txtTotalPaid"), QStringList{c.paidTotal});
        EXPECT_EQ(items(page, "fldUnposted"), QStringList{c.unposted});
    }
}

TEST_F(ChargeReports, SummaryOfTheMonthThroughTheRun) {
    county();
    const ChargePages built = build(january(1, 1));
    const Page& page = built.pages.at(0);
    EXPECT_EQ(items(page, "Label1").first(), "CUSTOMER CHARGE REPORT");
    EXPECT_EQ(items(page, "Field3"), (QStringList{"000101", "000102", "000103", "000104"}));   // paid and charged
    EXPECT_EQ(items(page, "txtGT"), QStringList{"33.00"});
    EXPECT_EQ(items(page, "txtTotalCrg"), QStringList{"21.00"});
    EXPECT_EQ(items(page, "txtTotalPaid"), QStringList{"12.00"});
    EXPECT_EQ(items(page, "fldUnposted"), QStringList{"100.00"});
    EXPECT_EQ(items(page, "lblAmountDue"), QStringList{"Account Credit"});
    // Credit of 100.00 - 21.00, in the credit's short form.
    EXPECT_EQ(items(page, "fldAmountDue"), QStringList{"79"});
    EXPECT_EQ(items(page, "lblOfficeName"), QStringList{"Recorder"});
    EXPECT_EQ(items(page, "fldType"), (QStringList{"POA", "ADJ", "POA", "POA"}));
    EXPECT_EQ(page.layout.orientation(), QPageLayout::Portrait);
}

TEST_F(ChargeReports, PreviewUnderOneKeyAndPrintOnTheReportPrinter) {
    county();
    ReportParams p = january(0, 1);
    // An empty return means no box was refused; no window and no wait callback are given.
    EXPECT_EQ(RunChargeReport(p, nullptr, {}), "");
    p.Customer = QStringLiteral("O'HARA LAW");
    EXPECT_EQ(RunChargeReport(p, nullptr, {}), "");
    ASSERT_EQ(output->calls.size(), 2);
    EXPECT_EQ(output->calls.at(1).kind, test::RecordingOutput::Call::Kind::Preview);
    EXPECT_EQ(output->calls.at(1).key, kChargePreviewKey);
    // The second preview carries only its own customer's pages, not those of the first run.
    EXPECT_EQ(printed(output->calls.at(1).pages, "lblCust"), QStringList{"O'HARA LAW"});   // its own pages only
    p.chkPrtPre = false;
    EXPECT_EQ(RunChargeReport(p, nullptr, {}), "");
    ASSERT_EQ(output->calls.size(), 3);
    EXPECT_EQ(output->calls.at(2).kind, test::RecordingOutput::Call::Kind::Print);
    // With preview off the pages are printed rather than previewed, to the target named FEE.
    EXPECT_EQ(output->calls.at(2).target.name, "FEE");
    EXPECT_TRUE(t.dialogs().messages().isEmpty());
}

TEST_F(ChargeReports, FailuresAreShownAndNothingGoesOut) {
    county();
    t.dialogs().setLenient(true);
    ReportParams p = january(0, 1);
    p.chkPrtPre = false;
    // Points the fee printer at a device name that is not found, so the run reports it in a
    // message.
    SetOption(QStringLiteral("PRINTERFEE"), QStringLiteral("NOPE"), QString());
    RunChargeReport(p, nullptr, {});
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Printer Device Name NOPE not found!"});
    t.dialogs().clear();
    // With the receipt table gone the run fails; one message names the table and nothing is
    // output.
    db().exec(QStringLiteral("DROP TABLE receipt"));
    p.chkPrtPre = true;
    RunChargeReport(p, nullptr, {});
    ASSERT_EQ(t.dialogs().texts().size(), 1);
    EXPECT_TRUE(t.dialogs().texts().first().contains(QLatin1String("receipt")));
    EXPECT_TRUE(output->calls.isEmpty());
    // A refusal names its box and runs nothing.
    t.dialogs().clear();
    p.Text1 = QStringLiteral("13/13/2005");
    bool waited = false;
    // A refused value returns the name of its box, and the wait callback is never invoked.
    EXPECT_EQ(RunChargeReport(p, nullptr, [&](bool) { waited = true; }), "Text1");
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Please Enter a Valid Date"});
    EXPECT_FALSE(waited);
}

TEST_F(ChargeReports, OnePdfOfLandscapeDetailAndPortraitStatementPages) {
    county();
    // The Detail run gives two landscape pages (both ACME TITLE rows), so the Statement's pages
    // are the third and fourth.
    PageList pages = build(january(0, 1)).pages;
    pages.append(build(january(2, 1)).pages);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/charges.pdf");
    ReportOutput out;
    ASSERT_TRUE(out.exportPdf(pages, path));
    const QString info = test::pdfInfo(path);
    // 792 x 612 points is Letter on its side, and 612 x 792 is Letter upright.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page +1 size: +792 x 612 pts")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page +4 size: +612 x 792 pts")))) << info.toStdString();
    // The extracted text separates pages with form feeds.
    const QStringList sheets = test::pdfText(path).split(QLatin1Char('\f'));
    EXPECT_TRUE(sheets.at(0).contains(QLatin1String("CUSTOMER CHARGE REPORT")));
    EXPECT_TRUE(sheets.at(0).contains(QLatin1String("Totals for Report")));
    EXPECT_TRUE(sheets.at(0).contains(QLatin1String("POAs & Adjustments By Date Range")));
    EXPECT_TRUE(sheets.at(2).contains(QLatin1String("CUSTOMER STATEMENT")));
    EXPECT_TRUE(sheets.at(2).contains(QLatin1String("Ending Balance:")));
    EXPECT_TRUE(sheets.at(2).contains(QLatin1String("-385.00")));
}

// The heading names the county and the office; with an office name of a few
// words it must still print whole, not cut at the edge of its box.
TEST_F(ChargeReports, TheOfficeHeadingFitsItsBoxOnEveryLayout) {
    county();
    SetOption(QStringLiteral("OFFICENAME"), QString(), QStringLiteral("Marlow County Recorder"));
    QImage device(16, 16, QImage::Format_RGB32);
    // 1440 / 0.0254 dots per metre is 1440 dots per inch, so one pixel is one twip and the
    // measured height compares directly with the box.
    device.setDotsPerMeterX(qRound(1440 / 0.0254));
    device.setDotsPerMeterY(qRound(1440 / 0.0254));
    for (int layout : {0, 1, 2}) {
        SCOPED_TRACE(layout);
        const PageList pages = build(january(layout, 1)).pages;
        ASSERT_FALSE(pages.isEmpty());
        const Item* heading = nullptr;
        for (const Item& it : pages.at(0).items)
            if (it.source == QLatin1String("lblCounty")) heading = &it;
        ASSERT_NE(heading, nullptr);
        // Whole, on as many lines as its box holds.
        EXPECT_EQ(QString(heading->text).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                  QStringLiteral("Marlow County Marlow County Recorder"));
        const QFontMetricsF m(TwipMetrics::twipFont(heading->font), &device);
        // Word-wrapped within the box's width with its own alignment; the wrapped height must fit
        // the box.
        const QRectF needed = m.boundingRect(heading->rect, Qt::TextWordWrap | int(heading->align), heading->text);
        EXPECT_LE(needed.height(), heading->rect.height()) << "box " << heading->rect.width() << " x "
                                                           << heading->rect.height() << " twips";
    }
}

TEST_F(ChargeReports, PrintReachesTheFeeQueueAsOneJob) {
    // Needs a real CUPS queue named FEE and is skipped without one.
    if (const QString why = test::CupsQueueMissing(QStringLiteral("FEE")); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    county();
    t.ctx().printers = std::make_unique<SystemPrinterCatalog>();
    t.ctx().reportOutput = std::make_unique<ReportOutput>();
    ReportParams p = january(2, 1);
    p.custAll = true;
    p.Customer.clear();
    p.chkPrtPre = false;
    // A second early, so a PDF written in the same second as the run still counts.
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
    RunChargeReport(p, nullptr, {});
    EXPECT_TRUE(t.dialogs().messages().isEmpty());
    const QStringList files = test::WaitForCupsPdfs(QStringLiteral("Customer_Charge_Report"), start, 1);
    ASSERT_EQ(files.size(), 1);
    const QString info = test::pdfInfo(files.first());
    // One job holding both charging customers' Statements, one portrait page each.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +2\\b")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("size: +612 x 792 pts")))) << info.toStdString();
    // Removes the captured PDF so the next run's wait does not find it.
    QFile::remove(files.first());
}

}  // namespace
}  // namespace orv
