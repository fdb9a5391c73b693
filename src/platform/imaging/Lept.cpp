/*
 * Converts pictures between QImage and Leptonica's Pix. FromImage builds a Pix from one-bit, 8-bit
 * grey and 32-bit QImages, copying rows word by word with swapped to reorder bytes; for one bit it
 * also flips the palette sense when needed and clears bits past the width. ToImage goes back,
 * first widening 2-bit, 4-bit and colour-mapped one-bit pictures to 8 bits through Leptonica and
 * then handling the result again. PixDeleter lets PixPtr destroy a Pix, and FromImage calls Quiet,
 * which silences Leptonica's messages once.
 */
#include "Lept.h"

#include <allheaders.h>
#include <cstring>

namespace orv::imaging::lept {

namespace {

// Leptonica keeps pixels in 32-bit words, the first pixel in the word's most
// significant bits; QImage keeps bytes in order. On this machine the words
// are little-endian, so bytes swap within each word.
inline l_uint32 swapped(l_uint32 w) {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // For example, the bytes 11 22 33 44 in memory read as the word 0x44332211. The swap gives
    // 0x11223344, putting the first byte in the top bits.
    return __builtin_bswap32(w);
#else
    return w;
#endif
}

// Copies one row of words, inverting every bit when asked, then masks the last word so bits past
// the picture's width are zero. With no words, nothing is masked.
void copyWords(const uchar* from, l_uint32* to, int words, bool invert, l_uint32 lastMask) {
    const auto* in = reinterpret_cast<const l_uint32*>(from);
    for (int i = 0; i < words; ++i) {
        l_uint32 w = swapped(in[i]);
        if (invert) w = ~w;
        to[i] = w;
    }
    if (words > 0) to[words - 1] &= lastMask;
}

}  // namespace

void PixDeleter::operator()(Pix* p) const {
    // pixDestroy takes the pointer's address; a null pointer is skipped.
    if (p) pixDestroy(&p);
}

void Quiet() {
    // The static's initialiser runs once, on the first call, however many calls follow.
    static const bool done = [] {
        setMsgSeverity(L_SEVERITY_NONE);
        return true;
    }();
    (void)done;
}

PixPtr FromImage(const QImage& image) {
    Quiet();
    if (image.isNull()) return {};
    const int w = image.width(), h = image.height();
    switch (image.format()) {
    case QImage::Format_Mono: {
        PixPtr pix(pixCreate(w, h, 1));
        if (!pix) return {};
        // Set pixels are black for Leptonica.
        const bool invert = image.colorCount() >= 2 && qGray(image.color(1)) > qGray(image.color(0));
        const int wpl = pixGetWpl(pix.get());
        const int rest = w % 32;
        // For width 40, rest is 8 and the mask 0xFF000000 keeps the eight real pixels of the last
        // word. A width that is a multiple of 32 keeps the whole word.
        const l_uint32 mask = rest ? ~0u << (32 - rest) : ~0u;
        l_uint32* data = pixGetData(pix.get());
        for (int y = 0; y < h; ++y) copyWords(image.constScanLine(y), data + size_t(y) * wpl, wpl, invert, mask);
        return pix;
    }
    case QImage::Format_Grayscale8: {
        PixPtr pix(pixCreate(w, h, 8));
        if (!pix) return {};
        const int wpl = pixGetWpl(pix.get());
        l_uint32* data = pixGetData(pix.get());
        // Four grey pixels fill a word. A trailing part word is built by hand, with the pixel at x
        // in bits 24 - 8*(x%4), so for width 6, pixels 4 and 5 land in the top two bytes and the
        // rest is zero.
        const int whole = w / 4;
        for (int y = 0; y < h; ++y) {
            l_uint32* line = data + size_t(y) * wpl;
            const uchar* in = image.constScanLine(y);
            const auto* words = reinterpret_cast<const l_uint32*>(in);
            for (int i = 0; i < whole; ++i) line[i] = swapped(words[i]);
            if (whole < wpl) {
                l_uint32 last = 0;
                for (int x = whole * 4; x < w; ++x) last |= l_uint32(in[x]) << (24 - 8 * (x % 4));
                line[whole] = last;
            }
        }
        return pix;
    }
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32: {
        PixPtr pix(pixCreate(w, h, 32));
        if (!pix) return {};
        const int wpl = pixGetWpl(pix.get());
        l_uint32* data = pixGetData(pix.get());
        for (int y = 0; y < h; ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            l_uint32* line = data + size_t(y) * wpl;
            // 0xAARRGGBB becomes 0xRRGGBBAA: red in the top byte and alpha in the lowest, as
            // Leptonica keeps colour.
            for (int x = 0; x < w; ++x) line[x] = l_uint32(in[x]) << 8 | l_uint32(in[x]) >> 24;
        }
        return pix;
    }
    default: return {};
    }
}

QImage ToImage(Pix* pix) {
    if (!pix) return {};
    l_int32 w = 0, h = 0, d = 0;
    pixGetDimensions(pix, &w, &h, &d);
    PIXCMAP* cmap = pixGetColormap(pix);
    // These depths are first converted to 8 bits, using the colour map when there is one. The
    // result goes through this function again and reaches the 8-bit branch; a failed conversion
    // gives a null image.
    if (d == 2 || d == 4 || (d == 1 && cmap)) {
        PixPtr eight(pixConvertTo8(pix, cmap ? 1 : 0));
        return eight ? ToImage(eight.get()) : QImage();
    }
    const int wpl = pixGetWpl(pix);
    const l_uint32* data = pixGetData(pix);
    // Both keep rows in whole 32-bit words.
    auto copyRows = [&](QImage& out) {
        // Copies no more words than both rows hold, so neither row is read or written past its
        // line.
        const int words = int(std::min<qsizetype>(wpl, out.bytesPerLine() / 4));
        for (int y = 0; y < h; ++y) {
            const l_uint32* line = data + size_t(y) * wpl;
            auto* o = reinterpret_cast<l_uint32*>(out.scanLine(y));
            for (int i = 0; i < words; ++i) o[i] = swapped(line[i]);
        }
    };
    if (d == 1) {
        QImage out(w, h, QImage::Format_Mono);
        if (out.isNull()) return out;
        // Index 0 white and index 1 black matches Leptonica's set pixels being black, so no
        // inversion is needed on the way back.
        out.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        copyRows(out);
        return out;
    }
    if (d == 8) {
        // An 8-bit Pix with a colour map becomes an indexed image carrying that map; without one,
        // it becomes plain grey.
        QImage out(w, h, cmap ? QImage::Format_Indexed8 : QImage::Format_Grayscale8);
        if (out.isNull()) return out;
        if (cmap) {
            QList<QRgb> table;
            const int n = pixcmapGetCount(cmap);
            for (int i = 0; i < n; ++i) {
                l_int32 r = 0, g = 0, b = 0;
                pixcmapGetColor(cmap, i, &r, &g, &b);
                table << qRgb(r, g, b);
            }
            out.setColorTable(table);
        }
        copyRows(out);
        return out;
    }
    if (d == 32) {
        QImage out(w, h, QImage::Format_RGB32);
        if (out.isNull()) return out;
        for (int y = 0; y < h; ++y) {
            const l_uint32* line = data + size_t(y) * wpl;
            auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
            // The shift drops the lowest byte (alpha) and the pixel is made fully opaque, so
            // 0xRRGGBBAA gives 0xFFRRGGBB.
            for (int x = 0; x < w; ++x) o[x] = 0xff000000u | line[x] >> 8;
        }
        return out;
    }
    // Any other depth, such as 16 bits, gives a null image.
    return {};
}

}  // namespace orv::imaging::lept
