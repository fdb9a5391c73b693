// Filters: sharpen, emboss, noise, mosaic, average, median (Leptonica's
// rank filter on 8-bit grey and colour), the spatial filters, binary
// erosion and dilation (Leptonica on one-bit pages), despeckle (Leptonica's
// component selection on one-bit pages), the edge step of Edge Enhance and
// Underlay.
#include <allheaders.h>
#include <cmath>
#include <random>

#include "ImageOps.h"
#include "ImageOpsPixels.h"
#include "ImagingErrors.h"
#include "Lept.h"

namespace orv::imaging {

namespace {

// Join takes b as its model, so the depth class is kept, and b changes only when the rebuilt
// picture is non-null.
int put(Bitmap& b, const px::Channels& ch) {
    const Bitmap r = px::Join(ch, b);
    if (r.isNull()) return kNoMemory;
    b = r;
    return kOk;
}

// A 3 × 3 kernel over every channel, the border repeated; the sum is divided,
// made absolute when asked and offset by `bias`.
void convolve(px::Channels& ch, const int k[9], int divisor, int bias, bool absolute) {
    const int w = ch.width, h = ch.height;
    for (auto& plane : ch.c) {
        // Reading from a copy keeps already filtered pixels from feeding into their neighbours'
        // sums.
        const std::vector<quint16> in = plane;
        for (int y = 0; y < h; ++y) {
            // Rows above the top and below the bottom are clamped to the edge rows, which repeats
            // the border; columns are treated the same way just below.
            const quint16* rows[3] = {in.data() + size_t(std::max(0, y - 1)) * size_t(w), in.data() + size_t(y) * size_t(w),
                                      in.data() + size_t(std::min(h - 1, y + 1)) * size_t(w)};
            quint16* o = plane.data() + size_t(y) * size_t(w);
            for (int x = 0; x < w; ++x) {
                const int xs[3] = {std::max(0, x - 1), x, std::min(w - 1, x + 1)};
                long sum = 0;
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 3; ++c) sum += long(k[r * 3 + c]) * rows[r][xs[c]];
                // The sum is divided (truncating toward zero) before the absolute value and the
                // bias are applied. The edge filter uses a divisor of 2 and a bias of the middle
                // level.
                long v = sum / divisor;
                if (absolute) v = std::labs(v);
                o[x] = quint16(px::Clamp(int(v + bias), ch.max));
            }
        }
    }
}

// Box sums through a table of running sums: the mean of the window of
// size × size about each pixel (cut at the border).
void boxMean(px::Channels& ch, int size) {
    const int w = ch.width, h = ch.height;
    // For an even size the window reaches one pixel further after than before. For size 4 it
    // covers 1 before and 2 after.
    const int before = (size - 1) / 2, after = size / 2;
    // The summed-area table has one extra row and column. Row 0 and column 0 stay zero from
    // construction, and every other entry is rewritten for each plane, so one table serves all
    // planes.
    std::vector<qint64> sums(size_t(w + 1) * size_t(h + 1));
    for (auto& plane : ch.c) {
        for (int y = 0; y < h; ++y) {
            qint64 row = 0;
            for (int x = 0; x < w; ++x) {
                row += plane[size_t(y) * size_t(w) + size_t(x)];
                sums[size_t(y + 1) * size_t(w + 1) + size_t(x + 1)] = sums[size_t(y) * size_t(w + 1) + size_t(x + 1)] + row;
            }
        }
        for (int y = 0; y < h; ++y) {
            const int y0 = std::max(0, y - before), y1 = std::min(h, y + after + 1);
            for (int x = 0; x < w; ++x) {
                const int x0 = std::max(0, x - before), x1 = std::min(w, x + after + 1);
                // The window sum comes from four corners by inclusion and exclusion.
                const qint64 s = sums[size_t(y1) * size_t(w + 1) + size_t(x1)] - sums[size_t(y0) * size_t(w + 1) + size_t(x1)] -
                                 sums[size_t(y1) * size_t(w + 1) + size_t(x0)] + sums[size_t(y0) * size_t(w + 1) + size_t(x0)];
                // n counts only cells inside the picture, so border pixels average fewer samples.
                // The mean is rounded half up.
                const qint64 n = qint64(y1 - y0) * (x1 - x0);
                plane[size_t(y) * size_t(w) + size_t(x)] = quint16((s + n / 2) / n);
            }
        }
    }
}

// The median of size × size about each pixel, for grey of 12 or 16 bits.
void medianLoop(px::Channels& ch, int size) {
    const int w = ch.width, h = ch.height;
    const int before = (size - 1) / 2, after = size / 2;
    std::vector<quint16> window;
    for (auto& plane : ch.c) {
        const std::vector<quint16> in = plane;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                window.clear();
                for (int yy = std::max(0, y - before); yy <= std::min(h - 1, y + after); ++yy)
                    for (int xx = std::max(0, x - before); xx <= std::min(w - 1, x + after); ++xx)
                        window.push_back(in[size_t(yy) * size_t(w) + size_t(xx)]);
                // For an even count nth_element picks the upper of the two middle values; with 4
                // values it takes index 2.
                std::nth_element(window.begin(), window.begin() + window.size() / 2, window.end());
                plane[size_t(y) * size_t(w) + size_t(x)] = window[window.size() / 2];
            }
    }
}

