// The clerk's road through the entry window, driven as the clerk drives it:
// Add, typing, Save, finding a document by its number, Unlock, editing and
// Update; the questions and refusals on the way; the read-only user's
// withheld documents; the location rows and quarter-quarter cells.
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "core/AppWindows.h"
#include "EntryFixture.h"
#include "entry/DataGrid.h"
#include "entry/DocumentStore.h"

using namespace orv;
using namespace orv::test;

namespace {

// Asked when a document is saved under a number past the department's last one; Yes moves
// LASTRECORD up to the saved number.
const QString kOutOfSequenceAtSave = "RecordNumber is out of sequence, Update LastRecord in Options Table?";
// Asked when the clerk leaves the number box with a number past the proposal; "\r" is the line
// break inside the message text.
const QString kOutOfSequenceTyped = "Record Number is out of sequence!\rChange RecordNumber?";

}  // namespace

// Fixture over EntryFixture, which supplies loadEntry, ctl, type, typeInstrument, typeIntoGrid,
// addDocument, sql, run, t and form; these helpers drive the number box the way keys do, so the
// box's leave handling runs as it does for a clerk.
class DocumentRoad : public EntryFixture {
protected:
    // Leaves the number box the way the clerk does: with the Tab key.
    void leaveNumberBox() {
        // The box needs the focus first, or the Tab key would not leave it and its leave handling
        // would not run.
        ctl<QLineEdit>("TextRNumber")->setFocus();
        QTest::keyClick(ctl<QLineEdit>("TextRNumber"), Qt::Key_Tab);
    }
    void typeNumber(const QString& number) {
        ctl<QLineEdit>("TextRNumber")->setFocus();
        // Selecting all makes the typed keys replace the box's text instead of appending to it;
        // the closing Tab makes the window look up the number.
        ctl<QLineEdit>("TextRNumber")->selectAll();
        QTest::keyClicks(ctl<QLineEdit>("TextRNumber"), number);
        QTest::keyClick(ctl<QLineEdit>("TextRNumber"), Qt::Key_Tab);
    }
    // The label text of the Save/Unlock/Update action: "&Save" while adding, "&Unlock" while a
    // document is shown locked, "&Update" while it is open for editing.
    QString state() const { return form->recordState(); }
    QString lastRecord() {
        return sql("SELECT OptAmt FROM options WHERE OptDesc = 'LASTRECORD' AND OptVal = 'RECORDER'");
    }
    int documents() { return sql("SELECT count(*) FROM document").toInt(); }
};

// The whole road on an empty document table: the first proposal is "000001", and LASTRECORD moves
// up to it only when the save succeeds.
TEST_F(DocumentRoad, TheClerkAddsSavesFindsUnlocksEditsAndUpdatesADocument) {
    loadEntry();
    // Add proposes the department's next number.
    ctl<QAction>("MenuNew")->trigger();
    EXPECT_EQ(state(), "&Save");
    EXPECT_EQ(ctl<QLineEdit>("TextRNumber")->text(), "000001");
    EXPECT_EQ(ctl<QLineEdit>("TextRecDate")->text(), t.clock().now().date().toString("MM/dd/yyyy"));
    // After Add, the focus goes to the document date, not to the number, because the number is
    // already proposed.
    EXPECT_EQ(QApplication::focusWidget(), ctl<QLineEdit>("TextDate"));
    EXPECT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();

    type(ctl<QLineEdit>("TextDate"), "03/15/2026");
    typeInstrument("WD");
    type(ctl<QLineEdit>("RBook"), "B12");
    type(ctl<QLineEdit>("RPage"), "0040");
    type(ctl<QLineEdit>("TextPages"), "3");
    type(ctl<QLineEdit>("Charge1"), "12.50");
    // The customer block is typed here; after the save the return-to block shows the same name and
    // address.
    ctl<QComboBox>("custName")->setEditText("HOLM LAW OFFICE");
    type(ctl<QLineEdit>("custAdd1"), "302 3RD AVE");
    QTest::keyClicks(ctl<QPlainTextEdit>("TextNotes"), "Typed at the counter");
    typeIntoGrid(ctl<DataGrid>("DbGridGrantor"), "Name", "SMITH JOHN");
    typeIntoGrid(ctl<DataGrid>("DBGridGrantee"), "Name", "JONES MARY");
    ASSERT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();

    // Each name typed into a grid is kept under the window's entry key until the save.
    EXPECT_EQ(sql("SELECT RNumber || '|' || Type || '|' || Kind || '|' || Sort || '|' || RecDate || '|' || RBook || "
                  "'|' || RPage FROM grantor WHERE Name = 'SMITH JOHN'"),
              form->entryKey() + "|WD|GRANTOR|1|" + t.clock().now().date().toString(Qt::ISODate) + "|B12|0040");
    // The grantee row is likewise written at once, under the entry key and with its kind stamped.
    EXPECT_EQ(sql("SELECT Kind FROM grantee WHERE Name = 'JONES MARY' AND RNumber = ?", {form->entryKey()}), "GRANTEE");

    // The save moves the party rows from the entry key to the saved number: JONES MARY's row
    // afterwards reads 000001.
    ctl<QAction>("MenuSaveAdd")->trigger();
    EXPECT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
    EXPECT_EQ(state(), "&Unlock");
    EXPECT_EQ(lastRecord(), "000001");
    EXPECT_EQ(sql("SELECT RNumber FROM grantee WHERE Name = 'JONES MARY'"), "000001");
    // The typed 03/15/2026 is stored as 2026-03-15; DocCreator is the clerk's login; CngSent stays
    // NULL for a new document and becomes 'C' only with an update.
    EXPECT_EQ(sql("SELECT Type || '|' || Date || '|' || RBook || '|' || RPage || '|' || Pages || '|' || DocCreator || "
                  "'|' || Department || '|' || ifnull(CngSent, 'null') FROM document WHERE RNumber = '000001'"),
              "WD|2026-03-15|B12|0040|3|clerk|RECORDER|null");
    // The window is locked, the empty amounts read 0 and the return-to block took the customer's.
    EXPECT_FALSE(ctl<QLineEdit>("TextDate")->isEnabled());
    EXPECT_FALSE(ctl<DataGrid>("DbGridGrantor")->allowAddNew());
    EXPECT_TRUE(ctl<QPlainTextEdit>("TextNotes")->isReadOnly());
    // An empty charge box reads "0" once the document is saved and locked.
    EXPECT_EQ(ctl<QLineEdit>("Charge2")->text(), "0");
    EXPECT_EQ(ctl<QComboBox>("TextReturn")->currentText(), "HOLM LAW OFFICE");
    EXPECT_EQ(form->sShownRNumber, "000001");

    // Found again by its number.
    form->fldClear();
    typeNumber("000001");
    EXPECT_EQ(state(), "&Unlock");
    EXPECT_EQ(ctl<QComboBox>("ListType")->currentText(), "WD");
    EXPECT_EQ(ctl<QLineEdit>("TextDate")->text(), "03/15/2026");
    EXPECT_EQ(ctl<QLineEdit>("RBook")->text(), "B12");
    EXPECT_EQ(ctl<QLineEdit>("TextPages")->text(), "3");
    EXPECT_EQ(ctl<QLineEdit>("Charge1")->text(), "12.50");
    // The 12.50 charge comes back with its check button on, and the total equals it, the only
    // amount typed.
    EXPECT_TRUE(ctl<QPushButton>("CrgChk1")->isChecked());
    EXPECT_EQ(ctl<QLineEdit>("TextTotal")->text(), "12.50");
    EXPECT_EQ(ctl<QComboBox>("TextReturn")->currentText(), "HOLM LAW OFFICE");
    EXPECT_EQ(ctl<QLineEdit>("TextAdd1")->text(), "302 3RD AVE");
    EXPECT_EQ(ctl<QPlainTextEdit>("TextNotes")->toPlainText(), "Typed at the counter");
    EXPECT_EQ(form->DataGrantor->rowCount(), 1);
    EXPECT_EQ(form->DataGrantor->value(0, "Name").toString(), "SMITH JOHN");
    EXPECT_EQ(form->DataGrantee->value(0, "Name").toString(), "JONES MARY");
    {
        // The grid shows the stamped recording date as the boxes show dates.
        QAbstractItemModel* m = ctl<DataGrid>("DbGridGrantor")->model();
        // The RecDate column is found by name, so the check does not depend on the grid's column
        // order.
        const int c = int(form->DataGrantor->columns().indexOf("RecDate"));
        EXPECT_EQ(m->data(m->index(0, c)).toString(), t.clock().now().date().toString("MM/dd/yyyy"));
    }

    // Unlocked by a supervisor of the department, edited and updated.
    run().sUserName = "admin";
    // Unlock opens the boxes and grids and moves the state to "&Update".
    ctl<QAction>("MenuSaveAdd")->trigger();
    EXPECT_EQ(state(), "&Update");
    EXPECT_TRUE(ctl<QLineEdit>("TextDate")->isEnabled());
    EXPECT_TRUE(ctl<DataGrid>("DbGridGrantor")->allowAddNew());
    type(ctl<QLineEdit>("TextPages"), "4");
    type(ctl<QLineEdit>("TextDate"), "03/16/2026");
    typeIntoGrid(ctl<DataGrid>("DbGridGrantor"), "Name", "SMITH JANE");
    ctl<QAction>("MenuSaveAdd")->trigger();
    EXPECT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
    EXPECT_EQ(state(), "&Unlock");
    // The update sets CngSent to 'C' and keeps DocCreator as the clerk who saved the document,
    // though admin updated it; it adds no second row and leaves LASTRECORD at 000001.
    EXPECT_EQ(sql("SELECT Pages || '|' || Date || '|' || CngSent || '|' || DocCreator FROM document"),
              "4|2026-03-16|C|clerk");
    EXPECT_EQ(documents(), 1);
    EXPECT_EQ(lastRecord(), "000001");

    form->fldClear();
    typeNumber("000001");
    EXPECT_EQ(ctl<QLineEdit>("TextPages")->text(), "4");
    EXPECT_EQ(ctl<QLineEdit>("TextDate")->text(), "03/16/2026");
    // The grantor added during the update is numbered Sort 2, after SMITH JOHN's 1.
    ASSERT_EQ(form->DataGrantor->rowCount(), 2);
    EXPECT_EQ(form->DataGrantor->value(1, "Name").toString(), "SMITH JANE");
    EXPECT_EQ(form->DataGrantor->value(1, "Sort").toInt(), 2);
    EXPECT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
}

