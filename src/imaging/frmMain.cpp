/*
 * Runs the image screen: a main window whose MDI area holds the Viewer windows, with a status and
 * command panel below and menus built in code that are later found by object name. A registry of
 * handles, nKidCount and vKidWindows, follows the viewers through KidLoaded and KidUnloaded. It is
 * kept sorted with the largest handle first, and freed slots become zeros at the end. StatusInit
 * and StatusTerm bracket long image operations with the busy flag, the hourglass, disabled menus
 * and the progress gauge; while busy, this window and its viewers refuse to close. Each top-level
 * menu refreshes its items from the active viewer just before it opens, and Form_Load applies
 * rights, placement and the stored zoom.
 */
#include "frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/AppWindows.h"
#include "core/Helpers.h"
#include "core/Rights.h"
#include "core/RunContext.h"
#include "core/Settings.h"
#include "imaging/FrmImagePrt.h"
#include "imaging/Viewer.h"
#include "platform/imaging/ImagingErrors.h"
#include "platform/Screen.h"

namespace orv {

namespace {

// Runs a step of the load; one that fails is passed over.
template <class F> void step(F&& f) {
    // Only DbError and std::exception are swallowed, so one failing load step does not stop the
    // rest. Other exception types still propagate.
    try {
        f();
    } catch (const DbError&) {
    } catch (const std::exception&) {
    }
}

QLabel* statusLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

}  // namespace

// The panel is built before it is added to the layout. The menus exist before Form_Load, which
// enables them and finds actions by name.
frmMain::frmMain(std::shared_ptr<EnteredPages> entered, QWidget* parent)
    : QMainWindow(parent), entered_(std::move(entered)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Image Screen"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mdi_ = new QMdiArea(central);
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    mdi_->setBackground(palette().brush(QPalette::Dark));
    layout->addWidget(mdi_, 1);
    setCentralWidget(central);
    BuildPanel();
    layout->addWidget(Picture2);
    BuildMenus();
    // Design place and size (4890, 930; 4710 × 5820 twips), wide enough for the panel.
    move(Screen::point(4890, 930));
    // std::max always picks 12000, so the design width of 5820 is never used.
    resize(Screen::size(std::max(5820, 12000), 5820));
    // Activation refreshes the status and paint settings from the window now in front. w is null
    // when no window is active.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        if (w)
            if (auto* v = qobject_cast<Viewer*>(w->widget())) v->Activate();
    });
    Form_Load();
}

// Viewers() is copied before the loop, so unloading does not disturb the iteration. Each Unload
// calls KidUnloaded while this screen still exists.
frmMain::~frmMain() {
    // The image windows go with the frame; they leave the registry first.
    for (Viewer* v : Viewers()) v->Unload();
}