// A picture through a Leptonica call on its 8-bit grey or its colour.
int leptShades(Bitmap& b, const std::function<Pix*(Pix*)>& op) {
    const bool grey = px::SplitsGrey(b);
    // Grey pictures go to Leptonica as 8-bit grey, so deeper grey is reduced to 8 bits on this
    // path.
    const QImage source = grey ? px::Grey8(b) : px::Rgb32(b).convertToFormat(QImage::Format_RGB32);
    lept::PixPtr pix = lept::FromImage(source);
    if (!pix) return kNoMemory;
    lept::PixPtr done(op(pix.get()));
    if (!done) return kGeneralFailure;
    Bitmap r = Bitmap::from(lept::ToImage(done.get()));
    if (r.isNull()) return kNoMemory;
    r.image.setDotsPerMeterX(b.image.dotsPerMeterX());
    r.image.setDotsPerMeterY(b.image.dotsPerMeterY());
    // Colour pictures of 16 or 32 bits are rebuilt in their original depth class. Others take
    // Leptonica's output as it is.
    if (!grey && (b.bits == 16 || b.bits == 32)) {
        px::Channels ch;
        if (!px::Split(r, ch)) return kNoMemory;
        return put(b, ch);
    }
    b = r;
    return kOk;
}

// The structuring shapes of the binary filters: which of the 3 × 3 cells count.
const bool* shapeOf(int code) {
    static const bool omni[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    static const bool horizontal[9] = {0, 0, 0, 1, 1, 1, 0, 0, 0};
    static const bool vertical[9] = {0, 1, 0, 0, 1, 0, 0, 1, 0};
    static const bool diagonal[9] = {1, 0, 1, 0, 1, 0, 1, 0, 1};
    // Only the last decimal digit of the code picks the shape, so erosion and dilation codes
    // ending in the same digit share one shape. Digits 4 to 9 give null.
    switch (code % 10) {
    case 0: return omni;
    case 1: return horizontal;
    case 2: return vertical;
    case 3: return diagonal;
    default: return nullptr;
    }
}

}  // namespace

int Sharpen(Bitmap& b, int value) {
    if (b.isNull()) return kGeneralFailure;
    if (value < -1000 || value > 1000) return kInvalidParameter;
    px::Channels ch, blur;
    if (!px::Split(b, ch)) return kNoMemory;
    blur = ch;
    boxMean(blur, 3);
    // Positive values reach an amount of 4 at 1000. Negative values reach -1 at -1000, where v +
    // (-1)(v - blur) equals the blur exactly.
    const double amount = value > 0 ? value / 250.0 : value / 1000.0;
    for (size_t c = 0; c < ch.c.size(); ++c)
        for (size_t i = 0; i < ch.c[c].size(); ++i) {
            const int v = ch.c[c][i];
            // The difference from the 3 × 3 local mean is scaled and added back, then clamped into
            // 0..max.
            ch.c[c][i] = quint16(px::Clamp(int(std::lround(v + amount * (v - blur.c[c][i]))), ch.max));
        }
    return put(b, ch);
}

