// The grantor and grantee grids driven as the clerk drives them: the
// completion of a typed row from the document boxes, the positions after a
// delete, the two grids' handling of a missing number or type and of an
// empty name, the 70-character cut, the Tab key, and a name still being
// typed when a command runs from the menu.
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "EntryFixture.h"
#include "entry/DataGrid.h"
#include "entry/PartyRows.h"

using namespace orv;
using namespace orv::test;

namespace {

// The exact text both grids show when the number or the type box is empty. It comes with an
// exclamation icon and no title.
const QString kNumberType = "Please Enter a Valid Document Number and Type";

}  // namespace

// Drives the entry form's grids with real key and mouse events. Each test reads back both the
// stored rows and what the grids hold.
class PartyGrids : public EntryFixture {
protected:
    DataGrid* grid(const char* name) { return ctl<DataGrid>(name); }

    // Opens the editor of a cell (the new-row line for row -1) and types
    // into it, leaving the editor open.
    QLineEdit* startTyping(DataGrid* g, int row, const QString& column, const QString& text) {
        // Row -1 maps to the model's last row, the new-row line. The column index comes from the
        // data control's own column list.
        QAbstractItemModel* m = g->model();
        const int c = int(g->dataControl()->columns().indexOf(column));
        EXPECT_GE(c, 0) << column.toStdString();
        const QModelIndex index = m->index(row < 0 ? m->rowCount() - 1 : row, c);
        g->setFocus();
        g->setCurrentIndex(index);
        g->edit(index);
        // Only a QLineEdit editor is driven. Without one the expectation fails and nullptr is
        // returned, so callers check the result before use.
        QLineEdit* editor = qobject_cast<QLineEdit*>(g->indexWidget(index));
        EXPECT_NE(editor, nullptr);
        if (!editor) return nullptr;
        // Selecting first makes the typed text replace the cell. For empty text, one Backspace
        // deletes the selection so an empty name gets committed.
        editor->selectAll();
        if (text.isEmpty()) QTest::keyClick(editor, Qt::Key_Backspace);
        else QTest::keyClicks(editor, text);
        return editor;
    }
    void finish(QLineEdit* editor, Qt::Key key = Qt::Key_Return) {
        // Return is the default key, and Tab is passed to test leaving the grid. Pending events
        // are then run and deferred deletions flushed, so the closed editor is gone before the
        // next check.
        QTest::keyClick(editor, key);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Shows a document by typing its number and leaving the box.
    void showNumber(const QString& number) {
        auto* box = ctl<QLineEdit>("TextRNumber");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, number);
        // Leaving the number box with Tab is the step that brings the document up.
        QTest::keyClick(box, Qt::Key_Tab);
    }
    // A side's rows of a number in their stored order: "NAME:Sort|...".
    QString side(const QString& table, const QString& number) {
        // Rows are ordered by Sort and ties by rowid, then joined as "NAME:Sort|...", with a null
        // Sort shown as null.
        return sql(QStringLiteral("SELECT group_concat(Name || ':' || ifnull(Sort, 'null'), '|') FROM "
                                  "(SELECT Name, Sort FROM %1 WHERE RNumber = ? ORDER BY Sort, rowid)")
                       .arg(table),
                   {number});
    }
    // The names a grid shows, in its order.
    QString shown(DataControl* rows) {
        // Uses the same format as side but reads the grid's data control, so stored and shown
        // order can be compared.
        QStringList names;
        for (int i = 0; i < rows->rowCount(); ++i)
            names << rows->value(i, "Name").toString() + ':' + rows->value(i, "Sort").toString();
        return names.join('|');
    }
    void expectNoMessages() {
        // On failure, the unexpected message texts are printed.
        EXPECT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
    }
};

