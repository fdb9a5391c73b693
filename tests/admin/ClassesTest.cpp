// Document classes: numbering under the write lock (also between two
// processes), names cut to the column, a class and its assignments going
// together, and the window between the entry window and the tables.
#include <QLineEdit>
#include <QProcess>
#include <QTreeWidget>

#include "core/AppWindows.h"
#include "admin/DocClasses.h"
#include "admin/frmClasses.h"
#include "entry/EntryFixture.h"

using namespace orv;
using namespace orv::test;

namespace {

// Each test starts with no classes and no class assignments.
class Classes : public EntryFixture {
protected:
    Classes() {
        t.db().exec("DELETE FROM Classes");
        t.db().exec("DELETE FROM DocumentClasses");
        t.dialogs().onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
    }
    QString classes() {
        return sqlText(t.db(), "SELECT group_concat(c, ',') FROM (SELECT ClassID || ':' || ClassName AS c FROM Classes "
                               "ORDER BY ClassID)");
    }
    QString assigned() {
        return sqlText(t.db(), "SELECT group_concat(a, ',') FROM (SELECT RNumber || '/' || ClassID AS a FROM "
                               "DocumentClasses ORDER BY RNumber, ClassID)");
    }
    QTreeWidget* list(frmClasses* w) { return w->findChild<QTreeWidget*>("lvwMain"); }
    QStringList rows(frmClasses* w) {
        QStringList r;
        for (int i = 0; i < list(w)->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list(w)->topLevelItem(i);
            // A ticked row is written with a trailing "*", so one string list shows both the order
            // and the ticks.
            r << item->text(0) + (item->checkState(0) == Qt::Checked ? "*" : "");
        }
        return r;
    }
    QTreeWidgetItem* row(frmClasses* w, const QString& name) {
        for (int i = 0; i < list(w)->topLevelItemCount(); ++i)
            if (list(w)->topLevelItem(i)->text(0) == name) return list(w)->topLevelItem(i);
        ADD_FAILURE() << "no row " << name.toStdString();
        return nullptr;
    }
};

// A new id is the highest plus one. Deleting 3 lets 3 return, while deleting 2 leaves a gap: with
// 1 and 3 left, the next id is 4.
TEST_F(Classes, NumbersAreTheHighestPlusOne) {
    struct Step { const char* action; QString name; int id; };
    const std::vector<Step> steps{
        {"add", "Deeds", 1}, {"add", "Liens", 2}, {"add", "Plats", 3},
        {"delete", "", 3}, {"add", "Again", 3},   // the highest was deleted: its number comes back
        {"delete", "", 2}, {"add", "Next", 4},    // a gap below stays
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.action) + " " + s.name.toStdString());
        if (QString(s.action) == "add") EXPECT_EQ(AddClassToDB(t.db(), s.name), s.id);
        else DeleteClass(t.db(), s.id);
    }
    EXPECT_EQ(classes(), "1:Deeds,3:Again,4:Next");
}

// Names are not trimmed, and they are cut to 30 characters on add and on rename. An id that does
// not exist gives an empty name.
TEST_F(Classes, NamesAreKeptAsTypedAndCutToTheColumn) {
    AddClassToDB(t.db(), "  Spaced  ");
    AddClassToDB(t.db(), QString(35, 'n'));
    RenameClass(t.db(), 1, QString(31, 'r'));
    EXPECT_EQ(classes(), "1:" + QString(30, 'r') + ",2:" + QString(30, 'n'));
    EXPECT_EQ(GetClassName(t.db(), 2), QString(30, 'n'));
    EXPECT_EQ(GetClassName(t.db(), 9), "");
}