void frmMain::BuildPanel() {
    Picture2 = new QFrame(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setFixedHeight(Screen::px(1140));
    auto* grid = new QGridLayout(Picture2);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(2);
    auto* line = new QFrame(Picture2);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    grid->addWidget(line, 0, 0, 1, 14);

    StatFileName = statusLabel(Picture2, "StatFileName");
    StatGauge = new QFrame(Picture2);
    StatGauge->setObjectName(QStringLiteral("StatGauge"));
    StatGauge->setFrameShape(QFrame::Panel);
    StatGaugeFill = new QFrame(StatGauge);
    StatGaugeFill->setObjectName(QStringLiteral("StatGaugeFill"));
    StatGaugeFill->setStyleSheet(QStringLiteral("background: blue"));
    StatWidthHeight = statusLabel(Picture2, "StatWidthHeight");
    StatBPP = statusLabel(Picture2, "StatBPP");
    StatZoom = statusLabel(Picture2, "StatZoom");
    StatSize = statusLabel(Picture2, "StatSize");
    // These labels are hidden, although ShowStatus and StatusTerm keep writing to them.
    for (QWidget* w : {static_cast<QWidget*>(StatWidthHeight), static_cast<QWidget*>(StatBPP),
                       static_cast<QWidget*>(StatZoom), static_cast<QWidget*>(StatSize)})
        w->hide();
    // The file name and the gauge share one cell. Form_Load, StatusInit and StatusTerm show
    // exactly one of them at a time.
    grid->addWidget(StatFileName, 1, 0, 1, 14);
    grid->addWidget(StatGauge, 1, 0, 1, 14);

    ScrollImage = new QScrollBar(Qt::Horizontal, Picture2);
    ScrollImage->setObjectName(QStringLiteral("ScrollImage"));
    ScrollImage->setAccessibleName(QStringLiteral("Image rows"));
    ScrollImage->setRange(0, 10);
    ScrollImage->setValue(1);
    ScrollImage->setMinimumWidth(110);
    LabelImageCnt = new QLabel(QStringLiteral("1"), Picture2);
    LabelImageCnt->setObjectName(QStringLiteral("LabelImageCnt"));
    LabelImageCnt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelImageCnt->setStyleSheet(QStringLiteral("color: blue"));
    auto* Label21 = new QLabel(QStringLiteral("/"), Picture2);
    Label21->setObjectName(QStringLiteral("Label21"));
    Label21->setStyleSheet(QStringLiteral("color: grey"));
    LabelImageTotal = new QLabel(QStringLiteral("0"), Picture2);
    LabelImageTotal->setObjectName(QStringLiteral("LabelImageTotal"));
    LabelImageTotal->setStyleSheet(QStringLiteral("color: #404040"));

    // Makes an edit box and returns its buddy label through the reference. A maxLength of 0 keeps
    // Qt's default limit.
    auto box = [this](const char* name, const char* caption, int maxLength, QLabel*& label) {
        auto* e = new QLineEdit(Picture2);
        e->setObjectName(QLatin1String(name));
        if (maxLength) e->setMaxLength(maxLength);
        label = new QLabel(QLatin1String(caption), Picture2);
        label->setBuddy(e);
        return e;
    };
    QLabel *Label1 = nullptr, *LabelPage = nullptr, *LabelBook = nullptr;
    TextImage = box("TextImage", "Image", 0, Label1);
    Label1->setObjectName(QStringLiteral("Label1"));
    TextPage = box("TextPage", "Page", 4, LabelPage);
    LabelPage->setObjectName(QStringLiteral("LabelPage"));
    TextBook = box("TextBook", "Book", 4, LabelBook);
    LabelBook->setObjectName(QStringLiteral("LabelBook"));
    TextImage->setMinimumWidth(150);
    TextPage->setMaximumWidth(50);
    TextBook->setMaximumWidth(50);

    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QLatin1String(caption), Picture2);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    Command4 = button("Command4", "Zoom");
    Zoom = new QComboBox(Picture2);
    Zoom->setObjectName(QStringLiteral("Zoom"));
    Zoom->setAccessibleName(QStringLiteral("Zoom"));
    Zoom->setEditable(true);
    for (int z = 10; z <= 100; z += 10) Zoom->addItem(QString::number(z));
    // The list runs from 10 to 100, but the text starts at 5 until Form_Load applies the IMAGEZOOM
    // option.
    Zoom->setEditText(QStringLiteral("5"));
    Zoom->setMaximumWidth(70);
    CMDImageDel = button("CMDImageDel", "Delete");
    ImageCancel = button("ImageCancel", "Cancel");
    ImageCancel->hide();
    CMDImageAdd = button("CMDImageAdd", "Add");
    CMDImageAdd->setToolTip(QStringLiteral("Add an Image"));
    CMDImageSaveAdd = button("CMDImageSaveAdd", "Save");
    CMDImageSaveEdit = button("CMDImageSaveEdit", "update");
    Command6 = button("Command6", "Attach");
    Command5 = button("Command5", "Browse");
    // Scan-and-file commands and TWAIN's mode flag: made hidden, shown by nothing.
    QPushButton* hidden[3] = {button("command1", "Scan+"), button("command2", "Attach"), button("Command3", "Magic")};
    for (QPushButton* b : hidden) b->hide();
    connect(hidden[0], &QPushButton::clicked, this, &frmMain::command1_Click);
    connect(hidden[1], &QPushButton::clicked, this, &frmMain::command2_Click);
    connect(hidden[2], &QPushButton::clicked, this, &frmMain::Command3_Click);
    Check1 = new QCheckBox(QStringLiteral("Check1"), Picture2);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->hide();

    auto* counter = new QHBoxLayout;
    counter->addWidget(LabelImageCnt);
    counter->addWidget(Label21);
    counter->addWidget(LabelImageTotal);
    counter->addStretch();
    grid->addLayout(counter, 2, 0);
    grid->addWidget(ScrollImage, 3, 0);
    grid->addWidget(CMDImageDel, 3, 1);
    // Delete and the hidden Cancel share this cell.
    grid->addWidget(ImageCancel, 3, 1);
    grid->addWidget(Label1, 2, 2);
    grid->addWidget(TextImage, 3, 2);
    grid->addWidget(LabelPage, 2, 3);
    grid->addWidget(TextPage, 3, 3);
    grid->addWidget(Command4, 3, 4);
    grid->addWidget(Zoom, 3, 5);
    grid->addWidget(LabelBook, 2, 6);
    grid->addWidget(TextBook, 3, 6);
    grid->addWidget(CMDImageAdd, 3, 7);
    grid->addWidget(CMDImageSaveAdd, 3, 8);
    grid->addWidget(CMDImageSaveEdit, 3, 9);
    grid->addWidget(Command6, 3, 10);
    grid->addWidget(Command5, 3, 11);
    grid->setColumnStretch(2, 1);

    connect(ScrollImage, &QScrollBar::valueChanged, this, [this] { ScrollImage_Change(); });
    connect(Command4, &QPushButton::clicked, this, &frmMain::Command4_Click);
    connect(CMDImageAdd, &QPushButton::clicked, this, &frmMain::CMDImageAdd_Click);
    connect(CMDImageSaveAdd, &QPushButton::clicked, this, &frmMain::CMDImageSaveAdd_Click);
    connect(CMDImageSaveEdit, &QPushButton::clicked, this, &frmMain::CMDImageSaveEdit_Click);
    connect(CMDImageDel, &QPushButton::clicked, this, &frmMain::CMDImageDel_Click);
    connect(ImageCancel, &QPushButton::clicked, this, &frmMain::ImageCancel_Click);
    connect(Command5, &QPushButton::clicked, this, &frmMain::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &frmMain::Command6_Click);
}

