/*
 * Converts a Bitmap's pixels between the forms the image operations work on: 8-bit grey, 32-bit
 * RGB and one-bit, plus per-channel 16-bit value arrays. Split unpacks a picture into one grey
 * channel or three colour channels, with alpha kept apart. An operation works on those channels,
 * and Join packs them back into the depth of a reference Bitmap. Grey8 and Rgb32 call each other
 * only for formats the other handles directly, so the calls never loop.
 */
#include "ImageOpsPixels.h"

#include "ImageFiles.h"

namespace orv::imaging::px {

// A palette counts as grey when each entry has equal red, green and blue; an empty table counts as
// grey.
bool GreyPalette(const QImage& image) {
    for (QRgb c : image.colorTable())
        if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c)) return false;
    return true;
}

// Picks the entry with the smallest squared RGB distance, and the first one wins a tie. An empty
// table gives 0. For c = (10, 10, 10) against black and (20, 20, 20), both distances are 300, so
// the answer is 0.
int NearestEntry(const QList<QRgb>& table, QRgb c) {
    int best = 0;
    long bestD = -1;
    for (int i = 0; i < table.size(); ++i) {
        const long dr = qRed(table[i]) - qRed(c), dg = qGreen(table[i]) - qGreen(c), db = qBlue(table[i]) - qBlue(c);
        const long d = dr * dr + dg * dg + db * db;
        if (bestD < 0 || d < bestD) {
            best = i;
            bestD = d;
        }
    }
    return best;
}

// Decides whether Split keeps one grey channel: one-bit, the grey formats, and palettes made only
// of greys. Every other picture gets three channels.
bool SplitsGrey(const Bitmap& b) {
    switch (b.image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16: return true;
    case QImage::Format_Indexed8: return GreyPalette(b.image);
    default: return false;
    }
}

QImage Grey8(const Bitmap& b) {
    const QImage& img = b.image;
    if (img.isNull()) return {};
    switch (img.format()) {
    case QImage::Format_Grayscale8: return img;
    case QImage::Format_Mono: return ToGray8(img);
    case QImage::Format_Grayscale16: {
        QImage out(img.width(), img.height(), QImage::Format_Grayscale8);
        if (out.isNull()) return out;
        // 16-bit grey is scaled from the Bitmap's own maximum rather than 65535, with larger
        // values clamped and the result rounded. With max 4095, 4095 gives 255 and 2048 gives 128.
        const int max = b.greyMax();
        for (int y = 0; y < img.height(); ++y) {
            const auto* in = reinterpret_cast<const quint16*>(img.constScanLine(y));
            uchar* o = out.scanLine(y);
            for (int x = 0; x < img.width(); ++x) o[x] = uchar((std::min<int>(in[x], max) * 255 + max / 2) / max);
        }
        return out;
    }
    case QImage::Format_Indexed8: {
        QImage out(img.width(), img.height(), QImage::Format_Grayscale8);
        if (out.isNull()) return out;
        uchar lut[256] = {};
        const QList<QRgb> table = img.colorTable();
        // Indices beyond the table's size stay 0, which is black.
        for (int i = 0; i < table.size() && i < 256; ++i) lut[i] = uchar(qGray(table[i]));
        for (int y = 0; y < img.height(); ++y) {
            const uchar* in = img.constScanLine(y);
            uchar* o = out.scanLine(y);
            for (int x = 0; x < img.width(); ++x) o[x] = lut[in[x]];
        }
        return out;
    }
    default: {
        // Every other format goes through Rgb32 and is weighted by qGray.
        const QImage rgb = Rgb32(b);
        QImage out(img.width(), img.height(), QImage::Format_Grayscale8);
        if (out.isNull() || rgb.isNull()) return {};
        for (int y = 0; y < img.height(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            uchar* o = out.scanLine(y);
            for (int x = 0; x < img.width(); ++x) o[x] = uchar(qGray(in[x]));
        }
        return out;
    }
    }
}

QImage Rgb32(const Bitmap& b) {
    const QImage& img = b.image;
    if (img.isNull()) return {};
    switch (img.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32: return img;
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16: {
        // Grey goes through Grey8, so 16-bit values are scaled from greyMax rather than from the
        // full 16-bit range.
        const QImage g = Grey8(b);
        QImage out(img.width(), img.height(), QImage::Format_RGB32);
        if (out.isNull() || g.isNull()) return {};
        for (int y = 0; y < img.height(); ++y) {
            const uchar* in = g.constScanLine(y);
            auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < img.width(); ++x) o[x] = qRgb(in[x], in[x], in[x]);
        }
        return out;
    }
    default: return img.convertToFormat(QImage::Format_RGB32);
    }
}

// Expects Grayscale8 input. Values below the threshold become black (a set bit, index 1): with
// threshold 128, 127 is black and 128 is white. The fill clears every bit, padding included,
// before black bits are set.
QImage MonoOf(const QImage& grey8, int threshold) {
    QImage out(grey8.width(), grey8.height(), QImage::Format_Mono);
    if (out.isNull()) return out;
    out.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    out.fill(0);
    for (int y = 0; y < grey8.height(); ++y) {
        const uchar* in = grey8.constScanLine(y);
        uchar* o = out.scanLine(y);
        for (int x = 0; x < grey8.width(); ++x)
            if (in[x] < threshold) o[x >> 3] |= uchar(0x80 >> (x & 7));
    }
    return out;
}

