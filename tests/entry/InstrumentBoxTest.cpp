// The instrument box: the instrument list opening by itself when the clerk
// arrives at an empty box after a valid Doc Date, and the check when the
// clerk leaves it, which refuses an unknown code and never changes the text.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "EntryFixture.h"
#include "core/FrmLogin.h"
#include "core/Helpers.h"
#include "entry/InstrumentCodes.h"

using namespace orv;
using namespace orv::test;

class InstrumentBox : public EntryFixture {
protected:
    QComboBox* box() { return ctl<QComboBox>("ListType"); }
    bool listOpen() { return ctl<QFrame>("frmLookUp")->isVisibleTo(form); }
    // Tabs from the Doc Date into the instrument box.
    void tabFromDocDate() {
        ctl<QLineEdit>("TextDate")->setFocus();
        QTest::keyClick(ctl<QLineEdit>("TextDate"), Qt::Key_Tab);
    }
    using EntryFixture::typeAndLeave;
    // Types a code into the box (holding the focus) and leaves it by clicking
    // into the Book box (a Tab would reach the lookup button, which opens
    // the list by itself).
    void typeAndLeave(const QString& code) {
        box()->setFocus();
        typeInstrument(code);
        ctl<QLineEdit>("RBook")->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
};

TEST_F(InstrumentBox, AnEmptyBoxAfterAValidDocDateOpensTheInstrumentList) {
    const struct {
        const char* what;
        QString docDate, code;
        bool opens;
    } cases[] = {
        {"a valid date, an empty box", "03/15/2026", "", true},
        {"no date", "", "", false},
        // The date box refuses it and keeps the focus.
        {"a date that is none", "13/45/2026", "", false},
        {"a code there already", "03/15/2026", "WD", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loadEntry();
        t.dialogs().clear();
        addDocument(c.docDate, c.code);
        tabFromDocDate();
        EXPECT_EQ(listOpen(), c.opens);
        EXPECT_EQ(ctl<QPushButton>("optLook4")->isChecked(), c.opens);
        if (c.opens) {
            EXPECT_EQ(QApplication::focusWidget(), ctl<QListWidget>("GrantorLook"));
            EXPECT_FALSE(ctl<QListWidget>("GrantorLook")->findItems("QCD", Qt::MatchExactly).isEmpty());
        } else if (NormalizeDate(c.docDate).isEmpty() && !c.docDate.isEmpty()) {
            EXPECT_EQ(QApplication::focusWidget(), ctl<QLineEdit>("TextDate"));
            EXPECT_EQ(t.dialogs().texts(), QStringList{"Please Enter a Valid Date"});
            run().forms.unload<MTFORM1>();
            continue;
        } else {
            EXPECT_EQ(QApplication::focusWidget(), box());
        }
        // The empty box left for the list is not checked.
        EXPECT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
        EXPECT_EQ(box()->currentText(), c.code);
        run().forms.unload<MTFORM1>();
    }
}

TEST_F(InstrumentBox, LeavingTheBoxRefusesOnlyACodeTheTableDoesNotKnow) {
    t.db().exec("INSERT INTO instrument (Instrument, \"Group\") VALUES ('O''NEIL AFF', 'MISC')");
    const struct {
        const char* what;
        QString code;
        bool refused;
    } cases[] = {
        {"a listed code", "QCD", false},
        {"a listed code in other letter case, kept as typed", "qcd", false},
        {"an unknown code", "NOPE", true},
        {"a listed code with an apostrophe", "O'NEIL AFF", false},
        {"an unknown code with an apostrophe", "O'NEIL", true},
        {"a cleared box", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loadEntry();
        addDocument("", "");
        t.dialogs().clear();
        typeAndLeave(c.code);
        if (c.refused) {
            ASSERT_EQ(t.dialogs().texts(), QStringList{kUnknownInstrumentMessage});
            EXPECT_EQ(t.dialogs().messages().at(0).icon, MsgIcon::Exclamation);
            EXPECT_EQ(t.dialogs().messages().at(0).title, "");
            EXPECT_TRUE(listOpen());
            EXPECT_TRUE(ctl<QPushButton>("optLook4")->isChecked());
            EXPECT_EQ(QApplication::focusWidget(), ctl<QListWidget>("GrantorLook"));
        } else {
            EXPECT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
            EXPECT_FALSE(listOpen());
        }
        EXPECT_EQ(box()->currentText(), c.code);
        run().forms.unload<MTFORM1>();
    }
}

TEST_F(InstrumentBox, EveryLeavingOfTheBoxWithAnUnknownCodeIsRefusedAgain) {
    loadEntry();
    addDocument("", "");
    t.dialogs().clear();
    typeAndLeave("NOPE");
    ASSERT_EQ(t.dialogs().texts(), QStringList{kUnknownInstrumentMessage});
    // Back in the box (as Escape in the list returns there): nothing opens,
    // and leaving it again repeats the refusal.
    ctl<QFrame>("frmLookUp")->hide();
    box()->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), box());
    EXPECT_FALSE(ctl<QFrame>("frmLookUp")->isVisibleTo(form));
    QTest::keyClick(box()->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(t.dialogs().texts(), QStringList({kUnknownInstrumentMessage, kUnknownInstrumentMessage}));
    EXPECT_EQ(box()->currentText(), "NOPE");
    // A listed code picked from the list is left without a word.
    QListWidget* list = ctl<QListWidget>("GrantorLook");
    const auto found = list->findItems("WD", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.first());
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(box()->currentText(), "WD");
    box()->setFocus();
    QTest::keyClick(box()->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(t.dialogs().texts().size(), 2);
}

// Escape from the list that opened by itself puts the clerk back in the empty
// box with the list closed, so a code can be typed.
TEST_F(InstrumentBox, EscapeFromTheListLeavesTheClerkInTheBox) {
    loadEntry();
    addDocument("03/15/2026", "");
    tabFromDocDate();
    ASSERT_TRUE(listOpen());
    QTest::keyClick(ctl<QListWidget>("GrantorLook"), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(listOpen());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(box()));
    typeInstrument("WD");
    EXPECT_EQ(box()->currentText(), "WD");
}

// After the login the first number typed into the number box and left with
// Tab loads its document locked: the boxes that lock hand the focus on down
// the tab order, past "Instrument Lookup", and nothing opens the list over
// the locked document, nor over the next one. The blank window after the
// login holds no document being entered: its empty box opens nothing either.
TEST_F(InstrumentBox, TheListNeverOpensOverALockedDocument) {
    loadEntry();
    for (int i = 0; i < 2; ++i) {
        addDocument("03/15/2026", "WD");
        ctl<QAction>("MenuSaveAdd")->trigger();
    }
    ASSERT_EQ(sql("SELECT group_concat(RNumber, ' ') FROM document"), "000001 000002");
    ASSERT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
    // The window as start-up leaves it, and the clerk's login.
    run().forms.unload<MTFORM1>();
    form = run().forms.get<MTFORM1>();
    QPointer<FrmLogin> login = ShowLogin();
    QTest::keyClicks(control<QLineEdit>(login, "Text1"), "clerk");
    QTest::keyClicks(control<QLineEdit>(login, "Text2"), TestRun::kClerkPassword);
    QTest::mouseClick(control<QPushButton>(login, "command2"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), ctl<QLineEdit>("TextRNumber"));

    typeAndLeave(ctl<QLineEdit>("TextDate"), "03/15/2026");
    EXPECT_FALSE(listOpen());
    EXPECT_EQ(QApplication::focusWidget(), box());

    for (const char* number : {"000002", "000001"}) {
        SCOPED_TRACE(number);
        typeAndLeave(ctl<QLineEdit>("TextRNumber"), number);
        EXPECT_EQ(form->recordState(), kStateLocked);
        EXPECT_EQ(box()->currentText(), "WD");
        EXPECT_FALSE(box()->isEnabled());
        EXPECT_FALSE(listOpen());
        EXPECT_FALSE(ctl<QPushButton>("optLook4")->isChecked());
        EXPECT_NE(QApplication::focusWidget(), ctl<QListWidget>("GrantorLook"));
        EXPECT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
    }
}
