// The entry window's document commands: Add, the save command (save, unlock,
// update), leaving the number box (the load of a typed number, or the check
// of a new number while one is being added), and the boxes of the shown
// document.
//
// The numbering and the document store do the work on the database
// (Numbering, DocumentStore); this file moves values between the window's
// boxes and them, and steps the window's state around.
#include "MTFORM1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "core/AppWindows.h"
#include "core/Busy.h"
#include "core/Rights.h"
#include "core/RunContext.h"
#include "entry/DataGrid.h"
#include "entry/DocumentStore.h"
#include "entry/FeeLines.h"
#include "entry/Numbering.h"
#include "platform/Text.h"
#include "ui_MTFORM1.h"

namespace orv {

// ---------------------------------------------------------------- Add

void MTFORM1::MenuNew_Click() {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("MenuNew"))) return;
    // The frames of a new document, whatever the guard decides.
    ui->FrameCashBook->show();
    ui->FrameUCC->show();
    ui->FrmReturn->show();
    ui->FrameSection->hide();
    ui->FrameLocation->hide();

    // The unsaved-document guard.
    if (KeepsEditedDocument()) return;
    if (recordState() == kStateNew) {
        if (KeepsNewDocument()) return;
        AbandonNewDocument();
        return;
    }

    // The department's next number, book and first page. A busy database
    // that the clerk leaves for now leaves the window as it was.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    AddProposal proposal;
    try {
        if (!RetryWhileBusy(this, [&] { proposal = ProposeAdd(run().cnData, sCurrentDept, run().sCountyName); }))
            return;
    } catch (const DbError& e) {
        MsgBox(e.description(), MsgButtons::OK, MsgIcon::Exclamation, std::nullopt, this);
        return;
    }

    // The window opens for entry.
    SetDocumentBoxesEnabled(true);
    SetLocationBoxesEnabled(true);
    ui->chkExempt->setEnabled(true);
    ui->imgNDRIN->hide();
    UpdateEnableState();
    ui->LocationSaveEdit->setText(QStringLiteral("U&pdate"));
    // The document source stays on the last document of the department.
    DataDocument->setRecordSource(DocumentSource(), {proposal.lastDocNumber});
    DataDocument->refreshQuietly();
    ShowStoredText(ui->RBook, proposal.book);
    ShowStoredText(ui->RPage, proposal.page);
    for (const QString& notice : proposal.notices) MsgBox(notice, MsgButtons::OK, MsgIcon::None, std::nullopt, this);
    if (proposal.exists) {
        // The proposed number is saved already: the clerk types one.
        ui->TextRNumber->clear();
        ui->TextRNumber->setFocus();
        return;
    }
    ui->TextRNumber->setText(proposal.number);

    // The grids and the location frame on the window's entry key, under
    // which the new document's rows are written; the window blanked.
    ui->LocationSaveEdit->hide();
    ui->LocationSaveAdd->show();
    BindEmptyChildViews(entryKey_);
    location_->showForNewDocument();
    ClearWindowForAdd();
    ui->TextRecDate->setText(run().clock->now().date().toString(QStringLiteral("MM/dd/yyyy")));
    location_->paint({});

    ui->MenuSaveAdd->setEnabled(true);
    ui->menuDelete->setEnabled(false);
    setRecordState(kStateNew);
    AfterNewDoc();
    ui->frmCust->show();
    ui->frmRtn->hide();
    SaveMenuState();
    SetMenuStateAdding();
    for (DataGrid* g : {ui->DbGridGrantor, ui->DBGridGrantee}) g->setTabKeyNavigation(true);
    // Where the clerk starts; leaving the number box checks the proposed number.
    if (proposal.focusNumber) ui->TextRNumber->setFocus();
    else ui->TextDate->setFocus();
}

// No to "Document is not saved!": the rows this window wrote under the new
// number are deleted and the window waits for a number, with the save
// command disabled.
void MTFORM1::AbandonNewDocument() {
    GiveUpNewDocument();
    ShowNoDocument(true, false);
}