int Emboss(Bitmap& b, int direction, int depth) {
    if (b.isNull()) return kGeneralFailure;
    if (direction < 0 || direction > 359 || depth < 0 || depth > 1000) return kInvalidParameter;
    px::Channels ch;
    if (!px::Split(b, ch)) return kNoMemory;
    const double a = direction * 3.14159265358979323846 / 180.0;
    // The direction is rounded to one of the eight neighbours. 0° gives dx 1, dy 0; 90° gives dy
    // -1, which is upward because y grows downward; 45° gives (1, -1).
    const int dx = int(std::lround(std::cos(a))), dy = int(std::lround(-std::sin(a)));
    // A depth of 100 gives k = 1, so the difference is added to mid grey unscaled.
    const double k = depth / 100.0;
    const int mid = (ch.max + 1) / 2, w = ch.width, h = ch.height;
    for (auto& plane : ch.c) {
        const std::vector<quint16> in = plane;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int ax = std::clamp(x + dx, 0, w - 1), ay = std::clamp(y + dy, 0, h - 1);
                const int bx = std::clamp(x - dx, 0, w - 1), by = std::clamp(y - dy, 0, h - 1);
                // d is the neighbour ahead minus the one behind along the direction, with
                // coordinates clamped at the edges, so flat areas come out at mid grey.
                const int d = in[size_t(ay) * size_t(w) + size_t(ax)] - in[size_t(by) * size_t(w) + size_t(bx)];
                plane[size_t(y) * size_t(w) + size_t(x)] = quint16(px::Clamp(int(std::lround(mid + d * k)), ch.max));
            }
    }
    return put(b, ch);
}

int AddNoise(Bitmap& b, int range, int channel, quint32 seed) {
    if (b.isNull()) return kGeneralFailure;
    if (range < 0 || range > 1000 || channel < 0 || channel > 3) return kInvalidParameter;
    px::Channels ch;
    if (!px::Split(b, ch)) return kNoMemory;
    // The amplitude is a thousandth of the full range per step. Range 100 at max 255 gives
    // lround(25.5) = 26.
    const int amp = int(std::lround(double(range) * ch.max / 1000.0));
    // The generator is seeded from the caller, so the same seed gives the same noise.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> noise(-amp, amp);
    for (size_t c = 0; c < ch.c.size(); ++c) {
        // Channel 0 adds noise to every channel and 1 to 3 to red, green or blue alone. Grey
        // pictures always take noise in their single channel.
        if (!ch.grey() && channel != 0 && int(c) != channel - 1) continue;
        for (quint16& s : ch.c[c]) s = quint16(px::Clamp(s + noise(random), ch.max));
    }
    return put(b, ch);
}

int Mosaic(Bitmap& b, int size) {
    if (b.isNull()) return kGeneralFailure;
    if (size < 2 || size > 64) return kInvalidParameter;
    px::Channels ch;
    if (!px::Split(b, ch)) return kNoMemory;
    const int w = ch.width, h = ch.height;
    for (auto& plane : ch.c)
        for (int ty = 0; ty < h; ty += size)
            for (int tx = 0; tx < w; tx += size) {
                // Tiles at the right and bottom edges are cut short and are averaged over their
                // own size.
                const int y1 = std::min(h, ty + size), x1 = std::min(w, tx + size);
                qint64 sum = 0;
                for (int y = ty; y < y1; ++y)
                    for (int x = tx; x < x1; ++x) sum += plane[size_t(y) * size_t(w) + size_t(x)];
                const qint64 n = qint64(y1 - ty) * (x1 - tx);
                const quint16 mean = quint16((sum + n / 2) / n);
                for (int y = ty; y < y1; ++y)
                    std::fill(plane.begin() + qsizetype(y) * w + tx, plane.begin() + qsizetype(y) * w + x1, mean);
            }
    return put(b, ch);
}