// Returns null when no child has that name. Several callers dereference the result directly, so
// names must match the ones given when the menus are built.
QAction* frmMain::actionOf(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

void frmMain::BuildMenus() {
    QMenuBar* bar = menuBar();
    // The menu's own action is named with a "_menu" suffix, so actionOf can find a submenu entry
    // such as FileColorMerge_menu.
    auto menu = [&](QMenu* parentMenu, const char* name, const char* caption) {
        QMenu* m = parentMenu ? parentMenu->addMenu(QLatin1String(caption)) : bar->addMenu(QLatin1String(caption));
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name) + QStringLiteral("_menu"));
        return m;
    };
    auto item = [&](QMenu* m, const char* name, const char* caption, std::function<void()> f) {
        QAction* a = m->addAction(QLatin1String(caption));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [f = std::move(f)] { f(); });
        return a;
    };

    MainFile = menu(nullptr, "MainFile", "&File");
    BuildFileTools();
    MainFile->addSeparator();
    item(MainFile, "FileSelectSource", "TWAIN Se&lect Source...", [this] { FileSelectSource_Click(); });
    item(MainFile, "FileAcquire", "TWAIN Ac&quire...", [this] { FileAcquire_Click(); });
    MainFile->addSeparator();
    item(MainFile, "FileISISSelect", "ISIS Select S&ource...", [this] { FileISISSelect_Click(); });
    item(MainFile, "FileISISAcquire", "ISIS Acquir&e...", [this] { FileISISAcquire_Click(); });
    item(MainFile, "FileISISAcquireMulti", "&ISIS Acquire Multi...", [this] { FileISISAcquireMulti_Click(); });
    MainFile->addSeparator();
    item(MainFile, "FilePrintSetup", "P&rint Setup...", [this] { ImagePrintSetup(this); });
    item(MainFile, "FilePrint", "&Print...", [] { ShowImagePrint(); });
    MainFile->addSeparator();
    // About and the separator under it are hidden.
    item(MainFile, "FileAbout", "&About...", [this] { FileAbout_Click(); })->setVisible(false);
    MainFile->addSeparator()->setVisible(false);
    item(MainFile, "FileExit", "E&xit", [this] { close(); });

    MainEdit = menu(nullptr, "MainEdit", "&Edit");
    item(MainEdit, "EditCopy", "&Copy", [this] { EditCopy_Click(); });
    item(MainEdit, "EditPaste", "&Paste", [this] { EditPaste_Click(); });
    QMenu* region = menu(MainEdit, "EditSelectRegion", "&Select Region");
    const char* tools[][2] = {{"ToolNone", "&None"},
                              {"ToolRect", "&Rectangle"},
                              {"ToolEllipse", "&Ellipse"},
                              {"ToolRndRect", "R&ounded Rectangle"},
                              {"ToolFreeHand", "&Free Hand"}};
    // Index i follows ToolNone to ToolFreeHand, the same order CheckRegionTool uses, so the tool
    // number and the check mark agree.
    for (int i = 0; i < 5; ++i)
        item(region, tools[i][0], tools[i][1], [this, i] {
            if (Viewer* v = ActiveViewer()) v->SetRegionTool(i);
        })->setCheckable(true);
    item(MainEdit, "EditCancelRegion", "&Cancel Region", [this] {
        if (Viewer* v = ActiveViewer()) v->CancelRegion();
    });

    MainView = menu(nullptr, "MainView", "&View");
    auto check = [](QAction* a) {
        a->setCheckable(true);
        return a;
    };
    check(item(MainView, "ViewNormal", "&Normal", [this] { ViewNormal_Click(); }));
    check(item(MainView, "ViewZoom", "&Zoom...", [this] { ViewZoom_Click(); }));
    check(item(MainView, "ViewFit", "&Fit Image To Window", [this] { ViewFit_Click(); }));
    check(item(MainView, "ViewStretch", "&Stretch Image To Window", [this] { ViewStretch_Click(); }));
    item(MainView, "ViewSnap", "Sna&p Window To Image", [this] { ViewSnap_Click(); });
    MainView->addSeparator();
    item(MainView, "FirstPage", "&First Page", [this] { FirstPage_Click(); });
    item(MainView, "ViewPrevPage", "&Previous Page", [this] { PreviousPage_Click(); });
    item(MainView, "ViewNextPage", "&NextPage", [this] { NextPage_Click(); });
    item(MainView, "LastPage", "&LastPage", [this] { LastPage_Click(); });
    MainView->addSeparator();
    item(MainView, "ViewPaintEffects", "Paint &Effects (Current Image)", [this] { ViewPaintEffects_Click(); });
    // Starts checked; MainView_Click resets it from the active viewer's bPanWin.
    check(item(MainView, "ViewPanWin", "Pan &Window", [this] { ViewPanWin_Click(); }))->setChecked(true);

    MainAnimation = menu(nullptr, "MainAnimation", "&Animation");
    MainAnimation->menuAction()->setVisible(false);
    BuildAnimationMenu();

    MainImage = menu(nullptr, "MainImage", "&Image");
    BuildImageMenu();

    MainColor = menu(nullptr, "MainColor", "&Color");
    MainColor->menuAction()->setVisible(false);
    BuildColorMenu();
    MainPreferences = menu(nullptr, "MainPreferences", "&Preferences");
    MainPreferences->menuAction()->setVisible(false);
    BuildPreferencesMenu();

    MainWindow = menu(nullptr, "MainWindow", "&Window");
    const char* arrange[] = {"&Cascade", "Tile &Horizontally", "Tile &Vertically", "Arrange &Icons"};
    for (int i = 0; i < 4; ++i)
        item(MainWindow, "WindowArrange", arrange[i], [this, i] { WindowArrange_Click(i); })
            ->setObjectName(QStringLiteral("WindowArrange(%1)").arg(i));
    item(MainWindow, "WindowCloseAll", "Close &All", [this] { WindowCloseAll_Click(); });

    MainPrint = menu(nullptr, "MainPrint", "&Print");
    item(MainPrint, "PrtImage", "Print Images", [] { ShowImagePrint(); });
    // Print Label is made hidden; nothing shows it or acts on it.
    QAction* printLabel = MainPrint->addAction(QStringLiteral("Print Label"));
    printLabel->setObjectName(QStringLiteral("Prtlabels"));
    printLabel->setVisible(false);
    item(MainPrint, "PrtOverlay", "Overlay", [this] { PrtOverlay_Click(); });

    MenuADF = bar->addAction(QStringLiteral("&ADF"));
    MenuADF->setObjectName(QStringLiteral("MenuADF"));
    MenuADF->setVisible(false);
    MenuScan = bar->addAction(QStringLiteral("&Scan"));
    MenuScan->setObjectName(QStringLiteral("MenuScan"));
    connect(MenuScan, &QAction::triggered, this, &frmMain::MenuScan_Click);
    connect(MenuADF, &QAction::triggered, this, &frmMain::MenuADF_Click);

    // Each menu refreshes its enabled and checked states just before it appears.
    connect(MainFile, &QMenu::aboutToShow, this, &frmMain::MainFile_Click);
    connect(MainEdit, &QMenu::aboutToShow, this, &frmMain::MainEdit_Click);
    connect(MainView, &QMenu::aboutToShow, this, &frmMain::MainView_Click);
    connect(MainImage, &QMenu::aboutToShow, this, &frmMain::MainImage_Click);
    connect(MainWindow, &QMenu::aboutToShow, this, &frmMain::MainWindow_Click);
    connect(MainColor, &QMenu::aboutToShow, this, &frmMain::MainColor_Click);
    connect(MainAnimation, &QMenu::aboutToShow, this, &frmMain::MainAnimation_Click);
    connect(MainPreferences, &QMenu::aboutToShow, this, &frmMain::MainPreferences_Click);
}