bool MTFORM1::DiscardUnsavedNumber() {
    Database& db = run().cnData;
    if (!db.isOpen()) return false;
    bool done = false;
    TakeBackReleaseMarks();
    try {
        done = RetryWhileBusy(this, [&] { AbandonEntry(db, entryKey_); });
    } catch (const DbError& e) {
        MsgBox(e.description(), MsgButtons::OK, MsgIcon::None, std::nullopt, this);
    }
    // Rows that could not be deleted stay behind under the old key; the
    // next document is entered under a new one, so that it never takes them.
    if (!done) entryKey_ = EntryKey::make(run().sComputerName, run().system->processId()).text();
    return done;
}

// Add's blanking of the document part (the number, book and page hold the
// proposal and stay).
void MTFORM1::ClearWindowForAdd() {
    boxes_->clear(ClearOnAdd);
    if (ui->CheckTime->isChecked()) {
        ui->TextTime->setInputMask(QString());
        ui->TextTime->clear();
    }
    SetPayQuietly(ui->PayOpt->isChecked());
}

// ---------------------------------------------------------------- the save command

void MTFORM1::MenuSaveAdd_Click() {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("MenuSaveAdd"))) return;
    if (recordState() == kStateLocked) UnlockDocument();
    else SaveDocumentBoxes();
}

void MTFORM1::UnlockDocument() {
    // A number typed into the box and not yet loaded (the box not left yet)
    // is loaded first: the window unlocks the document it shows, under the
    // number it shows, so that the update cannot write one document's
    // boxes over another's row.
    const QString typed = ui->TextRNumber->text().trimmed();
    if (!typed.isEmpty() && typed != sShownRNumber) {
        TextRNumber_LostFocus();
        if (recordState() != kStateLocked || sShownRNumber != typed) return;
    }
    bool allowed = false;
    if (!RetryWhileBusy(this, [&] { allowed = CheckDepartment(); }) || !allowed) return;
    SetDocumentBoxesEnabled(true);
    ui->chkExempt->setEnabled(true);
    ui->Command3->setEnabled(true);
    UpdateEnableState();
    setRecordState(kStateEditing);
    {
        // The unlock's own move out of the number box is no leaving of it:
        // the document just unlocked is not loaded (and locked) again.
        const bool was = inNumberBox_;
        inNumberBox_ = true;
        ui->TextDate->setFocus();
        inNumberBox_ = was;
    }
    SaveMenuState();
    SetMenuStateAdding();
}

void MTFORM1::SaveDocumentBoxes() {
    const bool isNew = recordState() == kStateNew;
    // An update writes the document being edited. Another number typed over
    // it and not left yet (so not loaded) gives way to the edited one, so
    // that the edits cannot land on another document's row.
    const QString typed = ui->TextRNumber->text().trimmed();
    if (!isNew && !typed.isEmpty() && !sShownRNumber.isEmpty() &&
        typed.compare(sShownRNumber, Qt::CaseInsensitive) != 0)
        ui->TextRNumber->setText(sShownRNumber);
    const DocumentRecord typedRecord = ReadBoxes();
    DocumentRecord rec;
    SaveOptions options;
    options.userName = run().sUserName;
    options.department = sCurrentDept;
    options.today = run().clock->today();
    options.confirmOutOfSequence = [this](const QString& question) {
        return MsgBox(question, MsgButtons::YesNo, MsgIcon::None, std::nullopt, this) == MsgResult::Yes;
    };
    if (isNew) options.entryKey = entryKey_;
    else options.shownRow = &shownRow_;
    SaveResult result;
    for (;;) {
        rec = typedRecord;
        BusyPointer busy;
        result = SaveDocument(run().cnData, rec, isNew ? SaveMode::New : SaveMode::Update, options);
        busy.end();
        if (result.status != SaveResult::Status::Busy) break;
        // Nothing was written; the window keeps what was typed.
        if (!AskRetryWhenBusy(this)) return;
    }
    if (!result.saved()) {
        // Nothing was written: the window keeps its state and what was typed.
        ShowNotice(result.notice);
        switch (result.focus) {
        case EntryField::TextDate:
            ui->MenuSaveAdd->setEnabled(true);
            ui->TextDate->setFocus();
            break;
        case EntryField::ListType: ui->ListType->setFocus(); break;
        case EntryField::TextRNumber: ui->TextRNumber->setFocus(); break;
        case EntryField::Amount: FocusUnreadableAmount(); break;
        case EntryField::None: break;
        }
        if (result.openInstrumentLookup) OpenInstrumentLookup();
        return;
    }

    // What the save filled in shows in the window, with the rows as it left them.
    boxes_->showChanged(typedRecord, rec);
    ShowSavedRows(result.shown);
    ChangeMenus([&] {
        AfterChangeDoc(result.shown);
        // Locked again.
        ui->MenuSaveAdd->setEnabled(true);
        ui->menuDelete->setEnabled(true);
    });
    SetDocumentBoxesEnabled(false);
    SetLocationBoxesEnabled(false);
    UpdateEnableState();
    setRecordState(kStateLocked);
    if (isNew) keyedReleaseMarks_.clear();
    if (isNew && appWindows().newDocumentSaved)
        appWindows().newDocumentSaved(this, options.entryKey, ui->TextRNumber->text().trimmed());
}

