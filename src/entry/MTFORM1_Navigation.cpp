// The entry window's commands that take it from the shown document to
// another: the guard in front of them (a location row being edited, a
// document being edited, a new document not saved), ">" and "<", Delete and
// Copy > From.
//
// Giving a new document up deletes exactly the rows this window wrote under
// its entry key (DiscardUnsavedNumber); the neighbour numbers and the
// deletion are Navigation's.
#include "MTFORM1.h"

#include <QPushButton>

#include "FrmCopy.h"
#include "core/AppWindows.h"
#include "core/Busy.h"
#include "core/Rights.h"
#include "core/RunContext.h"
#include "entry/Navigation.h"
#include "ui_MTFORM1.h"

namespace orv {

namespace {

const QString kNotUpdated = QStringLiteral("Document is not Updated!\rSelect Update on main menu bar to update record?");
const QString kNotSaved = QStringLiteral("Document is not saved!\rSelect Save on main menu bar to save record?");

}  // namespace

void MTFORM1::ConnectNavigationCommands() {
    connect(ui->cmdNext, &QPushButton::clicked, this, &MTFORM1::cmdNext_Click);
    connect(ui->CMDPrevious, &QPushButton::clicked, this, &MTFORM1::CMDPrevious_Click);
    connect(ui->menuDelete, &QAction::triggered, this, &MTFORM1::menuDelete_Click);
    connect(ui->MenuCopyFrom, &QAction::triggered, this, &MTFORM1::MenuCopyFrom_Click);
}

// ---------------------------------------------------------------- the guard

// While a location row is added or edited the main menus are off and the
// frame's Add button is hidden or off: the clerk finishes the row first.
// The read-only user, whose save command and Add button are always off,
// moves freely.
bool MTFORM1::RefusesWhileLocationEdited() {
    const bool addOff = ui->CMDAdd->isHidden() || !ui->CMDAdd->isEnabledTo(this);
    if (ui->MenuSaveAdd->isEnabled() || !addOff || IsReadOnlyUser()) return false;
    MsgBox(QStringLiteral("Please save or cancel changes before navigating records."), MsgButtons::OK,
           MsgIcon::Exclamation, QString(), this);
    return true;
}

// A document unlocked for editing: Yes stays with it so that the clerk can
// choose Update; No leaves it unsaved.
bool MTFORM1::KeepsEditedDocument() {
    return recordState() == kStateEditing &&
           MsgBox(kNotUpdated, MsgButtons::YesNo, MsgIcon::None, std::nullopt, this) == MsgResult::Yes;
}

// A new document not saved yet: Yes stays with it; No gives it up.
bool MTFORM1::KeepsNewDocument() {
    return MsgBox(kNotSaved, MsgButtons::YesNo, MsgIcon::None, std::nullopt, this) == MsgResult::Yes;
}

void MTFORM1::GiveUpNewDocument() {
    DiscardUnsavedNumber();
    ResetChildViews();
}

void MTFORM1::ResetChildViews() {
    ui->LocationSaveEdit->hide();
    ui->LocationSaveAdd->show();
    location_->clearBoxes();
    ui->CMDDel->hide();
    ui->LocationCancel->show();
    location_->resetCounter();
    DataDocument->setRecordSource(FirstDocumentSource());
    DataDocument->refreshQuietly();
    // The views show no rows; the location frame's Add button is not shown again.
    BindEmptyChildViews(QStringLiteral("0"));
    ui->LocationSaveEdit->show();
    ui->LocationSaveAdd->hide();
    DataImage->setRecordSource(ImageSource(), {QStringLiteral("0")});
}

void MTFORM1::ShowNoDocument(bool withTime, bool saveEnabled) {
    const QDateTime now = run().clock->now();
    ui->TextRNumber->clear();
    ui->TextDate->clear();
    ui->TextRecDate->setText(now.date().toString(QStringLiteral("MM/dd/yyyy")));
    if (withTime) ui->TextTime->setText(QLocale::c().toString(now.time(), QStringLiteral("hh:mm AP")));
    ui->TextRNumber->setFocus();
    ui->menuDelete->setEnabled(false);
    setRecordState(kStateEditing);
    ui->MenuSaveAdd->setEnabled(saveEnabled);
}

bool MTFORM1::ShowNumber(const QString& number) {
    ui->TextRNumber->setText(number);
    ui->TextRNumber->update();
    TextRNumber_LostFocus();
    return sShownRNumber == number.trimmed();
}

// The focus moves without the number box's load (the command has loaded
// the number already).
void MTFORM1::FocusWithoutLoad(QWidget* w) {
    const bool was = inNumberBox_;
    inNumberBox_ = true;
    w->setFocus();
    inNumberBox_ = was;
}

bool MTFORM1::RunOnData(const std::function<void()>& work) {
    try {
        return RetryWhileBusy(this, work);
    } catch (const DbError& e) {
        MsgBox(e.description(), MsgButtons::OK, MsgIcon::Exclamation, std::nullopt, this);
        return false;
    }
}

// ---------------------------------------------------------------- ">" and "<"

// ">": the next document in number order. A new document not saved keeps
// the clerk on it (the cursor goes to its date); at the last document
// nothing changes.
void MTFORM1::cmdNext_Click() {
    if (RefusesWhileLocationEdited()) return;
    if (recordState() == kStateNew) {
        ui->TextDate->setFocus();
        return;
    }
    if (KeepsEditedDocument()) return;
    std::optional<QString> next;
    const QString n = ui->TextRNumber->text();
    if (!RunOnData([&] { next = NextDocumentNumber(run().cnData, n); }) || !next) return;
    if (IsReadOnlyUser()) {
        ui->menuDelete->setEnabled(false);
    } else {
        ui->menuDelete->setEnabled(true);
        setRecordState(kStateLocked);
    }
    ShowNumber(*next);
    if (ui->TextDate->isEnabled()) FocusWithoutLoad(ui->TextDate);
}

// "<": the document before in number order, shown locked. A new document
// not saved is given up first when the clerk says so; at the first
// document the same one shows again, locked.
void MTFORM1::CMDPrevious_Click() {
    if (RefusesWhileLocationEdited()) return;
    if (KeepsEditedDocument()) return;
    bool gaveUp = false;
    if (recordState() == kStateNew) {
        if (KeepsNewDocument()) return;
        GiveUpNewDocument();
        ui->TextDate->clear();
        ui->TextRecDate->setText(run().clock->now().date().toString(QStringLiteral("MM/dd/yyyy")));
        setRecordState(kStateEditing);
        gaveUp = true;
    }
    const QString n = ui->TextRNumber->text();
    std::optional<QString> previous;
    if (!RunOnData([&] { previous = PreviousDocumentNumber(run().cnData, n); })) return;
    // The first document shows again; a number given up has no document to show.
    if (!previous && gaveUp) return;
    if (IsReadOnlyUser()) {
        ui->menuDelete->setEnabled(false);
    } else {
        ui->menuDelete->setEnabled(true);
        setRecordState(kStateEditing);
    }
    if (!ShowNumber(previous.value_or(n))) return;
    SetDocumentBoxesEnabled(false);
    SetLocationBoxesEnabled(false);
    UpdateEnableState();
    setRecordState(kStateLocked);
    ui->LocationSaveEdit->setText(QStringLiteral("Unl&ock"));
    ui->TextRNumber->setFocus();
}

// ---------------------------------------------------------------- Delete

// Deletes the document shown locked, after the department check of the
// unlock and the clerk's Yes, then shows the document before it; after the
// smallest number the window stays empty.
void MTFORM1::menuDelete_Click() {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("menuDelete"))) return;
    // Only a saved document that the window shows can go.
    if (recordState() != kStateLocked || shownRow_.isEmpty()) return;
    const QString number = shownRow_.text(0, QStringLiteral("RNumber"));
    DepartmentCheck check;
    if (!RunOnData([&] { check = orv::CheckDepartment(run().cnData, number, true, sCurrentDept); })) return;
    if (!check.allowed) {
        ShowNotice(check.notice);
        return;
    }
    if (MsgBox(QStringLiteral("Delete this Record?"), MsgButtons::YesNo, MsgIcon::None, kAppTitle, this) !=
        MsgResult::Yes)
        return;
    bool deleted = false;
    if (!RunOnData([&] { deleted = DeleteDocument(run().cnData, number); })) return;
    if (!deleted) {
        MsgBox(QStringLiteral("Document not found!"), MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
        return;
    }

    ResetChildViews();
    shownRow_ = RowSet();
    sShownRNumber.clear();
    ShowNoDocument(false, true);
    std::optional<QString> previous;
    RunOnData([&] { previous = PreviousDocumentNumber(run().cnData, number); });
    if (!IsReadOnlyUser()) ui->menuDelete->setEnabled(true);
    if (previous && ShowNumber(*previous)) return;
    ui->TextDate->setEnabled(true);
    FocusWithoutLoad(ui->TextDate);
}

// ---------------------------------------------------------------- Copy > From

// Opens the Copy window beside this one while the box holds a number, after the guard; a new
// document given up leaves the box empty, and the window does not open.
void MTFORM1::MenuCopyFrom_Click() {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("Copy"))) return;
    if (KeepsEditedDocument()) return;
    if (recordState() == kStateNew) {
        if (KeepsNewDocument()) return;
        GiveUpNewDocument();
        ShowNoDocument(false, false);
    }
    const QString n = ui->TextRNumber->text();
    if (n.isEmpty()) return;
    ShowCopyWindow(this);
}

// ---------------------------------------------------------------- from the Locate window

void MTFORM1::OpenFoundDocument(const QString& number, const QString& state) {
    ui->TextRNumber->setText(number);
    if (!IsReadOnlyUser()) {
        ui->menuDelete->setEnabled(true);
        setRecordState(state);
    }
    show();
    raise();
    activateWindow();
    ui->TextRNumber->setFocus();
    ui->TextDate->setEnabled(true);
    ShowNumber(number);
    if (ui->TextDate->isEnabled()) FocusWithoutLoad(ui->TextDate);
}

}  // namespace orv
