/*
 * Reads page images and their header information from TIFF files through libtiff and from other
 * formats through QImageReader, converts images to 8-bit grey and resamples them, and writes
 * one-bit TIFF files. Each public read first checks the path, then branches on the file's first
 * bytes: a TIFF file is opened through the Tiff wrapper, its page numbers are mapped onto the
 * directories that are not reduced images, and each page is decoded by decodeTiffPage. Writing
 * goes into a file beside the target, which MoveInPlace renames over the target only after every
 * page is written. Results are codes, and a nonzero code from a helper is returned at once.
 */
#include "ImageFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <tiffio.h>

#include "ImagingErrors.h"

namespace orv::imaging {

namespace {

// libtiff reports through handlers that print; our callers get codes instead.
void quietLibtiff() {
    // The lambda runs once per process, on first use, because a function-local static is
    // initialised only once and thread-safely. With null handlers libtiff prints nothing, so
    // failures reach callers only as the result codes below.
    static const bool done = [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
        return true;
    }();
    (void)done;
}

// Tells TIFF from other files by the first four bytes: the byte-order mark II (little-endian) or
// MM (big-endian), then 42 for classic TIFF or 43 for BigTIFF in that byte order. A file that
// cannot be opened, or is shorter than four bytes, counts as not TIFF and goes to QImageReader.
bool isTiff(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(4);
    return head == QByteArray("II*\0", 4) || head == QByteArray("MM\0*", 4) || head == QByteArray("II+\0", 4) ||
           head == QByteArray("MM\0+", 4);
}

// The checks every read makes before it opens a file.
int checkReadable(const QString& path) {
    // The order of the checks decides the code, so each case gets its own: an empty path, a
    // missing file, a path that is not a regular file (a directory gives kInvalidFilename, not
    // kCannotOpen) and an unreadable file.
    if (path.isEmpty()) return kInvalidFilename;
    const QFileInfo fi(path);
    if (!fi.exists()) return kFileNotFound;
    if (!fi.isFile()) return kInvalidFilename;
    if (!fi.isReadable()) return kCannotOpen;
    return kOk;
}

// Owns one libtiff handle and closes it when destroyed. Code that closes the handle itself must
// set t to null so that the destructor does not close it a second time. A failed open leaves t
// null, and the object then tests false.
struct Tiff {
    TIFF* t = nullptr;
    explicit Tiff(const QString& path, const char* mode) {
        quietLibtiff();
        t = TIFFOpen(QFile::encodeName(path).constData(), mode);
    }
    ~Tiff() {
        if (t) TIFFClose(t);
    }
    explicit operator bool() const { return t != nullptr; }
};

// The directories that are pages: reduced copies (stamps, thumbnails) in the
// chain of directories are not.
QList<tdir_t> pageDirectories(TIFF* t) {
    // Walks the directories in order and stops at the first one that cannot be entered, so a
    // damaged chain still yields the pages before the damage. A directory whose SUBFILETYPE has
    // the reduced-image bit is skipped, and one without the tag counts as a page. Page p (from 1)
    // is dirs[p - 1].
    QList<tdir_t> dirs;
    const tdir_t n = TIFFNumberOfDirectories(t);
    for (tdir_t d = 0; d < n; ++d) {
        if (!TIFFSetDirectory(t, d)) break;
        uint32_t type = 0;
        if (TIFFGetField(t, TIFFTAG_SUBFILETYPE, &type) && (type & FILETYPE_REDUCEDIMAGE)) continue;
        dirs << d;
    }
    return dirs;
}


// Reads only the tags of the current directory. A missing size tag gives kInvalidFormat and a zero
// side gives kInvalidSize. Bits per pixel is bits per sample times samples: 8 × 3 = 24 for RGB, 1
// × 1 for bilevel.
int tiffInfo(TIFF* t, FileInfo& info) {
    uint32_t w = 0, h = 0;
    uint16_t bps = 1, spp = 1;
    if (!TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h)) return kInvalidFormat;
    TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bps);
    TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &spp);
    if (w == 0 || h == 0) return kInvalidSize;
    info.width = int(std::min<uint32_t>(w, INT32_MAX));
    info.height = int(std::min<uint32_t>(h, INT32_MAX));
    info.bitsPerPixel = int(bps) * int(spp);
    info.format = QStringLiteral("TIFF");
    return kOk;
}