TEST_F(DocumentRoad, AnOutOfSequenceNumberIsAskedAboutWhenTypedAndWhenSaved) {
    // Runs twice, answering the save question Yes and then No; each pass empties the document
    // table, resets LASTRECORD to 000000 and loads a fresh window, so the proposal is 000001 both
    // times.
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        t.db().exec("DELETE FROM document");
        t.db().exec("UPDATE options SET OptAmt = '000000' WHERE OptDesc = 'LASTRECORD' AND OptVal = 'RECORDER'");
        loadEntry();
        t.dialogs().clear();
        addDocument("03/15/2026", "MTG");
        // Typed over the proposal: asked; No keeps the number and empties book and page.
        ctl<QLineEdit>("RBook")->setText("B1");
        t.dialogs().answer(MsgResult::No);
        // 000005 skips 000002 to 000004 past the proposal, so the question is asked; No keeps
        // 000005 in the box and clears RBook.
        typeNumber("000005");
        EXPECT_EQ(t.dialogs().texts(), QStringList{kOutOfSequenceTyped});
        EXPECT_EQ(ctl<QLineEdit>("TextRNumber")->text(), "000005");
        EXPECT_EQ(ctl<QLineEdit>("RBook")->text(), "");

        // A second answer is queued for the question asked at save time.
        t.dialogs().answer(yes ? MsgResult::Yes : MsgResult::No);
        ctl<QAction>("MenuSaveAdd")->trigger();
        EXPECT_EQ(t.dialogs().texts().last(), kOutOfSequenceAtSave);
        EXPECT_EQ(state(), "&Unlock");
        EXPECT_EQ(sql("SELECT RNumber FROM document"), "000005");
        // The document is saved as 000005 either way; only Yes moves LASTRECORD to 000005, while
        // No leaves it at 000000.
        EXPECT_EQ(lastRecord(), yes ? "000005" : "000000");
        // Both queued answers must have been consumed, so neither question was skipped.
        EXPECT_TRUE(t.dialogs().allAnswersUsed());
        // Both questions come through the run's dialogs as the program's own.
        for (const Message& m : t.dialogs().messages()) {
            EXPECT_EQ(m.buttons, MsgButtons::YesNo);
            EXPECT_EQ(m.icon, MsgIcon::None);
            EXPECT_EQ(m.title, "Orvandel");
        }
        // Unloading the window lets the next pass start from loadEntry again.
        run().forms.unload<MTFORM1>();
    }
}

