// Colour: value mappings (brightness, contrast, gamma, ...), greyscale,
// halftone, colour reduction with fixed or optimised palettes (the optimised
// ones from Leptonica's median cut), fill, and what a picture holds.
#include <allheaders.h>
#include <bitset>
#include <cmath>
#include <functional>
#include <memory>

#include "ImageOps.h"
#include "ImageOpsPixels.h"
#include "ImagingErrors.h"
#include "Lept.h"

namespace orv::imaging {

namespace {

using Lut = std::vector<quint16>;

// Maps every sample of every channel through one table made for the
// picture's largest sample; one bit and grey palettes come out as 8-bit grey.
int mapSamples(Bitmap& b, const std::function<int(int value, int max)>& f) {
    // A null picture is a general failure, while a failed split is reported as lack of memory, so
    // callers can tell the two cases apart by the returned code.
    if (b.isNull()) return kGeneralFailure;
    px::Channels ch;
    if (!px::Split(b, ch)) return kNoMemory;
    // The table has max + 1 entries so that every sample from 0 to max indexes it. f is called
    // once per possible value, for example 65536 times for 16 bits, rather than once per sample.
    Lut lut(size_t(ch.max) + 1);
    // Each result is clamped into 0..max before it is stored. With max 255, f returning 300 stores
    // 255 and f returning -7 stores 0.
    for (int v = 0; v <= ch.max; ++v) lut[size_t(v)] = quint16(px::Clamp(f(v, ch.max), ch.max));
    for (auto& c : ch.c)
        for (quint16& s : c) s = lut[s];
    // Join takes b as its model so the original depth class is kept. b is replaced only once the
    // rebuilt picture is non-null, so any failure leaves it as it was.
    const Bitmap r = px::Join(ch, b);
    if (r.isNull()) return kNoMemory;
    b = r;
    return kOk;
}

// Runs a pixel function over the three channels of a colour picture; grey
// pictures are left as they are.
int mapColours(Bitmap& b, const std::function<void(int& r, int& g, int& bl)>& f) {
    if (b.isNull()) return kGeneralFailure;
    // A picture that splits into grey has no colour to work on, so saturation and hue return
    // success without changing it.
    if (px::SplitsGrey(b)) return kOk;
    px::Channels ch;
    if (!px::Split(b, ch)) return kNoMemory;
    // All three channels hold width × height samples in the same order, so one index reaches the
    // same pixel in each of them.
    const size_t n = ch.c[0].size();
    for (size_t i = 0; i < n; ++i) {
        int r = ch.c[0][i], g = ch.c[1][i], bl = ch.c[2][i];
        f(r, g, bl);
        // The pixel function may push values outside 0..255, for example through a large
        // saturation or a hue turn, so each channel is clamped back before it is stored.
        ch.c[0][i] = quint16(px::Clamp(r, 255));
        ch.c[1][i] = quint16(px::Clamp(g, 255));
        ch.c[2][i] = quint16(px::Clamp(bl, 255));
    }
    const Bitmap r = px::Join(ch, b);
    if (r.isNull()) return kNoMemory;
    b = r;
    return kOk;
}

// Maps -1000..1000 to a multiplier. Negative values shrink linearly to 0 at -1000, so -500 gives
// 0.5. Positive values grow as 1000 / (1000 - value), so 500 gives 2 and 900 gives 10. At 1000 the
// max(1, ...) caps the divisor at 1 and gives 1000 instead of dividing by zero.
double contrastFactor(int value) {
    if (value <= 0) return (1000.0 + std::max(value, -1000)) / 1000.0;
    return 1000.0 / std::max(1, 1000 - std::min(value, 1000));
}

// The fixed palettes: the 16 standard colours for 4 bits, otherwise an even
// colour cube with greys after it.
QList<QRgb> fixedPalette(int bits) {
    if (bits == 1) return {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    if (bits == 4)
        return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
                qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
                qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
                qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    // For the other depths, n becomes the largest number of levels per channel whose cube fits in
    // 2^bits entries. For 8 bits n is 6 (216 ≤ 256, 343 > 256). For 3 bits n is 2 (8 ≤ 8), and for
    // 2 bits n stays 1 (8 > 4).
    const int total = 1 << bits;
    int n = 1;
    while ((n + 1) * (n + 1) * (n + 1) <= total) ++n;
    QList<QRgb> table;
    // The levels are spaced r * 255 / (n - 1), so the cube needs at least two levels per channel.
    // When n is 1 the table holds greys only.
    if (n >= 2)
        for (int r = 0; r < n; ++r)
            for (int g = 0; g < n; ++g)
                for (int bl = 0; bl < n; ++bl) table << qRgb(r * 255 / (n - 1), g * 255 / (n - 1), bl * 255 / (n - 1));
    // The entries left over become greys spread evenly from 0 to 255. For 8 bits that is 256 - 216
    // = 40 greys at i * 255 / 39, and for 2 bits it is four greys: 0, 85, 170 and 255. A single
    // leftover entry is mid grey 128, and no leftover (3 bits) adds no greys.
    const int greys = total - int(table.size());
    for (int i = 0; i < greys; ++i) {
        const int v = greys == 1 ? 128 : i * 255 / (greys - 1);
        table << qRgb(v, v, v);
    }
    return table;
}

// Nearest entries through a cube of 32 levels per channel, filled on demand.
class NearestCache {
public:
    // Each of the 32 × 32 × 32 cells starts at -1, meaning it has not been looked up yet.
    explicit NearestCache(const QList<QRgb>& table) : table_(table), cache_(32 * 32 * 32, -1) {}
    int operator()(int r, int g, int b) {
        // The key keeps the top five bits of each channel, which needs r, g and b within 0..255.
        // For example, (200, 100, 50) gives 25 << 10 | 12 << 5 | 6.
        const int key = (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
        int& hit = cache_[size_t(key)];
        if (hit >= 0) return hit;
        long best = -1;
        int bestI = 0;
        // Distances are measured from the centre of the cell, not from the asked colour, so every
        // colour in a cell gets the same answer. Red 200 is measured as (200 & ~7) + 4 = 204.
        const int cr = (r & ~7) + 4, cg = (g & ~7) + 4, cb = (b & ~7) + 4;
        for (int i = 0; i < table_.size(); ++i) {
            const long dr = qRed(table_[i]) - cr, dg = qGreen(table_[i]) - cg, db = qBlue(table_[i]) - cb;
            const long d = dr * dr + dg * dg + db * db;
            // The comparison is strict, so on ties the lowest index wins. An empty table leaves
            // bestI at 0.
            if (best < 0 || d < best) {
                best = d;
                bestI = i;
            }
        }
        return hit = bestI;
    }

private:
    QList<QRgb> table_;
    std::vector<int> cache_;
};

// An RGB picture onto a palette, with error diffusion when asked.
QImage toPalette(const QImage& rgb, const QList<QRgb>& table, bool dither) {
    QImage out(rgb.size(), QImage::Format_Indexed8);
    if (out.isNull()) return out;
    out.setColorTable(table);
    NearestCache nearest(table);
    const int w = rgb.width();
    // There are two rows of errors, each with w + 2 cells of three channels. Cell x + 1 holds
    // pixel x, so the cells at both ends absorb the error spread past the picture's edges without
    // any bounds checks.
    std::vector<int> err(size_t(w + 2) * 3 * 2, 0);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* o = out.scanLine(y);
        // The two rows swap roles by the parity of y. next still holds the errors the previous row
        // has just used, so it is cleared before this row spreads into it.
        int* cur = err.data() + size_t(y % 2) * size_t(w + 2) * 3;
        int* next = err.data() + size_t((y + 1) % 2) * size_t(w + 2) * 3;
        // The clear writes exactly the (w + 2) × 3 cells of the next row.
        std::fill(next, next + size_t(w + 2) * 3, 0);
        for (int x = 0; x < w; ++x) {
            int v[3] = {qRed(in[x]), qGreen(in[x]), qBlue(in[x])};
            if (dither)
                for (int c = 0; c < 3; ++c) v[c] = px::Clamp(v[c] + cur[(x + 1) * 3 + c] / 16, 255);
            const int i = nearest(v[0], v[1], v[2]);
            o[x] = uchar(i);
            if (!dither) continue;
            const int got[3] = {qRed(table[i]), qGreen(table[i]), qBlue(table[i])};
            for (int c = 0; c < 3; ++c) {
                // The error is taken against the value after the incoming error was added, so it
                // keeps carrying forward from pixel to pixel.
                const int e = v[c] - got[c];
                // Because cell x + 1 is pixel x, the right-hand pixel takes 7 parts, while the row
                // below takes 3 parts below-left, 5 directly below and 1 below-right.
                cur[(x + 2) * 3 + c] += e * 7;
                next[x * 3 + c] += e * 3;
                next[(x + 1) * 3 + c] += e * 5;
                next[(x + 2) * 3 + c] += e;
            }
        }
    }
    return out;
}

// An RGB picture reduced to at most `colors` colours chosen for it.
QImage optimisedPalette(const QImage& rgb, int colors, bool dither) {
    // Leptonica is given 32-bit RGB, and the picture is converted only when it is in another
    // format.
    lept::PixPtr pix = lept::FromImage(rgb.format() == QImage::Format_RGB32 ? rgb : rgb.convertToFormat(QImage::Format_RGB32));
    if (!pix) return {};
    // The colour count is clamped to 2..256, so 1 is asked as 2 and 300 as 256. Dithering is
    // passed as 1 or 0.
    lept::PixPtr q(pixMedianCutQuantGeneral(pix.get(), dither ? 1 : 0, 8, std::clamp(colors, 2, 256), 0, 1, 0));
    if (!q) return {};
    QImage out = lept::ToImage(q.get());
    // A grey result is turned into an indexed picture so that this path, like the fixed palettes,
    // returns a palette picture.
    if (out.format() == QImage::Format_Grayscale8) out = out.convertToFormat(QImage::Format_Indexed8);
    return out;
}

QImage toOneBit(const QImage& grey, bool dither) {
    lept::PixPtr pix = lept::FromImage(grey);
    if (!pix) return {};
    // Without dithering, every grey below or above the fixed level 128 is thresholded by
    // Leptonica.
    lept::PixPtr one(dither ? pixDitherToBinary(pix.get()) : pixThresholdToBinary(pix.get(), 128));
    return one ? lept::ToImage(one.get()) : QImage();
}

// Chooses one of three paths: one bit, an optimised palette or a fixed palette. On success the new
// image keeps b's resolution and b is marked with the new bit count and not grey. On failure b is
// left untouched.
int reduce(Bitmap& b, const QImage& rgb, int bits, int paletteFlags, int ditherFlags, int colors) {
    const bool dither = ditherFlags & kErrorDiffusion;
    QImage out;
    if (bits == 1) {
        // A copy of b carrying the RGB picture is made so that Grey8 reads the colours passed in
        // rather than b's own image.
        Bitmap source = b;
        source.image = rgb;
        out = toOneBit(px::Grey8(source), dither);
    } else if (paletteFlags & kOptimizedPalette) {
        // When colors is 0 the depth sets the count to 1 << bits, for example 64 for 6 bits.
        out = optimisedPalette(rgb, colors > 0 ? colors : 1 << bits, dither);
    } else {
        QList<QRgb> table = fixedPalette(bits);
        // A colour count cuts the fixed table from its end. With 8 bits and 100 colours, the first
        // 100 cube entries stay and all 40 greys are dropped. Counts of 0 or at least the table
        // size keep the whole table.
        if (colors > 0 && colors < table.size()) table.resize(colors);
        out = toPalette(rgb, table, dither);
    }
    if (out.isNull()) return kNoMemory;
    out.setDotsPerMeterX(b.image.dotsPerMeterX());
    out.setDotsPerMeterY(b.image.dotsPerMeterY());
    b.image = out;
    b.bits = bits;
    b.grey = false;
    return kOk;
}

}  // namespace

int Invert(Bitmap& b) {
    if (b.isNull()) return kGeneralFailure;
    switch (b.image.format()) {
    // Only the colour table is inverted, with alpha kept, so the pixel indexes stay the same.
    case QImage::Format_Indexed8: {
        QList<QRgb> table = b.image.colorTable();
        for (QRgb& c : table) c = qRgba(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c), qAlpha(c));
        b.image.setColorTable(table);
        return kOk;
    }
    case QImage::Format_Grayscale16: {
        // Inversion works within greyMax, so a 12-bit picture stays within 0..4095. A sample above
        // max is first capped at max and so becomes 0.
        const int max = b.greyMax();
        for (int y = 0; y < b.height(); ++y) {
            auto* line = reinterpret_cast<quint16*>(b.image.scanLine(y));
            for (int x = 0; x < b.width(); ++x) line[x] = quint16(max - std::min<int>(line[x], max));
        }
        return kOk;
    }
    // Every other format, one bit included, is left to Qt's invertPixels.
    default: b.image.invertPixels(); return kOk;
    }
}

int Grayscale(Bitmap& b, int bits) {
    if (b.isNull()) return kGeneralFailure;
    if (bits != 8 && bits != 12 && bits != 16) return kInvalidBits;
    px::Channels ch;
    // A picture that splits into grey keeps its full depth. Any other picture first becomes 8-bit
    // grey, so colour turned into 16 bits has at most 256 distinct levels.
    if (px::SplitsGrey(b)) {
        if (!px::Split(b, ch)) return kNoMemory;
    } else {
        Bitmap grey;
        grey.image = px::Grey8(b);
        grey.bits = 8;
        grey.grey = true;
        if (grey.isNull() || !px::Split(grey, ch)) return kNoMemory;
    }
    // The target range comes from the bit count alone, so 12 bits means 0..4095.
    const int to = bits == 8 ? 255 : bits == 12 ? 4095 : 65535;
    if (to != ch.max) {
        const qint64 from = ch.max;
        // Samples are rescaled with rounding, using 64-bit arithmetic because 65535 × 65535
        // overflows an int. From 8 to 12 bits, 200 becomes (200 × 4095 + 127) / 255 = 3212.
        for (quint16& s : ch.c[0]) s = quint16((qint64(s) * to + from / 2) / from);
        ch.max = to;
    }
    const Bitmap r = px::Join(ch, b);
    if (r.isNull()) return kNoMemory;
    b = r;
    return kOk;
}

int Intensity(Bitmap& b, int value) {
    if (value < -1000 || value > 1000) return kInvalidParameter;
    // The shift is value / 1000 of the full range. At max 255, a value of 500 adds lround(127.5) =
    // 128 to every sample.
    return mapSamples(b, [value](int v, int max) { return v + int(std::lround(double(value) * max / 1000.0)); });
}

int Contrast(Bitmap& b, int value) {
    if (value < -1000 || value > 1000) return kInvalidParameter;
    const double k = contrastFactor(value);
    return mapSamples(b, [k](int v, int max) {
        // The pivot is (max + 1) / 2, which is 128 for 8 bits. With value 500 (k = 2), a sample of
        // 100 becomes (100 - 128) × 2 + 128 = 72.
        const double mid = (max + 1) / 2.0;
        return int(std::lround((v - mid) * k + mid));
    });
}

int HistoContrast(Bitmap& b, int value) {
    if (value < -1000 || value > 1000) return kInvalidParameter;
    if (b.isNull()) return kGeneralFailure;
    // The contrast about the picture's mean level instead of the middle.
    px::Channels ch;
    // The mean is taken over every sample of every channel together. mapSamples then splits the
    // picture again to apply the map.
    if (!px::Split(b, ch)) return kNoMemory;
    double sum = 0;
    size_t n = 0;
    for (const auto& c : ch.c) {
        for (quint16 s : c) sum += s;
        n += c.size();
    }
    // An empty picture gives a mean of 0 instead of dividing by zero.
    const double mean = n ? sum / double(n) : 0;
    const double k = contrastFactor(value);
    return mapSamples(b, [k, mean](int v, int) { return int(std::lround((v - mean) * k + mean)); });
}

int GammaCorrect(Bitmap& b, int gamma) {
    if (gamma < 1 || gamma > 500) return kInvalidParameter;
    // gamma is given in hundredths, so 100 changes nothing. With 200, e = 0.5, and at max 255 a
    // sample of 64 becomes lround(255 × √(64/255)) = 128.
    const double e = 100.0 / gamma;
    return mapSamples(b, [e](int v, int max) { return int(std::lround(max * std::pow(double(v) / max, e))); });
}

int Posterize(Bitmap& b, int levels) {
    if (levels < 2 || levels > 64) return kInvalidParameter;
    return mapSamples(b, [levels](int v, int max) {
        // The sample is rounded to the nearest of levels evenly spaced steps and mapped back. With
        // 4 levels at max 255, 100 gives step lround(1.18) = 1, which maps to 85.
        const int step = int(std::lround(double(v) * (levels - 1) / max));
        return int(std::lround(double(step) * max / (levels - 1)));
    });
}

int Saturation(Bitmap& b, int value) {
    if (value < -1000 || value > 1000) return kInvalidParameter;
    // k runs from 0 to 2. At -1000 every pixel collapses to its grey l, and at 0 nothing changes.
    const double k = 1.0 + value / 1000.0;
    return mapColours(b, [k](int& r, int& g, int& bl) {
        // l is the midpoint of the largest and smallest channel, and each channel is moved away
        // from or toward it by k.
        const double l = (std::max({r, g, bl}) + std::min({r, g, bl})) / 2.0;
        r = int(std::lround(l + (r - l) * k));
        g = int(std::lround(l + (g - l) * k));
        bl = int(std::lround(l + (bl - l) * k));
    });
}

int Hue(Bitmap& b, int degrees) {
    if (degrees < -360 || degrees > 360) return kInvalidParameter;
    // A turn of the colours about the grey axis.
    const double a = degrees * 3.14159265358979323846 / 180.0;
    const double c = std::cos(a), s = std::sin(a), k = (1 - c) / 3.0, q = std::sqrt(1.0 / 3.0) * s;
    // The matrix turns colours about the axis r = g = b. At 0 degrees it is the identity (c = 1, k
    // = q = 0). At 120 degrees c = -0.5, k = 0.5 and q = 0.5, which gives new red = blue, new
    // green = red and new blue = green.
    const double m[3][3] = {{c + k, k - q, k + q}, {k + q, c + k, k - q}, {k - q, k + q, c + k}};
    return mapColours(b, [&m](int& r, int& g, int& bl) {
        const double v[3] = {double(r), double(g), double(bl)};
        r = int(std::lround(m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2]));
        g = int(std::lround(m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2]));
        bl = int(std::lround(m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]));
    });
}

