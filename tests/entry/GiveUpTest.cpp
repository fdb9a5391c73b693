// A new document's rows while other workstations enter documents too: Add
// only proposes the department's next number, so two workstations may be
// entering under the same number at once. Each window writes its rows
// under its own entry key; the save gives them the saved number; giving the
// document up (Add's No to "Document is not saved!", Exit, closing the
// window) deletes them and nothing else.
#include <QTest>

#include "EntryFixture.h"
#include "entry/DocumentStore.h"

using namespace orv;
using namespace orv::test;

namespace {

enum class Way { AddNo, Exit, Close };

}  // namespace

class GiveUp : public EntryFixture {
protected:
    // The clerk's own rows: a grantor, a grantee and a relation.
    void typeOwnRows(const QString& prefix) {
        typeIntoGrid(ctl<DataGrid>("DbGridGrantor"), "Name", prefix + " GRANTOR");
        typeIntoGrid(ctl<DataGrid>("DBGridGrantee"), "Name", prefix + " GRANTEE");
        typeIntoGrid(ctl<DataGrid>("GridRelate"), "RelateToBook", prefix);
        ASSERT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
    }
    // The numbers (or keys) the clerk's rows carry.
    QStringList ownersOf(const QString& prefix) {
        QStringList out;
        for (const Row& r : t.db().select("SELECT RNumber FROM grantor WHERE Name = ? UNION ALL "
                                          "SELECT RNumber FROM grantee WHERE Name = ? UNION ALL "
                                          "SELECT RNumber FROM relateto WHERE RelateToBook = ?",
                                          {prefix + " GRANTOR", prefix + " GRANTEE", prefix}))
            out << text(r, "RNumber");
        return out;
    }
    // Rows that another workstation writes under `owner`, one per child table.
    void writeTheirRows(const QString& owner) {
        for (const char* table : {"grantor", "grantee"})
            t.db().exec(QStringLiteral("INSERT INTO %1 (RNumber, Name) VALUES (?, 'THEIRS')").arg(table), {owner});
        for (const char* table : {"relateto", "location", "image"})
            t.db().exec(QStringLiteral("INSERT INTO %1 (RNumber) VALUES (?)").arg(table), {owner});
    }
    int theirRows(const QString& owner) {
        return count("SELECT count(*) FROM grantor WHERE RNumber = ? AND Name = 'THEIRS'", {owner}) +
               count("SELECT count(*) FROM grantee WHERE RNumber = ? AND Name = 'THEIRS'", {owner}) +
               count("SELECT count(*) FROM relateto WHERE RNumber = ? AND RelateToBook IS NULL", {owner}) +
               count("SELECT count(*) FROM location WHERE RNumber = ?", {owner}) +
               count("SELECT count(*) FROM image WHERE RNumber = ?", {owner});
    }
    int count(const QString& query, const Params& params = {}) { return t.db().scalar(query, params).toInt(); }

    void giveUp(Way way) {
        switch (way) {
        case Way::AddNo:
            t.dialogs().answer(MsgResult::No);
            form->MenuNew_Click();
            EXPECT_EQ(t.dialogs().texts(), QStringList{kNotSaved});
            break;
        case Way::Exit:
            t.dialogs().answer(MsgResult::No);
            t.dialogs().answer(MsgResult::Yes);
            form->Exit_Click();
            EXPECT_TRUE(programEnded);
            break;
        case Way::Close:
            t.dialogs().answer(MsgResult::No);
            form->close();
            EXPECT_FALSE(form->isVisible());
            t.db().open(t.path("data/Vantrel.mdb"));
            break;
        }
    }
};

