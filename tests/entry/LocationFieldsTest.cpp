// The location frame's fields left with Tab as the clerk leaves them (lot,
// block, township, range, section written in their stored forms, the TRS
// table consulted), the city's subdivision list, and the small buttons
// beside the frame.
#include <QTest>

#include "core/AppWindows.h"
#include "EntryFixture.h"
#include "core/Settings.h"

using namespace orv;
using namespace orv::test;

namespace {

// One case of a field left with Tab: name labels the failure trace, box is the object name of the
// QLineEdit that ctl looks up, typed is what goes into it, and stored is the exact text the box
// must hold after it is left.
struct Field {
    const char* name;
    const char* box;
    QString typed;
    QString stored;
};


// Settings a case runs under (the demo's TRS table starts T11N R03W).
enum class Setting { Demo, NoPrefix, ThreeDigitTownships, EmptyTrs, EastRange };

}  // namespace

// Each test starts from a freshly loaded entry form with its window active, a new document begun
// through the MenuNew action, and the location frame shown.
class LocationFields : public EntryFixture {
protected:
    void SetUp() override {
        loadEntry();
        form->activateWindow();
        ctl<QAction>("MenuNew")->trigger();
        ctl<QGroupBox>("FrameLocation")->show();
        // Lets the window activation, the new document and the frame's show take effect before the
        // first keystroke of a test.
        QApplication::processEvents();
        // Discards whatever the dialog record caught during setup, so the checks on messages count
        // only what the test itself raised.
        t.dialogs().clear();
    }
    // Changes one setting before a group's fields are typed; Demo changes nothing. The cases reach
    // three different places: a preference, a run-time field, and the TRS rows in the test
    // database.
    void apply(Setting s) {
        switch (s) {
        case Setting::Demo: break;
        case Setting::NoPrefix: SetPref("UseTRPrefix", "no"); break;
        case Setting::ThreeDigitTownships: run().nTwpLen = 3; break;
        // With every TRS row gone, a township is written without its direction letter: 12 becomes
        // T12, not T12N.
        case Setting::EmptyTrs: t.db().exec("DELETE FROM TRS"); break;
        case Setting::EastRange:
            // Only the first TRS row's range becomes R03E. Under this setting a typed 34E is kept
            // as R34E, while under Demo the same text comes back as R34W.
            t.db().exec("UPDATE TRS SET Rge = 'R03E' WHERE rowid = (SELECT min(rowid) FROM TRS)");
            break;
        }
    }
    // Reads the subdivision combo's list items in order, not its edit text.
    QStringList subdivisionsListed() {
        auto* box = ctl<QComboBox>("TextSubdivision");
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }
    // Counts the TRS rows matching all three stored forms, so a test can see whether an offered
    // add was written. The values are bound as parameters, which lets a township holding an
    // apostrophe be counted as it stands.
    int trsRows(const QString& twp, const QString& rge, const QString& sec) {
        return t.db().scalar("SELECT count(*) FROM TRS WHERE Twp = ? AND Rge = ? AND Sec = ?", {twp, rge, sec}).toInt();
    }
};

// The cases of one setting in one window, each field left with Tab.
struct Group {
    Setting setting;
    // Typed in order into the same window, so a later field is left with whatever the earlier
    // fields of its group stored.
    std::vector<Field> fields;
};

// Indexes the names by the enum's value, so this array's order has to match Setting's order. The
// same names print the parameter and title each instantiated test.
std::string settingName(Setting s) {
    static const char* const names[] = {"Demo", "NoPrefix", "ThreeDigitTownships", "EmptyTrs", "EastRange"};
    return names[int(s)];
}

// Lets gtest print a group by its setting name instead of dumping its bytes.
void PrintTo(const Group& g, std::ostream* os) { *os << settingName(g.setting); }

class TypedLocation : public LocationFields, public ::testing::WithParamInterface<Group> {};

TEST_P(TypedLocation, IsStoredInItsForm) {
    apply(GetParam().setting);
    for (const Field& c : GetParam().fields) {
        // Every field of a group runs inside one test, so the trace names the field that failed.
        SCOPED_TRACE(c.name);
        auto* box = ctl<QLineEdit>(c.box);
        typeAndLeave(box, c.typed);
        EXPECT_EQ(box->text(), c.stored);
        // On failure, the messages raised are joined with | into one readable line.
        EXPECT_TRUE(t.dialogs().messages().isEmpty()) << t.dialogs().texts().join('|').toStdString();
        // The focus has moved on, which shows the Tab was not held back in the box.
        EXPECT_NE(QApplication::focusWidget(), box);
    }
}

