/*
 * Exercises customer and receipt numbering, customer editing, deletion and name lookup, and the
 * checks run on the receipt boxes before anything is stored. Some tests build their own TestRun;
 * others use the Register fixture with its sample customers. Numbers must be the highest plus one,
 * refused when repeated, and unique even when two worker processes add rows at the same moment.
 */
#include <gtest/gtest.h>

#include <QProcess>

#include "AccountsFixture.h"
#include "accounts/CustomerBook.h"
#include "accounts/ReceiptRegister.h"
#include "core/Schema.h"

using namespace orv;
using namespace orv::test;

namespace {

class Register : public AccountsFixture {};

TEST(AccountNumbers, CustomersAndReceiptsTakeTheHighestPlusOne) {
    struct Case { const char* name; std::vector<int> taken; qint64 next; };
    // Gaps are not reused, 3, 7 and 12 give 13, and the order rows were inserted in does not
    // matter. An empty table gives 1.
    for (const Case& c : {Case{"empty", {}, 1}, Case{"with gaps", {3, 7, 12}, 13}, Case{"unordered", {12, 3, 7}, 13}}) {
        SCOPED_TRACE(c.name);
        TestRun t;
        t.db().exec("DELETE FROM address");
        for (int n : c.taken) {
            t.db().exec("INSERT INTO address (CustID, Name) VALUES (?, 'X')", {n});
            t.db().exec("INSERT INTO receipt (ReceiptNo) VALUES (?)", {n});
        }
        // A customer row with no number must not upset the highest-plus-one result.
        t.db().exec("INSERT INTO address (CustID, Name) VALUES (NULL, 'no number')");
        CustomerEntry e;
        e.name = "NEW";
        EXPECT_EQ(AddCustomer(t.db(), e), c.next);
        EXPECT_EQ(StoreReceipt(t.db(), ReceiptValues{}), c.next);
    }
}

TEST(AccountNumbers, ARepeatedNumberIsRefusedByTheDatabase) {
    TestRun t;
    // A fresh run already has a customer 1, so inserting 1 again is refused by the database.
    EXPECT_THROW(t.db().exec("INSERT INTO address (CustID, Name) VALUES (1, 'again')"), DbError);
    t.db().exec("INSERT INTO receipt (ReceiptNo) VALUES (5)");
    EXPECT_THROW(t.db().exec("INSERT INTO receipt (ReceiptNo) VALUES (5)"), DbError);
}

TEST(AccountNumbers, ABookThatAlreadyRepeatsANumberStillOpensAndNumbersOn) {
    TestRun t;
    // Dropping the unique index and then inserting a second 3 gives a book that already repeats a
    // number.
    t.db().exec("DROP INDEX ux_address_custid");
    t.db().exec("INSERT INTO address (CustID, Name) VALUES (3, 'TWIN OF 3')");
    // createIndexes returns no messages for it and puts an index named ix_address_custid in its
    // place. Numbering then goes on from 3 to 4.
    EXPECT_TRUE(Schema::createIndexes(t.db()).isEmpty());   // the clerk is not troubled at start-up
    EXPECT_EQ(sqlText(t.db(), "SELECT count(*) FROM sqlite_master WHERE name = 'ix_address_custid'"), "1");
    CustomerEntry e;
    e.name = "NEXT";
    EXPECT_EQ(AddCustomer(t.db(), e), 4);
}

TEST(AccountNumbers, TwoWorkstationsAtOnceNeverShareANumber) {
    TestRun t;
    t.db().exec("DELETE FROM address");
    const QString go = t.path("go");
    const int each = 40;
    std::vector<std::unique_ptr<QProcess>> workers;
    // Each worker adds 40 customers and 40 receipts to the same database file, once the go file
    // exists.
    for (const char* name : {"A", "B"}) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(ORV_BIN_DIR "/accounts_worker"),
                 {t.db().fileName(), QString::number(each), go, QString::fromLatin1(name)});
        ASSERT_TRUE(p->waitForStarted(10000));
        QByteArray out;
        // Output is read until the worker prints "ready", so both workers are waiting before they
        // are released.
        while (!out.contains("ready")) {
            ASSERT_TRUE(p->waitForReadyRead(30000));
            out += p->readAllStandardOutput();
        }
        workers.push_back(std::move(p));
    }
    // Creating the go file releases both workers at once.
    QFile(go).open(QIODevice::WriteOnly);
    for (auto& p : workers) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    // 80 distinct numbers in 80 rows with a maximum of 80: no number repeated and none skipped.
    EXPECT_EQ(sqlText(t.db(), "SELECT count(DISTINCT CustID) || '/' || count(*) || '/' || max(CustID) FROM address"),
              "80/80/80");
    EXPECT_EQ(sqlText(t.db(), "SELECT count(DISTINCT ReceiptNo) || '/' || count(*) || '/' || max(ReceiptNo) FROM receipt"),
              "80/80/80");
}

