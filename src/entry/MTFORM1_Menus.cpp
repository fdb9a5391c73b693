// The entry window's menus that open other windows (reports, tables,
// options, the Advanced toolbar), Find and Locate, the legal face (Legal)
// and the images of the document (Image), and the menus' access letters.
// The other folders' windows are reached through the run's window hooks.
#include "MTFORM1.h"

#include <QKeyEvent>
#include <QMenuBar>

#include "entry/TablesOpener.h"
#include "core/AppWindows.h"
#include "core/Rights.h"
#include "core/RunContext.h"
#include "core/Settings.h"
#include "entry/DocumentArchive.h"
#include "entry/Navigation.h"
#include "ui_MTFORM1.h"

namespace orv {

void MTFORM1::ConnectMenuCommands() {
    connect(ui->menuFind, &QAction::triggered, this, &MTFORM1::menuFind_Click);
    connect(ui->MenuLocate, &QAction::triggered, this, &MTFORM1::MenuLocate_Click);
    connect(ui->MenuGrid, &QAction::triggered, this, &MTFORM1::MenuGrid_Click);
    connect(ui->MenuImage, &QAction::triggered, this, &MTFORM1::MenuImage_Click);
    connect(ui->MenuDoc, &QAction::triggered, this, &MTFORM1::MenuDoc_Click);
    connect(ui->MenuFee, &QAction::triggered, this, &MTFORM1::MenuFee_Click);
    connect(ui->MenuLien, &QAction::triggered, this, &MTFORM1::MenuLien_Click);
    connect(ui->MenuRtn, &QAction::triggered, this, &MTFORM1::MenuRtn_Click);
    connect(ui->mnuReportsTableReports, &QAction::triggered, this, &MTFORM1::mnuReportsTableReports_Click);
    connect(ui->mnuReportPT55, &QAction::triggered, this, &MTFORM1::mnuReportPT55_Click);
    connect(ui->MenuName, &QAction::triggered, this, &MTFORM1::MenuName_Click);
    connect(ui->subdivision, &QAction::triggered, this, &MTFORM1::subdivision_Click);
    connect(ui->MenuTSR, &QAction::triggered, this, &MTFORM1::MenuTSR_Click);
    connect(ui->MenuOptions, &QAction::triggered, this, &MTFORM1::MenuOptions_Click);
    connect(ui->mnuFileAdvanced, &QAction::triggered, this, &MTFORM1::mnuFileAdvanced_Click);
}

// ---------------------------------------------------------------- Find and Locate

// Find: the number box empties for the clerk to type the number wanted;
// leaving the box loads it (or puts the number shown back when there is no
// such document).
void MTFORM1::menuFind_Click() {
    if (KeepsEditedDocument()) return;
    if (recordState() == kStateNew) {
        if (MsgBox(QStringLiteral("Document is not saved, Return to save Document?"), MsgButtons::YesNo,
                   MsgIcon::None, std::nullopt, this) == MsgResult::Yes)
            return;
        GiveUpNewDocument();
        ShowNoDocument(true, true);
    }
    sShownRNumber = ui->TextRNumber->text().trimmed();
    ui->TextRNumber->clear();
    ui->TextRNumber->setFocus();
}

// Locate: the search window takes this window's place. A new document is
// given up, and the edits of an unlocked one left, when the clerk says so.
void MTFORM1::MenuLocate_Click() {
    const QString state = recordState();
    if (state == kStateNew || state == kStateEditing) {
        if (MsgBox(QStringLiteral("Document is not saved!\rSelect Save on main menu bar to save record?"),
                   MsgButtons::YesNo, MsgIcon::None, std::nullopt, this) == MsgResult::Yes)
            return;
        ui->MenuSaveAdd->setEnabled(false);
        // A saved document keeps its rows; only the views let go of them.
        if (state == kStateNew) GiveUpNewDocument();
        else ResetChildViews();
        ShowNoDocument(true, false);
    }
    OpenLocateWindow();
}

void MTFORM1::OpenLocateWindow() {
    QWidget* locate = Connected(appWindows().locateWindow, "locateWindow")();
    locate->move(pos());
    locate->resize(size());
    locate->show();
    locate->raise();
    locate->activateWindow();
    hide();
}

// ---------------------------------------------------------------- Legal

// The legal face: the location frame and the quarter-quarter panel take
// the place of the fee, return-to and recording blocks, and the document's
// own commands are off until Cash turns the window back.
void MTFORM1::MenuGrid_Click() {
    if (ui->TextRNumber->text().isEmpty()) {
        MsgBox(QStringLiteral("Please enter a Document Number!"), MsgButtons::OK, MsgIcon::None, std::nullopt, this);
        return;
    }
    ui->FrameCashBook->hide();
    ui->FrmReturn->hide();
    ui->FrameUCC->hide();
    ui->FrameLocation->show();
    ui->FrameSection->show();
    if (!IsReadOnlyUser()) ui->MenuCopyPrevious->setEnabled(true);
    HideImageScreen();
    ui->MenuNew->setEnabled(false);
    ui->MenuSaveAdd->setEnabled(false);
    ui->menuDelete->setEnabled(false);
    ui->Command15->show();
    if (DataLocation->rowCount() != 0) return;

    // No location rows yet: the frame ready for a first one. Without
    // "Refresh" the city and subdivision stay for the next row.
    const QString city = ui->TextCity->currentText();
    const QString subdivision = ui->TextSubdivision->currentText();
    location_->clearBoxes();
    if (!ui->LocRefresh->isChecked()) {
        ui->TextCity->setEditText(city);
        ui->TextSubdivision->setEditText(subdivision);
    }
    ui->LocationSaveEdit->show();
    ui->LocationSaveEdit->setText(QStringLiteral("Unl&ock"));
    ui->CMDDel->show();
    ui->TextPin->setFocus();
    location_->paint({});
}

// ---------------------------------------------------------------- Image

// The document's page images: in the outside archive when the office files
// them there, else on the image screen, over the image rows of the number
// in the box (a new document's rows are under the window's entry key).
void MTFORM1::MenuImage_Click() {
    QString archive;
    if (!RunOnData([&] { archive = GetPref(QStringLiteral("AX_ENABLED")); })) return;
    if (archive.toUpper() == QLatin1String("YES")) {
        AXShowDocument();
        return;
    }
    const QString owner = RowOwner();
    DataImage->setRecordSource(ImagesByNameSource(), {owner});
    // A failed read shows no rows, never those of another document.
    if (!RunOnData([&] { DataImage->refresh(); })) DataImage->close();
    // The screen shows itself and the document's first page.
    Connected(appWindows().showImageRows, "showImageRows")();
}

void MTFORM1::HideImageScreen() {
    if (appWindows().imageScreen)
        if (QWidget* screen = appWindows().imageScreen()) screen->hide();
}

// The archive link: shows the document in the office's archive, or files it
// there when the archive does not have it. A failure ends the command with
// the window as it was and says nothing, except under -DEBUG.
void MTFORM1::AXShowDocument() {
    const ArchiveBoxes boxes{ui->TextRNumber->text(), ui->TextRecDate->text(), ui->ListType->currentText()};
    try {
        ::orv::AXShowDocument(boxes, run().archiveWaitMs);
    } catch (const ArchiveError& e) {
        if (run().bDebug)
            MsgBox(QStringLiteral("The archive call \"%1\" failed: %2").arg(e.call(), e.reason()), MsgButtons::OK,
                   MsgIcon::Exclamation, QStringLiteral("Debug Mode"), this);
    }
}

// ---------------------------------------------------------------- Reports

void MTFORM1::MenuFee_Click() {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("MenuFee"))) return;
    if (StaysWithDocument()) return;
    Connected(appWindows().printReports, "printReports")(this);
}

