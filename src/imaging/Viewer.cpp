/*
 * Shows one image in an ImageControl inside an MDI child, with a draggable copy-stamp label over
 * the viewport and mouse region editing routed through the viewport's event filter. The
 * constructor registers the window with the owning screen through KidLoaded. unloadSteps removes
 * it from that registry, whether it is reached from closeEvent or from the destructor, and the
 * unloaded_ flag makes the second call do nothing. Activate and PaintChange copy the screen's
 * dither, scaling and palette settings into the control, and Activate also pushes the status
 * texts. nZoom -1 and 0 stand for stretch and fit, which resizeEvent reapplies on every resize.
 */
#include "Viewer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/RunContext.h"
#include "imaging/GetValue.h"
#include "imaging/frmMain.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/Screen.h"

namespace orv {

// screen may be null and is held in a QPointer, which becomes null if the screen is destroyed
// first, so every use of screen_ below is checked.
Viewer::Viewer(frmMain* screen, qint64 handle) : screen_(screen), handle_(handle) {
    setObjectName(QStringLiteral("Viewer"));
    // An accepted close deletes the widget. Its destructor calls unloadSteps again, which by then
    // does nothing.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    LEAD1 = new imaging::ImageControl(this);
    layout->addWidget(LEAD1);
    // Made a child of the viewport, so the stamp sits over the image and eventFilter can place it
    // in viewport coordinates.
    labelOverlay = new QLabel(LEAD1->viewport());
    labelOverlay->setObjectName(QStringLiteral("labelOverlay"));
    labelOverlay->setAttribute(Qt::WA_TranslucentBackground);
    labelOverlay->hide();
    // Both the stamp and the viewport report to eventFilter: the stamp for dragging, the viewport
    // for region mouse work.
    labelOverlay->installEventFilter(this);
    connect(LEAD1, &imaging::ImageControl::progress, this, &Viewer::LEAD1_Progress);
    LEAD1->viewport()->installEventFilter(this);
    // Another page shown: its region goes, the tool stays.
    connect(LEAD1, &imaging::ImageControl::pageChanged, this, [this] {
        // Resets the editor to its defaults but keeps the chosen tool, then redraws so the old
        // page's region disappears.
        const int tool = regions.tool;
        regions = RegionEditor();
        regions.tool = tool;
        regionsChanged();
    });
    // Keyboard focus is needed so that keyPressEvent sees Escape during long operations.
    setFocusPolicy(Qt::StrongFocus);
    // Load: the window counts itself in the image screen's registry.
    if (screen_) screen_->KidLoaded(this);
}

// After an accepted closeEvent this call does nothing, because unloaded_ is already set.
Viewer::~Viewer() { unloadSteps(); }

// Closes the MDI frame when there is one, otherwise the widget itself. Returns whether the close
// was accepted, or true if unloading already happened along the way. While the screen is busy,
// closeEvent refuses and the result is false.
bool Viewer::Unload() {
    if (unloaded_) return true;
    QMdiSubWindow* sub = subWindow();
    const bool closed = sub ? sub->close() : close();
    return closed || unloaded_;
}

void Viewer::closeEvent(QCloseEvent* e) {
    // No window closes while an image operation runs.
    if (screen_ && screen_->bImageBusy) {
        e->ignore();
        return;
    }
    e->accept();
    unloadSteps();
}

// The flag is set before KidUnloaded runs, so Viewers() already leaves this window out while the
// screen updates its registry and menus.
void Viewer::unloadSteps() {
    if (unloaded_) return;
    unloaded_ = true;
    LEAD1->showPanWin(false);
    if (screen_) screen_->KidUnloaded(this);
}

// A page number below 2, including 0 or a negative one, reads as page 1. On a file-info error it
// returns before setting the title, though sFileName keeps the name.
int Viewer::InitTheForm(const QString& Title, const QString& LoadFilename, int nPageNumber, bool fPaintWhileLoad,
                        int nPCDRes) {
    sFileName.clear();
    if (!LoadFilename.isEmpty()) {
        sFileName = LoadFilename;
        const int page = nPageNumber < 2 ? 1 : nPageNumber;
        imaging::FileInfo info;
        if (const int n = imaging::ReadFileInfo(sFileName, page, info)) {
            MsgBox(QStringLiteral("The file '") + sFileName + QStringLiteral("' generated error '") +
                       QString::number(n) + QStringLiteral("', ") + frmMain::DecodeError(n) + '.',
                   MsgButtons::OK, MsgIcon::None, QStringLiteral("FileInfo Error"), screen_);
            return 20000;
        }
        // Makes the viewport exactly the image size. The frame is measured, not assumed.
        sizeToImage(info.width, info.height);
    }
    // Automatic repaint stays off here. Activate turns it back on only if the control already
    // holds a bitmap.
    LEAD1->setAutoRepaint(false);
    LEAD1->setAutoScroll(true);
    LEAD1->setAutoSetRects(true);
    setWindowTitle(Title);
    if (subWindow()) subWindow()->setWindowTitle(Title);
    // Resetting to 100 drops any fit or stretch mode, so resizeEvent stops refitting.
    nZoom = 100;
    LEAD1->paintPalette = 0;
    Activate();
    if (screen_) screen_->EnableImageMenus(true);
    return 0;
}

// The frame is the outer size minus the viewport size. Example: outer 320×440 with viewport
// 300×400 gives a frame of 20×40, so a 640×480 image resizes the window to 660×520. Each side is
// at least 1.
void Viewer::sizeToImage(int width, int height) {
    QWidget* outer = subWindow() ? static_cast<QWidget*>(subWindow()) : this;
    const QSize frame = outer->size() - LEAD1->viewport()->size();
    outer->resize(std::max(1, frame.width() + width), std::max(1, frame.height() + height));
}

// The stamp is hidden and its text rebuilt on each activation. It uses today's date in the C
// locale, so the month abbreviation does not follow the system language.
void Viewer::Activate() {
    labelOverlay->hide();
    labelOverlay->resize(Screen::size(1700, 700));
    labelOverlay->setText(QStringLiteral("COPY ") + QLocale::c().toString(run().clock->today(), QStringLiteral("MMM d yyyy")) +
                          QStringLiteral("  ") + run().sCountyName);
    // Without a bitmap the paint settings and status are left untouched.
    if (!LEAD1->hasBitmap()) return;
    LEAD1->setAutoRepaint(false);
    LEAD1->paintDither = screen_ ? screen_->nDitherType : 0;
    LEAD1->bitonalScaling = screen_ ? screen_->nBitonalScaling : 0;
    // Palette is nPaintPalette, plus 2 when bNetscapePalette is set; for example 1 becomes 3.
    if (screen_) LEAD1->paintPalette = screen_->nPaintPalette + (screen_->bNetscapePalette ? 2 : 0);
    if (screen_) {
        const QString zoom = nZoom == -1 ? QStringLiteral("STRETCHED")
                             : nZoom == 0 ? QStringLiteral("FITTED")
                                          : QString::number(nZoom) + '%';
        // Worked in double so the product of three ints cannot overflow. Example: 1700×2200 at 1
        // bit gives 467500 bytes.
        const qint64 bytes = qint64(std::llround(double(LEAD1->bitmapWidth()) * LEAD1->bitmapHeight() *
                                                 LEAD1->bitmapBits() / 8.0));
        screen_->ShowStatus(windowTitle(),
                            QString::number(LEAD1->bitmapWidth()) + 'x' + QString::number(LEAD1->bitmapHeight()),
                            QString::number(LEAD1->bitmapBits()) + QStringLiteral(" BPP"), zoom,
                            QString::number(bytes) + QStringLiteral(" bytes"));
    }
    LEAD1->setAutoRepaint(true);
}

// Same paint settings as Activate, without the status update or the bitmap check.
void Viewer::PaintChange() {
    LEAD1->setAutoRepaint(false);
    LEAD1->paintDither = screen_ ? screen_->nDitherType : 0;
    LEAD1->bitonalScaling = screen_ ? screen_->nBitonalScaling : 0;
    if (screen_) LEAD1->paintPalette = screen_->nPaintPalette + (screen_->bNetscapePalette ? 2 : 0);
    LEAD1->setAutoRepaint(true);
}

// Keeps a fitted or stretched image matching the new window size.
void Viewer::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (nZoom == -1) ViewStretch();
    else if (nZoom == 0) ViewFit();
}

