// What the customer charge reports select: the refusals, the customers, each
// layout's documents under the dialog's criteria, the payments window and the
// statement's six totals.
#include "ChargeReportsFixture.h"

namespace orv {
namespace {

using test::ChargeReportsFixture;
using R = ChargeRequest::Refusal;

// Each test runs against the rows that county() puts in the fixture's database, so every customer
// id and document number expected below follows from that data.
class ChargeSelection : public ChargeReportsFixture {
protected:
    void SetUp() override { county(); }
    // Runs the query's SQL with its bound parameters and keeps the RNumber column in the order the
    // rows come back, so comparing with an expected list checks order as well as membership.
    QStringList numbers(const ChargeQuery& q) {
        QStringList out;
        for (const orv::Row& r : db().select(q.sql, q.params)) out << text(r, QStringLiteral("RNumber"));
        return out;
    }
};

// Each case goes through both CheckChargeRequest and BuildChargeReport, which must agree on the
// refusal, and a refused request must build no pages.
TEST_F(ChargeSelection, RefusalsComeInOrderWithTheBoxToFill) {
    // The case with no customer and no range expects Customer rather than Range, so the customer
    // check comes first. A date on one side with a number on the other passes. A start of
    // "13/45/2005" fails as StartDate rather than Range.
    struct Case {
        const char* name;
        bool all;
        const char *customer, *start, *end, *numberStart, *numberEnd;
        R refusal;
    } const cases[] = {
        {"no customer", false, "", "01/01/2005", "01/31/2005", "", "", R::Customer},
        {"no customer comes before no range", false, "", "", "", "", "", R::Customer},
        {"all customers need no name", true, "", "01/01/2005", "01/31/2005", "", "", R::None},
        {"no start", false, "ACME TITLE", "", "01/31/2005", "", "", R::Range},
        {"no end", true, "", "01/01/2005", "", "", "", R::Range},
        {"a start date with an end number", true, "", "01/01/2005", "", "", "000102", R::None},
        {"a start number with an end date", true, "", "", "01/31/2005", "000100", "", R::None},
        {"a start box holding no date", true, "", "13/45/2005", "01/31/2005", "", "", R::StartDate},
        {"an end box holding no date", true, "", "01/01/2005", "soon", "", "", R::EndDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportParams p;
        p.custAll = c.all;
        p.Customer = QString::fromLatin1(c.customer);
        p.Text1 = QString::fromLatin1(c.start);
        p.Text2 = QString::fromLatin1(c.end);
        p.NumberStart = QString::fromLatin1(c.numberStart);
        p.NumberEnd = QString::fromLatin1(c.numberEnd);
        EXPECT_EQ(CheckChargeRequest(p).refusal, c.refusal);
        const ChargePages built = BuildChargeReport(p);
        EXPECT_EQ(built.refusal, c.refusal);
        if (c.refusal != R::None) EXPECT_TRUE(built.pages.isEmpty());
    }
    // RefusalText gives the message shown and RefusalBox names the control to return to: a missing
    // range points at Text1, the start box, and a bad end date at Text2.
    EXPECT_EQ(RefusalText(R::Customer), "Please Enter a Customer!");
    EXPECT_EQ(RefusalText(R::Range), "Please Enter a Number or Date Range!");
    EXPECT_EQ(RefusalText(R::EndDate), "Please Enter a Valid Date");
    EXPECT_EQ(RefusalBox(R::Customer), "Customer");
    EXPECT_EQ(RefusalBox(R::Range), "Text1");
    EXPECT_EQ(RefusalBox(R::EndDate), "Text2");
}

TEST_F(ChargeSelection, CustomersByExactNameOrEveryChargeCustomerInNameOrder) {
    customer(3, QStringLiteral("ACME TITLE"), 0);   // a tie of names goes by number
    // Expected ids are in returned order: names ascend and equal names go by number, so the two
    // ACME TITLE rows give 3 then 7. The first case includes 8, which the all-customers case
    // leaves out, so a lookup by name does not filter on the charge flag.
    struct Case {
        const char* name;
        bool all;
        QString customer;
        QList<qint64> ids;
    } const cases[] = {
        {"every row of the name, charge right or not", false, QStringLiteral("ACME TITLE"), {3, 7, 8}},
        {"a name with an apostrophe", false, QStringLiteral("O'HARA LAW"), {9}},
        {"names compare without regard to case", false, QStringLiteral("o'hara law"), {9}},
        {"no such name", false, QStringLiteral("NOBODY"), {}},
        {"all: the charge customers only, the name box ignored", true, QStringLiteral("ZED CASH"), {3, 7, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportParams p;
        p.custAll = c.all;
        p.Customer = c.customer;
        QList<qint64> ids;
        for (const ChargeCustomer& cu : ChargeCustomers(db(), p)) ids << cu.custId;
        EXPECT_EQ(ids, c.ids);
    }
}

// Every case asks for customer 7's documents under the name ACME TITLE. The flag false selects for
// the Detail and Summary layouts and true for the Statement, which in the month drops 000104.
TEST_F(ChargeSelection, EachLayoutsDocumentsUnderTheCriteria) {
    // The numbers-only case takes 000100 through 000103 with both ends included. A start number
    // with an end date gives 000103 and 000104. The group " deed " matches as "deed". A user of
    // CLERK leaves the month's list unchanged in this data.
    struct Case {
        const char* name;
        const char *start, *end, *numberStart, *numberEnd, *dept, *group, *user;
        long classId;
        QStringList all, charged;   // Detail and Summary; Statement
    } const cases[] = {
        {"the month", "01/01/2005", "01/31/2005", "", "", "", "", "", 0,
         {"000101", "000102", "000103", "000104"}, {"000101", "000102", "000103"}},
        {"a department", "01/01/2005", "01/31/2005", "", "", "clerk", "", "", 0, {"000103"}, {"000103"}},
        {"a group, trimmed", "01/01/2005", "01/31/2005", "", "", "", " deed ", "", 0,
         {"000101", "000102", "000104"}, {"000101", "000102"}},
        {"a class", "01/01/2005", "01/31/2005", "", "", "", "", "", 1, {"000101", "000103"}, {"000101", "000103"}},
        {"a user", "01/01/2005", "01/31/2005", "", "", "", "", "CLERK", 0,
         {"000101", "000102", "000103", "000104"}, {"000101", "000102", "000103"}},
        {"a start date with an end number", "01/01/2005", "", "", "000102", "", "", "", 0,
         {"000101", "000102"}, {"000101", "000102"}},
        {"numbers only, compared as text", "", "", "000100", "000103", "", "", "", 0,
         {"000100", "000101", "000102", "000103"}, {"000100", "000101", "000102", "000103"}},
        {"a start number with an end date", "", "01/31/2005", "000103", "", "", "", "", 0,
         {"000103", "000104"}, {"000103"}},
        {"an apostrophe in a filter selects nothing", "01/01/2005", "01/31/2005", "", "", "", "O'NEIL", "", 0, {}, {}},
        {"a star in a filter selects nothing", "01/01/2005", "01/31/2005", "", "", "", "*", "", 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportParams p;
        p.Customer = QStringLiteral("ACME TITLE");
        p.Text1 = QString::fromLatin1(c.start);
        p.Text2 = QString::fromLatin1(c.end);
        p.NumberStart = QString::fromLatin1(c.numberStart);
        p.NumberEnd = QString::fromLatin1(c.numberEnd);
        p.Department = QString::fromLatin1(c.dept);
        p.TextType = QString::fromLatin1(c.group);
        p.cboUsers = QString::fromLatin1(c.user);
        p.lSelectedClassID = c.classId;
        const ChargeRequest q = CheckChargeRequest(p);
        // Every case here is a valid request, so a refusal stops the case before the document
        // queries run.
        ASSERT_EQ(q.refusal, R::None);
        EXPECT_EQ(numbers(ChargeDocuments(p, q, 7, false)), c.all);
        EXPECT_EQ(numbers(ChargeDocuments(p, q, 7, true)), c.charged);
    }
}

TEST_F(ChargeSelection, PaymentsCoverWholeDaysOfTheirKindsAndDepartment) {
    // Each row is shown as the first ten characters of its ReceiptDate, the day, plus its WhatFor,
    // so date order and kind are checked together.
    auto dates = [&](const ReportParams& p, const QStringList& kinds) {
        QStringList out;
        const ChargeQuery q = ChargePayments(p, CheckChargeRequest(p), 7, kinds);
        for (const orv::Row& r : db().select(q.sql, q.params))
            out << text(r, QStringLiteral("ReceiptDate")).left(10) + QLatin1Char(' ') + text(r, QStringLiteral("WhatFor"));
        return out;
    };
    ReportParams p = january();
    // The Detail kinds add RECEIPT, and the Statement kinds leave out the 2005-01-05 RECEIPT row.
    const QStringList detail{"POA", "RECEIPT", "ADJ"}, statement{"POA", "ADJ"};
    // Both the 2005-01-02 and the 2005-01-31 rows appear, so the window takes in the first and
    // last days whole.
    EXPECT_EQ(dates(p, detail), (QStringList{"2005-01-02 POA", "2005-01-05 RECEIPT", "2005-01-07 ADJ", "2005-01-12 POA",
                                             "2005-01-31 POA"}));
    EXPECT_EQ(dates(p, statement), (QStringList{"2005-01-02 POA", "2005-01-07 ADJ", "2005-01-12 POA", "2005-01-31 POA"}));
    // The recorder department drops only the 2005-01-12 POA row.
    p.Department = QStringLiteral("recorder");
    EXPECT_EQ(dates(p, statement), (QStringList{"2005-01-02 POA", "2005-01-07 ADJ", "2005-01-31 POA"}));
}

// Each total has a to-date figure and a period figure, and the gap between them is what came
// before the period: POA 1994.50 − 1494.50 = 500.00, and ADJ 10.00 − (−15.00) = 25.00.
TEST_F(ChargeSelection, StatementTotalsOfThePeriodAndToDate) {
    struct Case {
        const char* name;
        ReportParams p;
        double poaTotal, poaRange, adjTotal, adjRange, chargesTotal, chargesRange;
    };
    // Each case starts from january(2) and changes one box. oneDate keeps the start date but ends
    // on a number, which the selection test accepts, yet here it zeroes all six totals.
    ReportParams month = january(2), dept = january(2), oneDate = january(2), star = january(2);
    dept.Department = QStringLiteral("CLERK");
    oneDate.Text2.clear();
    oneDate.NumberEnd = QStringLiteral("000199");
    star.TextType = QStringLiteral("*");
    // A star in the group box zeroes only the charges, while POA and ADJ keep the month's figures,
    // so the group filter reaches only the charge sums.
    const Case cases[] = {
        // An empty first fee line counts as 0; the paid charged document counts in full.
        {"the month", month, 1994.50, 1494.50, 10.00, -15.00, 66.00, 26.00},
        {"a department", dept, 60.00, 60.00, 0, 0, 8.00, 8.00},
        {"one date missing: all six 0", oneDate, 0, 0, 0, 0, 0, 0},
        {"a star in the group box sums nothing", star, 1994.50, 1494.50, 10.00, -15.00, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StatementTotals t = ReadStatementTotals(db(), c.p, CheckChargeRequest(c.p), 7);
        EXPECT_EQ(t.poaTotal.units(), test::Units(c.poaTotal));
        EXPECT_EQ(t.poaRange.units(), test::Units(c.poaRange));
        EXPECT_EQ(t.adjTotal.units(), test::Units(c.adjTotal));
        EXPECT_EQ(t.adjRange.units(), test::Units(c.adjRange));
        EXPECT_EQ(t.chargesTotal.units(), test::Units(c.chargesTotal));
        EXPECT_EQ(t.chargesRange.units(), test::Units(c.chargesRange));
    }
    // Any other kind sums both.
    const ReportParams p = january(2);
    // A lower-case "poa" still returns the period's POA sum, 1494.50, as in poaRange. The unknown
    // kind "X" returns POA plus ADJ for the period: 1494.50 + (−15.00) = 1479.50.
    EXPECT_EQ(GetReceiptTotal(db(), p, CheckChargeRequest(p), 7, QStringLiteral("poa"), false).units(), test::Units(1494.50));
    EXPECT_EQ(GetReceiptTotal(db(), p, CheckChargeRequest(p), 7, QStringLiteral("X"), false).units(), test::Units(1479.50));
}

}  // namespace
}  // namespace orv
