// The entry window's menus that open other windows (reports, tables,
// options, the Advanced toolbar), Find and Locate, the legal face (Legal)
// and the images of the document (Image), and the menus' access letters.
//
// Windows that are not built yet are stand-ins (ShowPlaceholder), shown the
// way the real window will be: modal or not, owned by this window or not.
#include "MTFORM1.h"

#include <QKeyEvent>
#include <QMenuBar>

#include "EntryPlaceholders.h"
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
    QWidget* locate = appWindows().locateWindow ? appWindows().locateWindow() : nullptr;
    if (!locate) {
        // Without the search window this one stays in view.
        ShowPlaceholder(QStringLiteral("FrmFind2"), QStringLiteral("Locate"), nullptr, PlaceholderMode::Modeless);
        return;
    }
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
    if (appWindows().imageScreen && appWindows().showImageRows)
        if (appWindows().imageScreen()) {
            // The screen shows itself and the document's first page.
            appWindows().showImageRows();
            return;
        }
    ShowPlaceholder(QStringLiteral("frmMain"), QStringLiteral("Images"), nullptr, PlaceholderMode::Modeless)
        ->setDetail(QStringLiteral("Document %1 has %2 image rows.")
                        .arg(ui->TextRNumber->text().trimmed())
                        .arg(DataImage->rowCount()));
}

void MTFORM1::HideImageScreen() {
    if (appWindows().imageScreen)
        if (QWidget* screen = appWindows().imageScreen()) screen->hide();
    if (PlaceholderWindow* p = FindPlaceholder(QStringLiteral("frmMain"))) p->hide();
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
    if (appWindows().printReports) {
        appWindows().printReports(this);
        return;
    }
    ShowPlaceholder(QStringLiteral("Printform1"), QStringLiteral("Print Reports"), this, PlaceholderMode::Modeless);
}

void MTFORM1::MenuLien_Click() {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("MenuLien"))) return;
    if (appWindows().lienReport) {
        appWindows().lienReport(this);
        return;
    }
    ShowPlaceholder(QStringLiteral("PrintLien"), QStringLiteral("Lien Report"), this, PlaceholderMode::Modeless);
}

void MTFORM1::MenuRtn_Click() {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("MenuRtn"))) return;
    if (appWindows().postReturnDates) {
        appWindows().postReturnDates(this);
        return;
    }
    ShowPlaceholder(QStringLiteral("FormRtn"), QStringLiteral("Post Return Dates"), this, PlaceholderMode::Modeless);
}

void MTFORM1::mnuReportsTableReports_Click() {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("mnuReportsTableReports"))) return;
    if (appWindows().tableReports) {
        appWindows().tableReports(this);
        return;
    }
    ShowPlaceholder(QStringLiteral("frmTableReports"), QStringLiteral("Table Reports"), this, PlaceholderMode::Owned);
}

void MTFORM1::mnuReportPT55_Click() { F9_ShowPT55(); }

// ---------------------------------------------------------------- Tables

namespace {
// The one Tables window; each menu adds its grid or frame to what it shows.
void showTablesWith(MTFORM1* owner, const QString& command, const QString& what) {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("Tables"))) return;
    if (OpenTables(owner, command)) return;
    ShowPlaceholder(QStringLiteral("FrmTables"), QStringLiteral("Tables"), owner, PlaceholderMode::Modeless)
        ->addLine(what);
}
}  // namespace

void MTFORM1::MenuName_Click() {
    showTablesWith(this, QStringLiteral("MenuName"), QStringLiteral("It will show the common names (DBGrid1, \"Common Names\")."));
}

void MTFORM1::subdivision_Click() {
    showTablesWith(this, QStringLiteral("subdivision"), QStringLiteral("It will show the subdivisions (DBGridSubdivision) with the button "
                                        "\"City/Subdivision Utils\"."));
}

void MTFORM1::MenuTSR_Click() {
    showTablesWith(this, QStringLiteral("MenuTSR"), QStringLiteral("It will show the township, range and section rows (frmTRS)."));
}

void MTFORM1::MenuOptions_Click() {
    if (CommandWithheld(RightsWindow::Entry, QStringLiteral("Tables"))) return;
    if (appWindows().optionsWindow) appWindows().optionsWindow(this);
    else ShowPlaceholder(QStringLiteral("FrmOptions"), QStringLiteral("Options"), this, PlaceholderMode::Modal);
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
    if (appWindows().advancedToolbar) appWindows().advancedToolbar(this);
    else ShowPlaceholder(QStringLiteral("frmAdvanced"), QStringLiteral("Advanced"), this, PlaceholderMode::Owned);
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
    if (appWindows().printDocumentReport) appWindows().printDocumentReport(ui->TextRNumber->text(), printCopies);
}

}  // namespace orv
