// The entry window's side of the Copy window: a new document started from
// the names, legal rows and return-to block of the document shown, or those
// names and rows added to another saved document. The rows are IndexCopy's;
// this file steps the window.
//
// The Copy window stays open beside this one, so a command may find a new
// document being entered here: it asks about it first, as the window's other
// commands do, so that a copy never takes over or leaves behind another
// document's rows.
#include "MTFORM1.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/Busy.h"
#include "core/Rights.h"
#include "core/RunContext.h"
#include "entry/DataGrid.h"
#include "entry/DocumentFields.h"
#include "entry/IndexCopy.h"
#include "entry/Numbering.h"
#include "platform/Text.h"
#include "ui_MTFORM1.h"

namespace orv {

namespace {

// What the copy leaves as it was: the customer block and the exemption.
const QStringList kKeptByCopy = {QStringLiteral("CustId"),   QStringLiteral("custName"),   QStringLiteral("chkCustCrg"),
                                 QStringLiteral("custAdd1"), QStringLiteral("custAdd2"),   QStringLiteral("custAdd3"),
                                 QStringLiteral("chkExempt")};
const QStringList kReturnTo = {QStringLiteral("TextReturn"), QStringLiteral("TextAdd1"), QStringLiteral("TextAdd2"),
                               QStringLiteral("TextAdd3")};

}  // namespace

// A new document being entered here: Yes stays with it (the command ends),
// No gives it up. True when the command may go on.
bool MTFORM1::GivesUpNewDocumentForCopy() {
    CommitPartyEdits();
    if (recordState() != kStateNew) return true;
    if (KeepsNewDocument()) return false;
    GiveUpNewDocument();
    ShowNoDocument(false, false);
    return true;
}

// Empties the document's boxes (but the customer block and the exemption,
// and the return-to block when kept), the location frame and the cells, and
// points the child views at `owner`.
void MTFORM1::ClearForCopy(const QString& owner, bool keepReturnTo) {
    BindEmptyChildViews(owner);
    location_->paint({});
    location_->showForNewDocument();
    ui->FrameLocation->hide();
    const DocumentRecord empty;
    for (const DocumentField& f : DocumentFields()) {
        if (!f.box) continue;
        const QString box = QLatin1String(f.box);
        if (kKeptByCopy.contains(box) || (keepReturnTo && kReturnTo.contains(box))) continue;
        if (auto* c = qobject_cast<QComboBox*>(FindControl(this, box))) c->setCurrentIndex(-1);
        boxes_->show(f, empty);
    }
    ui->txtClasses->clear();
    ui->TextRecDate->setText(run().clock->now().date().toString(QStringLiteral("MM/dd/yyyy")));
}

// ---------------------------------------------------------------- into a new document

MTFORM1::CopyEnd MTFORM1::CopyToNewDocument(const IndexCopyChoice& choice) {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("Copy"))) return CopyEnd::StayOpen;
    if (RefusesWhileLocationEdited() || !GivesUpNewDocumentForCopy()) return CopyEnd::StayOpen;

    // The next number, book and first page, as Add proposes them (without
    // the office's rules of where the clerk starts). Read before the window
    // changes: a busy database that the clerk leaves for now changes nothing.
    NumberingInputs inputs;
    NumberProposal proposal;
    bool exists = false;
    if (!RunOnData([&] {
            inputs = ReadNumberingInputs(run().cnData, sCurrentDept);
            proposal = ProposeNumber(inputs);
            exists = !proposal.number.isEmpty() && NumberSaved(run().cnData, proposal.number);
        }))
        return CopyEnd::StayOpen;

    // The window emptied, in the state of a new document.
    ClearForCopy(entryKey_, choice.returnTo);
    ui->imgNDRIN->hide();
    ui->MenuSaveAdd->setEnabled(true);
    ui->menuDelete->setEnabled(false);
    setRecordState(kStateNew);
    SaveMenuState();
    SetMenuStateAdding();
    ShowStoredText(ui->RBook, proposal.book);
    ShowStoredText(ui->RPage, proposal.page);
    for (const QString& notice : ProposalNotices(proposal, inputs.length))
        MsgBox(notice, MsgButtons::OK, MsgIcon::None, std::nullopt, this);
    if (exists) {
        MsgBox(QStringLiteral("Document ") + proposal.number + QStringLiteral(" already exists!"), MsgButtons::OK,
               MsgIcon::None, std::nullopt, this);
        ui->TextRNumber->clear();
        FocusWithoutLoad(ui->TextRNumber);
        return CopyEnd::StayOpen;
    }

    // The rows of the document shown, under this window's entry key.
    const QString source = RTrim(ui->TextRNumber->text());
    ui->TextRNumber->setText(proposal.number);
    ui->TextRNumber->update();
    // The class list is the new document's own (none yet): its save never
    // writes the source's classes.
    sShownRNumber = proposal.number;
    RunOnData([&] { GetDocClassList(); });
    ui->txtClasses->clear();
    RunOnData([&] { CopyIntoNewDocument(run().cnData, source, entryKey_, choice); });

    for (DataControl* d : {DataGrantor, DataGrantee}) d->refreshQuietly();
    if (choice.legal) {
        // The first row in the frame, the rows in their positions.
        RowSet rows;
        RunOnData([&] { rows = ReadRowSet(run().cnData, LocationSource(RowOrder::Stored), {entryKey_}); });
        DataLocation->show(LocationSource(RowOrder::Stored), {entryKey_}, rows);
        location_->showFirst(LocationRowsOf(rows));
        if (!rows.isEmpty()) {
            DataLocation->setCurrentIndex(0);
            ui->LocationSaveAdd->hide();
            ui->LocationSaveEdit->show();
        }
    }
    for (DataGrid* g : {ui->DbGridGrantor, ui->DBGridGrantee}) g->setTabKeyNavigation(false);

    // Open for entry.
    SetDocumentBoxesEnabled(true);
    SetLocationBoxesEnabled(true);
    ui->LocationSaveEdit->setText(QStringLiteral("U&pdate"));
    activateWindow();
    // A number that does not fit is the clerk's to type.
    FocusWithoutLoad(proposal.number.isEmpty() ? static_cast<QWidget*>(ui->TextRNumber) : ui->TextDate);
    location_->paint({});
    return CopyEnd::Close;
}