// Demo traces: a lot is zero-padded to five characters (7 to 00007, 12A to 0012A), unless it holds
// inner blanks (1 2 3 stays). A block pads to three, and a section pads to two and is upper-cased
// (a to 0A, one blank to 00, two blanks kept). A township gains T and N unless S is typed; 123
// keeps its last two digits, giving T23N. A range gains R and W even when E is typed.
INSTANTIATE_TEST_SUITE_P(
    Settings, TypedLocation,
    ::testing::Values(
        Group{Setting::Demo, {{"LotOneDigit", "TextLot", "7", "00007"},
                              {"LotThreeDigits", "TextLot", "123", "00123"},
                              {"LotWithLetter", "TextLot", "12A", "0012A"},
                              {"LotAll", "TextLot", "ALL", "00ALL"},
                              {"LotFiveWithBlanks", "TextLot", "1 2 3", "1 2 3"},
                              {"LotLeadingBlank", "TextLot", " 7", "00007"},
                              {"LotEmpty", "TextLot", "", ""},
                              {"BlockOneDigit", "TextBlock", "7", "007"},
                              {"BlockTwoDigits", "TextBlock", "12", "012"},
                              {"BlockLetter", "TextBlock", "A", "00A"},
                              {"TwpTwoDigits", "TextTwp", "12", "T12N"},
                              {"TwpOneDigit", "TextTwp", "5", "T05N"},
                              {"TwpStored", "TextTwp", "T12N", "T12N"},
                              {"TwpLowerCase", "TextTwp", "t12n", "T12N"},
                              {"TwpNoPrefix", "TextTwp", "12N", "T12N"},
                              {"TwpSouth", "TextTwp", "12S", "T12S"},
                              {"TwpSouthLower", "TextTwp", "12s", "T12S"},
                              {"TwpThreeDigits", "TextTwp", "123", "T23N"},
                              {"TwpBlanks", "TextTwp", "  ", ""},
                              {"RgeTwoDigits", "TextRge", "34", "R34W"},
                              {"RgeOneDigit", "TextRge", "7", "R07W"},
                              {"RgeStored", "TextRge", "R34W", "R34W"},
                              {"RgeLowerCase", "TextRge", "r34w", "R34W"},
                              {"RgeNoPrefix", "TextRge", "34W", "R34W"},
                              {"RgeTypedEast", "TextRge", "34E", "R34W"},
                              {"RgeTypedEastWithPrefix", "TextRge", "R34E", "R34W"},
                              {"SecOneDigit", "TextSec", "5", "05"},
                              {"SecLetter", "TextSec", "a", "0A"},
                              {"SecBlank", "TextSec", " ", "00"},
                              {"SecTwoBlanks", "TextSec", "  ", "  "}}},
        Group{Setting::NoPrefix, {{"TwpWithoutPrefix", "TextTwp", "12", "12"},
                              {"TwpWithoutPrefixSouth", "TextTwp", "12S", "12S"},
                              {"RgeWithoutPrefix", "TextRge", "34E", "34"}}},
        Group{Setting::ThreeDigitTownships, {{"TwpThreeDigitSetting", "TextTwp", "12", "T012N"}}},
        Group{Setting::EmptyTrs, {{"TwpWithoutTrsRows", "TextTwp", "12", "T12"}}},
        Group{Setting::EastRange, {{"RgeDefaultEast", "TextRge", "34E", "R34E"}}}),
    [](const auto& info) { return settingName(info.param.setting); });

