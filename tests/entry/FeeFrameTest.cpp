// The fee frame of the entry window driven as the clerk drives it: fee lines
// switched on and off, amounts typed and left, the Pay toggle, the paid box,
// the charge to a customer's account, the Receipt button, and the save
// storing exactly the amounts shown.
#include <QTest>

#include "core/AppWindows.h"
#include "EntryFixture.h"
#include "entry/FeeLines.h"

using namespace orv;
using namespace orv::test;

namespace {

// These are compared word for word with the recorded dialog texts, so they must match the window's
// messages exactly.
const QString kNotAllowed = "Charge not allowed for this customer.";
const QString kNoAmount = "Please Enter a Valid Amount";

}  // namespace

class FeeFrame : public EntryFixture {
protected:
    // A schedule of seven rows: line 1 costs 10 and 2 a page after the
    // first, line 2 has no per-page formula, line 3 costs 1 and 2.50 a page.
    void useSevenRowSchedule() {
        t.db().exec("DELETE FROM charges");
        // Amounts are stored in ten-thousandths: 100000 is 10.00, 20000 is 2.00 a page and 25000
        // is 2.50 a page. A null formula, as on Copies, leaves a line without a per-page price.
        const struct { const char* desc; QVariant charge; QVariant formula; } rows[] = {
            {"Record", 100000, 20000}, {"Copies", 50000, {}},  {"Plat", 10000, 25000}, {"UCC", 250000, 0},
            {"Cert", 50000, 10000},    {"Search", 100000, 0},   {"Margin", 50000, 0},
        };
        for (const auto& r : rows)
            t.db().exec("INSERT INTO charges (ChargeItem, Charge, \"Desc\", DescLong, Formula) VALUES (?, ?, ?, ?, ?)",
                        {r.desc, r.charge, r.desc, r.desc, r.formula});
    }

    // Loads the window and adds a document ready to be priced.
    void startDocument() {
        loadEntry();
        QApplication::setActiveWindow(form);
        // Dialogs raised while adding are tolerated and then cleared, so later checks of
        // t.dialogs().texts() see only what the test's own steps showed.
        t.dialogs().setLenient(true);
        addDocument("03/15/2026", "WD");
        t.dialogs().clear();
    }

    QLineEdit* box(int line) { return ctl<QLineEdit>(QStringLiteral("Charge%1").arg(line).toLatin1()); }
    QPushButton* toggle(int line) { return ctl<QPushButton>(QStringLiteral("CrgChk%1").arg(line).toLatin1()); }
    QString total() { return ctl<QLineEdit>("TextTotal")->text(); }
    QString paid() { return ctl<QLineEdit>("TextPaid")->text(); }
    QPushButton* pay() { return ctl<QPushButton>("CmdPay"); }
    QCheckBox* charged() { return ctl<QCheckBox>("chkCrg"); }

    // Types into a box that has the focus, then moves the focus on.
    void typeAndLeave(QLineEdit* b, const QString& text) {
        b->setFocus();
        type(b, text);
        ctl<QLineEdit>("UCCDesc")->setFocus();
    }
};

