// The entry window's document commands: Add, the save command (save, unlock,
// update), leaving the number box (the load of a typed number, or the check
// of a new number while one is being added), the location rows and the
// quarter-quarter cells of the shown document, and the completion of rows
// typed into the party and relation grids.
//
// The numbering, the document store and the aliquot decoding do the work on
// the database (Numbering, DocumentStore, Aliquot); this file moves values
// between the window's boxes and them, and steps the window's state around.
#include "MTFORM1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "core/AppWindows.h"
#include "core/Rights.h"
#include "core/RunContext.h"
#include "entry/DocumentStore.h"
#include "entry/Numbering.h"
#include "platform/Text.h"
#include "ui_MTFORM1.h"

namespace orv {

namespace {

const QColor kMarked(255, 255, 0);
const QColor kUnmarked(0xC0, 0xC0, 0xC0);   // the button face

const QString kGrantorQuery = QStringLiteral("SELECT * FROM grantor WHERE RNumber = ? ORDER BY %1;");
const QString kGranteeQuery = QStringLiteral("SELECT * FROM grantee WHERE RNumber = ? ORDER BY %1;");
const QString kRelateQuery = QStringLiteral("SELECT * FROM relateto WHERE RNumber = ? ORDER BY RelateToNumber;");
const QString kLocationQuery = QStringLiteral("SELECT * FROM location WHERE RNumber = ? ORDER BY %1;");
const QString kDocumentQuery = QStringLiteral("SELECT * FROM document WHERE RNumber = ? ORDER BY RNumber;");


// Refreshes a data source; a query that cannot run leaves it closed.
void refreshQuietly(DataControl* d) {
    try {
        d->refresh();
    } catch (const DbError&) {
    }
}

// Puts a stored value into a box whole. A box's length limit is for typing:
// a longer value that another writer stored (the import, an older program)
// is neither cut on the screen nor written back cut by an update. An empty
// value gives the box its own limit back.
void showStored(QLineEdit* box, const QString& value) {
    static const char* const kDesignLength = "designMaxLength";
    QVariant design = box->property(kDesignLength);
    if (!design.isValid()) {
        design = box->maxLength();
        box->setProperty(kDesignLength, design);
    }
    box->setMaxLength(std::max(design.toInt(), int(value.size())));
    box->setText(value);
}

// The hourglass while a save runs; every way out of the command ends it.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { end(); }
    void end() {
        if (on_) QApplication::restoreOverrideCursor();
        on_ = false;
    }

private:
    bool on_ = true;
};

}  // namespace

// ---------------------------------------------------------------- wiring

void MTFORM1::ConnectRecordCommands() {
    connect(ui->CmdGrid, &QPushButton::clicked, this, &MTFORM1::CmdGrid_Click);
    connect(ui->GrantorLook, &QListWidget::itemActivated, this, &MTFORM1::GrantorLook_Chosen);
    ui->DbGridGrantor->beforeInsert = [this](QVariantMap& row) {
        return CompletePartyRow(row, QStringLiteral("GRANTOR"));
    };
    ui->DBGridGrantee->beforeInsert = [this](QVariantMap& row) {
        return CompletePartyRow(row, QStringLiteral("GRANTEE"));
    };
    ui->GridRelate->beforeInsert = [this](QVariantMap& row) { return CompleteRelateRow(row); };
    for (DataGrid* g : {ui->DbGridGrantor, ui->DBGridGrantee, ui->GridRelate}) TrackUnsavedRows(g);
}