// The combination of township, range and section is looked up in the TRS
// table; one that is not there is offered for adding.
TEST_F(LocationFields, SectionLooksUpTheTrsTable) {
    // Compared word for word against the dialog record, so it must match the shown text exactly.
    const QString offer = "TWP-RGE-SEC not in Table.. Add Now?";
    auto* twp = ctl<QLineEdit>("TextTwp");
    auto* rge = ctl<QLineEdit>("TextRge");
    auto* sec = ctl<QLineEdit>("TextSec");
    typeAndLeave(twp, "12");
    typeAndLeave(rge, "4");
    typeAndLeave(sec, "5");
    // No message: the demo table already holds T12N R04W 05.
    EXPECT_TRUE(t.dialogs().messages().isEmpty());

    // Not there: No adds nothing, Yes adds it, and the next visit finds it.
    t.dialogs().answer(MsgResult::No);
    // The answer is queued before the box is left, because the offer is raised while leaving.
    // Section 37 is not in the table, so the offer appears.
    typeAndLeave(sec, "37");
    EXPECT_EQ(t.dialogs().texts(), QStringList{offer});
    EXPECT_EQ(t.dialogs().messages().first().icon, MsgIcon::None);
    EXPECT_EQ(trsRows("T12N", "R04W", "37"), 0);
    t.dialogs().answer(MsgResult::Yes);
    // Answered Yes, the same combination is written as exactly one row.
    typeAndLeave(sec, "37");
    EXPECT_EQ(trsRows("T12N", "R04W", "37"), 1);
    t.dialogs().clear();
    // The third visit finds the row just added and offers nothing.
    typeAndLeave(sec, "37");
    EXPECT_TRUE(t.dialogs().messages().isEmpty());

    // A township with an apostrophe is looked up and added like any other.
    twp->setText("T1'N");
    // The township was set directly rather than left with Tab, so it keeps T1'N as written. The
    // Yes is queued for the offer that follows.
    t.dialogs().answer(MsgResult::Yes);
    typeAndLeave(sec, "2");
    EXPECT_EQ(t.dialogs().texts(), QStringList{offer});
    // The row is stored with the apostrophe intact, and the section is padded to 02.
    EXPECT_EQ(trsRows("T1'N", "R04W", "02"), 1);

    // Without a township: padded and upper-cased, nothing looked up.
    t.dialogs().clear();
    // With the township empty, leaving the section still pads it (b to 0B) but raises no lookup
    // offer.
    twp->clear();
    typeAndLeave(sec, "b");
    EXPECT_EQ(sec->text(), "0B");
    EXPECT_TRUE(t.dialogs().messages().isEmpty());
}

TEST_F(LocationFields, SubdivisionListFollowsTheCity) {
    auto* city = ctl<QComboBox>("TextCity");
    auto* sub = ctl<QComboBox>("TextSubdivision");
    const QStringList all = {"CREEKSIDE 2ND ADD", "LAKESIDE ESTATES", "NORTH HEIGHTS ADD", "ORIGINAL TOWN",
                             "RAILROAD ADD"};

    // Typing a city lists its subdivisions and empties the subdivision box.
    sub->setEditText("RAILROAD ADD");
    city->setFocus();
    // Each keystroke changes the city's edit text; after the full name, only MARLOW's three
    // subdivisions are listed.
    QTest::keyClicks(city->lineEdit(), "MARLOW");
    EXPECT_EQ(subdivisionsListed(), (QStringList{"CREEKSIDE 2ND ADD", "NORTH HEIGHTS ADD", "ORIGINAL TOWN"}));
    EXPECT_EQ(sub->currentText(), "");

    // Picking the same city again keeps the subdivision.
    sub->setEditText("ORIGINAL TOWN");
    // Emitting activated stands for picking MARLOW from the list while MARLOW is already shown, so
    // the subdivision text stays and the list keeps its three items.
    Q_EMIT city->activated(city->findText("MARLOW"));
    EXPECT_EQ(sub->currentText(), "ORIGINAL TOWN");
    EXPECT_EQ(subdivisionsListed().size(), 3);

    // A city with an apostrophe lists nothing and stops nothing.
    city->setEditText("O'NEILL");
    // The apostrophe city raises no message and simply lists no subdivisions.
    EXPECT_TRUE(subdivisionsListed().isEmpty());

    // Clearing the city: every subdivision, the subdivision box empty.
    sub->setEditText("ORIGINAL TOWN");
    // clrCity empties both boxes, and the list falls back to all five subdivisions.
    ctl<QPushButton>("clrCity")->click();
    EXPECT_EQ(city->currentText(), "");
    EXPECT_EQ(sub->currentText(), "");
    EXPECT_EQ(subdivisionsListed(), all);

    // Clearing the subdivision leaves the list.
    city->setEditText("ASHFORD");
    sub->setEditText("RAILROAD ADD");
    // clrSub empties only the subdivision text; ASHFORD's single-item list and the city text stay.
    ctl<QPushButton>("clrSub")->click();
    EXPECT_EQ(sub->currentText(), "");
    EXPECT_EQ(city->currentText(), "ASHFORD");
    EXPECT_EQ(subdivisionsListed(), QStringList{"RAILROAD ADD"});
}