// One page of an open TIFF at its current directory.
int decodeTiffPage(TIFF* t, QImage& out, const std::function<bool(int)>& rowsDone) {
    FileInfo info;
    if (int rc = tiffInfo(t, info)) return rc;
    // Pages up to four times kMaxSide (131068 pixels) a side load here, more than Resample accepts
    // as a target size.
    if (qint64(info.width) > kMaxSide * 4 || qint64(info.height) > kMaxSide * 4) return kInvalidSize;
    uint16_t compression = COMPRESSION_NONE, photometric = PHOTOMETRIC_MINISWHITE, bps = 1, spp = 1, planar = 1;
    TIFFGetFieldDefaulted(t, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bps);
    TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetFieldDefaulted(t, TIFFTAG_PLANARCONFIG, &planar);
    // Without a photometric tag, a one-bit page is taken as min-is-white and any other page as
    // min-is-black.
    if (!TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &photometric))
        photometric = (bps == 1 && spp == 1) ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_MINISBLACK;
    // A compression that this libtiff build cannot decode is reported before any pixel memory is
    // allocated.
    if (!TIFFIsCODECConfigured(compression)) return kUnknownCompression;
    const int w = info.width, h = info.height;

    // These four stripped layouts are decoded strip by strip into a QImage of matching depth:
    // one-bit and 8-bit grey of either photometric, 16-bit min-is-black grey, and 8-bit palette.
    // Tiled pages and every other layout go to the RGBA reader below.
    const bool bilevel = bps == 1 && spp == 1 && !TIFFIsTiled(t) &&
                         (photometric == PHOTOMETRIC_MINISWHITE || photometric == PHOTOMETRIC_MINISBLACK);
    const bool grey = bps == 8 && spp == 1 && !TIFFIsTiled(t) &&
                      (photometric == PHOTOMETRIC_MINISWHITE || photometric == PHOTOMETRIC_MINISBLACK);
    const bool grey16 = bps == 16 && spp == 1 && !TIFFIsTiled(t) && photometric == PHOTOMETRIC_MINISBLACK;
    const bool palette = bps == 8 && spp == 1 && !TIFFIsTiled(t) && photometric == PHOTOMETRIC_PALETTE;
    if (bilevel || grey || grey16 || palette) {
        QImage img(w, h, bilevel ? QImage::Format_Mono
                         : grey16 ? QImage::Format_Grayscale16
                         : palette ? QImage::Format_Indexed8
                                   : QImage::Format_Grayscale8);
        if (img.isNull()) return kNoMemory;
        if (palette) {
            uint16_t *r = nullptr, *g = nullptr, *b = nullptr;
            if (!TIFFGetField(t, TIFFTAG_COLORMAP, &r, &g, &b)) return kInvalidFormat;
            QList<QRgb> table;
            // Colour map entries are 16-bit, and the shift keeps the high byte: 65535 becomes 255
            // and 32768 becomes 128.
            for (int i = 0; i < 256; ++i) table << qRgb(r[i] >> 8, g[i] >> 8, b[i] >> 8);
            img.setColorTable(table);
        }
        if (bilevel) {
            // A set bit is black on a min-is-white page, white on a min-is-black one.
            const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
            // The bits are copied unchanged and the colour table gives them their meaning, so no
            // pixel has to be flipped.
            img.setColorTable(photometric == PHOTOMETRIC_MINISWHITE ? QList<QRgb>{white, black}
                                                                    : QList<QRgb>{black, white});
        }
        uint32_t rowsPerStrip = uint32_t(h);
        TIFFGetFieldDefaulted(t, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
        // A missing or out-of-range rows-per-strip value means the whole page is one strip.
        if (rowsPerStrip == 0 || rowsPerStrip > uint32_t(h)) rowsPerStrip = uint32_t(h);
        const tmsize_t stripSize = TIFFStripSize(t);
        const tmsize_t rowBytes = TIFFScanlineSize(t);
        if (stripSize <= 0 || rowBytes <= 0) return kInvalidFormat;
        // One buffer the size of a full strip is reused for every strip.
        std::vector<unsigned char> buf(static_cast<size_t>(stripSize));
        const tstrip_t strips = TIFFNumberOfStrips(t);
        int y = 0;
        for (tstrip_t s = 0; s < strips && y < h; ++s) {
            // The last strip may hold fewer rows. With h = 100 and 32 rows per strip, the strips
            // give 32, 32, 32 and 4 rows, and only rows × rowBytes bytes are read from each.
            const int rows = int(std::min<uint32_t>(rowsPerStrip, uint32_t(h - y)));
            if (TIFFReadEncodedStrip(t, s, buf.data(), tmsize_t(rows) * rowBytes) < 0) return kReadError;
            // QImage pads each line to a multiple of four bytes, so only the TIFF row's bytes are
            // copied. A one-bit page 10 pixels wide has 2 bytes per TIFF row and 4 per image line.
            const size_t copy = size_t(std::min<qsizetype>(rowBytes, img.bytesPerLine()));
            for (int r = 0; r < rows; ++r) {
                uchar* line = img.scanLine(y + r);
                std::memcpy(line, buf.data() + size_t(r) * size_t(rowBytes), copy);
                // In Grayscale8, 0 is black, so 8-bit min-is-white values are flipped: 0 becomes
                // 255.
                if (grey && photometric == PHOTOMETRIC_MINISWHITE)
                    for (int x = 0; x < w; ++x) line[x] = uchar(255 - line[x]);
            }
            y += rows;
            // The callback receives the number of rows decoded so far. Answering false stops
            // decoding with kEscape, and out is not assigned.
            if (rowsDone && !rowsDone(y)) return kEscape;
        }
        out = img;
        return kOk;
    }
    // Every other kind through libtiff's RGBA reader (colour, palette, tiles,
    // 16-bit samples).
    QImage img(w, h, QImage::Format_RGBA8888);
    if (img.isNull()) return kNoMemory;
    // The reader writes packed 32-bit pixels one after another into the image's own buffer, so the
    // lines must have no padding between them.
    if (img.bytesPerLine() != qsizetype(w) * 4) return kGeneralFailure;
    if (!TIFFReadRGBAImageOriented(t, uint32_t(w), uint32_t(h), reinterpret_cast<uint32_t*>(img.bits()),
                                   ORIENTATION_TOPLEFT, 0))
        return kReadError;
    // This path reports progress only once, after the whole page.
    if (rowsDone && !rowsDone(h)) return kEscape;
    // Alpha is kept when the page has an extra sample (2 for grey with alpha, 4 for RGBA);
    // otherwise the result is opaque RGB32.
    out = img.convertToFormat(spp == 4 || spp == 2 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return kOk;
}

// Pages count from 1. A reader that reports 0 images counts as one page. The size comes from the
// reader without decoding pixels, and an unknown pixel format is reported as 24 bits.
int readerInfo(const QString& path, int page, FileInfo& info) {
    QImageReader r(path);
    if (!r.canRead()) return kInvalidFormat;
    const int count = std::max(1, r.imageCount());
    if (page > count) return kInvalidParameter;
    if (page > 1 && !r.jumpToImage(page - 1)) return kInvalidParameter;
    const QSize size = r.size();
    if (!size.isValid()) return kInvalidFormat;
    info.width = size.width();
    info.height = size.height();
    const QImage::Format f = r.imageFormat();
    info.bitsPerPixel = f == QImage::Format_Invalid ? 24 : QImage::toPixelFormat(f).bitsPerPixel();
    info.pageCount = count;
    info.format = QString::fromLatin1(r.format()).toUpper();
    return kOk;
}

}  // namespace