TEST_F(GiveUp, TypedRowsAreKeptApartUnderTheWindowsKeyUntilTheSave) {
    loadEntry();
    addDocument("03/15/2026", "WD");
    ASSERT_EQ(ctl<QLineEdit>("TextRNumber")->text(), "000001");
    typeOwnRows("OWN");
    const QString key = form->entryKey();
    ASSERT_TRUE(EntryKey::parse(key).has_value()) << key.toStdString();
    EXPECT_EQ(ownersOf("OWN"), QStringList(3, key));
    EXPECT_EQ(count("SELECT count(*) FROM grantor WHERE RNumber = '000001'"), 0);
    // The grids show them as the document's.
    EXPECT_EQ(form->DataGrantor->rowCount(), 1);
    EXPECT_EQ(form->DataGridRelate->rowCount(), 1);

    ctl<QAction>("MenuSaveAdd")->trigger();
    ASSERT_EQ(form->recordState(), "&Unlock");
    EXPECT_EQ(ownersOf("OWN"), QStringList(3, "000001"));
    EXPECT_EQ(count("SELECT count(*) FROM grantor WHERE RNumber = ?", {key}), 0);
    // The grids go on showing them, now under the number.
    EXPECT_EQ(form->DataGrantor->rowCount(), 1);
    EXPECT_EQ(form->DataGridRelate->rowCount(), 1);
    EXPECT_EQ(form->DataGridRelate->recordParams(), Params{"000001"});
}

TEST_F(GiveUp, OnlyThisWindowsRowsGoWhateverWayTheDocumentIsGivenUp) {
    const QString otherKey = EntryKey::make("RECORDER-PC2", 77).text();
    for (Way way : {Way::AddNo, Way::Exit, Way::Close}) {
        SCOPED_TRACE(int(way));
        t.dialogs().clear();
        programEnded = false;
        loadEntry();
        addDocument("03/15/2026", "WD");
        // Another workstation, proposed the same number, writes its rows
        // under its own key before and after this clerk types; a saved
        // document has rows of its own.
        writeTheirRows(otherKey);
        writeTheirRows("000009");
        typeOwnRows("OWN");
        writeTheirRows(otherKey);
        ASSERT_EQ(ownersOf("OWN").size(), 3);

        giveUp(way);
        EXPECT_TRUE(ownersOf("OWN").isEmpty());
        EXPECT_EQ(theirRows(otherKey), 10);
        EXPECT_EQ(theirRows("000009"), 5);
        // The next case starts from a clean table and a fresh window.
        for (const char* table : {"grantor", "grantee", "relateto", "location", "image"})
            t.db().exec(QStringLiteral("DELETE FROM %1").arg(table));
        run().forms.unload<MTFORM1>();
    }
}

// Two clerks are proposed the same number; the other saves first. This
// clerk is told, types the next number and saves: the parties go with this
// clerk's document, and the other's document keeps exactly its own.
TEST_F(GiveUp, ANumberTakenMeanwhileKeepsTheClerksRowsForTheNextNumber) {
    loadEntry();
    addDocument("03/15/2026", "WD");
    typeOwnRows("OWN");
    {
        Database other;
        other.open(t.db().fileName());
        const QString theirKey = EntryKey::make("RECORDER-PC2", 77).text();
        other.exec("INSERT INTO grantor (RNumber, Name) VALUES (?, 'THEIRS')", {theirKey});
        DocumentRecord theirs;
        theirs.rNumber = "000001";
        theirs.docDate = "03/15/2026";
        theirs.type = "MTG";
        SaveOptions o;
        o.userName = "other";
        o.department = "RECORDER";
        o.entryKey = theirKey;
        ASSERT_TRUE(SaveDocument(other, theirs, SaveMode::New, o).saved());
    }
    ctl<QAction>("MenuSaveAdd")->trigger();
    ASSERT_EQ(t.dialogs().texts(), QStringList{"Document already exists!"});
    EXPECT_EQ(ownersOf("OWN"), QStringList(3, form->entryKey()));

    t.dialogs().clear();
    ctl<QLineEdit>("TextRNumber")->setFocus();
    ctl<QLineEdit>("TextRNumber")->selectAll();
    QTest::keyClicks(ctl<QLineEdit>("TextRNumber"), "000002");
    QTest::keyClick(ctl<QLineEdit>("TextRNumber"), Qt::Key_Tab);
    ctl<QAction>("MenuSaveAdd")->trigger();
    ASSERT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
    ASSERT_EQ(form->recordState(), "&Unlock");
    EXPECT_EQ(ownersOf("OWN"), QStringList(3, "000002"));
    EXPECT_EQ(sql("SELECT group_concat(Name) FROM grantor WHERE RNumber = '000001'"), "THEIRS");
    EXPECT_EQ(sql("SELECT Type FROM grantor WHERE Name = 'OWN GRANTOR'"), "WD");
    EXPECT_EQ(sql("SELECT Type FROM grantor WHERE Name = 'THEIRS'"), "MTG");
}