// The rows a grid writes while a new number is entered are this window's
// own: giving the number up deletes them and no others.
void MTFORM1::TrackUnsavedRows(DataGrid* grid) {
    auto table = [grid] { return grid->dataControl() ? grid->dataControl()->table() : QString(); };
    connect(grid, &DataGrid::rowAdded, this, [this, table](qint64 rowId, const QVariantMap& values) {
        if (recordState() != kStateNew) return;
        QString number;
        for (auto it = values.begin(); it != values.end(); ++it)
            if (it.key().compare(QLatin1String("RNumber"), Qt::CaseInsensitive) == 0) number = it.value().toString();
        unsavedRows_.add(table(), rowId, number);
    });
    connect(grid, &DataGrid::cellChanged, this, [this, table](qint64 rowId, const QString& column, const QVariant& value) {
        if (column.compare(QLatin1String("RNumber"), Qt::CaseInsensitive) == 0)
            unsavedRows_.renumber(table(), rowId, value.toString());
    });
    connect(grid, &DataGrid::rowDeleted, this, [this, table](qint64 rowId) { unsavedRows_.remove(table(), rowId); });
}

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
    const QString state = recordState();
    if (state == kStateEditing) {
        if (MsgBox(QStringLiteral("Document is not Updated!\rSelect Update on main menu bar to update record?"),
                   MsgButtons::YesNo, MsgIcon::None, std::nullopt, this) == MsgResult::Yes)
            return;
    } else if (state == kStateNew) {
        if (MsgBox(QStringLiteral("Document is not saved!\rSelect Save on main menu bar to save record?"),
                   MsgButtons::YesNo, MsgIcon::None, std::nullopt, this) == MsgResult::Yes)
            return;
        AbandonNewDocument();
        return;
    }

    // The window opens for entry, with no rows of its own yet.
    unsavedRows_.clear();
    SetDocumentBoxesEnabled(true);
    SetLocationBoxesEnabled(true);
    ui->chkExempt->setEnabled(true);
    ui->imgNDRIN->hide();
    UpdateEnableState();
    ui->LocationSaveEdit->setText(QStringLiteral("U&pdate"));

    // The department's next number, book and first page.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Database& db = run().cnData;
    AddProposal proposal;
    NumberingInputs last;
    try {
        proposal = ProposeAdd(db, sCurrentDept, run().sCountyName);
        last = ReadNumberingInputs(db, sCurrentDept);
    } catch (const DbError& e) {
        MsgBox(e.description(), MsgButtons::OK, MsgIcon::Exclamation, std::nullopt, this);
        return;
    }
    // The document source stays on the last document of the department.
    DataDocument->setRecordSource(kDocumentQuery, {last.haveLastDocument ? last.lastDocNumber : QString()});
    refreshQuietly(DataDocument);
    showStored(ui->RBook, proposal.book);
    showStored(ui->RPage, proposal.page);
    for (const QString& notice : proposal.notices) MsgBox(notice, MsgButtons::OK, MsgIcon::None, std::nullopt, this);
    if (proposal.exists) {
        // The proposed number is saved already: the clerk types one.
        ui->TextRNumber->clear();
        ui->TextRNumber->setFocus();
        return;
    }
    ui->TextRNumber->setText(proposal.number);

    // The grids and the location frame on the empty number; the window blanked.
    ui->LocationSaveEdit->hide();
    ui->LocationSaveAdd->show();
    BindChildViews(QString(), false);
    ClearWindowForAdd();
    ui->TextRecDate->setText(run().clock->now().date().toString(QStringLiteral("MM/dd/yyyy")));
    PaintCells({});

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
    DiscardUnsavedNumber();
    ui->LocationSaveEdit->hide();
    ui->LocationSaveAdd->show();
    ClearLocationBoxes();
    ui->CMDDel->hide();
    ui->LocationCancel->show();
    ui->LocCnt->setText(QStringLiteral("0"));
    ui->LocTotal->setText(QStringLiteral("0"));
    {
        const QSignalBlocker block(ui->VScroll3);
        ui->VScroll3->setRange(0, 0);
        ui->VScroll3->setValue(0);
    }
    DataDocument->setRecordSource(QStringLiteral("SELECT * FROM document ORDER BY RNumber LIMIT 1;"));
    refreshQuietly(DataDocument);
    // The views show no rows; the location frame's Add button is not shown again.
    const bool addHidden = ui->CMDAdd->isHidden();
    BindChildViews(QStringLiteral("0"), false);
    ui->CMDAdd->setHidden(addHidden);
    ui->LocationSaveEdit->show();
    ui->LocationSaveAdd->hide();
    DataImage->setRecordSource(QStringLiteral("SELECT * FROM image WHERE RNumber = ? ORDER BY book;"),
                               {QStringLiteral("0")});
    ui->TextRNumber->clear();
    ui->TextDate->clear();
    const QDateTime now = run().clock->now();
    ui->TextRecDate->setText(now.date().toString(QStringLiteral("MM/dd/yyyy")));
    ui->TextTime->setText(QLocale::c().toString(now.time(), QStringLiteral("hh:mm AP")));
    ui->menuDelete->setEnabled(false);
    setRecordState(kStateEditing);
    ui->MenuSaveAdd->setEnabled(false);
    ui->TextRNumber->setFocus();
}