int ReadFileInfo(const QString& path, int page, FileInfo& info) {
    if (int rc = checkReadable(path)) return rc;
    // A page below 1 becomes 1, and info is reset before any reading. For TIFF, page numbers count
    // only the directories that pageDirectories keeps, so a reduced copy in the chain does not
    // shift the numbering.
    page = std::max(1, page);
    info = {};
    if (!isTiff(path)) return readerInfo(path, page, info);
    Tiff t(path, "r");
    if (!t) return kInvalidFormat;
    const QList<tdir_t> dirs = pageDirectories(t.t);
    const int pages = int(dirs.size());
    if (page > pages) return kInvalidParameter;
    if (!TIFFSetDirectory(t.t, dirs[page - 1])) return kReadError;
    if (int rc = tiffInfo(t.t, info)) return rc;
    info.pageCount = pages;
    return kOk;
}

int LoadPages(const QString& path, int firstPage, int count, QList<QImage>& pages, const Progress& progress) {
    pages.clear();
    if (int rc = checkReadable(path)) return rc;
    // Progress is called with 0 before the file is opened. A negative count means through the last
    // page, and a count of 0 gives no pages with kOk. In a 10-page file, firstPage 2 with count 3
    // gives pages 2 to 4, and count 20 stops at page 10.
    firstPage = std::max(1, firstPage);
    if (progress && !progress(0)) return kEscape;
    if (!isTiff(path)) {
        QImageReader r(path);
        if (!r.canRead()) return kInvalidFormat;
        const int total = std::max(1, r.imageCount());
        if (firstPage > total) return kInvalidParameter;
        const int last = count < 0 ? total : std::min(total, firstPage + count - 1);
        for (int p = firstPage; p <= last; ++p) {
            if (p > 1 && !r.jumpToImage(p - 1)) return kReadError;
            QImage img = r.read();
            if (img.isNull()) return kReadError;
            pages << img;
            // Percent done after each page: for pages 3 to 6, after page 4 it is 100 × 2 / 4 = 50.
            if (progress && !progress(100 * (p - firstPage + 1) / (last - firstPage + 1))) return kEscape;
        }
        return kOk;
    }
    Tiff t(path, "r");
    if (!t) return kInvalidFormat;
    const QList<tdir_t> dirs = pageDirectories(t.t);
    const int total = int(dirs.size());
    if (firstPage > total) return kInvalidParameter;
    const int last = count < 0 ? total : std::min(total, firstPage + count - 1);
    const int n = last - firstPage + 1;
    for (int p = firstPage; p <= last; ++p) {
        if (!TIFFSetDirectory(t.t, dirs[p - 1])) return kReadError;
        // The default of 1 and the max below keep the row fraction from dividing by zero when the
        // tag is missing.
        uint32_t h = 1;
        TIFFGetField(t.t, TIFFTAG_IMAGELENGTH, &h);
        const int done = p - firstPage;
        QImage img;
        const int rc = decodeTiffPage(t.t, img, [&](int rows) {
            if (!progress) return true;
            // Combines the finished pages with the rows of the current page. With n = 4 and the
            // second page (done = 1) half decoded, the result is (100 + 50) / 4 = 37.
            return progress(int((qint64(done) * 100 + qint64(rows) * 100 / std::max<uint32_t>(1, h)) / n));
        });
        // A failed page discards the pages already decoded, so the TIFF path gives all requested
        // pages or none.
        if (rc) {
            pages.clear();
            return rc;
        }
        pages << img;
    }
    return kOk;
}

