// The Locate window's shell, driven offscreen: the rights and captions of its
// load, the search types' on/off boxes, the rules of the criteria boxes on
// leaving them, the Clear buttons, the section picker and the resize.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QTest>

#include "core/Settings.h"
#include "locate/FlexGrid.h"
#include "locate/FrmFind2.h"
#include "locate/LocateFields.h"
#include "support/TestRun.h"

using namespace orv;
using namespace orv::test;

namespace {

// Each test starts from empty data, and load() builds a fresh Locate window.
class LocateViews : public ::testing::Test {
protected:
    TestRun t{TestRun::Data::Empty};
    FrmFind2* w = nullptr;

    // Unloading first makes the next get run the window's load again, so user, preference and
    // option changes made since then take effect.
    void load(const QString& user = QStringLiteral("clerk")) {
        run().sUserName = user;
        t.dialogs().setLenient(true);
        run().forms.unload<FrmFind2>();
        w = run().forms.get<FrmFind2>();
        w->show();
        // The window is activated so that the focus checks see the widget the load focused.
        w->activateWindow();
        QApplication::processEvents();
    }
    template <class T> T* ctl(const QString& name) {
        T* c = w->findChild<T*>(name);
        // A missing control is reported by name instead of failing silently.
        if (!c) ADD_FAILURE() << "no control " << name.toStdString();
        return c;
    }
    QLineEdit* box(const char* name) { return ctl<QLineEdit>(QLatin1String(name)); }
    QComboBox* list(const char* name) { return ctl<QComboBox>(QLatin1String(name)); }
    QWidget* field(const QString& name) { return ctl<QWidget>(name); }
    // The menu bar shows a menu as enabled through its menuAction, so that is the state read here.
    bool menuEnabled(const char* name) { return ctl<QMenu>(QLatin1String(name))->menuAction()->isEnabled(); }
    void choose(const QString& type) {
        QComboBox* types = list("srchOpt1");
        types->setCurrentIndex(types->findText(type));
        w->srchOpt1_Click();
        QApplication::processEvents();
    }
    // Types into a box and leaves it with Tab, as the clerk does.
    void typeAndLeave(QLineEdit* b, const QString& text) {
        b->setFocus();
        QApplication::processEvents();
        b->setText(text);
        QTest::keyClick(b, Qt::Key_Tab);
        QApplication::processEvents();
    }
    void click(const QString& name) { ctl<QPushButton>(name)->click(); }
    // Checks cells 1 to 16 and joins the selected ones, for example "1,16".
    QString selectedCells() {
        QStringList cells;
        for (int c = 1; c <= 16; ++c)
            if (w->CellSelected(c)) cells << QString::number(c);
        return cells.join(',');
    }
};

// Text1, Text2 and DBList2 are combo boxes; the others are line edits.
const QStringList kNameFields = {"StartName", "GranteeStart", "StartDoc", "EndDoc", "StartDate",
                                 "EndDate",   "Book",         "Page",     "DBList2"};
const QStringList kLegalFields = {"Text1", "Text2", "block", "lot", "LotEnd", "twp", "rge", "sec", "TextLegal", "Tract"};

}  // namespace

// Only the exact user name Visitors is restricted: its File menu is always off, and Print is off
// only when ALLOWRESTRICTEDPRINT is no in either case. The user visitors and the user clerk keep
// Print regardless of that preference.
TEST_F(LocateViews, TheLoadSetsPrintAndFileByUserAndPreference) {
    const struct {
        QString user, pref;   // pref "-": no row
        bool print, file;
    } cases[] = {
        {"Visitors", "-", true, false},  {"Visitors", "no", false, false}, {"Visitors", "NO", false, false},
        {"Visitors", "yes", true, false}, {"visitors", "no", true, false},  {"visitors", "-", true, false},
        {"clerk", "no", true, true},      {"clerk", "NO", true, true},      {"clerk", "-", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.user + " / " + c.pref).toStdString());
        // Pref is emptied in each case so that "-" really means there is no row.
        t.db().exec("DELETE FROM Pref");
        if (c.pref != "-") SetPref("ALLOWRESTRICTEDPRINT", c.pref);
        load(c.user);
        EXPECT_EQ(menuEnabled("MenuPrint"), c.print);
        EXPECT_EQ(menuEnabled("File"), c.file);
        EXPECT_TRUE(ctl<QGroupBox>("frmFind")->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), list("srchOpt1"));
    }
}