TEST_F(DocumentRoad, ARefusedSaveKeepsTheNewDocumentAsTyped) {
    const struct {
        QString date, instrument, message;
        // The focus target is a function of the window, because each case gets a new window from
        // loadEntry and its widgets do not exist before that.
        QWidget* (*focus)(MTFORM1*);
        bool lookup;
    } cases[] = {
        {"13/45/2026", "WD", "Please Enter a Valid Date", [](MTFORM1* f) -> QWidget* { return control<QLineEdit>(f, "TextDate"); }, false},
        // The instrument box, empty after a valid date, opens the instrument list as it takes the focus.
        {"03/15/2026", "", "Please Enter a Valid Instrument or add this to your Instrument Table",
         [](MTFORM1* f) -> QWidget* { return control<QListWidget>(f, "GrantorLook"); }, true},
        {"03/15/2026", "NOPE", "Please Enter a Valid Instrument Type",
         [](MTFORM1* f) -> QWidget* { return control<QListWidget>(f, "GrantorLook"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        loadEntry();
        t.dialogs().clear();
        addDocument(c.date, c.instrument);
        // Pages are typed so the test can check that a refused save leaves the typed values in the
        // boxes.
        type(ctl<QLineEdit>("TextPages"), "2");
        ctl<QAction>("MenuSaveAdd")->trigger();
        ASSERT_EQ(t.dialogs().texts(), QStringList{c.message});
        // Validation refusals carry the exclamation icon, while the questions in this file carry
        // none.
        EXPECT_EQ(t.dialogs().messages().at(0).icon, MsgIcon::Exclamation);
        EXPECT_EQ(state(), "&Save");
        EXPECT_TRUE(ctl<QAction>("MenuSaveAdd")->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), c.focus(form));
        EXPECT_EQ(ctl<QLineEdit>("TextDate")->text(), c.date);
        EXPECT_EQ(ctl<QComboBox>("ListType")->currentText(), c.instrument);
        EXPECT_EQ(ctl<QLineEdit>("TextPages")->text(), "2");
        // The refusal keeps the proposed number, stores no document and leaves LASTRECORD at
        // 000000.
        EXPECT_EQ(ctl<QLineEdit>("TextRNumber")->text(), "000001");
        // Only the two instrument cases open the lookup frame; the bad-date case leaves it hidden.
        EXPECT_EQ(ctl<QFrame>("frmLookUp")->isVisibleTo(form), c.lookup);
        EXPECT_EQ(documents(), 0);
        EXPECT_EQ(lastRecord(), "000000");
        if (c.lookup) {
            // The instrument list offers the instruments; choosing one fills the box.
            QListWidget* list = ctl<QListWidget>("GrantorLook");
            // QCD must appear exactly once in the instrument list for the choice below to be
            // unambiguous.
            const auto found = list->findItems("QCD", Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            list->setCurrentItem(found.first());
            // Return on the chosen item puts it into ListType and hides the lookup frame.
            QTest::keyClick(list, Qt::Key_Return);
            EXPECT_EQ(ctl<QComboBox>("ListType")->currentText(), "QCD");
            EXPECT_FALSE(ctl<QFrame>("frmLookUp")->isVisibleTo(form));
        }
        run().forms.unload<MTFORM1>();
    }
}

TEST_F(DocumentRoad, AFailingSaveShowsTheErrorAndChangesNoRow) {
    loadEntry();
    addDocument("03/15/2026", "WD");
    typeIntoGrid(ctl<DataGrid>("DbGridGrantor"), "Name", "SMITH JOHN");
    // The grantor row's Type is forced to 'OLD', so that a rollback of the save's stamping of
    // party rows becomes visible.
    t.db().exec("UPDATE grantor SET Type = 'OLD'");
    // The trigger aborts the document insert, so the save fails inside its transaction.
    t.db().exec("CREATE TRIGGER refuse_document BEFORE INSERT ON document "
                "BEGIN SELECT RAISE(ABORT, 'the document table refuses'); END");
    ctl<QAction>("MenuSaveAdd")->trigger();
    ASSERT_EQ(t.dialogs().texts().size(), 1);
    EXPECT_TRUE(t.dialogs().texts().at(0).contains("the document table refuses"))
        << t.dialogs().texts().at(0).toStdString();
    EXPECT_EQ(state(), "&Save");
    EXPECT_EQ(ctl<QLineEdit>("TextRNumber")->text(), "000001");
    EXPECT_EQ(ctl<QComboBox>("ListType")->currentText(), "WD");
    EXPECT_EQ(documents(), 0);
    EXPECT_EQ(lastRecord(), "000000");
    // The grantor row is still under the entry key with Type 'OLD': the failed save rolled back
    // the party rows as well as the document.
    EXPECT_EQ(sql("SELECT RNumber || '|' || Type FROM grantor WHERE Name = 'SMITH JOHN'"), form->entryKey() + "|OLD");

    // Once the table takes it again, the same save goes through.
    t.db().exec("DROP TRIGGER refuse_document");
    // With the trigger dropped, the same window state saves: the number becomes 000001 and the
    // grantor row is rekeyed and stamped with WD.
    ctl<QAction>("MenuSaveAdd")->trigger();
    EXPECT_EQ(state(), "&Unlock");
    EXPECT_EQ(lastRecord(), "000001");
    EXPECT_EQ(sql("SELECT RNumber || '|' || Type FROM grantor WHERE Name = 'SMITH JOHN'"), "000001|WD");
}

TEST_F(DocumentRoad, ANumberTakenMeanwhileIsNotSavedTwice) {
    loadEntry();
    addDocument("03/15/2026", "WD");
    // Another workstation saves the same number first.
    t.db().exec("INSERT INTO document (RNumber, Type, Department) VALUES ('000001', 'MTG', 'RECORDER')");
    ctl<QAction>("MenuSaveAdd")->trigger();
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Document already exists!"});
    EXPECT_EQ(state(), "&Save");
    EXPECT_EQ(QApplication::focusWidget(), ctl<QLineEdit>("TextRNumber"));
    // The other workstation's row keeps its MTG type; the refused save did not overwrite it.
    EXPECT_EQ(sql("SELECT Type FROM document"), "MTG");
}

TEST_F(DocumentRoad, NoToTheUnsavedQuestionGivesUpTheNumbersRows) {
    loadEntry();
    addDocument("03/15/2026", "WD");
    typeIntoGrid(ctl<DataGrid>("DbGridGrantor"), "Name", "SMITH JOHN");
    // Before the question, the typed grantor row exists under the window's entry key.
    ASSERT_EQ(sql("SELECT count(*) FROM grantor WHERE RNumber = ?", {form->entryKey()}), "1");
    t.dialogs().answer(MsgResult::No);
    ctl<QPushButton>("CMDAdd")->hide();   // as the location frame's own Add leaves it
    // (The adding menus leave Add disabled; the command itself guards too.)
    form->MenuNew_Click();
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Document is not saved!\rSelect Save on main menu bar to save record?"});
    // No deletes the rows kept under the entry key, so no grantor row remains anywhere.
    EXPECT_EQ(sql("SELECT count(*) FROM grantor"), "0");
    // The window is left empty in "&Update" with Save disabled, and the focus is in the number
    // box.
    EXPECT_EQ(state(), "&Update");
    EXPECT_FALSE(ctl<QAction>("MenuSaveAdd")->isEnabled());
    EXPECT_EQ(ctl<QLineEdit>("TextRNumber")->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), ctl<QLineEdit>("TextRNumber"));
    // The location frame is reset but its Add button is not shown again:
    // the update button stands, the save button is hidden.
    // (The frame itself is hidden: what counts is each button's own visibility.)
    EXPECT_TRUE(ctl<QPushButton>("CMDAdd")->isHidden());
    EXPECT_FALSE(ctl<QPushButton>("LocationSaveEdit")->isHidden());
    EXPECT_TRUE(ctl<QPushButton>("LocationSaveAdd")->isHidden());
    EXPECT_TRUE(ctl<QPushButton>("CMDDel")->isHidden());
    EXPECT_EQ(ctl<QLabel>("LocCnt")->text(), "0");
    // Leaving the empty box loads nothing; the next Add (past its question
    // for the "&Update" state) proposes the same number.
    leaveNumberBox();
    // This No answers the question Add asks from "&Update"; nothing was saved, so the proposal is
    // 000001 again, and only two messages were shown in all.
    t.dialogs().answer(MsgResult::No);
    form->MenuNew_Click();
    EXPECT_EQ(ctl<QLineEdit>("TextRNumber")->text(), "000001");
    EXPECT_EQ(t.dialogs().texts().size(), 2);
    EXPECT_EQ(state(), "&Save");
}

TEST_F(DocumentRoad, NumbersAreFoundAsTyped) {
    t.db().exec("INSERT INTO document (RNumber, Type, Department, Pages) VALUES ('000123', 'WD', 'RECORDER', 2)");
    loadEntry();
    typeNumber("000123");
    ASSERT_EQ(ctl<QLineEdit>("TextPages")->text(), "2");
    // "123" is another number: not found, and the shown number comes back.
    typeNumber("123");
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Document not found!"});
    // After the not-found message the shown number comes back and the focus returns to the box;
    // the loaded Pages are untouched.
    EXPECT_EQ(ctl<QLineEdit>("TextRNumber")->text(), "000123");
    EXPECT_EQ(QApplication::focusWidget(), ctl<QLineEdit>("TextRNumber"));
    EXPECT_EQ(ctl<QLineEdit>("TextPages")->text(), "2");
    // Trailing blanks do not count.
    t.dialogs().clear();
    // Pages are cleared first, so finding "2" again proves the padded number was looked up and
    // loaded.
    ctl<QLineEdit>("TextPages")->clear();
    // "000123  " finds 000123: trailing blanks are dropped before the lookup.
    typeNumber("000123  ");
    EXPECT_TRUE(t.dialogs().texts().isEmpty());
    EXPECT_EQ(ctl<QLineEdit>("TextPages")->text(), "2");
    EXPECT_EQ(form->sShownRNumber, "000123");
}

TEST_F(DocumentRoad, TheReadOnlyUserSeesARestrictedDocumentWithheld) {
    Database& db = t.db();
    db.exec("INSERT INTO document (RNumber, Type, Department, Pages, Notes) VALUES "
            "('000010', 'WD', 'RECORDER', 2, 'deed'), ('000011', 'DD214', 'RECORDER', 1, 'discharge')");
    db.exec("INSERT INTO location (RNumber, City, Legal, Sort) VALUES ('000010', 'MARLOW', 'NW4', 1), "
            "('000011', 'ASHFORD', 'SE4', 1)");
    db.exec("INSERT INTO grantor (RNumber, Name, Sort) VALUES ('000011', 'DOE JOHN', 1)");
    // The same two documents are opened as the clerk and as the read-only user; 000010 is shown to
    // both, with its NW4 row marking cell 1.
    for (const QString& user : {QString("clerk"), kReadOnlyUser}) {
        SCOPED_TRACE(user.toStdString());
        loadEntry(user);
        t.dialogs().clear();
        typeNumber("000010");
        EXPECT_EQ(ctl<QComboBox>("TextCity")->currentText(), "MARLOW");
        EXPECT_TRUE(form->CellMarked(1));
        typeNumber("000011");
        // For the read-only user the DD214 document is reported as restricted: its type and number
        // stay, but its notes, pages, parties, location boxes and cells are emptied, and
        // sRestricted reads "YES".
        if (user == kReadOnlyUser) {
            EXPECT_EQ(t.dialogs().texts(), QStringList{"This Document is restricted!"});
            EXPECT_EQ(run().sRestricted, "YES");
            EXPECT_EQ(ctl<QComboBox>("ListType")->currentText(), "DD214");
            EXPECT_EQ(ctl<QPlainTextEdit>("TextNotes")->toPlainText(), "");
            EXPECT_EQ(ctl<QLineEdit>("TextPages")->text(), "");
            EXPECT_EQ(form->DataGrantor->rowCount(), 0);
            EXPECT_EQ(ctl<QComboBox>("TextCity")->currentText(), "");
            EXPECT_EQ(ctl<QLineEdit>("TextLegal")->text(), "");
            EXPECT_EQ(ctl<QLabel>("LocTotal")->text(), "0");
            EXPECT_TRUE(form->MarkedCells().isEmpty());
            EXPECT_EQ(ctl<QLineEdit>("TextRNumber")->text(), "000011");
        } else {
            EXPECT_TRUE(t.dialogs().texts().isEmpty());
            // For the clerk, sRestricted stays empty and the SE4 row marks
            // Aliquot::Cells::range(9, 12).
            EXPECT_EQ(run().sRestricted, "");
            EXPECT_EQ(ctl<QPlainTextEdit>("TextNotes")->toPlainText(), "discharge");
            EXPECT_EQ(ctl<QComboBox>("TextCity")->currentText(), "ASHFORD");
            EXPECT_EQ(form->MarkedCells(), Aliquot::Cells::range(9, 12));
        }
        run().forms.unload<MTFORM1>();
    }
}

TEST_F(DocumentRoad, LoadingGridAndScrollingMarkTheSameCells) {
    const QStringList texts = {"NW4NW4,NE4NW4", "NW4NW4, NE4NW4", "NE4,S2SW4,", "N2N2", "W2", "ALL", "nw4nw4",
                               "NW4,X,SE4"};
    Database& db = t.db();
    for (int i = 0; i < texts.size(); ++i) {
        // With i 0 the number is "000100": 100 + i padded to six decimal digits with zeros; each
        // document gets a location row with the legal text (lot 00001) and an empty row (lot
        // 00002).
        const QString number = QString("%1").arg(100 + i, 6, 10, QChar('0'));
        db.exec("INSERT INTO document (RNumber, Type, Department) VALUES (?, 'WD', 'RECORDER')", {number});
        db.exec("INSERT INTO location (RNumber, Legal, Lot, Sort) VALUES (?, ?, '00001', 1), (?, '', '00002', 2)",
                {number, texts[i], number});
    }
    loadEntry();
    for (int i = 0; i < texts.size(); ++i) {
        const QString& text = texts[i];
        SCOPED_TRACE(text.toStdString());
        // The expected cells come from Aliquot::LegalToCells itself, so the test checks that the
        // load, the grid button and scrolling agree with it, whatever cells each text gives.
        const Aliquot::Cells expected = Aliquot::LegalToCells(text);
        // With the location frame hidden during the load, the first of the two rows is shown:
        // LocCnt 1 of LocTotal 2.
        ctl<QGroupBox>("FrameLocation")->hide();
        typeNumber(QString("%1").arg(100 + i, 6, 10, QChar('0')));
        const Aliquot::Cells loaded = form->MarkedCells();
        EXPECT_EQ(loaded, expected);
        EXPECT_EQ(ctl<QLabel>("LocCnt")->text(), "1");
        EXPECT_EQ(ctl<QLabel>("LocTotal")->text(), "2");

        // Scrolling to the second row (an empty text) and back.
        ctl<QGroupBox>("FrameLocation")->show();
        // With the frame shown, the scroll value 2 moves to the second row, whose empty legal text
        // marks no cell.
        ctl<QScrollBar>("VScroll3")->setValue(2);
        EXPECT_EQ(ctl<QLabel>("LocCnt")->text(), "2");
        EXPECT_EQ(ctl<QLineEdit>("TextLot")->text(), "00002");
        EXPECT_TRUE(form->MarkedCells().isEmpty());
        // "<< Grid" on the same text.
        ctl<QLineEdit>("TextLegal")->setText(text);
        // CmdGrid is enabled by hand because the loaded document is locked, which leaves that
        // button disabled.
        ctl<QPushButton>("CmdGrid")->setEnabled(true);
        QTest::mouseClick(ctl<QPushButton>("CmdGrid"), Qt::LeftButton);
        EXPECT_EQ(form->MarkedCells(), loaded);
        // Scrolling back to the first row marks the same cells as the load and the grid button
        // did.
        ctl<QScrollBar>("VScroll3")->setValue(1);
        EXPECT_EQ(ctl<QLineEdit>("TextLot")->text(), "00001");
        EXPECT_EQ(form->MarkedCells(), loaded);
    }
    // The hidden frame: the scroll bar changes nothing.
    ctl<QGroupBox>("FrameLocation")->hide();
    // With the frame hidden, moving the scroll bar leaves the row counter at 1 and the lot at
    // 00001.
    ctl<QScrollBar>("VScroll3")->setValue(2);
    EXPECT_EQ(ctl<QLabel>("LocCnt")->text(), "1");
    EXPECT_EQ(ctl<QLineEdit>("TextLot")->text(), "00001");
}

TEST_F(DocumentRoad, ARelationRowTakesTheDocumentsNumberBookAndPage) {
    loadEntry();
    addDocument("03/15/2026", "REL");
    type(ctl<QLineEdit>("RBook"), "B3");
    type(ctl<QLineEdit>("RPage"), "0007");
    // The relation row is stamped with the entry key and the document's book and page; the typed
    // page "12" is stored as "0012", padded to four digits.
    typeIntoGrid(ctl<DataGrid>("GridRelate"), "RelateToPage", "12");
    EXPECT_EQ(sql("SELECT RNumber || '|' || RelateToPage || '|' || RBook || '|' || RPage FROM relateto"),
              form->entryKey() + "|0012|B3|0007");
    // Without an instrument the row is refused.
    typeInstrument("");
    // With the instrument emptied, the next relation row is refused with a message, and the table
    // keeps its one row.
    typeIntoGrid(ctl<DataGrid>("GridRelate"), "RelateToNumber", "000077");
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Please Enter a Valid Document Number and Type"});
    EXPECT_EQ(sql("SELECT count(*) FROM relateto"), "1");
}

TEST_F(DocumentRoad, TheReadOnlyUsersHandlersRefuseWhateverReachesThem) {
    t.db().exec("INSERT INTO document (RNumber, Type, Department) VALUES ('000010', 'WD', '')");
    t.db().exec("INSERT INTO location (RNumber, Legal, Sort) VALUES ('000010', 'NE4', 1)");
    loadEntry(kReadOnlyUser);
    typeNumber("000010");
    // For the read-only user the Save, Add and Delete actions are disabled and the grids refuse
    // new rows.
    EXPECT_FALSE(ctl<QAction>("MenuSaveAdd")->isEnabled());
    EXPECT_FALSE(ctl<QAction>("MenuNew")->isEnabled());
    EXPECT_FALSE(ctl<QAction>("menuDelete")->isEnabled());
    EXPECT_FALSE(ctl<DataGrid>("DbGridGrantor")->allowAddNew());
    // Reached another way (a hot key, another window), each command still refuses.
    for (QAction* a : {ctl<QAction>("MenuNew"), ctl<QAction>("MenuSaveAdd")}) {
        // Each action is re-enabled and triggered anyway; the handler itself must refuse.
        a->setEnabled(true);
        a->trigger();
    }
    ctl<QLineEdit>("TextLegal")->setText("SW4");
    // The grid command is refused too: the cells stay range(5, 8), the cells the stored NE4 row
    // marks (the locate test shows NE4 giving the same range), so the typed SW4 was not applied.
    form->CmdGrid_Click();
    EXPECT_EQ(state(), "&Unlock");
    EXPECT_EQ(ctl<QLineEdit>("TextRNumber")->text(), "000010");
    EXPECT_EQ(form->MarkedCells(), Aliquot::Cells::range(5, 8));
    EXPECT_TRUE(t.dialogs().texts().isEmpty());
    QVariantMap row{{"Name", "DOE JANE"}};
    // Even with allowAddNew forced on, addRow refuses the row and the grantor table stays empty.
    ctl<DataGrid>("DbGridGrantor")->setAllowAddNew(true);
    EXPECT_FALSE(ctl<DataGrid>("DbGridGrantor")->addRow(row));
    EXPECT_EQ(sql("SELECT count(*) FROM grantor"), "0");
}

TEST_F(DocumentRoad, AddLeavesTheNumberToTheClerkWhenItCannotProposeOne) {
    Database& db = t.db();
    // ADDNEXT "NO": the box is empty and has the focus.
    db.exec("UPDATE options SET OptVal = 'NO' WHERE OptDesc = 'ADDNEXT'");
    loadEntry();
    ctl<QAction>("MenuNew")->trigger();
    EXPECT_EQ(state(), "&Save");
    EXPECT_EQ(ctl<QLineEdit>("TextRNumber")->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), ctl<QLineEdit>("TextRNumber"));
    // A typed number that a document has: told, emptied, focused.
    db.exec("INSERT INTO document (RNumber, Type, Department) VALUES ('000001', 'WD', 'RECORDER')");
    // The date box is disabled first so the test can see that the refusal enables it again.
    ctl<QLineEdit>("TextDate")->setEnabled(false);
    typeNumber("000001");
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Document already exists!"});
    EXPECT_EQ(ctl<QLineEdit>("TextRNumber")->text(), "");
    EXPECT_TRUE(ctl<QLineEdit>("TextDate")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), ctl<QLineEdit>("TextRNumber"));
    run().forms.unload<MTFORM1>();

    // The proposed number is saved already (the last number fell behind):
    // told, the box emptied and focused, the state unchanged.
    db.exec("UPDATE options SET OptVal = 'YES' WHERE OptDesc = 'ADDNEXT'");
    db.exec("UPDATE options SET OptAmt = '000000' WHERE OptDesc = 'LASTRECORD' AND OptVal = 'RECORDER'");
    t.dialogs().clear();
    loadEntry();
    ctl<QAction>("MenuNew")->trigger();
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Document 000001 already exists!"});
    // The refused Add keeps the state the fresh window had, "&Unlock", and empties the number box.
    EXPECT_EQ(state(), "&Unlock");
    EXPECT_EQ(ctl<QLineEdit>("TextRNumber")->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), ctl<QLineEdit>("TextRNumber"));
}

