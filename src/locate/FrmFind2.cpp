#include "FrmFind2.h"

#include <QCloseEvent>

#include "core/AppWindows.h"
#include "core/RunContext.h"
#include "entry/DataControl.h"
#include "entry/DataGrid.h"
#include "entry/MTFORM1.h"
#include "ui_FrmFind2.h"

namespace orv {

namespace {
void showEntryWindow() {
    if (QWidget* entry = appWindows().findEntryWindow()) {
        entry->show();
        entry->raise();
        entry->activateWindow();
    }
}
}  // namespace

FrmFind2::FrmFind2(QWidget* parent) : QWidget(parent, Qt::Window), ui(new Ui::FrmFind2) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    DataImage = new DataControl(QStringLiteral("DataImage"), this);
    DataImage->setDatabase(&run().cnData);
    // The results are read, never changed here.
    ui->DbGridGrantor->setDataControl(DataImage);
    ui->DbGridGrantor->setAllowAddNew(false);
    ui->DbGridGrantor->setAllowDelete(false);
    ui->DbGridGrantor->setAllowUpdate(false);
    ui->DbGridGrantor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(ui->DbGridGrantor, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { DbGridGrantor_DblClick(index.row()); });
    connect(ui->cmdReturn, &QPushButton::clicked, this, &FrmFind2::cmdReturn_Click);
}

FrmFind2::~FrmFind2() { delete ui; }

void FrmFind2::DbGridGrantor_DblClick(int row) {
    if (row < 0 || row >= DataImage->rowCount()) return;
    const QString number = DataImage->value(row, 0).toString();
    run().forms.get<MTFORM1>()->OpenFoundDocument(number);
    hide();
}

void FrmFind2::cmdReturn_Click() {
    showEntryWindow();
    hide();
}

void FrmFind2::closeEvent(QCloseEvent* e) {
    showEntryWindow();
    e->accept();
}

void RegisterLocateWindows() {
    appWindows().locateWindow = [] { return static_cast<QWidget*>(run().forms.get<FrmFind2>()); };
}

}  // namespace orv