TEST_F(PartyGrids, PositionsRunOneToNInTheOrderTypedAfterADeleteAndAfterAReload) {
    loadEntry();
    addDocument("03/15/2026", "WD");
    // Each name is written as it is typed, under the entry key, at positions 1 to 3 in typing
    // order.
    for (const char* name : {"SMITH JOHN", "ADAMS ANN", "MILLER BOB"}) typeIntoGrid(grid("DbGridGrantor"), "Name", name);
    for (const char* name : {"O'BRIEN MARY", "BAKER TOM"}) typeIntoGrid(grid("DBGridGrantee"), "Name", name);
    expectNoMessages();
    const QString key = form->entryKey();
    EXPECT_EQ(side("grantor", key), "SMITH JOHN:1|ADAMS ANN:2|MILLER BOB:3");
    EXPECT_EQ(shown(form->DataGrantor), "SMITH JOHN:1|ADAMS ANN:2|MILLER BOB:3");

    // Deleting ADAMS ANN at position 2 moves MILLER BOB from 3 to 2, in both the table and the
    // grid, and leaves the grantees alone.
    grid("DbGridGrantor")->setCurrentIndex(grid("DbGridGrantor")->model()->index(1, 1));
    QTest::keyClick(grid("DbGridGrantor"), Qt::Key_Delete);
    EXPECT_EQ(side("grantor", key), "SMITH JOHN:1|MILLER BOB:2");
    EXPECT_EQ(shown(form->DataGrantor), "SMITH JOHN:1|MILLER BOB:2");
    EXPECT_EQ(side("grantee", key), "O'BRIEN MARY:1|BAKER TOM:2");

    // The save moves the rows to 000001. Clearing the form and showing the number again reloads
    // them in the same order.
    ctl<QAction>("MenuSaveAdd")->trigger();
    expectNoMessages();
    EXPECT_EQ(side("grantor", "000001"), "SMITH JOHN:1|MILLER BOB:2");
    EXPECT_EQ(side("grantee", "000001"), "O'BRIEN MARY:1|BAKER TOM:2");
    form->fldClear();
    showNumber("000001");
    EXPECT_EQ(shown(form->DataGrantor), "SMITH JOHN:1|MILLER BOB:2");
    EXPECT_EQ(shown(form->DataGrantee), "O'BRIEN MARY:1|BAKER TOM:2");
}

TEST_F(PartyGrids, RowsSharingAPositionShowInTheirStoredOrderAndAreNumberedAgainAfterADelete) {
    loadEntry();
    addDocument("03/15/2026", "WD");
    typeIntoGrid(grid("DbGridGrantor"), "Name", "ZED ZOE");
    ctl<QAction>("MenuSaveAdd")->trigger();
    // Copied rows may repeat a position; the one stored first shows first.
    t.db().exec("INSERT INTO grantor (RNumber, Name, Kind, Sort) VALUES ('000001', 'ABLE ADAM', 'GRANTOR', 1)");
    t.db().exec("INSERT INTO grantor (RNumber, Name, Kind, Sort) VALUES ('000001', 'MIDDLE MAY', 'GRANTOR', 2)");
    form->fldClear();
    showNumber("000001");
    // ABLE ADAM shares position 1 with ZED ZOE and shows after it, because it was stored later.
    EXPECT_EQ(shown(form->DataGrantor), "ZED ZOE:1|ABLE ADAM:1|MIDDLE MAY:2");

    ctl<QAction>("MenuSaveAdd")->trigger();   // unlock
    // The second trigger of the same menu item opened the document for update.
    ASSERT_EQ(form->recordState(), "&Update");
    grid("DbGridGrantor")->setCurrentIndex(grid("DbGridGrantor")->model()->index(0, 1));
    // Deleting ZED ZOE numbers the remaining rows again from 1, so the stored tie is resolved as
    // well.
    QTest::keyClick(grid("DbGridGrantor"), Qt::Key_Delete);
    EXPECT_EQ(side("grantor", "000001"), "ABLE ADAM:1|MIDDLE MAY:2");
    expectNoMessages();
}

