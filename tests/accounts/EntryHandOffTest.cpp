// The entry window reaching the customer and receipt windows: Tables >
// Customers, a customer added from the customer block, and the Receipt
// button taking a payment on account that pays the charged document.
#include "accounts/AccountsWindows.h"
#include "accounts/FormReceipt.h"
#include "accounts/tblEnter.h"
#include "core/Settings.h"
#include "entry/EntryFixture.h"

using namespace orv;
using namespace orv::test;

namespace {

// Each test starts from the entry window with a WD document for 03/15/2026 already added. The
// dialogs raised while adding it are let through and then cleared, so only the test's own messages
// are checked.
class EntryHandOff : public EntryFixture {
protected:
    void SetUp() override {
        RegisterAccounts();
        loadEntry();
        QApplication::setActiveWindow(form);
        t.dialogs().setLenient(true);
        addDocument("03/15/2026", "WD");
        t.dialogs().clear();
        t.dialogs().setLenient(false);
        // From here on, any dialog the test has not answered fails the test.
        t.dialogs().onUnexpected = [](const QString& what) { ADD_FAILURE() << "unexpected " << what.toStdString(); };
    }
    // Sends a focus-out, as when the user tabs away, so that the box's leave handling runs.
    void leave(QWidget* box) {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box, &out);
    }
    template <class T> static T* in(QWidget* window, const char* name) {
        T* found = window->findChild<T*>(QLatin1String(name));
        if (!found) ADD_FAILURE() << "no control " << name;
        return found;
    }
};

TEST_F(EntryHandOff, TablesCustomersOpensTheCustomerWindowInBrowseMode) {
    ctl<QAction>("Customers")->trigger();
    tblEnter* w = t.ctx().forms.find<tblEnter>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Customer");
}

// Leaving custAdd3 with an unknown name asks whether to add it. Answering Yes opens the customer
// window application-modal in Add mode, filled from the customer block, with the balance box
// disabled.
TEST_F(EntryHandOff, AnUnknownNameBecomesACustomerThroughTheCustomerWindow) {
    ctl<QComboBox>("custName")->setEditText("NEW CUSTOMER");
    ctl<QLineEdit>("custAdd1")->setText("1 MAIN");
    ctl<QLineEdit>("custAdd3")->setText("ASHFORD ND");
    t.dialogs().answer(MsgResult::Yes);
    leave(ctl<QLineEdit>("custAdd3"));
    tblEnter* w = t.ctx().forms.find<tblEnter>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Customer Add");
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(in<QComboBox>(w, "txtName")->currentText(), "NEW CUSTOMER");
    EXPECT_EQ(in<QLineEdit>(w, "Add3")->text(), "ASHFORD ND");
    EXPECT_FALSE(in<QLineEdit>(w, "txtBalance")->isEnabled());
    EXPECT_TRUE(in<QCheckBox>(w, "custCrg")->isEnabled());
    w->MenuSave_Click();
    EXPECT_EQ(ctl<QLabel>("CustId")->text(), "");   // shown when the window closes
    w->close();
    // After the close, the entry window holds the new CustID 4 and shows it, and the saved row has
    // a balance of 0.
    EXPECT_EQ(form->sLastSavedCustomerID, "4");
    EXPECT_EQ(ctl<QLabel>("CustId")->text(), "4");
    EXPECT_EQ(sql("SELECT Name || '|' || Add1 || '|' || Add3 || '|' || Balance FROM address WHERE CustID = 4"),
              "NEW CUSTOMER|1 MAIN|ASHFORD ND|0");
}

// Document 000900 charges 400000, which is $40.00 in four-place units, to customer 1, whose
// balance starts at zero. Posting $100.00 on account pays it in full and leaves $60.00, stored as
// 600000, with one message for each step.
TEST_F(EntryHandOff, APaymentOnAccountTakenFromTheReceiptButtonPaysTheChargedDocument) {
    SetOption("PRINTERRECEIPT", "Receipts", "");
    t.db().exec("INSERT INTO document (RNumber, RecDate, CustID, Paid, Charge1, Charge2, Charge3, Charge4, Charge5, "
                "Charge6, Charge7, Charge8, Charge9, Charge10, Charged) "
                "VALUES ('000900', '2026-03-01', 1, 0, 400000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1)");
    ctl<QComboBox>("custName")->setEditText("FIRST STATE BANK OF MARLOW");
    const QString number = ctl<QLineEdit>("TextRNumber")->text();
    ctl<QPushButton>("Command3")->click();
    QPointer<FormReceipt> receipt = t.ctx().forms.find<FormReceipt>();
    ASSERT_TRUE(receipt);
    EXPECT_TRUE(receipt->isVisible());
    EXPECT_EQ(in<QLineEdit>(receipt, "DocNo")->text(), number);
    EXPECT_EQ(in<QLabel>(receipt, "CustId")->text(), "1");

    in<QCheckBox>(receipt, "optPOA")->setChecked(true);
    in<QLineEdit>(receipt, "Amount")->setText("100.00");
    t.dialogs().answer(MsgResult::Yes);
    t.dialogs().answer(MsgResult::OK);
    in<QPushButton>(receipt, "Command3")->click();   // Save/Print
    EXPECT_EQ(t.dialogs().texts(), QStringList({"Post $100.00 plus Current Balance of $.00 ?",
                                                "$60.00 Remaining from Post entered as Customer Balance!"}));
    EXPECT_EQ(sql("SELECT Paid FROM document WHERE RNumber = '000900'"), "400000");
    EXPECT_EQ(sql("SELECT Balance FROM address WHERE CustID = 1"), "600000");
    // The receipt row records CASH in its RNumber column and RECORDER as its department.
    EXPECT_EQ(sql("SELECT ReceiptNo || '|' || WhatFor || '|' || RNumber || '|' || Department FROM receipt"),
              "1|POA|CASH|RECORDER");
    EXPECT_EQ(t.printers().outputs().size(), 1);
    // The receipt window is deleted after saving, and flushing the deferred deletes clears the
    // QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(receipt);
}

}  // namespace
