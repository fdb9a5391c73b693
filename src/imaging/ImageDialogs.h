#pragma once
// LEADDlg: the image screen's dialog control, one for all image commands.
// It holds the settings of the parameter dialogs and of the file dialogs,
// which stay as the last command left them (a command writes the starting
// values it needs, shows a dialog and reads the values back). Each show
// operation shows its dialog modally over the image screen and answers true
// for OK, false for a cancel, which ends the command without a word.
#include <QString>

#include "platform/imaging/ImageDoc.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/ImageWriter.h"

class QWidget;

namespace orv {

namespace imaging {
class ImageControl;
}

// The commands of the one-value dialog.
enum class ValueKind { Sharpen, Brightness, Contrast, Saturation, HistoContrast, Hue, Halftone, Posterize, Mosaic,
                       Average, Median };
// The families of the filter dialog.
enum class FilterKind { Gradient, Laplacian, Sobel, Prewitt, ShiftDifference, LineSegment, Erosion, Dilation };

// What a one-value command asks: caption, unit, range and the value shown
// when the starting value lies outside the range.
struct ValueRange {
    const char* title;
    const char* unit;
    int min, max, neutral;
};
ValueRange RangeOf(ValueKind kind);
// The filters a family offers: names and codes.
QList<QPair<QString, int>> FiltersOf(FilterKind kind);

class LEADDlg {
public:
    // The save dialog starts with 8 bits per pixel (TIFF, LZW).
    explicit LEADDlg(QWidget* owner) : owner_(owner) { save.bits = 8; }

    // ---- settings of the parameter dialogs ----
    int value = 0;                         // one-value dialog
    int spatialFilter = 0;                 // filter dialog: spatial filters
    int binaryFilter = 0;                  // filter dialog: binary filters
    int embossDirection = 0, embossDepth = 0;
    int noiseRange = 0, noiseChannel = 0;
    int gamma = 0;
    int detectLow = 0, detectHigh = 255;
    int colorBits = 24, paletteFlags = 0, ditherFlags = 0;   // colour-resolution dialog
    int angle = 0;                         // rotate and shear: hundredths of a degree
    bool secondChoice = false;             // rotate: enlarge to hold; shear: horizontal
    quint32 fillColor = 0xffffff;
    // The picture the parameter dialogs preview (null: none).
    imaging::Bitmap image;

    bool ShowValue(ValueKind kind);
    bool ShowFilter(FilterKind kind);
    bool ShowEmboss();
    bool ShowNoise();
    bool ShowGamma();
    bool ShowDetect();
    // The colour resolution of a picture, or (forAllFrames) of every frame.
    bool ShowColorRes(bool forAllFrames);
    // The window of grey values shown as a ramp between two colours; OK
    // applies it to `control` (the dialog works on the image itself).
    bool ShowWindowLevel(imaging::ImageControl* control, imaging::MinMax bits, int low, int high, quint32 from,
                         quint32 to);
    // Rotate and shear, on the whole image or on a region (no fill colour).
    bool ShowRotate(bool region);
    bool ShowShear(bool region);

    // ---- settings of the file dialogs ----
    QString title;
    QString filter;                        // "Name|pattern|..."
    QString fileName;
    int pageNumber = 1;
    int progressivePasses = 0;
    imaging::SaveOptions save;             // format, bits, quality factor, multipage, stamp

    // A file to open and its page.
    bool ShowOpen();
    // A file to write and how.
    bool ShowSave();

private:
    QWidget* owner_;
};

// Asks for a colour ("Fill Color"): nothing when cancelled.
std::optional<quint32> AskColor(QWidget* owner, const QString& title, quint32 initial);

}  // namespace orv
