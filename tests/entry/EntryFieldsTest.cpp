// The entry window's date, time and page boxes, typed into as the clerk
// types and left with Tab: short forms written in their stored form, and a
// text that is no date or time refused with its message, the focus sent
// back and the text kept.
#include <QTest>

#include "EntryFixture.h"

using namespace orv;
using namespace orv::test;

namespace {

// One typed case for a box: `name` labels the failure trace, `box` is the control's objectName,
// and `refused` means the clerk should get exactly one message and the focus should come back to
// the box.
struct Typed {
    const char* name;
    const char* box;
    QString typed;
    // Holds the stored form for a taken entry, or the typed text unchanged for a refused one.
    QString shown;   // what the box holds afterwards
    bool refused;
};


// googletest prints a parameter through this overload, so a failing case names only its box. It
// reads `front()`, so every vector given to the suite must hold at least one case.
void PrintTo(const std::vector<Typed>& cases, std::ostream* os) { *os << cases.front().box; }

// The two refusals differ in capitals as well as in wording, and the checks compare whole strings,
// so the case of each letter matters.
const QString kBadDate = "Please Enter a Valid Date";
const QString kBadTime = "Please enter a valid time";

}  // namespace

// Fixture that opens a new document with the clock fixed, so that short forms with no year take
// the clock's year.
class EntryBoxes : public EntryFixture {
protected:
    // A new document being entered in the year 2005.
    void SetUp() override {
        // The clock is set before the window loads, so the load and every later date fill-in see
        // the same year.
        t.clock().set(QDateTime(QDate(2005, 3, 9), QTime(10, 0)));
        loadEntry();
        form->activateWindow();
        // The window is made active first so that the New command and its focus changes act as
        // they do for a clerk. `processEvents` then runs whatever the command posted.
        ctl<QAction>("MenuNew")->trigger();
        QApplication::processEvents();
        // An instrument typed already, so that the Tab out of the Doc Date
        // does not open the instrument list.
        typeInstrument(QStringLiteral("WD"));
        // Drops any message raised by the setup typing, so each test counts only its own messages.
        t.dialogs().clear();
    }
};

// Each box's cases in one window, one after another as the clerk would
// type them; every case starts from an empty box.
class TypedBoxes : public EntryBoxes, public ::testing::WithParamInterface<std::vector<Typed>> {};

TEST_P(TypedBoxes, TakeShortFormsAndRefuseWhatIsNoDateOrTime) {
    // RtnDate sits inside this group. A hidden widget cannot take the focus, so the group must be
    // shown before the RtnDate cases can type into it and Tab out.
    ctl<QGroupBox>("frmRtn")->show();
    for (const Typed& c : GetParam()) {
        SCOPED_TRACE(c.name);
        // Clears the messages before each case, so the message count belongs to this case alone.
        t.dialogs().clear();
        auto* box = ctl<QLineEdit>(c.box);
        // Tab moves the focus away, and leaving the box is what runs its check and reformat.
        typeAndLeave(box, c.typed);
        EXPECT_EQ(box->text(), c.shown);
        if (!c.refused) {
            EXPECT_TRUE(t.dialogs().messages().isEmpty()) << t.dialogs().texts().join('|').toStdString();
            // A taken entry lets the focus move on. A refused one pulls the focus back.
            EXPECT_NE(QApplication::focusWidget(), box);
        } else {
            // Asserting exactly one message also catches a refusal that was raised twice for a
            // single Tab.
            ASSERT_EQ(t.dialogs().messages().size(), 1) << t.dialogs().texts().join('|').toStdString();
            const Message m = t.dialogs().messages().first();
            EXPECT_EQ(QApplication::focusWidget(), box);
            // The time box is refused in its own way: no icon, the application title, and the kept
            // text selected so the clerk can type straight over it.
            if (QLatin1String(c.box) == QLatin1String("TextTime")) {
                EXPECT_EQ(m.text, kBadTime);
                EXPECT_EQ(m.icon, MsgIcon::None);
                EXPECT_EQ(m.title, kAppTitle);
                EXPECT_EQ(box->selectedText(), c.shown);
            } else {
                // Date boxes refuse with an exclamation icon and an empty title.
                EXPECT_EQ(m.text, kBadDate);
                EXPECT_EQ(m.icon, MsgIcon::Exclamation);
                EXPECT_EQ(m.title, QString());
            }
        }
        // The next case starts from an empty box.
        box->clear();
    }
}