TEST_F(FeeFrame, LinesArePricedTypedAndTotalled) {
    useSevenRowSchedule();
    // SwitchOn clicks the line's toggle. Type types into its box and then leaves it.
    enum class Act { SwitchOn, Type };
    struct Case {
        const char* name;
        const char* pages;
        int line;
        bool onBefore;       // the line is switched on (priced) first
        Act act;
        const char* typed;
        const char* amount;  // the line's box afterwards
        bool onAfter;
        // Pay is on after startDocument, so in every case the paid box is expected to equal the
        // total.
        const char* total;   // the total and, under pay-by-default, the paid box
    };
    const Case cases[] = {
        {"three pages", "3", 1, false, Act::SwitchOn, "", "14.00", true, "14.00"},
        {"one page", "1", 1, false, Act::SwitchOn, "", "10.00", true, "10.00"},
        {"a page and a half", "1.5", 1, false, Act::SwitchOn, "", "11.00", true, "11.00"},
        {"per-page fee of 2.50", "3", 3, false, Act::SwitchOn, "", "6.00", true, "6.00"},
        {"no per-page formula keeps the box", "3", 2, false, Act::SwitchOn, "", "", true, ".00"},
        {"line 8 has no row", "2", 8, false, Act::SwitchOn, "", ".00", true, ".00"},
        {"empty page box keeps a typed 25", "", 1, false, Act::Type, "25", "25", true, "25.00"},
        {"7 typed on an off line is priced", "2", 3, false, Act::Type, "7", "3.50", true, "3.50"},
        {"12.5 typed on an on line stays", "2", 1, true, Act::Type, "12.5", "12.5", true, "12.50"},
        {"-5 typed on an on line counts", "2", 1, true, Act::Type, "-5", "-5", true, "-5.00"},
        {"0 switches the line off", "2", 1, true, Act::Type, "0", "", false, ".00"},
        {"emptied switches the line off", "2", 1, true, Act::Type, "", "", false, ".00"},
        {"1,500.00 counts in full", "", 2, false, Act::Type, "1,500.00", "1,500.00", true, "1500.00"},
        {"$16 counts 16", "", 2, false, Act::Type, "$16", "$16", true, "16.00"},
    };
    // One document serves all cases, and fldClear at the top of each pass resets the boxes and
    // toggles so cases do not carry over.
    startDocument();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->fldClear();
        ctl<QLineEdit>("TextPages")->setText(c.pages);
        // With onBefore, the line is switched on and priced first, so the typing below lands on a
        // line that is already on and keeps the typed amount.
        if (c.onBefore) toggle(c.line)->click();
        if (c.act == Act::SwitchOn) toggle(c.line)->click();
        else typeAndLeave(box(c.line), c.typed);
        EXPECT_EQ(box(c.line)->text(), c.amount);
        EXPECT_EQ(toggle(c.line)->isChecked(), c.onAfter);
        EXPECT_EQ(total(), c.total);
        EXPECT_EQ(paid(), c.total);
        // Every input in these cases is accepted, so no dialog may appear; the join prints any
        // that did.
        EXPECT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
    }
}

TEST_F(FeeFrame, TextThatIsNoAmountIsRefusedAndKeepsTheFocus) {
    useSevenRowSchedule();
    startDocument();
    ctl<QLineEdit>("TextPages")->setText("3");
    toggle(1)->click();
    ASSERT_EQ(total(), "14.00");
    // "abc" is refused, unlike an empty box or 0, which only switch the line off.
    typeAndLeave(box(1), "abc");
    EXPECT_EQ(t.dialogs().texts(), QStringList{kNoAmount});
    // The focus is held on the refused box instead of moving on to UCCDesc.
    EXPECT_EQ(QApplication::focusWidget(), box(1));
    // Nothing else moved: the line stays on and the total as it was.
    EXPECT_TRUE(toggle(1)->isChecked());
    EXPECT_EQ(total(), "14.00");

    // The save refuses it too, with the focus on the box, and writes nothing.
    t.dialogs().clear();
    // The save checks the same box and stops before writing: the record stays at "&Save" and the
    // document table stays empty.
    ctl<QAction>("MenuSaveAdd")->trigger();
    EXPECT_EQ(t.dialogs().texts(), QStringList{kNoAmount});
    EXPECT_EQ(QApplication::focusWidget(), box(1));
    EXPECT_EQ(form->recordState(), "&Save");
    EXPECT_EQ(sql("SELECT count(*) FROM document"), "0");
}

TEST_F(FeeFrame, WithoutPayByDefaultThePaidBoxIsLeftAlone) {
    useSevenRowSchedule();
    startDocument();
    // With PayOpt off, the paid box keeps whatever is typed into it instead of following the
    // total.
    ctl<QCheckBox>("PayOpt")->setChecked(false);   // the Pay toggle follows it, off
    ctl<QLineEdit>("TextPaid")->setText("20.00");
    ctl<QLineEdit>("TextPages")->setText("3");
    toggle(1)->click();
    typeAndLeave(box(3), "7");
    EXPECT_EQ(total(), "20.00");
    EXPECT_EQ(paid(), "20.00");
    toggle(1)->click();
    EXPECT_EQ(total(), "6.00");
    EXPECT_EQ(paid(), "20.00");
}