TEST_F(Register, EditingKeepsABalanceBookedMeanwhile) {
    auto stored = CustomerByNumber(t.db(), kCust);
    ASSERT_TRUE(stored);
    setBalance(kCust, 2500);   // a payment taken at another workstation
    CustomerEntry e{"O'BRIEN AND SONS", "1 MAIN", "", "", Money(), true};
    // With no balance given, the update keeps the 25.00 booked after the row was read.
    ASSERT_TRUE(UpdateCustomer(t.db(), *stored, e, std::nullopt));
    EXPECT_EQ(balance(kCust), Money::fromCents(2500));
    EXPECT_EQ(sqlText(t.db(), "SELECT Name FROM address WHERE CustID = 7"), "O'BRIEN AND SONS");
    // A balance that is given replaces it.
    ASSERT_TRUE(UpdateCustomer(t.db(), *stored, e, Money::fromCents(125000)));
    EXPECT_EQ(balance(kCust), Money::fromCents(125000));
    t.db().exec("DELETE FROM address WHERE CustID = 7");
    // Once the customer is gone, the update reports failure.
    EXPECT_FALSE(UpdateCustomer(t.db(), *stored, e, std::nullopt));
}

TEST_F(Register, ACustomerWithDocumentsReceiptsOrMoneyStays) {
    struct Case { const char* name; const char* setup; bool deleted; };
    for (const Case& c : {Case{"documents", "INSERT INTO document (RNumber, CustID) VALUES ('000500', 20)", false},
                          Case{"receipts", "INSERT INTO receipt (ReceiptNo, CustID) VALUES (1, 20)", false},
                          Case{"money", "UPDATE address SET Balance = 100 WHERE CustID = 20", false},
                          Case{"nothing", "SELECT 1", true}}) {
        SCOPED_TRACE(c.name);
        // Customer 20 and everything tied to it are cleared before each case, so the cases do not
        // see one another's rows.
        t.db().exec("DELETE FROM address WHERE CustID = 20");
        t.db().exec("DELETE FROM document WHERE CustID = 20");
        t.db().exec("DELETE FROM receipt");
        addCustomer(20, "SOLO", 0, true);
        t.db().exec(c.setup);
        const auto row = CustomerByNumber(t.db(), 20);
        ASSERT_TRUE(row);
        // A document, a receipt or a non-zero balance each keep the customer and yield refusal
        // text. With none of them, the text is empty and the row is deleted.
        const QString refusal = DeleteCustomer(t.db(), *row);
        EXPECT_EQ(refusal.isEmpty(), c.deleted) << refusal.toStdString();
        EXPECT_EQ(CustomerByNumber(t.db(), 20).has_value(), !c.deleted);
    }
}

TEST_F(Register, NamesWithApostrophesAndCaseAreFound) {
    addCustomer(30, "D'ARCY O'NEIL'", 0, false);
    // Lookup ignores case and handles apostrophes, but needs the whole name: "O'BRIEN" finds
    // nothing.
    const auto found = FindCustomer(t.db(), "d'arcy o'neil'");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->custId.toLongLong(), 30);
    // Two of one name: the first stored.
    EXPECT_EQ(FindCustomer(t.db(), "O'BRIEN & SONS")->custId.toLongLong(), kCust);
    EXPECT_FALSE(FindCustomer(t.db(), "O'BRIEN"));
}