TEST_F(GiveUp, ASavedDocumentsRowsAreNeverGivenUp) {
    loadEntry();
    addDocument("03/15/2026", "WD");
    typeOwnRows("SAVED");
    ctl<QAction>("MenuSaveAdd")->trigger();
    ASSERT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
    ASSERT_EQ(form->recordState(), "&Unlock");

    // Rows added while the saved document is unlocked belong to it directly.
    ctl<QAction>("MenuSaveAdd")->trigger();
    ASSERT_EQ(form->recordState(), "&Update");
    typeIntoGrid(ctl<DataGrid>("DbGridGrantor"), "Name", "EDITED GRANTOR");
    ASSERT_EQ(count("SELECT count(*) FROM grantor WHERE RNumber = '000001'"), 2);
    ctl<QAction>("MenuSaveAdd")->trigger();
    ASSERT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
    ASSERT_EQ(form->recordState(), "&Unlock");

    // The next document, given up: only its own rows go, whatever number
    // the clerk typed over the proposed one meanwhile.
    addDocument("03/16/2026", "WD");
    ASSERT_EQ(ctl<QLineEdit>("TextRNumber")->text(), "000002");
    typeOwnRows("FIRST");
    t.dialogs().answer(MsgResult::No);   // out of sequence on purpose: keep it
    ctl<QLineEdit>("TextRNumber")->setFocus();
    ctl<QLineEdit>("TextRNumber")->selectAll();
    QTest::keyClicks(ctl<QLineEdit>("TextRNumber"), "000005");
    QTest::keyClick(ctl<QLineEdit>("TextRNumber"), Qt::Key_Tab);
    ASSERT_EQ(t.dialogs().texts(), QStringList{"Record Number is out of sequence!\rChange RecordNumber?"});
    t.dialogs().clear();
    typeOwnRows("SECOND");
    writeTheirRows("000005");
    giveUp(Way::AddNo);
    EXPECT_TRUE(ownersOf("FIRST").isEmpty());
    EXPECT_TRUE(ownersOf("SECOND").isEmpty());
    EXPECT_EQ(theirRows("000005"), 5);
    EXPECT_EQ(ownersOf("SAVED"), QStringList(3, "000001"));
    EXPECT_EQ(count("SELECT count(*) FROM grantor WHERE RNumber = '000001'"), 2);

    // Closing afterwards gives up nothing either.
    t.dialogs().answer(MsgResult::No);   // "Do you really want to quit?"
    form->close();
    EXPECT_EQ(ownersOf("SAVED").size(), 3);
}

// A run that ended while its clerk was entering a document left rows under
// its key; the next start of the program on the same workstation finds that
// run gone and removes them. Rows of runs still going, of other
// workstations and of saved documents stay.
TEST_F(GiveUp, RowsLeftByARunThatEndedGoAtTheNextStartOnThatWorkstation) {
    const QString dead = EntryKey::make(t.system().computer, 9001).text();
    const QString alive = EntryKey::make(t.system().computer, 4242).text();
    const QString elsewhere = EntryKey::make("RECORDER-PC2", 9001).text();
    for (const QString& key : {dead, alive, elsewhere, QString("000009")}) writeTheirRows(key);
    loadEntry();
    EXPECT_EQ(theirRows(dead), 0);
    EXPECT_EQ(theirRows(alive), 5);
    EXPECT_EQ(theirRows(elsewhere), 5);
    EXPECT_EQ(theirRows("000009"), 5);
}