// A stamp is looked for only in the first directory's SubIFD list, and only its first entry is
// used. A file that is not TIFF has no stamp.
int ReadStamp(const QString& path, QImage& stamp) {
    stamp = QImage();
    if (int rc = checkReadable(path)) return rc;
    if (!isTiff(path)) return kStampNotFound;
    Tiff t(path, "r");
    if (!t) return kInvalidFormat;
    uint16_t count = 0;
    toff_t* offsets = nullptr;
    if (!TIFFGetField(t.t, TIFFTAG_SUBIFD, &count, &offsets) || count == 0 || !offsets) return kStampNotFound;
    const toff_t first = offsets[0];
    if (!TIFFSetSubDirectory(t.t, first)) return kReadError;
    return decodeTiffPage(t.t, stamp, {});
}

QImage ToGray8(const QImage& image) {
    // A Grayscale8 image is returned as it is, without conversion.
    if (image.format() == QImage::Format_Grayscale8) return image;
    // Only a one-bit image with a two-entry colour table takes the table path below; everything
    // else goes through Qt's conversion.
    if (image.format() != QImage::Format_Mono || image.colorCount() < 2)
        return image.convertToFormat(QImage::Format_Grayscale8);
    // One-bit pages, the common case, by a table of eight pixels per byte.
    const uchar g0 = uchar(qGray(image.color(0))), g1 = uchar(qGray(image.color(1)));
    // Maps one byte of eight pixels to their eight grey values, most significant bit first. With
    // g0 = 255 and g1 = 0, the byte 0xA0 gives 0, 255, 0, 255, 255, 255, 255, 255. The table is
    // rebuilt only when the pair of greys changes, and each thread keeps its own.
    static thread_local std::array<std::array<uchar, 8>, 256> table;
    static thread_local int tableFor = -1;
    if (tableFor != (g0 << 8 | g1)) {
        for (int b = 0; b < 256; ++b)
            for (int k = 0; k < 8; ++k) table[size_t(b)][size_t(k)] = (b & (0x80 >> k)) ? g1 : g0;
        tableFor = g0 << 8 | g1;
    }
    const int w = image.width(), h = image.height();
    QImage out(w, h, QImage::Format_Grayscale8);
    if (out.isNull()) return out;
    out.setDotsPerMeterX(image.dotsPerMeterX());
    out.setDotsPerMeterY(image.dotsPerMeterY());
    // Whole bytes are copied eight pixels at a time, and the remaining w % 8 pixels one by one: w
    // = 13 gives one whole byte and five single pixels.
    const int whole = w / 8;
    for (int y = 0; y < h; ++y) {
        const uchar* in = image.constScanLine(y);
        uchar* o = out.scanLine(y);
        for (int i = 0; i < whole; ++i) std::memcpy(o + i * 8, table[in[i]].data(), 8);
        for (int x = whole * 8; x < w; ++x) o[x] = table[in[x / 8]][size_t(x % 8)];
    }
    return out;
}

