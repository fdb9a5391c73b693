/*
 * Builds and runs the main entry window. The constructor creates the named data sources, binds the
 * grids to them, lifts two frames out of the layout so they float, wires every command and then
 * runs the load. The load opens the configuration database, points the other sources at the shared
 * main connection, fills the lists and reads the office options. The shown document's record state
 * is the caption of the save command, and the menus' enabled states are captured and reapplied as
 * one MenuState, with MenuBarChanges holding the menu bar's relayout back until a batch of changes
 * ends. An application-wide event filter previews each key press once before the focused control,
 * opens menus by their letter, keeps the title-company panel sized and runs the number box's
 * lost-focus handler; closing asks about the shown document, and the unload closes two neighbour
 * windows before the connections.
 */
#include "MTFORM1.h"

#include <QActionEvent>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <optional>

#include "entry/FieldEvents.h"
#include "entry/TablesOpener.h"
#include "core/AppWindows.h"
#include "core/Helpers.h"
#include "core/RunContext.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "platform/Screen.h"
#include "ui_MTFORM1.h"

#include "core/FrmLogin.h"
#include "core/frmSplash.h"
#include "entry/DocumentStore.h"

namespace orv {

// setupUi must come first: every later step reaches controls through ui, and Form_Load runs last
// because it needs the sources, the grid bindings and the connections made before it.
MTFORM1::MTFORM1(QWidget* parent) : QMainWindow(parent), ui(new Ui::MTFORM1) {
    ui->setupUi(this);
    // Set after setupUi because uic turns each object name into a member name, so the designer
    // name cannot hold parentheses; this is the name under which the menu is looked up by
    // objectName.
    ui->File1->setObjectName(QStringLiteral("File(1)"));
    // Each source is created with the window passed in and named after the member that holds it.
    auto makeSource = [this](const char* name) { return new DataControl(QLatin1String(name), this); };
    DataDocument = makeSource("DataDocument");
    DataGrantor = makeSource("DataGrantor");
    DataGrantee = makeSource("DataGrantee");
    DataGridRelate = makeSource("DataGridRelate");
    DataLocation = makeSource("DataLocation");
    DataImage = makeSource("DataImage");
    DataAddress = makeSource("DataAddress");
    DataCharge = makeSource("DataCharge");
    DataCity = makeSource("DataCity");
    DataSubdivision = makeSource("DataSubdivision");
    DataFind = makeSource("DataFind");
    DataType = makeSource("DataType");
    DataCD = makeSource("DataCD");
    DataName = makeSource("DataName");
    DataOptions = makeSource("DataOptions");
    DataFig = makeSource("DataFig");
    DataPref = makeSource("DataPref");
    // Design values of the record sources.
    DataAddress->setRecordSource(AddressSource());
    DataCharge->setRecordSource(QStringLiteral("Charges"));
    DataCity->setRecordSource(QStringLiteral("City"));

    // The grids are bound to their sources before any source has a database; Form_Load gives them
    // one and refreshes them.
    ui->DbGridGrantor->setDataControl(DataGrantor);
    ui->DBGridGrantee->setDataControl(DataGrantee);
    ui->GridRelate->setDataControl(DataGridRelate);
    ui->DBGrid1->setDataControl(DataLocation);
    ui->DBGrid1->setColumnCaption(QStringLiteral("LegalLong"), QStringLiteral("Notes"));
    // Column 0 is hidden here for GridRelate and, below, for DBGrid1; the party grids hide columns
    // 0 and 2 during the load instead.
    ui->GridRelate->hideDataColumn(0);
    ui->GridRelate->setColumnCaption(QStringLiteral("RelateToBook"), QStringLiteral("Book"));
    ui->GridRelate->setColumnCaption(QStringLiteral("RelateToPage"), QStringLiteral("Page"));
    ui->GridRelate->setColumnCaption(QStringLiteral("RelateToNumber"), QStringLiteral("Number"));
    ui->DBGrid1->hideDataColumn(0);
    // The parties take the room that the lower frames leave.
    ui->layoutCentral->setStretchFactor(ui->layoutParties, 3);
    ui->layoutCentral->setStretchFactor(ui->layoutLower, 4);
    ui->layoutSection->setAlignment(ui->sectionCells, Qt::AlignTop | Qt::AlignLeft);
    // rowCount() is the index of the first unused row, so this stretches one empty row below the
    // last real row and the UCC rows stay packed at the top.
    ui->layoutUCC->setRowStretch(ui->layoutUCC->rowCount(), 1);
    ui->layoutLocCity->setStretchFactor(ui->TextCity, 1);
    ui->layoutLocCity->setStretchFactor(ui->TextSubdivision, 1);

    // The lookup list and the copy frame float over the window.
    for (QWidget* w : {static_cast<QWidget*>(ui->frmLookUp), static_cast<QWidget*>(ui->frmCopyPrev)}) {
        // Taken out of the layout, the widget keeps its parent but is no longer sized or placed by
        // it; the filled background stops the controls beneath from showing through.
        ui->layoutCentral->removeWidget(w);
        w->setAutoFillBackground(true);
    }
    // Nothing sizes the copy frame once it is out of the layout, so it is placed at a fixed spot
    // and given its size hint.
    ui->frmCopyPrev->move(330, 120);
    ui->frmCopyPrev->adjustSize();

    ui->imgNDRIN->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(20, 20));
    ui->imgRelate->setPixmap(style()->standardIcon(QStyle::SP_ArrowLeft).pixmap(16, 16));
    // The marks come and go with the shown document; their place stays, so
    // that showing one moves nothing else in the window.
    for (QLabel* mark : {ui->imgNDRIN, ui->imgRelate}) {
        QSizePolicy p = mark->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        mark->setSizePolicy(p);
    }
    for (QPushButton* b : {ui->clrCity, ui->clrSub, ui->command2, ui->Command15}) b->setFixedSize(14, 14);

