// Giving up a new number (Add's No to "Document is not saved!", Exit, closing
// the window) while other workstations enter documents too: Add only
// proposes the department's next number, so two workstations may type rows
// under the same number at once. Giving up deletes the rows this window
// wrote for the number and nothing else.
#include <QTest>

#include "EntryFixture.h"
#include "entry/DocumentStore.h"

using namespace orv;
using namespace orv::test;

namespace {

const QString kNotSaved = "Document is not saved!\rSelect Save on main menu bar to save record?";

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
    int ownRows(const QString& prefix) {
        return count("SELECT count(*) FROM grantor WHERE Name = ?", {prefix + " GRANTOR"}) +
               count("SELECT count(*) FROM grantee WHERE Name = ?", {prefix + " GRANTEE"}) +
               count("SELECT count(*) FROM relateto WHERE RelateToBook = ?", {prefix});
    }
    // Rows that another workstation writes under the number, one per child table.
    void writeTheirRows(const QString& number) {
        for (const char* table : {"grantor", "grantee"})
            t.db().exec(QStringLiteral("INSERT INTO %1 (RNumber, Name) VALUES (?, 'THEIRS')").arg(table), {number});
        for (const char* table : {"relateto", "location", "image"})
            t.db().exec(QStringLiteral("INSERT INTO %1 (RNumber) VALUES (?)").arg(table), {number});
    }
    int theirRows(const QString& number) {
        return count("SELECT count(*) FROM grantor WHERE RNumber = ? AND Name = 'THEIRS'", {number}) +
               count("SELECT count(*) FROM grantee WHERE RNumber = ? AND Name = 'THEIRS'", {number}) +
               count("SELECT count(*) FROM relateto WHERE RNumber = ? AND RelateToBook IS NULL", {number}) +
               count("SELECT count(*) FROM location WHERE RNumber = ?", {number}) +
               count("SELECT count(*) FROM image WHERE RNumber = ?", {number});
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

TEST_F(GiveUp, OnlyThisWindowsRowsGoWhateverWayTheNumberIsGivenUp) {
    for (Way way : {Way::AddNo, Way::Exit, Way::Close}) {
        SCOPED_TRACE(int(way));
        t.dialogs().clear();
        programEnded = false;
        loadEntry();
        addDocument("03/15/2026", "WD");
        ASSERT_EQ(ctl<QLineEdit>("TextRNumber")->text(), "000001");
        // Another workstation was proposed the same number and writes its
        // rows under it before and after this clerk types.
        writeTheirRows("000001");
        typeOwnRows("OWN");
        writeTheirRows("000001");
        ASSERT_EQ(ownRows("OWN"), 3);

        giveUp(way);
        EXPECT_EQ(ownRows("OWN"), 0);
        EXPECT_EQ(theirRows("000001"), 10);
        // The next case starts from a clean table and a fresh window.
        for (const char* table : {"grantor", "grantee", "relateto", "location", "image"})
            t.db().exec(QStringLiteral("DELETE FROM %1").arg(table));
        run().forms.unload<MTFORM1>();
    }
}

TEST_F(GiveUp, OwnRowsGoEvenWhenAnotherWorkstationSavedTheNumber) {
    loadEntry();
    addDocument("03/15/2026", "WD");
    typeOwnRows("OWN");
    // The other workstation saves 000001 first, with its own rows.
    writeTheirRows("000001");
    t.db().exec("INSERT INTO document (RNumber, Type, Department) VALUES ('000001', 'MTG', 'RECORDER')");
    ctl<QAction>("MenuSaveAdd")->trigger();
    ASSERT_EQ(t.dialogs().texts(), QStringList{"Document already exists!"});
    ASSERT_EQ(ownRows("OWN"), 3);

    // The clerk gives the number up: the typed rows must not stay attached
    // to the other workstation's document.
    t.dialogs().clear();
    giveUp(Way::AddNo);
    EXPECT_EQ(ownRows("OWN"), 0);
    EXPECT_EQ(theirRows("000001"), 5);
    EXPECT_EQ(count("SELECT count(*) FROM document WHERE RNumber = '000001' AND Type = 'MTG'"), 1);
}

TEST_F(GiveUp, ASavedDocumentsRowsAreNeverGivenUp) {
    loadEntry();
    addDocument("03/15/2026", "WD");
    typeOwnRows("SAVED");
    ctl<QAction>("MenuSaveAdd")->trigger();
    ASSERT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
    ASSERT_EQ(form->recordState(), "&Unlock");

    // Rows added while the saved document is unlocked belong to it too.
    ctl<QAction>("MenuSaveAdd")->trigger();
    ASSERT_EQ(form->recordState(), "&Update");
    typeIntoGrid(ctl<DataGrid>("DbGridGrantor"), "Name", "EDITED GRANTOR");
    ASSERT_EQ(count("SELECT count(*) FROM grantor WHERE RNumber = '000001'"), 2);
    ctl<QAction>("MenuSaveAdd")->trigger();
    ASSERT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
    ASSERT_EQ(form->recordState(), "&Unlock");

    // The next number, given up: only its own rows go.
    addDocument("03/16/2026", "WD");
    ASSERT_EQ(ctl<QLineEdit>("TextRNumber")->text(), "000002");
    typeOwnRows("NEXT");
    t.dialogs().clear();
    giveUp(Way::AddNo);
    EXPECT_EQ(ownRows("NEXT"), 0);
    EXPECT_EQ(ownRows("SAVED"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM grantor WHERE RNumber = '000001'"), 2);

    // Closing afterwards gives up nothing either.
    t.dialogs().answer(MsgResult::No);   // "Do you really want to quit?"
    form->close();
    EXPECT_EQ(ownRows("SAVED"), 3);
}

TEST_F(GiveUp, ARowDeletedAgainFromTheGridIsNoLongerTheClerks) {
    loadEntry();
    addDocument("03/15/2026", "WD");
    typeIntoGrid(ctl<DataGrid>("DbGridGrantor"), "Name", "MISTAKE");
    const qint64 mistake = t.db().scalar("SELECT rowid FROM grantor WHERE Name = 'MISTAKE'").toLongLong();
    DataGrid* grid = ctl<DataGrid>("DbGridGrantor");
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 1));
    QTest::keyClick(grid, Qt::Key_Delete);
    ASSERT_EQ(count("SELECT count(*) FROM grantor"), 0);

    // Another workstation's next row under the number takes the freed rowid.
    t.db().exec("INSERT INTO grantor (RNumber, Name) VALUES ('000001', 'THEIRS')");
    ASSERT_EQ(t.db().lastInsertId(), mistake);
    giveUp(Way::AddNo);
    EXPECT_EQ(count("SELECT count(*) FROM grantor WHERE Name = 'THEIRS'"), 1);
}

TEST_F(GiveUp, RowsTypedUnderAnEarlierNumberOfTheSameAddGoToo) {
    loadEntry();
    addDocument("03/15/2026", "WD");
    typeOwnRows("FIRST");
    // The clerk types another number over the proposed one.
    t.dialogs().answer(MsgResult::No);   // out of sequence on purpose: keep it
    ctl<QLineEdit>("TextRNumber")->setFocus();
    ctl<QLineEdit>("TextRNumber")->selectAll();
    QTest::keyClicks(ctl<QLineEdit>("TextRNumber"), "000005");
    QTest::keyClick(ctl<QLineEdit>("TextRNumber"), Qt::Key_Tab);
    ASSERT_EQ(ctl<QLineEdit>("TextRNumber")->text(), "000005");
    ASSERT_EQ(t.dialogs().texts(), QStringList{"Record Number is out of sequence!\rChange RecordNumber?"});
    t.dialogs().clear();
    typeOwnRows("SECOND");
    ASSERT_EQ(count("SELECT count(*) FROM grantor WHERE RNumber = '000005'"), 1);
    writeTheirRows("000005");

    giveUp(Way::AddNo);
    EXPECT_EQ(ownRows("FIRST"), 0);
    EXPECT_EQ(ownRows("SECOND"), 0);
    EXPECT_EQ(theirRows("000005"), 5);
}