TEST_F(DocumentRoad, AnUpdateOfADocumentDeletedMeanwhileIsRefused) {
    t.db().exec("INSERT INTO document (RNumber, Type, Department, Pages) VALUES ('000007', 'WD', 'RECORDER', 1)");
    loadEntry();
    typeNumber("000007");
    ctl<QAction>("MenuSaveAdd")->trigger();
    ASSERT_EQ(state(), "&Update");
    type(ctl<QLineEdit>("TextPages"), "5");
    // The document disappears between Unlock and Update, so the update finds no row to write.
    t.db().exec("DELETE FROM document");
    ctl<QAction>("MenuSaveAdd")->trigger();
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Document Not Found"});
    // The refusal keeps the window in "&Update" with the typed 5, and no document is created.
    EXPECT_EQ(state(), "&Update");
    EXPECT_EQ(ctl<QLineEdit>("TextPages")->text(), "5");
    EXPECT_EQ(documents(), 0);
}

TEST_F(DocumentRoad, ANumberFromTheLocateWindowLoadsWithoutTheNotFoundCheck) {
    t.db().exec("INSERT INTO document (RNumber, Type, Department, Pages) VALUES ('000007', 'WD', 'RECORDER', 1)");
    t.db().exec("INSERT INTO location (RNumber, Legal, Sort) VALUES ('000007', 'NE4', 1)");
    loadEntry();
    // Setting the state to "Update" by hand puts the window in the state in which a typed number
    // loads without the not-found check.
    form->setRecordState("Update");
    typeNumber("000007");
    EXPECT_EQ(state(), "&Unlock");
    EXPECT_EQ(ctl<QLineEdit>("TextPages")->text(), "1");
    EXPECT_TRUE(ctl<QAction>("MenuSaveAdd")->isEnabled());
    EXPECT_TRUE(ctl<QAction>("menuDelete")->isEnabled());
    // A number gone meanwhile: no message, an empty document locked under it.
    form->setRecordState("Update");
    // 000008 names no document: no message is shown, and the window shows an empty, locked
    // document under that number.
    typeNumber("000008");
    EXPECT_TRUE(t.dialogs().texts().isEmpty());
    EXPECT_EQ(state(), "&Unlock");
    EXPECT_EQ(ctl<QLineEdit>("TextPages")->text(), "");
    EXPECT_EQ(ctl<QLineEdit>("TextRNumber")->text(), "000008");
    // With the location frame open the load leaves Save, Add and Delete off.
    ctl<QGroupBox>("FrameLocation")->show();
    typeNumber("000007");
    EXPECT_EQ(ctl<QLabel>("LocTotal")->text(), "1");
    EXPECT_EQ(form->MarkedCells(), Aliquot::Cells::range(5, 8));
    EXPECT_FALSE(ctl<QAction>("MenuSaveAdd")->isEnabled());
    EXPECT_FALSE(ctl<QAction>("MenuNew")->isEnabled());
    EXPECT_FALSE(ctl<QAction>("menuDelete")->isEnabled());
}