int IntensityDetect(Bitmap& b, int low, int high) {
    if (b.isNull()) return kGeneralFailure;
    // low and high are levels of the 8-bit grey, even when the picture has 12 or 16 bits.
    if (low < 0 || high > 255 || low > high) return kInvalidParameter;
    const QImage grey = px::Grey8(b);
    if (grey.isNull()) return kNoMemory;
    QImage hits(grey.size(), QImage::Format_Grayscale8);
    if (hits.isNull()) return kNoMemory;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* in = grey.constScanLine(y);
        uchar* o = hits.scanLine(y);
        // Pixels inside the inclusive range become white (255) and all others black.
        for (int x = 0; x < grey.width(); ++x) o[x] = in[x] >= low && in[x] <= high ? 255 : 0;
    }
    hits.setDotsPerMeterX(b.image.dotsPerMeterX());
    hits.setDotsPerMeterY(b.image.dotsPerMeterY());
    // A one-bit picture stays one bit, holding the mask directly.
    if (b.bits == 1) {
        b.image = px::MonoOf(hits);
        return b.image.isNull() ? kNoMemory : kOk;
    }
    Bitmap white = Bitmap::from(hits);
    px::Channels ch;
    if (!px::Split(white, ch)) return kNoMemory;
    px::Channels like;
    if (!px::SplitsGrey(b)) {
        // Colour pictures get the mask copied into all three channels, so hits are white and
        // misses black in the picture's own colour depth.
        ch.c.assign(3, ch.c[0]);
    } else if (b.image.format() == QImage::Format_Grayscale16) {
        ch.max = b.greyMax();
        for (quint16& s : ch.c[0]) s = s ? quint16(ch.max) : 0;
    }
    const Bitmap r = px::Join(ch, b);
    if (r.isNull()) return kNoMemory;
    b = r;
    return kOk;
}

