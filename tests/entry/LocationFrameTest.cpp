// The location frame driven as the clerk drives it: the section panel's
// clicks and buttons, rows added, updated and deleted on a saved document
// and on a new one, a store the database refuses, the grid and scroll bar
// while a row is typed, the double click, and Copy Lot.
#include <QHeaderView>
#include <QTest>

#include "core/AppWindows.h"
#include "NavigationFixture.h"
#include "entry/DataGrid.h"

using namespace orv;
using namespace orv::test;

namespace {

// Message shown when a location row is saved with the number box empty.
const QString kReceivingNumber = QStringLiteral("Please Enter a Receiving Number");

}  // namespace

// Seeds the saved documents before loading the entry form, so the form opens on a database that
// already holds them.
class LocationFrameTest : public NavigationFixture {
protected:
    void SetUp() override {
        seedDocuments();
        loadEntry();
    }
    // A saved document shown with its location frame.
    void showWithFrame(const QString& number) {
        showDocument(number);
        form->MenuGrid_Click();
        // An ASSERT in a void helper returns only from the helper; the calling test goes on after
        // a failure.
        ASSERT_TRUE(ctl<QWidget>("FrameLocation")->isVisibleTo(form));
    }
    // Sets the texts directly without leaving the boxes, so no field formatting runs. Omitting
    // legal clears that box.
    void typeRow(const QString& lot, const QString& legal = {}) {
        ctl<QLineEdit>("TextLot")->setText(lot);
        ctl<QLineEdit>("TextLegal")->setText(legal);
    }
    // Lists a document's rows as Lot:Sort in Sort order, rowid breaking ties, e.g. 00001:1.
    QStringList rowsOf(const QString& owner) {
        QStringList out;
        for (const auto& r : t.db().select("SELECT Lot, Sort FROM location WHERE RNumber = ? ORDER BY Sort, rowid",
                                           {owner}))
            out << r.value("Lot").toString() + ":" + r.value("Sort").toString();
        return out;
    }
    // Tests set CngSent to S beforehand and expect C after a change, so a write that marks the
    // document shows up here.
    QString cngSent(const QString& number) {
        return sql("SELECT CngSent FROM document WHERE RNumber = ?", {number});
    }
    // Row position over row total as the frame shows them, e.g. 2/2.
    QString counter() { return ctl<QLabel>("LocCnt")->text() + "/" + ctl<QLabel>("LocTotal")->text(); }
    // True only while the save-add button shows and Add is hidden.
    bool adding() { return !ctl<QPushButton>("LocationSaveAdd")->isHidden() && ctl<QPushButton>("CMDAdd")->isHidden(); }
    void click(const char* label) {
        QWidget* w = ctl<QWidget>(label);
        // A real left click at the widget's centre, so the widget's mouse handling runs rather
        // than a slot called directly.
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    QList<int> marked() { return form->MarkedCells().list(); }
};

// ---------------------------------------------------------------- the section panel

TEST_F(LocationFrameTest, PanelClicksGiveTheirLegalText) {
    struct Case {
        const char* name;
        const char* county;
        QStringList clicks;
        const char* legal;
    };
    // Clicks are object names in click order; county is set per case and left empty otherwise. The
    // same four cells give N2N2 under ORRIDGE COUNTY and N2NW4,N2NE4 elsewhere.
    const Case cases[] = {
        {"a quarter clears when its first cell is picked", "", {"Labels1(1)", "LabelNW"}, ""},
        {"a quarter picks when its first cell is not", "", {"Labels1(2)", "Labels1(3)", "Labels1(4)", "LabelNW"}, "NW4"},
        {"the section clears when cell 1 is picked", "", {"Labels1(1)", "Labels1(7)", "LabelAll"}, ""},
        {"the section picks when cell 1 is not", "", {"LabelAll", "Labels1(1)", "LabelAll"}, "ALL"},
        {"ALL in Orridge too", "ORRIDGE COUNTY", {"LabelAll"}, "ALL"},
        {"a cell toggles", "", {"Labels1(16)", "Labels1(6)", "Labels1(6)"}, "SW4SW4"},
        {"the north row in Orridge", "ORRIDGE COUNTY",
         {"Labels1(1)", "Labels1(2)", "Labels1(5)", "Labels1(6)"}, "N2N2"},
        {"the north row elsewhere", "", {"Labels1(1)", "Labels1(2)", "Labels1(5)", "Labels1(6)"}, "N2NW4,N2NE4"},
    };
    showWithFrame("000001");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run().sCountyName = c.county;
        // Command4 clears the panel, and each case checks that it starts from no marked cell.
        click("Command4");
        EXPECT_TRUE(marked().isEmpty());
        for (const QString& l : c.clicks) click(l.toLatin1().constData());
        form->CmdLegal_Click();
        EXPECT_EQ(ctl<QLineEdit>("TextLegal")->text(), c.legal);
        // "<< Grid" reads the text back to the same cells.
        const QList<int> picked = marked();
        form->CmdGrid_Click();
        EXPECT_EQ(marked(), picked);
    }
}

