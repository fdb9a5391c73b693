// The entry window's party and relation grids: the completion of a row the
// clerk types into them, the renumbering of a side after a delete, and the
// Add buttons of the common name file. A new document's rows are written
// under the window's entry key, a saved document's under its number.
#include "MTFORM1.h"

#include <QHeaderView>

#include "core/AppWindows.h"
#include "core/Busy.h"
#include "core/Rights.h"
#include "core/RunContext.h"
#include "entry/CommonNames.h"
#include "entry/DataGrid.h"
#include "entry/DocumentStore.h"
#include "entry/Relations.h"
#include "ui_MTFORM1.h"

namespace orv {

namespace {
constexpr int kPartyNameLength = 70;
}  // namespace

void MTFORM1::ConnectGridRows() {
    for (const PartySide side : {PartySide::Grantor, PartySide::Grantee}) {
        DataGrid* grid = PartyGrid(side);
        grid->beforeCommit = [this, side](CellCommit& c) { return CommitPartyCell(side, c); };
        grid->afterDelete = [this, side] { RenumberParties(side); };
        grid->setCellTextLimit(kPartyNameLength);
        grid->setEditorTabFollowsGrid(true);
        // Selecting rows or columns (on the headers, which take no focus)
        // brings the focus into the grid.
        for (QHeaderView* header : {grid->verticalHeader(), grid->horizontalHeader()})
            connect(header, &QHeaderView::sectionPressed, grid, [grid] {
                if (QApplication::focusWidget() != grid && !grid->isAncestorOf(QApplication::focusWidget()))
                    grid->setFocus(Qt::MouseFocusReason);
            });
    }
    connect(ui->command1, &QPushButton::clicked, this, &MTFORM1::command1_Click);
    connect(ui->Command6, &QPushButton::clicked, this, &MTFORM1::Command6_Click);
}

// The commands that act on the document, or leave it, first commit a name
// still being typed into a party grid (or kept there), so that it is
// neither lost nor written without its copies. Connected before the
// commands' own handlers, so that it runs first.
void MTFORM1::ConnectPartyCommits() {
    for (QAction* a : {ui->MenuSaveAdd, ui->MenuNew, ui->Exit, ui->menuDelete, ui->MenuCopyFrom,
                       ui->MenuCopyPrevious, ui->menuFind, ui->MenuLocate})
        connect(a, &QAction::triggered, this, &MTFORM1::CommitPartyEdits);
    for (QPushButton* b : {ui->cmdNext, ui->CMDPrevious})
        connect(b, &QPushButton::clicked, this, &MTFORM1::CommitPartyEdits);
}

void MTFORM1::CommitPartyEdits() {
    for (const PartySide side : {PartySide::Grantor, PartySide::Grantee}) {
        DataGrid* grid = PartyGrid(side);
        grid->commitOpenEditor();
        grid->commitPendingEdit();
    }
}

DataGrid* MTFORM1::PartyGrid(PartySide side) const {
    return side == PartySide::Grantor ? ui->DbGridGrantor : ui->DBGridGrantee;
}

QString MTFORM1::RowOwner() const {
    return recordState() == kStateNew ? entryKey_ : ui->TextRNumber->text().trimmed();
}

CommitOutcome MTFORM1::CommitPartyCell(PartySide side, CellCommit& c) {
    if (IsReadOnlyUser()) return CommitOutcome::Refuse;
    DataGrid* grid = PartyGrid(side);
    DataControl* source = side == PartySide::Grantor ? DataGrantor : DataGrantee;
    const QPushButton* lookup = side == PartySide::Grantor ? ui->optLook1 : ui->optLook2;
    PartyBoxes boxes;
    boxes.number = ui->TextRNumber->text();
    boxes.owner = RowOwner();
    boxes.type = ui->ListType->currentText();
    boxes.recDate = ui->TextRecDate->text();
    boxes.book = ui->RBook->text();
    boxes.page = ui->RPage->text();
    boxes.today = run().clock->today();
    // A new row joins the rows the grid shows for the document.
    if (c.newRow && !boxes.number.trimmed().isEmpty() && !boxes.type.trimmed().isEmpty() &&
        source->recordParams() != Params{boxes.owner}) {
        source->setRecordSource(source->recordSource(), {boxes.owner});
        source->refreshQuietly();
    }
    const PartyCompletion done =
        CompletePartyRow(side, c.value.toString(), lookup->isChecked(), boxes, source->rowCount(), c.values);
    switch (done) {
    case PartyCompletion::AwaitLookup:
        // The name comes from the lookup list.
        return CommitOutcome::Refuse;
    case PartyCompletion::NumberOrTypeMissing:
        MsgBox(kPartyNumberTypeMessage, MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
        if (side == PartySide::Grantee) {
            // The grantee grid keeps the typed name until the number and type are there.
            ui->TextRNumber->setFocus();
            return CommitOutcome::Keep;
        }
        // The typed name is dropped; the focus goes to the box to fill, the
        // instrument box when both are empty (straight there, so that the
        // number box's own check is not started on the way).
        grid->setFocus();
        if (ui->ListType->currentText().trimmed().isEmpty()) ui->ListType->setFocus();
        else if (ui->TextRNumber->text().trimmed().isEmpty()) ui->TextRNumber->setFocus();
        return CommitOutcome::Refuse;
    case PartyCompletion::NameMissing:
        grid->setTabKeyNavigation(false);
        MsgBox(SideRules(side).nameMessage, MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
        grid->setFocus();
        return CommitOutcome::Refuse;
    case PartyCompletion::Completed: break;
    }
    // After the first completed name Tab leaves the grid again.
    grid->setTabKeyNavigation(false);
    return CommitOutcome::Write;
}

// After a delete the side's positions run 1..n again, in the order shown.
void MTFORM1::RenumberParties(PartySide side) {
    DataControl* source = side == PartySide::Grantor ? DataGrantor : DataGrantee;
    try {
        RetryWhileBusy(this, [&] { RenumberSide(*source); });
    } catch (const DbError& e) {
        MsgBox(e.description(), MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
    }
    // The rows as they are stored now (a refused renumbering changed nothing).
    source->refreshQuietly();
}

// ---------------------------------------------------------------- the common name file

void MTFORM1::command1_Click() { AddToCommonNames(PartySide::Grantor); }
void MTFORM1::Command6_Click() { AddToCommonNames(PartySide::Grantee); }

// "Add" beside a grid: the name in the grid's current cell, as typed, joins
// the common name file after a duplicate test and a question.
void MTFORM1::AddToCommonNames(PartySide side) {
    if (CommandWithheld(RightsWindow::Entry,
                        side == PartySide::Grantor ? QStringLiteral("command1") : QStringLiteral("Command6")))
        return;
    DataGrid* grid = PartyGrid(side);
    const QString name = grid->currentCellText();
    if (name.isEmpty()) {
        MsgBox(kBlankCommonName, MsgButtons::OK, MsgIcon::None, std::nullopt, this);
        grid->setFocus();
        return;
    }
    Database& db = run().cnData;
    try {
        bool listed = false;
        if (!RetryWhileBusy(this, [&] { listed = CommonNameListed(db, name); })) return;
        if (listed) {
            MsgBox(kCommonNameListed, MsgButtons::OK, MsgIcon::None, std::nullopt, this);
            return;
        }
        if (MsgBox(CommonNameQuestion(grid->currentCellText()), MsgButtons::YesNo, MsgIcon::None, std::nullopt,
                   this) != MsgResult::Yes)
            return;
        const QString added = grid->currentCellText();
        RetryWhileBusy(this, [&] { AddCommonName(db, added); });
    } catch (const DbError& e) {
        // Not added: the clerk is told why.
        MsgBox(e.description(), MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
    }
}

// ---------------------------------------------------------------- the relation grid

bool MTFORM1::CompleteRelateRow(QVariantMap& row) {
    if (IsReadOnlyUser()) return false;
    const QString number = ui->TextRNumber->text().trimmed();
    if (number.isEmpty() || ui->ListType->currentText().isEmpty()) {
        MsgBox(QStringLiteral("Please Enter a Valid Document Number and Type"), MsgButtons::OK,
               MsgIcon::Exclamation, QString(), this);
        ui->TextRNumber->setFocus();
        return false;
    }
    const QString owner = RowOwner();
    if (DataGridRelate->recordParams() != Params{owner}) {
        DataGridRelate->setRecordSource(RelateSource(), {owner});
        DataGridRelate->refreshQuietly();
    }
    row[QStringLiteral("RelateToPage")] = RelatePage(row.value(QStringLiteral("RelateToPage")).toString());
    for (const char* cell : {"RelateToBook", "RelateToPage", "RelateToNumber"})
        if (row.value(QLatin1String(cell)).toString().isEmpty()) row[QLatin1String(cell)] = QStringLiteral("");
    row[QStringLiteral("RNumber")] = owner;
    row[QStringLiteral("RBook")] = ui->RBook->text();
    row[QStringLiteral("RPage")] = ui->RPage->text();
    return true;
}

}  // namespace orv
