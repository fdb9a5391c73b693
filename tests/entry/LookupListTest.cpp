// The one lookup list of the entry window: each of the five buttons opens
// it on its source for its field; a pick (double-click, Enter, leaving the
// list) copies the chosen text there, a grid's pick completing the row as a
// typed name does; Escape copies nothing and goes back to the field.
#include <QTest>

#include "core/AppWindows.h"
#include "EntryFixture.h"
#include "platform/Text.h"

using namespace orv;
using namespace orv::test;

namespace {

// Leaving means moving the focus to RBook, away from the list.
enum class PickBy { DoubleClick, Enter, Leaving };

struct Lookup {
    const char* name;
    const char* button;
    const char* target;     // the field that receives the pick
    QString chosen;         // the row chosen
    PickBy by;
    QStringList listed;     // the rows the list shows
};

// Lets gtest print a parameter by its name alone in failure output.
void PrintTo(const Lookup& c, std::ostream* os) { *os << c.name; }

// The order the list is expected to show. The name stored in SetUp keeps its trailing blanks here.
const QStringList kNames = {"ACME LAND CO   ", "FIRST STATE BANK OF MARLOW", "MARLOW COUNTY", "STATE OF NORTH DAKOTA",
                            "UNITED STATES OF AMERICA"};
const QStringList kAddresses = {"FIRST STATE BANK OF MARLOW", "HOLM LAW OFFICE", "PRAIRIE ABSTRACT & TITLE"};
// Shown in this order, which is not alphabetical, for optLook4 and on arriving at the instrument
// lookup.
const QStringList kInstruments = {"WD", "QCD", "MTG", "REL", "LIEN", "ML", "UCC", "AFF", "EASE", "DD214"};

}  // namespace

class LookupList : public EntryFixture {
protected:
    void SetUp() override {
        // A stored name that ends in blanks.
        t.db().exec("INSERT INTO Name (Name) VALUES ('ACME LAND CO   ')");
        loadEntry();
        form->activateWindow();
        ctl<QAction>("MenuNew")->trigger();
        // The instrument is set so that a grid pick can complete its row with the type "WD".
        typeInstrument("WD");
        QApplication::processEvents();
        // Dialogs from loading are dropped, so each test checks only the messages it causes.
        t.dialogs().clear();
    }
    // The one QListWidget used by all five buttons.
    QListWidget* list() { return ctl<QListWidget>("GrantorLook"); }
    QStringList listed() {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i) out << list()->item(i)->text();
        return out;
    }
    // The buttons that show as pressed. Only the button the list is open for should appear.
    QStringList pressed() {
        QStringList out;
        for (const char* b : {"optLook1", "optLook2", "optLook3", "optLook3r", "optLook4"})
            if (ctl<QPushButton>(b)->isChecked()) out << b;
        return out;
    }
    void choose(const QString& row) {
        // An exact match is needed so that the padded name is told apart from a trimmed one. A
        // failed ASSERT returns only from this helper.
        const QList<QListWidgetItem*> found = list()->findItems(row, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << row.toStdString();
        list()->setCurrentItem(found.first());
    }
    void pick(PickBy by) {
        switch (by) {
        case PickBy::DoubleClick: {
            // Both clicks go to the centre of the current row in the viewport, where the list
            // takes mouse input.
            const QPoint at = list()->visualItemRect(list()->currentItem()).center();
            QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
            break;
        }
        case PickBy::Enter: QTest::keyClick(list(), Qt::Key_Return); break;
        case PickBy::Leaving: ctl<QLineEdit>("RBook")->setFocus(); break;
        }
        // Lets the focus change and any queued handling finish before the test checks the result.
        QApplication::processEvents();
    }
    QString partyName(const char* table) {
        // Kind is the table name upper-cased, for example "GRANTOR". The row is looked up under
        // the window's entry key, not the shown number.
        return sql(QStringLiteral("SELECT Name FROM %1 WHERE RNumber = ? AND Kind = ?").arg(table),
                   {form->entryKey(), QString(table).toUpper()});
    }
};

class LookupPicks : public LookupList, public ::testing::WithParamInterface<Lookup> {};