int Average(Bitmap& b, int size) {
    if (b.isNull()) return kGeneralFailure;
    if (size < 2 || size > 15) return kInvalidParameter;
    px::Channels ch;
    if (!px::Split(b, ch)) return kNoMemory;
    boxMean(ch, size);
    return put(b, ch);
}

int Median(Bitmap& b, int size) {
    if (b.isNull()) return kGeneralFailure;
    if (size < 2 || size > 15) return kInvalidParameter;
    if (b.image.format() == QImage::Format_Grayscale16) {
        px::Channels ch;
        if (!px::Split(b, ch)) return kNoMemory;
        medianLoop(ch, size);
        return put(b, ch);
    }
    // Every format other than 16-bit grey goes through Leptonica's median on 8-bit grey or colour.
    return leptShades(b, [size](Pix* p) { return pixMedianFilter(p, size, size); });
}

int SpatialFilter(Bitmap& b, int code) {
    if (b.isNull()) return kGeneralFailure;
    // The compass gradients turn one ring of weights by 45 degrees a step.
    static const int ring[8] = {1, 1, 1, 1, -1, -1, -1, 1};   // from top left, clockwise
    static const int cells[8] = {0, 1, 2, 5, 8, 7, 6, 3};
    int k[9] = {};
    if (code >= kGradientN && code <= kGradientNW) {
        // The ring is turned by the code's value modulo 8, so each next code moves it one cell, or
        // 45 degrees. The centre of -2 balances the ring's sum of 2, so flat areas give 0.
        for (int i = 0; i < 8; ++i) k[cells[(i + code) % 8]] = ring[i];
        k[4] = -2;
    } else {
        static const struct {
            int code;
            int k[9];
        } kernels[] = {
            {kLaplace1, {0, -1, 0, -1, 4, -1, 0, -1, 0}},
            {kLaplace2, {-1, -1, -1, -1, 8, -1, -1, -1, -1}},
            {kLaplace3, {1, -2, 1, -2, 4, -2, 1, -2, 1}},
            {kLaplaceDiagonal, {-1, 0, -1, 0, 4, 0, -1, 0, -1}},
            {kLaplaceHorizontal, {0, 0, 0, -1, 2, -1, 0, 0, 0}},
            {kLaplaceVertical, {0, -1, 0, 0, 2, 0, 0, -1, 0}},
            {kSobelHorizontal, {-1, -2, -1, 0, 0, 0, 1, 2, 1}},
            {kSobelVertical, {-1, 0, 1, -2, 0, 2, -1, 0, 1}},
            {kPrewittHorizontal, {-1, -1, -1, 0, 0, 0, 1, 1, 1}},
            {kPrewittVertical, {-1, 0, 1, -1, 0, 1, -1, 0, 1}},
            {kShiftDiffDiagonal, {-1, 0, 0, 0, 1, 0, 0, 0, 0}},
            {kShiftDiffHorizontal, {0, 0, 0, -1, 1, 0, 0, 0, 0}},
            {kShiftDiffVertical, {0, -1, 0, 0, 1, 0, 0, 0, 0}},
            {kLineHorizontal, {-1, -1, -1, 2, 2, 2, -1, -1, -1}},
            {kLineVertical, {-1, 2, -1, -1, 2, -1, -1, 2, -1}},
            {kLineLeftToRight, {2, -1, -1, -1, 2, -1, -1, -1, 2}},
            {kLineRightToLeft, {-1, -1, 2, -1, 2, -1, 2, -1, -1}},
        };
        bool found = false;
        for (const auto& kern : kernels)
            if (kern.code == code) {
                std::copy(std::begin(kern.k), std::end(kern.k), k);
                found = true;
            }
        // Unknown codes are rejected before the picture is split.
        if (!found) return kInvalidParameter;
    }
    px::Channels ch;
    if (!px::Split(b, ch)) return kNoMemory;
    // The result is taken as an absolute value with no bias, so edges of either sign come out
    // light on black.
    convolve(ch, k, 1, 0, true);
    return put(b, ch);
}