// Four vectors, each named by its first box. The second vector also holds the RtnDate cases but is
// named after TextRecDate. Examples: time "0130" becomes "01:30 PM" while "1130" stays AM. Page
// "7" is padded to "0007", five digits are kept as typed, a blank becomes "0000", and an empty box
// stays empty.
INSTANTIATE_TEST_SUITE_P(
    Boxes, TypedBoxes,
    ::testing::Values(
        std::vector<Typed>{
            {"DocDateMmdd", "TextDate", "0704", "07/04/2005", false},
            {"DocDateMmddyy", "TextDate", "070405", "07/04/2005", false},
            {"DocDateTwoDigitYearLastCentury", "TextDate", "070430", "07/04/1930", false},
            {"DocDateMmddyyyy", "TextDate", "07042005", "07/04/2005", false},
            {"DocDateSlashed", "TextDate", "07/04/2005", "07/04/2005", false},
            {"DocDateShortSlashed", "TextDate", "7/4/2005", "07/04/2005", false},
            {"DocDateShortSlashedShortYear", "TextDate", "7/4/05", "07/04/2005", false},
            {"DocDateNoMonth", "TextDate", "1345", "13/45/2005", true},
            {"DocDateBlanks", "TextDate", "   ", "   ", true},
            {"DocDateEmpty", "TextDate", "", "", false},
            {"DocDateLetters", "TextDate", "july", "july", true}},
        std::vector<Typed>{
            {"RecDateMmdd", "TextRecDate", "1231", "12/31/2005", false},
            {"RecDateNoMonth", "TextRecDate", "1345", "13/45/2005", true},
            {"RecDateBlanks", "TextRecDate", "  ", "  ", true},
            {"RecDateEmpty", "TextRecDate", "", "", false},
            {"ReturnedShortYear", "RtnDate", "7/4/05", "07/04/2005", false},
            {"ReturnedNoDay", "RtnDate", "023105", "02/31/05", true},
            {"ReturnedEmpty", "RtnDate", "", "", false}},
        std::vector<Typed>{
            {"TimeThreeDigits", "TextTime", "730", "07:30 AM", false},
            {"TimeEarlyAfternoon", "TextTime", "0130", "01:30 PM", false},
            {"TimeNoon", "TextTime", "1215", "12:15 PM", false},
            {"TimeMorning", "TextTime", "1130", "11:30 AM", false},
            {"TimeHourAlone", "TextTime", "9", "09:00 AM", false},
            {"TimeWithPm", "TextTime", "7:30 pm", "07:30 PM", false},
            {"TimeTwentyFourHour", "TextTime", "1430", "02:30 PM", false},
            {"TimeTwentyFourHourColon", "TextTime", "14:30", "02:30 PM", false},
            {"TimeNonsense", "TextTime", "nonsense", "nonsense", true},
            {"TimeHourTooLate", "TextTime", "2430", "2430", true},
            {"TimeEmpty", "TextTime", "", "", false}},
        std::vector<Typed>{
            {"PageOneDigit", "RPage", "7", "0007", false},
            {"PageTwoDigits", "RPage", "12", "0012", false},
            {"PageThreeDigits", "RPage", "123", "0123", false},
            {"PageFourDigits", "RPage", "1234", "1234", false},
            {"PageFiveDigits", "RPage", "12345", "12345", false},
            {"PageBlank", "RPage", " ", "0000", false},
            {"PageLeadingBlank", "RPage", " 12", "0012", false},
            {"PageEmpty", "RPage", "", "", false}}),
    [](const auto& info) { return std::string(info.param.front().box); });

