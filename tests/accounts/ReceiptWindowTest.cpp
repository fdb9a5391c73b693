/*
 * Exercises the receipt entry window and the receipt printout. The fixture opens the window with a
 * preset date, time, amount, document number and payer, then drives its controls by object name.
 * Dialog answers are queued in advance through t.dialogs(), their texts are checked afterwards,
 * and any unanswered dialog fails the test. What was stored is read back with SQL on the receipt,
 * address and document tables. What was printed is taken from t.printers() outputs, whose PDF text
 * pdftotext extracts.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "AccountsFixture.h"
#include "accounts/FormReceipt.h"
#include "accounts/ReceiptPrintout.h"
#include "accounts/ReceiptRegister.h"
#include "core/Settings.h"

using namespace orv;
using namespace orv::test;

namespace {

class ReceiptWindow : public AccountsFixture {
protected:
    // Held as a QPointer so closed() can tell the window was deleted: the pointer turns null once
    // the form object is destroyed.
    QPointer<FormReceipt> w;
    void SetUp() override {
        AccountsFixture::SetUp();
        // Every dialog a test does not expect and answer beforehand is recorded as a failure
        // instead of blocking the run.
        t.dialogs().onUnexpected = [](const QString& what) { ADD_FAILURE() << "unexpected " << what.toStdString(); };
        // Names the receipt printer "Receipts". The print test looks for that name in the output,
        // and the missing-printer test overrides it.
        SetOption("PRINTERRECEIPT", "Receipts", "");
        // The payer name belongs to two customers, which TheOpenerFillsTheBoxesAndFindsThePayer
        // relies on to check that the first stored one is picked.
        ShowReceiptWindow(nullptr, {"03/08/2005", "2:15:30 PM", "40.00", "000101", "O'BRIEN & SONS"});
        w = t.ctx().forms.find<FormReceipt>();
    }
    // Records a failure when no child has that object name and returns null, so a misspelt control
    // name shows up in the test output.
    template <class T> T* c(const char* name) {
        T* found = w->findChild<T*>(QLatin1String(name));
        if (!found) ADD_FAILURE() << "no control " << name;
        return found;
    }
    // The window closed (and was unloaded).
    bool closed() {
        // Deferred deletes are flushed first: a window closed with deleteLater is only destroyed
        // here, and only then does the QPointer clear.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !w;
    }
    QLineEdit* box(const char* name) { return c<QLineEdit>(name); }
    void leave(QLineEdit* b) {
        // Sends a focus-out event straight to the box without moving focus elsewhere, which is
        // enough to run the box's on-leave formatting.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(b, &out);
    }
    QString pdfText(const QString& pdf) {
        // Runs pdftotext with -layout, writing to standard output, and waits up to 20 s. If the
        // tool is missing or fails, the text is empty and the caller's searches fail.
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(ReceiptWindow, TheOpenerFillsTheBoxesAndFindsThePayer) {
    ASSERT_TRUE(w);
    EXPECT_EQ(box("DocNo")->text(), "000101");
    // Two customers share the name; the label shows the number of the first stored, 7.
    EXPECT_EQ(c<QLabel>("CustId")->text(), "7");   // the first of the two of that name
    // Typing a name no customer has clears the number label.
    c<QComboBox>("WhoTo")->setEditText("SOMEONE WALKING IN");
    EXPECT_EQ(c<QLabel>("CustId")->text(), "");
}

TEST_F(ReceiptWindow, TheAmountAndDateBoxesOnLeaving) {
    struct Case { const char* typed; const char* shown; };
    // On leaving, the amount gets thousands separators and two decimals ("1234.5" becomes
    // "1,234.50"). A non-numeric tail is dropped ("12abc" becomes "12.00"), and empty or
    // non-numeric text shows "0.00".
    for (const Case& k : {Case{"1234.5", "1,234.50"}, Case{"1,234.50", "1,234.50"}, Case{"12abc", "12.00"},
                          Case{"abc", "0.00"}, Case{"", "0.00"}}) {
        SCOPED_TRACE(k.typed);
        box("Amount")->setText(k.typed);
        leave(box("Amount"));
        EXPECT_EQ(box("Amount")->text(), k.shown);
    }
    // Six-digit shorthand is month, day, two-digit year: "030805" becomes 03/08/2005.
    box("ReceiptDate")->setText("030805");
    leave(box("ReceiptDate"));
    EXPECT_EQ(box("ReceiptDate")->text(), "03/08/2005");
    // The OK is queued for the invalid-date message. The typed text is left in the box rather than
    // cleared.
    t.dialogs().answer(MsgResult::OK);
    box("ReceiptDate")->setText("13/45/2005");
    leave(box("ReceiptDate"));
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Please Enter a Valid Date"});
    EXPECT_EQ(box("ReceiptDate")->text(), "13/45/2005");
}

TEST_F(ReceiptWindow, AReceiptThatCannotBeStoredIsRefusedAndTheWindowStays) {
    // An unreadable time makes Command5 refuse with a message: nothing is stored and the window
    // stays open. Once the time is readable, the same click stores the receipt and closes the
    // window.
    box("ReceiptTime")->setText("25:99");
    t.dialogs().answer(MsgResult::OK);
    c<QPushButton>("Command5")->click();
    EXPECT_TRUE(w);
    EXPECT_EQ(sqlText(t.db(), "SELECT count(*) FROM receipt"), "0");
    box("ReceiptTime")->setText("2:15:30 PM");
    c<QPushButton>("Command5")->click();
    EXPECT_TRUE(closed());
    // The date and time boxes are stored as one value. The amount 40.00 is stored as 400000, in
    // ten-thousandths.
    EXPECT_EQ(sqlText(t.db(), "SELECT ReceiptNo || '|' || ReceiptDate || '|' || CustID || '|' || Amount || '|' || RNumber "
                              "FROM receipt"),
              "1|2005-03-08 14:15:30|7|400000|000101");
}

TEST_F(ReceiptWindow, PayOnAccountAskedFirstAndStoredTogether) {
    // Two unpaid documents of 40.00 and 70.00 for the payer, whose balance the confirmation shows
    // as $.00.
    addDoc(kCust, {"000101", "2024-02-01", 4000, 0});
    addDoc(kCust, {"000102", "2024-02-02", 7000, 0});
    // Ticking POA sets WhatFor to POA and the document to CASH, clears the amount, and disables
    // the adjustment box.
    c<QCheckBox>("optPOA")->setChecked(true);
    EXPECT_EQ(box("WhatFor")->text(), "POA");
    EXPECT_EQ(box("DocNo")->text(), "CASH");
    EXPECT_EQ(box("Amount")->text(), "");
    EXPECT_FALSE(c<QCheckBox>("chkAdjustment")->isEnabled());
    box("Amount")->setText("100");

    // Answering No to the confirmation stores nothing and keeps the window open.
    t.dialogs().answer(MsgResult::No);
    c<QPushButton>("Command5")->click();
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Post $100.00 plus Current Balance of $.00 ?"});
    ASSERT_TRUE(w);
    EXPECT_EQ(sqlText(t.db(), "SELECT count(*) FROM receipt"), "0");

    t.dialogs().clear();
    // Yes confirms and OK answers the remainder message. Of the $100.00, document 000101 takes
    // $40.00 and 000102's $70.00 does not fit in the $60.00 left. That $60.00 becomes the balance:
    // 6000 cents, with only 000101 marked paid.
    t.dialogs().answer(MsgResult::Yes);
    t.dialogs().answer(MsgResult::OK);
    c<QPushButton>("Command5")->click();
    EXPECT_EQ(t.dialogs().texts().value(1), "$60.00 Remaining from Post entered as Customer Balance!");
    EXPECT_TRUE(closed());
    EXPECT_EQ(balance(kCust), Money::fromCents(6000));
    EXPECT_EQ(paidNumbers(kCust), QStringList{"000101"});
    EXPECT_EQ(sqlText(t.db(), "SELECT WhatFor || '|' || RNumber || '|' || CustID FROM receipt"), "POA|CASH|7");
    expectTwinUntouched();
}

// With a customer who may not charge, ticking the adjustment box shows a message and unticks it.
// The amount typed earlier stays, and WhatFor stays empty.
TEST_F(ReceiptWindow, OnlyAChargingCustomerKeepsABoxTicked) {
    c<QComboBox>("WhoTo")->setEditText("HOLM LAW OFFICE");   // a customer who may not charge
    box("Amount")->setText("25.00");
    t.dialogs().answer(MsgResult::OK);
    c<QCheckBox>("chkAdjustment")->setChecked(true);
    EXPECT_EQ(t.dialogs().texts(), QStringList{"POAs and Adjustments can only be applied to charging customers.  "
                                               "Please choose one from the dropdown list."});
    EXPECT_FALSE(c<QCheckBox>("chkAdjustment")->isChecked());
    EXPECT_TRUE(c<QCheckBox>("optPOA")->isEnabled());
    EXPECT_EQ(box("Amount")->text(), "25.00");   // as at the first box click
    EXPECT_EQ(box("WhatFor")->text(), "");
}

// An adjustment of -12.50 on a 40.00 balance leaves 27.50, which is 2750 cents.
TEST_F(ReceiptWindow, AnAdjustmentChangesTheCustomerFoundByNumber) {
    setBalance(kCust, 4000);
    c<QCheckBox>("chkAdjustment")->setChecked(true);
    box("Amount")->setText("-12.50");
    c<QPushButton>("Command5")->click();
    EXPECT_TRUE(closed());
    EXPECT_EQ(balance(kCust), Money::fromCents(2750));
    expectTwinUntouched();
}

// The first Check1 click finds no receipts and shows the message; the second shows the frm1 frame.
// After three receipts are stored, the grid has four rows: the three plus an empty row for typing
// a new one. The last stored row is current.
TEST_F(ReceiptWindow, TheListShowsTheDepartmentAndRefusesToDeletePayments) {
    t.dialogs().answer(MsgResult::OK);
    c<QPushButton>("Check1")->click();
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Whoops! No Records found for this Search"});
    c<QPushButton>("Check1")->click();
    EXPECT_TRUE(c<QWidget>("frm1")->isVisible());
    t.dialogs().clear();
    for (const char* whatFor : {"POA", "ADJ", "Paid poa"}) {
        ReceiptValues v;
        v.whatFor = whatFor;
        StoreReceipt(t.db(), v);
    }
    c<QPushButton>("Check1")->click();
    auto* grid = c<QTableWidget>("DBGrid1");
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->currentRow(), 2);
    t.dialogs().answer(MsgResult::OK);
    // Row 2 is "Paid poa", which counts as a payment on account, so the delete is refused. Row 1,
    // the ADJ receipt, is deleted.
    grid->setCurrentCell(2, 0);
    w->DeleteListedRow();
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Cannot delete POAs."});
    grid->setCurrentCell(1, 0);
    w->DeleteListedRow();
    EXPECT_EQ(sqlText(t.db(), "SELECT group_concat(WhatFor, ',') FROM receipt"), "POA,Paid poa");
    // A receipt typed into the empty row gets the next number.
    grid->setItem(grid->rowCount() - 1, 2, new QTableWidgetItem("WALK-IN"));
    // Receipts 1 to 3 were stored and 2 was deleted. The new one takes the highest plus one, 4,
    // not the freed 2.
    EXPECT_EQ(sqlText(t.db(), "SELECT ReceiptNo FROM receipt WHERE WhoTo = 'WALK-IN'"), "4");
}

// ---------------------------------------------------------------- the printout

Row storedReceipt(Database& db, const char* rnumber) {
    // Stores a receipt for the given document number with a fixed date, payer and amount of
    // 1,234.50, and returns its row. The row is found by the number StoreReceipt returned.
    ReceiptValues v;
    v.rnumber = rnumber;
    v.receiptDate = "2005-03-08 14:15:30";
    v.whoTo = "O'BRIEN & SONS";
    v.amount = Money::fromCents(123450).toColumn();
    v.whatFor = "RECORDING";
    const qint64 n = StoreReceipt(db, v);
    return db.first("SELECT * FROM receipt WHERE ReceiptNo = ?", {n});
}

// A receipt for a document has 29 lines; one for CASH or with no document number has 27. The state
// code picks the wording: ND gives Register of Deeds, sd gives Clerk and Recorder.
TEST_F(ReceiptWindow, TheLayoutHas29LinesForADocumentAnd27ForCash) {
    const QStringList header = ReceiptHeader(t.ctx().sDataPath, "ND", "MARLOW COUNTY");
    const QStringList footer = ReceiptFooter(t.ctx().sDataPath, "ND", "RUTH ANDERSEN", "MARLOW COUNTY");
    EXPECT_EQ(ReceiptLines(storedReceipt(t.db(), "000101"), header, footer).size(), 29);
    EXPECT_EQ(ReceiptLines(storedReceipt(t.db(), "CASH"), header, footer).size(), 27);
    EXPECT_EQ(ReceiptLines(storedReceipt(t.db(), ""), header, footer).size(), 27);
    EXPECT_EQ(footer, QStringList({"RUTH ANDERSEN, MARLOW COUNTY Register of Deeds", " ", "By: ______________________"}));
    EXPECT_EQ(ReceiptHeader(t.ctx().sDataPath, "sd", "MARLOW COUNTY"),
              QStringList({"OFFICE OF THE CLERK AND RECORDER", "MARLOW COUNTY"}));
    EXPECT_EQ(ReceiptFooter(t.ctx().sDataPath, "sd", "R", "C").value(0), "R, C Clerk and Recorder");
}

// Header and footer files in data/config replace the built-in wording. A header file of only blank
// lines leaves no header. The footer keeps its whitespace-only line, and its final line break adds
// no line.
TEST_F(ReceiptWindow, HeaderAndFooterFilesReplaceTheWording) {
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(t.path(QString("data/config/") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write("rcpt-head.txt", "\r\n\r\n");
    write("rcpt-foot.txt", "PAID WITH THANKS\r\n  \r\n");
    const QStringList header = ReceiptHeader(t.ctx().sDataPath, "ND", "MARLOW COUNTY");
    const QStringList footer = ReceiptFooter(t.ctx().sDataPath, "ND", "RUTH ANDERSEN", "MARLOW COUNTY");
    EXPECT_TRUE(header.isEmpty());
    EXPECT_EQ(footer, QStringList({"PAID WITH THANKS", "  "}));
    const QList<PrintLine> lines = ReceiptLines(storedReceipt(t.db(), "000101"), header, footer);
    // With the header empty, "Receipt No:" is preceded by nine blank lines, so it sits at index 9.
    EXPECT_EQ(lines.value(9).value(0).text, "Receipt No:");   // nine blank lines before it
}

// Command3 stores the receipt, prints it to the Receipts printer, and closes the window. The
// expected strings must appear in the PDF text in this order. The date is in the system's short
// format and the time reads "02:15 PM".
TEST_F(ReceiptWindow, SavePrintStoresThenPrintsOnTheReceiptPrinter) {
    SetOption("STATECODE", "ND", "");
    SetOption("CLERK", "", "RUTH ANDERSEN");
    t.ctx().sCountyName = "MARLOW COUNTY";
    c<QPushButton>("Command3")->click();
    EXPECT_TRUE(closed());
    ASSERT_EQ(t.printers().outputs().size(), 1);
    EXPECT_TRUE(t.printers().outputs()[0].contains("Receipts"));
    const QString text = pdfText(t.printers().outputs()[0]);
    QStringList inOrder = {"REGISTER OF DEEDS", "MARLOW COUNTY", "Receipt No:", "Date:", QLocale::system().toString(QDate(2005, 3, 8), QLocale::ShortFormat), "Time:", "02:15 PM",
                           "Received of:", "O'BRIEN & SONS", "$40.00", "For:", "Check #:", "Code:", "Document:",
                           "000101", "RUTH ANDERSEN, MARLOW COUNTY Register of Deeds", "By: ______________________"};
    // Each search starts where the previous match began, so a string found only before an earlier
    // one counts as missing.
    qsizetype at = 0;
    for (const QString& s : inOrder) {
        const qsizetype found = text.indexOf(s, at);
        EXPECT_GE(found, 0) << s.toStdString() << "\n" << text.toStdString();
        if (found >= 0) at = found;
    }
    // The printer was chosen for this job only.
    EXPECT_NE(t.printers().currentPrinter(), "Receipts");
}

TEST_F(ReceiptWindow, AMissingPrinterIsNamedAndNothingPrints) {
    // A printer name that differs only in case or by a trailing space counts as missing, and so
    // does an empty one. The message quotes the name exactly as set.
    for (const char* name : {"receipts", "Receipts ", ""}) {
        SCOPED_TRACE(name);
        SetOption("PRINTERRECEIPT", name, "");
        storedReceipt(t.db(), "000101");
        t.dialogs().clear();
        t.dialogs().answer(MsgResult::OK);
        EXPECT_EQ(PrintNewReceipt("1"), PrintOutcome::PrinterMissing);
        EXPECT_EQ(t.dialogs().texts(), QStringList{QString("Printer ") + name + " not found.  Printing canceled."});
    }
    EXPECT_TRUE(t.printers().outputs().isEmpty());
}

TEST_F(ReceiptWindow, SavePrintWithoutAnAmountDoesNothingAndReprintFindsByNumber) {
    // With a zero amount, Save and Print does nothing: nothing is stored and the window stays
    // open.
    box("Amount")->setText("0.00");
    c<QPushButton>("Command3")->click();
    ASSERT_TRUE(w);
    EXPECT_EQ(sqlText(t.db(), "SELECT count(*) FROM receipt"), "0");
    storedReceipt(t.db(), "000101");
    // The reprint box trims its text: " 1 " finds receipt 1 and prints without a message. "1a" and
    // "" each show a message. So only one printout is made across the three tries.
    for (const char* typed : {" 1 ", "1a", ""}) {
        SCOPED_TRACE(typed);
        t.dialogs().clear();
        const bool found = QString(typed).trimmed() == "1";
        if (!found) t.dialogs().answer(MsgResult::OK);
        box("Text1")->setText(typed);
        c<QPushButton>("Command2")->click();
        EXPECT_EQ(t.dialogs().texts().isEmpty(), found);
    }
    EXPECT_EQ(t.printers().outputs().size(), 1);
}

}  // namespace

namespace {

// The payer is looked up when the window fills in the number, then deleted before the receipt is
// saved. Saving then shows a message, stores nothing, and leaves the window open.
TEST_F(ReceiptWindow, APayerRemovedSinceTheLookupIsNotPostedTo) {
    c<QCheckBox>("optPOA")->setChecked(true);
    box("Amount")->setText("100");
    t.db().exec("DELETE FROM address WHERE CustID = 7");   // at another workstation
    t.dialogs().answer(MsgResult::OK);
    c<QPushButton>("Command5")->click();
    EXPECT_EQ(t.dialogs().texts(), QStringList{"No customer has the number 7 any more; the receipt was not saved."});
    EXPECT_FALSE(closed());
    EXPECT_EQ(sqlText(t.db(), "SELECT count(*) FROM receipt"), "0");
}

}  // namespace