TEST_F(PartyGrids, ADatabaseThatRefusesLosesNeitherTheTypedNameNorThePositions) {
    loadEntry();
    addDocument("03/15/2026", "WD");
    for (const char* name : {"SMITH JOHN", "ADAMS ANN", "MILLER BOB"}) typeIntoGrid(grid("DbGridGrantor"), "Name", name);
    const QString key = form->entryKey();

    // A refused renumbering leaves every position as it was; the deleted row stays deleted.
    t.db().exec("CREATE TRIGGER refuse_sort BEFORE UPDATE OF Sort ON grantor "
                "BEGIN SELECT RAISE(ABORT, 'positions refused'); END");
    grid("DbGridGrantor")->setCurrentIndex(grid("DbGridGrantor")->model()->index(0, 1));
    // The delete produces one message carrying the database's own error text.
    QTest::keyClick(grid("DbGridGrantor"), Qt::Key_Delete);
    ASSERT_EQ(t.dialogs().texts().size(), 1);
    EXPECT_TRUE(t.dialogs().texts().at(0).contains("positions refused"));
    EXPECT_EQ(side("grantor", key), "ADAMS ANN:2|MILLER BOB:3");
    EXPECT_EQ(shown(form->DataGrantor), "ADAMS ANN:2|MILLER BOB:3");
    // Dropping the trigger lets the later steps write again.
    t.db().exec("DROP TRIGGER refuse_sort");

    // A refused write: the typed name stays in the grid and is written by the save.
    t.dialogs().clear();
    t.db().exec("CREATE TRIGGER refuse_grantee BEFORE INSERT ON grantee "
                "BEGIN SELECT RAISE(ABORT, 'names refused'); END");
    typeIntoGrid(grid("DBGridGrantee"), "Name", "JONES MARY");
    ASSERT_EQ(t.dialogs().texts().size(), 1);
    EXPECT_TRUE(t.dialogs().texts().at(0).contains("names refused"));
    EXPECT_TRUE(grid("DBGridGrantee")->hasPendingEdit());
    t.db().exec("DROP TRIGGER refuse_grantee");
    t.dialogs().clear();
    // With the trigger gone, the save writes the kept name as grantee position 1 of 000001.
    ctl<QAction>("MenuSaveAdd")->trigger();
    expectNoMessages();
    EXPECT_EQ(sql("SELECT RNumber || '|' || Kind || '|' || Sort FROM grantee WHERE Name = 'JONES MARY'"),
              "000001|GRANTEE|1");
}

TEST_F(PartyGrids, AnEditedStoredRowKeepsItsPositionAndTakesTheBoxesAsTheyAreThen) {
    loadEntry();
    addDocument("03/15/2026", "WD");
    type(ctl<QLineEdit>("RBook"), "B12");
    type(ctl<QLineEdit>("RPage"), "0040");
    typeIntoGrid(grid("DbGridGrantor"), "Name", "SMITH JOHN");
    typeIntoGrid(grid("DbGridGrantor"), "Name", "SMITH JANE");
    ctl<QAction>("MenuSaveAdd")->trigger();
    form->fldClear();
    showNumber("000001");
    ctl<QAction>("MenuSaveAdd")->trigger();   // unlock
    ASSERT_EQ(form->recordState(), "&Update");

    typeInstrument("QCD");
    type(ctl<QLineEdit>("RBook"), "B13");
    type(ctl<QLineEdit>("RPage"), "0050");
    type(ctl<QLineEdit>("TextRecDate"), "03/20/2026");
    finish(startTyping(grid("DbGridGrantor"), 1, "Name", "SMITH JANET"));
    expectNoMessages();
    const QString columns = "RNumber || '|' || Type || '|' || Kind || '|' || Sort || '|' || RecDate || '|' || RBook || "
                            "'|' || RPage";
    // The recording date typed as 03/20/2026 is stored as 2026-03-20, and the row keeps its
    // position 2.
    EXPECT_EQ(sql("SELECT " + columns + " FROM grantor WHERE Name = 'SMITH JANET'"),
              "000001|QCD|GRANTOR|2|2026-03-20|B13|0050");
    // The other row keeps the copies of the save until the next one.
    EXPECT_EQ(sql("SELECT Type || '|' || RBook || '|' || Sort FROM grantor WHERE Name = 'SMITH JOHN'"), "WD|B12|1");
    // The rename updated the row in place, so there are still two grantor rows.
    EXPECT_EQ(sql("SELECT count(*) FROM grantor"), "2");
}

