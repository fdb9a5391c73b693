// The image screen's Color menu (kept hidden): greyscale, colour
// resolution, window level, the colour corrections, fill, histogram,
// separation into plane windows and the count of colours.
#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

#include "core/Helpers.h"
#include "core/RunContext.h"
#include "imaging/Histogram.h"
#include "imaging/Viewer.h"
#include "imaging/frmMain.h"
#include "platform/imaging/ImageControl.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/ImagingErrors.h"

namespace orv {

using namespace imaging;

namespace {

// The level of our imaging layer, as the Color menu asks it: it offers
// 12- and 16-bit grey and the scaling of one-bit pages to grey.
constexpr int kToolkitLevel = 2;

// Rows follow the order of the Separate submenu: RGB, CMYK, HSV, HLS, CMY. A null pads the rows of
// three planes, and ColorSeparate_Click reads only as many titles as PlaneCount gives.
const char* const kSeparationTitles[5][4] = {
    {"Blue Plane", "Green Plane", "Red Plane", nullptr},
    {"Cyan Plane", "Magenta Plane", "Yellow Plane", "Black Plane"},
    {"Hue Plane", "Saturation Plane", "Value Plane", nullptr},
    {"Hue Plane", "Lightness Plane", "Saturation Plane", nullptr},
    {"Cyan Plane", "Magenta Plane", "Yellow Plane", nullptr},
};

}  // namespace

void frmMain::BuildColorMenu() {
    QMenu* halftone = AddMenu(MainColor, "ColorHalftone", "&Halftone");
    // View and Print differ only in the halftone type passed: 1 for View, 0 for Print.
    AddItem(halftone, "HalftoneView", QStringLiteral("&View..."), [this] { ValueCommand(ValueKind::Halftone, 1); });
    AddItem(halftone, "HalftonePrint", QStringLiteral("&Print..."), [this] { ValueCommand(ValueKind::Halftone, 0); });
    AddItem(MainColor, "ColorGrayscale", QStringLiteral("&Grayscale"), [this] { ColorGrayscale_Click(8); });
    AddItem(MainColor, "ColorGrayscale12", QStringLiteral("Grayscale 1&2"), [this] { ColorGrayscale_Click(12); });
    AddItem(MainColor, "ColorGrayscale16", QStringLiteral("Grayscale 1&6"), [this] { ColorGrayscale_Click(16); });
    AddItem(MainColor, "ColorResolution", QStringLiteral("&Resolution..."), [this] { ColorResolution_Click(); });
    // Window Level starts disabled, and MainColor_Click does not enable it.
    AddItem(MainColor, "ColorWindowLevel", QStringLiteral("&WindowLevel"), [this] { ColorWindowLevel_Click(); })
        ->setEnabled(false);
    MainColor->addSeparator();
    AddItem(MainColor, "ColorInvert", QStringLiteral("&Invert"), [this] { ColorInvert_Click(); });
    AddItem(MainColor, "ColorBrightness", QStringLiteral("&Brightness..."), [this] { ValueCommand(ValueKind::Brightness); });
    AddItem(MainColor, "ColorContrast", QStringLiteral("&Contrast..."), [this] { ValueCommand(ValueKind::Contrast); });
    AddItem(MainColor, "ColorHistoContrast", QStringLiteral("Histogram C&ontrast"),
            [this] { ValueCommand(ValueKind::HistoContrast); });
    AddItem(MainColor, "ColorHue", QStringLiteral("H&ue..."), [this] { ValueCommand(ValueKind::Hue); });
    AddItem(MainColor, "ColorSaturation", QStringLiteral("&Saturation..."), [this] { ValueCommand(ValueKind::Saturation); });
    AddItem(MainColor, "ColorViewHistogram", QStringLiteral("&View Histogram..."), [this] { ColorViewHistogram_Click(); });
    AddItem(MainColor, "ColorHistoEq", QStringLiteral("Histogram E&qualize"), [this] { ColorHistoEq_Click(); });
    AddItem(MainColor, "ColorStretchIntensity", QStringLiteral("S&tretch Intensity"),
            [this] { ColorStretchIntensity_Click(); });
    AddItem(MainColor, "ColorGamma", QStringLiteral("Ga&mma Correct..."), [this] { ColorGamma_Click(); });
    AddItem(MainColor, "ColorDetect", QStringLiteral("Intensity &Detect..."), [this] { ColorDetect_Click(); });
    AddItem(MainColor, "ColorFill", QStringLiteral("&Fill..."), [this] { ColorFill_Click(); });
    QMenu* separate = AddMenu(MainColor, "ColorSepMenu", "Se&parate");
    const char* models[] = {"&RGB", "CMY&K", "HS&V", "H&LS", "&CMY"};
    // Each model item is renamed with its index, "ColorSeparate(0)" to "ColorSeparate(4)".
    for (int i = 0; i < 5; ++i)
        AddItem(separate, "ColorSeparate", QLatin1String(models[i]), [this, i] { ColorSeparate_Click(i); })
            ->setObjectName(QStringLiteral("ColorSeparate(%1)").arg(i));
    AddItem(MainColor, "CountUniqueColors", QStringLiteral("Count Uni&que Colors..."), [this] { CountUniqueColors_Click(); });
}

void frmMain::MainColor_Click() {
    // With kToolkitLevel at 2, full is true, so the deep-grey items and the last two Bitonal
    // Scaling items of the Preferences menu are enabled. A name actionOf cannot find is skipped.
    const bool full = kToolkitLevel == 2 || kToolkitLevel == 0;
    for (const char* name : {"ColorGrayscale12", "ColorGrayscale16", "BitonalScaling(1)", "BitonalScaling(2)"})
        if (QAction* a = actionOf(name)) a->setEnabled(full);
}

// ---------------------------------------------------------------- commands

void frmMain::ColorGrayscale_Click(int bits) {
    PlainCommand(ErrorExit::None, [bits](Bitmap& b) { return Grayscale(b, bits); });
}

void frmMain::ColorInvert_Click() { PlainCommand(ErrorExit::None, Invert); }
void frmMain::ColorHistoEq_Click() { PlainCommand(ErrorExit::None, HistoEqualize); }
void frmMain::ColorStretchIntensity_Click() { PlainCommand(ErrorExit::None, StretchIntensity); }

void frmMain::ColorResolution_Click() {
    // A cancel in the dialog ends the command; otherwise the reduction reads the dialog's values
    // and the window returns to its normal view.
    DialogCommand([this] { return LEADDlg1.ShowColorRes(false); },
                  [this](Bitmap& b) {
                      return ColorRes(b, LEADDlg1.colorBits, LEADDlg1.paletteFlags, LEADDlg1.ditherFlags, 0);
                  },
                  ErrorExit::Report, true);
}

void frmMain::ColorWindowLevel_Click() {
    Viewer* v = ActiveViewer();
    if (!v || !v->LEAD1->hasBitmap()) return;
    // The control's bit range and value range are measured on the page currently shown.
    const MinMax bits = MinMaxBits(v->LEAD1->current());
    const MinMax values = MinMaxValues(v->LEAD1->current());
    // The window starts about the middle value: from nine tenths of it to
    // one tenth above it, each rounded half to even.
    const qint32 m = qint32(RoundHalfEven((double(values.low) + values.high) / 2));
    const qint32 low = qint32(RoundHalfEven(double(qint32(m * 9)) / 10));
    const qint32 high = qint32(RoundHalfEven(m + m / 10.0));
    // The dialog holds the page only while it is open and is emptied afterwards; the window is
    // repainted after the dialog closes.
    LEADDlg1.image = v->LEAD1->current();
    LEADDlg1.ShowWindowLevel(v->LEAD1, bits, low, high, 255, 16711680);
    LEADDlg1.image = Bitmap();
    v->LEAD1->forceRepaint();
}

void frmMain::ColorGamma_Click() {
    // The dialog opens at a gamma of 0 each time, not at the last value used.
    LEADDlg1.gamma = 0;
    DialogCommand([this] { return LEADDlg1.ShowGamma(); }, [this](Bitmap& b) { return GammaCorrect(b, LEADDlg1.gamma); },
                  ErrorExit::Report);
}

void frmMain::ColorDetect_Click() {
    // Detection always starts from the full 0 to 255 range.
    LEADDlg1.detectLow = 0;
    LEADDlg1.detectHigh = 255;
    DialogCommand([this] { return LEADDlg1.ShowDetect(); },
                  [this](Bitmap& b) { return IntensityDetect(b, LEADDlg1.detectLow, LEADDlg1.detectHigh); },
                  ErrorExit::Report);
}

void frmMain::ColorFill_Click() {
    // With no image window, no colour is asked for.
    if (!ActiveViewer()) return;
    // Cancel fills nothing; the colour chosen last is offered again.
    const std::optional<quint32> color = AskColor(this, QStringLiteral("Fill Color"), nFillColor);
    if (!color) return;
    nFillColor = *color;
    const quint32 c = *color;
    PlainCommand(ErrorExit::Silent, [c](Bitmap& b) { return Fill(b, c); });
}

void frmMain::CountUniqueColors_Click() {
    if (!ActiveViewer()) return;
    qint64 n = 0;
    {
        Busy busy(this);
        // The count runs inside the busy bracket. If the window has gone by then, 0 is reported.
        if (Viewer* v = ActiveViewer()) n = ColorCount(v->LEAD1->current());
    }
    // The number printed with the blank of its sign before it.
    MsgBox(QStringLiteral("Bitmap contains ") + ' ' + QString::number(n) + QStringLiteral(" unique colors"), MsgButtons::OK,
           MsgIcon::None, std::nullopt, this);
}

void frmMain::ColorViewHistogram_Click() {
    if (!ActiveViewer()) return;
    orv::Histogram dlg(this, this);
    dlg.exec();
}

void frmMain::ColorSeparate_Click(int Index) {
    // A model index outside 0 to 4 or no image window ends the command before any window is made.
    if (Index < 0 || Index > 4 || !ActiveViewer()) return;
    const int count = PlaneCount(Index);
    QList<QPointer<Viewer>> windows;
    int rc = 0;
    {
        Busy busy(this);
        for (int n = 0; n < count; ++n) {
            // One window per plane is made before the source is looked up, each titled from the
            // table row of this model.
            Viewer* w = NewViewer();
            w->InitTheForm(QLatin1String(kSeparationTitles[Index][n]));
            windows << w;
        }
        Viewer* source = ActiveViewer();
        // The source's slot in the registry is kept so that it can be made active again after each
        // plane window is shown.
        const int k = source ? FindKid(source->handle()) : 0;
        QList<Bitmap> planes;
        rc = source && source->LEAD1->hasBitmap() ? ColorSeparate(source->LEAD1->current(), Index, planes)
                                                   : int(kGeneralFailure);
        // Planes are placed only when the separation succeeded. A window closed in the meantime,
        // or a plane missing from the list, is skipped.
        if (rc == 0)
            for (int n = 0; n < count && n < planes.size(); ++n) {
                Viewer* w = windows[n];
                if (!w) continue;
                w->LEAD1->setBitmap(planes[n]);
                w->subWindow()->show();
                w->ViewSnap();
                // Each plane window is lowered and the source made active again, so the source
                // stays in front while the planes open behind it.
                w->subWindow()->lower();
                MakeKidActive(k);
            }
    }
    if (rc) {
        // A failed separation leaves no empty windows behind.
        for (const QPointer<Viewer>& w : windows)
            if (w) w->Unload();
        // The failure is reported once the empty windows have been unloaded.
        CommandFailed(ErrorExit::None, rc);
    }
}

}  // namespace orv
