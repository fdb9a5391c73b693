#pragma once
// A small county for the customer charge reports: customers with and without
// the charge right, two of one name and one with an apostrophe; documents
// charged, paid and cash, with empty and negative fee lines, in two
// departments; receipts of every kind before, inside, late on the end day of
// and after January 2005.
#include <gtest/gtest.h>

#include <optional>

#include "accounts/ChargeReports.h"
#include "core/Settings.h"
#include "platform/Money.h"
#include "support/ReportKit.h"
#include "support/TestRun.h"

namespace orv::test {

inline qlonglong Units(double amount) { return Money::parse(QString::number(amount, 'f', 4))->units(); }

class ChargeReportsFixture : public ::testing::Test {
protected:
    ChargeReportsFixture() {
        output = SetUpJournalRun(t.ctx(), db(), {"Recording", "Copies", "Certified"});
        SetOption(QStringLiteral("OFFICENAME"), QString(), QStringLiteral("Recorder"));
        SetOption(QStringLiteral("COUNTYADD1"), QString(), QStringLiteral("1 Court Square"));
        SetOption(QStringLiteral("COUNTYADD3"), QString(), QStringLiteral("Marlow, MT 59000"));
    }
    Database& db() { return t.db(); }

    void customer(qint64 id, const QString& name, double balance, bool charge = true) {
        db().exec(QStringLiteral("INSERT INTO address (CustID, Name, Add1, Add2, Add3, Balance, CustCrg) VALUES (?, ?, ?, "
                                 "'', 'Marlow', ?, ?)"),
                  {id, name, QStringLiteral("%1 Main St").arg(id), Units(balance), charge ? 1 : 0});
    }
    // A document of a customer; `paid` nullopt leaves Paid empty.
    void doc(const QString& number, qint64 cust, const QString& recDate, QList<std::optional<double>> charges,
             std::optional<double> paid, bool charged = true, const QString& dept = QStringLiteral("RECORDER"),
             const QString& group = QStringLiteral("DEED")) {
        DocBuilder b(db(), number);
        b.recDate(recDate).set("CustID", cust).set("Charged", charged).set("Department", dept).set("Group", group);
        b.set("Type", "WD").set("DocCreator", "clerk");
        if (paid) b.set("Paid", Units(*paid));
        for (int i = 0; i < 10; ++i) {
            const std::optional<double> c = i < charges.size() ? charges[i] : std::optional<double>(0.0);
            if (c) b.set(QStringLiteral("Charge%1").arg(i + 1), Units(*c));
        }
        b.grantor(QStringLiteral("GRANTOR ") + number).grantee(QStringLiteral("GRANTEE ") + number);
        b.write();
    }
    void receipt(qint64 cust, const QString& when, const QString& kind, double amount,
                 const QString& dept = QStringLiteral("RECORDER")) {
        db().exec(QStringLiteral("INSERT INTO receipt (RNumber, ReceiptNo, ReceiptDate, CustID, WhatFor, Amount, Department, "
                                 "CashCode, CheckNo) VALUES ('CASH', ?, ?, ?, ?, ?, ?, 'CC1', '101')"),
                  {++receiptNo_, when, cust, kind, Units(amount), dept});
    }

    // 7 "ACME TITLE" and 9 "O'HARA LAW" charge; 8 "ACME TITLE" shares 7's
    // name without the right; 5 "ZED CASH" may not charge.
    void county() {
        customer(7, QStringLiteral("ACME TITLE"), 100.00);
        customer(8, QStringLiteral("ACME TITLE"), 0, false);
        customer(9, QStringLiteral("O'HARA LAW"), 1234.50);
        customer(5, QStringLiteral("ZED CASH"), 0, false);
        doc("000100", 7, "2004-12-31", {99.00}, 0);                          // before
        doc("000101", 7, "2005-01-03", {12.50, 0.50}, 0);                    // charged
        doc("000102", 7, "2005-01-15", {std::nullopt, 5.00}, 5.00);          // paid, empty first line
        doc("000103", 7, "2005-01-31", {-2.00, 10.00}, 0, true, QStringLiteral("CLERK"), QStringLiteral("MORTGAGE"));
        doc("000104", 7, "2005-01-20", {7.00}, std::nullopt, false);         // cash, Paid empty
        doc("000105", 7, "2005-02-01", {40.00}, 0);                          // after
        doc("000201", 9, "2005-01-10", {20.00}, 0);
        db().exec(QStringLiteral("INSERT INTO Classes (ClassID, ClassName) VALUES (1, 'LAND')"));
        db().exec(QStringLiteral("INSERT INTO DocumentClasses (RNumber, ClassID) VALUES ('000101', 1), ('000103', 1)"));
        receipt(7, "2004-12-31 23:59:00", "POA", 1000.00);   // the day before
        receipt(7, "2005-01-02 09:00:00", "POA", 200.00);
        receipt(7, "2005-01-05 10:00:00", "RECEIPT", 30.00);
        receipt(7, "2005-01-06 10:00:00", "CHARGES", 40.00);
        receipt(7, "2005-01-07 11:00:00", "ADJ", -15.00);
        receipt(7, "2005-01-31 16:00:00", "POA", 1234.50);   // late on the end day
        receipt(7, "2005-01-12 08:00:00", "POA", 60.00, QStringLiteral("CLERK"));
        receipt(7, "2005-02-01 00:00:00", "POA", 500.00);    // after
        receipt(7, "2005-02-03 12:00:00", "ADJ", 25.00);
    }

    static ReportParams january(int layout = 0, int type = 1) {
        ReportParams p;
        p.Text1 = QStringLiteral("01/01/2005");
        p.Text2 = QStringLiteral("01/31/2005");
        p.Customer = QStringLiteral("ACME TITLE");
        p.optCCLayout = layout;
        p.crgOpt = type;
        p.tsReports = QStringLiteral("CUSTCHARGE");
        p.chkPrtPre = true;
        return p;
    }
    ChargePages build(const ReportParams& p) {
        ChargePages pages = BuildChargeReport(p);
        EXPECT_TRUE(pages.error.isEmpty()) << pages.error.toStdString();
        return pages;
    }

    TestRun t{TestRun::Data::Empty};
    RecordingOutput* output = nullptr;

private:
    int receiptNo_ = 0;
};

}  // namespace orv::test