// Each city change shows the subdivision table as it is then, changed by
// this workstation or by another in the meantime.
TEST_F(LocationFields, SubdivisionListShowsTheTableAsItIsAtEachCityChange) {
    auto* city = ctl<QComboBox>("TextCity");
    // A second connection to the same database file plays the other workstation.
    Database other;
    other.open(t.db().fileName());
    // One step: an optional SQL change, the connection it runs on, then the city set and the list
    // expected right after.
    struct Step {
        const char* change;   // run before the city changes
        bool elsewhere;
        const char* city;
        QStringList listed;
    };
    // Traced: DEPOT ADD is inserted from the other connection and appears at the next ASHFORD.
    // ORIGINAL TOWN is deleted locally and drops out of MARLOW. After the rename elsewhere, an
    // empty city lists all five with the new name.
    const Step steps[] = {
        {"", false, "ASHFORD", {"RAILROAD ADD"}},
        {"", false, "MARLOW", {"CREEKSIDE 2ND ADD", "NORTH HEIGHTS ADD", "ORIGINAL TOWN"}},
        {"INSERT INTO Subdivision (City, Subdivision) VALUES ('ASHFORD', 'DEPOT ADD')", true, "ASHFORD",
         {"DEPOT ADD", "RAILROAD ADD"}},
        {"DELETE FROM Subdivision WHERE Subdivision = 'ORIGINAL TOWN'", false, "MARLOW",
         {"CREEKSIDE 2ND ADD", "NORTH HEIGHTS ADD"}},
        {"", false, "ASHFORD", {"DEPOT ADD", "RAILROAD ADD"}},
        {"UPDATE Subdivision SET Subdivision = 'DEPOT 2ND ADD' WHERE Subdivision = 'DEPOT ADD'", true, "",
         {"CREEKSIDE 2ND ADD", "DEPOT 2ND ADD", "LAKESIDE ESTATES", "NORTH HEIGHTS ADD", "RAILROAD ADD"}},
        {"", false, "ASHFORD", {"DEPOT 2ND ADD", "RAILROAD ADD"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.city) + " after " + s.change);
        // An empty change string runs nothing; elsewhere picks the second connection over the
        // test's own.
        if (*s.change) (s.elsewhere ? other : t.db()).exec(QString::fromLatin1(s.change));
        city->setEditText(s.city);
        EXPECT_EQ(subdivisionsListed(), s.listed);
    }
}

TEST_F(LocationFields, TrsButtonOpensTheCodeTableOnce) {
    // Clicked twice: the second click must not open a second tables window.
    ctl<QPushButton>("command2")->click();
    ctl<QPushButton>("command2")->click();
    QWidget* tables = ShownWindow("FrmTables");
    ASSERT_NE(tables, nullptr);
    EXPECT_TRUE(tables->findChild<QWidget*>("frmTRS")->isVisible());
    // Counts top-level widgets by object name, so a hidden duplicate would be counted too.
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "FrmTables") ++windows;
    EXPECT_EQ(windows, 1);
}

TEST_F(LocationFields, TrsButtonIsWithheldFromTheReadOnlyUser) {
    run().sUserName = kReadOnlyUser;
    // The button is enabled by hand so the click reaches its handler; the refusal then has to come
    // from the handler itself.
    ctl<QPushButton>("command2")->setEnabled(true);
    ctl<QPushButton>("command2")->click();
    EXPECT_EQ(ShownWindow("FrmTables"), nullptr);
}

TEST_F(LocationFields, FrameSwapBringsBackWhatShowed) {
    auto* section = ctl<QGroupBox>("FrameSection");
    auto* ucc = ctl<QGroupBox>("FrameUCC");
    section->show();
    ucc->hide();
    // Cell 6 is given a yellow window colour by hand before the frames are swapped twice with
    // Command15; CellMarked must still report it afterwards.
    QPalette marked = form->Shape1(6)->palette();
    marked.setColor(QPalette::Window, QColor(255, 255, 0));
    form->Shape1(6)->setPalette(marked);
    ctl<QPushButton>("Command15")->click();
    EXPECT_TRUE(section->isHidden());
    EXPECT_FALSE(ucc->isHidden());
    ctl<QPushButton>("Command15")->click();
    EXPECT_FALSE(section->isHidden());
    EXPECT_TRUE(ucc->isHidden());
    EXPECT_TRUE(form->CellMarked(6));
}
