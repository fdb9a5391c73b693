/*
 * Saves one or more pages to disk. SaveImage checks the path, format and depth, and keeps only the
 * first page unless WritesEveryPage holds. For PNG, JPEG and BMP it sends that single page through
 * depthFor and writeOther; for the TIFF formats it sends the chosen pages through writeTiff.
 * writeTiff brings each page to its depth with depthFor and ToDepth and writes it as one libtiff
 * directory through writeDirectory, adding the stamp from stampOf as a sub-image of the first
 * page. FormatBits is the one table of depths per format, read both by validation and by the depth
 * fallback.
 */
#include "ImageWriter.h"

#include <QFile>
#include <QImageWriter>
#include <QSaveFile>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <tiffio.h>

#include "ImageFiles.h"
#include "ImageOps.h"
#include "ImageOpsPixels.h"
#include "ImagingErrors.h"

namespace orv::imaging {

QList<SaveFormatName> SaveFormats() {
    return {{kSaveTiff, "TIFF, no compression"}, {kSaveTiffLzw, "TIFF, LZW"}, {kSaveTiffG4, "TIFF, CCITT Group 4"},
            {kSavePng, "PNG"},                   {kSaveJpeg, "JPEG"},         {kSaveBmp, "BMP (Windows & OS/2)"}};
}

bool IsTiffFormat(int format) { return format == kSaveTiff || format == kSaveTiffLzw || format == kSaveTiffG4; }

// An empty list marks an unknown format, which SaveImage turns into kInvalidFormat. Group 4 admits
// one bit only, and 2 bits is in no list, so SaveImage refuses a request for 2 before ToDepth sees
// it.
QList<int> FormatBits(int format) {
    switch (format) {
    case kSaveTiffG4: return {1};
    case kSaveJpeg: return {8, 24};
    case kSaveBmp: return {1, 4, 8, 24, 32};
    case kSavePng: return {1, 4, 8, 16, 24, 32};
    case kSaveTiff:
    case kSaveTiffLzw: return {1, 4, 8, 16, 24, 32};
    default: return {};
    }
}

// Starts from a copy of the input, so bits of 0, or the depth the picture already has, return that
// copy unchanged. Otherwise the copy is converted in place by the depth's case. An unlisted depth
// gives kInvalidBits with out still holding the copy.
int ToDepth(const Bitmap& in, int bits, Bitmap& out) {
    if (in.isNull()) return kInvalidParameter;
    out = in;
    if (bits == 0 || bits == in.bits) return kOk;
    switch (bits) {
    case 1:
        // An image already in Format_Mono stays as copied even when its bits field differs. Other
        // formats go through an 8-bit grey form to one bit, and the resolution is carried over by
        // hand onto the new QImage.
        if (in.image.format() != QImage::Format_Mono) {
            out.image = px::MonoOf(px::Grey8(in));
            out.image.setDotsPerMeterX(in.image.dotsPerMeterX());
            out.image.setDotsPerMeterY(in.image.dotsPerMeterY());
            out.bits = 1;
            out.grey = false;
        }
        // A null result after conversion is reported as an allocation failure.
        return out.isNull() ? kNoMemory : kOk;
    case 8:
        // Grey stays grey; colour takes a palette chosen for it.
        if (px::SplitsGrey(in)) return Grayscale(out, 8);
        return ColorRes(out, 8, kOptimizedPalette, kNoDither, 256);
    case 16:
        if (in.grey) return Grayscale(out, 16);
        return ColorRes(out, 16, 0, 0, 0);
    case 2:
    case 4:
        return ColorRes(out, bits, kOptimizedPalette, kNoDither, 0);
    case 24:
    case 32: return ColorRes(out, bits, 0, 0, 0);
    default: return kInvalidBits;
    }
}

namespace {

// Closes the libtiff handle on every early return from writeTiff. The normal path closes it itself
// and clears t, so the handle is not closed twice.
struct TiffFile {
    TIFF* t = nullptr;
    ~TiffFile() {
        if (t) TIFFClose(t);
    }
};

// Resolution is written in dots per inch, rounded: 11811 dots per metre gives 299.99 and so 300.
// An image with no resolution set (zero or less) is written at 300 in both directions.
void setResolution(TIFF* t, const QImage& img) {
    const double dx = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() * 0.0254 : 300.0;
    const double dy = img.dotsPerMeterY() > 0 ? img.dotsPerMeterY() * 0.0254 : 300.0;
    TIFFSetField(t, TIFFTAG_XRESOLUTION, float(std::round(dx)));
    TIFFSetField(t, TIFFTAG_YRESOLUTION, float(std::round(dy)));
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, uint16_t(RESUNIT_INCH));
}

// One picture as the current directory: its tags and rows. Compression as
// asked, within what the depth allows (Group 4 only for one bit).
int writeDirectory(TIFF* t, const Bitmap& b, int format, uint32_t subfileType, int pageNo, int pages) {
    const QImage& img = b.image;
    const int w = img.width(), h = img.height();
    // LZW is used only for that format, else no compression. Group 4 is used only when the picture
    // really is Format_Mono.
    uint16_t compression = format == kSaveTiffLzw ? COMPRESSION_LZW : COMPRESSION_NONE;
    if (format == kSaveTiffG4 && img.format() == QImage::Format_Mono) compression = COMPRESSION_CCITTFAX4;
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(w));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(h));
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
    TIFFSetField(t, TIFFTAG_COMPRESSION, compression);
    // A stamp passes its own subfile type. A page of a multi-page file is marked as a page with
    // its zero-based number and the total, so the third of five is written as 2 of 5. A single
    // page gets neither tag.
    if (subfileType) TIFFSetField(t, TIFFTAG_SUBFILETYPE, subfileType);
    else if (pages > 1) {
        TIFFSetField(t, TIFFTAG_SUBFILETYPE, uint32_t(FILETYPE_PAGE));
        TIFFSetField(t, TIFFTAG_PAGENUMBER, uint16_t(pageNo), uint16_t(pages));
    }
    setResolution(t, img);
    std::vector<unsigned char> row;
    QImage rows;   // the picture in the byte layout written
    switch (img.format()) {
    case QImage::Format_Mono: {
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(1));
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_MINISWHITE));
        TIFFSetField(t, TIFFTAG_FILLORDER, uint16_t(FILLORDER_MSB2LSB));
        // A set bit must mean black.
        rows = img;
        // The tag says 0 is white, so a palette whose second colour is lighter than its first is
        // flipped. Only this copy is flipped, leaving the caller's image as it is.
        if (img.colorCount() >= 2 && qGray(img.color(1)) > qGray(img.color(0))) rows.invertPixels();
        break;
    }
    case QImage::Format_Grayscale8:
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_MINISBLACK));
        rows = img;
        break;
    case QImage::Format_Grayscale16:
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(16));
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_MINISBLACK));
        rows = img;
        break;
    case QImage::Format_Indexed8: {
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_PALETTE));
        // libtiff takes a full 256-entry map of 16-bit values. Each 8-bit channel times 257 fills
        // that range, 255 giving 65535 and 128 giving 32896; entries past the table stay black.
        std::vector<uint16_t> r(256, 0), g(256, 0), bl(256, 0);
        const QList<QRgb> table = img.colorTable();
        for (int i = 0; i < table.size() && i < 256; ++i) {
            r[size_t(i)] = uint16_t(qRed(table[i]) * 257);
            g[size_t(i)] = uint16_t(qGreen(table[i]) * 257);
            bl[size_t(i)] = uint16_t(qBlue(table[i]) * 257);
        }
        TIFFSetField(t, TIFFTAG_COLORMAP, r.data(), g.data(), bl.data());
        rows = img;
        break;
    }
    // Every other format is written as 8-bit RGB, with a fourth, unassociated alpha sample only
    // for Format_ARGB32. The rows are converted to packed RGB888 or RGBA8888 bytes to match those
    // tags.
    default: {
        const bool alpha = img.format() == QImage::Format_ARGB32;
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, uint16_t(alpha ? 4 : 3));
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_RGB));
        if (alpha) {
            const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
            TIFFSetField(t, TIFFTAG_EXTRASAMPLES, uint16_t(1), &extra);
        }
        rows = img.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
        break;
    }
    }
    // A failed conversion leaves a null image, reported as kNoMemory before any rows are written.
    if (rows.isNull()) return kNoMemory;
    // The strip height is left to libtiff's default. The scanline size it then reports is the byte
    // count per row for the tags set above.
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
    const tmsize_t rowBytes = TIFFScanlineSize(t);
    row.resize(size_t(rowBytes));
    for (int y = 0; y < h; ++y) {
        // QImage rows are padded to four bytes, so only the shorter of the two lengths is copied:
        // a 3-pixel RGB888 row is 9 bytes in TIFF but 12 in the QImage.
        std::memcpy(row.data(), rows.constScanLine(y), size_t(std::min<qsizetype>(rowBytes, rows.bytesPerLine())));
        if (TIFFWriteScanline(t, row.data(), uint32_t(y), 0) < 0) return kWriteError;
    }
    return TIFFWriteDirectory(t) ? kOk : kWriteError;
}