    // The key combines the computer name with this process's id, so the load's cleanup can tell
    // the rows of runs whose process has ended from rows of runs still alive.
    entryKey_ = EntryKey::make(run().sComputerName, run().system->processId()).text();
    // The location frame builds the quarter-quarter cells inside sectionCells; Shape1 and Labels1
    // just hand out its frames and labels.
    location_ = std::make_unique<LocationFrame>(this, ui->sectionCells);
    boxes_ = std::make_unique<DocumentBoxes>(this);
    ConnectPartyCommits();
    ConnectCommands();
    SetTabOrder();
    // A filter on the application sees events for every object of the program, so eventFilter
    // checks that the watched widget belongs to this window; the destructor removes it before the
    // controls go.
    qApp->installEventFilter(this);

    // Design state: hidden and disabled until a login shows it.
    setEnabled(false);
    Form_Load();
}

// Order matters: the application filter goes first, so no event reaches eventFilter while the
// field handlers are released and the controls deleted.
MTFORM1::~MTFORM1() {
    qApp->removeEventFilter(this);
    FieldEvents::releaseAll(this);
    delete ui;
}

// ---------------------------------------------------------------- layout helpers

QFrame* MTFORM1::Shape1(int i) const { return location_->shape(i); }
QLabel* MTFORM1::Labels1(int i) const { return location_->label(i); }