int HistoEqualize(Bitmap& b) {
    if (b.isNull()) return kGeneralFailure;
    px::Channels ch;
    if (!px::Split(b, ch)) return kNoMemory;
    // Each channel is equalised on its own histogram, so the colour balance of a colour picture
    // can change.
    for (auto& c : ch.c) {
        std::vector<qint64> count(size_t(ch.max) + 1, 0);
        for (quint16 s : c) ++count[s];
        // first is the count of the lowest value that occurs. Subtracting it sends that value to
        // 0.
        qint64 first = 0;
        for (qint64 n : count)
            if (n) {
                first = n;
                break;
            }
        const qint64 total = qint64(c.size());
        Lut lut(count.size());
        qint64 run = 0;
        for (size_t v = 0; v < count.size(); ++v) {
            run += count[v];
            // For the 8-bit samples {10, 10, 20, 30}, first is 2 and total is 4, so 10 maps to 0,
            // 20 to lround(1 × 255 / 2) = 128 and 30 to 255. A channel holding only one value
            // (total == first) is left unchanged.
            lut[v] = total == first ? quint16(v)
                                    : quint16(std::lround(double(run - first) * ch.max / double(total - first)));
        }
        for (quint16& s : c) s = lut[s];
    }
    const Bitmap r = px::Join(ch, b);
    if (r.isNull()) return kNoMemory;
    b = r;
    return kOk;
}

