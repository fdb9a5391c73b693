// The entry window's location frame and quarter-quarter cells: the frame's
// A&dd, Ca&ncel, Sa&ve, Unl&ock/U&pdate and Delete, Copy Lot, the location
// grid and scroll bar, and the section panel's buttons and cells. The
// frame's boxes and cells are kept by LocationFrame; the rows are written by
// the LocationRows engine, under the window's entry key while a new
// document is entered.
#include "MTFORM1.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "core/AppWindows.h"
#include "core/Helpers.h"
#include "core/RunContext.h"
#include "core/Rights.h"
#include "entry/DataGrid.h"
#include "entry/DocumentStore.h"
#include "entry/LocationRows.h"
#include "platform/Dialogs.h"
#include "ui_MTFORM1.h"

namespace orv {

namespace {

const QString kUnlockCaption = QStringLiteral("Unl&ock");
const QString kUpdateCaption = QStringLiteral("U&pdate");

// Copy Lot, the township table button and the panel's two buttons.
void SetLocationTools(Ui::MTFORM1* ui, bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{ui->Command10, ui->command2, ui->CmdLegal, ui->CmdGrid})
        w->setEnabled(on);
}

}  // namespace

void MTFORM1::ConnectLocationFrame() {
    connect(ui->CMDAdd, &QPushButton::clicked, this, &MTFORM1::CMDAdd_Click);
    connect(ui->LocationCancel, &QPushButton::clicked, this, &MTFORM1::LocationCancel_Click);
    connect(ui->LocationSaveAdd, &QPushButton::clicked, this, &MTFORM1::LocationSaveAdd_Click);
    connect(ui->LocationSaveEdit, &QPushButton::clicked, this, &MTFORM1::LocationSaveEdit_Click);
    connect(ui->CMDDel, &QPushButton::clicked, this, &MTFORM1::CMDDel_Click);
    connect(ui->Command10, &QPushButton::clicked, this, &MTFORM1::Command10_Click);
    connect(ui->CmdLegal, &QPushButton::clicked, this, &MTFORM1::CmdLegal_Click);
    connect(ui->Command4, &QPushButton::clicked, this, &MTFORM1::Command4_Click);
    location_->onCellClick = [this](int i) { Labels1_Click(i); };
    location_->onQuarterClick = [this](int first) { LabelQuarter_Click(first); };

    // The location grid is a view of the rows: the frame's buttons change them.
    DataGrid* grid = ui->DBGrid1;
    grid->setAllowAddNew(false);
    grid->setAllowDelete(false);
    grid->setAllowUpdate(false);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setShownColumns({"Lot", "Block", "City", "Subdivision", "Twp", "Rge", "Sec", "Legal", "Pin", "Geo", "CoS",
                           "Sort", "LegalLong"});
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) { DBGrid1_RowColChange(current.row()); });
    connect(grid, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { DBGrid1_DblClick(index.row()); });
}

// ---------------------------------------------------------------- the frame's state

// A row is being added (A&dd pressed: its Sa&ve shown, A&dd hidden) or
// edited (Unl&ock pressed: the button reads U&pdate).
bool MTFORM1::LocationRowEdited() const {
    const bool adding = !ui->LocationSaveAdd->isHidden() && ui->CMDAdd->isHidden();
    const bool editing = !ui->LocationSaveEdit->isHidden() && ui->LocationSaveEdit->text() != kUnlockCaption;
    return adding || editing;
}

void MTFORM1::ShowLocationButtons(bool browsing) {
    ui->CMDAdd->setVisible(browsing);
    ui->LocationSaveAdd->setVisible(!browsing);
    ui->LocationSaveEdit->setVisible(browsing);
    ui->CMDDel->setVisible(browsing);
    ui->LocationCancel->setVisible(!browsing);
}

// The number the frame's rows are written under: the entry key while a new
// document is entered, else the shown document's number.
QString MTFORM1::LocationOwner() const { return RowOwner(); }

