/*
 * Drives the customer window through its menu handlers, boxes and focus events, then checks what
 * ends up in the address table and in the scripted dialogs. The fixture shows the window before
 * each test and records any dialog the test did not answer as a failure. So each step that raises
 * messages must first queue its answers, in the order the messages come. state() packs the caption
 * and the enabled flags of four menu items and five boxes into one string, so each mode is checked
 * in a single comparison. Controls are found by object name through c().
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "AccountsFixture.h"
#include "accounts/tblEnter.h"

using namespace orv;
using namespace orv::test;

namespace {

class CustomerWindow : public AccountsFixture {
public:
    tblEnter* w = nullptr;
    void SetUp() override {
        AccountsFixture::SetUp();
        t.dialogs().onUnexpected = [](const QString& what) { ADD_FAILURE() << "unexpected " << what.toStdString(); };
        w = t.ctx().forms.get<tblEnter>();
        w->show();
    }
    // Records a failure and returns null when no child has that object name.
    template <class T> T* c(const char* name) {
        T* found = w->findChild<T*>(QLatin1String(name));
        if (!found) ADD_FAILURE() << "no control " << name;
        return found;
    }
    QComboBox* name() { return c<QComboBox>("txtName"); }
    QLineEdit* balanceBox() { return c<QLineEdit>("txtBalance"); }
    // Caption, then Save Add Edit Delete and the boxes as 1/0.
    std::string state() {
        // For example, "Customer Edit 1001 11111" reads Save on, Add and Edit off, Delete on and
        // every box on. Browse mode, "Customer 0111 00000", reverses Save and turns every box off.
        std::string s = w->windowTitle().toStdString() + " ";
        for (const char* a : {"MenuSave", "MenuAdd", "menuEdit", "menuDelete"}) s += c<QAction>(a)->isEnabled() ? '1' : '0';
        s += ' ';
        for (const char* b : {"Add1", "Add2", "Add3", "txtBalance", "custCrg"})
            s += c<QWidget>(b)->isEnabled() ? '1' : '0';
        return s;
    }
};

// The steps run in order on one window, each expecting the state after its action. A lookup while
// browsing changes no flags, and a name typed while editing is not looked up.
TEST_F(CustomerWindow, TheModesAsTheMenusLeaveThem) {
    struct Step { const char* event; std::function<void(CustomerWindow&)> act; const char* state; };
    const Step steps[] = {
        {"loads", [](CustomerWindow&) {}, "Customer 0111 00000"},
        {"lookup finds", [](CustomerWindow& f) { f.name()->setEditText("o'brien & sons"); }, "Customer 0111 00000"},
        {"edit", [](CustomerWindow& f) { f.w->menuEdit_Click(); }, "Customer Edit 1001 11111"},
        {"a name typed while editing loads nothing",
         [](CustomerWindow& f) { f.name()->setEditText("HOLM LAW OFFICE"); }, "Customer Edit 1001 11111"},
        {"cancel", [](CustomerWindow& f) { f.w->mnuCancel_Click(); }, "Customer 0111 00000"},
        {"add", [](CustomerWindow& f) { f.w->MenuAdd_Click(); }, "Customer Add 1000 11111"},
        {"save", [](CustomerWindow& f) { f.name()->setEditText("NEW FIRM"); f.w->MenuSave_Click(); },
         "Customer 0111 00000"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.event);
        s.act(*this);
        EXPECT_EQ(state(), s.state);
    }
    // The new customer gets CustID 9. Row 8 keeps its upper-case name through the lower-case
    // lookup, the edit and the cancel.
    EXPECT_EQ(sqlText(t.db(), "SELECT CustID FROM address WHERE Name = 'NEW FIRM'"), "9");
    EXPECT_EQ(sqlText(t.db(), "SELECT Name FROM address WHERE CustID = 8"), "O'BRIEN & SONS");
}

// The balance column stores four decimal places, so 12.50 comes back as 125000 and an empty box as
// 0. "1,25O" ends in a letter O: it raises one message, answered OK, stores nothing and leaves the
// window in Add, so the case cancels before the next one.
TEST_F(CustomerWindow, TheBalanceBoxIsReadAsMoney) {
    struct Case { const char* typed; const char* stored; bool refused; };
    for (const Case& k : {Case{"1,250.00", "12500000", false}, Case{"12.50", "125000", false}, Case{"", "0", false},
                          Case{"1,25O", "", true}}) {
        SCOPED_TRACE(k.typed);
        t.dialogs().clear();
        if (k.refused) t.dialogs().answer(MsgResult::OK);
        w->MenuAdd_Click();
        // The firm is named after the typed text so that each case's query finds its own row.
        name()->setEditText(QString("FIRM ") + k.typed);
        balanceBox()->setText(k.typed);
        w->MenuSave_Click();
        EXPECT_EQ(sqlText(t.db(), "SELECT Balance FROM address WHERE Name = ?", {QString("FIRM ") + k.typed}), k.stored);
        EXPECT_EQ(w->windowTitle(), k.refused ? "Customer Add" : "Customer");
        if (k.refused) w->mnuCancel_Click();
    }
}

// A balance of 1250 cents shows as "12.5". The stored balance changes between loading and saving,
// and the save keeps 9999, so an edit does not write back the balance it displayed.
TEST_F(CustomerWindow, AnEditKeepsAPaymentTakenMeanwhileAndSaysWhenNoCustomerIsShown) {
    setBalance(kCust, 1250);
    name()->setEditText("O'BRIEN & SONS");
    EXPECT_EQ(balanceBox()->text(), "12.5");
    setBalance(kCust, 9999);   // another workstation takes a payment
    w->menuEdit_Click();
    c<QLineEdit>("Add1")->setText("1 MAIN ST");
    w->MenuSave_Click();
    EXPECT_EQ(balance(kCust), Money::fromCents(9999));
    EXPECT_EQ(sqlText(t.db(), "SELECT Add1 FROM address WHERE CustID = 7"), "1 MAIN ST");

    // With a name that matches no customer, Edit then Save ends in exactly one message, beginning
    // "No customer is shown".
    name()->setEditText("NOBODY BY THIS NAME");
    w->menuEdit_Click();
    t.dialogs().answer(MsgResult::OK);
    w->MenuSave_Click();
    ASSERT_EQ(t.dialogs().texts().size(), 1);
    EXPECT_TRUE(t.dialogs().texts()[0].startsWith("No customer is shown"));
}

// Two answers are queued: Yes to the delete question and OK to the refusal, which is the second
// text shown. The customer row remains.
TEST_F(CustomerWindow, ACustomerWithDocumentsIsNotDeleted) {
    addDoc(kCust, {"000101", "2024-02-01", 4000, 0});
    name()->setEditText("O'BRIEN & SONS");
    t.dialogs().answer(MsgResult::Yes);
    t.dialogs().answer(MsgResult::OK);
    w->menuDelete_Click();
    EXPECT_EQ(t.dialogs().texts().value(1), "This customer cannot be deleted: documents are charged to its account.");
    EXPECT_TRUE(CustomerByNumber(t.db(), kCust).has_value());
}

// With $100.00 on account and documents of $40.00 then $70.00, only 000101 is covered, and the box
// then shows the new balance as "60".
TEST_F(CustomerWindow, PayChargedDocsPaysTheCustomerShownAndShowsTheNewBalance) {
    setBalance(kCust, 10000);
    addDoc(kCust, {"000101", "2024-02-01", 4000, 0});
    addDoc(kCust, {"000102", "2024-02-02", 7000, 0});
    name()->setEditText("O'BRIEN & SONS");
    t.dialogs().answer(MsgResult::Yes);
    t.dialogs().answer(MsgResult::OK);
    w->cmdPayDocs_Click();
    EXPECT_EQ(t.dialogs().texts().value(1),
              "Payment complete.\r\n\r\nBeginning Balance: $100.00\r\nEnding Balance: $60.00\r\nTotal Paid: $40.00\r\n"
              "Documents Paid: 1\r\n000101\r\n");
    EXPECT_EQ(balanceBox()->text(), "60");
    expectTwinUntouched();

    // Answering No leaves the balance at 60.00. With an empty name the handler asks nothing, so
    // the No question stays the only text.
    t.dialogs().clear();
    t.dialogs().answer(MsgResult::No);
    w->cmdPayDocs_Click();
    EXPECT_EQ(balance(kCust), Money::fromCents(6000));
    name()->setEditText("");
    w->cmdPayDocs_Click();   // nothing asked
    EXPECT_EQ(t.dialogs().texts().size(), 1);
}

}  // namespace

namespace {

// Each over-long value raises its message on focus-out, answered Cancel, and the text stays as
// typed.
TEST_F(CustomerWindow, LongNamesAndLinesAreToldButKept) {
    const QString longName(51, 'N'), longLine(31, 'L');
    struct Case { const char* box; QString text; const char* message; };
    for (const Case& k : {Case{"txtName", longName, "Name must be 50 characters or less!"},
                          Case{"Add1", longLine, "Address must 30 characters or less!"},
                          Case{"Add3", longLine, "Address must 30 characters or less!"}}) {
        SCOPED_TRACE(k.box);
        t.dialogs().clear();
        t.dialogs().answer(MsgResult::Cancel);
        QWidget* box = c<QWidget>(k.box);
        if (auto* combo = qobject_cast<QComboBox*>(box)) {
            // The name box is a combo, so its focus-out goes to the combo's line edit.
            w->MenuAdd_Click();   // nothing is looked up while adding
            combo->setEditText(k.text);
            QFocusEvent out(QEvent::FocusOut);
            QApplication::sendEvent(combo->lineEdit(), &out);
            EXPECT_EQ(combo->currentText(), k.text);
            w->mnuCancel_Click();
        } else {
            auto* line = static_cast<QLineEdit*>(box);
            line->setText(k.text);
            QFocusEvent out(QEvent::FocusOut);
            QApplication::sendEvent(line, &out);
            EXPECT_EQ(line->text(), k.text);
        }
        EXPECT_EQ(t.dialogs().texts(), QStringList{k.message});
    }
}

// The address boxes take 30 typed characters; a longer line the program puts
// there stays whole and can be shortened by typing.
TEST_F(CustomerWindow, AddressBoxesLimitWhatIsTypedButKeepLongerLinesWhole) {
    w->MenuAdd_Click();
    QLineEdit* add1 = c<QLineEdit>("Add1");
    add1->setFocus();
    // Two of the 32 typed characters are dropped.
    QTest::keyClicks(add1, QString(32, 'T'));
    EXPECT_EQ(add1->text(), QString(30, 'T'));

    // The entry window's add path hands over a longer line.
    const QString longLine(35, 'L');
    w->StartAdd("NEW CUSTOMER", longLine, "", "");
    EXPECT_EQ(add1->text(), longLine);
    add1->end(false);
    QTest::keyClick(add1, Qt::Key_X);   // no longer
    EXPECT_EQ(add1->text(), longLine);
    QTest::keyClick(add1, Qt::Key_Backspace);   // shorter
    EXPECT_EQ(add1->text(), QString(34, 'L'));
    // Replacing a selection still types normally in a box that held a long line.
    add1->selectAll();
    QTest::keyClicks(add1, "1 MAIN");
    EXPECT_EQ(add1->text(), "1 MAIN");
    w->mnuCancel_Click();
}

}  // namespace