int BinaryFilter(Bitmap& b, int code) {
    if (b.isNull()) return kGeneralFailure;
    const bool* shape = shapeOf(code);
    const bool erode = code >= kErosionOmni && code <= kErosionDiagonal;
    // Codes outside both the erosion and dilation ranges are rejected, as are codes whose last
    // digit names no shape.
    if (!shape || (!erode && (code < kDilationOmni || code > kDilationDiagonal))) return kInvalidParameter;
    if (b.image.format() == QImage::Format_Mono) {
        lept::PixPtr pix = lept::FromImage(b.image);
        if (!pix) return kNoMemory;
        char text[10] = {};
        // In this string 'x' marks a hit and ' ' a cell that does not count. The centre is always
        // 'X', a hit at the origin, and all four shapes include it.
        for (int i = 0; i < 9; ++i) text[i] = i == 4 ? 'X' : shape[i] ? 'x' : ' ';
        Sel* sel = selCreateFromString(text, 3, 3, nullptr);
        if (!sel) return kGeneralFailure;
        lept::PixPtr done(erode ? pixErode(nullptr, pix.get(), sel) : pixDilate(nullptr, pix.get(), sel));
        // The structuring element is freed right after the call, before the result is checked, so
        // it is not leaked on failure.
        selDestroy(&sel);
        if (!done) return kGeneralFailure;
        QImage out = lept::ToImage(done.get());
        if (out.isNull()) return kNoMemory;
        out.setDotsPerMeterX(b.image.dotsPerMeterX());
        out.setDotsPerMeterY(b.image.dotsPerMeterY());
        b.image = out;
        return kOk;
    }
    // Shades: erosion takes the lightest of the shape (dark strokes thin),
    // dilation the darkest.
    px::Channels ch;
    if (!px::Split(b, ch)) return kNoMemory;
    const int w = ch.width, h = ch.height;
    for (auto& plane : ch.c) {
        const std::vector<quint16> in = plane;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The starting values are chosen to lose every comparison, so the first cell of
                // the shape always replaces them.
                int best = erode ? 0 : ch.max;
                for (int i = 0; i < 9; ++i) {
                    if (!shape[i]) continue;
                    const int xx = std::clamp(x + i % 3 - 1, 0, w - 1), yy = std::clamp(y + i / 3 - 1, 0, h - 1);
                    const int v = in[size_t(yy) * size_t(w) + size_t(xx)];
                    best = erode ? std::max(best, v) : std::min(best, v);
                }
                plane[size_t(y) * size_t(w) + size_t(x)] = quint16(best);
            }
    }
    return put(b, ch);
}

int Despeckle(Bitmap& b) {
    if (b.isNull()) return kGeneralFailure;
    // Anything that is not one bit is despeckled by a 3 × 3 median instead.
    if (b.image.format() != QImage::Format_Mono) return Median(b, 3);
    lept::PixPtr pix = lept::FromImage(b.image);
    if (!pix) return kNoMemory;
    l_int32 changed = 0;
    // Leptonica keeps 8-connected components wider or taller than 2 pixels, so specks that fit in
    // 2 × 2 are removed.
    lept::PixPtr kept(pixSelectBySize(pix.get(), 2, 2, 8, L_SELECT_IF_EITHER, L_SELECT_IF_GT, &changed));
    if (!kept) return kGeneralFailure;
    QImage out = lept::ToImage(kept.get());
    if (out.isNull()) return kNoMemory;
    out.setDotsPerMeterX(b.image.dotsPerMeterX());
    out.setDotsPerMeterY(b.image.dotsPerMeterY());
    b.image = out;
    return kOk;
}