bool MTFORM1::DiscardUnsavedNumber() {
    Database& db = run().cnData;
    if (!db.isOpen()) return false;
    try {
        AbandonNumber(db, unsavedRows_);
        unsavedRows_.clear();
        return true;
    } catch (const DbError& e) {
        MsgBox(e.description(), MsgButtons::OK, MsgIcon::None, std::nullopt, this);
        return false;
    }
}

// Add's blanking of the document part (the number, book and page hold the
// proposal and stay).
void MTFORM1::ClearWindowForAdd() {
    ui->ListType->setCurrentIndex(-1);
    ui->ListType->setEditText(QString());
    for (QLineEdit* e : {ui->TextDate, ui->TextRecDate}) {
        e->setInputMask(QString());
        e->clear();
    }
    for (QLineEdit* e : {ui->TextPages, ui->ReceivedFrom, ui->TextAdd1, ui->TextAdd2, ui->TextAdd3, ui->custAdd1,
                         ui->custAdd2, ui->custAdd3})
        showStored(e, QString());
    ui->TextReturn->setEditText(QString());
    ui->CustId->clear();
    ui->custName->setEditText(QString());
    ui->chkCustCrg->setChecked(false);
    ui->TextNotes->clear();
    if (ui->CheckTime->isChecked()) {
        ui->TextTime->setInputMask(QString());
        ui->TextTime->clear();
    }
    ui->TextPaid->clear();
    for (int n = 1; n <= 10; ++n) {
        findChild<QLineEdit*>(QStringLiteral("Charge%1").arg(n))->clear();
        findChild<QPushButton*>(QStringLiteral("CrgChk%1").arg(n))->setChecked(false);
    }
    ui->CmdPay->setChecked(ui->PayOpt->isChecked());
    ui->chkExempt->setChecked(false);
    ui->chkCrg->setChecked(false);
    ui->TextTotal->clear();
    ui->RtnDate->setInputMask(QString());
    for (QLineEdit* e : {ui->RtnDate, ui->UCCDesc, ui->Consider, ui->FromBook, ui->FromPage, ui->FromNumber,
                         ui->FileNo, ui->ReleasedBy})
        showStored(e, QString());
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
    if (!CheckDepartment()) return;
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
    BusyPointer busy;
    DocumentRecord rec = ReadBoxes();
    SaveOptions options;
    options.userName = run().sUserName;
    options.department = sCurrentDept;
    options.confirmOutOfSequence = [this](const QString& question) {
        return MsgBox(question, MsgButtons::YesNo, MsgIcon::None, std::nullopt, this) == MsgResult::Yes;
    };
    const SaveResult result = SaveDocument(run().cnData, rec, isNew ? SaveMode::New : SaveMode::Update, options);
    busy.end();
    if (!result.saved()) {
        // Nothing was written: the window keeps its state and what was typed.
        result.notice.show(this);
        switch (result.focus) {
        case EntryField::TextDate:
            ui->MenuSaveAdd->setEnabled(true);
            ui->TextDate->setFocus();
            break;
        case EntryField::ListType: ui->ListType->setFocus(); break;
        case EntryField::TextRNumber: ui->TextRNumber->setFocus(); break;
        case EntryField::None: break;
        }
        if (result.openInstrumentLookup) OpenInstrumentLookup();
        return;
    }

    // The rows are the saved document's now: no giving up deletes them.
    unsavedRows_.clear();
    // What the save filled in shows in the window.
    ShowSavedValues(rec);
    const QString number = ui->TextRNumber->text().trimmed();
    DataDocument->setRecordSource(kDocumentQuery, {number});
    refreshQuietly(DataDocument);
    DataGrantor->setRecordSource(kGrantorQuery.arg(QLatin1String("SORT")), {number});
    refreshQuietly(DataGrantor);
    DataGrantee->setRecordSource(kGranteeQuery.arg(QLatin1String("SORT")), {number});
    refreshQuietly(DataGrantee);
    // The classes were written with the document, under the saved number.
    sShownRNumber = number;
    AfterChangeDoc();

    // Locked again.
    ui->MenuSaveAdd->setEnabled(true);
    ui->menuDelete->setEnabled(true);
    SetDocumentBoxesEnabled(false);
    SetLocationBoxesEnabled(false);
    UpdateEnableState();
    setRecordState(kStateLocked);
}