// ---------------------------------------------------------------- load and close

void frmMain::Form_Load() {
    RunContext& r = run();
    // Print rights: withheld from the read-only user when the office says so.
    bool printing = false;
    // printing starts false, so if this check throws, the print controls stay disabled.
    step([&] {
        printing = !(r.sUserName == kReadOnlyUser && GetPref(QStringLiteral("ALLOWRESTRICTEDPRINT")).toUpper() == "NO");
    });
    for (QObject* c : {static_cast<QObject*>(MainPrint), static_cast<QObject*>(actionOf("FilePrint")),
                       static_cast<QObject*>(actionOf("FilePrintSetup"))})
        SetControlEnabled(c, printing);
    step([&] {
        if (r.bUseWindowPos) {
            const WindowPosition p = ReadWindowPosition(QStringLiteral("I"));
            // A stored position is applied only when its sum() is positive; otherwise the design
            // place stays.
            if (p.sum() > 0) PlaceWindow(this, p);
        } else if (r.bFullScreen) {
            setWindowState(windowState() | Qt::WindowMaximized);
        }
    });
    step([&] {
        const Row row = OptionRow(r.cnData, QStringLiteral("IMAGEZOOM"));
        // A missing row or a null OptVal leaves the initial text of 5.
        if (!row.isEmpty() && !row.value(QStringLiteral("OptVal")).isNull())
            Zoom->setEditText(row.value(QStringLiteral("OptVal")).toString());
    });
    // nZoomPercent is set only when the text starts with a number or is blank. Any other text
    // leaves it as it was.
    if (const QString z = Zoom->currentText(); !LeadingNumberText(z).isEmpty() || z.trimmed().isEmpty())
        nZoomPercent = RoundHalfEven(Val(z));
    StatFileName->clear();
    StatFileName->show();
    StatGauge->hide();
    StatGaugeFill->setGeometry(0, 0, 0, StatGauge->height());
    for (QLabel* l : {StatWidthHeight, StatBPP, StatZoom, StatSize}) l->clear();
    bPaintWhileLoad = bShowProgress = bImageBusy = false;
    nDitherType = nBitonalScaling = nPaintPalette = 0;
    bNetscapePalette = false;
    nKidCount = 0;
    // One zero slot, matching RedimKids' size of count + 1 when no window is registered.
    vKidWindows = {0};
    // These menus stay off until a viewer loads. For users who are not read-only, the rights block
    // at the end turns View, Image and Window back on.
    for (QMenu* m : {MainView, MainImage, MainColor, MainWindow, MainAnimation}) SetControlEnabled(m, false);
    static const char* const types[24][2] = {
        {"All Files", "*.*"}, {"LEAD", "*.cmp"}, {"CALS", "*.cal"}, {"GEM Image", "*.img"}, {"GIF", "*.gif"},
        {"IBM IOCA", "*.ica"}, {"JPG", "*.jpg;*.jff;*.jtf"}, {"Macintosh PICTURE", "*.pct"}, {"MacPaint", "*.mac"},
        {"Microsoft Paint", "*.msp"}, {"Photo CD", "*.pcd"}, {"PCX", "*.pcx"}, {"PostScript Raster", "*.eps"},
        {"SUN Raster", "*.ras"}, {"TGA", "*.tga"}, {"TIF", "*.tif"}, {"Windows Metafile", "*.wmf"},
        {"Windows & OS/2", "*.bmp"}, {"Winfax", "*.fxs"}, {"WordPerfect Raster", "*.wpg"}, {"FlashPix", "*.fpx"},
        {"Microsoft Fax", "*.awd"}, {"Icon", "*.ico"}, {"Cursor", "*.cur"}};
    sFileTypeNames.clear();
    sFileTypePatterns.clear();
    // Names and patterns go into parallel lists, so the same index pairs them, 24 entries each.
    for (const auto& t : types) {
        sFileTypeNames << QString::fromLatin1(t[0]);
        sFileTypePatterns << QString::fromLatin1(t[1]);
    }
    // Rights.
    const bool readOnly = IsReadOnlyUser();
    // The read-only user loses File, Edit, Scan and the image add, delete and save buttons.
    for (QObject* c : {static_cast<QObject*>(MainFile), static_cast<QObject*>(MainEdit),
                       static_cast<QObject*>(MenuScan), static_cast<QObject*>(CMDImageAdd),
                       static_cast<QObject*>(CMDImageDel), static_cast<QObject*>(CMDImageSaveAdd),
                       static_cast<QObject*>(CMDImageSaveEdit)})
        SetControlEnabled(c, !readOnly);
    if (!readOnly)
        for (QMenu* m : {MainView, MainImage, MainWindow}) SetControlEnabled(m, true);
}

