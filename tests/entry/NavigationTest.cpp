// Moving between documents with ">" and "<", the guard in front of the
// commands that leave the shown document (a location row being edited, a
// document being edited, a new document not saved), Copy > From, and the
// blanking of the document part (fldClear).
#include "core/AppWindows.h"
#include "NavigationFixture.h"
#include "entry/FrmCopy.h"

using namespace orv;
using namespace orv::test;

class Navigation : public NavigationFixture {
public:
    void next() { ctl<QPushButton>("cmdNext")->click(); }
    void previous() { ctl<QPushButton>("CMDPrevious")->click(); }
};

TEST_F(Navigation, NextAndPreviousFollowTheTextOrderOfNumbersAndShowTheDocumentLocked) {
    seedDocuments();
    loadEntry();
    struct Case {
        const char* name;
        QString from;
        bool forward;
        QString to;
    };
    const Case cases[] = {
        {"next from the middle", "000002", true, "000003"},
        {"previous from the middle", "000002", false, "000001"},
        // An unpadded number sorts after the padded ones as text.
        {"next to the unpadded number", "000003", true, "12"},
        {"previous from the unpadded number", "12", false, "000003"},
        // The first document shows again, locked.
        {"previous at the first", "000001", false, "000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showDocument(c.from);
        c.forward ? next() : previous();
        EXPECT_EQ(shown(), c.to);
        EXPECT_EQ(form->sShownRNumber, c.to);
        EXPECT_EQ(state(), "&Unlock");
        EXPECT_TRUE(ctl<QAction>("menuDelete")->isEnabled());
        EXPECT_EQ(form->DataGrantor->value(0, "Name").toString(), "GRANTOR OF " + c.to);
        EXPECT_FALSE(ctl<QLineEdit>("TextDate")->isEnabled());
        EXPECT_FALSE(ctl<DataGrid>("DbGridGrantor")->allowAddNew());
        EXPECT_EQ(ctl<QPushButton>("LocationSaveEdit")->text(), "Unl&ock");
        EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    }
    // A number typed and not loaded: ">" goes to the first number above it.
    showDocument("000001");
    numberBox()->setText("000002x");
    next();
    EXPECT_EQ(shown(), "000003");
}

TEST_F(Navigation, NextAtTheLastDocumentChangesNothingAndDeleteThenRemovesOnlyThatDocument) {
    seedDocuments();
    for (const QString& n : numbers) t.db().exec("INSERT INTO image (RNumber, Image) VALUES (?, 'x.tif')", {n});
    loadEntry();
    for (const char* startState : {"&Unlock", "&Update"}) {
        SCOPED_TRACE(startState);
        t.dialogs().clear();
        if (QString(startState) == "&Update") {
            editDocument("12");
            t.dialogs().answer(MsgResult::No);
        } else {
            showDocument("12");
        }
        const Params source = form->DataDocument->recordParams();
        next();
        EXPECT_EQ(shown(), "12");
        EXPECT_EQ(state(), startState);
        EXPECT_EQ(form->DataDocument->recordParams(), source);
        EXPECT_FALSE(form->DataDocument->eof());
    }
    // Delete after it acts on the shown document and its rows together.
    showDocument("12");
    t.dialogs().clear();
    t.dialogs().answer(MsgResult::Yes);
    ctl<QAction>("menuDelete")->trigger();
    EXPECT_EQ(messages(), QStringList{"Delete this Record?"});
    EXPECT_EQ(count("SELECT count(*) FROM document WHERE RNumber = '12'"), 0);
    EXPECT_EQ(rowsOf("12"), 0);
    for (const QString& n : {"000001", "000002", "000003"}) {
        EXPECT_EQ(count("SELECT count(*) FROM document WHERE RNumber = ?", {n}), 1) << n.toStdString();
        EXPECT_EQ(rowsOf(n), 2) << n.toStdString();
    }
    EXPECT_EQ(shown(), "000003");
}

// The guard's questions, in each command's order, on a document being
// edited: Yes stays with it, No leaves it unsaved.
TEST_F(Navigation, AnEditedDocumentIsLeftOnlyOnNo) {
    seedDocuments();
    loadEntry();
    struct Case {
        const char* name;
        void (Navigation::*command)();
        MsgResult answer;
        QString shownAfter;
    };
    const Case cases[] = {
        {"next, Yes", &Navigation::next, MsgResult::Yes, "000002"},
        {"next, No", &Navigation::next, MsgResult::No, "000003"},
        {"previous, Yes", &Navigation::previous, MsgResult::Yes, "000002"},
        {"previous, No", &Navigation::previous, MsgResult::No, "000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.dialogs().clear();
        editDocument("000002");
        ctl<QLineEdit>("TextPages")->setText("9");
        t.dialogs().answer(c.answer);
        (this->*c.command)();
        EXPECT_EQ(messages(), QStringList{kNotUpdated});
        EXPECT_EQ(shown(), c.shownAfter);
        EXPECT_EQ(state(), c.answer == MsgResult::Yes ? "&Update" : "&Unlock");
        // Nothing was saved either way.
        EXPECT_EQ(count("SELECT count(*) FROM document WHERE Pages = 9"), 0);
    }
}

TEST_F(Navigation, ANewDocumentIsGivenUpByPreviousOnNoAndKeptByNext) {
    seedDocuments();
    loadEntry();
    const int otherRows = rowsOf("000003");

    // ">" asks nothing: the cursor goes to the date, nothing is deleted.
    enterNewDocument();
    const QString key = form->entryKey();
    numberBox()->setFocus();
    next();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), ctl<QLineEdit>("TextDate"));
    EXPECT_EQ(state(), "&Save");
    EXPECT_EQ(rowsOf(key), 10);

    // "<", Yes: the new document stays as it was.
    t.dialogs().answer(MsgResult::Yes);
    previous();
    EXPECT_EQ(messages(), QStringList{kNotSaved});
    EXPECT_EQ(state(), "&Save");
    EXPECT_EQ(shown(), "000004");
    EXPECT_EQ(rowsOf(key), 10);

    // "<", No: exactly the window's rows go, the document before shows.
    t.dialogs().clear();
    t.dialogs().answer(MsgResult::No);
    previous();
    EXPECT_EQ(messages(), QStringList{kNotSaved});
    EXPECT_EQ(rowsOf(key), 0);
    EXPECT_EQ(rowsOf("000004"), 5);
    EXPECT_EQ(rowsOf("000003"), otherRows);
    EXPECT_EQ(count("SELECT count(*) FROM document"), 4);
    EXPECT_EQ(shown(), "000003");
    EXPECT_EQ(state(), "&Unlock");
    EXPECT_EQ(QApplication::focusWidget(), numberBox());
}