TEST_F(Classes, DeletingAClassRemovesItFromEveryDocument) {
    AddClassToDB(t.db(), "Export");
    AddClassToDB(t.db(), "Zoning");
    t.db().exec("INSERT INTO DocumentClasses (RNumber, ClassID) VALUES ('000101', 1), ('000102', 1), ('000102', 2)");
    // The trigger blocks deleting 000102's rows. The throw must leave class 1 in place, so the
    // class and its assignments are deleted together or not at all.
    t.db().exec("CREATE TRIGGER refuse BEFORE DELETE ON DocumentClasses WHEN OLD.RNumber = '000102' "
                "BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_THROW(DeleteClass(t.db(), 1), DbError);
    EXPECT_EQ(classes(), "1:Export,2:Zoning");   // nothing of a failed delete stays
    t.db().exec("DROP TRIGGER refuse");
    DeleteClass(t.db(), 1);
    EXPECT_EQ(classes(), "2:Zoning");
    EXPECT_EQ(assigned(), "000102/2");
}

// Two class_worker processes each add 25 classes to the same database file. The result 50/50/50
// means no id is shared and none is skipped.
TEST_F(Classes, TwoProcessesNeverShareANumber) {
    const QString worker = QStringLiteral(ORV_BIN_DIR "/class_worker");
    ASSERT_TRUE(QFileInfo::exists(worker)) << worker.toStdString();
    const QString db = t.db().fileName();
    QProcess a, b;
    a.start(worker, {db, "A", "25"});
    b.start(worker, {db, "B", "25"});
    ASSERT_TRUE(a.waitForFinished(60000));
    ASSERT_TRUE(b.waitForFinished(60000));
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();
    EXPECT_EQ(sqlText(t.db(), "SELECT count(DISTINCT ClassID) || '/' || count(*) || '/' || max(ClassID) FROM Classes"),
              "50/50/50");
}

// The classes get ids zoning 1, Export 2 and Agricultural 3, and the list shows them sorted.
// Ticking zoning and pressing OK fills txtClasses and cDocClassList with ids 2 then 1, but
// DocumentClasses changes only when the document is saved.
TEST_F(Classes, TheWindowHandsTheTicksToTheEntryWindow) {
    loadEntry();
    for (const char* name : {"zoning", "Export", "Agricultural"}) AddClassToDB(t.db(), name);
    t.db().exec("INSERT INTO DocumentClasses (RNumber, ClassID) VALUES ('000777', 2)");
    ctl<QLineEdit>("TextRNumber")->setText("000777");

    frmClasses* w = ShowClassesWindow(form);
    ASSERT_TRUE(w);
    EXPECT_EQ(rows(w), (QStringList{"Agricultural", "Export*", "zoning"}));
    row(w, "zoning")->setCheckState(0, Qt::Checked);
    w->cmdOK_Click();
    EXPECT_EQ(ctl<QLineEdit>("txtClasses")->text(), "Export, zoning");
    EXPECT_EQ(form->cDocClassList, (QStringList{"2", "1"}));
    EXPECT_EQ(assigned(), "000777/2");   // the document's save writes them

    // Opened again before the save: the stored ticks; Cancel drops the choice.
    w = ShowClassesWindow(form);
    // The reopened list ticks only the stored Export, not the pending zoning. Cancel puts
    // txtClasses back to the stored classes.
    EXPECT_EQ(rows(w), (QStringList{"Agricultural", "Export*", "zoning"}));
    form->sShownRNumber = "000777";
    w->cmdCancel_Click();
    EXPECT_EQ(ctl<QLineEdit>("txtClasses")->text(), "Export");
}

TEST_F(Classes, TheWindowKeepsTheList) {
    loadEntry();
    AddClassToDB(t.db(), "Liens");
    ctl<QLineEdit>("TextRNumber")->setText("000001");
    frmClasses* w = ShowClassesWindow(form);

    struct Answer { std::optional<QString> typed; QString rows; };
    // Cancelling or typing only spaces adds nothing. " Deeds " is kept as typed and sorts before
    // Liens because of its leading space.
    const Answer adds[] = {{std::nullopt, "Liens"}, {"   ", "Liens"}, {" Deeds ", " Deeds ,Liens"}};
    for (const Answer& a : adds) {
        SCOPED_TRACE(a.typed.value_or("(cancel)").toStdString());
        t.dialogs().answerInput(a.typed);
        w->mnuAddItem_Click();
        EXPECT_EQ(rows(w).join(','), a.rows);
    }
    EXPECT_EQ(classes(), "1:Liens,2: Deeds ");

    // A rename ends in the row; a blank one is refused and the name stays.
    QTreeWidgetItem* liens = row(w, "Liens");
    t.dialogs().answer(MsgResult::OK);
    // Editing a row's text acts as a rename. A blank name brings a box and restores "Liens", while
    // "Abstracts" is stored and the list re-sorts.
    liens->setText(0, "  ");
    EXPECT_EQ(t.dialogs().texts().last(), "Class name cannot be blank.  Please enter a valid class name.");
    EXPECT_EQ(liens->text(0), "Liens");
    liens->setText(0, "Abstracts");
    EXPECT_EQ(classes(), "1:Abstracts,2: Deeds ");
    EXPECT_EQ(rows(w), (QStringList{" Deeds ", "Abstracts"}));

    // Delete asks; No keeps the class.
    list(w)->setCurrentItem(row(w, "Abstracts"));
    // Delete asks first: No keeps the class, and Yes removes it from the table and the list. The
    // last box shown uses the Exclamation icon.
    t.dialogs().answer(MsgResult::No);
    w->mnuDeleteItem_Click();
    EXPECT_EQ(classes(), "1:Abstracts,2: Deeds ");
    t.dialogs().answer(MsgResult::Yes);
    w->mnuDeleteItem_Click();
    EXPECT_EQ(classes(), "2: Deeds ");
    EXPECT_EQ(rows(w), QStringList{" Deeds "});
    EXPECT_EQ(t.dialogs().messages().last().icon, MsgIcon::Exclamation);
    w->close();
}

TEST_F(Classes, TheReadOnlyUserKeepsTheListAsItIs) {
    loadEntry(kReadOnlyUser);
    AddClassToDB(t.db(), "Liens");
    frmClasses* w = ShowClassesWindow(form);
    list(w)->setCurrentItem(row(w, "Liens"));
    const QString refused = "The read-only user cannot change the list of classes.";
    // Each of the three commands, called through a member pointer, answers the read-only user with
    // one refusal box and leaves Classes as it was.
    for (auto command : {&frmClasses::mnuAddItem_Click, &frmClasses::mnuEditItem_Click, &frmClasses::mnuDeleteItem_Click}) {
        t.dialogs().answer(MsgResult::OK);
        (w->*command)();
    }
    EXPECT_EQ(t.dialogs().texts(), (QStringList{refused, refused, refused}));
    EXPECT_EQ(classes(), "1:Liens");
    w->close();
}

}  // namespace