void frmMain::closeEvent(QCloseEvent* e) {
    // The position is stored also when the close is refused.
    if (run().bUseWindowPos) step([&] { StoreWindowPosition(); });
    if (bImageBusy) {
        e->ignore();
        return;
    }
    e->accept();
    // Unloaded: the next use loads the screen anew, while this one goes.
    if (run().forms.find<frmMain>() == this) run().forms.adopt<frmMain>(nullptr);
}

void frmMain::StoreWindowPosition() { orv::StoreWindowPosition(this, QStringLiteral("I")); }

// ---------------------------------------------------------------- registry

QString frmMain::DecodeError(int nError) { return imaging::ErrorText(nError); }

// The size is the window count plus one, with a negative count treated as 0; three windows give
// four slots. New slots are zero.
void frmMain::RedimKids() { vKidWindows.resize(std::max(0, nKidCount) + 1); }

// Writes the new handle into slot nKidCount - 1, which KidLoaded has just made, then sorts.
// Example: [1,0] becomes [1,0,0], then [1,2,0], then sorted to [2,1,0].
void frmMain::AddKid(qint64 Child) {
    if (nKidCount >= 1 && nKidCount - 1 < vKidWindows.size()) vKidWindows[nKidCount - 1] = Child;
    SortKids();
}