// While a location row is added or edited the main menus are off and the
// location Add button is hidden: ">" and "<" refuse; Copy > From does not
// ask this; the read-only user, whose save command and Add button are
// always off, moves freely.
TEST_F(Navigation, NavigationIsRefusedWhileALocationRowIsEdited) {
    seedDocuments();
    const QString refusal = "Please save or cancel changes before navigating records.";
    for (const QString& user : {QStringLiteral("clerk"), kReadOnlyUser}) {
        SCOPED_TRACE(user.toStdString());
        t.dialogs().clear();
        run().forms.unload<MTFORM1>();
        loadEntry(user);
        showDocument("000002");
        ctl<QAction>("MenuSaveAdd")->setEnabled(false);
        ctl<QPushButton>("CMDAdd")->hide();
        next();
        previous();
        if (user == kReadOnlyUser) {
            EXPECT_TRUE(messages().isEmpty());
            EXPECT_EQ(shown(), "000002");   // one step on, one step back
            // The read-only user's Delete stays off.
            EXPECT_FALSE(ctl<QAction>("menuDelete")->isEnabled());
        } else {
            EXPECT_EQ(messages(), QStringList({refusal, refusal}));
            EXPECT_EQ(t.dialogs().messages().first().icon, MsgIcon::Exclamation);
            EXPECT_EQ(shown(), "000002");
            // Disabled rather than hidden: the same.
            t.dialogs().clear();
            ctl<QPushButton>("CMDAdd")->show();
            ctl<QPushButton>("CMDAdd")->setEnabled(false);
            next();
            EXPECT_EQ(messages(), QStringList{refusal});
            form->MenuCopyFrom_Click();
            EXPECT_EQ(messages(), QStringList{refusal});
            EXPECT_NE(run().forms.find<FrmCopy>(), nullptr);
        }
    }
}

