// Every grid layout of the program shows each column's caption and its widest
// ordinary value whole at the program's font: Locate's 17- and 18-column
// layouts and its related-documents grid, the entry window's grids, the
// Tables window's eight views, the certificate grids and the grids of the
// Options and PT 55 windows.
#include <QTableView>
#include <QTableWidget>

#include "admin/FrmOptions.h"
#include "admin/FrmTables.h"
#include "app/ScreenFixture.h"
#include "entry/DataGrid.h"
#include "entry/TablesOpener.h"
#include "locate/FlexGrid.h"
#include "reports/frmPT55.h"

using namespace orv;
using namespace orv::test;

namespace {

class GridColumns : public ScreenFixture {
protected:
    // Checks a grid's columns; gives its column count.
    int check(QTableView* grid) {
        if (!grid) {
            ADD_FAILURE() << "no grid";
            return 0;
        }
        SCOPED_TRACE(grid->objectName().toStdString());
        EXPECT_EQ(QFontInfo(grid->font()).family(), Screen::kInterfaceFace);
        EXPECT_EQ(CutColumns(grid, kNumberLength), QStringList()) << grid->objectName().toStdString();
        return grid->model()->columnCount();
    }
    template <class T> T* in(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(QLatin1String(name));
        if (!c) ADD_FAILURE() << "no control " << name;
        return c;
    }
};

TEST_F(GridColumns, TheSamplesAreMeasuredInTheInterfaceFont) {
    // Without the face the widths below would measure another font's.
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), "Liberation Sans");
    EXPECT_EQ(QApplication::font().pointSize(), 8);
    EXPECT_EQ(SampleForCaption("DOC#", kNumberLength), "0000000000");
    EXPECT_EQ(SampleForCaption("Name", kNumberLength), "");
}

TEST_F(GridColumns, TheEntryWindowsGrids) {
    showDocument(kRelease);
    const struct {
        const char* grid;
        QStringList captions;
    } grids[] = {
        {"DbGridGrantor", {"Name", "Kind", "Sort", "RecDate", "RBook", "RPage"}},
        {"DBGridGrantee", {"Name", "Kind", "Sort", "RecDate", "RBook", "RPage"}},
        {"GridRelate", {"Book", "Page", "Number", "RBook", "RPage"}},
        {"DBGrid1", {"City", "Subdivision", "Lot", "Block", "Twp", "Rge", "Sec", "Legal", "Notes", "Pin"}},
    };
    for (const auto& g : grids) {
        auto* grid = ctl<DataGrid>(g.grid);
        check(grid);
        QStringList shown;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c)) shown << grid->model()->headerData(c, Qt::Horizontal).toString();
        for (const QString& caption : g.captions) EXPECT_TRUE(shown.contains(caption)) << g.grid << ' ' << caption.toStdString();
    }
}

TEST_F(GridColumns, LocatesLayoutsAndItsRelatedDocumentsGrid) {
    auto* w = run().forms.get<FrmFind2>();
    w->show();
    auto* type = in<QComboBox>(w, "srchOpt1");
    auto search = [&](const QString& kind, const char* box, const QString& value) {
        type->setCurrentIndex(type->findText(kind));
        in<QLineEdit>(w, box)->setText(value);
        in<QPushButton>(w, "Command6")->click();
        QApplication::processEvents();
        return in<FlexGrid>(w, "GridLegal");
    };
    FlexGrid* grid = search("Name", "StartName", "SMITH");
    ASSERT_GT(grid->rows(), 1);
    EXPECT_EQ(check(grid), 17);
    // The frozen columns are as wide as the grid's own.
    for (int c = 0; c < grid->fixedCols(); ++c) EXPECT_GT(grid->columnWidth(c), 0);
    // The layout's widths stand where they are wide enough (GRANTOR).
    EXPECT_EQ(grid->columnWidth(2), Screen::px(3000));

    grid = search("Twp Rge", "twp", "T123N");
    ASSERT_GT(grid->rows(), 1);
    EXPECT_EQ(check(grid), 18);

    // "Relates From" of the entry window fills the related-documents grid.
    w->hide();
    showDocument(kNumber);
    form->CmdRelateTo_Click();
    auto* related = in<DataGrid>(w, "DbGridGrantor");
    ASSERT_TRUE(related->isVisible());
    ASSERT_EQ(related->model()->rowCount() - (related->allowAddNew() ? 1 : 0), 1);
    EXPECT_EQ(check(related), 7);
}

TEST_F(GridColumns, TheTablesWindowsEightViews) {
    const char* commands[] = {"Instruments", "MenuName", "city", "subdivision", "MenuCharges", "MenuTSR",
                              "MenuDepartment", "MenuCashCode"};
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        OpenTables(form, QLatin1String(command));
        auto* tables = run().forms.find<FrmTables>();
        ASSERT_TRUE(tables);
        int shown = 0;
        for (DataGrid* grid : tables->findChildren<DataGrid*>()) {
            if (!grid->isVisibleTo(tables)) continue;
            check(grid);
            ++shown;
        }
        EXPECT_GE(shown, 1);
        tables->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(GridColumns, TheCertificateOptionsAndPT55Grids) {
    showDocument(kNumber);
    appWindows().certificatesWindow(form);
    auto* certs = run().forms.find<FormCert>();
    ASSERT_TRUE(certs);
    EXPECT_EQ(check(in<QTableWidget>(certs, "DBGridar")), 7);
    check(in<QTableWidget>(certs, "DBGrid1"));

    FrmOptions* options = ShowOptionsWindow(form);
    ASSERT_TRUE(options);
    EXPECT_EQ(check(in<QTableWidget>(options, "flexAutoDoc")), 3);
    options->close();

    ShowPT55(form);
    frmPT55* pt55 = OpenPT55();
    ASSERT_TRUE(pt55);
    EXPECT_EQ(check(in<QTableWidget>(pt55, "flexGrantorAddress")), 3);
}

}  // namespace
