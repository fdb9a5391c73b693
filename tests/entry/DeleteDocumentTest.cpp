// Deleting the shown document: the department check, the question, one
// transaction over the document and everything that carries its number,
// then the document before it, or the empty window after the smallest.
#include <QDir>
#include <QFile>

#include "core/AppWindows.h"
#include "NavigationFixture.h"
#include "entry/Navigation.h"

using namespace orv;
using namespace orv::test;

// Fixture over NavigationFixture, whose seedDocuments, loadEntry, showDocument, shown, rowsOf,
// count and sql helpers every test here uses; the helpers below add the rows a deletion has to
// clear and drive the Delete menu.
class DeleteDocument : public NavigationFixture {
protected:
    // A document with two grantors, a grantee, a relation, two location
    // rows, three images (with their files), two classes; another document
    // released by it.
    void furnish(const QString& n) {
        t.db().exec("INSERT INTO grantor (RNumber, Name) VALUES (?, 'SECOND GRANTOR')", {n});
        t.db().exec("INSERT INTO grantee (RNumber, Name) VALUES (?, 'GRANTEE')", {n});
        t.db().exec("INSERT INTO relateto (RNumber, RelateToNumber) VALUES (?, '000001')", {n});
        // The two location rows get Lot and Sort 1 and 2, so they are distinct rows under the same
        // number.
        for (int i = 1; i <= 2; ++i) t.db().exec("INSERT INTO location (RNumber, Lot, Sort) VALUES (?, ?, ?)", {n, i, i});
        QDir().mkpath(t.path("images"));
        for (int i = 1; i <= 3; ++i) {
            // With n "000002" and i 1 the name is "000002-0001.tif": the image index is padded to
            // four decimal digits with zeros.
            const QString file = QStringLiteral("%1-%2.tif").arg(n).arg(i, 4, 10, QLatin1Char('0'));
            QFile f(t.path("images/" + file));
            // An ASSERT inside a void helper returns from furnish only, so a failed open leaves
            // the test running with fewer files than the later counts expect.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Four bytes are written so each file exists on disk with content; the Yes test counts
            // these files afterwards to show the deletion leaves them in place.
            f.write("II*\0", 4);
            t.db().exec("INSERT INTO image (RNumber, Image) VALUES (?, ?)", {n, file});
        }
        // The class rows are checked with their own count in the tests, separately from rowsOf.
        for (int c : {1, 2}) t.db().exec("INSERT INTO DocumentClasses (RNumber, ClassID) VALUES (?, ?)", {n, c});
        // Pointing 000001's ReleasedBy at n gives the deletion a reference in another document
        // that it has to clear.
        t.db().exec("UPDATE document SET ReleasedBy = ? WHERE RNumber = '000001'", {n});
    }
    // The answer is queued before the action fires, so the question the delete asks is answered
    // from the queue instead of blocking.
    void deleteShown(MsgResult answer) {
        t.dialogs().answer(answer);
        ctl<QAction>("menuDelete")->trigger();
    }
    // Reads the RECORDER department's LASTRECORD value, the number that a deletion must leave as
    // it is.
    QString lastRecord() { return sql("SELECT OptAmt FROM options WHERE OptDesc = 'LASTRECORD' AND OptVal = 'RECORDER'"); }
};

