// The section picker of the Legal search: a section's 16 quarter-quarter
// cells, toggles for each quarter and the whole section, "<< Legal" (cells to
// the Legal box), "Grid >>" (the Legal box to cells) and Clear. A cell is
// selected when its fill is yellow; the Locate command reads only the box.
#include <QPushButton>

#include "core/Helpers.h"
#include "entry/Aliquot.h"
#include "locate/FrmFind2.h"
#include "platform/Screen.h"
#include "ui_FrmFind2.h"

namespace orv {

namespace {

// Yellow is the only mark of a selected cell: CellSelected compares the stored fill with it.
const QColor kSelected(255, 255, 0);
// A cell painted unselected takes the palette's button colour instead; both it and this grey count
// as unselected.
const QColor kStart(0xC0, 0xC0, 0xC0);
// Each cell keeps its fill in this property, which CellSelected reads back instead of parsing the
// style sheet.
const char* kFill = "fill";

QPushButton* makeButton(QWidget* frame, const QString& name, const QString& text, const QRect& r) {
    auto* b = new QPushButton(text, frame);
    b->setObjectName(name);
    b->setGeometry(r);
    b->setFocusPolicy(Qt::NoFocus);
    // "<< Legal" in its 735 twips.
    if (!text.isEmpty()) FitCaption(b, r.width() - 6);
    return b;
}

// The code of each single cell, as the aliquot table names it.
QString cellCode(int cell) {
    // The first token that covers exactly this one cell wins. If none does, the code is empty.
    for (const Aliquot::Token& t : Aliquot::tokens())
        if (t.cells.count() == 1 && t.cells.has(cell)) return t.code;
    return {};
}

}  // namespace

void FrmFind2::BuildPicker() {
    QFrame* frame = ui->FrameSection;
    frame->setMinimumSize(Screen::size(2775, 2925));
    // Rows and columns use the same edges, so the grid is square; cellAt gives the cell number, 1
    // to 16, for each position.
    const int edges[] = {600, 1080, 1680, 2160};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            const int cell = Aliquot::cellAt(row, col);
            auto* b = makeButton(frame, QStringLiteral("Labels1(%1)").arg(cell), QString(),
                                 Screen::rect(edges[col], edges[row], 495, 495));
            // cells_ is indexed by cell number, and slot 0 is unused.
            cells_[cell] = b;
            b->setProperty(kFill, kStart);
            b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #404040; }")
                                 .arg(kStart.name()));
            connect(b, &QPushButton::clicked, this, [this, cell] { Labels1_Click(cell); });
        }
    const struct {
        const char* name;
        int left, top, size, firstCell;
    } toggles[] = {{"LabelNW", 960, 960, 255, 1},
                   {"LabelNE", 2040, 960, 255, 5},
                   {"LabelSE", 2040, 2040, 255, 9},
                   {"LabelSW", 960, 2040, 255, 13},
                   {"LabelAll", 1440, 1440, 375, 0}};
    for (const auto& t : toggles) {
        auto* b = makeButton(frame, QLatin1String(t.name), QString(), Screen::rect(t.left, t.top, t.size, t.size));
        b->setStyleSheet(QStringLiteral("QPushButton { background-color: #808080; border: 1px solid #404040; "
                                        "border-radius: %1px; }")
                             .arg(Screen::px(t.size) / 2));
        const int first = t.firstCell;
        // firstCell 0 marks the whole-section toggle. The quarters start at 1, 5, 9 and 13, each
        // covering four consecutive cell numbers.
        if (first) connect(b, &QPushButton::clicked, this, [this, first] { QuarterToggle(first); });
        else connect(b, &QPushButton::clicked, this, &FrmFind2::LabelAll_Click);
    }
    connect(makeButton(frame, QStringLiteral("CmdLegal"), QStringLiteral("<< Legal"), Screen::rect(720, 240, 735, 315)),
            &QPushButton::clicked, this, &FrmFind2::CmdLegal_Click);
    connect(makeButton(frame, QStringLiteral("CmdGrid"), QStringLiteral("Grid >>"), Screen::rect(1800, 240, 735, 315)),
            &QPushButton::clicked, this, &FrmFind2::CmdGrid_Click);
    connect(makeButton(frame, QStringLiteral("Command4"), QStringLiteral("Clear"), Screen::rect(1320, 2715, 615, 195)),
            &QPushButton::clicked, this, &FrmFind2::Command4_Click);
    // The toggles lie over the cells.
    for (int t = 0; t < 5; ++t) frame->findChild<QPushButton*>(QLatin1String(toggles[t].name))->raise();
}

bool FrmFind2::CellSelected(int cell) const {
    // A cell outside 1 to 16 counts as unselected, so cells_ is never read outside its cells.
    return cell >= 1 && cell <= 16 && cells_[cell]->property(kFill).value<QColor>() == kSelected;
}

void FrmFind2::PaintCell(int cell, bool selected) {
    const QColor fill = selected ? kSelected : palette().color(QPalette::Button);
    cells_[cell]->setProperty(kFill, fill);
    cells_[cell]->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: 1px solid #404040; }").arg(fill.name()));
}

void FrmFind2::Labels1_Click(int cell) { PaintCell(cell, !CellSelected(cell)); }

// The quarter's first cell decides for all four.
void FrmFind2::QuarterToggle(int firstCell) {
    // With cell 1 selected and cells 2 to 4 not, select is false and all four end up unselected.
    const bool select = !CellSelected(firstCell);
    for (int c = firstCell; c < firstCell + 4; ++c) PaintCell(c, select);
}

void FrmFind2::LabelAll_Click() {
    // Cell 1 decides for all sixteen in the same way.
    const bool select = !CellSelected(1);
    for (int c = 1; c <= 16; ++c) PaintCell(c, select);
}

void FrmFind2::Command4_Click() {
    for (int c = 1; c <= 16; ++c) PaintCell(c, false);
    // Besides the cells, Clear empties the Legal and Tract boxes, City, SubDivision and the lot,
    // block, township, range and section boxes; LotEnd is left as it is.
    for (QLineEdit* box : {ui->TextLegal, ui->Tract}) box->clear();
    ui->Text1->setEditText(QString());
    ui->Text2->setEditText(QString());
    for (QLineEdit* box : {ui->lot, ui->block, ui->twp, ui->rge, ui->sec}) box->clear();
}

// Single-cell codes only, in cell order; halves and quarters are never formed.
void FrmFind2::CmdLegal_Click() {
    QStringList codes;
    for (int c = 1; c <= 16; ++c)
        if (CellSelected(c)) codes << cellCode(c);
    // All sixteen cells give "ALL". No cell selected gives an empty box.
    ui->TextLegal->setText(codes.size() == 16 ? QStringLiteral("ALL") : codes.join(','));
}

void FrmFind2::CmdGrid_Click() {
    // The box is read with the basic token set. Every cell not in the result is painted
    // unselected, so Grid replaces the whole picker state.
    const Aliquot::Cells cells = Aliquot::LegalToCells(ui->TextLegal->text(), Aliquot::TokenSet::Basic);
    for (int c = 1; c <= 16; ++c) PaintCell(c, cells.has(c));
}

}  // namespace orv