// A refused instrument: the instrument list opens for the clerk to choose.
void MTFORM1::OpenInstrumentLookup() {
    ui->frmLookUp->raise();
    ui->frmLookUp->show();
    ui->optLook3->setChecked(false);
    ui->optLook3r->setChecked(false);
    ui->optLook4->setChecked(true);
    ui->GrantorLook->clear();
    try {
        DataFind->setRecordSource(QStringLiteral("SELECT * FROM instrument ORDER BY instrument;"));
        DataFind->refresh();
        for (int i = 0; i < DataFind->rowCount(); ++i)
            ui->GrantorLook->addItem(DataFind->value(i, QStringLiteral("Instrument")).toString());
    } catch (const DbError&) {
    }
    ui->GrantorLook->setFocus();
}

// A row chosen in the lookup list goes to the field of the pressed lookup
// button (the instrument box for "Instrument Lookup").
void MTFORM1::GrantorLook_Chosen() {
    ui->frmLookUp->hide();
    QListWidgetItem* item = ui->GrantorLook->currentItem();
    if (item && ui->optLook4->isChecked()) ui->ListType->setEditText(RTrim(item->text()));
    for (QPushButton* b : {ui->optLook1, ui->optLook2, ui->optLook3, ui->optLook3r, ui->optLook4})
        b->setChecked(false);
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
        outcome = CheckTypedNumber(run().cnData, ui->TextRNumber->text(), sCurrentDept,
                                   [this](const QString& text, MsgButtons buttons) {
                                       return MsgBox(text, buttons, MsgIcon::None, std::nullopt, this);
                                   });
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

void MTFORM1::LoadTypedNumber() {
    const QString boxText = ui->TextRNumber->text();
    if (boxText.isEmpty()) return;
    UnloadNeighbour(QStringLiteral("frmMain"));
    const QString state = recordState();
    const QString number = RTrim(boxText);
    Database& db = run().cnData;
    const bool readOnly = IsReadOnlyUser();

    DataDocument->setRecordSource(kDocumentQuery, {number});
    refreshQuietly(DataDocument);
    LoadResult loaded;
    try {
        loaded = LoadDocument(db, boxText, readOnly);
    } catch (const DbError& e) {
        MsgBox(e.description(), MsgButtons::OK, MsgIcon::Exclamation, std::nullopt, this);
        return;
    }
    if (loaded.status == LoadResult::Status::NotFound) {
        if (state == kStateEditing || state == kStateLocked) {
            loaded.notice.show(this);
            ui->TextRNumber->setText(sShownRNumber);
            ui->TextRNumber->setFocus();
            return;
        }
        // A number that the Locate window found and that is gone meanwhile:
        // the window shows an empty document under it.
        loaded.record = DocumentRecord{};
    }
    // Another document shows: no rows of a new number are pending.
    unsavedRows_.clear();

    AfterChangeDoc();
    sRestricted.clear();
    if (loaded.status == LoadResult::Status::Restricted) {
        sRestricted = QStringLiteral("YES");
        fldClear();
        ui->ListType->setEditText(loaded.record.type);
        // Nothing of the document's land shows either.
        DataLocation->setRecordSource(kLocationQuery.arg(QLatin1String("sort")), {QString()});
        refreshQuietly(DataLocation);
        ShowNoLocationRows();
        loaded.notice.show(this);
        return;
    }

    ui->MenuSaveAdd->setEnabled(true);
    ShowDocument(loaded.record);
    BindChildViews(number, true);
    ShowFirstLocationRow();
    update();

    // Locked.
    const bool readOnlyMenus = readOnly;
    ui->menuDelete->setEnabled(!readOnlyMenus);
    setRecordState(kStateEditing);
    ui->LocationSaveAdd->hide();
    ui->LocationSaveEdit->show();
    ui->TextDate->setEnabled(true);
    SetDocumentBoxesEnabled(false);
    ui->chkExempt->setEnabled(false);
    ui->frmRtn->show();
    ui->frmCust->hide();
    SetLocationBoxesEnabled(false);
    UpdateEnableState();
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
    r.docDate = ui->TextDate->text();
    r.recDate = ui->TextRecDate->text();
    r.recTime = ui->TextTime->text();
    r.type = ui->ListType->currentText();
    r.pages = ui->TextPages->text();
    r.rBook = ui->RBook->text();
    r.rPage = ui->RPage->text();
    for (int n = 1; n <= 10; ++n) {
        r.charges[n - 1] = findChild<QLineEdit*>(QStringLiteral("Charge%1").arg(n))->text();
        r.chargeChecked[n - 1] = findChild<QPushButton*>(QStringLiteral("CrgChk%1").arg(n))->isChecked();
    }
    r.total = ui->TextTotal->text();
    r.paid = ui->TextPaid->text();
    r.exempt = ui->chkExempt->isChecked();
    r.charged = ui->chkCrg->isChecked();
    r.returnTo = ui->TextReturn->currentText();
    r.add1 = ui->TextAdd1->text();
    r.add2 = ui->TextAdd2->text();
    r.add3 = ui->TextAdd3->text();
    r.receivedFrom = ui->ReceivedFrom->text();
    r.returned = ui->RtnDate->text();
    r.custId = ui->CustId->text();
    r.custName = ui->custName->currentText();
    r.custAdd1 = ui->custAdd1->text();
    r.custAdd2 = ui->custAdd2->text();
    r.custAdd3 = ui->custAdd3->text();
    r.custCrg = ui->chkCustCrg->isChecked();
    r.notes = ui->TextNotes->toPlainText();
    r.uccDesc = ui->UCCDesc->text();
    r.consider = ui->Consider->text();
    r.fromBook = ui->FromBook->text();
    r.fromPage = ui->FromPage->text();
    r.fromNumber = ui->FromNumber->text();
    r.fileNo = ui->FileNo->text();
    r.releasedBy = ui->ReleasedBy->text();
    for (const QString& item : cDocClassList) {
        bool ok = false;
        const int id = item.trimmed().toInt(&ok);
        if (ok) r.classIds << id;
    }
    return r;
}

// After a save: the amounts that read "0" and the return-to block that the
// customer block filled.
void MTFORM1::ShowSavedValues(const DocumentRecord& r) {
    ui->TextPaid->setText(r.paid);
    for (int n = 1; n <= 10; ++n) findChild<QLineEdit*>(QStringLiteral("Charge%1").arg(n))->setText(r.charges[n - 1]);
    ui->TextReturn->setEditText(r.returnTo);
    ui->TextAdd1->setText(r.add1);
    ui->TextAdd2->setText(r.add2);
    ui->TextAdd3->setText(r.add3);
}

// The load's filling of the document part from a stored document.
void MTFORM1::ShowDocument(const DocumentRecord& r) {
    ui->ListType->setEditText(r.type);
    for (QLineEdit* e : {ui->TextDate, ui->TextRecDate, ui->TextTime, ui->RtnDate}) e->setInputMask(QString());
    ui->TextDate->setText(r.docDate);
    ui->TextRecDate->setText(r.recDate);
    ui->TextTime->setText(r.recTime);
    showStored(ui->TextPages, r.pages);
    ui->TextReturn->setEditText(r.returnTo);
    showStored(ui->TextAdd1, r.add1);
    showStored(ui->TextAdd2, r.add2);
    showStored(ui->TextAdd3, r.add3);
    ui->CustId->setText(r.custId);
    ui->custName->setEditText(r.custName);
    showStored(ui->custAdd1, r.custAdd1);
    showStored(ui->custAdd2, r.custAdd2);
    showStored(ui->custAdd3, r.custAdd3);
    ui->chkCustCrg->setChecked(r.custCrg);
    for (int n = 1; n <= 10; ++n) findChild<QLineEdit*>(QStringLiteral("Charge%1").arg(n))->clear();
    for (int n = 1; n <= 10; ++n) findChild<QPushButton*>(QStringLiteral("CrgChk%1").arg(n))->setChecked(false);
    for (int n = 1; n <= 10; ++n)
        findChild<QPushButton*>(QStringLiteral("CrgChk%1").arg(n))->setChecked(r.chargeChecked[n - 1]);
    for (int n = 1; n <= 10; ++n) findChild<QLineEdit*>(QStringLiteral("Charge%1").arg(n))->setText(r.charges[n - 1]);
    ui->chkExempt->setChecked(r.exempt);
    ui->chkCrg->setChecked(r.charged);
    ui->TextTotal->setText(r.total);
    ui->TextPaid->setText(r.paid);
    showStored(ui->ReceivedFrom, r.receivedFrom);
    ui->RtnDate->setText(r.returned);
    ui->TextNotes->setPlainText(r.notes);
    for (auto [box, value] : {std::pair{ui->UCCDesc, &r.uccDesc}, {ui->Consider, &r.consider},
                              {ui->FromBook, &r.fromBook}, {ui->FromPage, &r.fromPage},
                              {ui->FromNumber, &r.fromNumber}, {ui->RBook, &r.rBook}, {ui->RPage, &r.rPage},
                              {ui->FileNo, &r.fileNo}, {ui->ReleasedBy, &r.releasedBy}})
        showStored(box, *value);
}

// The document's own editing controls: enabled for entry, disabled when locked.
void MTFORM1::SetDocumentBoxesEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->ListType, ui->TextDate, ui->TextRecDate, ui->TextTime, ui->TextPages, ui->RBook, ui->RPage,
             ui->ReceivedFrom, ui->RtnDate, ui->UCCDesc, ui->Consider, ui->FileNo, ui->ReleasedBy, ui->FromBook,
             ui->FromPage, ui->FromNumber, ui->CmdPay, ui->TextTotal, ui->TextReturn, ui->TextAdd1, ui->TextAdd2,
             ui->TextAdd3, ui->custName, ui->custAdd1, ui->custAdd2, ui->custAdd3, ui->chkCustCrg, ui->LookRelate,
             ui->Command12, ui->command1, ui->Command6, ui->Command13, ui->Command7, ui->Command10, ui->command2,
             ui->CmdLegal, ui->CmdGrid})
        w->setEnabled(on);
    for (int n = 1; n <= 10; ++n) {
        findChild<QLineEdit*>(QStringLiteral("Charge%1").arg(n))->setEnabled(on);
        findChild<QPushButton*>(QStringLiteral("CrgChk%1").arg(n))->setEnabled(on);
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

// Points the party, relation and location views at a number: a shown
// document's rows in their order, or the empty number of a new document.
void MTFORM1::BindChildViews(const QString& number, bool shownDocument) {
    const QLatin1String partyOrder(shownDocument ? "SORT" : "name");
    DataGrantor->setRecordSource(kGrantorQuery.arg(partyOrder), {number});
    DataGrantee->setRecordSource(kGranteeQuery.arg(partyOrder), {number});
    DataGridRelate->setRecordSource(kRelateQuery, {number});
    DataLocation->setRecordSource(kLocationQuery.arg(QLatin1String(shownDocument ? "sort" : "subdivision")), {number});
    for (DataControl* d : {DataGrantor, DataGrantee, DataGridRelate, DataLocation}) refreshQuietly(d);
    if (!shownDocument) {
        // Add's location frame: empty, ready for a first row.
        ClearLocationBoxes();
        ui->LocationSaveAdd->show();
        ui->CMDAdd->show();
        ui->LocationSaveEdit->hide();
        ui->CMDDel->hide();
        ui->LocationCancel->show();
        ui->LocCnt->setText(QStringLiteral("0"));
        ui->LocTotal->setText(QStringLiteral("0"));
        ui->VScroll3->setRange(0, 0);
        ui->VScroll3->setValue(0);
    }
}

// ---------------------------------------------------------------- rows typed into the grids

bool MTFORM1::CompletePartyRow(QVariantMap& row, const QString& kind) {
    if (IsReadOnlyUser()) return false;
    const QString number = ui->TextRNumber->text().trimmed();
    const QString type = ui->ListType->currentText();
    if (number.isEmpty() || type.isEmpty()) {
        MsgBox(QStringLiteral("Please Enter a Valid Document Number and Type"), MsgButtons::OK, MsgIcon::None,
               std::nullopt, this);
        ui->TextRNumber->setFocus();
        return false;
    }
    QString name;
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it.key().compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) name = it.value().toString();
    if (name.trimmed().isEmpty()) {
        MsgBox(kind == QLatin1String("GRANTOR") ? QStringLiteral("Please enter a Grantor Name!")
                                                : QStringLiteral("Please enter a Grantee Name!"),
               MsgButtons::OK, MsgIcon::None, std::nullopt, this);
        return false;
    }
    DataControl* source = kind == QLatin1String("GRANTOR") ? DataGrantor : DataGrantee;
    // The grid shows the rows of the number in the box, the new one with them.
    if (source->recordParams() != Params{number}) {
        source->setRecordSource(source->recordSource(), {number});
        refreshQuietly(source);
    }
    row[QStringLiteral("RNumber")] = number;
    row[QStringLiteral("Type")] = type;
    row[QStringLiteral("Kind")] = kind;
    const auto recDate = BoxDateToIso(ui->TextRecDate->text());
    if (recDate && !recDate->isEmpty()) row[QStringLiteral("RecDate")] = *recDate;
    row[QStringLiteral("RBook")] = ui->RBook->text();
    row[QStringLiteral("RPage")] = ui->RPage->text();
    if (row.value(QStringLiteral("Sort")).toString().isEmpty()) {
        row.remove(QStringLiteral("SORT"));
        row[QStringLiteral("Sort")] = source->rowCount() + 1;
    }
    // Tab leaves the grid again.
    ui->DbGridGrantor->setTabKeyNavigation(false);
    ui->DBGridGrantee->setTabKeyNavigation(false);
    return true;
}