int StretchIntensity(Bitmap& b) {
    if (b.isNull()) return kGeneralFailure;
    px::Channels ch;
    if (!px::Split(b, ch)) return kNoMemory;
    // lo and hi are found over all channels together, so a colour picture is stretched evenly and
    // its channels keep their relations.
    int lo = ch.max, hi = 0;
    for (const auto& c : ch.c)
        for (quint16 s : c) {
            lo = std::min<int>(lo, s);
            hi = std::max<int>(hi, s);
        }
    // A flat picture is mapped through the identity, but it still goes through mapSamples and is
    // rebuilt like the stretched case.
    if (hi <= lo) return mapSamples(b, [](int v, int) { return v; });
    // With lo 50 and hi 200 at max 255, 50 maps to 0, 200 to 255 and 125 to lround(127.5) = 128.
    return mapSamples(b, [lo, hi](int v, int max) { return int(std::lround(double(v - lo) * max / (hi - lo))); });
}

int Halftone(Bitmap& b, int type, int degrees) {
    if (b.isNull()) return kGeneralFailure;
    const QImage grey = px::Grey8(b);
    if (grey.isNull()) return kNoMemory;
    // Type 1 uses screen cells of 4 pixels; any other type uses 8.
    const double cell = type == 1 ? 4.0 : 8.0;
    // The screen's grid is turned by degrees, so its cells run along the rotated axes u and v.
    const double a = degrees * 3.14159265358979323846 / 180.0, c = std::cos(a), s = std::sin(a);
    QImage shades(grey.size(), QImage::Format_Grayscale8);
    if (shades.isNull()) return kNoMemory;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* in = grey.constScanLine(y);
        uchar* o = shades.scanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            // Distance from the centre of the screen's cell: dark pixels grow
            // the dot from its centre.
            double u = (x * c + y * s) / cell, v = (-x * s + y * c) / cell;
            // u and v become offsets of -0.5..0.5 from the centre of the cell.
            u -= std::floor(u) + 0.5;
            v -= std::floor(v) + 0.5;
            const double area = (u * u + v * v) / 0.5;   // 0 at the centre, 1 at the corners
            // A pixel turns black when its darkness exceeds area × 255. Black (darkness 255) fills
            // the whole cell. Mid grey (darkness 127) blackens where area < 0.498, which is a dot
            // of radius about half a cell.
            o[x] = (255 - in[x]) > area * 255 ? 0 : 255;
        }
    }
    // shades already holds only 0 and 255, so the default threshold of MonoOf reproduces it
    // exactly.
    QImage mono = px::MonoOf(shades);
    if (mono.isNull()) return kNoMemory;
    mono.setDotsPerMeterX(b.image.dotsPerMeterX());
    mono.setDotsPerMeterY(b.image.dotsPerMeterY());
    b.image = mono;
    b.bits = 1;
    b.grey = false;
    return kOk;
}

