#pragma once
// Printing page images: each page fitted into a box of a chosen paper size at
// the printer's resolution, scaled by a percentage about the box's centre,
// drawn from the top left of the printable area, with an optional one-line
// copy legend; every copy of every page is a print job of its own.
#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/print/DirectPrinter.h"

namespace orv {

// The box a page is fitted into, in whole inches.
struct ImageBox {
    int width = 0;
    int height = 0;
};

// The paper-size texts the Print Images window offers, in order.
QStringList ImagePaperSizes();
// The box of a paper-size text (exact text only: "8.5x11", "8.5x14",
// "10x17", "24x36"; the 8.5-inch sizes are 8 wide), exchanged for landscape
// paper. None for any other text.
std::optional<ImageBox> ImagePrintBox(const QString& paperSize, bool landscape);
// Dots per inch of a print-quality setting: high (-4) 600, medium (-3) 300,
// low (-2) 150, draft (-1) 75, any other value itself.
int ImagePrintResolution(int quality);
// The percentage typed in the box: a text that is not a number is 100.
double ImagePrintPercent(const QString& text);

// Where and how large a page is drawn, in printer dots.
struct FittedPage {
    int width = 0;
    int height = 0;
    double left = 0;
    double top = 0;
};
// Fits an image of width × height pixels into the box at `dpi` (the side
// that governs fills the box; the other is rounded half to even), then
// scales it by `percent` about the centre of the fitted box. None when a
// side leaves the printer's range (1 to 32,767 dots).
std::optional<FittedPage> FitImagePage(double imageWidth, double imageHeight, ImageBox box, int dpi, double percent);

// "COPY " + the date as "mmm d, yyyy" + " " + the county.
QString CopyLegend(const QDate& day, const QString& county);

// The copy legend's place, in twips from the top left of the image.
struct LegendPlace {
    int left = 0;
    int top = 0;
    QString text;
};

struct ImagePrintJob {
    QStringList files;   // in print order; each is loaded anew
    int copies = 1;
    ImageBox box;
    int dpi = 300;
    double percent = 100;
    std::optional<LegendPlace> legend;
};

// Prints every copy of each page as its own job, all copies of a page before
// the next page. A page that cannot be loaded, fitted or sent is skipped and
// its error kept; the others print. The errors, one line each.
QStringList PrintImagePages(print::JobSink& sink, const ImagePrintJob& job);

}  // namespace orv