namespace {

// Area average of a greyscale page reduced on both sides.
QImage reduceGray(const QImage& src, int dw, int dh) {
    // Each output pixel is the rounded mean of a rectangle of source pixels. The column bounds are
    // computed once: sw = 10 and dw = 4 give 0, 2, 5, 7, 10, so the widths are 2, 3, 2 and 3. A
    // band or column that would be empty takes one source pixel.
    QImage out(dw, dh, QImage::Format_Grayscale8);
    if (out.isNull()) return out;
    const int sw = src.width(), sh = src.height();
    std::vector<int> x0(size_t(dw) + 1);
    for (int x = 0; x <= dw; ++x) x0[size_t(x)] = int(qint64(x) * sw / dw);
    // acc holds the column sums of the current band of source rows. It is cleared for each output
    // row and then summed across each output column's span.
    std::vector<quint32> acc(static_cast<size_t>(sw));
    for (int y = 0; y < dh; ++y) {
        const int ya = int(qint64(y) * sh / dh);
        int yb = int(qint64(y + 1) * sh / dh);
        if (yb <= ya) yb = ya + 1;
        std::fill(acc.begin(), acc.end(), 0u);
        for (int sy = ya; sy < yb; ++sy) {
            const uchar* line = src.constScanLine(sy);
            for (int sx = 0; sx < sw; ++sx) acc[size_t(sx)] += line[sx];
        }
        uchar* o = out.scanLine(y);
        const quint32 rows = quint32(yb - ya);
        for (int x = 0; x < dw; ++x) {
            const int a = x0[size_t(x)];
            int b = x0[size_t(x) + 1];
            if (b <= a) b = a + 1;
            quint32 sum = 0;
            for (int sx = a; sx < b; ++sx) sum += acc[size_t(sx)];
            const quint32 cnt = rows * quint32(b - a);
            // Adding half the count rounds to the nearest value: a sum of 765 over 6 pixels gives
            // (765 + 3) / 6 = 128.
            o[x] = uchar((sum + cnt / 2) / cnt);
        }
    }
    return out;
}

}  // namespace

int Resample(const QImage& image, qint64 width, qint64 height, QImage& out) {
    if (image.isNull()) return kGeneralFailure;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return kInvalidSize;
    // The pixel count is capped at 512 × 1024 × 1024 and answered with kNoMemory before anything
    // is allocated.
    if (width * height > qint64(512) * 1024 * 1024) return kNoMemory;
    const int w = int(width), h = int(height);
    if (w == image.width() && h == image.height()) {
        out = image;
        return kOk;
    }
    QImage result;
    // The area average is used only for Grayscale8 with neither side growing; an equal size has
    // already returned above, so at least one side shrinks. All other cases use Qt's smooth
    // scaling.
    if (image.format() == QImage::Format_Grayscale8 && w <= image.width() && h <= image.height())
        result = reduceGray(image, w, h);
    else
        result = image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (result.isNull()) return kNoMemory;
    out = result;
    return kOk;
}

int SaveG4(const QString& path, const QList<QImage>& pages) { return SaveBitonalTiff(path, pages, true); }