TEST_F(FeeFrame, PayingAndCharging) {
    enum class Act { PayOff, PayOffAndOn, EmptyPaid };
    struct Case {
        const char* name;
        const char* county;
        bool allowCharge;
        Act act;
        // When refused is set, kNotAllowed must be the only dialog; otherwise no dialog may appear
        // at all.
        bool refused;      // "Charge not allowed for this customer."
        bool payAfter;
        const char* paid;
        bool chargedAfter;
    };
    // In MARLOW COUNTY, with chkCustCrg off, turning Pay off or emptying the paid box is refused
    // and both stay as they were. PELLAM COUNTY, written in capitals, is not checked: turning Pay
    // off there leaves 14.00 paid and no charge, while emptying the paid box charges the account.
    // The same county written "Pellam County" is checked. Switching Pay on again takes the total
    // back and drops the charge.
    const Case cases[] = {
        {"no customer", "MARLOW COUNTY", false, Act::PayOff, true, true, "14.00", false},
        {"customer may charge", "MARLOW COUNTY", true, Act::PayOff, false, false, "", true},
        {"Pay switched on again", "MARLOW COUNTY", true, Act::PayOffAndOn, false, true, "14.00", false},
        {"county that does not check", "PELLAM COUNTY", false, Act::PayOff, false, false, "14.00", false},
        {"that county in other letters", "Pellam County", false, Act::PayOff, true, true, "14.00", false},
        {"paid box emptied, may charge", "MARLOW COUNTY", true, Act::EmptyPaid, false, true, "", true},
        {"paid box emptied, may not", "MARLOW COUNTY", false, Act::EmptyPaid, true, true, "14.00", false},
        {"paid box emptied, county that does not check", "PELLAM COUNTY", false, Act::EmptyPaid, false, true, "",
         true},
    };
    useSevenRowSchedule();
    startDocument();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The county is set per case, before the clearing and the clicks whose outcome depends on
        // it.
        t.ctx().sCountyName = c.county;
        form->fldClear();
        t.dialogs().clear();
        ctl<QLineEdit>("TextPages")->setText("3");
        toggle(1)->click();
        ASSERT_TRUE(pay()->isChecked());
        ASSERT_EQ(paid(), "14.00");
        ctl<QCheckBox>("chkCustCrg")->setChecked(c.allowCharge);
        switch (c.act) {
        case Act::PayOff: pay()->click(); break;
        case Act::PayOffAndOn:
            pay()->click();
            pay()->click();
            break;
        case Act::EmptyPaid: {
            QLineEdit* paidBox = ctl<QLineEdit>("TextPaid");
            // A disabled widget cannot take the focus, so the box is enabled before it is typed
            // into.
            paidBox->setEnabled(true);
            typeAndLeave(paidBox, "");
            break;
        }
        }
        EXPECT_EQ(t.dialogs().texts(), c.refused ? QStringList{kNotAllowed} : QStringList());
        EXPECT_EQ(pay()->isChecked(), c.payAfter);
        EXPECT_EQ(paid(), c.paid);
        EXPECT_EQ(charged()->isChecked(), c.chargedAfter);

        // A charged document's paid box does not take the total again.
        if (c.chargedAfter) {
            typeAndLeave(box(2), "3");
            EXPECT_EQ(paid(), c.paid);
            EXPECT_TRUE(charged()->isChecked());
        }
    }
}