bool MTFORM1::CompleteRelateRow(QVariantMap& row) {
    if (IsReadOnlyUser()) return false;
    const QString number = ui->TextRNumber->text().trimmed();
    if (number.isEmpty() || ui->ListType->currentText().isEmpty()) {
        MsgBox(QStringLiteral("Please Enter a Valid Document Number and Type"), MsgButtons::OK, MsgIcon::None,
               std::nullopt, this);
        ui->TextRNumber->setFocus();
        return false;
    }
    if (DataGridRelate->recordParams() != Params{number}) {
        DataGridRelate->setRecordSource(kRelateQuery, {number});
        refreshQuietly(DataGridRelate);
    }
    const QString page = row.value(QStringLiteral("RelateToPage")).toString();
    if (!page.isEmpty() && page.size() < 4) row[QStringLiteral("RelateToPage")] = page.rightJustified(4, '0');
    row[QStringLiteral("RNumber")] = number;
    row[QStringLiteral("RBook")] = ui->RBook->text();
    row[QStringLiteral("RPage")] = ui->RPage->text();
    return true;
}

// ---------------------------------------------------------------- location rows and cells

QList<LocationRow> MTFORM1::LocationRowsShown() const {
    QList<LocationRow> rows;
    if (!DataLocation->isOpen()) return rows;
    for (int i = 0; i < DataLocation->rowCount(); ++i) {
        auto v = [&](const char* column) {
            const QVariant x = DataLocation->value(i, QLatin1String(column));
            return x.isNull() ? QString() : x.toString();
        };
        rows << LocationRow{0,        v("City"), v("Subdivision"), v("Lot"), v("Block"), v("Twp"), v("Rge"),
                            v("Sec"), v("Legal"), v("LegalLong"),  v("CoS"), v("Geo"),   v("Pin"), i + 1};
    }
    return rows;
}