TEST_F(DocumentRoad, AddUnlockAndLockSetTheControlsAsTheirTablesSay) {
    t.db().exec("INSERT INTO document (RNumber, Type, Department) VALUES ('000009', 'WD', 'RECORDER')");
    loadEntry();
    const QList<QWidget*> documentBoxes = {
        ctl<QComboBox>("ListType"), ctl<QLineEdit>("TextDate"), ctl<QLineEdit>("TextRecDate"), ctl<QLineEdit>("TextTime"), ctl<QLineEdit>("TextPages"), ctl<QLineEdit>("RBook"), ctl<QLineEdit>("RPage"),
        ctl<QLineEdit>("ReceivedFrom"), ctl<QLineEdit>("RtnDate"), ctl<QLineEdit>("UCCDesc"), ctl<QLineEdit>("Consider"), ctl<QLineEdit>("FileNo"), ctl<QLineEdit>("ReleasedBy"), ctl<QLineEdit>("Charge1"),
        ctl<QLineEdit>("Charge10"), ctl<QPushButton>("CrgChk1"), ctl<QPushButton>("CrgChk10"), ctl<QPushButton>("CmdPay"), ctl<QLineEdit>("TextTotal"), ctl<QComboBox>("TextReturn"), ctl<QLineEdit>("TextAdd3"),
        ctl<QComboBox>("custName"), ctl<QLineEdit>("custAdd1"), ctl<QCheckBox>("chkCustCrg"), ctl<QPushButton>("optLook1"), ctl<QPushButton>("optLook2"), ctl<QPushButton>("optLook4"), ctl<QPushButton>("optLook3"),
        ctl<QPushButton>("optLook3r"), ctl<QPushButton>("LookRelate"), ctl<QPushButton>("Command12"), ctl<QPushButton>("command1"), ctl<QPushButton>("Command6"), ctl<QPushButton>("Command13"), ctl<QPushButton>("Command7"),
        ctl<QPushButton>("Command10"), ctl<QPushButton>("command2"), ctl<QPushButton>("CmdLegal"), ctl<QPushButton>("CmdGrid")};
    const QList<QWidget*> locationBoxes = {ctl<QComboBox>("TextCity"), ctl<QComboBox>("TextSubdivision"), ctl<QPushButton>("clrCity"), ctl<QPushButton>("clrSub"), ctl<QLineEdit>("LotAdd"),
                                           ctl<QLineEdit>("TextTwp"), ctl<QLineEdit>("TextRge"), ctl<QLineEdit>("TextLot"), ctl<QLineEdit>("TextBlock"), ctl<QLineEdit>("TextSec"),
                                           ctl<QLineEdit>("TextLegal"), ctl<QLineEdit>("TextPin"), ctl<QLineEdit>("TextGeo"), ctl<QLineEdit>("TextCoS")};
    auto expectAll = [](const QList<QWidget*>& ws, bool on, const char* when) {
        for (QWidget* w : ws) EXPECT_EQ(w->isEnabled(), on) << when << " " << w->objectName().toStdString();
    };
    // Each grid stays enabled itself; checking both the AND and the OR of the three permissions
    // means all three must be on together or off together.
    auto expectGrids = [&](bool on, const char* when) {
        for (DataGrid* g : {ctl<DataGrid>("DbGridGrantor"), ctl<DataGrid>("DBGridGrantee"), ctl<DataGrid>("GridRelate")}) {
            EXPECT_TRUE(g->isEnabled()) << when;
            EXPECT_EQ(g->allowAddNew() && g->allowDelete() && g->allowUpdate(), on) << when;
            EXPECT_EQ(g->allowAddNew() || g->allowDelete() || g->allowUpdate(), on) << when;
        }
    };

    typeNumber("000009");   // loaded: locked
    expectAll(documentBoxes, false, "load");
    expectAll(locationBoxes, false, "load");
    expectGrids(false, "load");
    EXPECT_FALSE(ctl<QCheckBox>("chkExempt")->isEnabled());
    EXPECT_TRUE(ctl<QPlainTextEdit>("TextNotes")->isReadOnly());
    // A locked document shows the return-to block and hides the customer block; Add reverses this.
    EXPECT_TRUE(ctl<QGroupBox>("frmRtn")->isVisibleTo(form));
    EXPECT_FALSE(ctl<QGroupBox>("frmCust")->isVisibleTo(form));
    EXPECT_EQ(ctl<QPushButton>("LocationSaveEdit")->text(), "Unl&ock");
    EXPECT_FALSE(ctl<QPushButton>("cmdClass")->isEnabled());

    // Unlock opens the document boxes and grids but not the location boxes.
    ctl<QAction>("MenuSaveAdd")->trigger();   // unlocked: the location frame is left alone
    expectAll(documentBoxes, true, "unlock");
    expectAll(locationBoxes, false, "unlock");
    expectGrids(true, "unlock");
    EXPECT_TRUE(ctl<QCheckBox>("chkExempt")->isEnabled());
    EXPECT_FALSE(ctl<QPlainTextEdit>("TextNotes")->isReadOnly());
    EXPECT_TRUE(ctl<QPushButton>("cmdClass")->isEnabled());

    ctl<QAction>("MenuSaveAdd")->trigger();   // updated: locked again
    ASSERT_EQ(state(), "&Unlock");
    expectAll(documentBoxes, false, "lock");
    expectAll(locationBoxes, false, "lock");
    expectGrids(false, "lock");
    EXPECT_TRUE(ctl<QPlainTextEdit>("TextLegalLong")->isReadOnly());
    EXPECT_FALSE(ctl<QPushButton>("cmdClass")->isEnabled());
    EXPECT_TRUE(ctl<QAction>("menuDelete")->isEnabled());

    // optLook3 is checked first so the test can see that Add clears it.
    ctl<QPushButton>("optLook3")->setChecked(true);
    ctl<QAction>("MenuNew")->trigger();   // Add: everything open for entry
    expectAll(documentBoxes, true, "add");
    expectAll(locationBoxes, true, "add");
    expectGrids(true, "add");
    EXPECT_FALSE(ctl<QPushButton>("optLook3")->isChecked());
    EXPECT_FALSE(ctl<QPlainTextEdit>("TextLegalLong")->isReadOnly());
    EXPECT_FALSE(ctl<QLabel>("imgNDRIN")->isVisibleTo(form));
    EXPECT_TRUE(ctl<QGroupBox>("frmCust")->isVisibleTo(form));
    EXPECT_FALSE(ctl<QGroupBox>("frmRtn")->isVisibleTo(form));
    EXPECT_EQ(ctl<QLabel>("LocCnt")->text(), "0");
    // Add starts with no location rows: the counter reads 0 and the scroll bar's maximum is 0.
    EXPECT_EQ(ctl<QScrollBar>("VScroll3")->maximum(), 0);
    // Delete is disabled while a new document is being added.
    EXPECT_FALSE(ctl<QAction>("menuDelete")->isEnabled());
    EXPECT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
}

