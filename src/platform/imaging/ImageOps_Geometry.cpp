// Geometry: flips, turns, shear, size and deskew. One-bit pages go through
// Leptonica, which turns and scales them without leaving one bit; the other
// depths through the loops below.
#include <QTransform>
#include <allheaders.h>
#include <cmath>
#include <cstring>

#include "ImageFiles.h"
#include "ImageOps.h"
#include "ImageOpsPixels.h"
#include "ImagingErrors.h"
#include "Lept.h"

namespace orv::imaging {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Copies the print resolution onto a newly built image; each path here that replaces `b.image`
// with a fresh QImage calls it, so the page keeps its dots per metre through the operation.
void keepResolution(QImage& out, const QImage& from) {
    out.setDotsPerMeterX(from.dotsPerMeterX());
    out.setDotsPerMeterY(from.dotsPerMeterY());
}

// Maps each output pixel back through `inverse`. Samples outside the
// picture take the fill; smooth sampling weighs the four neighbours.
void sampleChannels(const px::Channels& in, px::Channels& out, const QTransform& inverse, const int fill[3],
                    bool smooth) {
    const int w = in.width, h = in.height;
    const int chans = int(in.c.size());
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // Pixel centres are mapped, not corners, so a shift by whole pixels lands exactly on
            // source centres: under the identity, output (3,4) maps to (3.5,4.5) and floors back
            // to source (3,4).
            const QPointF s = inverse.map(QPointF(x + 0.5, y + 0.5));
            if (!smooth) {
                const int sx = int(std::floor(s.x())), sy = int(std::floor(s.y()));
                const bool inside = sx >= 0 && sy >= 0 && sx < w && sy < h;
                for (int c = 0; c < chans; ++c) out.at(c, x, y) = quint16(inside ? in.at(c, sx, sy) : fill[c]);
                continue;
            }
            // Taking 0.5 off makes the position relative to source pixel centres: s.x = 3.75 gives
            // fx = 3.25, x0 = 3, ax = 0.25, so column 3 weighs 0.75 and column 4 weighs 0.25.
            const double fx = s.x() - 0.5, fy = s.y() - 0.5;
            const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
            const double ax = fx - x0, ay = fy - y0;
            for (int c = 0; c < chans; ++c) {
                // Neighbours outside the source count as the fill value, so edge pixels blend
                // toward the fill instead of repeating the border.
                auto v = [&](int px_, int py_) -> double {
                    return (px_ >= 0 && py_ >= 0 && px_ < w && py_ < h) ? in.at(c, px_, py_) : fill[c];
                };
                const double top = v(x0, y0) * (1 - ax) + v(x0 + 1, y0) * ax;
                const double bottom = v(x0, y0 + 1) * (1 - ax) + v(x0 + 1, y0 + 1) * ax;
                // The blended value is rounded, then passed through px::Clamp with `in.max` so it
                // stays on the source's sample scale.
                out.at(c, x, y) = quint16(px::Clamp(int(std::lround(top * (1 - ay) + bottom * ay)), in.max));
            }
        }
    }
}

// The same for palette pictures (indexes sampled, never mixed).
QImage sampleIndexed(const QImage& in, QSize size, const QTransform& inverse, int fillIndex) {
    // Only nearest sampling is used, since averaging palette indexes would give unrelated colours;
    // the palette is copied so each index keeps its meaning. A null result is passed back for the
    // caller to report as kNoMemory.
    QImage out(size, in.format());
    if (out.isNull()) return out;
    out.setColorTable(in.colorTable());
    for (int y = 0; y < size.height(); ++y) {
        uchar* o = out.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            const QPointF s = inverse.map(QPointF(x + 0.5, y + 0.5));
            const int sx = int(std::floor(s.x())), sy = int(std::floor(s.y()));
            o[x] = (sx >= 0 && sy >= 0 && sx < in.width() && sy < in.height()) ? in.constScanLine(sy)[sx]
                                                                                : uchar(fillIndex);
        }
    }
    return out;
}