// A minimized frame keeps its mode, but the menu checks are still refreshed.
void Viewer::ViewNormal() {
    QMdiSubWindow* sub = subWindow();
    if (!(sub && sub->isMinimized())) LEAD1->setDisplayMode(imaging::ImageControl::Normal);
    CheckViewMenu();
}

void Viewer::ViewFit() {
    LEAD1->setDisplayMode(imaging::ImageControl::Fit);
    CheckViewMenu();
}

void Viewer::ViewStretch() {
    LEAD1->setDisplayMode(imaging::ImageControl::Stretch);
    CheckViewMenu();
}

// A minimized or maximized frame is left alone, without even a menu refresh. In zoomed mode the
// size scales by the zoom, so 800×600 at 50 gives 400×300.
void Viewer::ViewSnap() {
    QMdiSubWindow* sub = subWindow();
    if (sub && (sub->isMinimized() || sub->isMaximized())) return;
    if (LEAD1->hasBitmap()) {
        QSize s = LEAD1->bitmap().size();
        if (LEAD1->displayMode() == imaging::ImageControl::Zoomed)
            s = QSize(int(std::lround(s.width() * LEAD1->zoomPercent() / 100)),
                      int(std::lround(s.height() * LEAD1->zoomPercent() / 100)));
        sizeToImage(s.width(), s.height());
    }
    CheckViewMenu();
}