int ColorRes(Bitmap& b, int bits, int paletteFlags, int ditherFlags, int colors) {
    if (b.isNull()) return kGeneralFailure;
    if (colors < 0 || colors > 256) return kInvalidParameter;
    if (bits == 16 || bits == 24 || bits == 32) {
        QImage rgb = px::Rgb32(b);
        if (rgb.isNull()) return kNoMemory;
        // 16 bits is stored as RGB555, 24 bits as RGB32 and 32 bits as ARGB32.
        QImage out = rgb.convertToFormat(bits == 16 ? QImage::Format_RGB555
                                         : bits == 24 ? QImage::Format_RGB32
                                                      : QImage::Format_ARGB32);
        if (out.isNull()) return kNoMemory;
        b.image = out;
        b.bits = bits;
        b.grey = false;
        return kOk;
    }
    // Only 1 to 8 bits remain for palettes. Any other count, such as 12, is rejected.
    if (bits < 1 || bits > 8) return kInvalidBits;
    const QImage rgb = px::Rgb32(b);
    if (rgb.isNull()) return kNoMemory;
    return reduce(b, rgb, bits, paletteFlags, ditherFlags, colors);
}

int ColorResList(ImageDoc& doc, int bits, int paletteFlags, int ditherFlags, int colors) {
    if (doc.isEmpty()) return kGeneralFailure;
    // Direct colour depths and single-frame documents are converted frame by frame on a copy.
    // doc.frames is replaced only when every frame succeeds, so one failure leaves all frames
    // unchanged.
    if (bits > 8 || bits < 1 || doc.frames.size() == 1) {
        QList<Bitmap> done = doc.frames;
        for (Bitmap& f : done)
            if (const int rc = ColorRes(f, bits, paletteFlags, ditherFlags, colors)) return rc;
        doc.frames = done;
        return kOk;
    }
    // One palette for all frames: chosen over the frames stacked.
    int width = 0, height = 0;
    // The stack is as wide as the widest frame and as tall as all frames together.
    for (const Bitmap& f : doc.frames) {
        width = std::max(width, f.width());
        height += f.height();
    }
    QImage stack(width, height, QImage::Format_RGB32);
    if (stack.isNull()) return kNoMemory;
    // Narrower frames leave white margins, and that white also takes part in choosing the shared
    // palette.
    stack.fill(Qt::white);
    int y = 0;
    for (const Bitmap& f : doc.frames) {
        const QImage rgb = px::Rgb32(f);
        for (int r = 0; r < f.height(); ++r)
            std::memcpy(stack.scanLine(y + r), rgb.constScanLine(r), size_t(f.width()) * 4);
        y += f.height();
    }
    Bitmap all = Bitmap::from(stack);
    // reduce works on the whole stack, so diffused error can carry across the boundary from one
    // frame's last row into the next frame.
    if (const int rc = reduce(all, stack, bits, paletteFlags, ditherFlags, colors)) return rc;
    QList<Bitmap> done = doc.frames;
    y = 0;
    for (Bitmap& f : done) {
        // Each frame's rows are cut back out in the same order as they were stacked, at the
        // frame's own width, so every frame ends up with the one shared palette.
        QImage part = all.image.copy(0, y, f.width(), f.height());
        part.setDotsPerMeterX(f.image.dotsPerMeterX());
        part.setDotsPerMeterY(f.image.dotsPerMeterY());
        y += f.height();
        f.image = part;
        f.bits = bits;
        f.grey = false;
    }
    doc.frames = done;
    return kOk;
}