int SaveBitonalTiff(const QString& path, const QList<QImage>& pages, bool g4) {
    if (path.isEmpty()) return kInvalidFilename;
    // Pages go into path + ".orvtmp", removed first if it exists, with one directory per page, and
    // that file is then renamed over path.
    if (pages.isEmpty()) return kInvalidParameter;
    // Written beside the target and moved over it once complete.
    const QString temp = path + QStringLiteral(".orvtmp");
    QFile::remove(temp);
    {
        Tiff t(temp, "w");
        if (!t) return kCannotOpen;
        for (const QImage& page : pages) {
            if (page.isNull()) return kInvalidParameter;
            // A page that is not one-bit is taken through 8-bit grey and then thresholded to one
            // bit by Qt.
            QImage mono = page.format() == QImage::Format_Mono
                              ? page
                              : ToGray8(page).convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
            // A set bit must mean black.
            const bool setIsBlack = mono.colorCount() >= 2 ? qGray(mono.color(1)) < qGray(mono.color(0)) : true;
            const int w = mono.width(), h = mono.height();
            TIFFSetField(t.t, TIFFTAG_IMAGEWIDTH, uint32_t(w));
            TIFFSetField(t.t, TIFFTAG_IMAGELENGTH, uint32_t(h));
            TIFFSetField(t.t, TIFFTAG_BITSPERSAMPLE, uint16_t(1));
            TIFFSetField(t.t, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
            TIFFSetField(t.t, TIFFTAG_COMPRESSION, uint16_t(g4 ? COMPRESSION_CCITTFAX4 : COMPRESSION_NONE));
            TIFFSetField(t.t, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_MINISWHITE));
            TIFFSetField(t.t, TIFFTAG_FILLORDER, uint16_t(FILLORDER_MSB2LSB));
            TIFFSetField(t.t, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
            TIFFSetField(t.t, TIFFTAG_ROWSPERSTRIP, uint32_t(h));
            // Dots per metre become dpi by × 0.0254: 11811 gives 299.99, rounded to 300. A missing
            // resolution is written as 300.
            const double dpi = mono.dotsPerMeterX() > 0 ? mono.dotsPerMeterX() * 0.0254 : 300.0;
            const double dpiY = mono.dotsPerMeterY() > 0 ? mono.dotsPerMeterY() * 0.0254 : 300.0;
            TIFFSetField(t.t, TIFFTAG_XRESOLUTION, float(std::round(dpi)));
            TIFFSetField(t.t, TIFFTAG_YRESOLUTION, float(std::round(dpiY)));
            TIFFSetField(t.t, TIFFTAG_RESOLUTIONUNIT, uint16_t(RESUNIT_INCH));
            if (pages.size() > 1) {
                TIFFSetField(t.t, TIFFTAG_SUBFILETYPE, uint32_t(FILETYPE_PAGE));
                // The page number is the page's index from 0, taken as the pointer difference
                // within the list's storage.
                TIFFSetField(t.t, TIFFTAG_PAGENUMBER, uint16_t(&page - pages.constData()), uint16_t(pages.size()));
            }
            const int rowBytes = (w + 7) / 8;
            std::vector<unsigned char> row(static_cast<size_t>(rowBytes));
            for (int y = 0; y < h; ++y) {
                const uchar* line = mono.constScanLine(y);
                for (int i = 0; i < rowBytes; ++i) row[size_t(i)] = setIsBlack ? line[i] : uchar(~line[i]);
                // On a failed write the handle is closed and t cleared, so the Tiff destructor
                // does not close it again, and the partial file is deleted.
                if (TIFFWriteScanline(t.t, row.data(), uint32_t(y), 0) < 0) {
                    TIFFClose(t.t);
                    t.t = nullptr;
                    QFile::remove(temp);
                    return kWriteError;
                }
            }
            if (!TIFFWriteDirectory(t.t)) {
                TIFFClose(t.t);
                t.t = nullptr;
                QFile::remove(temp);
                return kWriteError;
            }
        }
    }
    // The Tiff has gone out of scope, so the file is closed and complete before it is renamed.
    return MoveInPlace(temp, path);
}

int MoveInPlace(const QString& written, const QString& path) {
    // When the rename fails, the written file is removed, so no beside file remains.
    if (std::rename(QFile::encodeName(written).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(written);
        return kWriteError;
    }
    return kOk;
}

}  // namespace orv::imaging