TEST_F(DocumentRoad, StoredValuesLongerThanTheBoxesAreShownAndKeptWhole) {
    // Another writer (the import, an older program) may store more than a box
    // lets the clerk type: the load shows it whole and an update keeps it.
    const QString desc = QString("DESCRIPTION OF THE LIEN ").repeated(3).trimmed();   // 71 characters
    const QString add1 = "SUITE 1200, TOWER BUILDING, 400 MAIN STREET";                  // 43
    const QString book = "BOOK-2026-0001";                                              // 14
    Database& db = t.db();
    db.exec("INSERT INTO document (RNumber, Type, Department, Pages, UCCDesc, ReturnTo, Add1, RBook, RPage, frombook) "
            "VALUES ('000020', 'WD', 'RECORDER', 12345, ?, 'HOLM LAW OFFICE', ?, ?, '000123456789', 'OLDBOOK-12345')",
            {desc, add1, book});
    db.exec("INSERT INTO location (RNumber, Lot, Block, Sec, Sort) VALUES ('000020', '123456', '12345', '123', 1)");
    loadEntry();
    // The load shows each value whole, even where it is longer than the box's typing limit; Add
    // below restores the limits.
    typeNumber("000020");
    ASSERT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
    EXPECT_EQ(ctl<QLineEdit>("UCCDesc")->text(), desc);
    EXPECT_EQ(ctl<QLineEdit>("TextAdd1")->text(), add1);
    EXPECT_EQ(ctl<QLineEdit>("RBook")->text(), book);
    EXPECT_EQ(ctl<QLineEdit>("RPage")->text(), "000123456789");
    EXPECT_EQ(ctl<QLineEdit>("TextPages")->text(), "12345");
    EXPECT_EQ(ctl<QLineEdit>("FromBook")->text(), "OLDBOOK-12345");
    EXPECT_EQ(ctl<QLineEdit>("TextLot")->text(), "123456");
    EXPECT_EQ(ctl<QLineEdit>("TextBlock")->text(), "12345");
    EXPECT_EQ(ctl<QLineEdit>("TextSec")->text(), "123");

    ctl<QAction>("MenuSaveAdd")->trigger();   // unlock
    ASSERT_EQ(state(), "&Update");
    // The stored row has no date, so one is typed before the update.
    type(ctl<QLineEdit>("TextDate"), "03/15/2026");
    ctl<QAction>("MenuSaveAdd")->trigger();   // update
    ASSERT_EQ(state(), "&Unlock");
    // The update writes the long values back unchanged.
    EXPECT_EQ(sql("SELECT UCCDesc FROM document"), desc);
    EXPECT_EQ(sql("SELECT Add1 FROM document"), add1);
    EXPECT_EQ(sql("SELECT RBook || '|' || RPage || '|' || Pages || '|' || frombook FROM document"),
              book + "|000123456789|12345|OLDBOOK-12345");

    // A new document starts from the boxes' own limits again.
    ctl<QAction>("MenuNew")->trigger();
    // After Add the limits are 40, 4 and 5 again, below the 71-character description, the
    // five-digit pages and the six-character lot the load showed.
    EXPECT_EQ(ctl<QLineEdit>("UCCDesc")->maxLength(), 40);
    EXPECT_EQ(ctl<QLineEdit>("TextPages")->maxLength(), 4);
    EXPECT_EQ(ctl<QLineEdit>("TextLot")->maxLength(), 5);
}