// A saved document whose rows changed goes out again with the next export.
void MTFORM1::MarkLocationsChanged() {
    if (recordState() == kStateNew) return;
    RunOnData([&] { MarkDocChanged(ui->TextRNumber->text().trimmed()); });
}

// The document's rows read again and shown at `position` (0: the last).
void MTFORM1::ReloadLocations(int position) {
    const QString owner = LocationOwner();
    RowSet rows;
    if (!RunOnData([&] { rows = ReadLocationRows(run().cnData, owner); })) return;
    const int at = position > 0 ? position : rows.size();
    DataLocation->show(LocationSource(RowOrder::Stored), {owner}, rows);
    location_->showRowsAt(LocationRowsOf(rows), at);
    if (!rows.isEmpty()) SelectLocationRow(std::clamp(at, 1, rows.size()) - 1);
}

// The data source's current row and the grid's line, without the grid's
// row change showing it again.
void MTFORM1::SelectLocationRow(int index) {
    DataLocation->setCurrentIndex(index);
    const QSignalBlocker block(ui->DBGrid1->selectionModel());
    ui->DBGrid1->setCurrentIndex(ui->DBGrid1->model()->index(index, 0));
    ui->DBGrid1->viewport()->update();
}

// A button pressed by its access key leaves the focus where it was. Taken
// from the number box, it takes the focus first, as a click on it would, so
// that the box is left (and the number in it loaded) before the command acts
// rather than at the clerk's next move, over what the command did. False
// when the box kept the focus (the number was refused) or the load took the
// button away.
bool MTFORM1::LeaveNumberBoxFor(QWidget* button) {
    if (!ui->TextRNumber->hasFocus() || !button->isVisibleTo(this) || !button->isEnabled()) return true;
    button->setFocus(Qt::ShortcutFocusReason);
    return !ui->TextRNumber->hasFocus() && button->isVisibleTo(this) && button->isEnabled();
}

// ---------------------------------------------------------------- A&dd and Ca&ncel

void MTFORM1::CMDAdd_Click() {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("CMDAdd"))) return;
    if (!LeaveNumberBoxFor(ui->CMDAdd)) return;
    if (!CheckDepartment()) return;
    SaveMenuState();
    ApplyMenuState(LocationMenuState);
    SetLocationBoxesEnabled(true);
    SetLocationTools(ui, true);
    if (ui->LocRefresh->isChecked()) location_->clearPlaceBoxes();
    location_->clearRowOwnBoxes();
    ShowLocationButtons(false);
    ui->TextPin->setFocus();
    location_->paint({});
}

void MTFORM1::LocationCancel_Click() {
    if (!LeaveNumberBoxFor(ui->LocationCancel)) return;
    ReloadLocations(1);
    ui->CmdLegal->setEnabled(false);
    ui->CmdGrid->setEnabled(false);
    RestoreMenuState();
    ShowLocationButtons(true);
    ui->TextPin->setFocus();
}

// ---------------------------------------------------------------- Sa&ve, Unl&ock, U&pdate

void MTFORM1::LocationSaveAdd_Click() {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("LocationSaveAdd"))) return;
    if (!LeaveNumberBoxFor(ui->LocationSaveAdd)) return;
    if (ui->TextRNumber->text().isEmpty()) {
        MsgBox(QStringLiteral("Please Enter a Receiving Number"), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("Title"), this);
        ui->TextRNumber->setFocus();
        return;
    }
    // A row the database refuses is reported; the frame keeps what was typed.
    const LocationRow typed = location_->typed();
    const QString owner = LocationOwner();
    if (!RunOnData([&] { AddLocationRow(run().cnData, owner, typed); })) return;
    MarkLocationsChanged();
    ReloadLocations(0);
    ShowLocationButtons(true);
    SetLocationBoxesEnabled(false);
    ui->CmdLegal->setEnabled(false);
    ui->CmdGrid->setEnabled(false);
    ui->LocationSaveEdit->setText(kUnlockCaption);
    RestoreMenuState();
}