// Any picture through a transformation (forward: picture to output) onto an
// output of `size`. One-bit pictures stay one bit (sampled), palettes keep
// their palette, the others are sampled smoothly when asked.
int transform(Bitmap& b, const QTransform& forward, QSize size, quint32 fill, bool smooth) {
    // The output size is checked before anything is allocated: a side below 1 or above kMaxSide
    // gives kInvalidSize.
    if (size.width() < 1 || size.height() < 1 || size.width() > kMaxSide || size.height() > kMaxSide)
        return kInvalidSize;
    bool invertible = false;
    // Sampling walks the output and asks where each pixel came from, so the inverse is needed; a
    // transformation that cannot be inverted is refused.
    const QTransform inverse = forward.inverted(&invertible);
    if (!invertible) return kInvalidParameter;
    const QRgb fillRgb = RgbOf(fill);
    // One-bit pages are widened to 8-bit grey, sampled by nearest pixel, then packed back with
    // px::MonoOf. The fill becomes pure black or white by its grey: 0x808080 has grey 128 and
    // becomes white.
    if (b.image.format() == QImage::Format_Mono) {
        const QImage grey = px::Grey8(b);
        const int fillGrey = qGray(fillRgb) >= 128 ? 255 : 0;
        px::Channels in, out;
        in.width = grey.width();
        in.height = grey.height();
        in.c.assign(1, std::vector<quint16>(size_t(in.width) * size_t(in.height)));
        for (int y = 0; y < in.height; ++y)
            for (int x = 0; x < in.width; ++x) in.at(0, x, y) = grey.constScanLine(y)[x];
        out.width = size.width();
        out.height = size.height();
        out.c.assign(1, std::vector<quint16>(size_t(out.width) * size_t(out.height)));
        const int f[3] = {fillGrey, fillGrey, fillGrey};
        // Nearest sampling keeps every sample at one of the two source levels, so no shades have
        // to be thresholded away before px::MonoOf.
        sampleChannels(in, out, inverse, f, false);
        QImage g(size, QImage::Format_Grayscale8);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) g.scanLine(y)[x] = uchar(out.at(0, x, y));
        QImage mono = px::MonoOf(g);
        if (mono.isNull()) return kNoMemory;
        keepResolution(mono, b.image);
        b.image = mono;
        return kOk;
    }
    if (b.image.format() == QImage::Format_Indexed8) {
        // The fill becomes the palette entry that px::NearestEntry picks for the fill colour,
        // because an indexed picture can only hold palette indexes.
        QImage out = sampleIndexed(b.image, size, inverse, px::NearestEntry(b.image.colorTable(), fillRgb));
        if (out.isNull()) return kNoMemory;
        keepResolution(out, b.image);
        b.image = out;
        return kOk;
    }
    px::Channels in, out;
    if (!px::Split(b, in)) return kNoMemory;
    out.width = size.width();
    out.height = size.height();
    // The output shares the input's full level, so the clamp in sampleChannels and px::Join work
    // on the same scale.
    out.max = in.max;
    out.c.assign(in.c.size(), std::vector<quint16>(size_t(out.width) * size_t(out.height)));
    int f[3] = {qRed(fillRgb), qGreen(fillRgb), qBlue(fillRgb)};
    // A grey picture takes the fill's grey, scaled to its own full level: for a white fill on
    // 16-bit grey, 255 * 65535 / 255 = 65535.
    if (in.grey()) f[0] = qGray(fillRgb) * in.max / 255;
    sampleChannels(in, out, inverse, f, smooth);
    // The output's alpha plane is fully opaque everywhere; the source alpha is not resampled.
    if (!in.alpha.isNull()) {
        out.alpha = QImage(size, QImage::Format_Alpha8);
        out.alpha.fill(255);
    }
    // px::Join rebuilds the image using `b` as the template; bits and grey are copied from its
    // result along with the image.
    const Bitmap r = px::Join(out, b);
    if (r.isNull()) return kNoMemory;
    b.image = r.image;
    b.bits = r.bits;
    b.grey = r.grey;
    return kOk;
}