TEST_F(LocateViews, ThePinLabelTakesTheOptionAndTheListsFillFromTheirTables) {
    load();
    // Without a GRIDLBL1 option the label reads "Pin"; the option takes effect only on the next
    // load.
    EXPECT_EQ(ctl<QLabel>("lblPin")->text(), "Pin");
    SetOption("GRIDLBL1", "PARCEL", "");
    t.db().exec("INSERT INTO City (City) VALUES ('ORR'), ('ALBA')");
    t.db().exec("INSERT INTO Subdivision (City, Subdivision) VALUES ('ORR', 'O''NEIL ADD'), ('ORR', 'BAY'), "
                "('ALBA', 'CREST')");
    t.db().exec("INSERT INTO instrument (Instrument) VALUES ('WD'), ('MTG')");
    load();
    EXPECT_EQ(ctl<QLabel>("lblPin")->text(), "PARCEL");
    auto items = [](QComboBox* b) {
        QStringList l;
        for (int i = 0; i < b->count(); ++i) l << b->itemText(i);
        return l;
    };
    // Each list comes back sorted, and the subdivision list starts with every city's subdivisions.
    EXPECT_EQ(items(list("Text1")), QStringList({"ALBA", "ORR"}));
    EXPECT_EQ(items(list("DBList2")), QStringList({"MTG", "WD"}));
    EXPECT_EQ(items(list("Text2")), QStringList({"BAY", "CREST", "O'NEIL ADD"}));
    // Leaving the City box lists its subdivisions and keeps the SubDivision text;
    // picking a city empties it first.
    choose("City");
    list("Text2")->setEditText("KEPT");
    list("Text1")->setFocus();
    list("Text1")->setEditText("ORR");
    // Tabbing out of City with ORR narrows the list to ORR's subdivisions but keeps the text
    // already typed.
    QTest::keyClick(list("Text1"), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(items(list("Text2")), QStringList({"BAY", "O'NEIL ADD"}));
    EXPECT_EQ(list("Text2")->currentText(), "KEPT") << list("Text2")->count() << list("Text2")->currentIndex();
    list("Text1")->setEditText("ALBA");
    // Picking ALBA through the click handler narrows the list and empties the text.
    w->Text1_Click();
    EXPECT_EQ(items(list("Text2")), QStringList({"CREST"}));
    EXPECT_EQ(list("Text2")->currentText(), "");
}

TEST_F(LocateViews, EachSearchTypeTurnsItsBoxesOnAndFocusesItsFirst) {
    load();
    // Per type: the boxes that are off, the focus, the picker shown.
    const struct {
        QString type;
        QStringList off;
        QString focus;
        bool labels, picker;
    } cases[] = {
        {"Grantor", kLegalFields, "StartName", false, false},
        {"Grantee", kLegalFields, "GranteeStart", false, false},
        {"Name", kLegalFields + QStringList{"Book", "Page"}, "StartName", false, false},
        {"Document Number", kLegalFields, "StartDoc", false, false},
        {"Record Date", kLegalFields, "StartDate", false, false},
        {"Book/Page", kLegalFields, "Book", false, false},
        {"City", {"StartName", "GranteeStart", "StartDoc", "EndDoc", "Book", "Page", "TextLegal", "Tract"}, "Text1",
         true, false},
        {"Twp Rge", {"StartName", "GranteeStart", "StartDoc", "EndDoc", "TextLegal"}, "twp", true, false},
        {"Legal", {"StartName", "GranteeStart", "StartDoc", "EndDoc", "Book", "Page", "Text1", "Text2"}, "twp", true,
         true},
        {"Tract/Pin", {"StartName", "GranteeStart", "StartDoc", "EndDoc", "TextLegal", "Text1", "Text2"}, "Tract",
         true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        choose(c.type);
        for (const QString& name : kNameFields + kLegalFields) {
            SCOPED_TRACE(name.toStdString());
            const bool on = !c.off.contains(name);
            EXPECT_EQ(field(name)->isEnabled(), on);
            EXPECT_EQ(field(name)->palette().color(QPalette::Base), on ? QColor(255, 255, 255) : QColor(200, 200, 200));
        }
        for (const char* label : {"lblBlock", "lblLot", "lblLotEnd", "lblTwp", "lblRge", "lblSec", "lblLegal", "lblPin"})
            EXPECT_EQ(ctl<QLabel>(QLatin1String(label))->isEnabled(), c.labels) << label;
        EXPECT_EQ(ctl<QFrame>("FrameSection")->isVisible(), c.picker);
        EXPECT_EQ(QApplication::focusWidget(), field(c.focus));
    }
}

// With CheckSelct ticked, choosing a type empties the boxes; unticked, the text stays even in a
// box that is now disabled.
TEST_F(LocateViews, ChoosingATypeEmptiesTheBoxesOnlyWhileCheckSelctIsTicked) {
    load();
    choose("City");
    list("Text1")->setEditText("ORR");
    choose("Grantor");
    EXPECT_EQ(list("Text1")->currentText(), "");
    ctl<QCheckBox>("CheckSelct")->setChecked(false);
    box("StartName")->setText("SMITH");
    choose("City");
    EXPECT_EQ(box("StartName")->text(), "SMITH");
    EXPECT_FALSE(box("StartName")->isEnabled());
    // Clear empties and enables every box but leaves the grey where it is.
    click("Command16");
    EXPECT_EQ(box("StartName")->text(), "");
    EXPECT_TRUE(box("StartName")->isEnabled());
    EXPECT_EQ(box("StartName")->palette().color(QPalette::Base), QColor(200, 200, 200));
    // The small Clear buttons.
    list("Text1")->setEditText("ORR");
    list("Text2")->setEditText("BAY");
    list("DBList2")->setEditText("WD");
    // Command7 empties only the subdivision, command1 empties both city and subdivision, and
    // command2 empties only DBList2.
    click("Command7");
    EXPECT_EQ(list("Text1")->currentText(), "ORR");
    EXPECT_EQ(list("Text2")->currentText(), "");
    list("Text2")->setEditText("BAY");
    click("command1");
    EXPECT_EQ(list("Text1")->currentText() + list("Text2")->currentText(), "");
    click("command2");
    EXPECT_EQ(list("DBList2")->currentText(), "");
}

TEST_F(LocateViews, EachBoxPutsWhatWasTypedIntoItsStoredFormOnLeaving) {
    // The clock is fixed in 2026, and that year fills dates typed without one.
    t.clock().set(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    load();
    // CheckSelct is unticked so that the later choice of Twp Rge keeps the boxes filled in the
    // first loop.
    ctl<QCheckBox>("CheckSelct")->setChecked(false);
    choose("Grantor");
    const struct {
        const char* box;
        QString typed, shown;
    } cases[] = {
        {"StartDate", "0308", "03/08/2026"},   {"EndDate", "030805", "03/08/2005"},
        {"StartDate", "3/8/2005", "03/08/2005"}, {"StartDate", "1399", "13/99/2026"},
        {"StartDate", "03082005", "03082005"}, {"StartDate", "", ""},
        {"StartDate", "030830", "03/08/1930"}, {"StartDoc", " 42 ", "000042"},
        {"EndDoc", "1234567", "234567"},       {"StartDoc", "   ", "000000"},
        {"StartDoc", "", ""},                  {"Page", "12", "0012"},
        {"Page", "12345", "12345"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((QString(c.box) + " '" + c.typed + "'").toStdString());
        typeAndLeave(box(c.box), c.typed);
        EXPECT_EQ(box(c.box)->text(), c.shown);
    }
    choose("Twp Rge");
    const struct {
        const char* box;
        QString typed, shown;
    } legal[] = {
        {"lot", "7", "00007"}, {"lot", "A", "0000A"}, {"lot", "  ", "00000"}, {"LotEnd", "1234 ", "1234 "},
        {"block", "12", "012"}, {"block", "   ", "   "}, {"sec", "7", "07"},  {"twp", "40", "T40"},
        {"rge", "3", "R03"},
    };
    for (const auto& c : legal) {
        SCOPED_TRACE((QString(c.box) + " '" + c.typed + "'").toStdString());
        typeAndLeave(box(c.box), c.typed);
        EXPECT_EQ(box(c.box)->text(), c.shown);
    }
    // The number length is read each time a number box is left.
    SetOption("RLENGTH", "", "8");
    choose("Document Number");
    typeAndLeave(box("StartDoc"), "42");
    EXPECT_EQ(box("StartDoc")->text(), "00000042");
}

TEST(LocateFieldRules, TheNumberLengthComesFromTheOptionRow) {
    TestRun t{TestRun::Data::Empty};
    const struct {
        const char* name;
        QVariant amount;   // invalid: no row
        int length;
    } cases[] = {
        {"no row", QVariant(), 6},
        {"8", QStringLiteral("8"), 8},
        {"no number", QStringLiteral("x"), 0},
        {"Null", QVariant(QMetaType(QMetaType::QString)), 6},
        {"above ten", QStringLiteral("14"), 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t.db().exec("DELETE FROM options WHERE OptDesc = 'RLENGTH'");
        if (c.amount.isValid()) t.db().exec("INSERT INTO options (OptDesc, OptAmt) VALUES ('RLENGTH', ?)", {c.amount});
        EXPECT_EQ(locate::RecordingNumberLength(t.db()), c.length);
    }
    // A length of 0 gives empty text.
    EXPECT_EQ(locate::RecordingNumberText("123", 0), "");
}

// Within each quarter the cells run NW, NE, SE, SW: cells 1 to 4 are in NW4, 5 to 8 in NE4, 9 to
// 12 in SE4 and 13 to 16 in SW4. CmdLegal writes the selected cells in that order, or ALL when all
// 16 are selected, and CmdGrid reads the box into cells.
TEST_F(LocateViews, ThePickerTogglesCellsAndWritesAndReadsTheLegalBox) {
    load();
    choose("Legal");
    const struct {
        const char* name;
        QStringList clicks;   // cells by number, toggles by name
        QString gridText;     // typed before "Grid >>" (when not "-")
        QString cells, legal;
    } cases[] = {
        {"nothing", {}, "-", "", ""},
        {"16 and 1", {"16", "1"}, "-", "1,16", "NW4NW4,SW4SW4"},
        {"NW quarter", {"LabelNW"}, "-", "1,2,3,4", "NW4NW4,NE4NW4,SE4NW4,SW4NW4"},
        {"SE decided by its first cell", {"10", "LabelSE"}, "-", "9,10,11,12", "NW4SE4,NE4SE4,SE4SE4,SW4SE4"},
        {"SE twice", {"10", "LabelSE", "LabelSE"}, "-", "", ""},
        {"all", {"LabelAll"}, "-", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", "ALL"},
        {"all off by cell 1", {"1", "LabelAll"}, "-", "", ""},
        {"N2NW4,SE4", {}, "N2NW4,SE4", "1,2,9,10,11,12", "NW4NW4,NE4NW4,NW4SE4,NE4SE4,SE4SE4,SW4SE4"},
        {"blank after comma", {}, "N2, NE4", "1,2,3,4,5,6,7,8",
         "NW4NW4,NE4NW4,SE4NW4,SW4NW4,NW4NE4,NE4NE4,SE4NE4,SW4NE4"},
        {"lower case", {}, "nw4", "", ""},
        {"ALL typed", {}, "ALL", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", "ALL"},
        {"W2", {}, "W2", "1,2,3,4,13,14,15,16", "NW4NW4,NE4NW4,SE4NW4,SW4NW4,NW4SW4,NE4SW4,SE4SW4,SW4SW4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Command4 empties the picker before each case.
        w->Command4_Click();
        // Numbers name the Labels1(n) cell buttons; any other entry is the name of a toggle label.
        for (const QString& k : c.clicks) click(k.front().isDigit() ? "Labels1(" + k + ")" : k);
        if (c.gridText != "-") {
            box("TextLegal")->setText(c.gridText);
            click("CmdGrid");
            EXPECT_EQ(box("TextLegal")->text(), c.gridText);   // "Grid >>" writes only cells
        } else {
            EXPECT_EQ(box("TextLegal")->text(), "");   // toggles write only cells
        }
        EXPECT_EQ(selectedCells(), c.cells);
        click("CmdLegal");
        EXPECT_EQ(box("TextLegal")->text(), c.legal);
        EXPECT_EQ(selectedCells(), c.cells);
    }
}

TEST_F(LocateViews, ThePickersButtonCaptionsFitTheirButtons) {
    load();
    choose("Legal");
    for (const char* name : {"CmdLegal", "CmdGrid", "Command4"}) {
        auto* b = w->findChild<QPushButton*>(name);
        ASSERT_TRUE(b) << name;
        // Each caption must fit inside its button with at least 6 pixels to spare.
        EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()), b->width() - 6) << name;
    }
}

TEST_F(LocateViews, ThePickersClearEmptiesTheLegalBoxesAndKeepsLotEnd) {
    load();
    choose("Legal");
    // Command4 empties every legal box except LotEnd, and it also empties the city and
    // subdivision.
    for (const char* b : {"TextLegal", "Tract", "lot", "LotEnd", "block", "twp", "rge", "sec"}) box(b)->setText("X");
    list("Text1")->setEditText("ORR");
    list("Text2")->setEditText("BAY");
    click("Labels1(5)");
    click("Command4");
    EXPECT_EQ(selectedCells(), "");
    for (const char* b : {"TextLegal", "Tract", "lot", "block", "twp", "rge", "sec"}) EXPECT_EQ(box(b)->text(), "") << b;
    EXPECT_EQ(list("Text1")->currentText() + list("Text2")->currentText(), "");
    EXPECT_EQ(box("LotEnd")->text(), "X");
    // The cells stay through a change of type and the Clear of the criteria.
    click("Labels1(7)");
    choose("Grantor");
    click("Command16");
    EXPECT_EQ(selectedCells(), "7");
}

TEST_F(LocateViews, OnlyTheResultGridFollowsTheWindowsSize) {
    load();
    auto* grid = ctl<FlexGrid>("GridLegal");
    // The menu bar's height is added so that the area below it is 400 pixels tall.
    const int bar = w->findChild<QMenuBar*>()->height();
    QResizeEvent big(QSize(600, 400 + bar), w->size());
    QApplication::sendEvent(w, &big);
    // 600 × 8700 / 9000 = 580 and 400 × 5600 / 6000 ≈ 373.
    EXPECT_EQ(grid->size(), QSize(580, 373));   // 8700 x 5600 twips of 9000 x 6000
    QResizeEvent small(QSize(20, 400 + bar), QSize(600, 400 + bar));
    QApplication::sendEvent(w, &small);
    // Shrinking the window to 20 pixels wide leaves the grid at 580 x 373.
    EXPECT_EQ(grid->size(), QSize(580, 373));
}