int EdgeFilter(Bitmap& b) {
    if (b.isNull()) return kGeneralFailure;
    px::Channels ch;
    if (!px::Split(b, ch)) return kNoMemory;
    // Eight times the pixel less its neighbours, halved, about middle grey.
    static const int k[9] = {-1, -1, -1, -1, 8, -1, -1, -1, -1};
    // The bias is the middle level, so flat areas give 0 + 128 for 8 bits, and edges move above or
    // below it.
    convolve(ch, k, 2, (ch.max + 1) / 2, false);
    return put(b, ch);
}

int CombineAddEdges(Bitmap& b, const Bitmap& edges) {
    if (b.isNull() || edges.isNull()) return kGeneralFailure;
    if (b.image.size() != edges.image.size()) return kInvalidSize;
    px::Channels ch, e;
    if (!px::Split(b, ch) || !px::Split(edges, e)) return kNoMemory;
    const int mid = (e.max + 1) / 2;
    for (size_t c = 0; c < ch.c.size(); ++c) {
        // A one-channel edge picture is applied to every channel of b; a three-channel one is
        // applied channel by channel.
        const auto& add = e.c[std::min(c, e.c.size() - 1)];
        for (size_t i = 0; i < ch.c[c].size(); ++i)
            ch.c[c][i] = quint16(px::Clamp(ch.c[c][i] + int(qint64(add[i] - mid) * ch.max / e.max), ch.max));
    }
    return put(b, ch);
}

int Underlay(Bitmap& b, const Bitmap& under, int mode) {
    if (b.isNull() || under.isNull()) return kGeneralFailure;
    if (mode != 0 && mode != 1) return kInvalidParameter;
    // Mode 1 stretches the underlay to b's size; mode 0 keeps its size and tiles it through the
    // modulo below.
    QImage u = mode == 1 ? px::Rgb32(under).scaled(b.image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         : px::Rgb32(under);
    if (u.isNull()) return kNoMemory;
    u = u.convertToFormat(QImage::Format_RGB32);
    const bool colour = !px::SplitsGrey(b) || !px::SplitsGrey(under);
    if (b.bits == 1 && under.bits == 1 && mode == 0) {
        // Two pages: white only where both are white.
        QImage out = b.image.convertToFormat(QImage::Format_Mono, {qRgb(255, 255, 255), qRgb(0, 0, 0)});
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                if (qGray(u.pixel(x % u.width(), y % u.height())) < 128) out.setPixel(x, y, 1);
        out.setDotsPerMeterX(b.image.dotsPerMeterX());
        out.setDotsPerMeterY(b.image.dotsPerMeterY());
        b.image = out;
        return kOk;
    }
    Bitmap source = b;
    // A grey b under a colour underlay is first turned into RGB so that the colour can show.
    if (colour && px::SplitsGrey(b)) source = Bitmap::from(px::Rgb32(b).convertToFormat(QImage::Format_RGB32));
    px::Channels ch;
    if (!px::Split(source, ch)) return kNoMemory;
    const int w = ch.width, h = ch.height;
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(u.constScanLine(y % u.height()));
        for (int x = 0; x < w; ++x) {
            const QRgb c = line[x % u.width()];
            const int parts[3] = {qRed(c), qGreen(c), qBlue(c)};
            for (size_t k = 0; k < ch.c.size(); ++k) {
                const int f = ch.grey() ? qGray(c) : parts[k];
                quint16& s = ch.at(int(k), x, y);
                // The multiply keeps white unchanged and turns black to 0. A sample of 200 under
                // 128 gives (25600 + 127) / 255 = 100.
                s = quint16((qint64(s) * f + 127) / 255);
            }
        }
    }
    // Join uses source as its model, so a grey b that was turned into colour comes back as colour.
    const Bitmap r = px::Join(ch, source);
    if (r.isNull()) return kNoMemory;
    b = r;
    return kOk;
}

}  // namespace orv::imaging