// A one-bit picture through Leptonica and back.
template <class F> int leptMono(Bitmap& b, F&& op) {
    lept::PixPtr pix = lept::FromImage(b.image);
    if (!pix) return kNoMemory;
    // `op` returns a new Pix, which `done` then owns; a null result is reported as
    // kGeneralFailure.
    lept::PixPtr done(op(pix.get()));
    if (!done) return kGeneralFailure;
    QImage out = lept::ToImage(done.get());
    if (out.isNull()) return kNoMemory;
    keepResolution(out, b.image);
    // The page's own two colours stay.
    if (b.image.colorCount() == 2 && qGray(b.image.color(1)) < qGray(b.image.color(0)))
        out.setColorTable(b.image.colorTable());
    else if (b.image.colorCount() == 2) {
        // When palette entry 1 is the lighter of the page's two colours, the pixels are inverted
        // before the page's palette is put back on; otherwise the palette goes back on unchanged.
        out.invertPixels();
        out.setColorTable(b.image.colorTable());
    }
    b.image = out;
    return kOk;
}

// Gives the bounding box of a w×h rectangle turned by `radians`: 100×50 at 90° gives 50×100, and
// at 45° (cos = sin ≈ 0.7071) gives 106×106.
QSize turnedSize(QSize s, double radians) {
    const double c = std::abs(std::cos(radians)), si = std::abs(std::sin(radians));
    return {int(std::lround(s.width() * c + s.height() * si)), int(std::lround(s.width() * si + s.height() * c))};
}

}  // namespace

int Flip(Bitmap& b) {
    if (b.isNull()) return kGeneralFailure;
    // Turns the picture upside down (the vertical mirror); mirrored keeps the format and palette.
    b.image = b.image.mirrored(false, true);
    return kOk;
}

int Reverse(Bitmap& b) {
    if (b.isNull()) return kGeneralFailure;
    // Mirrors left to right.
    b.image = b.image.mirrored(true, false);
    return kOk;
}

int Rotate(Bitmap& b, int angle, bool resize, quint32 fill) {
    if (b.isNull()) return kGeneralFailure;
    // `angle` is in hundredths of a degree and is brought into 0..35999, so -9000 becomes 27000,
    // three quarter turns.
    angle %= 36000;
    if (angle < 0) angle += 36000;
    if (angle == 0) return kOk;
    const QSize size = b.image.size();
    // Whole quarter turns move pixels without resampling: pixRotateOrth for one-bit pages,
    // QImage::transformed for the rest. Its output is converted back if Qt changed the format,
    // reusing the palette.
    if (angle % 9000 == 0) {
        const int quads = angle / 9000;
        Bitmap turned = b;
        if (b.image.format() == QImage::Format_Mono) {
            if (const int rc = leptMono(turned, [quads](Pix* p) { return pixRotateOrth(p, quads); })) return rc;
        } else {
            QImage out = b.image.transformed(QTransform().rotate(90.0 * quads));
            if (out.isNull()) return kNoMemory;
            if (out.format() != b.image.format()) out = out.convertToFormat(b.image.format(), b.image.colorTable());
            keepResolution(out, b.image);
            turned.image = out;
        }
        // A half turn, or any quarter turn of a square picture, keeps the size, so the turned
        // picture is used as it is.
        if (resize || turned.image.size() == size) {
            b = turned;
            return kOk;
        }
        // Kept at its size: the turned picture centred, the rest filled.
        QTransform t;
        // With a 200×100 picture turned to 100×200, the offset is (50, -50): 50 rows are cut from
        // the top and from the bottom, and 50 filled columns are added on each side.
        t.translate((size.width() - turned.width()) / 2.0, (size.height() - turned.height()) / 2.0);
        if (const int rc = transform(turned, t, size, fill, false)) return rc;
        b = turned;
        return kOk;
    }
    // Hundredths of a degree to radians: 4500 gives 45° and 0.7854 rad.
    const double radians = angle / 100.0 * kPi / 180.0;
    if (b.image.format() == QImage::Format_Mono) {
        const int incolor = qGray(RgbOf(fill)) >= 128 ? L_BRING_IN_WHITE : L_BRING_IN_BLACK;
        // pixRotate gets the page size only when resize is asked, and zero otherwise; Leptonica
        // uses these values to enlarge the canvas so the corners are not cut off.
        const int w = resize ? size.width() : 0, h = resize ? size.height() : 0;
        return leptMono(b, [&](Pix* p) {
            return pixRotate(p, float(radians), L_ROTATE_SAMPLING, incolor, w, h);
        });
    }
    const QSize out = resize ? turnedSize(size, radians) : size;
    QTransform t;
    // The steps apply to a point in reverse order: it is moved so the picture centre is at the
    // origin, turned, then moved to the output centre. The result is a turn about the centre.
    t.translate(out.width() / 2.0, out.height() / 2.0);
    t.rotateRadians(radians);
    t.translate(-size.width() / 2.0, -size.height() / 2.0);
    return transform(b, t, out, fill, true);
}

