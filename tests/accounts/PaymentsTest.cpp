/*
 * Works through examples of paying a customer's charged documents, then checks the money-text
 * helpers. Each PayCase sets the customer's balance and documents. It then either posts a received
 * payment with PostPayment or pays from the balance with PayChargedDocuments, where Button and
 * Batch differ only in the last flag. The test compares the order of payment, the documents marked
 * paid, the end balance and the text, then calls expectTwinUntouched. The other tests cover
 * adjustments, rollback when a write fails, an unknown customer, formatting and reading amounts.
 */
#include <gtest/gtest.h>

#include "AccountsFixture.h"
#include "accounts/AccountText.h"
#include "accounts/Payments.h"

using namespace orv;
using namespace orv::test;

namespace {

// Post pays from money received, while Button and Batch pay from the balance.
enum class Op { Post, Button, Batch };

struct PayCase {
    const char* name;
    Op op;
    int balanceCents;
    int receivedCents;                // Post only
    // Each Doc gives a number, a date (null for none), a fee in cents and a paid value, with
    // nullopt for an empty column.
    std::vector<Doc> docs;
    // The order the documents are paid in, as read from the result.
    QStringList paidInOrder;
    int endBalanceCents;
    const char* text;                 // the money text the clerk or the log sees
};

// Lets gtest print a failing case by its name.
void PrintTo(const PayCase& c, std::ostream* os) { *os << c.name; }

const std::vector<Doc> k40_70_20 = {{"000101", "2024-02-01", 4000, 0},
                                   {"000102", "2024-02-02", 7000, 0},
                                   {"000103", "2024-02-03", 2000, 0}};

// Post stops at the first document the money does not cover: 100.00 pays 000101's 40.00, and the
// remaining 60.00 is short of 000102's 70.00, so 000103's 20.00 goes unpaid though it would fit.
// Batch pays past zero: 100.00 − 40.00 − 70.00 = −10.00. Post passes over a negative paid value
// and pays an empty one, while Button does the reverse.
const PayCase kCases[] = {
    {"PostPaysOldestAndStopsAtFirstNotCovered", Op::Post, 0, 10000, k40_70_20, {"000101"}, 6000, "$60.00"},
    {"PostStopsWhenMoneyIsExactlyUsed", Op::Post, 1000, 3000,
     {{"000101", "2024-02-01", 2500, 0}, {"000102", "2024-02-02", 1500, 0}, {"000103", "2024-02-03", 100, 0}},
     {"000101", "000102"}, 0, "$.00"},
    {"PostOnADebtPaysNothing", Op::Post, -10000, 3000, k40_70_20, {}, -7000, "-$70.00"},
    {"PostPassesOverNegativePaidAndPaysEmptyPaid", Op::Post, 0, 5000,
     {{"000101", "2024-02-01", 1000, -500}, {"000102", "2024-02-02", 1000, std::nullopt}}, {"000102"}, 4000,
     "$40.00"},
    {"PostPassesOverZeroAndEmptyFees", Op::Post, 0, 5000,
     {{"000101", "2024-02-01", 0, 0}, {"000102", "2024-02-02", std::nullopt, 0}, {"000103", "2024-02-03", 2000, 0}},
     {"000103"}, 3000, "$30.00"},
    {"PostWithoutDatesTakesUndatedFirst", Op::Post, 0, 2000,
     {{"000101", "2024-02-01", 2000, 0}, {"000102", nullptr, 2000, 0}}, {"000102"}, 0, "$.00"},

    {"ButtonPaysWhatTheBalanceCovers", Op::Button, 10000, 0, {{"000101", "2024-02-01", 4000, 0}, {"000102", "2024-02-02", 7000, 0}},
     {"000101"}, 6000,
     "Beginning Balance: $100.00\r\nEnding Balance: $60.00\r\nTotal Paid: $40.00\r\nDocuments Paid: 1\r\n000101\r\n"},
    {"BatchPaysEverything", Op::Batch, 10000, 0, {{"000101", "2024-02-01", 4000, 0}, {"000102", "2024-02-02", 7000, 0}},
     {"000101", "000102"}, -1000,
     "Beginning Balance: $100.00\r\nEnding Balance: -$10.00\r\nTotal Paid: $110.00\r\nDocuments Paid: 2\r\n"
     "000101\r\n000102\r\n"},
    {"ButtonWithNoMoneyChangesNothing", Op::Button, 0, 0, k40_70_20, {}, 0, "No changes made."},
    {"ButtonStopsAtExactlyZero", Op::Button, 4000, 0, k40_70_20, {"000101"}, 0,
     "Beginning Balance: $40.00\r\nEnding Balance: $0.00\r\nTotal Paid: $40.00\r\nDocuments Paid: 1\r\n000101\r\n"},
    {"ButtonPaysNegativePaidNeverEmptyPaid", Op::Button, 5000, 0,
     {{"000101", "2024-02-01", 1000, std::nullopt}, {"000102", "2024-02-02", 1000, -500}}, {"000102"}, 4000,
     "Beginning Balance: $50.00\r\nEnding Balance: $40.00\r\nTotal Paid: $10.00\r\nDocuments Paid: 1\r\n000102\r\n"},
    {"ButtonGoesOnPastAZeroSum", Op::Button, 5000, 0,
     {{"000101", "2024-02-01", 0, 0}, {"000102", "2024-02-02", std::nullopt, 0}, {"000103", "2024-02-03", 2000, 0}},
     {"000103"}, 3000,
     "Beginning Balance: $50.00\r\nEnding Balance: $30.00\r\nTotal Paid: $20.00\r\nDocuments Paid: 1\r\n000103\r\n"},
    {"SameDatePaidInNumberOrder", Op::Batch, 0, 0,
     {{"000124", "2024-02-01", 1000, 0}, {"000123", "2024-02-01", 1000, 0}}, {"000123", "000124"}, -2000,
     "Beginning Balance: $0.00\r\nEnding Balance: -$20.00\r\nTotal Paid: $20.00\r\nDocuments Paid: 2\r\n"
     "000123\r\n000124\r\n"},
    {"ThousandsInTheSummary", Op::Button, 123450, 0, {{"000101", "2024-02-01", 100000, 0}}, {"000101"}, 23450,
     "Beginning Balance: $1,234.50\r\nEnding Balance: $234.50\r\nTotal Paid: $1,000.00\r\nDocuments Paid: 1\r\n"
     "000101\r\n"},
};

class Paying : public AccountsFixture, public ::testing::WithParamInterface<PayCase> {};

TEST_P(Paying, PaysTheCustomersDocumentsByNumberOnly) {
    const PayCase& c = GetParam();
    setBalance(kCust, c.balanceCents);
    for (const Doc& d : c.docs) addDoc(kCust, d);
    QStringList paidOrder;
    if (c.op == Op::Post) {
        ReceiptValues r;
        r.whoTo = "O'BRIEN & SONS";
        r.whatFor = "POA";
        r.amount = Money::fromCents(c.receivedCents).toColumn();
        const PostResult p = PostPayment(t.db(), r, kCust, Money::fromCents(c.receivedCents));
        EXPECT_TRUE(p.customerFound);
        EXPECT_EQ(DollarsNoZero(p.remaining), QString(c.text));
        paidOrder = p.paid;
        EXPECT_EQ(sqlText(t.db(), "SELECT WhatFor FROM receipt WHERE ReceiptNo = ?", {p.receiptNo}), "POA");
    } else {
        const PayoffResult p = PayChargedDocuments(t.db(), kCust, c.op == Op::Batch);
        EXPECT_EQ(p.summary, QString(c.text));
        // Paid numbers are read back from the summary lines that start with "000", as every
        // document number here does.
        for (const QString& line : p.summary.split("\r\n"))
            if (line.startsWith("000")) paidOrder << line;
    }
    EXPECT_EQ(paidOrder, c.paidInOrder);
    // The documents stored as paid are compared as an ascending list, separately from the payment
    // order checked above.
    QStringList sorted = c.paidInOrder;
    sorted.sort();
    EXPECT_EQ(paidNumbers(kCust), sorted);
    EXPECT_EQ(balance(kCust), Money::fromCents(c.endBalanceCents));
    // A paid document holds its whole fee sum.
    for (const Doc& d : c.docs)
        if (c.paidInOrder.contains(d.rnumber)) EXPECT_EQ(paid(d.rnumber), Money::fromCents(*d.feeCents).toColumn());
    expectTwinUntouched();
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, Paying, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Accounts : public AccountsFixture {};

// A −12.50 adjustment on a 40.00 balance leaves 27.50 and stores an ADJ receipt.
TEST_F(Accounts, AnAdjustmentChangesOnlyThatCustomersBalance) {
    setBalance(kCust, 4000);
    ReceiptValues r;
    r.whatFor = "ADJ";
    bool found = false;
    const qint64 no = StoreAdjustment(t.db(), r, kCust, Money::fromCents(-1250), &found);
    EXPECT_TRUE(found);
    EXPECT_EQ(balance(kCust), Money::fromCents(2750));
    EXPECT_EQ(sqlText(t.db(), "SELECT WhatFor FROM receipt WHERE ReceiptNo = ?", {no}), "ADJ");
    expectTwinUntouched();
}

// The trigger makes the account update fail after documents have been marked paid. The throw must
// leave 000101 unpaid and no receipt row, so the payment's writes stand or fall together, and the
// batch path is checked the same way.
TEST_F(Accounts, AFailingPaymentLeavesNothingPaidAndNoReceipt) {
    addDoc(kCust, {"000101", "2024-02-01", 4000, 0});
    // An account row that refuses its update: the write fails after documents were paid.
    t.db().exec("CREATE TRIGGER refuse BEFORE UPDATE OF Balance ON address BEGIN SELECT RAISE(ABORT, 'held'); END");
    ReceiptValues r;
    EXPECT_THROW(PostPayment(t.db(), r, kCust, Money::fromCents(10000)), DbError);
    EXPECT_EQ(paid("000101"), Money::fromCents(0).toColumn());
    EXPECT_EQ(sqlText(t.db(), "SELECT count(*) FROM receipt"), "0");
    EXPECT_THROW(PayChargedDocuments(t.db(), kCust, true), DbError);
    EXPECT_EQ(paid("000101"), Money::fromCents(0).toColumn());
}

// For an unknown customer, PayChargedDocuments makes no changes and pays zero. PostPayment reports
// the customer not found and returns the whole 30.00 as remaining, but a receipt row is still
// written.
TEST_F(Accounts, AnUnknownCustomerIsPaidNothing) {
    const PayoffResult p = PayChargedDocuments(t.db(), 999, false);
    EXPECT_EQ(p.summary, kNoChangesMade);
    EXPECT_EQ(p.totalPaid, Money());
    ReceiptValues r;
    const PostResult post = PostPayment(t.db(), r, 999, Money::fromCents(3000));
    EXPECT_FALSE(post.customerFound);
    EXPECT_EQ(post.remaining, Money::fromCents(3000));
    EXPECT_EQ(sqlText(t.db(), "SELECT count(*) FROM receipt"), "1");
}

// DollarsNoZero drops the zero before the point only when there are no whole dollars ("$.50").
// GroupedAmount has no dollar sign, and a negative amount puts its minus before the dollar sign.
TEST(AccountText, Formats) {
    struct Case { int cents; const char* withZero; const char* noZero; const char* grouped; };
    for (const Case& c : {Case{0, "$0.00", "$.00", "0.00"}, Case{50, "$0.50", "$.50", "0.50"},
                          Case{123450, "$1,234.50", "$1,234.50", "1,234.50"}, Case{-1000, "-$10.00", "-$10.00", "-10.00"},
                          Case{123456789, "$1,234,567.89", "$1,234,567.89", "1,234,567.89"}}) {
        SCOPED_TRACE(c.cents);
        EXPECT_EQ(DollarsWithZero(Money::fromCents(c.cents)), c.withZero);
        EXPECT_EQ(DollarsNoZero(Money::fromCents(c.cents)), c.noZero);
        EXPECT_EQ(GroupedAmount(Money::fromCents(c.cents)), c.grouped);
    }
}

// LeadingAmount reads the number at the start and stops where the text stops being a number, so
// "12abc" gives 12.00, "1.2.3" gives 1.20 and "$5" gives 0. BoxAmount accepts "$5" but refuses
// text with leftover characters, and an empty string reads as 0 in both.
TEST(AccountText, ReadingAmounts) {
    struct Case { const char* text; int leadingCents; std::optional<int> boxCents; };
    for (const Case& c : {Case{"1,250.00", 125000, 125000}, Case{"12.50", 1250, 1250}, Case{"", 0, 0},
                          Case{"  1234.5", 123450, 123450}, Case{"12abc", 1200, std::nullopt},
                          Case{"abc", 0, std::nullopt}, Case{"-3.25", -325, -325}, Case{"$5", 0, 500},
                          Case{"1.2.3", 120, std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LeadingAmount(c.text), Money::fromCents(c.leadingCents));
        const auto box = BoxAmount(c.text);
        ASSERT_EQ(box.has_value(), c.boxCents.has_value());
        if (box) EXPECT_EQ(*box, Money::fromCents(*c.boxCents));
    }
    // PlainAmount shows a column value with its trailing zeros dropped, as in "12.5" and "100",
    // and an empty variant as an empty string.
    EXPECT_EQ(PlainAmount(Money::fromCents(1250).toColumn()), "12.5");
    EXPECT_EQ(PlainAmount(Money::fromCents(10000).toColumn()), "100");
    EXPECT_EQ(PlainAmount(Money::fromCents(-325).toColumn()), "-3.25");
    EXPECT_EQ(PlainAmount(QVariant()), "");
}

}  // namespace