TEST_F(LocationFrameTest, GridButtonStartsFromNoCellAndClearEmptiesTheText) {
    showWithFrame("000001");
    // A cell marked first shows that CmdGrid starts from no cell; the text mixes case and spacing.
    click("Labels1(6)");
    ctl<QLineEdit>("TextLegal")->setText("NW4NW4,nw4ne4, N2NE4,S2S2");
    form->CmdGrid_Click();
    EXPECT_EQ(marked(), (QList<int>{1, 11, 12, 15, 16}));
    // Clearing empties both the marked cells and the legal text.
    click("Command4");
    EXPECT_TRUE(marked().isEmpty());
    EXPECT_EQ(ctl<QLineEdit>("TextLegal")->text(), "");
}

// ---------------------------------------------------------------- rows of a saved document

TEST_F(LocationFrameTest, RowsAddedUpdatedAndDeletedOnASavedDocument) {
    // CngSent is set to S before each change, so the C written by the change can be seen.
    t.db().exec("UPDATE document SET CngSent = 'S' WHERE RNumber = '000001'");
    showWithFrame("000001");
    ASSERT_EQ(counter(), "0/0");

    form->CMDAdd_Click();
    ASSERT_TRUE(adding());
    // Save-add on the menu stays off while a row is being added.
    EXPECT_EQ(form->currentMenuState().flags[MenuState::MenuSaveAdd], false);
    typeRow("00001", "NW4");
    // Four blanks in the township are stored as empty text, not NULL, as typeof checks.
    ctl<QLineEdit>("TextTwp")->setText("    ");
    form->LocationSaveAdd_Click();
    EXPECT_FALSE(adding());
    EXPECT_EQ(cngSent("000001"), "C");
    EXPECT_EQ(sql("SELECT Twp FROM location WHERE Lot = '00001'"), "");
    EXPECT_TRUE(sql("SELECT typeof(Twp) FROM location WHERE Lot = '00001'") == "text");

    t.db().exec("UPDATE document SET CngSent = 'S' WHERE RNumber = '000001'");
    form->CMDAdd_Click();
    typeRow("00002", "SE4");
    form->LocationSaveAdd_Click();
    // Each row's Sort follows its position: 1, then 2.
    EXPECT_EQ(rowsOf("000001"), (QStringList{"00001:1", "00002:2"}));
    EXPECT_EQ(counter(), "2/2");
    // After a save the frame shows the new row (scroll bar at 2) and locks: the button reads
    // Unl&ock and the lot box is disabled.
    EXPECT_EQ(ctl<QScrollBar>("VScroll3")->value(), 2);
    EXPECT_EQ(marked(), (QList<int>{9, 10, 11, 12}));
    EXPECT_EQ(ctl<QPushButton>("LocationSaveEdit")->text(), "Unl&ock");
    EXPECT_FALSE(ctl<QLineEdit>("TextLot")->isEnabled());
    EXPECT_EQ(cngSent("000001"), "C");

    // Unlock and update the shown (second) row.
    t.db().exec("UPDATE document SET CngSent = 'S' WHERE RNumber = '000001'");
    // The first click unlocks; the second writes the typed row over the shown one.
    form->LocationSaveEdit_Click();
    EXPECT_EQ(ctl<QPushButton>("LocationSaveEdit")->text(), "U&pdate");
    typeRow("00022", "SE4");
    form->LocationSaveEdit_Click();
    EXPECT_EQ(rowsOf("000001"), (QStringList{"00001:1", "00022:2"}));
    EXPECT_EQ(cngSent("000001"), "C");
    EXPECT_EQ(ctl<QPushButton>("LocationSaveEdit")->text(), "Unl&ock");
    // The data source holds the updated lot at index 1 without a reload.
    EXPECT_EQ(form->DataLocation->value(1, "Lot").toString(), "00022");

    // Delete the first; a later add does not repeat the freed position.
    t.db().exec("UPDATE document SET CngSent = 'S' WHERE RNumber = '000001'");
    // Scroll position 1 loads the first row into the boxes.
    ctl<QScrollBar>("VScroll3")->setValue(1);
    ASSERT_EQ(ctl<QLineEdit>("TextLot")->text(), "00001");
    t.dialogs().answer(MsgResult::Yes);
    form->CMDDel_Click();
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Delete this Record?"});
    EXPECT_EQ(rowsOf("000001"), QStringList{"00022:2"});
    EXPECT_EQ(counter(), "1/1");
    EXPECT_EQ(cngSent("000001"), "C");
    // After the row with Sort 1 is deleted, the remaining row has Sort 2 and the next add gets 3,
    // not 2.
    form->CMDAdd_Click();
    typeRow("00003");
    form->LocationSaveAdd_Click();
    EXPECT_EQ(rowsOf("000001"), (QStringList{"00022:2", "00003:3"}));

    // Reloaded, the document shows its rows in order.
    showWithFrame("000002");
    // Switching away and back reloads: position 1 of 2, showing 00022 because its Sort comes
    // first.
    showWithFrame("000001");
    EXPECT_EQ(counter(), "1/2");
    EXPECT_EQ(ctl<QLineEdit>("TextLot")->text(), "00022");
}

