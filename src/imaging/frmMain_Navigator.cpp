// The navigator over the document's image rows, the Zoom command and the
// page shown at the Zoom box's percentage.
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollBar>

#include "core/Helpers.h"
#include "core/RunContext.h"
#include "entry/DataControl.h"
#include "imaging/Viewer.h"
#include "imaging/frmMain.h"

namespace orv {

namespace {

// The file a row's page is read from: under the image root only, and only
// when it is there.
QString rowPageFile(const QString& name) {
    const QString path = StoreFilePath(run().sImagePath, name);
    return QFileInfo(path).isFile() ? path : QString();
}

QString shownFile(const QString& path) {
    if (run().sRestricted.toUpper() == QLatin1String("YES")) return joinPath(run().sDataPath, QStringLiteral("Restricted.tif"));
    return path;
}

}  // namespace

Viewer* frmMain::OpenPage(const QString& file) {
    Viewer* v = NewViewer();
    int rc = v->InitTheForm(file, file, nDialogPage, bPaintWhileLoad, 3);
    if (rc == 0) {
        ShowHourglass();
        v->subWindow()->show();
        v->LEAD1->setEnableProgressEvent(bShowProgress);
        rc = v->LEAD1->load(file, 0, nDialogPage, -1);
        HideHourglass();
        if (rc)
            MsgBox(QStringLiteral("The file '") + file + QStringLiteral("' generated error '") + QString::number(rc) +
                       QStringLiteral("', ") + DecodeError(rc) + '.',
                   MsgButtons::OK, MsgIcon::None, QStringLiteral("LoadFile Error"), this);
    }
    if (rc) {
        v->Unload();
        return nullptr;
    }
    return v;
}

void frmMain::ScrollImage_Change() {
    DataControl* d = DataImage();
    if (!d) return;
    // The cursor moves by the difference between the new value and the counter.
    const qint64 c = RoundHalfEven(Val(LabelImageCnt->text()));
    const int v = ScrollImage->value();
    const qint64 at = d->eof() ? d->rowCount() : d->currentIndex();
    const qint64 to = at + (qint64(v) - c);
    d->setCurrentIndex(to < 0 || to > d->rowCount() ? -1 : int(to));
    if (d->eof()) return;

    if (Viewer* old = ActiveViewer()) {
        old->LEAD1->setAutoSetRects(false);
        old->LEAD1->setAutoRepaint(false);
        old->LEAD1->setAutoScroll(false);
    }
    ShowRowBoxes();
    for (QLineEdit* box : {TextImage, TextBook, TextPage}) box->repaint();
    const QVariant image = d->field(QStringLiteral("Image"));
    if (!image.isNull()) StatFileName->setText(image.toString());
    LabelImageCnt->setText(QString::number(v));
    const QString name = image.isNull() ? QString() : image.toString();
    const QString path = rowPageFile(name);
    // A window that refuses to close (an operation runs) ends the navigation.
    if (!CloseAllViewers()) return;
    if (path.isEmpty() || name.isEmpty()) return;
    Viewer* shown = nullptr;
    try {
        shown = OpenPage(shownFile(path));
    } catch (const std::bad_alloc&) {
        HideHourglass();
        for (Viewer* w : Viewers()) w->Unload();
        MsgBox(QStringLiteral("Error: '7' - Out of memory."), MsgButtons::OK, MsgIcon::None, QStringLiteral("Load Error"),
               this);
    }
    if (shown) ShowAtZoom(shown, Val(Zoom->currentText()), true);
}

// The page converted to greyscale and reduced to the percentage: its width
// that share of the page's, its height following the page's proportions.
// A percentage that gives no sound size (0, no number, a side the imaging
// layer refuses) leaves the page at 100 %. nZoomPercent says what is shown.
void frmMain::ShowAtZoom(Viewer* v, double percent, bool maximise) {
    QMdiSubWindow* sub = v->subWindow();
    sub->move(0, 0);
    StatusInit();
    v->LEAD1->grayscale(8);
    StatusTerm();
    qint64 applied = 100;
    const qint64 W = v->LEAD1->bitmapWidth(), H = v->LEAD1->bitmapHeight();
    if (percent > 0 && W > 0 && H > 0) {
        const qint64 w = RoundHalfEven(percent / 100.0 * double(W));
        const qint64 h = std::min<qint64>(RoundHalfEven(double(w) * double(H) / double(W)), 32767);
        StatusInit();
        const int rc = v->LEAD1->size(w, h, 2);
        v->ViewNormal();
        StatusTerm();
        if (rc == 0) applied = RoundHalfEven(percent);
    } else {
        v->ViewNormal();
    }
    nZoomPercent = applied;
    v->ViewSnap();
    sub->move(0, 0);
    if (maximise) sub->showMaximized();
    v->LEAD1->setAutoSetRects(true);
    v->LEAD1->setAutoRepaint(true);
    v->LEAD1->setAutoScroll(true);
    sub->setVisible(true);
}

void frmMain::Command4_Click() {
    DataControl* d = DataImage();
    QString path;
    if (d && !d->eof()) {
        const QVariant image = d->field(QStringLiteral("Image"));
        if (!image.isNull()) path = rowPageFile(image.toString());
    }
    if (!CloseAllViewers()) return;
    if (path.isEmpty()) return;
    Viewer* v = OpenPage(shownFile(path));
    if (!v) return;
    QMdiSubWindow* sub = v->subWindow();
    sub->move(0, 0);
    StatusInit();
    v->LEAD1->grayscale(8);
    StatusTerm();
    const double z = Val(Zoom->currentText());
    if (z > 100) {
        MsgBox(QStringLiteral("Zoom cannot exceed 100%.  Please choose a smaller zoom."), MsgButtons::OK,
               MsgIcon::Information, std::nullopt, this);
        nZoomPercent = 100;   // the page stays at its full size
        return;
    }
    qint64 applied = 100;
    if (z > 0) {
        const qint64 W = v->LEAD1->bitmapWidth(), H = v->LEAD1->bitmapHeight();
        StatusInit();
        const int rc = v->LEAD1->size(RoundHalfEven(z / 100.0 * double(W)), RoundHalfEven(z / 100.0 * double(H)), 2);
        v->ViewNormal();
        StatusTerm();
        if (rc == 0) applied = RoundHalfEven(z);
    }
    v->ViewSnap();
    nZoomPercent = applied;
}

bool frmMain::CheckZoom() {
    if (nZoomPercent == 100) return true;
    if (MsgBox(QStringLiteral("Image must be zoomed to 100% before continuing.  ") +
                   QStringLiteral("Any previous modifications to the image will be lost."),
               MsgButtons::OKCancel, MsgIcon::Question, kAppTitle + QStringLiteral(" AutoZoom"),
               this) != MsgResult::OK)
        return false;
    Zoom->setEditText(QStringLiteral("100"));
    Command4_Click();
    return true;
}

}  // namespace orv