void MTFORM1::ClearLocationBoxes() {
    ui->TextCity->setEditText(QString());
    ui->TextSubdivision->setEditText(QString());
    for (QLineEdit* e : {ui->TextTwp, ui->TextRge}) {
        e->setInputMask(QString());
        showStored(e, QString());
    }
    for (QLineEdit* e : {ui->TextLot, ui->TextBlock, ui->TextSec, ui->TextLegal, ui->TextCoS, ui->TextGeo, ui->TextPin})
        showStored(e, QString());
    ui->TextLegalLong->clear();
}

void MTFORM1::FillLocationBoxes(const LocationRow& r) {
    ClearLocationBoxes();
    ui->TextCity->setEditText(r.city);
    ui->TextSubdivision->setEditText(r.subdivision);
    showStored(ui->TextLot, r.lot);
    showStored(ui->TextBlock, r.block);
    showStored(ui->TextLegal, r.legal);
    ui->TextLegalLong->setPlainText(r.legalLong);
    showStored(ui->TextCoS, r.coS);
    showStored(ui->TextGeo, r.geo);
    showStored(ui->TextPin, r.pin);
    showStored(ui->TextTwp, r.twp);
    showStored(ui->TextRge, r.rge);
    showStored(ui->TextSec, r.sec);
}