TEST_F(PartyGrids, ANameKeepsItsFirstSeventyCharactersTypedOrPasted) {
    loadEntry();
    addDocument("03/15/2026", "WD");
    // Ninety characters, twenty more than a name keeps.
    const QString ninety = QString("ABCDEFGHIJ").repeated(9);
    QLineEdit* editor = startTyping(grid("DbGridGrantor"), -1, "Name", QString());
    ASSERT_NE(editor, nullptr);
    QGuiApplication::clipboard()->setText(ninety);
    // Ctrl+V pastes into the open editor, which holds only the first 70 characters even before the
    // commit.
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), ninety.left(70));
    finish(editor);
    EXPECT_EQ(sql("SELECT Name FROM grantor"), ninety.left(70));

    // Typing 75 characters into the grantee's new-row line also stops at 70.
    editor = startTyping(grid("DBGridGrantee"), -1, "Name", QString("X").repeated(75));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QString("X").repeated(70));
    finish(editor);
    EXPECT_EQ(sql("SELECT length(Name) FROM grantee"), "70");
    expectNoMessages();
}

TEST_F(PartyGrids, AMissingNumberOrTypeIsRefusedAsEachGridDoes) {
    // The grantor grid moves the focus to the number box only when the number alone is missing,
    // and to the type box otherwise; it also empties its new-row line. The grantee grid moves the
    // focus to the number box in both of its cases and keeps the typed name.
    const struct {
        const char* what;
        const char* grid;
        bool number, type;
        const char* focus;
        QString cell;   // what the new-row line shows afterwards
    } cases[] = {
        {"grantor, no number", "DbGridGrantor", false, true, "TextRNumber", ""},
        {"grantor, no type", "DbGridGrantor", true, false, "ListType", ""},
        {"grantor, neither", "DbGridGrantor", false, false, "ListType", ""},
        {"grantee, no number", "DBGridGrantee", false, true, "TextRNumber", "SMITH JOHN"},
        {"grantee, no type", "DBGridGrantee", true, false, "TextRNumber", "SMITH JOHN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case loads a fresh form and unloads it at the end, so no state carries over.
        loadEntry();
        t.dialogs().clear();
        // No document date: the instrument box opens no list when it takes the focus.
        addDocument("", "WD");
        if (!c.number) ctl<QLineEdit>("TextRNumber")->clear();
        // Empties the type box's text without choosing an entry.
        if (!c.type) ctl<QComboBox>("ListType")->setEditText("");
        DataGrid* g = grid(c.grid);
        typeIntoGrid(g, "Name", "SMITH JOHN");
        ASSERT_EQ(t.dialogs().texts(), QStringList{kNumberType});
        EXPECT_EQ(t.dialogs().messages().at(0).icon, MsgIcon::Exclamation);
        EXPECT_EQ(t.dialogs().messages().at(0).title, "");
        EXPECT_EQ(QApplication::focusWidget(), FindControl(form, c.focus));
        QAbstractItemModel* m = g->model();
        const int nameColumn = int(g->dataControl()->columns().indexOf("Name"));
        EXPECT_EQ(m->data(m->index(m->rowCount() - 1, nameColumn)).toString(), c.cell);
        // Neither table gained a row; "00" is the two counts side by side.
        EXPECT_EQ(sql("SELECT count(*) FROM grantor") + sql("SELECT count(*) FROM grantee"), "00");
        // No row is written without its number: the grid holds none either.
        EXPECT_EQ(g->dataControl()->rowCount(), 0);
        // Tab still moves from cell to cell, as it does before any name is completed.
        EXPECT_TRUE(g->tabKeyNavigation());
        run().forms.unload<MTFORM1>();
    }
}

TEST_F(PartyGrids, AnEmptyNameWaitsForTheLookupWhileItsButtonIsPressed) {
    const struct {
        const char* what;
        const char* grid;
        const char* button;
        bool pressed;
        QStringList messages;
    } cases[] = {
        {"grantor, lookup pressed", "DbGridGrantor", "optLook1", true, {}},
        {"grantor, lookup released", "DbGridGrantor", "optLook1", false, {"Please enter a Grantor Name!"}},
        {"grantee, lookup pressed", "DBGridGrantee", "optLook2", true, {}},
        {"grantee, lookup released", "DBGridGrantee", "optLook2", false, {"Please enter a Grantee Name!"}},
        // The other side's button does not count.
        {"grantee, the grantor's lookup pressed", "DBGridGrantee", "optLook1", true, {"Please enter a Grantee Name!"}},
    };
    // A pressed lookup button on the same side lets an empty name wait without a message.
    // Otherwise each empty name is refused with that side's message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loadEntry();
        t.dialogs().clear();
        addDocument("03/15/2026", "WD");
        DataGrid* g = grid(c.grid);
        typeIntoGrid(g, "Name", "STORED NAME");
        ctl<QPushButton>(c.button)->setChecked(c.pressed);
        // Blanks in the new-row line, then the stored name emptied.
        typeIntoGrid(g, "Name", "   ");
        finish(startTyping(g, 0, "Name", QString()));
        QStringList expected = c.messages;
        // Two refusals are expected, one for the blank new-row line and one for the emptied stored
        // name, each with the same text.
        if (!expected.isEmpty()) expected << expected.first();
        EXPECT_EQ(t.dialogs().texts(), expected);
        for (const Message& m : t.dialogs().messages()) EXPECT_EQ(m.icon, MsgIcon::Exclamation);
        // A refusal puts the focus back into the grid.
        if (!expected.isEmpty()) EXPECT_EQ(QApplication::focusWidget(), g);
        const QString table = g == grid("DbGridGrantor") ? "grantor" : "grantee";
        // The stored name stays unchanged at position 1.
        EXPECT_EQ(side(table, form->entryKey()), "STORED NAME:1");
        // The button is released so the next case starts unpressed.
        ctl<QPushButton>(c.button)->setChecked(false);
        run().forms.unload<MTFORM1>();
    }
}