TEST_F(LocationFrameTest, NewDocumentRowsStayUnderTheEntryKeyAndGoWhenGivenUp) {
    addDocument("03/15/2026", "WD");
    // &Save marks a new document that is not yet saved.
    ASSERT_EQ(state(), "&Save");
    form->MenuGrid_Click();
    // The new document's frame stores its first row with Sa&ve at once.
    typeRow("00001");
    form->LocationSaveAdd_Click();
    form->CMDAdd_Click();
    typeRow("00002");
    form->LocationSaveAdd_Click();
    // With lot 00002 shown, LotAdd 4 offers lots 3 to 4; the queued Yes adds both.
    ctl<QLineEdit>("LotAdd")->setText("4");
    t.dialogs().answer(MsgResult::Yes);
    form->Command10_Click();
    // Rows go under the entry key, not under the number the document will receive.
    EXPECT_EQ(rowsOf(form->entryKey()), (QStringList{"00001:1", "00002:2", "00003:3", "00004:4"}));
    EXPECT_EQ(rowsOf("000004"), QStringList{});
    EXPECT_EQ(counter(), "4/4");

    // Answering No to MenuNew's question gives up the new document, and its rows go with it.
    t.dialogs().answer(MsgResult::No);
    form->MenuNew_Click();
    EXPECT_EQ(count("SELECT count(*) FROM location"), 0);
}

TEST_F(LocationFrameTest, NewDocumentRowsAreTheSavedDocumentsAfterItsSave) {
    addDocument("03/15/2026", "WD");
    form->MenuGrid_Click();
    typeRow("00001");
    form->LocationSaveAdd_Click();
    // Saved through MenuSaveAdd after the cash view; &Unlock shows a saved document, and the row
    // now belongs to 000004.
    form->MenuCash_Click();
    ctl<QAction>("MenuSaveAdd")->trigger();
    ASSERT_EQ(state(), "&Unlock");
    EXPECT_EQ(rowsOf("000004"), QStringList{"00001:1"});
}