void MTFORM1::MenuLien_Click() {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("MenuLien"))) return;
    Connected(appWindows().lienReport, "lienReport")(this);
}

void MTFORM1::MenuRtn_Click() {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("MenuRtn"))) return;
    Connected(appWindows().postReturnDates, "postReturnDates")(this);
}

void MTFORM1::mnuReportsTableReports_Click() {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("mnuReportsTableReports"))) return;
    Connected(appWindows().tableReports, "tableReports")(this);
}

void MTFORM1::mnuReportPT55_Click() { F9_ShowPT55(); }

// ---------------------------------------------------------------- Tables

namespace {
// The one Tables window, showing the grid or frame of the command.
void showTablesWith(MTFORM1* owner, const QString& command) {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("Tables"))) return;
    OpenTables(owner, command);
}
}  // namespace

void MTFORM1::MenuName_Click() { showTablesWith(this, QStringLiteral("MenuName")); }
void MTFORM1::subdivision_Click() { showTablesWith(this, QStringLiteral("subdivision")); }
void MTFORM1::MenuTSR_Click() { showTablesWith(this, QStringLiteral("MenuTSR")); }

void MTFORM1::MenuOptions_Click() {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("Tables"))) return;
    Connected(appWindows().optionsWindow, "optionsWindow")(this);
}

// ---------------------------------------------------------------- File > Advanced

// Only Supervisor accounts reach the Advanced toolbar; the account's type
// is read again at every use.
void MTFORM1::mnuFileAdvanced_Click() {
    SupervisorCheck check = SupervisorCheck::NotSupervisor;
    if (!RunOnData([&] { check = CheckSupervisor(run().cnData, run().sUserName); })) return;
    if (check == SupervisorCheck::UnknownUser) {
        MsgBox(QStringLiteral("User Name is Invalid."), MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
        return;
    }
    if (check == SupervisorCheck::NotSupervisor) {
        MsgBox(QStringLiteral("Authorization required for this function"), MsgButtons::OK, MsgIcon::Exclamation,
               QString(), this);
        return;
    }
    Connected(appWindows().advancedToolbar, "advancedToolbar")(this);
}

// ---------------------------------------------------------------- access letters

// Alt and a letter that a menu of the menu bar carries opens that menu (or
// runs that command) at once. Left to the shortcuts, a label that shares
// the letter would take every other press.
bool MTFORM1::OpenMenuByLetter(const QKeyEvent* e) {
    if (e->modifiers() != Qt::AltModifier || e->key() < Qt::Key_A || e->key() > Qt::Key_Z) return false;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(e->key())));
    for (QAction* a : ui->menubar->actions()) {
        if (!a->isVisible() || !a->isEnabled() || QKeySequence::mnemonic(a->text()) != pressed) continue;
        if (a->menu()) ui->menubar->setActiveAction(a);
        else QMetaObject::invokeMethod(a, &QAction::trigger, Qt::QueuedConnection);
        return true;
    }
    return false;
}

// Reports > Document: the document report of the number in the box, as many
// copies as the print dialog last held.
void MTFORM1::MenuDoc_Click() {
    Connected(appWindows().printDocumentReport, "printDocumentReport")(ui->TextRNumber->text(), printCopies);
}

}  // namespace orv
