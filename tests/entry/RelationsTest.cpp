// Related documents in the entry window: the page cell, the existence check
// and the release offer when the grid loses the focus, the "Release" button,
// the number look-up by book and page, "Relates From" and "To".
#include <QTest>

#include "EntryFixture.h"
#include "entry/DocumentStore.h"
#include "entry/Relations.h"
#include "locate/FrmFind2.h"

using namespace orv;
using namespace orv::test;

namespace {

const QString kSaveFirst = "Please save changes to the current document before jumping to a related document.";

TEST(RelatePage, IsPaddedByItsLengthBeforeTrimming) {
    const struct {
        const char* name;
        QString typed;
        QString stored;
    } cases[] = {
        {"one digit", "7", "0007"},
        {"one digit after two blanks", "  7", "0007"},
        {"three digits", "123", "0123"},
        {"a blank after two digits", "12 ", "0012"},
        {"four digits", "1234", "1234"},
        {"five digits", "12345", "12345"},
        {"five characters with blanks", "  7  ", "  7  "},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RelatePage(c.typed), c.stored);
    }
}

}  // namespace

class Relations : public EntryFixture {
protected:
    void SetUp() override {
        t.db().exec("INSERT INTO instrument (Instrument, Power) VALUES ('RELMIX', 'Release')");
        t.db().exec("INSERT INTO document (RNumber, Type, RBook, RPage, ReleasedBy, Department) "
                    "VALUES ('000123', 'MTG', 'B1', '0010', 'OLD', 'RECORDER')");
        loadEntry();
    }
    // A new document of `type` with one relation row naming `number`; the
    // grid keeps the focus on that row.
    void newDocumentRelatingTo(const QString& type, const QString& number) {
        addDocument("03/15/2026", type);
        typeIntoGrid(ctl<DataGrid>("GridRelate"), "RelateToNumber", number);
        ctl<DataGrid>("GridRelate")->setCurrentIndex(ctl<DataGrid>("GridRelate")->model()->index(0, 3));
        t.dialogs().clear();
    }
    // The clerk leaves the grid: its leave handler, as the focus moving to
    // another box of the window runs it.
    void leaveGrid() { form->GridRelate_LostFocus(); }
    QString releasedBy(const QString& number) {
        return sql("SELECT ReleasedBy FROM document WHERE RNumber = ?", {number});
    }
    void showRelationRows(const QString& owner) {
        form->DataGridRelate->setRecordSource(RelateSource(), {owner});
        form->DataGridRelate->refresh();
        ctl<DataGrid>("GridRelate")->setCurrentIndex(ctl<DataGrid>("GridRelate")->model()->index(0, 1));
    }
};

TEST_F(Relations, EveryCommittedCellCompletesItsRowFromTheBoxes) {
    addDocument("03/15/2026", "REL");
    type(ctl<QLineEdit>("RBook"), "B3");
    type(ctl<QLineEdit>("RPage"), "0007");
    auto* grid = ctl<DataGrid>("GridRelate");
    typeIntoGrid(grid, "RelateToPage", "  7");
    const QString row = "SELECT RNumber || '|' || quote(RelateToBook) || '|' || RelateToPage || '|' || "
                        "quote(RelateToNumber) || '|' || RBook || '|' || RPage FROM relateto";
    // The page counted before trimming; untouched cells hold the empty text.
    EXPECT_EQ(sql(row), form->entryKey() + "|''|0007|''|B3|0007");
    // A stored row edited later takes the boxes as they are then.
    type(ctl<QLineEdit>("RBook"), "B4");
    type(ctl<QLineEdit>("RPage"), "0009");
    ASSERT_TRUE(grid->updateCell(0, "RelateToNumber", "000123"));
    EXPECT_EQ(sql(row), form->entryKey() + "|''|0007|'000123'|B4|0009");
}

