// The customer and return-to blocks of the entry window: switching between
// them, Use Previous, the customer loaded by name, and what leaving the
// block's last line asks and writes.
#include <QTest>

#include "EntryFixture.h"

using namespace orv;
using namespace orv::test;

namespace {

// The expected question texts are compared exactly, so the trailing space in kReturnTo is part of
// what the code must show.
const QString kAdd = "Add Customer?";
const QString kReturnTo = "Do you want change ReturnTo Info? ";
const QString kSave = "Save Address Changes?";

}  // namespace

class CustomerBlocks : public EntryFixture {
protected:
    void SetUp() override {
        loadEntry();
        QApplication::setActiveWindow(form);
        // Setup runs with the dialog recorder lenient, then clears it and restores strict
        // checking, so each test starts with no recorded messages.
        t.dialogs().setLenient(true);
        addDocument("03/15/2026", "WD");
        t.dialogs().clear();
        t.dialogs().setLenient(false);
    }

    // returnTo must hold four entries: the return-to name and three address lines, indices 0 to 3.
    void storeDocument(const QString& number, const QVariant& custId, const QString& dept,
                       const QVariantList& returnTo = {"", "", "", ""}) {
        t.db().exec("INSERT INTO document (RNumber, Department, CustID, ReturnTo, Add1, Add2, Add3) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?)",
                    {number, dept, custId, returnTo[0], returnTo[1], returnTo[2], returnTo[3]});
    }
    // lines must hold three entries. Balance is always 0, and crg fills CustCrg, the stored Allow
    // Charge.
    void storeCustomer(int id, const QString& name, const QVariantList& lines, const QVariant& crg) {
        t.db().exec("INSERT INTO address (CustID, Name, Add1, Add2, Add3, Balance, CustCrg) VALUES (?, ?, ?, ?, ?, 0, ?)",
                    {id, name, lines[0], lines[1], lines[2], crg});
    }

    QComboBox* custName() { return ctl<QComboBox>("custName"); }
    QLineEdit* line(const char* name) { return ctl<QLineEdit>(name); }
    QString custId() { return ctl<QLabel>("CustId")->text(); }
    bool allowCharge() { return ctl<QCheckBox>("chkCustCrg")->isChecked(); }
    QStringList block() {
        return {custName()->currentText(), line("custAdd1")->text(), line("custAdd2")->text(),
                line("custAdd3")->text()};
    }
    QStringList returnBlock() {
        return {ctl<QComboBox>("TextReturn")->currentText(), line("TextAdd1")->text(), line("TextAdd2")->text(),
                line("TextAdd3")->text()};
    }
    void fillBlock(const QStringList& b) {
        custName()->setEditText(b[0]);
        line("custAdd1")->setText(b[1]);
        line("custAdd2")->setText(b[2]);
        line("custAdd3")->setText(b[3]);
    }
    void fillReturnBlock(const QStringList& b) {
        ctl<QComboBox>("TextReturn")->setEditText(b[0]);
        line("TextAdd1")->setText(b[1]);
        line("TextAdd2")->setText(b[2]);
        line("TextAdd3")->setText(b[3]);
    }
    // Focusing w and then UCCDesc makes w lose focus, which runs the block's leave handling.
    void leave(QWidget* w) {
        w->setFocus();
        ctl<QLineEdit>("UCCDesc")->setFocus();
    }
    void setNumber(const QString& n) { line("TextRNumber")->setText(n); }
};

TEST_F(CustomerBlocks, TheSwitchButtonsShowOneBlockAndKeepBoth) {
    fillBlock({"HOLM LAW OFFICE", "302 3RD AVE", "", ""});
    ctl<QPushButton>("Command8")->click();
    EXPECT_TRUE(ctl<QGroupBox>("frmRtn")->isVisible());
    EXPECT_FALSE(ctl<QGroupBox>("frmCust")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), ctl<QPushButton>("Command14"));
    fillReturnBlock({"JONES MARY", "1 ELM", "", ""});
    ctl<QPushButton>("Command14")->click();
    EXPECT_TRUE(ctl<QGroupBox>("frmCust")->isVisible());
    EXPECT_FALSE(ctl<QGroupBox>("frmRtn")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), ctl<QPushButton>("Command8"));
    EXPECT_EQ(block(), (QStringList{"HOLM LAW OFFICE", "302 3RD AVE", "", ""}));
    EXPECT_EQ(returnBlock(), (QStringList{"JONES MARY", "1 ELM", "", ""}));
}

