#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cstdio>
#include <functional>

#include "AccountsFixture.h"
#include "accounts/PayoffBatch.h"
#include "support/ForeignLock.h"
#include "support/ProgramRun.h"

using namespace orv;
using namespace orv::test;

namespace {

const QByteArray kRule(49, '-');

class PayoffBatch : public AccountsFixture {
protected:
    void SetUp() override {
        AccountsFixture::SetUp();
        setBalance(kCust, 10000);
        addDoc(kCust, {"000102", "2024-02-02", 7000, 0});
        addDoc(kCust, {"000101", "2024-02-01", 4000, 0});
        // Not a charging customer: never visited.
        addCustomer(40, "AARDVARK TITLE", 100000, false);
        addDoc(40, {"000200", "2024-01-01", 1000, 0});
        QDir(t.path("data/logs")).removeRecursively();
    }
    QByteArray log() {
        QFile f(PayoffLogPath(t.ctx().sDataPath, QDate(2026, 12, 13)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no log)");
    }
};

const QByteArray kFirstRun = kRule + "\r\n"
                             "---- Begin Payoff Routine 12/13/2026 10:30:00 AM\r\n"
                             "\r\n"
                             "> Customer: O'BRIEN & SONS [CustomerID: 7]\r\n"
                             "Beginning Balance: $100.00\r\n"
                             "Ending Balance: -$10.00\r\n"
                             "Total Paid: $110.00\r\n"
                             "Documents Paid: 2\r\n"
                             "000101\r\n"
                             "000102\r\n"
                             "\r\n\r\n\r\n"
                             "> Customer: O'BRIEN & SONS [CustomerID: 8]\r\n"
                             "Beginning Balance: $5.00\r\n"
                             "Ending Balance: -$25.00\r\n"
                             "Total Paid: $30.00\r\n"
                             "Documents Paid: 1\r\n"
                             "009001\r\n"
                             "\r\n\r\n\r\n"
                             "Total payoff amount: $140.00\r\n"
                             "\r\n"
                             "---- End Payoff Routine 12/13/2026 10:30:00 AM\r\n" +
                             kRule + "\r\n\r\n\r\n\r\n";

TEST_F(PayoffBatch, TheLogByteForByteAndASecondRunAppended) {
    EXPECT_TRUE(RunPayoffBatch());
    EXPECT_EQ(log(), kFirstRun);
    EXPECT_EQ(balance(40), Money::fromCents(100000));
    EXPECT_EQ(paid("000200"), Money::fromCents(0).toColumn());

    t.clock().set(QDateTime(QDate(2026, 12, 13), QTime(14, 5, 7)));
    EXPECT_TRUE(RunPayoffBatch());
    EXPECT_EQ(log(), kFirstRun + kRule + "\r\n---- Begin Payoff Routine 12/13/2026 2:05:07 PM\r\n\r\n"
                                         "Total payoff amount: $0.00\r\n\r\n"
                                         "---- End Payoff Routine 12/13/2026 2:05:07 PM\r\n" +
                         kRule + "\r\n\r\n\r\n\r\n");
}

TEST_F(PayoffBatch, ACustomerThatFailsIsLoggedAndTheRunGoesOn) {
    t.db().exec("CREATE TRIGGER held BEFORE UPDATE OF Paid ON document WHEN OLD.CustID = 7 "
                "BEGIN SELECT RAISE(ABORT, 'row held by another workstation'); END");
    EXPECT_FALSE(RunPayoffBatch());
    const QString text = QString::fromLatin1(log());
    EXPECT_TRUE(text.contains("> Customer: O'BRIEN & SONS [CustomerID: 7]\r\n> Error: ")) << text.toStdString();
    EXPECT_TRUE(text.contains("row held by another workstation"));
    EXPECT_TRUE(text.contains("> Customer: O'BRIEN & SONS [CustomerID: 8]\r\nBeginning Balance: $5.00"));
    EXPECT_TRUE(text.contains("Total payoff amount: $30.00\r\n"));
    // Nothing of the failed customer was paid, and its money is whole.
    EXPECT_EQ(balance(kCust), Money::fromCents(10000));
    EXPECT_TRUE(paidNumbers(kCust).isEmpty());
}

// The program itself, started with the switch and no display at all.
class PayoffProgram : public PayoffBatch {
protected:
    int runProgram(QString* err) { return RunProgramWithoutDisplay(t, "-docpayoff", err); }
    QString todaysLog() {
        QFile f(PayoffLogPath(t.path("data"), QDate::currentDate()));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

TEST_F(PayoffProgram, PaysEveryChargingCustomerAndEnds) {
    QString err;
    EXPECT_EQ(runProgram(&err), 0) << err.toStdString();
    EXPECT_EQ(balance(kCust), Money::fromCents(-1000));
    EXPECT_EQ(paidNumbers(kCust), QStringList({"000101", "000102"}));
    const QString text = todaysLog();
    EXPECT_TRUE(text.startsWith(QString(49, '-') + "\r\n---- Begin Payoff Routine ")) << text.toStdString();
    EXPECT_TRUE(text.contains("\r\nTotal payoff amount: $140.00\r\n"));
}

TEST_F(PayoffProgram, EndsWithAFailureStatusWhenACustomerFailed) {
    t.db().exec("CREATE TRIGGER held BEFORE UPDATE OF Paid ON document WHEN OLD.CustID = 8 "
                "BEGIN SELECT RAISE(ABORT, 'row held'); END");
    QString err;
    EXPECT_EQ(runProgram(&err), 1) << err.toStdString();
    EXPECT_TRUE(todaysLog().contains("> Error: "));
    EXPECT_EQ(balance(kCust), Money::fromCents(-1000));
}

// Nothing of the run was stored: the balances and the paid amounts.
QString paymentState(TestRun& t) {
    QStringList out;
    for (const char* sql : {"SELECT CustID || ':' || coalesce(Balance, '~') FROM address ORDER BY rowid",
                            "SELECT RNumber || ':' || coalesce(Paid, '~') FROM document ORDER BY rowid"})
        for (const Row& r : t.db().select(sql)) out << r.value(0).toString();
    return out.join(',');
}

// Another workstation holds the database through the whole run: the run
// tries three times, waiting for the lock each time, logs the lock, closes
// its log and fails, with nothing paid.
TEST_F(PayoffProgram, ALockHeldThroughTheRunIsLoggedAndEndsItWithStatusOne) {
    const QString before = paymentState(t);
    ForeignLock lock(t.path("data/Vantrel.mdb"));
    lock.take();
    QString err;
    EXPECT_EQ(RunProgramWithoutDisplay(t, "-docpayoff", &err, {"ORVANDEL_BUSY_WAIT_MS=200"}, &lock), 1)
        << err.toStdString();
    const QString text = todaysLog();
    EXPECT_TRUE(text.contains("---- Begin Payoff Routine ")) << text.toStdString();
    EXPECT_TRUE(text.contains("\r\n> Error: Vantrel.mdb stayed locked by another workstation: tried 3 times, waiting "
                              "200 ms for the lock each time (database is locked).\r\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("\r\nTotal payoff amount: $0.00\r\n\r\n---- End Payoff Routine ")) << text.toStdString();
    EXPECT_EQ(paymentState(t), before);
}

// A damaged page under a table the run reads: the run logs the error, closes
// its log and ends with status 1, in bounded time (the runner gives up after
// 30 s), with nothing half-written.
TEST_F(PayoffProgram, DamagedPagesAreLoggedAndEndTheRunWithStatusOne) {
    WithEachTableDamaged(t, {"address", "document"}, [&](const QString& table) {
        QString err;
        EXPECT_EQ(RunProgramWithoutDisplay(t, "-docpayoff", &err), 1) << err.toStdString();
        const QString text = todaysLog();
        EXPECT_TRUE(text.contains("\r\n> Error: database disk image is malformed")) << text.toStdString();
        EXPECT_TRUE(text.contains("\r\n---- End Payoff Routine ")) << text.toStdString();
        // Each customer's payment is one transaction: no balance moved.
        if (table == QLatin1String("document")) {
            EXPECT_EQ(balance(kCust), Money::fromCents(10000));
        }
    });
}

// A database at another schema version than the program's: the run checks
// it before it reads anything else, logs both versions, ends with status 1
// and leaves the file byte for byte as it was.
TEST_F(PayoffProgram, ADatabaseOfAnotherVersionIsRefusedWithNothingWritten) {
    test::WithEachOtherVersion(t, [&](const QString& words, const QByteArray& before) {
        QString err;
        EXPECT_EQ(runProgram(&err), 1) << err.toStdString();
        EXPECT_EQ(test::FileBytes(t.path("data/Vantrel.mdb")), before) << "the database was written to";
        const QString text = todaysLog();
        EXPECT_TRUE(text.contains("\r\n\r\n> Error: " + words)) << text.toStdString();
        EXPECT_TRUE(text.contains("\r\nTotal payoff amount: $0.00\r\n\r\n---- End Payoff Routine ")) << text.toStdString();
    });
}

// The log cannot take the run's lines: a full disk (the log stands on
// /dev/full, whose every write fails as a full disk's does) or a folder at
// its place. The run pays nothing, says why on the standard error and ends
// with status 1.
TEST_F(PayoffProgram, ALogThatCannotBeWrittenPaysNothingAndSaysWhyOnTheStandardError) {
    const QString path = PayoffLogPath(t.path("data"), QDate::currentDate());
    const QString before = paymentState(t);
    test::WithEachUnwritableLog(t, path, [&](bool fullDisk) {
        const QString words = fullDisk ? "could not be written: No space left on device." : "could not be opened: ";
        QString err;
        EXPECT_EQ(runProgram(&err), 1) << err.toStdString();
        EXPECT_TRUE(err.contains("Orvandel: The log " + path + " " + words)) << err.toStdString();
        EXPECT_TRUE(err.contains("Nothing was paid.")) << err.toStdString();
        EXPECT_EQ(paymentState(t), before);
    });
}

}  // namespace