void Viewer::CheckViewMenu() {
    if (screen_) screen_->CheckViewMode(LEAD1->displayMode());
}

// Starts the dialog at the control's current zoom, or at 100 when the control is not in zoomed
// mode. The zoom changes only if the user accepts.
void Viewer::ViewZoom() {
    GetValue dlg(screen_);
    nZoom = int(std::lround(LEAD1->zoomPercent()));
    int init = nZoom > 0 ? nZoom : 100;
    if (LEAD1->displayMode() != imaging::ImageControl::Zoomed) init = nZoom = 100;
    dlg.InitTheForm(QStringLiteral("Zoom In/Out"), QStringLiteral("Whole Percent:"), 800, 1, init, 100, 10, false);
    dlg.exec();
    if (dlg.UserResult()) {
        LEAD1->setZoomPercent(dlg.GetAmount());
        CheckViewMenu();
    }
}

// Only sets the flag that LEAD1_Progress reads. The key still goes on to the base class.
void Viewer::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) fEscape = true;
    QWidget::keyPressEvent(e);
}

// Progress 0 marks a new operation and clears an Escape left from an earlier one. processEvents
// lets key presses reach keyPressEvent during the operation. Once Escape is seen, progress events
// are switched off; StatusInit switches them back on.
void Viewer::LEAD1_Progress(int percent) {
    if (percent == 0) fEscape = false;
    if (screen_) screen_->ShowProgress(percent);
    QApplication::processEvents();
    if (fEscape) LEAD1->setEnableProgressEvent(false);
}

// The copy stamp: grabbed with the mouse and dropped where it should print.
bool Viewer::eventFilter(QObject* watched, QEvent* e) {
    // Viewport events go to region editing first. Anything it leaves goes on to the base filter.
    if (watched == LEAD1->viewport()) return regionMouse(e) || QWidget::eventFilter(watched, e);
    if (watched != labelOverlay) return QWidget::eventFilter(watched, e);
    // Remembers where inside the stamp it was grabbed. Returning true keeps the press away from
    // the image.
    if (e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        labelOverlay->repaint();
        drag_ = m->position();
        dragging_ = true;
        return true;
    }
    // Only a release that follows a press on the stamp moves it. Example: grabbed at (10,5) and
    // released at viewport (200,100), the stamp's top-left moves to (190,95). A drop outside the
    // viewport leaves it where it was.
    if (e->type() == QEvent::MouseButtonRelease && dragging_) {
        dragging_ = false;
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint at = LEAD1->viewport()->mapFromGlobal(m->globalPosition().toPoint());
        if (LEAD1->viewport()->rect().contains(at))
            labelOverlay->move(int(at.x() - drag_.x()), int(at.y() - drag_.y()));
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace orv