TEST_F(LocationFrameTest, ARefusedStoreKeepsTheFrameWithWhatWasTyped) {
    t.db().exec("UPDATE document SET CngSent = 'S' WHERE RNumber = '000001'");
    // The database aborts any insert or update writing Lot BAD with the message lot refused.
    t.db().exec("CREATE TRIGGER refuse_add BEFORE INSERT ON location WHEN NEW.Lot = 'BAD' "
                "BEGIN SELECT RAISE(ABORT, 'lot refused'); END");
    t.db().exec("CREATE TRIGGER refuse_update BEFORE UPDATE ON location WHEN NEW.Lot = 'BAD' "
                "BEGIN SELECT RAISE(ABORT, 'lot refused'); END");
    showWithFrame("000001");
    form->CMDAdd_Click();
    typeRow("BAD", "NW4");
    form->LocationSaveAdd_Click();
    // Exactly one dialog, and it carries the database's message.
    ASSERT_EQ(t.dialogs().texts().size(), 1);
    EXPECT_TRUE(t.dialogs().texts().first().contains("lot refused"));
    EXPECT_TRUE(adding());
    EXPECT_EQ(ctl<QLineEdit>("TextLot")->text(), "BAD");
    EXPECT_EQ(ctl<QLineEdit>("TextLegal")->text(), "NW4");
    // The refused add leaves the frame adding, the typed texts in place, Locate off, CngSent
    // untouched and no row stored.
    EXPECT_FALSE(form->currentMenuState().flags[MenuState::MenuLocate]);
    EXPECT_EQ(cngSent("000001"), "S");
    EXPECT_EQ(count("SELECT count(*) FROM location"), 0);

    // The same for an update.
    typeRow("00001");
    form->LocationSaveAdd_Click();
    t.db().exec("UPDATE document SET CngSent = 'S' WHERE RNumber = '000001'");
    t.dialogs().clear();
    form->LocationSaveEdit_Click();
    typeRow("BAD");
    // Refused again: the frame stays in update mode with BAD still typed, and the stored row is
    // unchanged.
    form->LocationSaveEdit_Click();
    EXPECT_EQ(t.dialogs().texts().size(), 1);
    EXPECT_EQ(ctl<QPushButton>("LocationSaveEdit")->text(), "U&pdate");
    EXPECT_EQ(ctl<QLineEdit>("TextLot")->text(), "BAD");
    EXPECT_EQ(rowsOf("000001"), QStringList{"00001:1"});
    EXPECT_EQ(cngSent("000001"), "S");
}

// A button pressed by its access key from the number box: the box is left
// (the number typed there loaded) before the command, and the clerk's next
// move out of it loads nothing over the row being typed.
TEST_F(LocationFrameTest, ACommandFromTheNumberBoxLeavesTheBoxFirst) {
    // Document 000002 starts with one row at Sort 1.
    t.db().exec("INSERT INTO location (RNumber, Lot, Sort) VALUES ('000002', '00001', 1)");
    for (bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "Unl&ock" : "A&dd");
        showWithFrame("000001");
        numberBox()->setFocus();
        // Skipped where the window cannot take focus, because the case depends on leaving the
        // number box.
        if (!numberBox()->hasFocus()) GTEST_SKIP() << "the window has no focus on this platform";
        // Typed but not left; the command itself must leave the box and load 000002.
        numberBox()->setText("000002");
        if (editing) form->LocationSaveEdit_Click();
        else form->CMDAdd_Click();
        EXPECT_EQ(form->sShownRNumber, "000002");
        // Moving from the number box into the lot box must not reload over the row being typed.
        ctl<QLineEdit>("TextLot")->setFocus();
        EXPECT_EQ(editing ? ctl<QPushButton>("LocationSaveEdit")->text() == "U&pdate" : adding(), true);
        typeRow(editing ? "00003" : "00002");
        if (editing) form->LocationSaveEdit_Click();
        else form->LocationSaveAdd_Click();
        // Unl&ock and U&pdate act on the loaded document's first row.
        EXPECT_EQ(rowsOf("000002"), (QStringList{editing ? "00003:1" : "00001:1", "00002:2"}));
        EXPECT_EQ(rowsOf("000001"), QStringList{});
    }
}

TEST_F(LocationFrameTest, EmptyNumberRefusesTheSave) {
    showWithFrame("000001");
    form->CMDAdd_Click();
    typeRow("00001");
    numberBox()->clear();
    // The save is refused with the message, the frame stays adding, and nothing is stored.
    form->LocationSaveAdd_Click();
    EXPECT_EQ(t.dialogs().texts(), QStringList{kReceivingNumber});
    EXPECT_TRUE(adding());
    EXPECT_EQ(count("SELECT count(*) FROM location"), 0);
}