void MTFORM1::SetTabOrder() {
    // The clerk's road through a document: number, date, type, parties,
    // recording details, relations, fees, customer and return-to.
    const QList<QWidget*> order = {
        ui->TextRNumber, ui->TextDate, ui->ListType, ui->optLook4, ui->GrantorLook, ui->DbGridGrantor, ui->optLook1,
        ui->command1,
        ui->DBGridGrantee, ui->optLook2, ui->Command6, ui->TextRecDate, ui->TextTime, ui->CheckTime, ui->RBook, ui->RPage,
        ui->TextPages, ui->GridRelate, ui->CmdRelateTo, ui->CmdRelateFrm, ui->LookRelate, ui->Command12,
        ui->ReleasedBy, ui->FileNo, ui->Consider, ui->UCCDesc, ui->cmdClass, ui->txtClasses,
        ui->CrgChk1, ui->Charge1, ui->CrgChk2, ui->Charge2, ui->CrgChk3, ui->Charge3, ui->CrgChk4, ui->Charge4,
        ui->CrgChk5, ui->Charge5, ui->CrgChk6, ui->Charge6, ui->CrgChk7, ui->Charge7, ui->CrgChk8, ui->Charge8,
        ui->CrgChk9, ui->Charge9, ui->CrgChk10, ui->Charge10, ui->TextTotal, ui->CmdPay, ui->TextPaid,
        ui->chkExempt, ui->Command3, ui->DocLabel1, ui->DocLabel2,
        ui->custName, ui->optLook3, ui->Command8, ui->Command13, ui->custAdd1, ui->custAdd2, ui->custAdd3,
        ui->chkCustCrg, ui->TextReturn, ui->optLook3r, ui->Command14, ui->Command7, ui->TextAdd1, ui->TextAdd2,
        ui->TextAdd3, ui->ReceivedFrom, ui->RtnDate, ui->TextNotes,
        ui->TextCity, ui->TextSubdivision, ui->TextLot, ui->LotAdd, ui->TextBlock, ui->TextTwp, ui->TextRge,
        ui->TextSec, ui->TextLegal, ui->TextPin, ui->TextGeo, ui->TextCoS, ui->TextLegalLong, ui->CMDAdd,
        ui->LocationSaveAdd, ui->LocationSaveEdit, ui->CMDDel, ui->LocationCancel, ui->Command10, ui->DBGrid1,
        ui->CmdLegal, ui->CmdGrid, ui->Command4, ui->CMDPrevious, ui->cmdNext};
    // setTabOrder(a, b) puts b right after a; linking each neighbouring pair chains the whole
    // list, and a list of fewer than two entries changes nothing.
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void MTFORM1::ConnectCommands() {
    connect(ui->Exit, &QAction::triggered, this, &MTFORM1::Exit_Click);
    connect(ui->MenuLogin, &QAction::triggered, this, &MTFORM1::MenuLogin_Click);
    connect(ui->MenuCertificates, &QAction::triggered, this, &MTFORM1::MenuCertificates_Click);
    connect(ui->Customers, &QAction::triggered, this, &MTFORM1::Customers_Click);
    connect(ui->Instruments, &QAction::triggered, this, &MTFORM1::Instruments_Click);
    connect(ui->city, &QAction::triggered, this, &MTFORM1::city_Click);
    connect(ui->MenuCharges, &QAction::triggered, this, &MTFORM1::MenuCharges_Click);
    connect(ui->MenuDepartment, &QAction::triggered, this, &MTFORM1::MenuDepartment_Click);
    connect(ui->MenuCashCode, &QAction::triggered, this, &MTFORM1::MenuCashCode_Click);
    connect(ui->MenuAbout, &QAction::triggered, this, &MTFORM1::MenuAbout_Click);
    connect(ui->MenuCash, &QAction::triggered, this, &MTFORM1::MenuCash_Click);
    WireLabels();
    connect(ui->cmdClass, &QPushButton::clicked, this, &MTFORM1::cmdClass_Click);
    connect(ui->MenuNew, &QAction::triggered, this, &MTFORM1::MenuNew_Click);
    connect(ui->MenuSaveAdd, &QAction::triggered, this, &MTFORM1::MenuSaveAdd_Click);
    // valueChanged fires for every value the scroll bar passes, so each step of the bar shows the
    // location row for that position.
    connect(ui->VScroll3, &QScrollBar::valueChanged, this, &MTFORM1::ShowLocationRow);
    connect(ui->CmdGrid, &QPushButton::clicked, this, &MTFORM1::CmdGrid_Click);
    ConnectFeeCommands();
    ConnectCustomerCommands();
    ConnectGridRows();
    ConnectFieldHandlers();
    ConnectLookupList();
    ConnectLocationFields();
    ConnectLocationFrame();
    ConnectCopyPrevious();
    ConnectInstrumentBox();
    ConnectNavigationCommands();
    ConnectMenuCommands();
    ConnectRelations();
}

// ---------------------------------------------------------------- load

void MTFORM1::Form_Load() {
    // Every step below reads or writes this one run context, so the sources, the connection string
    // and the options all land in the shared state.
    RunContext& r = run();
    // Each step that fails is skipped; the load shows no message.
    auto step = [](auto&& f) {
        // Only std::exception is caught; anything else thrown by a step leaves Form_Load and the
        // constructor.
        try {
            f();
        } catch (const std::exception&) {
        }
    };
    step([&] { ui->TextPaid->setEnabled(false); });
    // MenuState value-initialises every flag to false, so the adding set enables only Save, Copy,
    // Tables, Help and Copy Previous, and the location set only Tables and Help.
    step([&] {
        using M = MenuState;
        AddingMenuState = MenuState{};
        for (M::Menu m : {M::MenuSaveAdd, M::Copy, M::Tables, M::MenuHelp, M::MenuCopyPrevious})
            AddingMenuState.flags[m] = true;
        LocationMenuState = MenuState{};
        for (M::Menu m : {M::Tables, M::MenuHelp}) LocationMenuState.flags[m] = true;
    });
    step([&] {
        // The comparison is exact and case-sensitive. The filter on FrameCashBook lets eventFilter
        // resize the panel with the frame, so it keeps the frame's width and height after every
        // resize.
        if (r.sCountyName == QLatin1String("TITLE COMPANY")) {
            // The title-company panel covers the fee lines.
            ui->frmTitle->setText(QStringLiteral("Title Company"));
            ui->frmTitle->setAlignment(Qt::AlignCenter);
            ui->layoutCash->removeWidget(ui->frmTitle);
            ui->FrameCashBook->installEventFilter(this);
            ui->frmTitle->setAutoFillBackground(true);
            ui->frmTitle->setGeometry(0, 0, ui->FrameCashBook->width(), ui->FrameCashBook->height());
            ui->frmTitle->show();
            ui->frmTitle->raise();
        }
    });
    step([&] { LoadWindowPosition(); });
    // The rows of documents that earlier runs on this workstation were
    // entering when they ended are removed.
    step([&] {
        // The predicate reports whether a process id from a stored entry key still runs; only rows
        // of ended processes on this computer are removed.
        RemoveAbandonedEntries(r.cnData, r.sComputerName, [&r](qint64 pid) { return r.system->processRunning(pid); });
    });
    step([&] {
        // The busy timeout is set before open so the first read of Configure already waits for a
        // locked file.
        configDb_.setBusyTimeout(r.busyWaitMs);
        configDb_.open(joinPath(r.sConfigPath, kConfigFile));
        DataFig->setDatabase(&configDb_);
        DataFig->setRecordSource(QStringLiteral("Configure"));
        DataFig->refresh();
    });
    step([&] { r.sConnect = QStringLiteral("DRIVER=SQLite;dbq=") + joinPath(r.sDataPath, kMainFile); });
    // DataFig is left out because it reads the configuration database, and DataPref gets no
    // database in the load.
    step([&] {
        for (DataControl* d : {DataDocument, DataGrantor, DataGrantee, DataLocation, DataImage, DataAddress,
                               DataCharge, DataCity, DataFind, DataSubdivision, DataType, DataCD, DataName,
                               DataOptions, DataGridRelate})
            d->setDatabase(&r.cnData);
    });
    // Data sources that carry a record source at load are open afterwards.
    step([&] {
        // Both combo boxes list each address row's Name in row order; index -1 leaves neither with
        // a current item, so both start empty.
        DataAddress->refresh();
        for (QComboBox* box : {ui->custName, ui->TextReturn}) {
            box->clear();
            for (int i = 0; i < DataAddress->rowCount(); ++i)
                box->addItem(DataAddress->value(i, QStringLiteral("Name")).toString());
            box->setCurrentIndex(-1);
        }
    });
    step([&] {
        DataCity->refresh();
        ui->TextCity->clear();
        for (int i = 0; i < DataCity->rowCount(); ++i)
            ui->TextCity->addItem(DataCity->value(i, QStringLiteral("City")).toString());
        ui->TextCity->setCurrentIndex(-1);
    });
    // Pops one override cursor from the application's stack; with none set this does nothing.
    step([&] { QApplication::restoreOverrideCursor(); });
    step([&] {
        for (DataGrid* g : {ui->DbGridGrantor, ui->DBGridGrantee}) {
            g->hideDataColumn(0);
            g->hideDataColumn(2);
        }
    });
    step([&] { LoadFeeCaptions(); });
    step([&] { ReadLoadOptions(); });
    step([&] {
        // The party and relation grids are opened on the bound value " 0" before any document is
        // chosen.
        DataGrantor->setRecordSource(PartySource(QStringLiteral("grantor"), RowOrder::Entered), {QStringLiteral(" 0")});
        DataGrantor->refresh();
    });
    step([&] {
        DataGrantee->setRecordSource(PartySource(QStringLiteral("grantee"), RowOrder::Entered), {QStringLiteral(" 0")});
        DataGrantee->refresh();
    });
    step([&] {
        DataGridRelate->setRecordSource(RelateSource(), {QStringLiteral(" 0")});
        DataGridRelate->refresh();
    });
    step([&] {
        // The lookup list stays hidden until a lookup opens it.
        ui->frmLookUp->move(Screen::point(4920, 80));
        ui->frmLookUp->hide();
    });
    step([&] {
        ui->optLook3->setChecked(false);
        ui->optLook3r->setChecked(false);
    });
    // Outside any step, so it always runs: the window starts in the "&Unlock" state, in which
    // UpdateEnableState enables cmdClass.
    setRecordState(kStateLocked);
}

void MTFORM1::LoadWindowPosition() {
    RunContext& r = run();
    // With stored positions in use, full screen is never applied; a stored position is used only
    // when p.sum() lies from 1 to 2147483647, so a sum of 0 or one beyond that range leaves the
    // window where it is.
    if (r.bUseWindowPos) {
        const WindowPosition p = ReadWindowPosition(QStringLiteral("M"));
        if (p.sum() >= 1 && p.sum() <= 2147483647LL) PlaceWindow(this, p);
        return;
    }
    if (r.bFullScreen) setWindowState(windowState() | Qt::WindowMaximized);
}

void MTFORM1::StoreWindowPosition() { orv::StoreWindowPosition(this, QStringLiteral("M")); }

void MTFORM1::ReadLoadOptions() {
    Database& db = run().cnData;
    // Each option that cannot be read is passed over.
    auto option = [&](const char* key) {
        try {
            return OptionRow(db, QLatin1String(key));
        } catch (const DbError&) {
            return Row();
        }
    };
    if (const Row pay = option("PAY"); !pay.isEmpty()) {
        const QString v = text(pay, QStringLiteral("OptVal"));
        // Only the exact texts YES and NO count; any other value leaves both pay toggles as they
        // were.
        if (v == QLatin1String("YES") || v == QLatin1String("NO")) {
            ui->PayOpt->setChecked(v == QLatin1String("YES"));
            ui->CmdPay->setChecked(v == QLatin1String("YES"));
        }
    }
    struct GridLabel { const char* key; QLabel* label; const char* column; };
    for (const GridLabel& g : {GridLabel{"GRIDLBL1", ui->GridLbl1, "Pin"}, GridLabel{"GRIDLBL2", ui->GridLbl2, "Geo"},
                               GridLabel{"GRIDLBL3", ui->GridLbl3, "CoS"}}) {
        const Row r = option(g.key);
        // An absent or null option keeps the designed caption of both the label and the grid
        // column.
        if (r.isEmpty() || r.value(QStringLiteral("OptVal")).isNull()) continue;
        g.label->setText(text(r, QStringLiteral("OptVal")));
        ui->DBGrid1->setColumnCaption(QLatin1String(g.column), text(r, QStringLiteral("OptVal")));
    }
    // The default of 2 holds unless TWPLEN has text; that text's value is rounded half to even, so
    // 2.5 gives 2 and 3.5 gives 4.
    run().nTwpLen = 2;
    if (const Row r = option("TWPLEN"); !r.isEmpty() && !text(r, QStringLiteral("OptVal")).isEmpty())
        run().nTwpLen = int(RoundHalfEven(Val(text(r, QStringLiteral("OptVal")))));
    // The Validated box and its label appear only when OptAmt is set; otherwise they keep their
    // designed visibility.
    if (const Row r = option("VALIDATED"); !r.isEmpty() && !r.value(QStringLiteral("OptAmt")).isNull()) {
        ui->Validated->setText(text(r, QStringLiteral("OptAmt")));
        ui->Validated->show();
        ui->ValidLabel->show();
    }
}

// ---------------------------------------------------------------- record state and menu state

QString MTFORM1::recordState() const { return ui->MenuSaveAdd->text(); }
// Captions include the mnemonic ampersand, so "&Update" and "Update" are different states for
// every comparison.
void MTFORM1::setRecordState(const QString& caption) { ui->MenuSaveAdd->setText(caption); }

// For whole menus the menu's own action is returned, so disabling it greys the title in the bar;
// Count returns null, but the loops below stop before it.
QAction* MTFORM1::menuStateAction(MenuState::Menu m) const {
    switch (m) {
    case MenuState::File: return ui->File1->menuAction();
    case MenuState::MenuLogin: return ui->MenuLogin;
    case MenuState::MenuNew: return ui->MenuNew;
    case MenuState::MenuSaveAdd: return ui->MenuSaveAdd;
    case MenuState::menuDelete: return ui->menuDelete;
    case MenuState::Copy: return ui->Copy->menuAction();
    case MenuState::menuFind: return ui->menuFind;
    case MenuState::MenuCash: return ui->MenuCash;
    case MenuState::MenuGrid: return ui->MenuGrid;
    case MenuState::MenuImage: return ui->MenuImage;
    case MenuState::MenuLocate: return ui->MenuLocate;
    case MenuState::Reports: return ui->Reports->menuAction();
    case MenuState::Tables: return ui->Tables->menuAction();
    case MenuState::MenuHelp: return ui->MenuHelp->menuAction();
    case MenuState::MenuCopyFrom: return ui->MenuCopyFrom;
    case MenuState::MenuCopyPrevious: return ui->MenuCopyPrevious;
    case MenuState::Count: break;
    }
    return nullptr;
}

MenuState MTFORM1::currentMenuState() const {
    MenuState s;
    // Flag m holds the enabled state of the action for menu m, so the array follows the enum's
    // order.
    for (int m = 0; m < MenuState::Count; ++m) s.flags[m] = menuStateAction(MenuState::Menu(m))->isEnabled();
    return s;
}

// One level only: a second save overwrites the first, and a restore applies it once and clears the
// flag, so a further restore does nothing until the next save.
void MTFORM1::SaveMenuState() {
    SavedMenuState = currentMenuState();
    bMenuStateSaved = true;
}

void MTFORM1::RestoreMenuState() {
    if (!bMenuStateSaved) return;
    ApplyMenuState(SavedMenuState);
    bMenuStateSaved = false;
}

namespace {

// Holds back the menu bar's "action changed" events while several of its
// menus change state and passes one on at the end: the bar lays out every
// title and takes its mnemonics again once for the whole change instead of
// once per menu (a third of a millisecond per menu).
class MenuBarChanges : public QObject {
public:
    // The pointers are guarded: if the bar or the captured action is destroyed first, the
    // destructor sends nothing.
    explicit MenuBarChanges(QMenuBar* bar) : bar_(bar) { bar_->installEventFilter(this); }
    ~MenuBarChanges() override {
        if (!bar_) return;
        bar_->removeEventFilter(this);
        if (!changed_) return;
        // Only the last changed action is passed on; one event makes the bar lay out every title
        // once.
        QActionEvent e(QEvent::ActionChanged, changed_);
        QCoreApplication::sendEvent(bar_, &e);
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        // Other objects and other events pass; an ActionChanged for the bar is recorded and
        // swallowed.
        if (watched != bar_ || e->type() != QEvent::ActionChanged) return false;
        changed_ = static_cast<QActionEvent*>(e)->action();
        return true;
    }

private:
    QPointer<QMenuBar> bar_;
    QPointer<QAction> changed_;
};

}  // namespace

void MTFORM1::ApplyMenuState(const MenuState& state) {
    // The guard lives until the closing brace, where its destructor passes the single held-back
    // change on.
    const MenuBarChanges changes(menuBar());
    for (int m = 0; m < MenuState::Count; ++m) menuStateAction(MenuState::Menu(m))->setEnabled(state.flags[m]);
}

// (A native menu bar copies each changed menu to the platform's menu bar:
// there every change is passed on as it comes.)
void MTFORM1::ChangeMenus(const std::function<void()>& change) {
    std::optional<MenuBarChanges> changes;
    // The optional stays empty for a native bar, so no filter is installed and each change reaches
    // the platform at once.
    if (!menuBar()->isNativeMenuBar()) changes.emplace(menuBar());
    change();
}

void MTFORM1::SetMenuStateAdding() { ApplyMenuState(AddingMenuState); }

void MTFORM1::SetAppCaption() {
    // The two-argument arg fills %3 and %4 in one pass, so a percent sign inside the county name
    // is not read as a placeholder.
    setWindowTitle(QStringLiteral("Orvandel %1.%2 - %3 [%4]")
                       .arg(ORV_VERSION_MAJOR)
                       .arg(ORV_VERSION_MINOR)
                       .arg(run().sCountyName.trimmed(), sCurrentDept));
}

void MTFORM1::UpdateNDRINStatus() {
    bool sent = false;
    // The mark shows only when the source is open, holds a row and CngSent is exactly "S"; any
    // error while reading hides it.
    try {
        sent = DataDocument->isOpen() && !DataDocument->eof() &&
               DataDocument->field(QStringLiteral("CngSent")).toString() == QLatin1String("S");
    } catch (const std::exception&) {
        sent = false;
    }
    ui->imgNDRIN->setVisible(sent);
}

void MTFORM1::UpdateRelatesFromStatus() { ShowRelatesFrom(RelatesFrom(run().cnData, ui->TextRNumber->text().trimmed())); }

void MTFORM1::ShowRelatesFrom(bool on) {
    ui->CmdRelateTo->setEnabled(on);
    // isEnabled() is also false while a parent is disabled, so the arrow stays hidden in a
    // disabled window even when on is true.
    ui->imgRelate->setVisible(ui->CmdRelateTo->isEnabled());
}

void MTFORM1::UpdateEnableState() {
    const QString state = recordState();
    // States other than "&Unlock" and "&Update" leave cmdClass as it is.
    if (state == kStateLocked) ui->cmdClass->setEnabled(true);
    else if (state == kStateEditing) ui->cmdClass->setEnabled(false);
}

// Reads the shown number's marks from the database, then does the shared after-change work with
// them.
void MTFORM1::AfterChangeDoc() { AfterChangeDoc(ReadMarks(run().cnData, ui->TextRNumber->text().trimmed())); }

void MTFORM1::AfterChangeDoc(const ShownRows& marks) {
    // The menus saved before the change come back first, then the marks and the classes of the
    // shown document.
    RestoreMenuState();
    UpdateNDRINStatus();
    ShowRelatesFrom(marks.relatesFrom);
    sShownRNumber = ui->TextRNumber->text().trimmed();
    ShowDocClasses(marks.classIds, marks.classNames);
}

void MTFORM1::AfterNewDoc() {
    // Must precede GetDocClassList, which reads the classes of sShownRNumber.
    sShownRNumber = ui->TextRNumber->text().trimmed();
    GetDocClassList();
    const QDateTime now = run().clock->now();
    if (GetPref(QStringLiteral("AUTORECTIME")).trimmed().toUpper() == QLatin1String("YES"))
        ui->TextTime->setText(QLocale::c().toString(now.time(), QStringLiteral("hh:mm AP")));
    if (GetPref(QStringLiteral("AUTODOCDATE")).trimmed().toUpper() == QLatin1String("YES"))
        ui->TextDate->setText(now.date().toString(QStringLiteral("MM/dd/yyyy")));
}

bool MTFORM1::CheckDepartment() {
    // The number goes untrimmed, with whether the document is locked; a refusal shows its notice
    // and returns false.
    const DepartmentCheck check =
        orv::CheckDepartment(run().cnData, ui->TextRNumber->text(), recordState() == kStateLocked, sCurrentDept);
    if (!check.allowed) ShowNotice(check.notice);
    return check.allowed;
}

void MTFORM1::ShowNotice(const Notice& notice) { MsgBox(notice.text, MsgButtons::OK, notice.icon, notice.title, this); }

bool MTFORM1::AskToRelease() {
    // False without asking when no release is due; otherwise true only for Yes.
    if (!AsksToRelease(run().cnData, ui->ListType->currentText().trimmed(), ui->TextRNumber->text())) return false;
    return MsgBox(QStringLiteral("This document has not released another document.  Would you like to do that now?"),
                  MsgButtons::YesNo, MsgIcon::Question, std::nullopt, this) == MsgResult::Yes;
}

// ---------------------------------------------------------------- document classes

void MTFORM1::GetDocClassList() {
    QList<int> ids;
    QString names;
    ReadDocClasses(run().cnData, sShownRNumber, ids, names);
    ShowDocClasses(ids, names);
}

void MTFORM1::ShowDocClasses(const QList<int>& ids, const QString& names) {
    cDocClassList.clear();
    // Each id is stored with a leading space: ids 3 and 12 give " 3" and " 12".
    for (int id : ids) cDocClassList << QLatin1Char(' ') + QString::number(id);
    ui->txtClasses->setText(names);
}

// ---------------------------------------------------------------- hot keys

bool MTFORM1::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        auto* ke = static_cast<QKeyEvent*>(e);
        // The press that opened a menu by its letter goes no further.
        if (menuLetterKey_ && ke->key() == menuLetterKey_) {
            menuLetterKey_ = 0;
            return true;
        }
        // Key preview: the window sees each key press once, before the
        // control that has the focus, and leaves it to that control. A key
        // that the control passes on to its parents is the same press.
        const bool passedOn = e == lastKeyEvent_ && lastKeyWidget_ && w && w->isAncestorOf(lastKeyWidget_);
        if (passedOn) {
            // Moving the mark to the parent lets the next hop up, to the grandparent, match as
            // well.
            lastKeyWidget_ = w;
        } else if (w && w->window() == this && isEnabled()) {
            lastKeyEvent_ = e;
            lastKeyWidget_ = w;
            Form_KeyDown(ke->key(), ke->modifiers());
        }
    } else if (e->type() == QEvent::ShortcutOverride) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Accepting the override stops the key from being taken as a shortcut, so a label sharing
        // the letter cannot take it before the menu opens.
        if (w && w->window() == this && isEnabled() && OpenMenuByLetter(static_cast<QKeyEvent*>(e))) {
            menuLetterKey_ = static_cast<QKeyEvent*>(e)->key();
            e->accept();
            return true;
        }
    } else if (watched == ui->FrameCashBook && e->type() == QEvent::Resize) {
        ui->frmTitle->setGeometry(0, 0, ui->FrameCashBook->width(), ui->FrameCashBook->height());
    } else if (watched == ui->TextRNumber && e->type() == QEvent::FocusOut) {
        // The focus moving to another control of the window, not the window
        // losing the focus to another window or a menu.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        // Focus lost to another window, a popup or the menu bar does not count as leaving the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            reason != Qt::MenuBarFocusReason)
            TextRNumber_LostFocus();
    }
    // Apart from the menu letter, nothing is consumed here: every event still reaches its target.
    return QMainWindow::eventFilter(watched, e);
}