// Sizes outside 1 to 255, or depths other than 8 and 24, are refused before any work. The page is
// taken to 8-bit grey or 32-bit colour, scaled to the stamp size and brought to its final depth.
// stamp is set only when every step succeeds.
int stampOf(const Bitmap& page, const SaveOptions& o, Bitmap& stamp) {
    if (o.stampWidth < 1 || o.stampHeight < 1 || o.stampWidth > 255 || o.stampHeight > 255) return kInvalidSize;
    if (o.stampBits != 8 && o.stampBits != 24) return kInvalidBits;
    Bitmap small = Bitmap::from(o.stampBits == 8 ? px::Grey8(page) : px::Rgb32(page));
    if (const int rc = Size(small, o.stampWidth, o.stampHeight, 2)) return rc;
    if (const int rc = o.stampBits == 8 ? Grayscale(small, 8) : ColorRes(small, 24, 0, 0, 0)) return rc;
    stamp = small;
    return kOk;
}

// The page at the depth it is written at.
int depthFor(const Bitmap& p, const SaveOptions& o, Bitmap& d) {
    if (p.isNull()) return kInvalidParameter;
    if (const int rc = ToDepth(p, o.bits, d)) return rc;
    // Depths a format cannot hold are written at the nearest it can.
    if (!FormatBits(o.format).contains(d.bits)) return ToDepth(d, d.grey ? 8 : 24, d);
    return kOk;
}