// ---------------------------------------------------------------- the grid and the scroll bar

TEST_F(LocationFrameTest, GridAndScrollBarStayWhileARowIsTyped) {
    // Two rows for 000001, lots 00001 and 00002 at Sorts 1 and 2.
    for (int sort : {1, 2}) t.db().exec("INSERT INTO location (RNumber, Lot, Sort) VALUES ('000001', ?, ?)", {QString("0000%1").arg(sort), sort});
    showWithFrame("000001");
    auto* grid = ctl<DataGrid>("DBGrid1");
    EXPECT_EQ(grid->model()->columnCount(), 14);
    QStringList shown;
    // Walks the columns in their on-screen order by mapping each visual position to its logical
    // column; one of the 14 is hidden.
    for (int v = 0; v < 14; ++v) {
        const int c = grid->horizontalHeader()->logicalIndex(v);
        if (!grid->isColumnHidden(c)) shown << grid->model()->headerData(c, Qt::Horizontal).toString();
    }
    EXPECT_EQ(shown, (QStringList{"Lot", "Block", "City", "Subdivision", "Twp", "Rge", "Sec", "Legal", "Pin",
                                  "Geo Code", "Cert of Serv", "Sort", "Notes"}));
    // The grid itself accepts no edits.
    EXPECT_FALSE(grid->allowUpdate());

    for (bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "editing" : "adding");
        ctl<QScrollBar>("VScroll3")->setValue(1);
        if (editing) form->LocationSaveEdit_Click();
        else form->CMDAdd_Click();
        typeRow("TYPED");
        // Clicking grid row 2 while typing must neither load that row nor move the scroll bar.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        EXPECT_EQ(ctl<QLineEdit>("TextLot")->text(), "TYPED");
        ctl<QScrollBar>("VScroll3")->setValue(2);
        EXPECT_EQ(ctl<QLineEdit>("TextLot")->text(), "TYPED");
        EXPECT_EQ(ctl<QScrollBar>("VScroll3")->value(), 1);
        // The source stays on index 0, the zero-based form of position 1.
        EXPECT_EQ(form->DataLocation->currentIndex(), 0);
        if (editing) {
            form->LocationSaveEdit_Click();
            EXPECT_EQ(rowsOf("000001"), (QStringList{"TYPED:1", "00002:2"}));
        } else {
            // Adding is cancelled, while editing saves TYPED over the first row.
            form->LocationCancel_Click();
        }
    }
    // Browsing, a click shows the clicked row.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    EXPECT_EQ(ctl<QLineEdit>("TextLot")->text(), "00002");
}

TEST_F(LocationFrameTest, DoubleClickShowsTheClickedRowByItsPosition) {
    // Sorts 1, 3 and 4 leave a gap, so position and Sort differ.
    for (int sort : {1, 3, 4})
        t.db().exec("INSERT INTO location (RNumber, Lot, Legal, Sort) VALUES ('000001', ?, 'SW4', ?)",
                    {QString("0000%1").arg(sort), sort});
    showWithFrame("000001");
    // The clerk's double click gives the grid the focus.
    ctl<DataGrid>("DBGrid1")->setFocus();
    // Index 2 is the third row (Sort 4): the counter and scroll bar show position 3, not Sort 4.
    form->DBGrid1_DblClick(2);
    EXPECT_EQ(counter(), "3/3");
    EXPECT_EQ(ctl<QScrollBar>("VScroll3")->value(), 3);
    EXPECT_EQ(ctl<QLineEdit>("TextLot")->text(), "00004");
    EXPECT_EQ(marked(), (QList<int>{13, 14, 15, 16}));
    t.dialogs().answer(MsgResult::Yes);
    form->CMDDel_Click();
    EXPECT_EQ(rowsOf("000001"), (QStringList{"00001:1", "00003:3"}));
}

// ---------------------------------------------------------------- Copy Lot

