#pragma once
// Documents to be mailed back, on an empty data folder: each with its
// recording date, return-to block and returned date.
#include <QVariant>
#include <gtest/gtest.h>

#include "support/ReportKit.h"
#include "support/TestRun.h"

namespace orv::test {

// The current year the runs are given (for two-digit years).
constexpr int kYear = 2026;

struct ReturnDoc {
    QString number;
    QString recDate;   // ISO
    QVariant returnTo;
    QVariant add1 = {}, add2 = {}, add3 = {};
    QVariant returned = {};
};

class ReturnFixture : public ::testing::Test {
protected:
    ReturnFixture() : t(TestRun::Data::Empty) {}
    void add(const ReturnDoc& d) {
        DocBuilder(t.db(), d.number)
            .recDate(d.recDate)
            .set("ReturnTo", d.returnTo)
            .set("Add1", d.add1)
            .set("Add2", d.add2)
            .set("Add3", d.add3)
            .set("Returned", d.returned)
            .set("Type", "DEED")
            .set("RBook", "12")
            .set("RPage", "0034")
            .set("CngSent", "S")
            .write();
    }
    // JONES, SMITH twice (two addresses), ADAMS returned, O'BRIEN, a document without a name.
    void seed() {
        add({"000101", "2005-03-01", "JONES", "1 Main St", "Apt 2", "Marlow"});
        add({"000102", "2005-03-02", "SMITH", "2 Oak St", {}, "Marlow"});
        add({"000103", "2005-03-03", "SMITH", "1 Elm St", {}, "Marlow"});
        add({"000104", "2005-03-04", "ADAMS", "4 Pine St", {}, "Marlow", "2005-03-10"});
        add({"000150", "2005-04-01", "O'BRIEN", "5 Ash St"});
        add({"000200", "2005-04-02", {}});
    }
    QString returned(const QString& number) {
        return sqlText(t.db(), "SELECT Returned FROM document WHERE RNumber = ?", {number});
    }
    TestRun t;
};

}  // namespace orv::test