// The load's first location row, or the empty frame of a document without one.
void MTFORM1::ShowFirstLocationRow() {
    const QList<LocationRow> rows = LocationRowsShown();
    if (rows.isEmpty()) {
        ShowNoLocationRows();
        return;
    }
    const LocationView view = ViewLocation(rows, 1);
    FillLocationBoxes(view.row);
    DataLocation->setCurrentIndex(0);
    ui->LocTotal->setText(QString::number(view.total));
    ui->LocCnt->setText(QStringLiteral("1"));
    ui->VScroll3->setMinimum(view.minimum);
    ui->VScroll3->setMaximum(view.maximum);
    ui->VScroll3->setValue(view.minimum);
    ui->CMDDel->show();
    PaintCells(view.cells);
}

void MTFORM1::ShowNoLocationRows() {
    ClearLocationBoxes();
    ui->LocCnt->setText(QStringLiteral("0"));
    ui->LocTotal->setText(QStringLiteral("0"));
    ui->VScroll3->setRange(0, 0);
    ui->LocationSaveAdd->show();
    ui->CMDAdd->show();
    PaintCells({});
}

// The location scroll bar: shows the row at its value, with its cells.
void MTFORM1::ShowLocationRow() {
    if (!ui->FrameLocation->isVisibleTo(this)) return;
    const int position = ui->VScroll3->value();
    const QList<LocationRow> rows = LocationRowsShown();
    ui->LocCnt->setText(QString::number(position));
    if (rows.isEmpty() || position < 1 || position > rows.size()) {
        PaintCells(Aliquot::LegalToCells(ui->TextLegal->text()));
        return;
    }
    const LocationView view = ViewLocation(rows, position);
    FillLocationBoxes(view.row);
    DataLocation->setCurrentIndex(position - 1);
    PaintCells(view.cells);
}