TEST_F(LocationFrameTest, CopyLotRefusesBadInputAndAddsTheRun) {
    showWithFrame("000001");
    // Refused cases: an equal end, a smaller end, an empty lot, and an end that is not a number.
    const struct { const char* lot; const char* toLot; } refused[] = {{"5", "5"}, {"5", "0"}, {"", "5"}, {"5", "x"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string(c.lot) + " to " + c.toLot);
        t.dialogs().clear();
        ctl<QLineEdit>("TextLot")->setText(c.lot);
        ctl<QLineEdit>("LotAdd")->setText(c.toLot);
        form->Command10_Click();
        EXPECT_EQ(t.dialogs().texts(),
                  QStringList{"Please enter a valid value for both the Lot and Copy Lot fields.  "
                              "The Copy Lot value must be greater than the Lot value."});
    }
    EXPECT_EQ(count("SELECT count(*) FROM location"), 0);

    // Existing rows at Sorts 1, 2 and 5.
    for (int sort : {1, 2, 5}) t.db().exec("INSERT INTO location (RNumber, Lot, Sort) VALUES ('000001', 'OLD', ?)", {sort});
    t.db().exec("UPDATE document SET CngSent = 'S' WHERE RNumber = '000001'");
    t.dialogs().clear();
    ctl<QLineEdit>("TextLot")->setText("00005");
    ctl<QLineEdit>("TextTwp")->setText("    ");
    ctl<QLineEdit>("LotAdd")->setText("8");
    // Answering No to the offer stores nothing.
    t.dialogs().answer(MsgResult::No);
    form->Command10_Click();
    EXPECT_EQ(t.dialogs().texts(), QStringList{"Add Lot 6 to  8 ?"});
    EXPECT_EQ(count("SELECT count(*) FROM location"), 3);

    t.dialogs().answer(MsgResult::Yes);
    form->Command10_Click();
    // The new lots 6 to 8 take Sorts 6 to 8 and copy the blank township as empty text.
    EXPECT_EQ(rowsOf("000001"), (QStringList{"OLD:1", "OLD:2", "OLD:5", "00006:6", "00007:7", "00008:8"}));
    EXPECT_EQ(count("SELECT count(*) FROM location WHERE Twp = '' AND Lot LIKE '0000%'"), 3);
    // The last copied lot is shown at position 6 of 6, and LotAdd is emptied.
    EXPECT_EQ(ctl<QLineEdit>("TextLot")->text(), "00008");
    EXPECT_EQ(counter(), "6/6");
    EXPECT_EQ(ctl<QLineEdit>("LotAdd")->text(), "");
    EXPECT_EQ(cngSent("000001"), "C");

    // A lot without a number starts the run at 1.
    ctl<QLineEdit>("TextLot")->setText("00ALL");
    // 00ALL holds no number, so the run is lots 1 to 3, at Sorts 9 to 11 after the existing 8.
    ctl<QLineEdit>("LotAdd")->setText("3");
    t.dialogs().answer(MsgResult::Yes);
    form->Command10_Click();
    EXPECT_EQ(rowsOf("000001").mid(6), (QStringList{"00001:9", "00002:10", "00003:11"}));
}

TEST_F(LocationFrameTest, TheReadOnlyUserIsRefusedInTheHandlers) {
    t.db().exec("INSERT INTO location (RNumber, Lot, Sort) VALUES ('000001', '00001', 1)");
    run().sUserName = kReadOnlyUser;
    showWithFrame("000001");
    ctl<QLineEdit>("TextLot")->setText("00001");
    ctl<QLineEdit>("LotAdd")->setText("3");
    ctl<QLineEdit>("TextLegal")->setText("NW4");
    // Each handler is called directly, bypassing whatever the form enables. No dialog appears, the
    // row and the legal text are unchanged, and the frame is not adding.
    form->CMDAdd_Click();
    form->LocationSaveAdd_Click();
    form->LocationSaveEdit_Click();
    form->CMDDel_Click();
    form->Command10_Click();
    form->CmdGrid_Click();
    form->Command4_Click();
    EXPECT_TRUE(t.dialogs().texts().isEmpty());
    EXPECT_EQ(rowsOf("000001"), QStringList{"00001:1"});
    EXPECT_EQ(ctl<QLineEdit>("TextLegal")->text(), "NW4");
    EXPECT_FALSE(adding());
}