TEST_P(LookupPicks, CopyTheChosenTextIntoTheButtonsField) {
    const Lookup& c = GetParam();
    // The return-to button sits in frmRtn; that frame is shown and frmCust hidden before the
    // click.
    if (QLatin1String(c.button) == QLatin1String("optLook3r")) {
        ctl<QGroupBox>("frmRtn")->show();
        ctl<QGroupBox>("frmCust")->hide();
    }
    ctl<QPushButton>(c.button)->click();
    EXPECT_FALSE(ctl<QFrame>("frmLookUp")->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), list());
    EXPECT_EQ(pressed(), QStringList{c.button});
    EXPECT_EQ(listed(), c.listed);
    // Nothing is selected on opening, so choose() must set the row before a pick.
    EXPECT_TRUE(list()->selectedItems().isEmpty());
    choose(c.chosen);
    pick(c.by);

    EXPECT_TRUE(ctl<QFrame>("frmLookUp")->isHidden());
    EXPECT_TRUE(pressed().isEmpty());
    // The field receives the text without trailing blanks: "ACME LAND CO   " arrives as "ACME LAND
    // CO".
    const QString v = RTrim(c.chosen);
    const QString target = c.target;
    if (target == "DbGridGrantor" || target == "DBGridGrantee") {
        // The pick commits the cell: the row is completed under the entry key.
        const char* table = target == "DbGridGrantor" ? "grantor" : "grantee";
        EXPECT_EQ(partyName(table), v);
        // The completed row takes its type from the document's instrument and takes position 1, as
        // the first row of the grid.
        EXPECT_EQ(sql(QStringLiteral("SELECT Type || '/' || Sort FROM %1 WHERE RNumber = ?").arg(table),
                      {form->entryKey()}),
                  "WD/1");
    } else if (target == "ListType" || target == "custName" || target == "TextReturn") {
        EXPECT_EQ(ctl<QComboBox>(c.target)->currentText(), v);
    }
    // After Leaving, the focus is on RBook, so the target cannot hold it.
    if (c.by != PickBy::Leaving) {
        EXPECT_EQ(QApplication::focusWidget(), ctl<QWidget>(c.target));
    }
    EXPECT_TRUE(t.dialogs().messages().isEmpty()) << t.dialogs().texts().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LookupPicks,
    ::testing::Values(
        Lookup{"GrantorByEnter", "optLook1", "DbGridGrantor", "MARLOW COUNTY", PickBy::Enter, kNames},
        Lookup{"GrantorNameEndingInBlanks", "optLook1", "DbGridGrantor", "ACME LAND CO   ", PickBy::DoubleClick,
               kNames},
        Lookup{"GranteeByDoubleClick", "optLook2", "DBGridGrantee", "STATE OF NORTH DAKOTA", PickBy::DoubleClick,
               kNames},
        Lookup{"GranteeByLeaving", "optLook2", "DBGridGrantee", "MARLOW COUNTY", PickBy::Leaving, kNames},
        Lookup{"CustomerByEnter", "optLook3", "custName", "HOLM LAW OFFICE", PickBy::Enter, kAddresses},
        Lookup{"CustomerByLeaving", "optLook3", "custName", "HOLM LAW OFFICE", PickBy::Leaving, kAddresses},
        Lookup{"ReturnToByDoubleClick", "optLook3r", "TextReturn", "PRAIRIE ABSTRACT & TITLE", PickBy::DoubleClick,
               kAddresses},
        Lookup{"InstrumentByEnter", "optLook4", "ListType", "MTG", PickBy::Enter, kInstruments}),
    [](const auto& info) { return std::string(info.param.name); });

// Escape closes the list, copies nothing and gives the field the focus back.
TEST_F(LookupList, EscapeCopiesNothing) {
    const std::pair<const char*, const char*> cases[] = {{"optLook1", "DbGridGrantor"},
                                                          {"optLook2", "DBGridGrantee"},
                                                          {"optLook3", "custName"},
                                                          {"optLook4", "ListType"},
                                                          {"optLook3r", "TextReturn"}};
    for (const auto& [button, target] : cases) {
        SCOPED_TRACE(button);
        if (QLatin1String(button) == QLatin1String("optLook3r")) {
            ctl<QGroupBox>("frmRtn")->show();
            ctl<QGroupBox>("frmCust")->hide();
        }
        ctl<QPushButton>(button)->click();
        // The second row is chosen, so Escape has a row it could have copied.
        choose(list()->item(1)->text());
        QTest::keyClick(list(), Qt::Key_Escape);
        EXPECT_TRUE(ctl<QFrame>("frmLookUp")->isHidden());
        EXPECT_TRUE(pressed().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), ctl<QWidget>(target));
    }
    // ListType still holds "WD" from SetUp.
    EXPECT_EQ(ctl<QComboBox>("ListType")->currentText(), "WD");
    EXPECT_EQ(ctl<QComboBox>("custName")->currentText(), "");
    EXPECT_EQ(ctl<QComboBox>("TextReturn")->currentText(), "");
    EXPECT_EQ(sql("SELECT count(*) FROM grantor WHERE RNumber = ?", {form->entryKey()}), "0");
    EXPECT_EQ(sql("SELECT count(*) FROM grantee WHERE RNumber = ?", {form->entryKey()}), "0");
    EXPECT_TRUE(t.dialogs().messages().isEmpty());
}

// Leaving the list without choosing a row keeps what the field holds.
TEST_F(LookupList, LeavingWithNothingChosenKeepsTheField) {
    ctl<QComboBox>("custName")->setEditText("TYPED BY THE CLERK");
    ctl<QPushButton>("optLook3")->click();
    // The list is left with no row chosen.
    pick(PickBy::Leaving);
    EXPECT_TRUE(ctl<QFrame>("frmLookUp")->isHidden());
    EXPECT_EQ(ctl<QComboBox>("custName")->currentText(), "TYPED BY THE CLERK");
}