// The command starts disabled, so finding it enabled after the refused date shows that the refusal
// leaves it usable.
TEST_F(EntryBoxes, RefusedDocDateLeavesTheSaveCommandEnabled) {
    ctl<QAction>("MenuSaveAdd")->setEnabled(false);
    typeAndLeave(ctl<QLineEdit>("TextDate"), "1345");
    EXPECT_EQ(t.dialogs().texts(), QStringList{kBadDate});
    EXPECT_TRUE(ctl<QAction>("MenuSaveAdd")->isEnabled());
}

// The box holds a date, a space and a time. Arriving by Backtab selects only the ten characters of
// the date part, starting at position 0.
TEST_F(EntryBoxes, RecDateIsSelectedWholeOnArrival) {
    auto* rec = ctl<QLineEdit>("TextRecDate");
    rec->setText("07/04/2005 10:00");
    auto* time = ctl<QLineEdit>("TextTime");
    time->setFocus();
    QTest::keyClick(time, Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), rec);
    EXPECT_EQ(rec->selectedText(), "07/04/2005");
    EXPECT_EQ(rec->selectionStart(), 0);
}

// The reminder on leaving the page count shows only while a saved document
// is being edited, on every exit from the box.
TEST_F(EntryBoxes, PageCountReminderOnlyWhileEditing) {
    // The reminder is compared as a whole string.
    const QString reminder = "Please recalculate your charges if the page count has changed!";
    auto* pages = ctl<QLineEdit>("TextPages");
    // With a new, unsaved document, leaving the page count raises no reminder.
    typeAndLeave(pages, "3");
    EXPECT_TRUE(t.dialogs().messages().isEmpty());

    // Gives the document a date and an instrument so that Save can store it. The first Save locks
    // the record and the second opens it for editing, and both states are asserted before going
    // on.
    type(ctl<QLineEdit>("TextDate"), "03/09/2005");
    typeInstrument("WD");
    ctl<QAction>("MenuSaveAdd")->trigger();
    ASSERT_EQ(form->recordState(), kStateLocked) << t.dialogs().texts().join('|').toStdString();
    ctl<QAction>("MenuSaveAdd")->trigger();
    ASSERT_EQ(form->recordState(), kStateEditing) << t.dialogs().texts().join('|').toStdString();
    t.dialogs().clear();

    // Two exits follow: one after typing, and one plain Tab with no change. Each exit raises its
    // own reminder, so two are expected.
    typeAndLeave(pages, "3");
    pages->setFocus();
    QTest::keyClick(pages, Qt::Key_Tab);
    ASSERT_EQ(t.dialogs().messages().size(), 2);
    for (const Message& m : t.dialogs().messages()) {
        EXPECT_EQ(m.text, reminder);
        EXPECT_EQ(m.icon, MsgIcon::Exclamation);
        EXPECT_EQ(m.title, QString());
    }
}

// ---------------------------------------------------------------- return-to name

class ReturnToName : public EntryBoxes {
protected:
    QComboBox* name() { return ctl<QComboBox>("TextReturn"); }
    // The name box lives in frmRtn, which must be shown for it to take the focus. frmCust is
    // hidden alongside it.
    void SetUp() override {
        EntryBoxes::SetUp();
        ctl<QGroupBox>("frmRtn")->show();
        ctl<QGroupBox>("frmCust")->hide();
    }
    // Leaving the box with Tab, rather than only setting its text, is what triggers the address
    // lookup.
    void leaveName() {
        name()->setFocus();
        QTest::keyClick(name(), Qt::Key_Tab);
    }
};

