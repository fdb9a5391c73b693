/*
 * Turns the Print Images window's paper-size, quality and percentage settings into a box and a
 * resolution, fits each page image into that box in printer dots, and sends each copy of each page
 * to a DirectPrinter as a document of its own. FitImagePage does the geometry in dots.
 * PrintImagePages loads each file, fits it, turns dots into twips (1440 per inch), draws the image
 * and then prints any legend lines over it.
 */
#include "ImagePrint.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "imaging/frmMain.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/imaging/ImagingErrors.h"
#include "platform/report/TwipMetrics.h"

namespace orv {

namespace {

// The largest side, in dots, that dots() lets through.
constexpr int kMaxDots = 32767;

// Halves to even, as the printer's integers take a fraction.
std::optional<int> dots(double v) {
    // In the default rounding mode nearbyint rounds halves to even: 2.5 gives 2 and 3.5 gives 4. A
    // result below 1, above kMaxDots or not finite gives none.
    const double r = std::nearbyint(v);
    if (!std::isfinite(r) || r < 1 || r > kMaxDots) return std::nullopt;
    return int(r);
}

QString fileError(const QString& path, int rc) {
    return QStringLiteral("The file '") + path + QStringLiteral("' generated error '") + QString::number(rc) +
           QStringLiteral("', ") + frmMain::DecodeError(rc) + '.';
}

}  // namespace

QStringList ImagePaperSizes() {
    return {QStringLiteral("8.5x11"), QStringLiteral("8.5x14"), QStringLiteral("10x17"), QStringLiteral("24x36")};
}

std::optional<ImageBox> ImagePrintBox(const QString& paperSize, bool landscape) {
    // Indexed in step with ImagePaperSizes, so both lists must change together. The 8.5-inch sizes
    // become 8 because the box holds whole inches.
    static const ImageBox boxes[] = {{8, 11}, {8, 14}, {10, 17}, {24, 36}};
    const int i = int(ImagePaperSizes().indexOf(paperSize));
    if (i < 0) return std::nullopt;
    ImageBox b = boxes[i];
    if (landscape) std::swap(b.width, b.height);
    return b;
}

int ImagePrintResolution(int quality) {
    switch (quality) {
    case -4: return 600;
    case -3: return 300;
    case -2: return 150;
    case -1: return 75;
    default: return quality;
    }
}

double ImagePrintPercent(const QString& text) {
    bool ok = false;
    // Parsed as a C-locale number. Blank or non-numeric text, infinity and NaN give 100. A
    // negative number passes through and is refused later by FitImagePage.
    const double p = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(p) ? p : 100.0;
}

std::optional<FittedPage> FitImagePage(double imageWidth, double imageHeight, ImageBox box, int dpi, double percent) {
    if (imageWidth <= 0 || imageHeight <= 0 || box.width <= 0 || box.height <= 0 || dpi <= 0) return std::nullopt;
    // The smaller pixels-per-inch ratio picks the side that fills the box. Example: a 1700×2200
    // image in 8×11 at 300 dpi gives byHeight 200 and byWidth 212.5, so the width governs: w =
    // 2400 and h = 2200·2400/1700 = 3105.88, rounded to 3106.
    const float byHeight = float(imageHeight) / float(box.height);
    const float byWidth = float(imageWidth) / float(box.width);
    std::optional<int> w, h;
    if (byHeight < byWidth) {
        w = dots(double(box.width) * dpi);
        if (w) h = dots(imageHeight * *w / imageWidth);
    } else {
        h = dots(double(box.height) * dpi);
        if (h) w = dots(imageWidth * *h / imageHeight);
    }
    if (!w || !h) return std::nullopt;
    FittedPage f{*w, *h, 0, 0};
    // The scaled size keeps the fitted box's centre. Example: 50% of 2400×3106 gives 1200×1553,
    // with left 600 and top 776.5; the offsets keep their fractions. Above 100% they turn
    // negative, and a percentage of 0 or less fails in dots().
    if (percent != 100) {
        const double sw = percent * f.width / 100.0;
        const double sh = percent * f.height / 100.0;
        f.left = (f.width - sw) / 2;
        f.top = (f.height - sh) / 2;
        w = dots(sw);
        h = dots(sh);
        if (!w || !h) return std::nullopt;
        f.width = *w;
        f.height = *h;
    }
    return f;
}

QString CopyLegend(const QDate& day, const QString& county) {
    return QStringLiteral("COPY ") + QLocale::c().toString(day, QStringLiteral("MMM d, yyyy")) + ' ' + county;
}

QStringList PrintImagePages(print::JobSink& sink, const ImagePrintJob& job) {
    QStringList errors;
    report::TwipMetrics metrics;
    print::DirectPrinter p(sink, metrics);
    for (const QString& file : job.files) {
        for (int copy = 0; copy < job.copies; ++copy) {
            // A blank entry is reported once and ends its copies loop, rather than once per copy.
            if (file.isEmpty()) {
                errors << QStringLiteral("A page without a file was not printed.");
                break;
            }
            QList<QImage> pages;
            // Only the first image LoadPages returns is printed. A zero code with no pages is
            // still a failure and is reported as kGeneralFailure.
            const int rc = imaging::LoadPages(file, 1, 1, pages);
            if (rc || pages.isEmpty()) {
                errors << fileError(file, rc ? rc : int(imaging::kGeneralFailure));
                break;
            }
            const QImage& image = pages.first();
            const auto fit = FitImagePage(image.width(), image.height(), job.box, job.dpi, job.percent);
            if (!fit) {
                errors << QStringLiteral("The file '") + file +
                              QStringLiteral("' does not fit the printer at this paper size and percentage.");
                break;
            }
            // The page opens with an empty line; the image lies under the text.
            p.print();
            // Twips per dot: at 300 dpi this is 4.8, so 2400 dots become 11520 twips, i.e. 8
            // inches.
            const double twips = 1440.0 / job.dpi;
            p.drawImage(QRectF(fit->left * twips, fit->top * twips, fit->width * twips, fit->height * twips), image);
            if (job.legend) {
                // The legend's twip place is turned into text positions, 75 twips per space and
                // 100 twips per blank line (integer division). Example: left 300 and top 250 give
                // 4 spaces after 2 blank lines.
                const int blanks = int(std::nearbyint(job.legend->left / 75.0));
                for (int i = 1; i <= job.legend->top / 100; ++i) p.print();
                p.print({QString(std::max(0, blanks), QLatin1Char(' ')) + job.legend->text});
            }
            // Each copy ends its own document, so a failure here stops the whole run and not only
            // this page.
            const report::Result sent = p.endDoc();
            if (!sent.ok) {
                errors << sent.error;
                return errors;   // the printer refuses: the rest would fail alike
            }
        }
    }
    return errors;
}

}  // namespace orv