TEST_F(DocumentRoad, UnlockWithAnotherNumberTypedUnlocksThatDocumentNotTheShownOne) {
    Database& db = t.db();
    db.exec("INSERT INTO document (RNumber, Type, Department, Pages, Notes, ReturnTo) VALUES "
            "('000010', 'WD', 'RECORDER', 1, 'first', 'A'), ('000011', 'MTG', 'RECORDER', 2, 'second', 'B')");
    loadEntry();
    typeNumber("000010");
    ASSERT_EQ(ctl<QLineEdit>("TextPages")->text(), "1");
    // The clerk types another number and chooses Unlock before leaving the box.
    ctl<QLineEdit>("TextRNumber")->setFocus();
    ctl<QLineEdit>("TextRNumber")->selectAll();
    QTest::keyClicks(ctl<QLineEdit>("TextRNumber"), "000011");
    // Unlock is chosen while the box still holds 000011, unleft: the typed number is loaded and
    // unlocked, not the shown 000010.
    ctl<QAction>("MenuSaveAdd")->trigger();
    EXPECT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
    EXPECT_EQ(state(), "&Update");
    EXPECT_EQ(ctl<QLineEdit>("TextPages")->text(), "2");
    EXPECT_EQ(ctl<QPlainTextEdit>("TextNotes")->toPlainText(), "second");
    EXPECT_EQ(form->sShownRNumber, "000011");
    ctl<QAction>("MenuSaveAdd")->trigger();   // update
    EXPECT_EQ(state(), "&Unlock");
    EXPECT_EQ(sql("SELECT Type || '|' || Pages || '|' || Notes FROM document WHERE RNumber = '000011'"),
              "MTG|2|second");
    // 000010 is untouched by the update of 000011: no edit and no CngSent mark.
    EXPECT_EQ(sql("SELECT Type || '|' || Pages || '|' || Notes || '|' || ifnull(CngSent, '') FROM document "
                  "WHERE RNumber = '000010'"),
              "WD|1|first|");

    // A typed number that names no document: told, the shown number back, nothing unlocked.
    ctl<QLineEdit>("TextRNumber")->setFocus();
    ctl<QLineEdit>("TextRNumber")->selectAll();
    QTest::keyClicks(ctl<QLineEdit>("TextRNumber"), "000099");
    // 000099 names no document: the message is shown, the box gets 000011 back, and the state
    // stays "&Unlock" with the boxes locked.
    ctl<QAction>("MenuSaveAdd")->trigger();
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Document not found!"});
    EXPECT_EQ(state(), "&Unlock");
    EXPECT_EQ(ctl<QLineEdit>("TextRNumber")->text(), "000011");
    EXPECT_FALSE(ctl<QLineEdit>("TextDate")->isEnabled());
}