bool Split(const Bitmap& b, Channels& out) {
    out = Channels();
    if (b.isNull()) return false;
    const int w = b.width(), h = b.height();
    const bool grey = SplitsGrey(b);
    const size_t n = size_t(w) * size_t(h);
    // Refuses a picture whose value count would exceed 512 × 1024 × 1024 entries: 20000 × 20000 in
    // colour needs 1.2 thousand million, so Split returns false.
    if (n * (grey ? 1 : 3) > size_t(512) * 1024 * 1024) return false;
    out.width = w;
    out.height = h;
    if (grey) {
        out.c.assign(1, std::vector<quint16>(n));
        if (b.image.format() == QImage::Format_Grayscale16) {
            // 16-bit grey keeps its range 0 to greyMax, clamping values above it, and Join reads
            // that maximum back to choose the depth.
            out.max = b.greyMax();
            for (int y = 0; y < h; ++y) {
                const auto* in = reinterpret_cast<const quint16*>(b.image.constScanLine(y));
                quint16* o = out.row(0, y);
                for (int x = 0; x < w; ++x) o[x] = quint16(std::min<int>(in[x], out.max));
            }
            return true;
        }
        const QImage g = Grey8(b);
        if (g.isNull()) return false;
        out.max = 255;
        for (int y = 0; y < h; ++y) {
            const uchar* in = g.constScanLine(y);
            quint16* o = out.row(0, y);
            for (int x = 0; x < w; ++x) o[x] = in[x];
        }
        return true;
    }
    const QImage rgb = Rgb32(b);
    if (rgb.isNull()) return false;
    out.max = 255;
    out.c.assign(3, std::vector<quint16>(n));
    // Alpha is kept, in a separate plane, only for ARGB32 sources.
    if (rgb.format() == QImage::Format_ARGB32) out.alpha = QImage(w, h, QImage::Format_Alpha8);
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        quint16 *r = out.row(0, y), *g = out.row(1, y), *bl = out.row(2, y);
        uchar* a = out.alpha.isNull() ? nullptr : out.alpha.scanLine(y);
        for (int x = 0; x < w; ++x) {
            r[x] = quint16(qRed(in[x]));
            g[x] = quint16(qGreen(in[x]));
            bl[x] = quint16(qBlue(in[x]));
            if (a) a[x] = uchar(qAlpha(in[x]));
        }
    }
    return true;
}

// Rebuilds the picture in the depth of like. One channel becomes 8-bit grey when max is 255;
// otherwise it becomes 16-bit grey, recorded as 12 bits for max 4095 and 16 otherwise. Three
// channels become ARGB32, with alpha when like is 32-bit and the alpha plane has the same size, or
// RGB555 when like is 16-bit colour, or else RGB32 recorded as 24 bits. Resolution comes from
// like, and a failed allocation gives an empty Bitmap.
Bitmap Join(const Channels& ch, const Bitmap& like) {
    Bitmap out;
    const int w = ch.width, h = ch.height;
    if (ch.grey()) {
        if (ch.max == 255) {
            QImage g(w, h, QImage::Format_Grayscale8);
            if (g.isNull()) return out;
            for (int y = 0; y < h; ++y) {
                const quint16* in = ch.row(0, y);
                uchar* o = g.scanLine(y);
                for (int x = 0; x < w; ++x) o[x] = uchar(in[x]);
            }
            out.image = g;
            out.bits = 8;
        } else {
            QImage g(w, h, QImage::Format_Grayscale16);
            if (g.isNull()) return out;
            for (int y = 0; y < h; ++y)
                std::copy(ch.row(0, y), ch.row(0, y) + w, reinterpret_cast<quint16*>(g.scanLine(y)));
            out.image = g;
            out.bits = ch.max == 4095 ? 12 : 16;
        }
        out.grey = true;
        out.image.setDotsPerMeterX(like.image.dotsPerMeterX());
        out.image.setDotsPerMeterY(like.image.dotsPerMeterY());
        return out;
    }
    const bool keep32 = like.bits == 32;
    const bool alpha = keep32 && !ch.alpha.isNull() && ch.alpha.size() == QSize(w, h);
    QImage rgb(w, h, keep32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (rgb.isNull()) return out;
    for (int y = 0; y < h; ++y) {
        const quint16 *r = ch.row(0, y), *g = ch.row(1, y), *bl = ch.row(2, y);
        const uchar* a = alpha ? ch.alpha.constScanLine(y) : nullptr;
        auto* o = reinterpret_cast<QRgb*>(rgb.scanLine(y));
        for (int x = 0; x < w; ++x) o[x] = qRgba(r[x], g[x], bl[x], a ? a[x] : 255);
    }
    rgb.setDotsPerMeterX(like.image.dotsPerMeterX());
    rgb.setDotsPerMeterY(like.image.dotsPerMeterY());
    if (like.bits == 16 && !like.grey) {
        out.image = rgb.convertToFormat(QImage::Format_RGB555);
        out.bits = 16;
    } else {
        out.image = rgb;
        out.bits = keep32 ? 32 : 24;
    }
    return out;
}

}  // namespace orv::imaging::px
