// The Locate window's shell: its load (rights, captions, lists), its size,
// its two views, the Clear buttons, and opening a found document in the
// entry window.
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>

#include "core/AppWindows.h"
#include "core/RunContext.h"
#include "core/Settings.h"
#include "entry/DataControl.h"
#include "entry/DataGrid.h"
#include "entry/MTFORM1.h"
#include "locate/FlexGrid.h"
#include "locate/FrmFind2.h"
#include "platform/Screen.h"
#include "ui_FrmFind2.h"

namespace orv {

namespace {

void showEntryWindow() {
    // When no entry window is found, nothing is shown.
    if (QWidget* entry = appWindows().findEntryWindow()) {
        entry->show();
        entry->raise();
        entry->activateWindow();
    }
}

// A load step that fails is passed over; the next one runs.
template <class F> void loadStep(F&& step) {
    // Only a database error is passed over; any other exception leaves the load.
    try {
        step();
    } catch (const DbError&) {
    }
}

void fillList(QComboBox* box, const QString& sql, const Params& params = {}) {
    // clear() empties the edit text too, so the typed text is kept and put back with no item
    // selected.
    const QString typed = box->currentText();
    box->clear();
    for (const auto& r : run().cnData.select(sql, params)) box->addItem(r.value(0).toString());
    box->setCurrentIndex(-1);
    box->setEditText(typed);
}

}  // namespace

void FrmFind2::LoadWindow() {
    ui->frmFind->show();
    const QString user = run().sUserName;
    bool printAllowed = true;
    loadStep([&] {
        // Printing is off only for the read-only user when the preference reads NO in any case; a
        // failed read leaves it on.
        printAllowed = !(user == kReadOnlyUser &&
                         GetPref(QStringLiteral("ALLOWRESTRICTEDPRINT")).toUpper() == QLatin1String("NO"));
    });
    // The menus are found by object name; a missing one is passed over.
    if (auto* print = menuBar_->findChild<QMenu*>(QStringLiteral("MenuPrint")))
        print->menuAction()->setEnabled(printAllowed);
    if (auto* file = menuBar_->findChild<QMenu*>(QStringLiteral("File")))
        file->menuAction()->setEnabled(user.toUpper() != QLatin1String("VISITORS"));
    loadStep([&] {
        const Row option = OptionRow(run().cnData, QStringLiteral("GRIDLBL1"));
        // The label keeps its caption when the option row is missing or its value is Null.
        if (!option.isEmpty() && !option.value(QStringLiteral("OptVal")).isNull())
            ui->lblPin->setText(option.value(QStringLiteral("OptVal")).toString());
    });
    loadStep([&] { fillList(ui->DBList2, QStringLiteral("SELECT Instrument FROM instrument ORDER BY Instrument, rowid")); });
    loadStep([&] { fillList(ui->Text1, QStringLiteral("SELECT City FROM City ORDER BY City, rowid")); });
    loadStep([&] { ReloadSubdivisions(); });
    ui->srchOpt1->setFocus();
}

void FrmFind2::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The sizes are in twips, the menu bar's height left out: a client area of 10000 by 8000 twips
    // gives the grid 9700 by 7600. At or below 300 wide or 400 high the grid keeps its last size.
    const int width = Screen::twips(e->size().width());
    const int height = Screen::twips(e->size().height() - (menuBar_ ? menuBar_->height() : 0));
    if (width > 300 && height > 400) ui->GridLegal->setFixedSize(Screen::size(width - 300, height - 400));
}

void FrmFind2::closeEvent(QCloseEvent* e) {
    // Closing with the entry window shows nothing again.
    auto* entry = run().forms.find<MTFORM1>();
    if (!entry || !entry->isUnloading()) showEntryWindow();
    ui->frmFind->hide();
    e->accept();
}

void FrmFind2::ResetCriteria() {
    ui->Check1->setChecked(false);
    // Each box is enabled again but not repainted; lists keep their items and lose only the typed
    // text.
    for (QWidget* box :
         std::initializer_list<QWidget*>{ui->StartName, ui->StartDate, ui->EndDate, ui->GrantorEnd, ui->GranteeStart,
                                         ui->GranteeEnd, ui->DBList2, ui->Book, ui->Page, ui->Tract, ui->lot,
                                         ui->LotEnd, ui->block, ui->twp, ui->rge, ui->sec, ui->TextLegal, ui->StartDoc,
                                         ui->EndDoc, ui->Text1, ui->Text2, ui->BooKEnd, ui->PageEnd}) {
        box->setEnabled(true);
        if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->clear();
        else if (auto* list = qobject_cast<QComboBox*>(box)) list->setEditText(QString());
    }
}

void FrmFind2::command1_Click() {
    // Clears city and subdivision; Command7 clears only subdivision, command2 only instrument.
    ui->Text1->setEditText(QString());
    ui->Text2->setEditText(QString());
}

void FrmFind2::Command7_Click() { ui->Text2->setEditText(QString()); }

void FrmFind2::command2_Click() { ui->DBList2->setEditText(QString()); }

// The number goes to the entry window's number box; the box's own load
// shows the document (or reports that it is gone).
void FrmFind2::OpenFound(const QString& number) {
    // The Locate window hides after the hand-over, whatever the entry window then shows.
    run().forms.get<MTFORM1>()->OpenFoundDocument(number, kStateEditing);
    hide();
}

void FrmFind2::DbGridGrantor_DblClick(int row) {
    // Column 0 of the related-documents image holds the number; rows outside it are passed over.
    if (row < 0 || row >= DataImage->rowCount()) return;
    OpenFound(DataImage->value(row, 0).toString());
}

void FrmFind2::GridLegal_DblClick(int row) {
    // Row 0 is the captions row and the fixed rows are headers; column 1 holds the document
    // number.
    if (row < ui->GridLegal->fixedRows() || row < 1 || row >= ui->GridLegal->rows()) return;
    OpenFound(ui->GridLegal->textMatrix(row, 1));
}

void FrmFind2::cmdReturn_Click() {
    showEntryWindow();
    hide();
}

void FrmFind2::MenuSelect_Click() {
    // The criteria frame alone is shown; the result grid keeps its rows for the next view.
    ui->frmFind->show();
    ui->GridLegal->hide();
    ui->DbGridGrantor->hide();
}

}  // namespace orv