// Zeroes the matching slot, and the sort moves the zero to the end of the counted range. Example:
// removing 2 from [2,1,0] gives [0,1,0], then [1,0,0]; KidUnloaded then trims it to [1,0].
void frmMain::RemoveKid(qint64 Child) {
    for (int i = 0; i < nKidCount && i < vKidWindows.size(); ++i)
        if (vKidWindows[i] == Child) vKidWindows[i] = 0;
    SortKids();
}

void frmMain::SortKids() {
    // Only the first nKidCount slots are sorted. Handles come from a counter that is incremented
    // each time, so windows made later come first.
    const int n = std::min<int>(nKidCount, int(vKidWindows.size()));
    std::stable_sort(vKidWindows.begin(), vKidWindows.begin() + n, std::greater<qint64>());
}

// Returns the last matching index, or 0 when nothing matches, which looks the same as a match in
// slot 0.
int frmMain::FindKid(qint64 Child) const {
    int found = 0;
    for (int i = 0; i < nKidCount && i < vKidWindows.size(); ++i)
        if (vKidWindows[i] == Child) found = i;
    return found;
}

// Lists windows in sub-window order and skips any whose unloadSteps has run but which are not yet
// deleted.
QList<Viewer*> frmMain::Viewers() const {
    QList<Viewer*> list;
    for (QMdiSubWindow* w : mdi_->subWindowList())
        if (auto* v = qobject_cast<Viewer*>(w->widget()); v && !v->unloaded()) list << v;
    return list;
}

// Titles follow registry order, newest first, are cut to 159 characters each and are joined with
// ';'.
QString frmMain::BuildKidList() const {
    QStringList titles;
    const QList<Viewer*> all = Viewers();
    for (int i = 0; i < nKidCount && i < vKidWindows.size(); ++i)
        for (Viewer* v : all)
            if (v->handle() == vKidWindows[i]) titles << v->windowTitle().left(159);
    return titles.join(';');
}