TEST_F(FeeFrame, ClearingSetsPayAsTheOfficeSaysWithoutTheChargeCheck) {
    // The Pay toggle is on before each clearing, so the paid box stays emptied.
    struct Case { const char* name; std::optional<const char*> pay; bool payAfter; const char* paid; };
    // The PAY option sets Pay both after Add and after a clearing: YES turns it on, while NO or a
    // missing row leaves it off. Either way, a clearing empties the paid box, unchecks the charge
    // box and shows no dialog.
    const Case cases[] = {
        {"PAY YES", "YES", true, ""},
        {"PAY NO", "NO", false, ""},
        {"no PAY row", std::nullopt, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The option is changed before the window is loaded, so each load starts under that case's
        // option.
        if (c.pay) t.db().exec("UPDATE options SET OptVal = ? WHERE OptDesc = 'PAY'", {*c.pay});
        else t.db().exec("DELETE FROM options WHERE OptDesc = 'PAY'");
        loadEntry();
        QApplication::setActiveWindow(form);
        // The Pay toggle on whatever the default, then Add and a clearing.
        if (!pay()->isChecked()) pay()->click();
        t.dialogs().setLenient(true);
        addDocument("03/15/2026", "WD");
        EXPECT_EQ(pay()->isChecked(), c.payAfter);
        if (!pay()->isChecked()) pay()->click();
        form->fldClear();
        EXPECT_EQ(t.dialogs().texts(), QStringList());
        EXPECT_EQ(pay()->isChecked(), c.payAfter);
        EXPECT_EQ(paid(), c.paid);
        EXPECT_FALSE(charged()->isChecked());
        // Unloading the window lets the next case load a fresh one under the changed option.
        run().forms.unload<MTFORM1>();
        t.dialogs().clear();
    }
}

TEST_F(FeeFrame, TheSaveStoresExactlyTheAmountsShown) {
    useSevenRowSchedule();
    startDocument();
    ctl<QLineEdit>("TextPages")->setText("3");
    toggle(1)->click();                     // 14.00
    typeAndLeave(box(2), "1,500.00");       // no per-page formula: the typed amount stays
    box(4)->setText("(5.00)");
    ctl<QLineEdit>("TextPaid")->setText("$25.00");
    ctl<QAction>("MenuSaveAdd")->trigger();
    ASSERT_EQ(t.dialogs().texts(), QStringList());
    ASSERT_EQ(form->recordState(), "&Unlock");
    EXPECT_EQ(sql("SELECT Charge1 || '|' || Charge2 || '|' || Charge3 || '|' || Charge4 || '|' || Paid || '|' || "
                  "Charged FROM document"),
              "140000|15000000|0|-50000|250000|0");

    // Shown again as stored.
    form->fldClear();
    // Typing a number into TextRNumber and tabbing out loads the saved document 000001.
    ctl<QLineEdit>("TextRNumber")->setFocus();
    type(ctl<QLineEdit>("TextRNumber"), "000001");
    QTest::keyClick(ctl<QLineEdit>("TextRNumber"), Qt::Key_Tab);
    // The amounts come back in MoneyText form without commas, and the total is 14 + 1500 − 5 =
    // 1509.00.
    EXPECT_EQ(box(2)->text(), "1500.00");
    EXPECT_EQ(box(4)->text(), "-5.00");
    EXPECT_EQ(paid(), "25.00");
    EXPECT_EQ(total(), "1509.00");
}

// Showing a stored document shows its amounts as stored, whatever the fee
// schedule would price now, and switches each line on or off by its amount,
// also over a document whose lines were otherwise.
TEST_F(FeeFrame, AStoredDocumentShowsItsAmountsWithoutPricingThem) {
    useSevenRowSchedule();
    t.db().exec("INSERT INTO document (RNumber, Type, Department, Pages, Charge1, Charge2, Charge3, Paid, Charged) "
                "VALUES ('000010', 'WD', 'RECORDER', 3, 990000, 0, 12500, 500000, 0)");
    t.db().exec("INSERT INTO document (RNumber, Type, Department, Pages, Charge1, Charge2, Charge3, Paid, Charged) "
                "VALUES ('000011', 'WD', 'RECORDER', 5, 0, 70000, 0, 0, 1)");
    loadEntry();
    QApplication::setActiveWindow(form);
    // Entering the number and tabbing out of TextRNumber is how a stored document is shown.
    auto show = [&](const char* number) {
        ctl<QLineEdit>("TextRNumber")->setFocus();
        type(ctl<QLineEdit>("TextRNumber"), number);
        QTest::keyClick(ctl<QLineEdit>("TextRNumber"), Qt::Key_Tab);
    };
    struct Shown {
        const char* number;
        QStringList amounts;   // lines 1 to 3
        QList<bool> on;
        QString total, paid;
        bool charged;
    };
    // A line is on exactly when its stored amount is not zero, and shown amounts keep the leading
    // zero. Showing 000010 again after 000011 checks that each document resets the toggles the
    // previous one left.
    const Shown docs[] = {{"000010", {"99.00", "0.00", "1.25"}, {true, false, true}, "100.25", "50.00", false},
                          {"000011", {"0.00", "7.00", "0.00"}, {false, true, false}, "7.00", "0.00", true},
                          {"000010", {"99.00", "0.00", "1.25"}, {true, false, true}, "100.25", "50.00", false}};
    for (const Shown& d : docs) {
        SCOPED_TRACE(d.number);
        show(d.number);
        ASSERT_EQ(ctl<QLineEdit>("TextRNumber")->text(), d.number);
        for (int line = 1; line <= 3; ++line) {
            EXPECT_EQ(box(line)->text(), d.amounts[line - 1]) << line;
            EXPECT_EQ(toggle(line)->isChecked(), d.on[line - 1]) << line;
        }
        EXPECT_EQ(total(), d.total);
        EXPECT_EQ(paid(), d.paid);
        EXPECT_EQ(charged()->isChecked(), d.charged);
    }
    // No pricing or refusal dialog may come from showing stored documents.
    EXPECT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
}

TEST_F(FeeFrame, ReceiptOpensFilledFromTheDocument) {
    useSevenRowSchedule();
    startDocument();
    ctl<QLineEdit>("TextPages")->setText("1");
    toggle(1)->click();
    ctl<QComboBox>("custName")->setEditText("HOLM LAW OFFICE");
    ctl<QPushButton>("Command3")->click();
    // Null here means no receipt window was shown, which is what the read-only test expects.
    QWidget* receipt = ShownWindow("FormReceipt");
    ASSERT_NE(receipt, nullptr);
    const auto box = [receipt](const char* name) { return receipt->findChild<QLineEdit*>(name)->text(); };
    EXPECT_EQ(box("Amount"), "10.00");
    EXPECT_EQ(box("DocNo"), "000001");
    EXPECT_EQ(receipt->findChild<QComboBox*>("WhoTo")->currentText(), "HOLM LAW OFFICE");
}

TEST_F(FeeFrame, TheReadOnlyUserGetsNoReceiptWindow) {
    // A stored document is needed so that the read-only user has one to show.
    t.db().exec("INSERT INTO document (RNumber, Type, Department, Paid) VALUES ('000010', 'WD', '', 100000)");
    loadEntry(kReadOnlyUser);
    QApplication::setActiveWindow(form);
    ctl<QLineEdit>("TextRNumber")->setFocus();
    type(ctl<QLineEdit>("TextRNumber"), "000010");
    QTest::keyClick(ctl<QLineEdit>("TextRNumber"), Qt::Key_Tab);
    QPushButton* receipt = ctl<QPushButton>("Command3");
    // The button is disabled once the document is shown.
    EXPECT_FALSE(receipt->isEnabled());
    // Reached another way, the command still refuses.
    receipt->setEnabled(true);
    receipt->click();
    EXPECT_EQ(ShownWindow("FormReceipt"), nullptr);
}

TEST_F(FeeFrame, LockingAfterTheSaveLeavesTheAmountsAsSaved) {
    useSevenRowSchedule();
    startDocument();
    ctl<QLineEdit>("TextPages")->setText("3");
    // The clerk types an amount and saves from the menu, the box still focused.
    box(1)->setFocus();
    type(box(1), "12.5");
    ctl<QAction>("MenuSaveAdd")->trigger();
    ASSERT_EQ(form->recordState(), "&Unlock");
    EXPECT_FALSE(box(1)->isEnabled());
    // The save takes 12.5 as typed, stored as 125000, not the 14.00 that leaving the box on an off
    // line at 3 pages would price.
    EXPECT_EQ(sql("SELECT Charge1 FROM document"), "125000");
    // After the save the record locks: the box is disabled and still shows 12.5, unformatted.
    EXPECT_EQ(box(1)->text(), "12.5");
    EXPECT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
}