void MTFORM1::LocationSaveEdit_Click() {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("LocationSaveEdit"))) return;
    if (!LeaveNumberBoxFor(ui->LocationSaveEdit)) return;
    if (!CheckDepartment()) return;
    if (ui->LocationSaveEdit->text() == kUnlockCaption) {
        SaveMenuState();
        ApplyMenuState(LocationMenuState);
        SetLocationBoxesEnabled(true);
        ui->LocationSaveEdit->setText(kUpdateCaption);
        SetLocationTools(ui, true);
        ui->CMDAdd->setEnabled(false);
        ui->CMDDel->setEnabled(false);
        return;
    }
    // The shown row takes the boxes; a row the database refuses is reported
    // and the frame stays in editing with what was typed.
    const qint64 id = DataLocation->eof() ? -1 : DataLocation->rowId(DataLocation->currentIndex());
    const int index = DataLocation->currentIndex();
    const LocationRow typed = location_->typed();
    if (id >= 0 && !RunOnData([&] { UpdateLocationRow(run().cnData, id, typed); })) return;
    RestoreMenuState();
    MarkLocationsChanged();
    if (id >= 0) {
        // The grid shows the stored values; the counter and the row stay.
        const QString counter = ui->LocCnt->text();
        RowSet rows;
        if (RunOnData([&] { rows = ReadLocationRows(run().cnData, LocationOwner()); })) {
            DataLocation->show(LocationSource(RowOrder::Stored), {LocationOwner()}, rows);
            SelectLocationRow(index);
        }
        ui->LocCnt->setText(counter);
    }
    SetLocationBoxesEnabled(false);
    SetLocationTools(ui, false);
    ui->CMDAdd->setEnabled(true);
    ui->CMDDel->setEnabled(true);
    ui->LocationSaveEdit->setText(kUnlockCaption);
}

// ---------------------------------------------------------------- Delete

void MTFORM1::CMDDel_Click() {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("CMDDel"))) return;
    if (!LeaveNumberBoxFor(ui->CMDDel)) return;
    if (LocationRowEdited()) return;
    if (!CheckDepartment()) return;
    if (MsgBox(QStringLiteral("Delete this Record?"), MsgButtons::YesNo, MsgIcon::None, std::nullopt, this) !=
        MsgResult::Yes)
        return;
    const qint64 id = DataLocation->eof() ? -1 : DataLocation->rowId(DataLocation->currentIndex());
    if (id >= 0 && !RunOnData([&] { DeleteLocationRow(run().cnData, id); })) return;
    MarkLocationsChanged();
    ReloadLocations(1);
}

// ---------------------------------------------------------------- Copy Lot

void MTFORM1::Command10_Click() {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("Command10"))) return;
    if (!LeaveNumberBoxFor(ui->Command10)) return;
    const CopyLotRange range = ReadCopyLot(ui->TextLot->text(), ui->LotAdd->text());
    if (!range.valid) {
        MsgBox(kCopyLotRefused, MsgButtons::OK, MsgIcon::Exclamation, std::nullopt, this);
        return;
    }
    if (MsgBox(CopyLotQuestion(range), MsgButtons::YesNo, MsgIcon::None, std::nullopt, this) != MsgResult::Yes)
        return;
    if (ui->TextRNumber->text().isEmpty()) {
        MsgBox(QStringLiteral("Please Enter a Receiving Number"), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("Title"), this);
        ui->TextRNumber->setFocus();
        return;
    }
    const CopyLotResult done = CopyLots(run().cnData, LocationOwner(), location_->typed(), range);
    if (done.error) {
        const QString text = done.error->kind() == DbError::Kind::Busy
                                 ? QStringLiteral("The data folder is busy: %1 of the lots were added.").arg(done.stored)
                                 : done.error->description();
        MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, std::nullopt, this);
    }
    if (done.stored > 0) MarkLocationsChanged();
    ReloadLocations(0);
    RestoreMenuState();
    ShowLocationButtons(true);
    ui->LotAdd->clear();
}

