/*
 * A test fixture that writes customers and charged documents straight into the TestRun database
 * and reads balances and Paid values back. Money goes in and out through Money's column form,
 * given in cents. SetUp always adds two customers with the same name: kCust starts at 0, and kTwin
 * has 5.00 and one document, 009001, with Paid 0. A test acting on kCust by name can then call
 * expectTwinUntouched to check that the namesake kept both its balance and its Paid value.
 */
#pragma once
// A data folder with charging customers and their charged documents.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/Money.h"
#include "support/TestRun.h"

namespace orv::test {

struct Doc {
    const char* rnumber;
    const char* recDate;            // ISO, or nullptr
    // With a fee, Charge1 holds it. Without one, Charge1 is still 0, not empty.
    std::optional<int> feeCents;    // Charge1; nullopt leaves Charge2 empty
    std::optional<int> paidCents;   // nullopt: Paid empty
};

class AccountsFixture : public ::testing::Test {
protected:
    // Owns the database that every helper below writes to and reads from.
    TestRun t;
    // "O'BRIEN & SONS" twice: 7 is the customer of the cases, 8 shares its name.
    static constexpr qint64 kCust = 7;
    static constexpr qint64 kTwin = 8;

    void SetUp() override {
        addCustomer(kCust, "O'BRIEN & SONS", 0, true);
        addCustomer(kTwin, "O'BRIEN & SONS", 500, true);
        // The twin's document has a fee of 30.00, Paid 0 and a date well before the cases'
        // documents.
        addDoc(kTwin, {"009001", "2024-01-01", 3000, 0});
    }
    // CustCrg is 1 for a customer that may charge and 0 otherwise; the three address lines stay
    // blank.
    void addCustomer(qint64 id, const char* name, int balanceCents, bool charge) {
        t.db().exec("INSERT INTO address (CustID, Name, Add1, Add2, Add3, Balance, CustCrg) VALUES (?, ?, '', '', '', ?, ?)",
                    {id, QString::fromLatin1(name), Money::fromCents(balanceCents).toColumn(), charge ? 1 : 0});
    }
    void setBalance(qint64 id, int cents) {
        t.db().exec("UPDATE address SET Balance = ? WHERE CustID = ?", {Money::fromCents(cents).toColumn(), id});
    }
    void addDoc(qint64 cust, const Doc& d) {
        // The values follow the column list in order: RNumber, RecDate (NULL when nullptr),
        // CustID, Paid (NULL when nullopt), then the charge lines.
        QVariantList v{QString::fromLatin1(d.rnumber), d.recDate ? QVariant(QString::fromLatin1(d.recDate)) : QVariant(),
                       cust, d.paidCents ? Money::fromCents(*d.paidCents).toColumn() : QVariant()};
        v << (d.feeCents ? Money::fromCents(*d.feeCents).toColumn() : QVariant(qlonglong(0)));
        // Adds Charge2 to Charge10, nine values, so 14 values fill the 14 placeholders; Charged is
        // the literal 1.
        for (int i = 2; i <= 10; ++i)
            v << ((!d.feeCents && i == 2) ? QVariant() : QVariant(qlonglong(0)));
        t.db().exec("INSERT INTO document (RNumber, RecDate, CustID, Paid, Charge1, Charge2, Charge3, Charge4, Charge5, "
                    "Charge6, Charge7, Charge8, Charge9, Charge10, Charged) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                    "?, ?, 1)",
                    v);
    }
    Money balance(qint64 id) {
        return Money::fromColumn(t.db().scalar("SELECT Balance FROM address WHERE CustID = ?", {id}));
    }
    // Returns the raw column so a test can tell an empty Paid from a zero.
    QVariant paid(const char* rnumber) {
        return t.db().scalar("SELECT Paid FROM document WHERE RNumber = ?", {QString::fromLatin1(rnumber)});
    }
    // The numbers whose Paid is above 0, by number.
    QStringList paidNumbers(qint64 cust) {
        QStringList out;
        // In SQL, Paid > 0 leaves out both NULL and zero.
        for (const auto& r : t.db().select("SELECT RNumber FROM document WHERE CustID = ? AND Paid > 0 ORDER BY RNumber",
                                           {cust}))
            out << r.value(0).toString();
        return out;
    }
    void expectTwinUntouched() {
        EXPECT_EQ(balance(kTwin), Money::fromCents(500));
        // Compares against zero's column form, since paid() returns the raw column.
        EXPECT_EQ(paid("009001"), Money::fromCents(0).toColumn());
    }
};

}  // namespace orv::test
