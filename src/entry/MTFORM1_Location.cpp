// The entry window's location frame and quarter-quarter cells: scrolling
// through a document's location rows and "<< Grid". The frame's boxes and
// cells are kept by LocationFrame; the rows by the location data source.
#include "MTFORM1.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "core/Rights.h"
#include "entry/DocumentStore.h"
#include "ui_MTFORM1.h"

namespace orv {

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
    QList<LocationRow> out = LocationRowsOf(rows);
    // The frame counts the rows as they stand in the source.
    for (int i = 0; i < out.size(); ++i) out[i].sort = i + 1;
    return out;
}

// The location scroll bar: shows the row at its value, with its cells.
void MTFORM1::ShowLocationRow() {
    if (!ui->FrameLocation->isVisibleTo(this)) return;
    const int position = ui->VScroll3->value();
    if (location_->showAt(LocationRowsShown(), position)) DataLocation->setCurrentIndex(position - 1);
}

void MTFORM1::CmdGrid_Click() {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("CmdGrid"))) return;
    Aliquot::Cells cells = location_->markedCells();
    cells.add(Aliquot::LegalToCells(ui->TextLegal->text()));
    location_->paint(cells);
}

bool MTFORM1::CellMarked(int i) const { return location_->marked(i); }

Aliquot::Cells MTFORM1::MarkedCells() const { return location_->markedCells(); }

}  // namespace orv