TEST(ReceiptBoxes, CheckedBeforeAnythingIsStored) {
    struct Case { const char* name; const char* date; const char* time; const char* amount; const char* stored; };
    // The amount is scaled to ten-thousandths: "1,234.50" becomes 12345000. A date alone is stored
    // at midnight. A time without a date, an unreadable date or time, or a non-money amount each
    // give a message instead of values.
    for (const Case& c : {Case{"date and time", "03/08/2005", "2:15:30 PM", "1,234.50", "2005-03-08 14:15:30|12345000"},
                          Case{"all empty", "", "", "", "|"},
                          Case{"date alone", "03/08/2005", "", "5", "2005-03-08 00:00:00|50000"},
                          Case{"unreadable time", "03/08/2005", "25:99", "5", nullptr},
                          Case{"unreadable date", "13/45/2005", "", "5", nullptr},
                          Case{"time without date", "", "2:15 PM", "5", nullptr},
                          Case{"amount not money", "03/08/2005", "", "12abc", nullptr}}) {
        SCOPED_TRACE(c.name);
        ReceiptEntry e;
        e.date = c.date;
        e.time = c.time;
        e.amount = c.amount;
        const auto checked = CheckReceipt(e);
        if (!c.stored) {
            EXPECT_TRUE(std::holds_alternative<QString>(checked));
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<ReceiptValues>(checked));
        const ReceiptValues& v = std::get<ReceiptValues>(checked);
        EXPECT_EQ(v.receiptDate.toString() + "|" + v.amount.toString(), QString(c.stored));
    }
}

// What the Date button and the entry window's Receipt button put in the boxes.
TEST(ReceiptBoxes, TheWorkstationsOwnFormsAreStored) {
    // The date and time are written in the system's short date and long time formats and must read
    // back to the same moment.
    const QLocale here = QLocale::system();
    const QDateTime at(QDate(2026, 12, 13), QTime(10, 30, 5));
    const auto stored = ReceiptDateTime(here.toString(at.date(), QLocale::ShortFormat),
                                        here.toString(at.time(), QLocale::LongFormat));
    ASSERT_TRUE(stored.has_value()) << here.toString(at, QLocale::LongFormat).toStdString();
    EXPECT_EQ(stored->toString(), "2026-12-13 10:30:05");
}

TEST(ReceiptBoxes, TheDateBoxShorthand) {
    const QDate today(2026, 12, 13);
    struct Case { const char* typed; std::optional<QString> shown; };
    // Four digits take the year from today, so "0308" becomes 03/08/2026. A two-digit year gives
    // 2005, and single-digit parts are padded. Empty text stays empty, while "123" or an
    // impossible date gives no value.
    for (const Case& c : {Case{"0308", "03/08/2026"}, Case{"030805", "03/08/2005"}, Case{"03082005", "03/08/2005"},
                          Case{"3/8/05", "03/08/2005"}, Case{"", ""}, Case{"123", std::nullopt},
                          Case{"13/45/2005", std::nullopt}, Case{"ab12", std::nullopt}}) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(ReceiptDateBox(c.typed, today), c.shown);
    }
}

TEST_F(Register, TheListShowsTheDepartmentsReceiptsAndGuardsPaymentsOnAccount) {
    for (const auto& [dept, date] : {std::pair{"RECORDER", "2024-01-02 10:00:00"}, std::pair{"recorder", "2024-01-01 09:00:00"},
                                     std::pair{"VITALS", "2024-01-03 09:00:00"}}) {
        ReceiptValues v;
        v.department = dept;
        v.receiptDate = date;
        StoreReceipt(t.db(), v);
    }
    // The department matches regardless of case, so both RECORDER receipts are listed. They are
    // ordered by date, so receipt 1, the later one, comes last. An empty department lists every
    // receipt.
    const Rows mine = ReceiptList(t.db(), "Recorder");
    ASSERT_EQ(mine.size(), 2);
    EXPECT_EQ(mine.last().value("ReceiptNo").toInt(), 1);   // the latest last
    EXPECT_EQ(ReceiptList(t.db(), "").size(), 3);
    EXPECT_TRUE(ReceiptList(t.db(), "NONE").isEmpty());
    // A payment on account is recognised regardless of case, and "Paid POA" counts as one too.
    for (const char* w : {"POA", "poa", "Paid POA"}) EXPECT_TRUE(IsPaymentOnAccount(w)) << w;
    for (const char* w : {"ADJ", "", "RECEIPT"}) EXPECT_FALSE(IsPaymentOnAccount(w)) << w;
}

}  // namespace