TEST_F(Navigation, CopyFromAsksInTheGuardsOrderAndOpensTheCopyWindowOnTheNumberInTheBox) {
    seedDocuments();
    loadEntry();
    auto copyOpen = [] { return run().forms.find<FrmCopy>() != nullptr && run().forms.find<FrmCopy>()->isVisible(); };
    auto closeCopy = [] {
        if (FrmCopy* w = run().forms.find<FrmCopy>()) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    // Locked: at once, on that document.
    showDocument("000002");
    form->MenuCopyFrom_Click();
    EXPECT_TRUE(messages().isEmpty());
    ASSERT_TRUE(copyOpen());
    EXPECT_FALSE(run().forms.find<FrmCopy>()->isModal());
    closeCopy();
    // An empty number box: nothing.
    numberBox()->clear();
    form->MenuCopyFrom_Click();
    EXPECT_FALSE(copyOpen());

    // Edited: the editing question; Yes stays, No opens it.
    for (MsgResult answer : {MsgResult::Yes, MsgResult::No}) {
        t.dialogs().clear();
        editDocument("000003");
        t.dialogs().answer(answer);
        form->MenuCopyFrom_Click();
        EXPECT_EQ(messages(), QStringList{kNotUpdated});
        EXPECT_EQ(copyOpen(), answer == MsgResult::No);
        closeCopy();
    }

    // New: Yes keeps it; No gives it up and leaves the box empty, so the
    // Copy window does not open.
    showDocument("000003");
    for (MsgResult answer : {MsgResult::Yes, MsgResult::No}) {
        t.dialogs().clear();
        if (answer == MsgResult::Yes) enterNewDocument();
        const QString key = form->entryKey();
        t.dialogs().answer(answer);
        form->MenuCopyFrom_Click();
        EXPECT_EQ(messages(), QStringList{kNotSaved});
        EXPECT_FALSE(copyOpen());
        if (answer == MsgResult::Yes) {
            EXPECT_EQ(state(), "&Save");
            EXPECT_EQ(rowsOf(key), 10);
        } else {
            EXPECT_EQ(rowsOf(key), 0);
            EXPECT_EQ(rowsOf("000004"), 5);
            EXPECT_EQ(shown(), "");
            EXPECT_EQ(state(), "&Update");
            EXPECT_FALSE(ctl<QAction>("MenuSaveAdd")->isEnabled());
            EXPECT_FALSE(ctl<QAction>("menuDelete")->isEnabled());
            EXPECT_EQ(form->DataGrantor->rowCount(), 0);
            EXPECT_EQ(ctl<QLineEdit>("TextRecDate")->text(), t.clock().now().date().toString("MM/dd/yyyy"));
        }
    }
}

TEST_F(Navigation, FldClearBlanksTheDocumentPartAndLeavesTheNumberAndTheLegalRows) {
    seedDocuments();
    t.db().exec("INSERT INTO location (RNumber, City, Sort) VALUES ('000002', 'MARLOW', 1)");
    t.db().exec("INSERT INTO relateto (RNumber, RelateToNumber) VALUES ('000002', '000001')");
    t.db().exec("UPDATE document SET Pages = 3, Notes = 'n', Paid = 210000 WHERE RNumber = '000002'");
    t.db().exec("INSERT INTO options (OptDesc, OptVal) VALUES ('PAY', 'YES')");
    loadEntry();
    showDocument("000002");
    {
        // Pay off as on a charged document (the toggle's own reaction would
        // refuse the charge for this customer and tick it again).
        const QSignalBlocker quiet(ctl<QPushButton>("CmdPay"));
        ctl<QPushButton>("CmdPay")->setChecked(false);
    }
    ASSERT_EQ(form->DataGridRelate->rowCount(), 1);
    form->fldClear();
    EXPECT_EQ(shown(), "000002");
    EXPECT_EQ(form->DataGrantor->rowCount(), 0);
    EXPECT_EQ(form->DataGrantee->rowCount(), 0);
    EXPECT_EQ(form->DataGridRelate->rowCount(), 0);
    EXPECT_EQ(form->DataLocation->rowCount(), 1);
    EXPECT_EQ(ctl<QLineEdit>("TextPages")->text(), "");
    EXPECT_EQ(ctl<QLineEdit>("TextDate")->text(), "");
    EXPECT_EQ(ctl<QLineEdit>("TextRecDate")->inputMask(), "");
    EXPECT_EQ(ctl<QComboBox>("ListType")->currentText(), "");
    EXPECT_EQ(state(), "&Unlock");
    // The pay-by-default option ticks the toggle again, which pays the
    // empty fee lines.
    EXPECT_TRUE(ctl<QPushButton>("CmdPay")->isChecked());
    EXPECT_EQ(ctl<QLineEdit>("TextPaid")->text(), ".00");
    // On a window it has blanked (the toggle already as the option wants
    // it) it changes nothing that shows.
    form->fldClear();
    auto texts = [this] {
        QStringList out;
        for (QLineEdit* e : form->findChildren<QLineEdit*>()) out << e->objectName() + '=' + e->text();
        return out;
    };
    const QStringList blank = texts();
    form->fldClear();
    EXPECT_EQ(texts(), blank);
    EXPECT_EQ(form->DataLocation->rowCount(), 1);
    EXPECT_TRUE(messages().isEmpty());
}