void MTFORM1::CmdGrid_Click() {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("CmdGrid"))) return;
    Aliquot::Cells cells = MarkedCells();
    cells.add(Aliquot::LegalToCells(ui->TextLegal->text()));
    PaintCells(cells);
}

void MTFORM1::PaintCells(Aliquot::Cells cells) {
    for (int i = 1; i <= 16; ++i) {
        QFrame* shape = shapes_[i];
        if (!shape) continue;
        QPalette pal = shape->palette();
        pal.setColor(QPalette::Window, cells.has(i) ? kMarked : kUnmarked);
        shape->setPalette(pal);
        shape->update();
    }
}

bool MTFORM1::CellMarked(int i) const {
    QFrame* shape = Shape1(i);
    return shape && shape->palette().color(QPalette::Window) == kMarked;
}

Aliquot::Cells MTFORM1::MarkedCells() const {
    Aliquot::Cells cells;
    for (int i = 1; i <= 16; ++i)
        if (CellMarked(i)) cells.add(i);
    return cells;
}

// ---------------------------------------------------------------- fldClear

// Blanks the document part of the window (not the number box, the location
// frame, the cells or the record state).
void MTFORM1::fldClear() {
    ui->ListType->setCurrentIndex(-1);
    ui->ListType->setEditText(QString());
    for (QLineEdit* e : {ui->TextDate, ui->TextRecDate, ui->TextTime, ui->RtnDate}) e->setInputMask(QString());
    for (QLineEdit* e : {ui->TextDate, ui->TextRecDate, ui->TextPages, ui->TextAdd1, ui->TextAdd2, ui->TextAdd3,
                         ui->custAdd1, ui->custAdd2, ui->custAdd3, ui->TextTime, ui->TextPaid})
        e->clear();
    ui->TextReturn->setEditText(QString());
    ui->custName->setEditText(QString());
    ui->CustId->clear();
    ui->chkCustCrg->setChecked(false);
    ui->TextNotes->clear();
    for (int n = 1; n <= 10; ++n) {
        findChild<QLineEdit*>(QStringLiteral("Charge%1").arg(n))->clear();
        findChild<QPushButton*>(QStringLiteral("CrgChk%1").arg(n))->setChecked(false);
    }
    ui->chkExempt->setChecked(false);
    ui->chkCrg->setChecked(false);
    ui->CmdPay->setChecked(ui->PayOpt->isChecked());
    ui->TextTotal->clear();
    for (QLineEdit* e : {ui->RtnDate, ui->UCCDesc, ui->Consider, ui->FromBook, ui->FromPage, ui->FromNumber,
                         ui->FileNo, ui->ReleasedBy})
        e->clear();
    DataGrantor->setRecordSource(kGrantorQuery.arg(QLatin1String("name")), {QString()});
    DataGrantee->setRecordSource(kGranteeQuery.arg(QLatin1String("name")), {QString()});
    DataGridRelate->setRecordSource(kRelateQuery, {QString()});
    for (DataControl* d : {DataGrantor, DataGrantee, DataGridRelate}) refreshQuietly(d);
}

}  // namespace orv