void MTFORM1::Form_KeyDown(int key, Qt::KeyboardModifiers mods) {
    // Pending events other than user input run first, without taking further key presses in the
    // middle of this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Alt+K is checked first and ends the handling; the function keys act whatever modifiers are
    // held.
    if ((mods & Qt::AltModifier) && key == Qt::Key_K) {
        ShowLookupAddresses();
        return;
    }
    if (key == Qt::Key_F9) {
        F9_ShowPT55();
    } else if (key == Qt::Key_F3) {
        MsgBox(QStringLiteral("Current User: ") + run().sUserName + QStringLiteral("\r\nCurrent Dept: ") + sCurrentDept,
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("User Info"), this);
    } else if (key == Qt::Key_F2) {
        // Only a document source that holds a row has anything to tell.
        if (!DataDocument->isOpen() || DataDocument->eof()) return;
        MsgBox(QStringLiteral("Document Creator: ") + DataDocument->field(QStringLiteral("DocCreator")).toString() +
                   QStringLiteral("\r\nDocument Department: ") +
                   DataDocument->field(QStringLiteral("Department")).toString(),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Document Info"), this);
    }
}

void MTFORM1::F9_ShowPT55() {
    Connected(appWindows().pt55Window, "pt55Window")(this);
}

// ---------------------------------------------------------------- closing

void MTFORM1::closeEvent(QCloseEvent* e) {
    // QueryUnload: the position is stored on every attempt to close. A
    // position that cannot be stored is given up: it must not end the
    // program before the clerk is asked about the document.
    if (run().bUseWindowPos) {
        try {
            StoreWindowPosition();
        } catch (const DbError&) {
        }
    }
    // Only an unsaved new document takes the unload path below; for any other state Yes ends the
    // program through the run context, and the event is ignored.
    const bool unsavedNew = recordState() == kStateNew;
    if (unsavedNew) {
        if (MsgBox(QStringLiteral("Save Document before Exiting?"), MsgButtons::YesNo, MsgIcon::Question, kAppTitle,
                   this) == MsgResult::Yes) {
            // Yes keeps the window open so the clerk can save the document.
            e->ignore();
            return;
        }
        // The window closes even if the discard fails.
        DiscardUnsavedNumber();
    } else {
        if (MsgBox(QStringLiteral("Do you really want to quit?"), MsgButtons::YesNo, MsgIcon::Question, kAppTitle,
                   this) != MsgResult::Yes) {
            e->ignore();
            return;
        }
        e->ignore();
        run().endProgram();
        return;
    }
    Form_Unload();
    e->accept();
    // After accept the window is deleted once control returns to the event loop.
    deleteLater();
}

void MTFORM1::UnloadNeighbour(const QString& objectName) {
    // Only the first matching top-level window other than this one is closed.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == objectName && w != this) {
            w->close();
            return;
        }
}