// After a save: the document row and its rows, now under its number (the
// party rows stamped).
void MTFORM1::ShowSavedRows(const ShownRows& shown) {
    const QString number = ui->TextRNumber->text().trimmed();
    shownRow_ = shown.document;
    DataDocument->show(DocumentSource(), {number}, shown.document);
    DataGrantor->show(PartySource(QStringLiteral("grantor"), RowOrder::Stored), {number}, shown.grantors);
    DataGrantee->show(PartySource(QStringLiteral("grantee"), RowOrder::Stored), {number}, shown.grantees);
    DataGridRelate->show(RelateSource(), {number}, shown.relations);
    DataLocation->show(LocationSource(RowOrder::Stored), {number}, shown.locations);
}

// ---------------------------------------------------------------- leaving the number box

void MTFORM1::TextRNumber_LostFocus() {
    // A message box or focus move inside the handler does not start it again.
    if (inNumberBox_ || !run().cnData.isOpen()) return;
    inNumberBox_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{inNumberBox_};
    if (recordState() == kStateNew) CheckTypedNewNumber();
    else LoadTypedNumber();
}

void MTFORM1::CheckTypedNewNumber() {
    TypedNumberOutcome outcome = TypedNumberOutcome::Accepted;
    try {
        const bool checked = RetryWhileBusy(this, [&] {
            outcome = CheckTypedNumber(run().cnData, ui->TextRNumber->text(), sCurrentDept,
                                       [this](const QString& text, MsgButtons buttons) {
                                           return MsgBox(text, buttons, MsgIcon::None, std::nullopt, this);
                                       });
        });
        if (!checked) return;
    } catch (const DbError& e) {
        MsgBox(e.description(), MsgButtons::OK, MsgIcon::Exclamation, std::nullopt, this);
        return;
    }
    switch (outcome) {
    case TypedNumberOutcome::Accepted: break;
    case TypedNumberOutcome::Exists:
        ui->TextRNumber->clear();
        ui->TextDate->setEnabled(true);
        ui->TextRNumber->setFocus();
        break;
    case TypedNumberOutcome::ChangeNumber: ui->TextRNumber->setFocus(); break;
    case TypedNumberOutcome::ClearBookPage:
        ui->RBook->clear();
        ui->RPage->clear();
        break;
    }
}