// ---------------------------------------------------------------- the grid and the scroll bar

// The location scroll bar: shows the row at its value, with its cells. It
// does not move while a row is added or edited.
void MTFORM1::ShowLocationRow() {
    if (!ui->FrameLocation->isVisibleTo(this)) return;
    if (LocationRowEdited()) {
        const QSignalBlocker block(ui->VScroll3);
        ui->VScroll3->setValue(ui->LocCnt->text().toInt());
        return;
    }
    const int position = ui->VScroll3->value();
    if (location_->showAt(LocationRowsShown(), position)) SelectLocationRow(position - 1);
}

// Another line of the grid: its row in the boxes and on the cells; the
// counter shows the scroll bar's value. While a row is added or edited the
// grid stays on the row shown.
void MTFORM1::DBGrid1_RowColChange(int row) {
    if (!ui->FrameLocation->isVisibleTo(this)) return;
    if (LocationRowEdited()) {
        if (!DataLocation->eof()) SelectLocationRow(DataLocation->currentIndex());
        return;
    }
    if (row >= 0 && row < DataLocation->rowCount()) {
        DataLocation->setCurrentIndex(row);
        const QList<LocationRow> rows = LocationRowsShown();
        location_->fill(rows.at(row));
    }
    ui->LocCnt->setText(QString::number(ui->VScroll3->value()));
    location_->paint(Aliquot::LegalToCells(ui->TextLegal->text()));
}

// A double click puts the counter and the scroll bar on the clicked line.
void MTFORM1::DBGrid1_DblClick(int row) {
    if (!ui->FrameLocation->isVisibleTo(this)) return;
    if (LocationRowEdited() || row < 0 || row >= DataLocation->rowCount()) return;
    const QList<LocationRow> rows = LocationRowsShown();
    location_->showRowsAt(rows, row + 1);
    SelectLocationRow(row);
}

QList<LocationRow> MTFORM1::LocationRowsShown() const {
    if (!DataLocation->isOpen()) return {};
    RowSet rows;
    rows.columns = DataLocation->columns();
    for (int i = 0; i < DataLocation->rowCount(); ++i) {
        QVariantList values;
        for (int c = 0; c < rows.columns.size(); ++c) values << DataLocation->value(i, c);
        rows.rows << values;
        rows.rowIds << DataLocation->rowId(i);
    }
    return LocationRowsOf(rows);
}

// ---------------------------------------------------------------- the section panel

void MTFORM1::Labels1_Click(int i) {
    if (i == 0) {
        LabelQuarter_Click(0);
        return;
    }
    Aliquot::Cells cells = location_->markedCells();
    cells.toggle(i);
    location_->paint(cells);
}

// A quarter's mark (its first cell) or the centre mark (0): the first cell
// decides whether all of them are picked or cleared.
void MTFORM1::LabelQuarter_Click(int first) {
    const Aliquot::Cells part = first == 0 ? Aliquot::Cells::all() : Aliquot::Cells::range(first, first + 3);
    Aliquot::Cells cells = location_->markedCells();
    const bool clear = location_->marked(first == 0 ? 1 : first);
    if (clear) cells = Aliquot::Cells(cells.bits() & ~part.bits());
    else cells.add(part);
    location_->paint(cells);
}

void MTFORM1::CmdLegal_Click() {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("CmdLegal"))) return;
    ui->TextLegal->setText(Aliquot::CellsToLegal(location_->markedCells(), run().sCountyName));
}

void MTFORM1::CmdGrid_Click() {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("CmdGrid"))) return;
    location_->paint(Aliquot::LegalToCells(ui->TextLegal->text()));
}

void MTFORM1::Command4_Click() {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("CmdLegal"))) return;
    location_->paint({});
    ui->TextLegal->clear();
}

bool MTFORM1::CellMarked(int i) const { return location_->marked(i); }

Aliquot::Cells MTFORM1::MarkedCells() const { return location_->markedCells(); }

}  // namespace orv