// From the open list to another lookup button: a pick for the first field,
// then the list opens for the other.
TEST_F(LookupList, AnotherButtonPicksThenOpensForItsField) {
    ctl<QPushButton>("optLook4")->click();
    choose("REL");
    // A real mouse press moves the focus to the button, so the list loses it and makes its pick
    // before the button opens the list again.
    QTest::mouseClick(ctl<QPushButton>("optLook1"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(ctl<QComboBox>("ListType")->currentText(), "REL");
    EXPECT_FALSE(ctl<QFrame>("frmLookUp")->isHidden());
    EXPECT_EQ(pressed(), QStringList{"optLook1"});
    EXPECT_EQ(listed(), kNames);
}

// Alt+K and arriving at "Instrument Lookup" open the list for no field: a
// pick only closes it.
TEST_F(LookupList, OpenForNoFieldPicksNothing) {
    // Alt+K opens the address list with no button pressed.
    QTest::keyClick(ctl<QLineEdit>("RBook"), Qt::Key_K, Qt::AltModifier);
    EXPECT_FALSE(ctl<QFrame>("frmLookUp")->isHidden());
    EXPECT_EQ(listed(), kAddresses);
    EXPECT_TRUE(pressed().isEmpty());
    choose("HOLM LAW OFFICE");
    pick(PickBy::Enter);
    EXPECT_TRUE(ctl<QFrame>("frmLookUp")->isHidden());
    // A pick with no field copies nowhere, so custName stays empty.
    EXPECT_EQ(ctl<QComboBox>("custName")->currentText(), "");

    auto* type = ctl<QComboBox>("ListType");
    type->setFocus();
    // Tabbing on from ListType arrives at the instrument lookup, which opens the instrument list
    // and gives it the focus.
    QTest::keyClick(type, Qt::Key_Tab);
    EXPECT_FALSE(ctl<QFrame>("frmLookUp")->isHidden());
    EXPECT_EQ(listed(), kInstruments);
    EXPECT_TRUE(pressed().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), list());
    choose("REL");
    // Tab leaves the list: that is a pick for no field, so the type stays "WD".
    QTest::keyClick(list(), Qt::Key_Tab);
    EXPECT_TRUE(ctl<QFrame>("frmLookUp")->isHidden());
    EXPECT_EQ(type->currentText(), "WD");
}

// A name added to the common name file is listed at the next opening.
TEST_F(LookupList, ListsTheNameFileAsItIsNow) {
    ctl<QPushButton>("optLook1")->click();
    QTest::keyClick(list(), Qt::Key_Escape);
    // The doubled quote is SQL escaping; the name is stored as O'BRIEN & SONS.
    t.db().exec("INSERT INTO Name (Name) VALUES ('O''BRIEN & SONS')");
    ctl<QPushButton>("optLook2")->click();
    EXPECT_TRUE(listed().contains("O'BRIEN & SONS"));
}

TEST_F(LookupList, ButtonsAreWithheldFromTheReadOnlyUser) {
    run().sUserName = kReadOnlyUser;
    for (const char* button : {"optLook1", "optLook2", "optLook3", "optLook3r", "optLook4"}) {
        SCOPED_TRACE(button);
        // The buttons are enabled by hand, so the refusal seen comes from the click handler
        // itself.
        ctl<QPushButton>(button)->setEnabled(true);
        ctl<QPushButton>(button)->click();
        EXPECT_TRUE(ctl<QFrame>("frmLookUp")->isHidden());
        EXPECT_TRUE(pressed().isEmpty());
    }
}

// The pick goes through the field's own handling: a grid refuses a name
// without the document's type as a typed one; a return-to name picked and
// left brings its address.
TEST_F(LookupList, PickedTextMeetsTheFieldsOwnChecks) {
    // With no instrument, the grid refuses the picked name as it would a typed one.
    typeInstrument("");
    ctl<QPushButton>("optLook1")->click();
    choose("MARLOW COUNTY");
    pick(PickBy::Enter);
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Please Enter a Valid Document Number and Type"});
    EXPECT_EQ(sql("SELECT count(*) FROM grantor WHERE RNumber = ?", {form->entryKey()}), "0");

    ctl<QGroupBox>("frmRtn")->show();
    ctl<QGroupBox>("frmCust")->hide();
    ctl<QPushButton>("optLook3r")->click();
    choose("HOLM LAW OFFICE");
    pick(PickBy::Enter);
    // ASSERT, because the Tab below must reach TextReturn for the address to be filled.
    ASSERT_EQ(QApplication::focusWidget(), ctl<QComboBox>("TextReturn"));
    // The address is not filled on the pick; it is filled only on leaving the field.
    EXPECT_EQ(ctl<QLineEdit>("TextAdd1")->text(), "");
    QTest::keyClick(ctl<QComboBox>("TextReturn"), Qt::Key_Tab);
    EXPECT_EQ(ctl<QLineEdit>("TextAdd1")->text(), "302 3RD AVE");
    EXPECT_EQ(ctl<QLineEdit>("TextAdd2")->text(), "ASHFORD ND 58420");
}