TEST_F(Relations, TheOfferAndTheButtonByThePowerOfTheType) {
    const struct {
        const char* name;
        QString type;
        bool button;
        QList<MsgResult> answers;
        QStringList messages;
        bool marked;
    } cases[] = {
        {"offer, RELEASE, Yes", "REL", false, {MsgResult::Yes}, {"Mark 000123 Released by {N}?"}, true},
        {"offer, RELEASE, No", "REL", false, {MsgResult::No}, {"Mark 000123 Released by {N}?"}, false},
        {"offer, mixed case", "RELMIX", false, {}, {}, false},
        {"offer, unknown type", "ZZZ", false, {}, {}, false},
        {"button, RELEASE, after No to the offer",
         "REL",
         true,
         {MsgResult::No, MsgResult::Yes},
         {"Mark 000123 Released by {N}?", "Mark 000123 Released by {N}?"},
         true},
        {"button, mixed case, Yes",
         "RELMIX",
         true,
         {MsgResult::Yes, MsgResult::Yes},
         {"Mark 000123 Released by {N}?", "This Instrument can not release! Mark document released anyway?"},
         true},
        {"button, mixed case, No",
         "RELMIX",
         true,
         {MsgResult::Yes, MsgResult::No},
         {"Mark 000123 Released by {N}?", "This Instrument can not release! Mark document released anyway?"},
         false},
        {"button, unknown type",
         "ZZZ",
         true,
         {MsgResult::Yes},
         {"Mark 000123 Released by {N}?", "Instrument Type not found in instrument table!"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        newDocumentRelatingTo(c.type, "000123");
        for (MsgResult a : c.answers) t.dialogs().answer(a);
        leaveGrid();
        if (c.button) form->Command12_Click();
        QStringList expected = c.messages;
        expected.replaceInStrings("{N}", ctl<QLineEdit>("TextRNumber")->text());
        EXPECT_EQ(t.dialogs().texts(), expected);
        // A new document's mark names its entry key until the save.
        EXPECT_EQ(releasedBy("000123"), c.marked ? form->entryKey() : "OLD");
        // Giving the number up gives the document its earlier mark back.
        EXPECT_TRUE(form->DiscardUnsavedNumber());
        EXPECT_EQ(releasedBy("000123"), "OLD");
        // The next case starts from a saved document shown.
        form->OpenFoundDocument("000123");
        ASSERT_EQ(form->recordState(), kStateLocked);
        t.dialogs().clear();
    }
}

TEST_F(Relations, AMarkMadeWhileEnteringTakesTheSavedNumber) {
    newDocumentRelatingTo("REL", "000123");
    t.dialogs().answer(MsgResult::Yes);
    leaveGrid();
    ASSERT_EQ(releasedBy("000123"), form->entryKey());
    ctl<QAction>("MenuSaveAdd")->trigger();
    ASSERT_EQ(form->recordState(), "&Unlock") << t.dialogs().texts().join('|').toStdString();
    EXPECT_EQ(releasedBy("000123"), ctl<QLineEdit>("TextRNumber")->text());
    EXPECT_NE(releasedBy("000123"), "OLD");
}

TEST_F(Relations, ANumberWithoutADocumentIsReportedAndNotMarked) {
    newDocumentRelatingTo("REL", "000999");
    leaveGrid();
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Document 000999 does not exist!"});
    t.dialogs().clear();
    t.dialogs().answer(MsgResult::Yes);
    form->Command12_Click();
    EXPECT_EQ(t.dialogs().texts(), QStringList({"Mark 000999 Released by " + ctl<QLineEdit>("TextRNumber")->text() + "?",
                                                 "Document not found!"}));
    EXPECT_EQ(sql("SELECT count(*) FROM document WHERE ReleasedBy <> 'OLD' AND ReleasedBy <> ''"), "0");
}

TEST_F(Relations, TheNumberIsLookedUpByBookAndPage) {
    t.db().exec("INSERT INTO document (RNumber, Type, RBook, RPage) VALUES ('000124', 'MTG', 'O''B', '0001')");
    const struct {
        const char* name;
        QString book, page;
        QString number;
        QStringList messages;
    } cases[] = {
        {"found", "B1", "0010", "000123", {}},
        {"an apostrophe", "O'B", "0001", "000124", {}},
        {"not found", "B1", "0011", "", {"No Documents found!"}},
        {"both empty", "", "", "", {}},
    };
    addDocument("03/15/2026", "REL");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t.db().exec("DELETE FROM relateto");
        t.db().exec("INSERT INTO relateto (RNumber, RelateToBook, RelateToPage, RelateToNumber) VALUES (?, ?, ?, '')",
                    {form->entryKey(), c.book, c.page});
        showRelationRows(form->entryKey());
        t.dialogs().clear();
        form->LookRelate_Click();
        EXPECT_EQ(t.dialogs().texts(), c.messages);
        EXPECT_EQ(sql("SELECT RelateToNumber FROM relateto"), c.number);
    }
}

TEST_F(Relations, RelatesFromListsEveryReferrerInOrder) {
    RegisterLocateWindows();
    t.db().exec("INSERT INTO document (RNumber, Type, RecDate, RBook, RPage) VALUES "
                "('000200', 'REL', '2026-03-01', 'B2', '0002'), ('000150', 'REL', '2026-02-01', 'B2', '0001')");
    t.db().exec("INSERT INTO grantor (RNumber, Name, Sort) VALUES ('000200', 'ZED BANK', 1), ('000200', 'ABE', 2)");
    t.db().exec("INSERT INTO grantee (RNumber, Name, Sort) VALUES ('000200', 'SMITH', 1)");
    t.db().exec("INSERT INTO relateto (RNumber, RelateToNumber) VALUES ('000200', '000123'), "
                "('000150', '000123'), ('~abcd-1x-k2m9', '000123'), ('000200', '000999')");
    form->OpenFoundDocument("000123");
    form->setRecordState(kStateLocked);
    form->CmdRelateTo_Click();
    EXPECT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
    auto* locate = run().forms.find<FrmFind2>();
    ASSERT_NE(locate, nullptr);
    EXPECT_FALSE(form->isVisible());
    DataControl* r = locate->DataImage;
    EXPECT_EQ(r->columns(), QStringList({"Doc #", "GRANTOR", "GRANTEE", "RecDate", "TYPE", "Book", "Page"}));
    ASSERT_EQ(r->rowCount(), 2);
    EXPECT_EQ(r->value(0, 0).toString(), "000150");
    EXPECT_TRUE(r->value(0, 1).toString().isEmpty());
    EXPECT_EQ(QStringList({r->value(1, 0).toString(), r->value(1, 1).toString(), r->value(1, 2).toString(),
                           r->value(1, 4).toString(), r->value(1, 5).toString(), r->value(1, 6).toString()}),
              QStringList({"000200", "ZED BANK", "SMITH", "REL", "B2", "0002"}));
}

TEST_F(Relations, RelatesFromWithNoReferrerWarns) {
    RegisterLocateWindows();
    form->OpenFoundDocument("000123");
    form->setRecordState(kStateLocked);
    form->CmdRelateTo_Click();
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Whoops! No Records found for this Search"});
}

TEST_F(Relations, ToJumpsOnlyFromAShownDocument) {
    t.db().exec("INSERT INTO document (RNumber, Type, Department) VALUES ('000456', 'REL', 'RECORDER')");
    t.db().exec("INSERT INTO relateto (RNumber, RelateToNumber) VALUES ('000456', '000123'), ('000456', '')");
    const struct {
        const char* name;
        QString state;
        int row;
        QStringList messages;
        QString shown;
    } cases[] = {
        {"new number", kStateNew, 1, {kSaveFirst}, "000456"},
        {"unlocked", kStateEditing, 1, {kSaveFirst}, "000456"},
        {"locked, empty Number cell", kStateLocked, 0, {}, "000456"},
        {"locked", kStateLocked, 1, {}, "000123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->OpenFoundDocument("000456");
        ASSERT_EQ(form->DataGridRelate->rowCount(), 2);
        form->setRecordState(c.state);
        ctl<DataGrid>("GridRelate")->setCurrentIndex(ctl<DataGrid>("GridRelate")->model()->index(c.row, 1));
        t.dialogs().clear();
        form->CmdRelateFrm_Click();
        EXPECT_EQ(t.dialogs().texts(), c.messages);
        EXPECT_EQ(ctl<QLineEdit>("TextRNumber")->text(), c.shown);
    }
}

TEST(AbandonedReleaseMarks, AreClearedWithTheRowsOfAGoneRun) {
    TestRun t;
    const QString gone = EntryKey::make("WS1", 4242).text();
    const QString alive = EntryKey::make("WS1", 77).text();
    const QString elsewhere = EntryKey::make("WS2", 4242).text();
    t.db().exec("INSERT INTO document (RNumber, ReleasedBy) VALUES ('000901', ?), ('000902', ?), ('000903', ?)",
                {gone, alive, elsewhere});
    RemoveAbandonedEntries(t.db(), "WS1", [](qint64 pid) { return pid == 77; });
    EXPECT_EQ(sqlText(t.db(), "SELECT ReleasedBy FROM document WHERE RNumber = '000901'"), "");
    EXPECT_EQ(sqlText(t.db(), "SELECT ReleasedBy FROM document WHERE RNumber = '000902'"), alive);
    EXPECT_EQ(sqlText(t.db(), "SELECT ReleasedBy FROM document WHERE RNumber = '000903'"), elsewhere);
}