TEST_F(DocumentRoad, AnUpdateWritesTheEditedDocumentEvenWithAnotherNumberTypedOverIt) {
    Database& db = t.db();
    db.exec("INSERT INTO document (RNumber, Type, Department, Pages, Notes, ReturnTo) VALUES "
            "('000010', 'WD', 'RECORDER', 1, 'first', 'A'), ('000011', 'MTG', 'RECORDER', 2, 'second', 'B')");
    loadEntry();
    typeNumber("000010");
    ctl<QAction>("MenuSaveAdd")->trigger();   // unlock
    ASSERT_EQ(state(), "&Update");
    type(ctl<QLineEdit>("TextPages"), "5");
    // Another number typed over the edited one, Update chosen before leaving the box.
    ctl<QLineEdit>("TextRNumber")->setFocus();
    ctl<QLineEdit>("TextRNumber")->selectAll();
    QTest::keyClicks(ctl<QLineEdit>("TextRNumber"), "000011");
    // Update is chosen with 000011 typed over the edited number; the update writes 000010, the
    // document that was unlocked, and puts its number back in the box.
    ctl<QAction>("MenuSaveAdd")->trigger();
    EXPECT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
    EXPECT_EQ(state(), "&Unlock");
    EXPECT_EQ(ctl<QLineEdit>("TextRNumber")->text(), "000010");
    EXPECT_EQ(sql("SELECT Type || '|' || Pages || '|' || Notes || '|' || ifnull(CngSent, '') FROM document "
                  "WHERE RNumber = '000011'"),
              "MTG|2|second|");
    // The edited 000010 gets Pages 5 and CngSent 'C', while 000011 keeps its values and no
    // CngSent.
    EXPECT_EQ(sql("SELECT Type || '|' || Pages || '|' || Notes || '|' || CngSent FROM document "
                  "WHERE RNumber = '000010'"),
              "WD|5|first|C");
}

// Two workstations show one document; the other corrects it and updates
// first. This clerk's update is refused with the reason and what to do;
// the window keeps what was typed; after a reload the update goes through.
TEST_F(DocumentRoad, AnUpdateOfADocumentChangedElsewhereIsRefusedUntilReloaded) {
    t.db().exec("INSERT INTO document (RNumber, Date, Type, Department, RBook, RPage) "
                "VALUES ('000009', '2026-03-15', 'WD', 'RECORDER', 'B1', '0001')");
    loadEntry();
    typeNumber("000009");
    ctl<QAction>("MenuSaveAdd")->trigger();   // unlock
    ASSERT_EQ(state(), "&Update");
    type(ctl<QLineEdit>("UCCDesc"), "typed here");
    // The direct update plays the other workstation changing the shown document after this window
    // loaded it.
    t.db().exec("UPDATE document SET RBook = 'B2', CngSent = 'C' WHERE RNumber = '000009'");

    ctl<QAction>("MenuSaveAdd")->trigger();
    ASSERT_EQ(t.dialogs().messages().size(), 1);
    EXPECT_TRUE(t.dialogs().texts().at(0).contains("changed at another workstation")) << t.dialogs().texts().at(0).toStdString();
    EXPECT_TRUE(t.dialogs().texts().at(0).contains("type the number again"));
    EXPECT_EQ(state(), "&Update");
    EXPECT_EQ(ctl<QLineEdit>("UCCDesc")->text(), "typed here");
    // The stored row still has the other workstation's B2 and no description: the refusal wrote
    // nothing from this window.
    EXPECT_EQ(sql("SELECT RBook || '|' || ifnull(UCCDesc, '') FROM document WHERE RNumber = '000009'"), "B2|");

    t.dialogs().clear();
    // Typing the number again reloads the row as it is now, so the next Unlock and Update are
    // measured against B2.
    typeNumber("000009");   // the document as it is now
    ASSERT_EQ(ctl<QLineEdit>("RBook")->text(), "B2");
    ctl<QAction>("MenuSaveAdd")->trigger();
    type(ctl<QLineEdit>("UCCDesc"), "typed again");
    ctl<QAction>("MenuSaveAdd")->trigger();
    EXPECT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
    EXPECT_EQ(state(), "&Unlock");
    EXPECT_EQ(sql("SELECT RBook || '|' || UCCDesc FROM document WHERE RNumber = '000009'"), "B2|typed again");
    // Updated again at once: the row the window shows is the one it saved.
    ctl<QAction>("MenuSaveAdd")->trigger();
    ctl<QAction>("MenuSaveAdd")->trigger();
    EXPECT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
}