int Fill(Bitmap& b, quint32 color) {
    if (b.isNull()) return kGeneralFailure;
    const QRgb c = RgbOf(color);
    switch (b.image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_Indexed8: {
        // Palette and one-bit pictures are filled with the index of the entry nearest to the
        // colour.
        const int best = px::NearestEntry(b.image.colorTable(), c);
        b.image.fill(uint(best));
        return kOk;
    }
    case QImage::Format_Grayscale8: b.image.fill(QColor(qGray(c), qGray(c), qGray(c))); return kOk;
    case QImage::Format_Grayscale16: {
        // The colour's intensity is scaled to greyMax with truncation. Grey 128 at max 4095 gives
        // 128 × 4095 / 255 = 2055.
        const quint16 v = quint16(qGray(c) * b.greyMax() / 255);
        for (int y = 0; y < b.height(); ++y) {
            auto* line = reinterpret_cast<quint16*>(b.image.scanLine(y));
            std::fill(line, line + b.width(), v);
        }
        return kOk;
    }
    default: b.image.fill(QColor(c)); return kOk;
    }
}

qint64 ColorCount(const Bitmap& b) {
    if (b.isNull()) return 0;
    const QImage& img = b.image;
    if (img.format() == QImage::Format_Grayscale16) {
        // One flag is kept for each of the 65536 possible values.
        std::vector<bool> seen(65536, false);
        qint64 n = 0;
        for (int y = 0; y < img.height(); ++y) {
            const auto* line = reinterpret_cast<const quint16*>(img.constScanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if (!seen[line[x]]) {
                    seen[line[x]] = true;
                    ++n;
                }
        }
        return n;
    }
    if (img.format() == QImage::Format_Grayscale8 || img.format() == QImage::Format_Indexed8 ||
        img.format() == QImage::Format_Mono) {
        // The indexes used, then their colours (two entries of one colour count once).
        const QImage eight = img.format() == QImage::Format_Mono ? img.convertToFormat(QImage::Format_Indexed8) : img;
        bool used[256] = {};
        for (int y = 0; y < eight.height(); ++y) {
            const uchar* line = eight.constScanLine(y);
            for (int x = 0; x < eight.width(); ++x) used[line[x]] = true;
        }
        // For 8-bit grey each distinct byte is a distinct level, so the number of used indexes is
        // the answer.
        if (img.format() == QImage::Format_Grayscale8) return std::count(std::begin(used), std::end(used), true);
        QList<QRgb> colours;
        for (int i = 0; i < 256; ++i)
            if (used[i] && i < eight.colorCount() && !colours.contains(eight.color(i) | 0xff000000u))
                colours << (eight.color(i) | 0xff000000u);
        return colours.size();
    }
    const QImage rgb = px::Rgb32(b);
    // The 2^24-bit set (2 MiB) is allocated on the heap. The mask drops alpha, so two pixels
    // differing only in alpha count once.
    auto seen = std::make_unique<std::bitset<1 << 24>>();
    qint64 n = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const size_t key = line[x] & 0xffffffu;
            if (!seen->test(key)) {
                seen->set(key);
                ++n;
            }
        }
    }
    return n;
}

