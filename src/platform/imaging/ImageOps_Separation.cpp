// Colour separation into grey planes and the merge of planes into a colour
// picture, in the RGB, CMYK, HSV, HLS and CMY models.
#include <cmath>

#include "ImageOps.h"
#include "ImageOpsPixels.h"
#include "ImagingErrors.h"

namespace orv::imaging {

namespace {

struct Hsx {
    // Each field is a fraction from 0 to 1; hue 1 is the same colour as hue 0.
    double h, s, x;   // hue 0 (inclusive) to 1, saturation, value or lightness: 0 to 1
};

// Hexcone hue as a fraction of the colour wheel, 0 for greys (max equal to min). Pure green
// (0,1,0) gives 2/6 = 0.333. Red with some blue (1,0,0.5) gives -0.5/6, wrapped to 0.9167.
double hueOf(double r, double g, double b, double max, double min) {
    const double d = max - min;
    if (d <= 0) return 0;
    double h;
    if (max == r) h = (g - b) / d;
    else if (max == g) h = 2 + (b - r) / d;
    else h = 4 + (r - g) / d;
    h /= 6;
    return h < 0 ? h + 1 : h;
}

// The three channels from hue, the largest and the smallest channel.
void fromHue(double h, double max, double min, double& r, double& g, double& b) {
    const double d = max - min;
    const double h6 = h * 6;
    // Each sixth of the wheel is one sector, and `f` is the position inside it; hue 1 wraps to
    // sector 0 through `% 6`. Hue 0.25 gives h6 = 1.5, sector 1, f = 0.5: red halfway down, green
    // at max, blue at min.
    const int sector = int(std::floor(h6)) % 6;
    const double f = h6 - std::floor(h6);
    switch (sector) {
    case 0: r = max; g = min + d * f; b = min; break;
    case 1: r = max - d * f; g = max; b = min; break;
    case 2: r = min; g = max; b = min + d * f; break;
    case 3: r = min; g = max - d * f; b = max; break;
    case 4: r = min + d * f; g = min; b = max; break;
    default: r = max; g = min; b = max - d * f; break;
    }
}

// Pixels are not set here; ColorSeparate writes every pixel of every plane it creates. Hue planes
// use 16 bits so fractions keep more precision than 256 levels.
Bitmap greyPlane(int w, int h, int bits, const QImage& like) {
    Bitmap p;
    p.image = QImage(w, h, bits == 8 ? QImage::Format_Grayscale8 : QImage::Format_Grayscale16);
    p.image.setDotsPerMeterX(like.dotsPerMeterX());
    p.image.setDotsPerMeterY(like.dotsPerMeterY());
    p.bits = bits;
    p.grey = true;
    return p;
}

// A plane's samples as fractions of its full level.
bool fractions(const Bitmap& plane, std::vector<double>& out) {
    px::Channels ch;
    Bitmap grey = plane;
    // Planes that don't split as grey are first reduced to 8-bit grey, so any picture can be
    // merged as a plane.
    if (!px::SplitsGrey(plane)) {
        grey = Bitmap();
        grey.image = px::Grey8(plane);
        grey.bits = 8;
        grey.grey = true;
    }
    if (grey.isNull() || !px::Split(grey, ch)) return false;
    out.resize(ch.c[0].size());
    // Dividing by the plane's full level lets 8-bit and 16-bit planes be mixed: 16-bit 32768 gives
    // about 0.5, and 8-bit 128 gives about 0.502.
    for (size_t i = 0; i < out.size(); ++i) out[i] = double(ch.c[0][i]) / ch.max;
    return true;
}

inline int level(double f) { return px::Clamp(int(std::lround(f * 255)), 255); }

}  // namespace

// CMYK has four planes and every other model from kRGB to kCMY has three; 0 marks an unknown
// model, which both callers refuse.
int PlaneCount(int model) { return model == kCMYK ? 4 : model >= kRGB && model <= kCMY ? 3 : 0; }

int ColorSeparate(const Bitmap& b, int model, QList<Bitmap>& planes) {
    // The list is emptied first and filled only on success, so a failure leaves no partial planes.
    planes.clear();
    if (b.isNull()) return kGeneralFailure;
    const int count = PlaneCount(model);
    if (!count) return kInvalidParameter;
    const QImage rgb = px::Rgb32(b);
    if (rgb.isNull()) return kNoMemory;
    const int w = rgb.width(), h = rgb.height();
    const bool hue = model == kHSV || model == kHLS;
    QList<Bitmap> out;
    for (int i = 0; i < count; ++i) {
        out << greyPlane(w, h, hue ? 16 : 8, b.image);
        if (out.last().isNull()) return kNoMemory;
    }
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* p8[4] = {};
        quint16* p16[4] = {};
        for (int i = 0; i < count; ++i) {
            if (hue) p16[i] = reinterpret_cast<quint16*>(out[i].image.scanLine(y));
            else p8[i] = out[i].image.scanLine(y);
        }
        for (int x = 0; x < w; ++x) {
            const int r = qRed(in[x]), g = qGreen(in[x]), bl = qBlue(in[x]);
            switch (model) {
            case kRGB:
                // RGB planes come out as blue, green, red; ColorMerge reads red from plane 2 and
                // blue from plane 0 to match.
                p8[0][x] = uchar(bl);
                p8[1][x] = uchar(g);
                p8[2][x] = uchar(r);
                break;
            case kCMY:
                p8[0][x] = uchar(255 - r);
                p8[1][x] = uchar(255 - g);
                p8[2][x] = uchar(255 - bl);
                break;
            case kCMYK: {
                // The shared part of the three inks goes to black: (200,100,50) gives C 55, M 155,
                // Y 205, K 55, stored as 0, 100, 150, 55.
                const int c = 255 - r, m = 255 - g, ye = 255 - bl, k = std::min({c, m, ye});
                p8[0][x] = uchar(c - k);
                p8[1][x] = uchar(m - k);
                p8[2][x] = uchar(ye - k);
                p8[3][x] = uchar(k);
                break;
            }
            default: {
                const double rf = r / 255.0, gf = g / 255.0, bf = bl / 255.0;
                const double max = std::max({rf, gf, bf}), min = std::min({rf, gf, bf});
                Hsx v;
                v.h = hueOf(rf, gf, bf, max, min);
                // HSV planes are hue, saturation, value; HLS planes are hue, lightness,
                // saturation, as the stores below order them.
                if (model == kHSV) {
                    v.x = max;
                    v.s = max > 0 ? (max - min) / max : 0;
                } else {
                    v.x = (max + min) / 2;
                    // HLS saturation divides by the largest chroma possible at that lightness;
                    // pure black and white have d = 0 and get saturation 0.
                    const double d = 1 - std::abs(2 * v.x - 1);
                    v.s = d > 0 ? (max - min) / d : 0;
                }
                auto q = [](double f) { return quint16(std::clamp<long>(std::lround(f * 65535), 0, 65535)); };
                p16[0][x] = q(v.h);
                p16[1][x] = q(model == kHSV ? v.s : v.x);
                p16[2][x] = q(model == kHSV ? v.x : v.s);
                break;
            }
            }
        }
    }
    planes = out;
    return kOk;
}