// The load of a typed number: one call of the document store reads the
// document and everything the window shows of it; the window only shows it.
void MTFORM1::LoadTypedNumber() {
    const QString boxText = ui->TextRNumber->text();
    if (boxText.isEmpty()) return;
    UnloadNeighbour(QStringLiteral("frmMain"));
    const QString state = recordState();
    const bool readOnly = IsReadOnlyUser();
    LoadResult loaded;
    try {
        const bool read = RetryWhileBusy(this, [&] {
            loaded = LoadDocument(run().cnData, boxText, readOnly);
            if (loaded.status == LoadResult::Status::NotFound && state == kStateFromLocate)
                loaded.shown = ReadShownRows(run().cnData, loaded.number);
        });
        if (!read) {
            // Left for now: the window goes on showing its document.
            ui->TextRNumber->setText(sShownRNumber);
            return;
        }
    } catch (const DbError& e) {
        MsgBox(e.description(), MsgButtons::OK, MsgIcon::Exclamation, std::nullopt, this);
        return;
    }
    const QString& number = loaded.number;
    if (loaded.status == LoadResult::Status::NotFound && (state == kStateEditing || state == kStateLocked)) {
        ShowNotice(loaded.notice);
        ui->TextRNumber->setText(sShownRNumber);
        ui->TextRNumber->setFocus();
        return;
    }
    // Another document shows (or, for a number that the Locate window found
    // and that is gone meanwhile, an empty document under it).
    shownRow_ = loaded.shown.document;
    DataDocument->show(DocumentSource(), {number}, loaded.shown.document);
    AfterChangeDoc(loaded.shown);
    run().sRestricted.clear();
    if (loaded.status == LoadResult::Status::Restricted) {
        run().sRestricted = QStringLiteral("YES");
        fldClear();
        ui->ListType->setEditText(loaded.record.type);
        // Nothing of the document's land shows either.
        DataLocation->setRecordSource(LocationSource(RowOrder::Stored), {QString()});
        DataLocation->refreshQuietly();
        location_->showNone();
        ShowNotice(loaded.notice);
        return;
    }

    ui->MenuSaveAdd->setEnabled(true);
    ShowDocument(loaded.record, loaded.shown);

    // Locked. The load passes the editing state on its way: the class
    // button is left as editing leaves it (the caption changes once, since
    // each change lays the menu bar out again).
    ui->menuDelete->setEnabled(!readOnly);
    ui->LocationSaveAdd->hide();
    ui->LocationSaveEdit->show();
    ui->TextDate->setEnabled(true);
    SetDocumentBoxesEnabled(false);
    ui->chkExempt->setEnabled(false);
    ui->frmRtn->show();
    ui->frmCust->hide();
    SetLocationBoxesEnabled(false);
    ui->cmdClass->setEnabled(false);   // UpdateEnableState() while editing
    setRecordState(kStateLocked);
    ui->LocationSaveEdit->setText(QStringLiteral("Unl&ock"));
    if (ui->FrameLocation->isVisibleTo(this)) {
        ui->MenuSaveAdd->setEnabled(false);
        ui->MenuNew->setEnabled(false);
        ui->menuDelete->setEnabled(false);
    }
    if (readOnly) {
        // The commands that change data stay withheld from the read-only user.
        static const char* const withheld[] = {
            "MenuSaveAdd", "MenuNew",   "menuDelete", "Copy",     "Tables",          "Command3",
            "MenuCertificates", "command2", "MenuFee", "MenuRtn", "MenuLien",        "command1",
            "Command6",    "Command12", "Command13",  "DocLabel1", "DocLabel2",      "RtnDate",
            "TextReturn",  "TextAdd1",  "TextAdd2",   "TextAdd3", "CMDAdd",          "CMDDel",
            "LocationSaveAdd", "LocationSaveEdit"};
        for (const char* name : withheld) SetControlEnabled(FindControl(this, QLatin1String(name)), false);
        SetGridEditing(false);
        if (appWindows().imageScreen)
            if (QWidget* screen = appWindows().imageScreen())
                for (const char* name : {"CMDImageAdd", "CMDImageDel", "CMDImageSaveAdd", "CMDImageSaveEdit",
                                         "MainFile", "MenuADF", "command1", "command2", "Command3"})
                    SetControlEnabled(FindControl(screen, QLatin1String(name)), false);
    }
}

// ---------------------------------------------------------------- boxes and records

DocumentRecord MTFORM1::ReadBoxes() const {
    DocumentRecord r;
    r.rNumber = ui->TextRNumber->text();
    boxes_->read(r);
    for (const QString& item : cDocClassList) {
        bool ok = false;
        const int id = item.trimmed().toInt(&ok);
        if (ok) r.classIds << id;
    }
    return r;
}

// The load's showing of a stored document: its boxes, fee lines, grids and
// first location row, all from what the document store read.
void MTFORM1::ShowDocument(const DocumentRecord& r, const ShownRows& shown) {
    boxes_->showStored(r);
    ShowFeeLines(r);
    const QString number = RTrim(ui->TextRNumber->text());
    DataGrantor->show(PartySource(QStringLiteral("grantor"), RowOrder::Stored), {number}, shown.grantors);
    DataGrantee->show(PartySource(QStringLiteral("grantee"), RowOrder::Stored), {number}, shown.grantees);
    DataGridRelate->show(RelateSource(), {number}, shown.relations);
    DataLocation->show(LocationSource(RowOrder::Stored), {number}, shown.locations);
    location_->showFirst(r.locations);
    if (!r.locations.isEmpty()) DataLocation->setCurrentIndex(0);
}

