/*
 * Builds the Locate window. It loads the form, adds the menus and the search-type list, binds the
 * related-documents grid to DataImage as read-only, and wires each button to its handler, then
 * builds the section picker, hooks the criteria boxes and calls LoadWindow. Closing the window
 * deletes it. The destructor releases the field hooks before the form goes. RegisterLocateWindows
 * hands the window registry a factory that returns the FrmFind2 run().forms gives.
 */
#include "FrmFind2.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>

#include "core/AppWindows.h"
#include "core/RunContext.h"
#include "entry/DataControl.h"
#include "entry/DataGrid.h"
#include "entry/FieldEvents.h"
#include "entry/MTFORM1.h"
#include "locate/FlexGrid.h"
#include "ui_FrmFind2.h"

namespace orv {

namespace {
QAction* makeAction(QWidget* owner, const char* name, const QString& text) {
    auto* a = new QAction(text, owner);
    // Each action's object name is its control name.
    a->setObjectName(QLatin1String(name));
    return a;
}
}  // namespace

FrmFind2::FrmFind2(QWidget* parent) : QWidget(parent, Qt::Window), ui(new Ui::FrmFind2) {
    ui->setupUi(this);
    // Closing destroys the window together with its ui.
    setAttribute(Qt::WA_DeleteOnClose);
    // The entry window's Locate command gives this window the entry window's size.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    buildMenus();
    ui->srchOpt1->addItems(locate::kSearchTypes);
    // No type is chosen until the clerk picks one. activated fires only on the user's choice, so
    // srchOpt1_Click does not run here.
    ui->srchOpt1->setCurrentIndex(-1);
    // The result grid's first two columns stay in place when it scrolls sideways.
    ui->GridLegal->setFixedCols(2);

    DataImage = new DataControl(QStringLiteral("DataImage"), this);
    DataImage->setDatabase(&run().cnData);
    // The related documents are read, never changed here.
    ui->DbGridGrantor->setDataControl(DataImage);
    ui->DbGridGrantor->setAllowAddNew(false);
    ui->DbGridGrantor->setAllowDelete(false);
    ui->DbGridGrantor->setAllowUpdate(false);
    ui->DbGridGrantor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The row goes on 0-based, as DbGridGrantor_DblClick expects.
    connect(ui->DbGridGrantor, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { DbGridGrantor_DblClick(index.row()); });
    connect(ui->GridLegal, &FlexGrid::rowDoubleClicked, this, &FrmFind2::GridLegal_DblClick);
    connect(ui->Command6, &QPushButton::clicked, this, &FrmFind2::Command6_Click);
    connect(ui->NextRec, &QPushButton::clicked, this, &FrmFind2::NextRec_Click);
    connect(ui->Command16, &QPushButton::clicked, this, &FrmFind2::Command16_Click);
    connect(ui->command1, &QPushButton::clicked, this, &FrmFind2::command1_Click);
    connect(ui->Command7, &QPushButton::clicked, this, &FrmFind2::Command7_Click);
    connect(ui->command2, &QPushButton::clicked, this, &FrmFind2::command2_Click);
    connect(ui->srchOpt1, &QComboBox::activated, this, &FrmFind2::srchOpt1_Click);
    // The picker and the box hooks exist before LoadWindow fills the window.
    BuildPicker();
    WatchCriteriaBoxes();
    LoadWindow();
}

FrmFind2::~FrmFind2() {
    // The lost-focus hooks set in WatchCriteriaBoxes capture this, so they are released before the
    // form is deleted.
    FieldEvents::releaseAll(this);
    delete ui;
}

void FrmFind2::buildMenus() {
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("menuBar"));
    // A plain QWidget has no menu bar of its own, so the layout places this one above the content.
    layout()->setMenuBar(menuBar_);
    QMenu* file = menuBar_->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File"));
    QAction* exit = makeAction(this, "MenuExit", QStringLiteral("Exit"));
    file->addAction(exit);
    QMenu* print = menuBar_->addMenu(QStringLiteral("&Print"));
    print->setObjectName(QStringLiteral("MenuPrint"));
    QAction* locatePrint = makeAction(this, "MenuLocate2", QStringLiteral("Locate"));
    QAction* tractPrint = makeAction(this, "mnuTractFast", QStringLiteral("Tract Index"));
    print->addAction(locatePrint);
    print->addAction(tractPrint);
    connect(locatePrint, &QAction::triggered, this, &FrmFind2::MenuLocate2_Click);
    connect(tractPrint, &QAction::triggered, this, &FrmFind2::mnuTractFast_Click);
    QAction* select = makeAction(this, "MenuSelect", QStringLiteral("&Select"));
    QAction* ret = makeAction(this, "Return", QStringLiteral("&Return"));
    // Select and Return are commands on the bar itself, not in a menu.
    menuBar_->addAction(select);
    menuBar_->addAction(ret);
    connect(exit, &QAction::triggered, this, &QWidget::close);
    connect(select, &QAction::triggered, this, &FrmFind2::MenuSelect_Click);
    connect(ret, &QAction::triggered, this, &FrmFind2::cmdReturn_Click);
}

void RegisterLocateWindows() {
    appWindows().locateWindow = [] { return static_cast<QWidget*>(run().forms.get<FrmFind2>()); };
}

}  // namespace orv