void MTFORM1::Form_Unload() {
    // Set first so isUnloading() is already true while the neighbours close.
    unloading_ = true;
    // The image screen and the Locate window store their positions through
    // the shared connection, so they go before it closes.
    UnloadNeighbour(QStringLiteral("frmMain"));
    UnloadNeighbour(QStringLiteral("FrmFind2"));
    // The configuration database closes before the shared main connection.
    configDb_.close();
    run().cnData.close();
}

bool MTFORM1::StaysWithDocument() {
    const QString state = recordState();
    // A new document asks without an icon, and Yes means stay; other states leave the decision to
    // KeepsEditedDocument.
    if (state == kStateNew)
        return MsgBox(QStringLiteral("Save Document before Exiting?"), MsgButtons::YesNo, MsgIcon::None, kAppTitle,
                      this) == MsgResult::Yes;
    return KeepsEditedDocument();
}

void MTFORM1::Exit_Click() {
    // Read before the questions so that the discard below follows the state the command started
    // in.
    const QString state = recordState();
    if (StaysWithDocument()) return;
    if (MsgBox(QStringLiteral("Do you really want to quit?"), MsgButtons::YesNo, MsgIcon::None, kAppTitle, this) !=
        MsgResult::Yes)
        return;
    // A new document's rows are given up only after both questions are answered No and Yes; the
    // discard's result is not checked.
    if (state == kStateNew) DiscardUnsavedNumber();
    run().endProgram();
}