// The document's own editing controls: enabled for entry, disabled when locked.
void MTFORM1::SetDocumentBoxesEnabled(bool on) {
    // A box that loses the focus by being locked hands it down the tab
    // order; what it reaches on the way opens nothing.
    const bool wasLocking = lockingBoxes_;
    lockingBoxes_ = !on;
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{lockingBoxes_, wasLocking};
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->ListType, ui->TextDate, ui->TextRecDate, ui->TextTime, ui->TextPages, ui->RBook, ui->RPage,
             ui->ReceivedFrom, ui->RtnDate, ui->UCCDesc, ui->Consider, ui->FileNo, ui->ReleasedBy, ui->FromBook,
             ui->FromPage, ui->FromNumber, ui->CmdPay, ui->TextTotal, ui->TextReturn, ui->TextAdd1, ui->TextAdd2,
             ui->TextAdd3, ui->custName, ui->custAdd1, ui->custAdd2, ui->custAdd3, ui->chkCustCrg, ui->LookRelate,
             ui->Command12, ui->command1, ui->Command6, ui->Command13, ui->Command7, ui->Command10, ui->command2,
             ui->CmdLegal, ui->CmdGrid})
        w->setEnabled(on);
    for (int n = 0; n < FeeLines::kCount; ++n) {
        feeBoxes_[n]->setEnabled(on);
        feeToggles_[n]->setEnabled(on);
    }
    ui->TextNotes->setReadOnly(!on);
    if (on) {
        ui->optLook3->setChecked(false);
        ui->optLook3r->setChecked(false);
    }
    for (QPushButton* b : {ui->optLook1, ui->optLook2, ui->optLook4, ui->optLook3, ui->optLook3r}) b->setEnabled(on);
    SetGridEditing(on);
}

void MTFORM1::SetLocationBoxesEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->TextCity, ui->TextSubdivision, ui->clrCity, ui->clrSub, ui->LotAdd, ui->TextTwp, ui->TextRge,
             ui->TextLot, ui->TextBlock, ui->TextSec, ui->TextLegal, ui->TextPin, ui->TextGeo, ui->TextCoS})
        w->setEnabled(on);
    ui->TextLegalLong->setReadOnly(!on);
}

// The grids scroll in every state; adding, deleting and changing rows only
// while the document is entered or unlocked.
void MTFORM1::SetGridEditing(bool on) {
    for (DataGrid* g : {ui->DbGridGrantor, ui->DBGridGrantee, ui->GridRelate}) {
        g->setEnabled(true);
        g->setAllowAddNew(on);
        g->setAllowDelete(on);
        g->setAllowUpdate(on);
    }
}

// Points the party, relation and location views at the number of a
// document being entered (or at none): its rows in the order of entry.
void MTFORM1::BindEmptyChildViews(const QString& number) {
    DataGrantor->setRecordSource(PartySource(QStringLiteral("grantor"), RowOrder::Entered), {number});
    DataGrantee->setRecordSource(PartySource(QStringLiteral("grantee"), RowOrder::Entered), {number});
    DataGridRelate->setRecordSource(RelateSource(), {number});
    DataLocation->setRecordSource(LocationSource(RowOrder::Entered), {number});
    for (DataControl* d : {DataGrantor, DataGrantee, DataGridRelate, DataLocation}) d->refreshQuietly();
}

// ---------------------------------------------------------------- fldClear

// Blanks the document part of the window (not the number box, the location
// frame, the cells or the record state).
void MTFORM1::fldClear() {
    boxes_->clear(ClearOnFld);
    SetPayQuietly(ui->PayOpt->isChecked());
    DataGrantor->setRecordSource(PartySource(QStringLiteral("grantor"), RowOrder::Entered), {QString()});
    DataGrantee->setRecordSource(PartySource(QStringLiteral("grantee"), RowOrder::Entered), {QString()});
    DataGridRelate->setRecordSource(RelateSource(), {QString()});
    for (DataControl* d : {DataGrantor, DataGrantee, DataGridRelate}) d->refreshQuietly();
}

}  // namespace orv
