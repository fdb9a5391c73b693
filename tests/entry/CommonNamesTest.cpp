// The Add buttons beside the party grids: the name in the grid's current
// cell joins the common name file after the blank test, the duplicate test
// and the clerk's Yes; the grid itself is never changed by them.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/AppWindows.h"
#include "EntryFixture.h"
#include "entry/CommonNames.h"
#include "entry/DataGrid.h"

using namespace orv;
using namespace orv::test;

// Fixture with two helpers: an exact-case count of stored common names, and typing into a grid
// editor that is left open instead of committed.
class CommonNameFile : public EntryFixture {
protected:
    // The names of the file equal to `name`, compared exactly.
    QString stored(const QString& name) {
        // The count comes back as text, so callers compare it with "1"; BINARY collation keeps a
        // stored name in other letter case from being counted.
        return sql("SELECT count(*) FROM Name WHERE Name = ? COLLATE BINARY", {name});
    }
    // Leaves `text` in the open editor of the grid's new-row line.
    void typeWithoutLeaving(DataGrid* grid, const QString& text) {
        QAbstractItemModel* m = grid->model();
        // The new-row line is the model's last row, and the Name column is found through the data
        // control's column list, so grid column order does not matter here.
        const QModelIndex index = m->index(m->rowCount() - 1, int(grid->dataControl()->columns().indexOf("Name")));
        grid->setFocus();
        grid->setCurrentIndex(index);
        grid->edit(index);
        // ASSERT_NE inside a void helper only returns from the helper; the calling case goes on
        // and fails on its own checks.
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(index));
        ASSERT_NE(editor, nullptr);
        // No Tab or Enter follows, so the text stays in the editor; the typedOnly cases show the
        // buttons still read the name from there.
        QTest::keyClicks(editor, text);
    }
};

TEST_F(CommonNameFile, TheAddButtonsTestAskAndAddTheNameAsTyped) {
    // Each row names the button and grid, how the name gets there, the answer queued for a Yes/No
    // question, the exact message texts expected and the name that should end up stored.
    const struct {
        const char* what;
        const char* button;
        const char* grid;
        QString name;   // typed into the grid; "" leaves the new-row line current and empty
        bool typedOnly;   // left in the open cell rather than committed
        std::optional<MsgResult> answer;
        QStringList messages;
        QString added;   // "" when nothing is added
    } cases[] = {
        {"a blank cell", "command1", "DbGridGrantor", "", false, std::nullopt, {kBlankCommonName}, ""},
        {"a listed name, in other letter case", "Command6", "DBGridGrantee", "marlow county", false, std::nullopt,
         {kCommonNameListed}, ""},
        {"a new name, Yes", "command1", "DbGridGrantor", "HALVORSEN ERIK", false, MsgResult::Yes,
         {"Enter HALVORSEN ERIK to Common Name File"}, "HALVORSEN ERIK"},
        {"a new name, No", "Command6", "DBGridGrantee", "HALVORSEN INGA", false, MsgResult::No,
         {"Enter HALVORSEN INGA to Common Name File"}, ""},
        {"apostrophes, one at the end", "Command6", "DBGridGrantee", "O'BRIEN'S SONS'", false, MsgResult::Yes,
         {"Enter O'BRIEN'S SONS' to Common Name File"}, "O'BRIEN'S SONS'"},
        {"a name still being typed", "command1", "DbGridGrantor", "O'NEILS'", true, MsgResult::Yes,
         {"Enter O'NEILS' to Common Name File"}, "O'NEILS'"},
        {"blanks are a name here", "command1", "DbGridGrantor", "   ", true, MsgResult::Yes,
         {"Enter     to Common Name File"}, "   "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loadEntry();
        addDocument("03/15/2026", "WD");
        t.dialogs().clear();
        const QString before = sql("SELECT count(*) FROM Name");
        DataGrid* grid = ctl<DataGrid>(c.grid);
        if (c.name.isEmpty()) {
            grid->setCurrentIndex(grid->model()->index(0, 1));
        } else if (c.typedOnly) {
            typeWithoutLeaving(grid, c.name);
        } else {
            typeIntoGrid(grid, "Name", c.name);
        }
        // The party rows are read after typing and before the click, so the later comparison shows
        // the button itself wrote nothing to grantor or grantee.
        const QString rows = sql("SELECT group_concat(Name, '|') FROM grantor") + '/' +
                             sql("SELECT group_concat(Name, '|') FROM grantee");
        // The blank and already-listed cases queue no answer, because they only tell the clerk and
        // ask nothing.
        if (c.answer) t.dialogs().answer(*c.answer);
        ctl<QPushButton>(c.button)->click();
        EXPECT_EQ(t.dialogs().texts(), c.messages);
        for (const Message& m : t.dialogs().messages()) {
            EXPECT_EQ(m.icon, MsgIcon::None);
            EXPECT_EQ(m.title, kAppTitle);
        }
        if (c.added.isEmpty()) {
            EXPECT_EQ(sql("SELECT count(*) FROM Name"), before);
        } else {
            EXPECT_EQ(stored(c.added), "1");
            // The total grows by exactly one, e.g. before "4" gives 5, so the Yes path inserts one
            // row and no duplicate.
            EXPECT_EQ(sql("SELECT count(*) FROM Name").toInt(), before.toInt() + 1);
        }
        if (c.name.isEmpty()) EXPECT_EQ(QApplication::focusWidget(), grid);
        // The party rows are what the grids wrote, nothing more.
        EXPECT_EQ(sql("SELECT group_concat(Name, '|') FROM grantor") + '/' +
                      sql("SELECT group_concat(Name, '|') FROM grantee"),
                  rows);
        run().forms.unload<MTFORM1>();
    }
}

// The second click finds the name added by the first; the doubled apostrophe in the SQL literal
// matches O'BRIEN, and exactly one row is stored.
TEST_F(CommonNameFile, ANameAddedOnceIsThenFoundInTheFile) {
    loadEntry();
    addDocument("03/15/2026", "WD");
    typeIntoGrid(ctl<DataGrid>("DbGridGrantor"), "Name", "O'BRIEN");
    t.dialogs().answer(MsgResult::Yes);
    ctl<QPushButton>("command1")->click();
    t.dialogs().clear();
    ctl<QPushButton>("command1")->click();
    EXPECT_EQ(t.dialogs().texts(), QStringList{kCommonNameListed});
    EXPECT_EQ(sql("SELECT count(*) FROM Name WHERE Name = 'O''BRIEN'"), "1");
}

TEST_F(CommonNameFile, TheReadOnlyUserIsRefusedInTheHandlers) {
    loadEntry(kReadOnlyUser);
    const QString before = sql("SELECT count(*) FROM Name");
    t.dialogs().answer(MsgResult::Yes);
    for (DataGrid* grid : {ctl<DataGrid>("DbGridGrantor"), ctl<DataGrid>("DBGridGrantee")})
        grid->setCurrentIndex(grid->model()->index(0, 1));
    // The handlers are called directly, so the refusal is checked inside them, whatever state the
    // buttons are in; the queued Yes stays unused because nothing is asked.
    form->command1_Click();
    form->Command6_Click();
    EXPECT_TRUE(t.dialogs().texts().isEmpty());
    EXPECT_EQ(sql("SELECT count(*) FROM Name"), before);
}