TEST_F(PartyGrids, AKeptGranteeNameWaitsForTheNumberAndIsDroppedWithTheDocument) {
    loadEntry();
    addDocument("03/15/2026", "WD");
    ctl<QLineEdit>("TextRNumber")->clear();
    typeIntoGrid(grid("DBGridGrantee"), "Name", "JONES MARY");
    ASSERT_EQ(t.dialogs().texts(), QStringList{kNumberType});
    // The name is refused for the empty number but kept pending in the grid.
    EXPECT_TRUE(grid("DBGridGrantee")->hasPendingEdit());

    // Saved from the menu while the number is still empty: refused again, nothing stored.
    t.dialogs().clear();
    // The menu's save meets the same refusal first, and neither a grantee nor a document is
    // stored.
    ctl<QAction>("MenuSaveAdd")->trigger();
    ASSERT_FALSE(t.dialogs().texts().isEmpty());
    EXPECT_EQ(t.dialogs().texts().first(), kNumberType);
    EXPECT_EQ(sql("SELECT count(*) FROM grantee"), "0");
    EXPECT_EQ(sql("SELECT count(*) FROM document"), "0");

    // With the number back, the save takes the kept name with its copies.
    t.dialogs().clear();
    // With 000001 typed back, the save stores the document and the kept name as WD, GRANTEE,
    // position 1. The form then shows &Unlock.
    ctl<QLineEdit>("TextRNumber")->setText("000001");
    ctl<QAction>("MenuSaveAdd")->trigger();
    expectNoMessages();
    EXPECT_EQ(form->recordState(), "&Unlock");
    EXPECT_EQ(sql("SELECT RNumber || '|' || Type || '|' || Kind || '|' || Sort FROM grantee"), "000001|WD|GRANTEE|1");
    EXPECT_FALSE(grid("DBGridGrantee")->hasPendingEdit());

    // A kept name goes with the document when the window leaves it.
    addDocument("03/16/2026", "WD");
    ctl<QLineEdit>("TextRNumber")->clear();
    typeIntoGrid(grid("DBGridGrantee"), "Name", "GIVEN UP");
    ASSERT_TRUE(grid("DBGridGrantee")->hasPendingEdit());
    // Clearing the form drops the pending name. The grid is empty and only the earlier grantee
    // remains stored.
    form->fldClear();
    EXPECT_FALSE(grid("DBGridGrantee")->hasPendingEdit());
    EXPECT_EQ(form->DataGrantee->rowCount(), 0);
    EXPECT_EQ(sql("SELECT count(*) FROM grantee WHERE Name = 'GIVEN UP'"), "0");
    EXPECT_EQ(sql("SELECT count(*) FROM grantee"), "1");
}