int ColorMerge(const std::array<Bitmap, 4>& inputs, int model, Bitmap& result) {
    const int count = PlaneCount(model);
    if (!count) return kInvalidParameter;
    for (int i = 0; i < count; ++i)
        if (inputs[size_t(i)].isNull()) return kGeneralFailure;
    const QSize size = inputs[0].image.size();
    for (int i = 1; i < count; ++i)
        if (inputs[size_t(i)].image.size() != size) return kInvalidSize;
    std::vector<double> f[4];
    for (int i = 0; i < count; ++i)
        if (!fractions(inputs[size_t(i)], f[i])) return kNoMemory;
    QImage out(size, QImage::Format_RGB32);
    if (out.isNull()) return kNoMemory;
    const int w = size.width();
    for (int y = 0; y < size.height(); ++y) {
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * size_t(w) + size_t(x);
            double r = 0, g = 0, b = 0;
            switch (model) {
            case kRGB: r = f[2][i]; g = f[1][i]; b = f[0][i]; break;
            case kCMY: r = 1 - f[0][i]; g = 1 - f[1][i]; b = 1 - f[2][i]; break;
            case kCMYK:
                // Ink plus black is capped at full coverage, so the channel cannot go below zero.
                r = 1 - std::min(1.0, f[0][i] + f[3][i]);
                g = 1 - std::min(1.0, f[1][i] + f[3][i]);
                b = 1 - std::min(1.0, f[2][i] + f[3][i]);
                break;
            case kHSV: {
                const double v = f[2][i], s = f[1][i];
                // In HSV the largest channel is the value and the smallest is v*(1-s): v = 1, s =
                // 0.5 gives max 1, min 0.5.
                fromHue(f[0][i], v, v * (1 - s), r, g, b);
                break;
            }
            default: {
                const double l = f[1][i], s = f[2][i];
                // The HLS chroma is centred on the lightness: l = 0.5, s = 1 gives d = 1, max 1
                // and min 0, a fully saturated colour.
                const double d = s * (1 - std::abs(2 * l - 1));
                fromHue(f[0][i], l + d / 2, l - d / 2, r, g, b);
                break;
            }
            }
            o[x] = qRgb(level(r), level(g), level(b));
        }
    }
    // The merged picture takes its print resolution from the first plane.
    out.setDotsPerMeterX(inputs[0].image.dotsPerMeterX());
    out.setDotsPerMeterY(inputs[0].image.dotsPerMeterY());
    result = Bitmap::from(out);
    return kOk;
}

}  // namespace orv::imaging