// ---------------------------------------------------------------- onto another document

MTFORM1::CopyEnd MTFORM1::AppendToDocument(const IndexCopyChoice& choice, const QString& typedTarget) {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("Copy"))) return CopyEnd::StayOpen;
    if (RefusesWhileLocationEdited()) return CopyEnd::StayOpen;

    // The target is checked before anything changes.
    AppendTarget target;
    if (!RunOnData([&] { target = FindAppendTarget(run().cnData, typedTarget, ui->TextRNumber->text()); }))
        return CopyEnd::StayOpen;
    switch (target.status) {
    case AppendTarget::Status::Invalid:
        MsgBox(kAppendTargetInvalid, MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
        return CopyEnd::FocusTarget;
    case AppendTarget::Status::NotFound:
        MsgBox(kAppendTargetMissing, MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
        return CopyEnd::FocusTarget;
    case AppendTarget::Status::Found: break;
    }
    if (!GivesUpNewDocumentForCopy()) return CopyEnd::StayOpen;

    // The rows first: a refusal leaves the window and the Copy window as they were.
    const QString source = RTrim(ui->TextRNumber->text());
    if (!RunOnData([&] { orv::AppendToDocument(run().cnData, source, target.number, choice); }))
        return CopyEnd::StayOpen;

    // The window emptied, then the target loaded as leaving the number box loads it.
    ClearForCopy(QStringLiteral("0"), choice.returnTo);
    ui->MenuSaveAdd->setEnabled(true);
    ui->menuDelete->setEnabled(false);
    activateWindow();
    if (!ShowNumber(target.number)) {
        // The target could not be read: no document shows, and nothing of
        // the emptied window can be saved over the one shown before.
        shownRow_ = RowSet();
        sShownRNumber.clear();
        ResetChildViews();
        ShowNoDocument(false, false);
        return CopyEnd::Close;
    }
    if (ui->TextDate->isEnabled()) FocusWithoutLoad(ui->TextDate);
    location_->paint({});
    return CopyEnd::Close;
}

}  // namespace orv