TEST_F(PartyGrids, ANameStillBeingTypedIsSavedWithItsCopiesFromTheMenu) {
    loadEntry();
    addDocument("03/15/2026", "WD");
    type(ctl<QLineEdit>("RBook"), "B12");
    // The editor is left open, so the name is not yet committed when the save runs.
    QLineEdit* editor = startTyping(grid("DbGridGrantor"), -1, "Name", "SMITH JOHN");
    ASSERT_NE(editor, nullptr);
    // The menu's save, the cell not left.
    ctl<QAction>("MenuSaveAdd")->trigger();
    expectNoMessages();
    EXPECT_EQ(form->recordState(), "&Unlock");
    // The save commits the name with the book copy B12 and, as its recording date, today's date
    // from the test clock.
    EXPECT_EQ(sql("SELECT RNumber || '|' || Type || '|' || Kind || '|' || Sort || '|' || RBook || '|' || RecDate FROM "
                  "grantor"),
              "000001|WD|GRANTOR|1|B12|" + t.clock().now().date().toString(Qt::ISODate));
}

TEST_F(PartyGrids, TabLeavesAGridOnceItsFirstNameIsCompleted) {
    loadEntry();
    addDocument("03/15/2026", "WD");
    // Add: Tab moves from cell to cell in both grids.
    EXPECT_TRUE(grid("DbGridGrantor")->tabKeyNavigation());
    EXPECT_TRUE(grid("DBGridGrantee")->tabKeyNavigation());
    typeIntoGrid(grid("DbGridGrantor"), "Name", "SMITH JOHN");
    // Completing the first grantor name turns Tab navigation off in that grid only.
    EXPECT_FALSE(grid("DbGridGrantor")->tabKeyNavigation());
    EXPECT_TRUE(grid("DBGridGrantee")->tabKeyNavigation());

    // Tab in the next name commits it and leaves the grid.
    finish(startTyping(grid("DbGridGrantor"), -1, "Name", "SMITH JANE"), Qt::Key_Tab);
    expectNoMessages();
    // The name is stored at position 2, and the focus lands on the grantor lookup button.
    EXPECT_EQ(side("grantor", form->entryKey()), "SMITH JOHN:1|SMITH JANE:2");
    EXPECT_EQ(QApplication::focusWidget(), ctl<QPushButton>("optLook1"));
}