// Null when no sub-window is current or the current one is already unloading.
Viewer* frmMain::ActiveViewer() const {
    QMdiSubWindow* w = mdi_->currentSubWindow();
    auto* v = w ? qobject_cast<Viewer*>(w->widget()) : nullptr;
    if (v && !v->unloaded()) return v;
    return nullptr;
}

// Child is a registry index, not a handle. An index out of range is ignored.
void frmMain::MakeKidActive(int Child) {
    if (Child < 0 || Child >= vKidWindows.size()) return;
    for (Viewer* v : Viewers())
        if (v->handle() == vKidWindows[Child]) mdi_->setActiveSubWindow(v->subWindow());
}

Viewer* frmMain::NewViewer() {
    // The pre-increment gives every window a larger handle than the one before. The Viewer
    // constructor registers itself before it is added to the MDI area.
    auto* v = new Viewer(this, ++nextHandle_);
    QMdiSubWindow* sub = mdi_->addSubWindow(v);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A default size that InitTheForm's sizeToImage replaces when a file is given.
    sub->resize(300, 400);
    return v;
}

// Prefers the active window, otherwise the last one listed. Each accepted Unload lowers nKidCount
// through KidUnloaded. The loop also ends when no viewer is left listed.
bool frmMain::CloseAllViewers() {
    while (nKidCount > 0) {
        Viewer* v = ActiveViewer();
        if (!v) {
            const QList<Viewer*> all = Viewers();
            if (all.isEmpty()) break;
            v = all.last();
        }
        if (!v->Unload()) return false;   // refused: the loop ends
    }
    return true;
}

// The order matters: count first, then grow the array, then write the handle, because AddKid uses
// nKidCount - 1 and needs that slot to exist.
void frmMain::KidLoaded(Viewer* v) {
    ++nKidCount;
    RedimKids();
    AddKid(v->handle());
}

// RemoveKid runs before the decrement so its search still covers the leaving window's slot.
// Closing the last window disables the image menus.
void frmMain::KidUnloaded(Viewer* v) {
    for (QLabel* l : {StatFileName, StatWidthHeight, StatBPP, StatZoom, StatSize}) l->clear();
    RemoveKid(v->handle());
    --nKidCount;
    RedimKids();
    if (nKidCount == 0)
        for (QMenu* m : {MainView, MainImage, MainColor, MainWindow, MainAnimation}) SetControlEnabled(m, false);
}

void frmMain::EnableImageMenus(bool on) {
    for (QMenu* m : {MainView, MainImage, MainWindow}) SetControlEnabled(m, on);
}

void frmMain::ShowStatus(const QString& file, const QString& size, const QString& bits, const QString& zoom,
                         const QString& bytes) {
    StatFileName->setText(file);
    StatWidthHeight->setText(size);
    StatBPP->setText(bits);
    StatZoom->setText(zoom);
    StatSize->setText(bytes);
}

// Multiplying before dividing keeps small percents from truncating to 0. Example: 40 on a
// 200-pixel gauge fills 80 pixels.
void frmMain::ShowProgress(int percent) {
    StatGaugeFill->setGeometry(0, 0, percent * StatGauge->width() / 100, StatGauge->height());
}

// ---------------------------------------------------------------- status protocol

void frmMain::ShowHourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }

// Pops every override cursor, so several ShowHourglass calls are all undone at once.
void frmMain::HideHourglass() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// Must be followed by StatusTerm. Until then, bImageBusy makes closeEvent here and in each Viewer
// refuse. Progress events are on only when bShowProgress is set, and the gauge then takes the file
// name's place.
void frmMain::StatusInit() {
    ShowHourglass();
    if (Viewer* v = ActiveViewer()) {
        v->LEAD1->setAutoRepaint(false);
        v->LEAD1->setEnableProgressEvent(bShowProgress);
    }
    MenuItemsEnable(false);
    bImageBusy = true;
    if (bShowProgress) {
        StatFileName->hide();
        StatGauge->show();
        StatGaugeFill->setGeometry(0, 0, 0, StatGauge->height());
        StatWidthHeight->setText(QStringLiteral("Press 'Esc' To Stop"));
        StatWidthHeight->repaint();
    }
}

// Re-enables every menu MenuItemsEnable covers, including the hidden Color, Preferences and
// Animation menus. The image size replaces the Escape hint.
void frmMain::StatusTerm() {
    HideHourglass();
    MenuItemsEnable(true);
    bImageBusy = false;
    StatFileName->show();
    StatGauge->hide();
    if (Viewer* v = ActiveViewer()) {
        StatWidthHeight->setText(QString::number(v->LEAD1->bitmapWidth()) + 'x' +
                                 QString::number(v->LEAD1->bitmapHeight()));
        StatWidthHeight->repaint();
        v->setFocus();
        v->LEAD1->setAutoRepaint(true);
    }
}