// Sixty characters inserted in one paste are cut to the first fifty, and the clerk gets a single
// message, not one per extra character.
TEST_F(ReturnToName, PastedNameIsCutToFiftyWithOneMessage) {
    name()->setFocus();
    const QString sixty = QString("ABCDEFGHIJ").repeated(6);
    name()->lineEdit()->insert(sixty);
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Return to Name can not be longer than 50 characters!"});
    const Message m = t.dialogs().messages().first();
    EXPECT_EQ(m.icon, MsgIcon::Exclamation);
    EXPECT_EQ(m.title, QString());
    EXPECT_EQ(name()->currentText(), sixty.left(50));
}

// After fifty characters, each further key press is refused on its own, so two keys give two
// messages and the text stays at fifty.
TEST_F(ReturnToName, TypingPastFiftyIsRefusedAtEachCharacter) {
    name()->setFocus();
    name()->lineEdit()->insert(QString(50, 'N'));
    QTest::keyClicks(name()->lineEdit(), "XY");
    EXPECT_EQ(t.dialogs().messages().size(), 2);
    EXPECT_EQ(name()->currentText(), QString(50, 'N'));
}

TEST_F(ReturnToName, LeavingAKnownNameFillsTheAddressLines) {
    // The doubled quote in the SQL literal stores one apostrophe, and the name is bound as a
    // parameter. Add2 is stored NULL, so in the Apostrophes case that line keeps "kept 2".
    t.db().exec("INSERT INTO address (CustID, Name, Add1, Add2, Add3) VALUES (9, ?, 'ONE''S WAY', NULL, 'C')",
                {"O'BRIEN & O'NEIL'S"});
    struct Case {
        const char* name;
        QString typed;
        QStringList lines;
    };
    const Case cases[] = {
        {"Known", "HOLM LAW OFFICE", {"302 3RD AVE", "ASHFORD ND 58420", ""}},
        {"OtherCase", "holm law office", {"302 3RD AVE", "ASHFORD ND 58420", ""}},
        {"Apostrophes", "O'BRIEN & O'NEIL'S", {"ONE'S WAY", "kept 2", "C"}},
        {"Unknown", "NOBODY", {"kept 1", "kept 2", "kept 3"}},
    };
    // Every case first fills the three lines with "kept n", so an unchanged line shows the lookup
    // left it alone. The expectations show that a name with no match leaves all three lines, and
    // that a match ignores letter case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctl<QLineEdit>("TextAdd1")->setText("kept 1");
        ctl<QLineEdit>("TextAdd2")->setText("kept 2");
        ctl<QLineEdit>("TextAdd3")->setText("kept 3");
        name()->setEditText(c.typed);
        leaveName();
        // The typed name stays as typed even when the stored name is in other capitals.
        EXPECT_EQ(name()->currentText(), c.typed);
        EXPECT_EQ((QStringList{ctl<QLineEdit>("TextAdd1")->text(), ctl<QLineEdit>("TextAdd2")->text(),
                               ctl<QLineEdit>("TextAdd3")->text()}),
                  c.lines);
    }
}

// The row is added after the window loaded, so finding it in the list proves that arriving in the
// box reloads the list. The expected order is the order the rows were stored, not alphabetical.
TEST_F(ReturnToName, ArrivingReloadsTheListsInStoredOrder) {
    t.db().exec("INSERT INTO address (CustID, Name) VALUES (10, 'AARDVARK TITLE')");
    name()->setEditText("typed");
    name()->setFocus();
    QStringList listed;
    for (int i = 0; i < name()->count(); ++i) listed << name()->itemText(i);
    EXPECT_EQ(listed, (QStringList{"FIRST STATE BANK OF MARLOW", "PRAIRIE ABSTRACT & TITLE", "HOLM LAW OFFICE",
                                   "AARDVARK TITLE"}));
    // The custName list is reloaded at the same time and also counts four names.
    EXPECT_EQ(ctl<QComboBox>("custName")->count(), 4);
    EXPECT_EQ(name()->currentText(), "typed");
}