int Shear(Bitmap& b, int angle, bool horizontal, quint32 fill) {
    if (b.isNull()) return kGeneralFailure;
    // The limit of ±45° keeps |tan| at or below 1, so the added width or height never exceeds the
    // picture's other side.
    if (angle < -4500 || angle > 4500) return kInvalidParameter;
    if (angle == 0) return kOk;
    const double t = std::tan(angle / 100.0 * kPi / 180.0);
    const QSize s = b.image.size();
    QTransform m;
    QSize out;
    if (horizontal) {
        // Each row moves right by its distance from the top times the slant.
        const double widen = std::abs(t) * s.height();
        out = QSize(s.width() + int(std::ceil(widen)), s.height());
        // With QTransform's layout, x' = x + t*y + dx. A negative slant moves rows left, so dx =
        // widen shifts everything back inside. At 10° on a 100-row picture, tan ≈ 0.1763, widen ≈
        // 17.63 and 18 columns are added.
        m.setMatrix(1, 0, 0, t, 1, 0, t < 0 ? widen : 0, 0, 1);
    } else {
        const double heighten = std::abs(t) * s.width();
        out = QSize(s.width(), s.height() + int(std::ceil(heighten)));
        m.setMatrix(1, t, 0, 0, 1, 0, 0, t < 0 ? heighten : 0, 1);
    }
    return transform(b, m, out, fill, b.image.format() != QImage::Format_Mono);
}