TEST_F(PartyGrids, SelectingARowOnItsHeaderBringsTheFocusIntoTheGrid) {
    loadEntry();
    addDocument("03/15/2026", "WD");
    typeIntoGrid(grid("DBGridGrantee"), "Name", "JONES MARY");
    // The focus starts outside the grid, in the book box.
    ctl<QLineEdit>("RBook")->setFocus();
    QHeaderView* rows = grid("DBGridGrantee")->verticalHeader();
    // Presses and releases at the middle of the row header, two pixels into the first row's
    // section.
    QTest::mousePress(rows->viewport(), Qt::LeftButton, {}, QPoint(rows->width() / 2, rows->sectionViewportPosition(0) + 2));
    QTest::mouseRelease(rows->viewport(), Qt::LeftButton, {}, QPoint(rows->width() / 2, rows->sectionViewportPosition(0) + 2));
    EXPECT_EQ(QApplication::focusWidget(), grid("DBGridGrantee"));
}

// Calls CompletePartyRow directly. It fills a grantee row from the boxes and reports whether the
// number, type and name are present.
TEST(PartyRowCompletion, TheBoxesFillTheRowAndAStoredPositionStays) {
    PartyBoxes boxes{"000007", "000007", "WD", "03/15/2026", "B1", "0002", QDate(2026, 3, 20)};
    // With 3 passed beside the row, a row without a Sort gets 4 and a stored Sort stays. The date
    // 03/15/2026 is stored as 2026-03-15 and an empty date as null, while the unparsable
    // 13/45/2026 leaves the earlier copy. A blank number stops before the row is touched, but a
    // blank name is refused only after the row is filled.
    const struct {
        const char* what;
        QVariantMap row;
        PartyBoxes boxes;
        PartyCompletion outcome;
        QString sort, recDate;   // "-": not set
    } cases[] = {
        {"a new row takes the next position", {{"Name", "A"}}, boxes, PartyCompletion::Completed, "4", "2026-03-15"},
        {"a stored position stays", {{"Name", "A"}, {"Sort", 2}}, boxes, PartyCompletion::Completed, "2", "2026-03-15"},
        {"an empty recording date is stored empty",
         {{"Name", "A"}, {"Sort", 1}, {"RecDate", "2026-01-01"}},
         PartyBoxes{"1", "1", "WD", "", "", "", {}},
         PartyCompletion::Completed,
         "1",
         "null"},
        {"a recording date that is no date leaves the copy",
         {{"Name", "A"}, {"Sort", 1}, {"RecDate", "2026-01-01"}},
         PartyBoxes{"1", "1", "WD", "13/45/2026", "", "", {}},
         PartyCompletion::Completed,
         "1",
         "2026-01-01"},
        {"a number of blanks is no number", {{"Name", "A"}}, PartyBoxes{"  ", "  ", "WD", "", "", "", {}},
         PartyCompletion::NumberOrTypeMissing, "-", "-"},
        {"blanks are no name", {{"Name", "  "}}, boxes, PartyCompletion::NameMissing, "4", "2026-03-15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QVariantMap row = c.row;
        const PartyCompletion outcome =
            CompletePartyRow(PartySide::Grantee, row.value("Name").toString(), false, c.boxes, 3, row);
        EXPECT_EQ(outcome, c.outcome);
        // Shows "-" for a column never set and "null" for a null value.
        auto shown = [&](const char* column) {
            if (!row.contains(column)) return QString("-");
            return row.value(column).isNull() ? QString("null") : row.value(column).toString();
        };
        EXPECT_EQ(shown("Sort"), c.sort);
        EXPECT_EQ(shown("RecDate"), c.recDate);
        // Kind and RNumber are filled whenever the number and type were present, and RNumber is
        // the owner's number.
        if (outcome != PartyCompletion::NumberOrTypeMissing) {
            EXPECT_EQ(row.value("Kind").toString(), "GRANTEE");
            EXPECT_EQ(row.value("RNumber").toString(), c.boxes.owner);
        }
    }
}