TEST_F(DeleteDocument, YesRemovesTheDocumentAndItsRowsAndShowsTheOneBefore) {
    seedDocuments();
    furnish("000002");
    // A relation row owned by 000003 that points at 000002; the deletion works by the row's own
    // RNumber, so this row is expected to survive.
    t.db().exec("INSERT INTO relateto (RNumber, RelateToNumber) VALUES ('000003', '000002')");
    loadEntry();
    showDocument("000002");

    // No: nothing changes.
    deleteShown(MsgResult::No);
    // The same single question is asked whatever the answer; with No, the nine rows and the shown
    // number stay untouched.
    EXPECT_EQ(messages(), QStringList{"Delete this Record?"});
    EXPECT_EQ(t.dialogs().messages().first().icon, MsgIcon::None);
    EXPECT_EQ(rowsOf("000002"), 9);
    EXPECT_EQ(shown(), "000002");

    t.dialogs().clear();
    // The dialog log is cleared first, so the Yes pass is checked against exactly one question
    // again.
    deleteShown(MsgResult::Yes);
    EXPECT_EQ(messages(), QStringList{"Delete this Record?"});
    EXPECT_EQ(count("SELECT count(*) FROM document WHERE RNumber = '000002'"), 0);
    EXPECT_EQ(rowsOf("000002"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM DocumentClasses WHERE RNumber = '000002'"), 0);
    // The document it released no longer names it; others keep their rows.
    EXPECT_EQ(sql("SELECT coalesce(ReleasedBy, 'none') FROM document WHERE RNumber = '000001'"), "none");
    EXPECT_EQ(count("SELECT count(*) FROM relateto WHERE RNumber = '000003' AND RelateToNumber = '000002'"), 1);
    EXPECT_EQ(rowsOf("000001"), 1);
    // The untouched seed holds four documents (the refusal test counts 4), so one deletion leaves
    // 3.
    EXPECT_EQ(count("SELECT count(*) FROM document"), 3);
    // The image files stay; so does the department's last number.
    EXPECT_EQ(QDir(t.path("images")).entryList(QDir::Files).size(), 3);
    EXPECT_EQ(lastRecord(), "000003");
    // The document before shows, locked, and can be deleted in its turn.
    EXPECT_EQ(shown(), "000001");
    EXPECT_EQ(form->sShownRNumber, "000001");
    EXPECT_EQ(state(), "&Unlock");
    EXPECT_TRUE(ctl<QAction>("menuDelete")->isEnabled());
    // The grantor grid is reloaded for the neighbour, not left showing the deleted document's
    // parties.
    EXPECT_EQ(form->DataGrantor->value(0, "Name").toString(), "GRANTOR OF 000001");
}

// 000001 has no number before it (PreviousDocumentNumber gives nullopt for it below), so after the
// deletion the window is emptied into the "&Update" state with today's recording date, and the
// focus goes to the document date.
TEST_F(DeleteDocument, TheSmallestNumberLeavesTheWindowEmptyAndASecondDeleteDoesNothing) {
    seedDocuments();
    loadEntry();
    showDocument("000001");
    deleteShown(MsgResult::Yes);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(state(), "&Update");
    EXPECT_TRUE(ctl<QAction>("MenuSaveAdd")->isEnabled());
    EXPECT_TRUE(ctl<QAction>("menuDelete")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), ctl<QLineEdit>("TextDate"));
    EXPECT_EQ(ctl<QLineEdit>("TextRecDate")->text(), t.clock().now().date().toString("MM/dd/yyyy"));
    EXPECT_EQ(form->DataGrantor->rowCount(), 0);
    // Nothing is shown, so nothing more can go.
    t.dialogs().clear();
    // The action is triggered with nothing shown: no question is asked and the three remaining
    // documents stay.
    ctl<QAction>("menuDelete")->trigger();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(count("SELECT count(*) FROM document"), 3);
}

TEST_F(DeleteDocument, AFailingDeleteIsShownAndChangesNothing) {
    seedDocuments();
    furnish("000002");
    // The trigger aborts the image deletion inside the single transaction, so the whole
    // transaction rolls back: the document, its nine rows, its two classes and 000001's ReleasedBy
    // all remain.
    t.db().exec("CREATE TRIGGER refuse_image_delete BEFORE DELETE ON image BEGIN SELECT RAISE(ABORT, 'image rows are held'); END");
    loadEntry();
    showDocument("000002");
    deleteShown(MsgResult::Yes);
    // Two messages: the question, then the error, which carries the trigger's text.
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[1].contains("image rows are held")) << messages()[1].toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM document WHERE RNumber = '000002'"), 1);
    EXPECT_EQ(rowsOf("000002"), 9);
    EXPECT_EQ(count("SELECT count(*) FROM DocumentClasses WHERE RNumber = '000002'"), 2);
    EXPECT_EQ(sql("SELECT ReleasedBy FROM document WHERE RNumber = '000001'"), "000002");
    EXPECT_EQ(shown(), "000002");
    EXPECT_EQ(state(), "&Unlock");
}

TEST_F(DeleteDocument, AnotherDepartmentsDocumentAndTheReadOnlyUserAreRefused) {
    seedDocuments();
    // Moving 000002 into the UCC department makes the default login's delete a refusal; the
    // message names the document's department.
    t.db().exec("UPDATE document SET Department = 'UCC' WHERE RNumber = '000002'");
    loadEntry();
    showDocument("000002");
    deleteShown(MsgResult::Yes);
    EXPECT_EQ(messages(), QStringList{"You must be logged in as a member of the UCC department to edit this document."});
    EXPECT_EQ(count("SELECT count(*) FROM document WHERE RNumber = '000002'"), 1);

    t.dialogs().clear();
    // The entry window is unloaded so that loadEntry can open a fresh one under the read-only
    // user.
    run().forms.unload<MTFORM1>();
    loadEntry(kReadOnlyUser);
    showDocument("000003");
    // The handler is called directly, past the disabled menu; it still asks nothing, and all four
    // documents remain.
    form->menuDelete_Click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(count("SELECT count(*) FROM document"), 4);
}

// Numbers reach the database as values: an apostrophe in one is a
// character like any other, for the neighbours and for the deletion.
TEST_F(DeleteDocument, NumbersWithAnApostropheAreFoundAndDeletedExactly) {
    seedDocuments();
    for (const QString& n : {QStringLiteral("000002'A"), QStringLiteral("000002'B")}) {
        t.db().exec("INSERT INTO document (RNumber, Type, Department) VALUES (?, 'WD', 'RECORDER')", {n});
        t.db().exec("INSERT INTO grantor (RNumber, Name) VALUES (?, 'X')", {n});
    }
    // The neighbours are found by text order: "000002'A" comes right after "000002", and
    // "000002'B" comes right before "000003".
    EXPECT_EQ(NextDocumentNumber(t.db(), "000002").value_or("none"), "000002'A");
    EXPECT_EQ(PreviousDocumentNumber(t.db(), "000003").value_or("none"), "000002'B");
    // Nothing follows "12" and nothing precedes "000001", so both lookups give std::nullopt rather
    // than a wrapped-around number.
    EXPECT_EQ(NextDocumentNumber(t.db(), "12"), std::nullopt);
    EXPECT_EQ(PreviousDocumentNumber(t.db(), "000001"), std::nullopt);
    EXPECT_TRUE(orv::DeleteDocument(t.db(), "000002'A"));
    // In the SQL literal the doubled apostrophe stands for one apostrophe and _ matches one
    // character, so of "000002'A" and "000002'B" exactly one must remain.
    EXPECT_EQ(count("SELECT count(*) FROM document WHERE RNumber LIKE '000002''_'"), 1);
    EXPECT_EQ(sql("SELECT RNumber FROM grantor WHERE Name = 'X'"), "000002'B");
    // The second deletion of the same number finds no document and returns false.
    EXPECT_FALSE(orv::DeleteDocument(t.db(), "000002'A"));
}