TEST_F(CustomerBlocks, UsePreviousTakesTheCustomerOfThePreviousNumber) {
    storeDocument("000118", 1, "RECORDER");
    storeDocument("000119", 2, "UCC");
    // Customer 9 is never stored, so the Use Previous lookup for 000131 finds a customer number
    // with no address row.
    storeDocument("000130", 9, "RECORDER");   // its customer since removed from the address book
    storeDocument("000140", QVariant(), "RECORDER");
    // "999" is not below "1000" in text order, since '9' > '1'. The previous number of 1000 is
    // therefore 000140, which has no customer. For 9999, "999" is a prefix and sorts lower, so
    // customer 3 is taken.
    storeDocument("999", 3, "RECORDER");
    struct Case {
        const char* name;
        const char* number;
        const char* custId;
        const char* custName;
        bool allowCharge;
    };
    const Case cases[] = {
        {"another department's document is taken", "000120", "2", "PRAIRIE ABSTRACT & TITLE", true},
        {"the greatest number below", "000119", "1", "FIRST STATE BANK OF MARLOW", true},
        {"999 is not below 1000 in text order", "1000", "", "", false},
        {"a customer who may not charge", "9999", "3", "HOLM LAW OFFICE", false},
        {"customer since deleted", "000131", "9", "", false},
        {"previous document without customer", "000141", "", "", false},
        {"lowest number", "000100", "", "", false},
        {"no number", "", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The block is filled and Allow Charge ticked before each case, so cases that find no
        // customer must visibly blank all four lines and clear the box.
        fillBlock({"SOMEONE", "A", "B", "C"});
        ctl<QCheckBox>("chkCustCrg")->setChecked(true);
        setNumber(c.number);
        ctl<QPushButton>("Command13")->click();
        EXPECT_EQ(custId(), c.custId);
        EXPECT_EQ(custName()->currentText(), c.custName);
        EXPECT_EQ(allowCharge(), c.allowCharge);
        if (QString(c.custName).isEmpty()) EXPECT_EQ(block(), (QStringList{"", "", "", ""}));
    }
    // No case, not even a missing customer or number, shows a message.
    EXPECT_TRUE(t.dialogs().texts().isEmpty());
}

TEST_F(CustomerBlocks, UsePreviousTakesTheReturnToOfThePreviousNumber) {
    // Document 000119 has a NULL Add2, which Use Previous shows as an empty line.
    t.db().exec("INSERT INTO document (RNumber, ReturnTo, Add1, Add2, Add3) VALUES ('000119', 'JONES MARY', "
                "'1 ELM', NULL, 'MARLOW')");
    ctl<QPushButton>("Command8")->click();
    fillReturnBlock({"KEPT", "K1", "K2", "K3"});
    setNumber("000100");
    // For 000100 Use Previous takes nothing, so the typed return-to stays as it was; focus still
    // moves to the return-to name.
    ctl<QPushButton>("Command7")->click();
    EXPECT_EQ(returnBlock(), (QStringList{"KEPT", "K1", "K2", "K3"}));
    EXPECT_EQ(QApplication::focusWidget(), ctl<QComboBox>("TextReturn"));

    setNumber("000120");
    ctl<QPushButton>("Command7")->click();
    EXPECT_EQ(returnBlock(), (QStringList{"JONES MARY", "1 ELM", "", "MARLOW"}));
    EXPECT_EQ(QApplication::focusWidget(), ctl<QComboBox>("TextReturn"));
    EXPECT_EQ(custId(), "");   // the customer block is not touched
}

TEST_F(CustomerBlocks, LeavingTheNameLoadsTheCustomerOfThatName) {
    // Three customers exercise the name lookup: a mixed-case name with Allow Charge on, one with
    // apostrophes inside and last, and one of exactly fifty characters.
    storeCustomer(7, "O'Brien", {"12 OAK", "ASHFORD", ""}, 1);
    storeCustomer(8, "O'NEILS'", {"PO BOX 4", "", ""}, 0);
    const QString fifty = QString(50, 'N');
    storeCustomer(9, fifty, {"50 LANE", "", ""}, 0);
    struct Case {
        const char* name;
        QString typed;
        QString custId;
        QStringList block;
        bool allowCharge;
        QStringList messages;
    };
    const QStringList before = {"", "OLD 1", "OLD 2", "OLD 3"};
    // The lookup ignores letter case but shows the stored spelling. A 51-character name is cut to
    // 50, with a message, and then loads customer 9. Unknown or partial names keep CustId 5, the
    // old lines and the ticked box, and an empty name sets CustId to "0".
    const Case cases[] = {
        {"other letter case", "o'brien", "7", {"O'Brien", "12 OAK", "ASHFORD", ""}, true, {}},
        {"apostrophe inside and last", "O'NEILS'", "8", {"O'NEILS'", "PO BOX 4", "", ""}, false, {}},
        {"fifty characters", fifty, "9", {fifty, "50 LANE", "", ""}, false, {}},
        {"fifty-one characters are cut", fifty + "X", "9", {fifty, "50 LANE", "", ""}, false,
         {"Customer name cannot be longer than 50 characters!"}},
        {"unknown name keeps the block", "NOBODY", "5", {"NOBODY", "OLD 1", "OLD 2", "OLD 3"}, true, {}},
        {"part of a name", "O'Bri", "5", {"O'Bri", "OLD 1", "OLD 2", "OLD 3"}, true, {}},
        {"no name is customer 0", "", "0", {"", "OLD 1", "OLD 2", "OLD 3"}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.dialogs().clear();
        // One OK is queued for each expected message, so only the cut-name case has an answer
        // waiting.
        for (int i = 0; i < int(c.messages.size()); ++i) t.dialogs().answer(MsgResult::OK);
        QStringList b = before;
        b[0] = c.typed;
        fillBlock(b);
        // CustId 5 and a ticked box before each leave show which cases overwrite them and which
        // keep them.
        ctl<QLabel>("CustId")->setText("5");
        ctl<QCheckBox>("chkCustCrg")->setChecked(true);
        leave(custName());
        EXPECT_EQ(t.dialogs().texts(), c.messages);
        EXPECT_EQ(custId(), c.custId);
        EXPECT_EQ(block(), c.block);
        EXPECT_EQ(allowCharge(), c.allowCharge);
    }
}

TEST_F(CustomerBlocks, AnUnknownNameMayBecomeACustomer) {
    const QStringList typed = {"NEW CUSTOMER", "1 MAIN", "", "A LINE OF MORE THAN THIRTY CHARACTERS"};
    // No: nothing changes.
    fillBlock(typed);
    // With no customer id, leaving the last line under an unknown name asks kAdd; the No opens no
    // window and leaves the id empty.
    ctl<QLabel>("CustId")->setText("");
    t.dialogs().answer(MsgResult::No);
    leave(line("custAdd3"));
    EXPECT_EQ(t.dialogs().texts(), QStringList{kAdd});
    EXPECT_EQ(ShownWindow("tblEnter"), nullptr);
    EXPECT_EQ(custId(), "");

    // Yes: the customer window opens filled from the block, the third line
    // whole, which its length check tells about before the window shows. A
    // customer added earlier in the run is not taken when this opening saves none.
    form->sLastSavedCustomerID = "7";
    t.dialogs().clear();
    t.dialogs().answer(MsgResult::Yes);
    // The callback checks that the customer window is not yet shown when the Address length
    // message arrives.
    t.dialogs().onMessage = [](const Message& m) {
        if (m.text.startsWith("Address")) EXPECT_EQ(ShownWindow("tblEnter"), nullptr);
    };
    t.dialogs().answer(MsgResult::OK);
    leave(line("custAdd3"));
    t.dialogs().onMessage = nullptr;
    // The Add question comes first, then the length message; the window still takes the third line
    // whole.
    EXPECT_EQ(t.dialogs().texts(), QStringList({kAdd, "Address must 30 characters or less!"}));
    QWidget* window = ShownWindow("tblEnter");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Customer Add");
    EXPECT_TRUE(window->isModal());
    EXPECT_EQ(window->findChild<QComboBox*>("txtName")->currentText(), "NEW CUSTOMER");
    const QStringList lines = {window->findChild<QLineEdit*>("Add1")->text(),
                               window->findChild<QLineEdit*>("Add2")->text(),
                               window->findChild<QLineEdit*>("Add3")->text()};
    EXPECT_EQ(lines, QStringList({"1 MAIN", "", "A LINE OF MORE THAN THIRTY CHARACTERS"}));
    EXPECT_EQ(custId(), "");
    EXPECT_EQ(block(), typed);

    // A blank name asks nothing.
    t.dialogs().clear();
    // With a blank name and no customer id, leaving the last line asks nothing.
    fillBlock({"", "1 MAIN", "", ""});
    leave(line("custAdd3"));
    EXPECT_TRUE(t.dialogs().texts().isEmpty());
}

TEST_F(CustomerBlocks, AKnownNameOffersTheReturnToThenTheAddressSave) {
    storeCustomer(7, "O'Brien", {"12 OAK", QVariant(), "ASHFORD"}, 1);
    storeCustomer(8, "O'BRIEN", {"OTHER", "", ""}, 0);   // the same name, stored later
    struct Case {
        const char* name;
        QStringList block;
        bool allowCharge;
        QStringList returnTo;
        QList<MsgResult> answers;
        QStringList questions;
        QStringList returnAfter;
        const char* storedAfter;   // the first O'Brien's Add1|Add2|Add3|CustCrg
    };
    // "same" differs from the stored row 7 only in the name's letter case and in ANY against a
    // NULL second line, and its equal cases ask no save question.
    const QStringList same = {"o'brien", "12 OAK", "ANY", "ASHFORD"};
    const char* unchanged = "12 OAK|null|ASHFORD|1";
    // A blank return-to name asks nothing. A return-to differing from the block, even only in
    // case, asks kReturnTo, and Yes copies the block over it. A differing line or a changed Allow
    // Charge asks kSave, and Yes writes the lines, an empty line as '' rather than NULL.
    const Case cases[] = {
        {"all equal, no return-to name", same, true, {"", "X", "", ""}, {}, {}, {"", "X", "", ""}, unchanged},
        {"return-to equal to the block", same, true, same, {}, {}, same, unchanged},
        {"return-to differs in letter case", same, true, {"O'BRIEN", "12 OAK", "ANY", "ASHFORD"},
         {MsgResult::Yes}, {kReturnTo}, same, unchanged},
        {"both differ, No then Yes", {"o'brien", "14 OAK", "", "ASHFORD"}, true, {"JONES", "", "", ""},
         {MsgResult::No, MsgResult::Yes}, {kReturnTo, kSave}, {"JONES", "", "", ""}, "14 OAK||ASHFORD|1"},
        {"a line in other letter case, No", {"o'brien", "12 oak", "", "ASHFORD"}, true, {}, {MsgResult::No}, {kSave},
         {"", "", "", ""}, unchanged},
        {"Allow Charge cleared, Yes", same, false, {}, {MsgResult::Yes}, {kSave}, {"", "", "", ""},
         "12 OAK|ANY|ASHFORD|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Row 7 is reset each case because the Yes cases write to it.
        t.db().exec("UPDATE address SET Add1 = '12 OAK', Add2 = NULL, Add3 = 'ASHFORD', CustCrg = 1 WHERE CustID = 7");
        t.dialogs().clear();
        for (MsgResult a : c.answers) t.dialogs().answer(a);
        fillBlock(c.block);
        ctl<QCheckBox>("chkCustCrg")->setChecked(c.allowCharge);
        // An empty returnTo in the table stands for four blank fields.
        fillReturnBlock(c.returnTo.isEmpty() ? QStringList{"", "", "", ""} : c.returnTo);
        // CustId 7 ties the block to the first O'Brien before leaving.
        ctl<QLabel>("CustId")->setText("7");
        leave(line("custAdd3"));
        EXPECT_EQ(t.dialogs().texts(), c.questions);
        EXPECT_EQ(returnBlock(), c.returnAfter);
        EXPECT_EQ(sql("SELECT Add1 || '|' || ifnull(Add2, 'null') || '|' || Add3 || '|' || CustCrg FROM address "
                      "WHERE CustID = 7"),
                  c.storedAfter);
        EXPECT_EQ(sql("SELECT Add1 FROM address WHERE CustID = 8"), "OTHER");
        EXPECT_EQ(custId(), "7");
    }
}