// Page after page, each made ready as it is written.
int writeTiff(const QString& temp, const QList<Bitmap>& pages, const SaveOptions& o) {
    Bitmap stamp;
    // The stamp is made from the first given page before the file is opened, so a bad stamp
    // setting fails before anything is created.
    if (o.stamp)
        if (const int rc = stampOf(pages.first(), o, stamp)) return rc;
    TiffFile f;
    f.t = TIFFOpen(QFile::encodeName(temp).constData(), "w");
    if (!f.t) return kCannotOpen;
    for (int i = 0; i < pages.size(); ++i) {
        Bitmap page;
        // Each page is converted only when it is reached, so one converted page is held at a time.
        if (const int rc = depthFor(pages[i], o, page)) return rc;
        if (i == 0 && o.stamp) {
            // The stamp goes into a sub-image of the first page, so readers
            // that walk the pages do not take it for one.
            toff_t offset = 0;
            // libtiff writes the directory that follows as the sub-image and fills in its offset.
            // That is why the stamp directory is written right after the first page and before the
            // second.
            TIFFSetField(f.t, TIFFTAG_SUBIFD, uint16_t(1), &offset);
        }
        // Page numbers are zero-based. Every page uses the chosen format's compression, while the
        // stamp is always written uncompressed.
        if (const int rc = writeDirectory(f.t, page, o.format, 0, i, int(pages.size()))) return rc;
        if (i == 0 && o.stamp)
            if (const int rc = writeDirectory(f.t, stamp, kSaveTiff, FILETYPE_REDUCEDIMAGE, 0, 1)) return rc;
    }
    TIFFClose(f.t);
    f.t = nullptr;
    return kOk;
}

// QSaveFile writes aside and replaces path only on commit. cancelWriting after a failed write
// leaves any earlier file in place.
int writeOther(const QString& path, const Bitmap& page, const SaveOptions& o) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return kCannotOpen;
    QImageWriter writer(&file, o.format == kSavePng ? "png" : o.format == kSaveJpeg ? "jpeg" : "bmp");
    if (o.format == kSaveJpeg) {
        // The quality factor: 2 is the best, 255 the smallest file.
        const int q = std::clamp(o.quality, 2, 255);
        // Maps the factor linearly onto Qt's 100 to 1. For example, 2 gives 100, 255 gives 1, and
        // 128 gives 100 - 126*99/253 = 51 with integer division.
        writer.setQuality(100 - (q - 2) * 99 / 253);
    }
    QImage img = page.image;
    // JPEG takes colour as 32-bit RGB and grey as 8-bit grey. PNG and BMP write the page's own
    // QImage.
    if (o.format == kSaveJpeg && !page.grey && img.format() != QImage::Format_RGB32)
        img = px::Rgb32(page).convertToFormat(QImage::Format_RGB32);
    if (o.format == kSaveJpeg && page.grey) img = px::Grey8(page);
    if (!writer.write(img)) {
        file.cancelWriting();
        return kWriteError;
    }
    return file.commit() ? kOk : kWriteError;
}

}  // namespace

bool WritesEveryPage(const SaveOptions& options) { return options.multipage && IsTiffFormat(options.format); }

int SaveImage(const QString& path, const QList<Bitmap>& pages, const SaveOptions& options) {
    // The checks run in order (path, pages, format, then depth), and nothing is written until all
    // of them pass.
    if (path.isEmpty()) return kInvalidFilename;
    if (pages.isEmpty()) return kInvalidParameter;
    if (!FormatBits(options.format).size()) return kInvalidFormat;
    SaveOptions o = options;
    // Group 4 always writes one bit, whatever depth was asked, so its depth check always passes.
    if (o.format == kSaveTiffG4) o.bits = 1;
    if (o.bits && !FormatBits(o.format).contains(o.bits)) return kInvalidBits;
    const QList<Bitmap> chosen = WritesEveryPage(o) ? pages : QList<Bitmap>{pages.first()};
    if (!IsTiffFormat(o.format)) {
        Bitmap page;
        if (const int rc = depthFor(chosen.first(), o, page)) return rc;
        return writeOther(path, page, o);
    }
    // Written beside the target and put over it once complete.
    const QString temp = path + QStringLiteral(".orvtmp");
    QFile::remove(temp);
    if (const int rc = writeTiff(temp, chosen, o)) {
        QFile::remove(temp);
        return rc;
    }
    return MoveInPlace(temp, path);
}

}  // namespace orv::imaging