namespace {
// The values of the picture's grey, at full depth, or the intensities of a colour one.
bool greyValues(const Bitmap& b, px::Channels& ch) {
    // Grey pictures give their samples at full depth. Colour pictures give 8-bit intensities.
    if (px::SplitsGrey(b)) return px::Split(b, ch);
    Bitmap grey;
    grey.image = px::Grey8(b);
    grey.bits = 8;
    grey.grey = true;
    return !grey.isNull() && px::Split(grey, ch);
}
}  // namespace

MinMax MinMaxBits(const Bitmap& b) {
    px::Channels ch;
    if (b.isNull() || !greyValues(b, ch)) return {};
    quint32 all = 0;
    // OR-ing all samples shows which bits any sample uses. Samples 0x0010 and 0x0300 give 0x0310,
    // so low is 4 and high is 9.
    for (quint16 s : ch.c[0]) all |= s;
    // A picture that is all zero returns the default MinMax, because ctz and clz of 0 are
    // undefined.
    if (!all) return {};
    MinMax m;
    m.low = __builtin_ctz(all);
    m.high = 31 - __builtin_clz(all);
    return m;
}

MinMax MinMaxValues(const Bitmap& b) {
    px::Channels ch;
    // An empty channel returns the default MinMax instead of dereferencing an empty range.
    if (b.isNull() || !greyValues(b, ch) || ch.c[0].empty()) return {};
    const auto [lo, hi] = std::minmax_element(ch.c[0].begin(), ch.c[0].end());
    return {*lo, *hi};
}

std::array<qint64, 256> Histogram(const Bitmap& b, int channel) {
    std::array<qint64, 256> counts{};
    if (b.isNull()) return counts;
    px::Channels ch;
    if (px::SplitsGrey(b) || channel < 1 || channel > 3) {
        if (!greyValues(b, ch)) return counts;
        // Grey pictures, or any channel outside 1..3, count intensities scaled down to 256 bins.
        // At max 4095, a sample of 2048 falls in bin 2048 × 255 / 4095 = 127.
        for (quint16 s : ch.c[0]) ++counts[size_t(ch.max == 255 ? s : int(qint64(s) * 255 / ch.max))];
        return counts;
    }
    if (!px::Split(b, ch)) return counts;
    // Channels 1 to 3 select red, green and blue of a colour picture.
    for (quint16 s : ch.c[size_t(channel - 1)]) ++counts[s];
    return counts;
}

}  // namespace orv::imaging
