// The image screen's Image menu: geometry (flip, reverse, rotate, shear,
// deskew, resize), the Effects, Spatial Filters and Binary Filters, and
// the frame the image commands share (busy bracket, error exits).
#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

#include "core/RunContext.h"
#include "imaging/GetValue.h"
#include "imaging/ResizeDialog.h"
#include "imaging/Viewer.h"
#include "imaging/frmMain.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/ImagingErrors.h"

namespace orv {

using namespace imaging;

namespace {
// Fill colour for the fixed-angle rotations, and the starting fill that the rotate and shear
// dialogs show when a whole image is changed.
constexpr quint32 kWhite = 0xffffff;
}

// ---------------------------------------------------------------- menus

QMenu* frmMain::AddMenu(QMenu* parent, const char* name, const char* caption) {
    // The submenu is added under `parent`, and the Qt object name goes on the QMenu itself.
    QMenu* m = parent->addMenu(QLatin1String(caption));
    m->setObjectName(QLatin1String(name));
    // The submenu's own action gets a separate name with "_menu" added, so the menu and its action
    // can be found apart by object name: "ImageRotate" and "ImageRotate_menu".
    m->menuAction()->setObjectName(QLatin1String(name) + QStringLiteral("_menu"));
    return m;
}

// Creates a named action in `m` and returns it, so callers can rename it, as the colour-merge loop
// does. An empty `f` leaves the action with no handler.
QAction* frmMain::AddItem(QMenu* m, const char* name, const QString& caption, std::function<void()> f) {
    QAction* a = m->addAction(caption);
    a->setObjectName(QLatin1String(name));
    // The handler is moved into the lambda. Because the connection uses `this` as its context, the
    // connection ends when the screen is destroyed.
    if (f) connect(a, &QAction::triggered, this, [f = std::move(f)] { f(); });
    return a;
}

// Each item either routes to its own click handler or to one of the shared runners (ValueCommand,
// FilterCommand), which take a kind value instead of a handler per item.
void frmMain::BuildImageMenu() {
    AddItem(MainImage, "ImageFlip", QStringLiteral("&Flip"), [this] { ImageFlip_Click(); });
    AddItem(MainImage, "ImageReverse", QStringLiteral("&Reverse"), [this] { ImageReverse_Click(); });
    QMenu* rotate = AddMenu(MainImage, "ImageRotate", "R&otate");
    const QString clockwise = QChar(0x00B0) + QStringLiteral(" clockwise");
    // Angles are passed in hundredths of a degree: the "90° clockwise" item passes 9000, and the
    // 180 and 270 items pass 18000 and 27000.
    AddItem(rotate, "Rotate90", QStringLiteral("&90") + clockwise, [this] { Rotate_Click(9000); });
    AddItem(rotate, "Rotate180", QStringLiteral("&180") + clockwise, [this] { Rotate_Click(18000); });
    AddItem(rotate, "Rotate270", QStringLiteral("&270") + clockwise, [this] { Rotate_Click(27000); });
    AddItem(rotate, "RotateAny", QStringLiteral("&Any Angle..."), [this] { RotateAny_Click(); });
    AddItem(MainImage, "ImageShear", QStringLiteral("&Shear..."), [this] { ImageShear_Click(); });
    AddItem(MainImage, "ImageDeskew", QStringLiteral("&Deskew"), [this] { ImageDeskew_Click(); });
    AddItem(MainImage, "ImageResize", QStringLiteral("Resi&ze..."), [this] { ImageResize_Click(); });
    MainImage->addSeparator();

    QMenu* effects = AddMenu(MainImage, "ImageEffects", "&Effects");
    AddItem(effects, "EffectsPosterize", QStringLiteral("&Posterize..."), [this] { ValueCommand(ValueKind::Posterize); });
    AddItem(effects, "EffectsMosaic", QStringLiteral("&Mosaic..."), [this] { ValueCommand(ValueKind::Mosaic); });
    AddItem(effects, "EffectsAverage", QStringLiteral("&Average..."), [this] { ValueCommand(ValueKind::Average); });
    AddItem(effects, "EffectsMedian", QStringLiteral("M&edian..."), [this] { ValueCommand(ValueKind::Median); });
    AddItem(effects, "EffectsSharpen", QStringLiteral("&Sharpen..."), [this] { ValueCommand(ValueKind::Sharpen); });
    AddItem(effects, "EffectsDespeckle", QStringLiteral("&Despeckle"), [this] { EffectsDespeckle_Click(); });
    AddItem(effects, "EffectsAddNoise", QStringLiteral("Add &Noise..."), [this] { EffectsAddNoise_Click(); });
    AddItem(effects, "EffectsEmboss", QStringLiteral("Em&boss..."), [this] { EffectsEmboss_Click(); });
    AddItem(effects, "EffectsUnderlay", QStringLiteral("&Underlay..."), [this] { EffectsUnderlay_Click(); });
    AddItem(effects, "EffectsEdgeEnhance", QStringLiteral("Ed&ge Enhance"), [this] { EffectsEdgeEnhance_Click(); });

    QMenu* spatial = AddMenu(MainImage, "ImageSpatialFilters", "Sp&atial Filters");
    const struct {
        const char* name;
        const char* caption;
        FilterKind kind;
    } filters[] = {{"SpatialGradient", "&Gradient...", FilterKind::Gradient},
                   {"SpatialLaplacian", "&Laplacian...", FilterKind::Laplacian},
                   {"SpatialSobel", "&Sobel...", FilterKind::Sobel},
                   {"SpatialPrewitt", "&Prewitt...", FilterKind::Prewitt},
                   {"SpatialShiftDiff", "S&hift and Difference...", FilterKind::ShiftDifference},
                   {"SpatialLineSeg", "L&ine Segment...", FilterKind::LineSegment}};
    // One item per table row, and each lambda captures that row's kind. Adding a spatial filter
    // therefore needs only a new row.
    for (const auto& f : filters)
        AddItem(spatial, f.name, QLatin1String(f.caption), [this, k = f.kind] { FilterCommand(k); });
    QMenu* binary = AddMenu(MainImage, "ImageBinaryFilters", "&Binary Filters");
    AddItem(binary, "BinaryErosion", QStringLiteral("&Erosion..."), [this] { FilterCommand(FilterKind::Erosion); });
    AddItem(binary, "BinaryDilation", QStringLiteral("&Dilation..."), [this] { FilterCommand(FilterKind::Dilation); });
}

// ---------------------------------------------------------------- the frame

void frmMain::CommandFailed(ErrorExit exit, int code) {
    // Success, a user cancel, and the Silent and Continue exits end here with no message. Report,
    // None and ReportAfterRepaint all go on to show the box.
    if (code == 0 || code == kUserCancelled || exit == ErrorExit::Silent || exit == ErrorExit::Continue) return;
    // For ReportAfterRepaint, automatic repainting of the active viewer is switched back on before
    // the box appears.
    if (exit == ErrorExit::ReportAfterRepaint)
        if (Viewer* v = ActiveViewer()) v->LEAD1->setAutoRepaint(true);
    // The failure's source, number and text; the program's title above.
    MsgBox(QStringLiteral("LEAD1 ") + QString::number(code) + '\r' + ErrorText(code), MsgButtons::OK, MsgIcon::None,
           std::nullopt, this);
}

// Runs `op` on a copy of the active viewer's current bitmap. The copy replaces the picture only
// when `op` returns 0, so a failing operation leaves the image as it was. With no viewer, or a
// viewer with no bitmap, `op` never runs and the result is kGeneralFailure.
int frmMain::OnActiveImage(const std::function<int(Bitmap&)>& op) {
    Viewer* v = ActiveViewer();
    if (!v || !v->LEAD1->hasBitmap()) return kGeneralFailure;
    Bitmap b = v->LEAD1->current();
    const int rc = op(b);
    if (rc == 0) v->LEAD1->replaceCurrent(b);
    return rc;
}

// The Busy guard lives only inside the braces, so it has ended before CommandFailed can show a
// message.
void frmMain::PlainCommand(ErrorExit exit, const std::function<int(Bitmap&)>& op, bool viewSnap) {
    if (!ActiveViewer()) return;
    int rc = 0;
    {
        Busy busy(this);
        rc = OnActiveImage(op);
        // The active viewer is looked up again rather than reusing one from before `op`.
        if (viewSnap)
            if (Viewer* v = ActiveViewer()) v->ViewSnap();
    }
    CommandFailed(exit, rc);
}

// `ask` runs the dialog while LEADDlg1.image holds the current picture. `op` then reads the
// dialog's stored answers.
void frmMain::DialogCommand(const std::function<bool()>& ask, const std::function<int(Bitmap&)>& op, ErrorExit exit,
                            bool viewNormal) {
    Viewer* v = ActiveViewer();
    if (!v) return;
    // This handover to the dialog happens before `ask` runs.
    LEADDlg1.image = v->LEAD1->current();
    const bool ok = ask();
    // Cleared whether the user answered OK or cancelled, so the dialog object keeps no copy of the
    // picture afterwards.
    LEADDlg1.image = Bitmap();
    if (!ok) return;
    int rc = 0;
    {
        Busy busy(this);
        // The active image is found again after the modal dialog, through OnActiveImage.
        rc = OnActiveImage(op);
        if (viewNormal)
            if (Viewer* now = ActiveViewer()) now->ViewNormal();
    }
    CommandFailed(exit, rc);
}

// ---------------------------------------------------------------- geometry

void frmMain::ImageFlip_Click() {
    Viewer* v = ActiveViewer();
    if (!v) return;
    // With a region present, the viewer flips only the region, and no error exit applies.
    if (v->HasRgn()) return v->FlipRegion();
    PlainCommand(ErrorExit::Continue, Flip);
}

void frmMain::ImageReverse_Click() {
    Viewer* v = ActiveViewer();
    if (!v) return;
    if (v->HasRgn()) return v->ReverseRegion();
    PlainCommand(ErrorExit::Continue, Reverse);
}

void frmMain::Rotate_Click(int angle) {
    // CheckZoom must pass before anything turns. The active viewer is fetched again after it.
    if (!ActiveViewer() || !CheckZoom()) return;
    Viewer* v = ActiveViewer();
    if (!v) return;
    if (v->HasRgn()) return v->RotateRegion(angle, true);
    // A 90° failure passes silently (Continue). A 180° or 270° failure uses None, which
    // CommandFailed reports in a message box.
    PlainCommand(angle == 9000 ? ErrorExit::Continue : ErrorExit::None,
                 [angle](Bitmap& b) { return Rotate(b, angle, true, kWhite); }, true);
}

void frmMain::RotateAny_Click() {
    if (!ActiveViewer() || !CheckZoom()) return;
    Viewer* v = ActiveViewer();
    if (!v) return;
    // Reset so the dialog opens at zero rather than at the last angle used.
    LEADDlg1.angle = 0;
    if (v->HasRgn()) {
        // Cancel changes nothing.
        if (!LEADDlg1.ShowRotate(true)) return;
        // The second dialog choice is passed to RotateRegion as its second argument.
        if (Viewer* now = ActiveViewer()) now->RotateRegion(LEADDlg1.angle, LEADDlg1.secondChoice);
        return;
    }
    LEADDlg1.fillColor = kWhite;
    LEADDlg1.image = v->LEAD1->current();
    const bool ok = LEADDlg1.ShowRotate(false);
    LEADDlg1.image = Bitmap();
    if (!ok) return;
    const int angle = LEADDlg1.angle;
    // For a whole image, the second dialog choice is passed as the `enlarge` argument of Rotate.
    const bool enlarge = LEADDlg1.secondChoice;
    const quint32 fill = LEADDlg1.fillColor;
    // The guard is held to the end of the function, so ViewNormal and ViewSnap also run under it.
    Busy busy(this);
    OnActiveImage([=](Bitmap& b) { return Rotate(b, angle, enlarge, fill); });
    if (Viewer* now = ActiveViewer()) {
        now->ViewNormal();
        now->ViewSnap();
    }
}

void frmMain::ImageShear_Click() {
    Viewer* v = ActiveViewer();
    if (!v) return;
    LEADDlg1.angle = 0;
    if (v->HasRgn()) {
        if (!LEADDlg1.ShowShear(true)) return;
        if (Viewer* now = ActiveViewer()) now->ShearRegion(LEADDlg1.angle, LEADDlg1.secondChoice);
        return;
    }
    LEADDlg1.fillColor = kWhite;
    LEADDlg1.image = v->LEAD1->current();
    const bool ok = LEADDlg1.ShowShear(false);
    LEADDlg1.image = Bitmap();
    if (!ok) return;
    const int angle = LEADDlg1.angle;
    // For a shear, the second dialog choice is the `horizontal` argument.
    const bool horizontal = LEADDlg1.secondChoice;
    const quint32 fill = LEADDlg1.fillColor;
    int rc = 0;
    {
        Busy busy(this);
        rc = OnActiveImage([=](Bitmap& b) { return Shear(b, angle, horizontal, fill); });
        // The view is reset and snapped only when the shear succeeded. Failures go to the Report
        // exit below.
        if (Viewer* now = ActiveViewer(); now && rc == 0) {
            now->ViewNormal();
            now->ViewSnap();
        }
    }
    CommandFailed(ErrorExit::Report, rc);
}

void frmMain::ImageDeskew_Click() { PlainCommand(ErrorExit::None, [](Bitmap& b) { return Deskew(b); }); }

void frmMain::ImageResize_Click() {
    Viewer* v = ActiveViewer();
    if (!v) return;
    // Whether a region exists is read before the dialog, and this decides between ResizeRegion and
    // resizing the whole image.
    const bool region = v->HasRgn();
    Resize dlg(
        [this](int mode) {
            Viewer* a = ActiveViewer();
            if (!a) return QSize();
            return mode == 3 ? a->regions.bounds().size() : QSize(a->LEAD1->bitmapWidth(), a->LEAD1->bitmapHeight());
        },
        this);
    dlg.InitTheForm(region ? 3 : 0);
    dlg.exec();
    bool ok = false, resample = false;
    int w = 0, h = 0;
    dlg.GetResults(ok, w, h, resample);
    if (!ok) return;
    // Resampling is passed as flag value 2, and no resampling as 0.
    const int flags = resample ? 2 : 0;
    if (region) {
        if (Viewer* now = ActiveViewer()) now->ResizeRegion(w, h, flags);
        return;
    }
    int rc = 0;
    {
        Busy busy(this);
        rc = OnActiveImage([=](Bitmap& b) { return Size(b, w, h, flags); });
        if (Viewer* now = ActiveViewer()) now->ViewNormal();
    }
    // Snapped after the Busy guard ends, whether the resize worked or not.
    if (Viewer* now = ActiveViewer()) now->ViewSnap();
    CommandFailed(ErrorExit::None, rc);
}

// ---------------------------------------------------------------- effects and filters

void frmMain::ValueCommand(ValueKind kind, int halftoneType) {
    // Reset before the dialog. The operation reads LEADDlg1.value only when it runs, after
    // ShowValue has stored the user's answer.
    LEADDlg1.value = 0;
    DialogCommand([=, this] { return LEADDlg1.ShowValue(kind); },
                  [=, this](Bitmap& b) {
                      const int value = LEADDlg1.value;
                      switch (kind) {
                      case ValueKind::Sharpen: return Sharpen(b, value);
                      case ValueKind::Brightness: return Intensity(b, value);
                      case ValueKind::Contrast: return Contrast(b, value);
                      case ValueKind::Saturation: return Saturation(b, value);
                      case ValueKind::HistoContrast: return HistoContrast(b, value);
                      case ValueKind::Hue: return Hue(b, value);
                      // Halftone is the only kind that uses `halftoneType`, and it is also the
                      // only kind that asks DialogCommand for ViewNormal.
                      case ValueKind::Halftone: return Halftone(b, halftoneType, value);
                      case ValueKind::Posterize: return Posterize(b, value);
                      case ValueKind::Mosaic: return Mosaic(b, value);
                      case ValueKind::Average: return Average(b, value);
                      case ValueKind::Median: return Median(b, value);
                      }
                      // Any kind not handled in the switch fails with kInvalidParameter.
                      return int(kInvalidParameter);
                  },
                  ErrorExit::Report, kind == ValueKind::Halftone);
}

void frmMain::FilterCommand(FilterKind kind) {
    // Erosion and dilation take the dialog's binaryFilter setting, and every other kind takes
    // spatialFilter.
    const bool binary = kind == FilterKind::Erosion || kind == FilterKind::Dilation;
    DialogCommand([=, this] { return LEADDlg1.ShowFilter(kind); },
                  [=, this](Bitmap& b) {
                      return binary ? BinaryFilter(b, LEADDlg1.binaryFilter) : SpatialFilter(b, LEADDlg1.spatialFilter);
                  },
                  kind == FilterKind::Dilation ? ErrorExit::ReportAfterRepaint : ErrorExit::Report);
}

void frmMain::EffectsDespeckle_Click() { PlainCommand(ErrorExit::None, Despeckle); }

void frmMain::EffectsAddNoise_Click() {
    // Both settings are zeroed before the dialog is shown.
    LEADDlg1.noiseRange = LEADDlg1.noiseChannel = 0;
    DialogCommand([this] { return LEADDlg1.ShowNoise(); },
                  [this](Bitmap& b) { return AddNoise(b, LEADDlg1.noiseRange, LEADDlg1.noiseChannel, nNoiseSeed++); },
                  ErrorExit::Report);
}

void frmMain::EffectsEmboss_Click() {
    LEADDlg1.embossDirection = LEADDlg1.embossDepth = 0;
    DialogCommand([this] { return LEADDlg1.ShowEmboss(); },
                  [this](Bitmap& b) { return Emboss(b, LEADDlg1.embossDirection, LEADDlg1.embossDepth); },
                  ErrorExit::Report);
}

void frmMain::EffectsEdgeEnhance_Click() {
    if (!ActiveViewer()) return;
    int rc = 0;
    {
        Busy busy(this);
        // A copy in the work control is filtered and combined back.
        Viewer* v = ActiveViewer();
        // The work control is emptied first, then given a copy of the current picture. When no
        // picture exists it stays empty, and the result is kGeneralFailure.
        LEAD1 = ImageDoc();
        if (v && v->LEAD1->hasBitmap()) LEAD1.frames << v->LEAD1->current();
        // EdgeFilter changes the work copy in place. CombineAddEdges then adds those edges onto
        // the active image through OnActiveImage.
        rc = LEAD1.isEmpty() ? int(kGeneralFailure) : EdgeFilter(LEAD1.bitmap());
        if (rc == 0) {
            const Bitmap edges = LEAD1.bitmap();
            rc = OnActiveImage([&edges](Bitmap& b) { return CombineAddEdges(b, edges); });
        }
    }
    // Emptied again outside the braces, so the work copy is released on every path, failures
    // included.
    LEAD1 = ImageDoc();
    CommandFailed(ErrorExit::None, rc);
}

void frmMain::EffectsUnderlay_Click() {
    Viewer* v = ActiveViewer();
    if (!v) return;
    // The source window's index is taken before the dialogs, so it can be brought back to the
    // front after window `b` has been made active to read its picture.
    const int a = FindKid(v->handle());
    const QString list = BuildKidList();
    int b = 0, mode = 0;
    {
        GetFilter dlg(this);
        dlg.InitTheForm(QStringLiteral("Underlay Image"), list);
        dlg.exec();
        if (!dlg.UserResult()) return;
        b = dlg.GetAmount();
    }
    {
        GetFilter dlg(this);
        // The dialog lists its options as a semicolon-separated string.
        dlg.InitTheForm(QStringLiteral("Underlay Effect"), QStringLiteral("UNDERLAY_TILE;UNDERLAY_STRETCH"));
        dlg.exec();
        if (!dlg.UserResult()) return;
        // An answer of 1 selects mode 1, and any other answer selects 0.
        mode = dlg.GetAmount() == 1 ? 1 : 0;
    }
    int rc = 0;
    {
        Busy busy(this);
        MakeKidActive(b);
        LEAD1 = ImageDoc();
        // Only the chosen window's current picture is copied into the work control.
        if (Viewer* chosen = ActiveViewer(); chosen && chosen->LEAD1->hasBitmap()) LEAD1.frames << chosen->LEAD1->current();
        // The source window to the front again.
        MakeKidActive(a);
        // Underlay reads the work control's picture inside the operation, onto the source window's
        // image. An empty work control gives kGeneralFailure without running it.
        rc = LEAD1.isEmpty() ? int(kGeneralFailure) : OnActiveImage([this, mode](Bitmap& pic) {
            return Underlay(pic, LEAD1.bitmap(), mode);
        });
    }
    // The work control is cleared after the operation.
    LEAD1 = ImageDoc();
    CommandFailed(ErrorExit::None, rc);
}

}  // namespace orv