// Window level is enabled only when enabling and the active image is 12-bit, or 16-bit grayscale;
// an 8-bit image leaves it off. The action is optional, so it is checked for null.
void frmMain::MenuItemsEnable(bool fEnable) {
    for (QMenu* m : {MainView, MainImage, MainColor, MainPreferences, MainWindow, MainAnimation})
        SetControlEnabled(m, fEnable);
    bool level = false;
    if (Viewer* v = ActiveViewer()) {
        const int bits = v->LEAD1->bitmapBits();
        level = fEnable && (bits == 12 || (bits == 16 && v->LEAD1->isGrayscale()));
    }
    if (QAction* a = actionOf("ColorWindowLevel")) a->setEnabled(level);
}

// ---------------------------------------------------------------- menus when opened

void frmMain::MainFile_Click() {
    // Each item is skipped if absent and enabled whenever any window is registered.
    for (const char* name : {"FileSave", "FileColorMerge_menu", "FilePrint", "FilePrintSetup"})
        if (QAction* a = actionOf(name)) a->setEnabled(nKidCount != 0);
}

void frmMain::MainEdit_Click() {
    actionOf("EditPaste")->setEnabled(imaging::ImageControl::canPaste());
    // When open is true, ActiveViewer() is non-null, so the calls below can dereference it.
    const bool open = nKidCount != 0 && ActiveViewer();
    actionOf("EditCopy")->setEnabled(open);
    findChild<QMenu*>(QStringLiteral("EditSelectRegion"))->menuAction()->setEnabled(open);
    // Asks the control, not the region editor, whether a region exists.
    actionOf("EditCancelRegion")->setEnabled(open && ActiveViewer()->LEAD1->hasRgn());
    if (open) CheckRegionTool(ActiveViewer()->regions.tool);
}

// A tool outside 0–4 leaves all five unchecked.
void frmMain::CheckRegionTool(int tool) {
    const char* names[] = {"ToolNone", "ToolRect", "ToolEllipse", "ToolRndRect", "ToolFreeHand"};
    for (int i = 0; i < 5; ++i) actionOf(names[i])->setChecked(i == tool);
}

// Without an active viewer the items keep their last state. Page items: index 0 of 3 disables
// First and Previous and enables Next and Last; with 0 or 1 pages all four are disabled.
void frmMain::MainView_Click() {
    Viewer* v = ActiveViewer();
    if (!v) return;
    QMdiSubWindow* sub = v->subWindow();
    actionOf("ViewSnap")->setEnabled(!sub->isMinimized() && !sub->isMaximized());
    actionOf("ViewPaintEffects")->setEnabled(!sub->isMinimized());
    v->CheckViewMenu();
    const int index = v->LEAD1->bitmapListIndex(), count = v->LEAD1->bitmapListCount();
    actionOf("ViewPrevPage")->setEnabled(index > 0);
    actionOf("FirstPage")->setEnabled(index > 0);
    actionOf("ViewNextPage")->setEnabled(index < count - 1);
    actionOf("LastPage")->setEnabled(index < count - 1);
    actionOf("ViewPanWin")->setChecked(v->bPanWin);
}

// Edge enhance needs more than 8 bits. Deskew is disabled while a region exists and is left
// unchanged when no viewer is active.
void frmMain::MainImage_Click() {
    Viewer* v = ActiveViewer();
    actionOf("EffectsEdgeEnhance")->setEnabled(v && v->LEAD1->bitmapBits() > 8);
    if (v) actionOf("ImageDeskew")->setEnabled(!v->LEAD1->hasRgn());
}

// Exactly one of the four is checked: 0 is Normal, 3 is Fit, 1 is Stretch, and any other mode
// counts as Zoom.
void frmMain::CheckViewMode(int mode) {
    for (const char* name : {"ViewNormal", "ViewZoom", "ViewFit", "ViewStretch"}) actionOf(name)->setChecked(false);
    const char* checked = mode == 0 ? "ViewNormal" : mode == 3 ? "ViewFit" : mode == 1 ? "ViewStretch" : "ViewZoom";
    actionOf(checked)->setChecked(true);
}

}  // namespace orv