// Login: another user takes the workstation; a document being entered or
// edited is left only when the clerk says so.
void MTFORM1::MenuLogin_Click() {
    if (StaysWithDocument()) return;
    ShowLogin(this);
}

// ---------------------------------------------------------------- Tables, File and Help

bool MTFORM1::RefuseReadOnly() { return IsReadOnlyUser(); }

void MTFORM1::MenuCertificates_Click() {
    if (RefuseReadOnly()) return;
    Connected(appWindows().certificatesWindow, "certificatesWindow")(this);
}

void MTFORM1::Customers_Click() {
    if (RefuseReadOnly()) return;
    Connected(appWindows().customerWindow, "customerWindow")(this);
}

namespace {
// Shared guard for the table commands; the command text names the menu item whose table opens.
void showTables(MTFORM1* owner, const QString& command) {
    if (MTFORM1::RefuseReadOnly()) return;
    OpenTables(owner, command);
}
}  // namespace

void MTFORM1::Instruments_Click() { showTables(this, QStringLiteral("Instruments")); }
void MTFORM1::city_Click() { showTables(this, QStringLiteral("city")); }
void MTFORM1::MenuCharges_Click() { showTables(this, QStringLiteral("MenuCharges")); }
void MTFORM1::MenuDepartment_Click() { showTables(this, QStringLiteral("MenuDepartment")); }
void MTFORM1::MenuCashCode_Click() { showTables(this, QStringLiteral("MenuCashCode")); }

void MTFORM1::MenuAbout_Click() { ShowAbout(this); }

void MTFORM1::cmdClass_Click() {
    Connected(appWindows().classesWindow, "classesWindow")(this);
}

void MTFORM1::MenuCash_Click() {
    ui->FrameCashBook->show();
    ui->FrmReturn->show();
    ui->FrameUCC->show();
    ui->FrameLocation->hide();
    ui->FrameSection->hide();
    HideImageScreen();
    // A read-only user does not get these three enabled here, but they are not disabled either:
    // they keep their current state.
    if (!IsReadOnlyUser()) {
        ui->MenuNew->setEnabled(true);
        ui->MenuSaveAdd->setEnabled(true);
        ui->menuDelete->setEnabled(true);
    }
    // Copy Previous is turned off whatever the user's rights.
    ui->MenuCopyPrevious->setEnabled(false);
    if (ui->TextDate->isEnabled()) ui->TextDate->setFocus();
    ui->Command15->hide();
}

}  // namespace orv
