// A document's classes between the entry window and DocumentClasses, and the
// permissions of the bound grids that the login switches.
#include <QTest>

#include "EntryFixture.h"

using namespace orv;
using namespace orv::test;

class DocClasses : public EntryFixture {
protected:
    void SetUp() override {
        for (auto [id, name] : {std::pair{1, "Zoning"}, {2, "Agricultural"}, {3, "Export"}, {4, "Imported"}})
            t.db().exec("INSERT INTO Classes (ClassID, ClassName) VALUES (?, ?)", {id, QString(name)});
        loadEntry();
    }
    void assign(const QString& number, int id) {
        t.db().exec("INSERT INTO DocumentClasses (RNumber, ClassID) VALUES (?, ?)", {number, id});
    }
    QString stored(const QString& number) {
        return sql("SELECT group_concat(ClassID, ',') FROM (SELECT ClassID FROM DocumentClasses WHERE RNumber = ? "
                   "ORDER BY ClassID)",
                   {number});
    }
    void show(const QString& number) {
        ctl<QLineEdit>("TextRNumber")->setText(number);
        form->AfterChangeDoc();
    }
};

TEST_F(DocClasses, ListedInNameOrderWithTheirNumbers) {
    assign("000123", 1);
    assign("000123", 2);
    assign("000124", 3);
    show(" 000123 ");
    EXPECT_EQ(form->sShownRNumber, "000123");
    EXPECT_EQ(ctl<QLineEdit>("txtClasses")->text(), "Agricultural, Zoning");
    EXPECT_EQ(form->cDocClassList, (QStringList{" 2", " 1"}));
    // A document without rows: empty list and box.
    show("000125");
    EXPECT_TRUE(form->cDocClassList.isEmpty());
    EXPECT_EQ(ctl<QLineEdit>("txtClasses")->text(), "");
}

TEST_F(DocClasses, AnUpdateReplacesTheClassesOfItsOwnDocumentOnly) {
    for (const char* number : {"000123", "000124", "12' OR '1'='1"})
        t.db().exec("INSERT INTO document (RNumber, Date, Type, Department) VALUES (?, '2026-11-30', 'WD', 'RECORDER')",
                    {QString(number)});
    assign("000123", 4);
    assign("000124", 3);
    assign("12' OR '1'='1", 1);
    auto updateWith = [&](const QString& number, const QStringList& classes) {
        ctl<QLineEdit>("TextRNumber")->setText(number);
        form->TextRNumber_LostFocus();
        ctl<QAction>("MenuSaveAdd")->trigger();   // unlock
        ASSERT_EQ(form->recordState(), "&Update");
        form->cDocClassList = classes;
        ctl<QAction>("MenuSaveAdd")->trigger();   // update
        ASSERT_EQ(form->recordState(), "&Unlock");
    };
    // The picker's OK puts plain digits in; the reader puts a leading blank.
    updateWith("000123", {"3", " 1"});
    EXPECT_EQ(stored("000123"), "1,3");
    EXPECT_EQ(stored("000124"), "3");
    EXPECT_EQ(ctl<QLineEdit>("txtClasses")->text(), "Export, Zoning");
    EXPECT_EQ(form->cDocClassList, (QStringList{" 3", " 1"}));
    // An empty list leaves the document without classes.
    updateWith("000123", {});
    EXPECT_EQ(stored("000123"), "");
    EXPECT_EQ(stored("000124"), "3");
    // A number with an apostrophe touches only its own rows.
    updateWith("12' OR '1'='1", {"3"});
    EXPECT_EQ(stored("12' OR '1'='1"), "3");
    EXPECT_EQ(stored("000124"), "3");
    EXPECT_TRUE(t.dialogs().texts().isEmpty()) << t.dialogs().texts().join('|').toStdString();
}

class GridRights : public EntryFixture {};

TEST_F(GridRights, ThePermissionsAllowOrRefuseTheEdits) {
    t.db().exec("INSERT INTO grantor (RNumber, Name, Sort) VALUES ('000123', 'SMITH JOHN', 1)");
    loadEntry();
    form->DataGrantor->setRecordSource("SELECT * FROM grantor WHERE RNumber = ? ORDER BY SORT", {"000123"});
    form->DataGrantor->refresh();
    DataGrid* grid = ctl<DataGrid>("DbGridGrantor");
    // The grid's own permissions, without the window's completion of party rows.
    grid->beforeCommit = nullptr;
    grid->afterDelete = nullptr;
    grid->beforeInsert = [](QVariantMap& row) {
        row["RNumber"] = "000123";
        row["Kind"] = "GRANTOR";
        return true;
    };
    const int nameCol = int(form->DataGrantor->columns().indexOf("Name"));
    auto count = [&] { return sql("SELECT count(*) FROM grantor WHERE RNumber = '000123'").toInt(); };

    // Refused: the login switches all three off by property, as for the read-only user.
    for (const char* p : {"AllowAddNew", "AllowDelete", "AllowUpdate"}) ASSERT_TRUE(grid->setProperty(p, false));
    EXPECT_EQ(grid->model()->rowCount(), 1);   // no new-row line
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, nameCol)) & Qt::ItemIsEditable);
    EXPECT_FALSE(grid->model()->setData(grid->model()->index(0, nameCol), "JONES MARY"));
    EXPECT_FALSE(grid->addRow({{"Name", "DOE JANE"}}));
    grid->setCurrentIndex(grid->model()->index(0, nameCol));
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(sql("SELECT Name FROM grantor WHERE RNumber = '000123'"), "SMITH JOHN");

    // Allowed: change, add through the new-row line, delete with Del.
    for (const char* p : {"AllowAddNew", "AllowDelete", "AllowUpdate"}) grid->setProperty(p, true);
    EXPECT_TRUE(grid->property("AllowAddNew").toBool());
    EXPECT_TRUE(grid->model()->setData(grid->model()->index(0, nameCol), "JONES MARY"));
    EXPECT_EQ(sql("SELECT Name FROM grantor WHERE RNumber = '000123'"), "JONES MARY");
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_TRUE(grid->model()->setData(grid->model()->index(1, nameCol), "DOE JANE"));
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(sql("SELECT Kind FROM grantor WHERE Name = 'DOE JANE'"), "GRANTOR");
    grid->setCurrentIndex(grid->model()->index(0, nameCol));
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(count(), 1);

    // The window's completion may refuse a new row.
    grid->beforeInsert = [](QVariantMap&) { return false; };
    EXPECT_FALSE(grid->addRow({{"Name", "REFUSED"}}));
    EXPECT_EQ(count(), 1);
}