int Size(Bitmap& b, int width, int height, int flags) {
    if (b.isNull()) return kGeneralFailure;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return kInvalidSize;
    // Requests above 512 Mi pixels are turned down as kNoMemory before any scaling is tried.
    if (qint64(width) * height > qint64(512) * 1024 * 1024) return kNoMemory;
    if (width == b.width() && height == b.height()) return kOk;
    // Flag bit 2 asks for smooth scaling; without it pixels are copied by nearest position.
    if (flags & 2) {
        // Smoothly: shades appear, so one bit and grey palettes become grey.
        if (px::SplitsGrey(b) && b.image.format() != QImage::Format_Grayscale16) {
            QImage out;
            if (const int rc = Resample(px::Grey8(b), width, height, out)) return rc;
            Bitmap r = Bitmap::from(out.convertToFormat(QImage::Format_Grayscale8));
            keepResolution(r.image, b.image);
            b = r;
            return kOk;
        }
        // 16-bit grey is scaled as it is; any other picture goes through 32-bit RGB. Afterwards 32
        // bits returns as ARGB32, 16 bits as RGB555, and other depths, palettes included, come out
        // as 24-bit RGB32.
        QImage source = b.image.format() == QImage::Format_Grayscale16 ? b.image : px::Rgb32(b);
        QImage out = source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (out.isNull()) return kNoMemory;
        if (b.image.format() == QImage::Format_Grayscale16) {
            out = out.convertToFormat(QImage::Format_Grayscale16);
        } else {
            out = out.convertToFormat(b.bits == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
            if (b.bits == 16) out = out.convertToFormat(QImage::Format_RGB555);
        }
        keepResolution(out, b.image);
        const int bits = b.image.format() == QImage::Format_Grayscale16 ? b.bits : b.bits == 16 || b.bits == 32 ? b.bits : 24;
        const bool grey = b.image.format() == QImage::Format_Grayscale16;
        b.image = out;
        b.bits = bits;
        b.grey = grey;
        return kOk;
    }
    if (b.image.format() == QImage::Format_Mono) {
        // Leptonica's float factors can round the result a pixel off the asked size; only an exact
        // match is kept, otherwise the general loop below does the work.
        const float sx = float(width) / float(b.width()), sy = float(height) / float(b.height());
        Bitmap scaled = b;
        if (const int rc = leptMono(scaled, [&](Pix* p) { return pixScaleBySampling(p, sx, sy); })) return rc;
        if (scaled.width() == width && scaled.height() == height) {
            b = scaled;
            return kOk;
        }
    }
    // Nearest pixels, the format and palette kept.
    QImage source = b.image.format() == QImage::Format_Mono ? b.image.convertToFormat(QImage::Format_Indexed8) : b.image;
    const int bpp = source.depth() / 8;
    QImage out(width, height, source.format());
    if (out.isNull()) return kNoMemory;
    out.setColorTable(source.colorTable());
    std::vector<int> xs(size_t(width) + 0);
    // The source column is computed once per output column, in 64 bits so x * width cannot
    // overflow: scaling 300 wide to 200 maps output column 199 to 199*300/200 = 298.
    for (int x = 0; x < width; ++x) xs[size_t(x)] = int(qint64(x) * source.width() / width);
    for (int y = 0; y < height; ++y) {
        const uchar* in = source.constScanLine(int(qint64(y) * source.height() / height));
        uchar* o = out.scanLine(y);
        for (int x = 0; x < width; ++x) std::memcpy(o + x * bpp, in + xs[size_t(x)] * bpp, size_t(bpp));
    }
    // One-bit output is packed back with the page's own two-colour palette.
    if (b.image.format() == QImage::Format_Mono) out = out.convertToFormat(QImage::Format_Mono, b.image.colorTable());
    keepResolution(out, b.image);
    b.image = out;
    return kOk;
}

// Returns Leptonica's skew angle in degrees, and 0 when the picture is null or any step fails.
// Non-one-bit pictures go to grey, then to one bit at threshold 130; the confidence is not used.
double FindSkew(const Bitmap& b) {
    if (b.isNull()) return 0;
    lept::PixPtr pix = lept::FromImage(b.image.format() == QImage::Format_Mono ? b.image : px::Grey8(b));
    if (!pix) return 0;
    lept::PixPtr one(pixGetDepth(pix.get()) == 1 ? pixClone(pix.get()) : pixConvertTo1(pix.get(), 130));
    if (!one) return 0;
    l_float32 angle = 0, conf = 0;
    if (pixFindSkew(one.get(), &angle, &conf)) return 0;
    return angle;
}

int Deskew(Bitmap& b, double* degrees) {
    // The angle is cleared first, so every early return reports no turn.
    if (degrees) *degrees = 0;
    if (b.isNull()) return kGeneralFailure;
    const QImage::Format f = b.image.format();
    if (f == QImage::Format_Mono || f == QImage::Format_Grayscale8 || f == QImage::Format_RGB32) {
        l_float32 angle = 0, conf = 0;
        Bitmap straight = b;
        // The zero arguments ask pixDeskewGeneral for its default search settings; it reports the
        // angle it found through `angle`.
        const auto deskew = [&](Pix* p) { return pixDeskewGeneral(p, 0, 0, 0, 0, 0, &angle, &conf); };
        if (f == QImage::Format_Mono) {
            if (const int rc = leptMono(straight, deskew)) return rc;
        } else {
            lept::PixPtr pix = lept::FromImage(b.image);
            if (!pix) return kNoMemory;
            lept::PixPtr done(deskew(pix.get()));
            if (!done) return kGeneralFailure;
            QImage out = lept::ToImage(done.get());
            if (out.isNull()) return kNoMemory;
            keepResolution(out, b.image);
            straight.image = out;
        }
        b = straight;
        if (degrees) *degrees = angle;
        return kOk;
    }
    // Other depths: the skew found on their grey, the turn done here.
    const double angle = FindSkew(b);
    // Skews under a tenth of a degree are left alone. Larger ones are turned by the angle in
    // hundredths (1.234° gives 123) at the same size, with white brought in at the edges.
    if (std::abs(angle) < 0.1) return kOk;
    if (const int rc = Rotate(b, int(std::lround(angle * 100)), false, 0xffffff)) return rc;
    if (degrees) *degrees = angle;
    return kOk;
}

}  // namespace orv::imaging
