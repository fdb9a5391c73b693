// The image operations on tiny pictures whose every pixel is known: an
// impulse, a speck beside a block, a bar, and an asymmetric 3 × 2 colour
// picture; then deskew of a skewed page, separation and merge, colour
// reduction and what a picture holds.
#include <gtest/gtest.h>

#include <QPainter>
#include <functional>
#include <numeric>

#include "imaging/TiffSamples.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/ImagingErrors.h"

namespace orv::test {

using namespace imaging;

namespace {

// Colours made with qRgb carry an opaque alpha byte, so they compare equal to what at() returns
// for the same colour.
const QRgb kRed = qRgb(255, 0, 0), kGreen = qRgb(0, 255, 0), kBlue = qRgb(0, 0, 255), kWhite = qRgb(255, 255, 255),
           kBlack = qRgb(0, 0, 0), kGrey = qRgb(128, 128, 128);

// 5 × 5 of 8-bit grey, black but for one white pixel in the middle.
Bitmap impulse() {
    // A single 255 at (2, 2) on zeros lets each filter result be worked by hand: a 3 × 3 average
    // gives 255 / 9 ≈ 28 on the centre and its eight neighbours, and the 2 × 2 mosaic block
    // covering columns and rows 2–3 gives 255 / 4 ≈ 64.
    QImage g(5, 5, QImage::Format_Grayscale8);
    g.fill(0);
    // A Grayscale8 row holds one byte per pixel, so scanLine(2)[2] is the pixel at column 2 of row
    // 2.
    g.scanLine(2)[2] = 255;
    return Bitmap::from(g);
}

// A white one-bit page of 20 × 20 with one black speck at (5, 5) and a black
// block from (10, 10) to (15, 15).
Bitmap speck() {
    QImage m(20, 20, QImage::Format_Mono);
    // Index 0 is white and index 1 black, so fill(0) clears to white and setPixel(…, 1) paints
    // black.
    m.setColorTable({kWhite, kBlack});
    m.fill(0);
    // The speck has no black neighbour, so a 3 × 3 median or despeckle removes it. Interior pixels
    // of the 6 × 6 block, such as (12, 12), have an all-black neighbourhood and stay black.
    m.setPixel(5, 5, 1);
    for (int y = 10; y < 16; ++y)
        for (int x = 10; x < 16; ++x) m.setPixel(x, y, 1);
    return Bitmap::from(m);
}

// A white one-bit page of 9 × 9 crossed by a black bar on rows 3 to 5.
Bitmap bar() {
    // With a bar three rows thick, erosion in all directions leaves only row 4 and dilation
    // reaches rows 2 and 6 but not row 1. Erosion along rows alone keeps (4, 3) black because its
    // left and right neighbours are black too.
    QImage m(9, 9, QImage::Format_Mono);
    m.setColorTable({kWhite, kBlack});
    m.fill(0);
    for (int y = 3; y <= 5; ++y)
        for (int x = 0; x < 9; ++x) m.setPixel(x, y, 1);
    return Bitmap::from(m);
}

// Red, green, blue over white, black, grey.
Bitmap asym() {
    // All six colours differ, so each flip, reversal or turn is known by which colour lands in a
    // corner. A clockwise quarter turn sends (x, y) to (1 − y, x): white (0, 1) goes to (0, 0),
    // red (0, 0) to (1, 0) and blue (2, 0) to (1, 2).
    QImage c(3, 2, QImage::Format_RGB32);
    const QRgb px[2][3] = {{kRed, kGreen, kBlue}, {kWhite, kBlack, kGrey}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) c.setPixel(x, y, px[y][x]);
    return Bitmap::from(c);
}

Bitmap page(int w, int h) { return Bitmap::from(MakePage(w, h, 1)); }

// ORing in 0xff000000 forces the alpha byte to opaque, so the result compares with the qRgb
// constants whatever alpha the image's format reports.
QRgb at(const Bitmap& b, int x, int y) { return b.image.pixel(x, y) | 0xff000000u; }
// qGray weights the three channels; on an 8-bit grey picture it gives back the stored level.
int greyAt(const Bitmap& b, int x, int y) { return qGray(b.image.pixel(x, y)); }

}  // namespace

TEST(ImageOps, OperationsOnSmallPicturesGiveKnownPixelsSizesAndDepths) {
    // Operations work in place on the Bitmap and return a status code. Expected sizes follow from
    // the angles: a 200 × 100 page turned 15° is 200·cos15° + 100·sin15° ≈ 219.1 → 219 wide and
    // 200·sin15° + 100·cos15° ≈ 148.4 → 148 high. The impulse at 45° needs 5·(cos45° + sin45°) ≈
    // 7.07 → 7. A 45° shear adds height × tan45° = 2 to width 3, giving 5.
    struct Case {
        const char* name;
        std::function<Bitmap()> make;
        std::function<int(Bitmap&)> op;
        int width, height, bits;
        std::function<void(const Bitmap&)> pixels;
    } cases[] = {
        {"flip", asym, Flip, 3, 2, 24, [](const Bitmap& b) { EXPECT_EQ(at(b, 0, 0), kWhite); EXPECT_EQ(at(b, 2, 1), kBlue); }},
        {"reverse", asym, Reverse, 3, 2, 24, [](const Bitmap& b) { EXPECT_EQ(at(b, 0, 0), kBlue); EXPECT_EQ(at(b, 0, 1), kGrey); }},
        {"rotate 90 clockwise", asym, [](Bitmap& b) { return Rotate(b, 9000, true, 0xffffff); }, 2, 3, 24,
         [](const Bitmap& b) { EXPECT_EQ(at(b, 0, 0), kWhite); EXPECT_EQ(at(b, 1, 0), kRed); EXPECT_EQ(at(b, 1, 2), kBlue); }},
        {"rotate 180", asym, [](Bitmap& b) { return Rotate(b, 18000, true, 0xffffff); }, 3, 2, 24,
         [](const Bitmap& b) { EXPECT_EQ(at(b, 0, 0), kGrey); EXPECT_EQ(at(b, 2, 1), kRed); }},
        {"rotate 270", asym, [](Bitmap& b) { return Rotate(b, 27000, true, 0xffffff); }, 2, 3, 24,
         [](const Bitmap& b) { EXPECT_EQ(at(b, 0, 0), kBlue); EXPECT_EQ(at(b, 0, 2), kRed); }},
        {"200 x 100 page turned", [] { return page(200, 100); }, [](Bitmap& b) { return Rotate(b, 9000, true, 0xffffff); },
         100, 200, 1, nullptr},
        {"turned in place keeps the size", [] { return page(200, 100); },
         [](Bitmap& b) { return Rotate(b, 9000, false, 0xffffff); }, 200, 100, 1,
         [](const Bitmap& b) { EXPECT_EQ(at(b, 0, 0), kWhite); }},
        {"page turned by any angle stays one bit", [] { return page(200, 100); },
         [](Bitmap& b) { return Rotate(b, 1500, true, 0xffffff); }, 219, 148, 1, nullptr},
        {"grey turned by any angle, uncovered white", impulse, [](Bitmap& b) { return Rotate(b, 4500, true, 0xffffff); },
         7, 7, 8, [](const Bitmap& b) { EXPECT_EQ(greyAt(b, 0, 0), 255); }},
        {"shear widens", asym, [](Bitmap& b) { return Shear(b, 4500, true, 0xffffff); }, 5, 2, 24, nullptr},
        {"invert keeps one bit", speck, Invert, 20, 20, 1,
         [](const Bitmap& b) { EXPECT_EQ(at(b, 5, 5), kWhite); EXPECT_EQ(at(b, 0, 0), kBlack); }},
        {"grayscale", asym, [](Bitmap& b) { return Grayscale(b, 8); }, 3, 2, 8,
         [](const Bitmap& b) { EXPECT_EQ(greyAt(b, 0, 0), qGray(kRed)); EXPECT_TRUE(b.grey); }},
        {"grayscale 12", asym, [](Bitmap& b) { return Grayscale(b, 12); }, 3, 2, 12,
         [](const Bitmap& b) { EXPECT_EQ(reinterpret_cast<const quint16*>(b.image.constScanLine(1))[0], 4095); }},
        {"average of 3", impulse, [](Bitmap& b) { return Average(b, 3); }, 5, 5, 8,
         [](const Bitmap& b) { EXPECT_EQ(greyAt(b, 2, 2), 28); EXPECT_EQ(greyAt(b, 1, 1), 28); EXPECT_EQ(greyAt(b, 0, 0), 0); }},
        {"median of 3 removes the impulse", impulse, [](Bitmap& b) { return Median(b, 3); }, 5, 5, 8,
         [](const Bitmap& b) { EXPECT_EQ(greyAt(b, 2, 2), 0); }},
        {"median of a page gives grey", speck, [](Bitmap& b) { return Median(b, 3); }, 20, 20, 8,
         [](const Bitmap& b) { EXPECT_EQ(greyAt(b, 5, 5), 255); EXPECT_EQ(greyAt(b, 12, 12), 0); }},
        {"mosaic of 2", impulse, [](Bitmap& b) { return Mosaic(b, 2); }, 5, 5, 8,
         [](const Bitmap& b) { EXPECT_EQ(greyAt(b, 3, 3), 64); EXPECT_EQ(greyAt(b, 0, 0), 0); }},
        {"despeckle takes the speck, keeps the block", speck, Despeckle, 20, 20, 1,
         [](const Bitmap& b) { EXPECT_EQ(at(b, 5, 5), kWhite); EXPECT_EQ(at(b, 12, 12), kBlack); }},
        {"despeckle of grey is a 3 x 3 median", impulse, Despeckle, 5, 5, 8,
         [](const Bitmap& b) { EXPECT_EQ(greyAt(b, 2, 2), 0); }},
        {"erosion thins the bar", bar, [](Bitmap& b) { return BinaryFilter(b, kErosionOmni); }, 9, 9, 1,
         [](const Bitmap& b) { EXPECT_EQ(at(b, 4, 3), kWhite); EXPECT_EQ(at(b, 4, 4), kBlack); EXPECT_EQ(at(b, 4, 5), kWhite); }},
        {"horizontal erosion leaves a full bar", bar, [](Bitmap& b) { return BinaryFilter(b, kErosionHorizontal); },
         9, 9, 1, [](const Bitmap& b) { EXPECT_EQ(at(b, 4, 3), kBlack); }},
        {"dilation thickens the bar", bar, [](Bitmap& b) { return BinaryFilter(b, kDilationOmni); }, 9, 9, 1,
         [](const Bitmap& b) { EXPECT_EQ(at(b, 4, 2), kBlack); EXPECT_EQ(at(b, 4, 6), kBlack); EXPECT_EQ(at(b, 4, 1), kWhite); }},
        {"erosion of grey lightens the dark", impulse, [](Bitmap& b) { return BinaryFilter(b, kErosionOmni); }, 5, 5, 8,
         [](const Bitmap& b) { EXPECT_EQ(greyAt(b, 1, 1), 255); EXPECT_EQ(greyAt(b, 0, 0), 0); }},
        {"laplacian", impulse, [](Bitmap& b) { return SpatialFilter(b, kLaplace2); }, 5, 5, 8,
         [](const Bitmap& b) { EXPECT_EQ(greyAt(b, 2, 2), 255); EXPECT_EQ(greyAt(b, 1, 1), 255); EXPECT_EQ(greyAt(b, 0, 0), 0); }},
        {"gradient north", impulse, [](Bitmap& b) { return SpatialFilter(b, kGradientN); }, 5, 5, 8,
         [](const Bitmap& b) { EXPECT_EQ(greyAt(b, 2, 1), 255); EXPECT_EQ(greyAt(b, 0, 4), 0); }},
        {"posterize to 2 levels", asym, [](Bitmap& b) { return Posterize(b, 2); }, 3, 2, 24,
         [](const Bitmap& b) { EXPECT_EQ(at(b, 2, 1), kWhite); EXPECT_EQ(at(b, 0, 0), kRed); }},
        {"brightness to white", asym, [](Bitmap& b) { return Intensity(b, 1000); }, 3, 2, 24,
         [](const Bitmap& b) { EXPECT_EQ(at(b, 1, 1), kWhite); }},
        {"intensity detect keeps one bit", speck, [](Bitmap& b) { return IntensityDetect(b, 0, 100); }, 20, 20, 1,
         [](const Bitmap& b) { EXPECT_EQ(at(b, 5, 5), kWhite); EXPECT_EQ(at(b, 0, 0), kBlack); }},
        {"halftone gives one bit", impulse, [](Bitmap& b) { return Halftone(b, 1, 45); }, 5, 5, 1,
         [](const Bitmap& b) { EXPECT_EQ(at(b, 1, 1), kBlack); }},
        {"size without resample stays one bit", [] { return page(200, 100); }, [](Bitmap& b) { return Size(b, 100, 50, 0); },
         100, 50, 1, nullptr},
        {"size with resample gives grey", [] { return page(200, 100); }, [](Bitmap& b) { return Size(b, 100, 50, 2); },
         100, 50, 8, nullptr},
        {"fill a page with red gives black", speck, [](Bitmap& b) { return Fill(b, ColorValue(kRed)); }, 20, 20, 1,
         [](const Bitmap& b) { EXPECT_EQ(at(b, 0, 0), kBlack); }},
        {"sharpen 0 leaves the picture", impulse, [](Bitmap& b) { return Sharpen(b, 0); }, 5, 5, 8,
         [](const Bitmap& b) { EXPECT_EQ(greyAt(b, 2, 2), 255); EXPECT_EQ(greyAt(b, 1, 2), 0); }},
        {"emboss of a flat picture is middle grey", [] { return Bitmap::create(4, 4, 0); },
         [](Bitmap& b) { return Emboss(b, 0, 500); }, 4, 4, 8, [](const Bitmap& b) { EXPECT_EQ(greyAt(b, 1, 1), 128); }},
        {"optimised palette of 4 bits", asym,
         [](Bitmap& b) { return ColorRes(b, 4, kOptimizedPalette, kNoDither, 0); }, 3, 2, 4,
         [](const Bitmap& b) {
             // The optimised 4-bit result is held as 8-bit indexed data with at most 16 table
             // entries, while bits still reports 4.
             EXPECT_EQ(b.image.format(), QImage::Format_Indexed8);
             EXPECT_LE(b.image.colorCount(), 16);
             // The summed distance |r − 255| + g + b from pure red must stay under 24 for the red
             // pixel after its colour is reduced.
             EXPECT_LT(std::abs(qRed(at(b, 0, 0)) - 255) + qGreen(at(b, 0, 0)) + qBlue(at(b, 0, 0)), 24);
         }},
    };
    // Each case starts from its own freshly made picture, so no case sees another's changes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap b = c.make();
        // ASSERT_EQ returns from the whole test, so a failing operation also skips every later
        // case.
        ASSERT_EQ(c.op(b), kOk);
        EXPECT_EQ(b.width(), c.width);
        EXPECT_EQ(b.height(), c.height);
        EXPECT_EQ(b.bits, c.bits);
        // A null pixels check means that only the size and depth of the case are tested.
        if (c.pixels) c.pixels(b);
    }
}

// Each operation, given a bad argument on a valid picture, must return the listed code and leave
// the pixels untouched. On a default-constructed Bitmap, any result other than kOk passes. Shear
// 4600 is 46°, one degree past the limit, and 40000 exceeds the 32767 side limit.
TEST(ImageOps, BadArgumentsAndEmptyPicturesFailAndLeaveThePictureAlone) {
    struct Case {
        const char* name;
        std::function<int(Bitmap&)> op;
        int code;
    } cases[] = {
        {"posterize of one level", [](Bitmap& b) { return Posterize(b, 1); }, kInvalidParameter},
        {"an unknown spatial filter", [](Bitmap& b) { return SpatialFilter(b, 99); }, kInvalidParameter},
        {"an unknown binary filter", [](Bitmap& b) { return BinaryFilter(b, 5); }, kInvalidParameter},
        {"a size of none", [](Bitmap& b) { return Size(b, 0, 10, 0); }, kInvalidSize},
        {"a side over 32767", [](Bitmap& b) { return Size(b, 40000, 10, 0); }, kInvalidSize},
        {"grey of 10 bits", [](Bitmap& b) { return Grayscale(b, 10); }, kInvalidBits},
        {"a shear past 45 degrees", [](Bitmap& b) { return Shear(b, 4600, true, 0); }, kInvalidParameter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap b = asym();
        EXPECT_EQ(c.op(b), c.code);
        // The comparison is with a freshly built asym() because b's own image would be the one an
        // operation had changed.
        EXPECT_EQ(b.image, asym().image);
        Bitmap none;
        // The empty picture need not fail with the same code as the bad argument, only with some
        // error.
        EXPECT_NE(c.op(none), kOk);
    }
}

TEST(ImageOps, APageSkewedThreeDegreesComesBackStraightAndOneBit) {
    // Text lines: the page the skew is read from.
    QImage lines(1275, 1650, QImage::Format_Mono);
    lines.setColorTable({kWhite, kBlack});
    lines.fill(0);
    for (int l = 0; l < 30; ++l)
        for (int y = 150 + l * 45; y < 150 + l * 45 + 14; ++y)
            for (int x = 120; x < 1100 - (l * 37) % 300; x += 7)
                for (int k = 0; k < 5; ++k) lines.setPixel(x + k, y, 1);
    Bitmap b = Bitmap::from(lines);
    // 300 is 3° in hundredths; false keeps the 1275 × 1650 size, so the turned page can be checked
    // against the same size after deskew.
    ASSERT_EQ(Rotate(b, 300, false, 0xffffff), kOk);
    const double skew = FindSkew(b);
    // Only the size of the measured skew is checked; its sign is left to FindSkew.
    EXPECT_NEAR(std::abs(skew), 3.0, 0.3);
    double turned = 0;
    // Deskew reports the angle it turned through the pointer, which must match the skew measured
    // before.
    ASSERT_EQ(Deskew(b, &turned), kOk);
    EXPECT_NEAR(std::abs(turned), 3.0, 0.3);
    EXPECT_LT(std::abs(FindSkew(b)), 0.3);
    EXPECT_EQ(b.bits, 1);
    EXPECT_EQ(b.image.size(), QSize(1275, 1650));
    // Grey pages too, turned back in grey.
    Bitmap grey = Bitmap::from(lines);
    // The grey page is turned the other way and converted to 8-bit grey only afterwards, so Deskew
    // meets a grey picture and must keep it at 8 bits.
    ASSERT_EQ(Rotate(grey, -300, false, 0xffffff), kOk);
    ASSERT_EQ(Grayscale(grey, 8), kOk);
    ASSERT_EQ(Deskew(grey), kOk);
    EXPECT_LT(std::abs(FindSkew(grey)), 0.3);
    EXPECT_EQ(grey.bits, 8);
}

TEST(ImageOps, PlanesSeparateAndMergeBackInEveryModel) {
    QImage ramp(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) ramp.setPixel(x, y, qRgb(x * 4, y * 5, (x * 3 + y * 2) % 256));
    // White, black and grey have no saturation, where hue has no value in the HSV and HLS models.
    ramp.setPixel(0, 0, kWhite);
    ramp.setPixel(1, 0, kBlack);
    ramp.setPixel(2, 0, kGrey);
    const Bitmap source = Bitmap::from(ramp);
    struct Case {
        int model;
        int planes;
        int tolerance;
    } cases[] = {{kRGB, 3, 0}, {kCMY, 3, 0}, {kCMYK, 4, 0}, {kHSV, 3, 1}, {kHLS, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        QList<Bitmap> planes;
        ASSERT_EQ(ColorSeparate(source, c.model, planes), kOk);
        ASSERT_EQ(planes.size(), c.planes);
        for (const Bitmap& p : planes) {
            EXPECT_TRUE(p.grey);
            EXPECT_EQ(p.image.size(), QSize(64, 48));
        }
        // ColorMerge takes four slots; for three-plane models the fourth stays a default Bitmap.
        std::array<Bitmap, 4> inputs;
        for (int i = 0; i < planes.size(); ++i) inputs[size_t(i)] = planes[i];
        Bitmap merged;
        ASSERT_EQ(ColorMerge(inputs, c.model, merged), kOk);
        EXPECT_EQ(merged.bits, 24);
        int worst = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const QRgb a = ramp.pixel(x, y), m = merged.image.pixel(x, y);
                // worst keeps the largest single-channel difference over all 3072 pixels.
                worst = std::max({worst, std::abs(qRed(a) - qRed(m)), std::abs(qGreen(a) - qGreen(m)),
                                  std::abs(qBlue(a) - qBlue(m))});
            }
        EXPECT_LE(worst, c.tolerance);
    }
    // RGB planes are blue, green, red.
    QList<Bitmap> rgb;
    // The planes come as blue, green, red: plane 0 is 255 at asym's blue pixel (2, 0), and plane 2
    // is 255 at red (0, 0) and 0 at blue.
    ASSERT_EQ(ColorSeparate(asym(), kRGB, rgb), kOk);
    EXPECT_EQ(greyAt(rgb[0], 2, 0), 255);
    EXPECT_EQ(greyAt(rgb[2], 0, 0), 255);
    EXPECT_EQ(greyAt(rgb[2], 2, 0), 0);
    // Planes of different sizes do not merge.
    std::array<Bitmap, 4> odd = {rgb[0], rgb[1], Bitmap::create(4, 4, 0), Bitmap()};
    Bitmap none;
    EXPECT_EQ(ColorMerge(odd, kRGB, none), kInvalidSize);
}

TEST(ImageOps, CountsHistogramsAndValueRanges) {
    QImage ramp(16, 16, QImage::Format_Grayscale8);
    // i / 16 picks the row and i % 16 the column, so each of the 256 levels appears exactly once.
    // That gives a colour count of 256 and one pixel at each end of the histogram.
    for (int i = 0; i < 256; ++i) ramp.scanLine(i / 16)[i % 16] = uchar(i);
    const Bitmap grey = Bitmap::from(ramp);
    EXPECT_EQ(ColorCount(grey), 256);
    // asym holds six distinct colours; speck holds only white and black.
    EXPECT_EQ(ColorCount(asym()), 6);
    EXPECT_EQ(ColorCount(speck()), 2);
    const auto h = imaging::Histogram(grey, 0);
    EXPECT_EQ(h[0], 1);
    EXPECT_EQ(h[255], 1);
    // On channel 1, red and white count at 255, green, blue and black at 0, and grey alone at 128.
    const auto red = imaging::Histogram(asym(), 1);
    EXPECT_EQ(red[255], 2);   // red and white
    EXPECT_EQ(red[0], 3);

    Bitmap twelve = grey;
    // Widening to 12 bits maps 0 and 255 to 0 and 4095, so the value range is 0–4095 and the bit
    // range 0–11.
    ASSERT_EQ(Grayscale(twelve, 12), kOk);
    const MinMax values = MinMaxValues(twelve);
    EXPECT_EQ(values.low, 0);
    EXPECT_EQ(values.high, 4095);
    const MinMax bits = MinMaxBits(twelve);
    EXPECT_EQ(bits.low, 0);
    EXPECT_EQ(bits.high, 11);
    // The 12-bit picture is counted on the 0–255 bins, with only its brightest sample in the top
    // bin.
    EXPECT_EQ(imaging::Histogram(twelve, 0)[255], 1);
    // An empty picture holds nothing.
    EXPECT_EQ(ColorCount(Bitmap()), 0);
    const auto empty = imaging::Histogram(Bitmap(), 0);
    // The qint64 initial value makes the sum 64-bit; every bin of an empty picture's histogram
    // must be zero.
    EXPECT_EQ(std::accumulate(empty.begin(), empty.end(), qint64(0)), 0);
}

TEST(ImageOps, NoiseIsTheSameForTheSameSeedAndEdgeEnhanceKeepsFlatPictures) {
    Bitmap a = Bitmap::create(20, 20, 0), b = Bitmap::create(20, 20, 0), c = Bitmap::create(20, 20, 0);
    // The brightness change is made before the copies, so all three pictures start from the same
    // pixels.
    ASSERT_EQ(Intensity(a, -500), kOk);
    b = a;
    c = a;
    ASSERT_EQ(AddNoise(a, 300, 0, 7), kOk);
    ASSERT_EQ(AddNoise(b, 300, 0, 7), kOk);
    ASSERT_EQ(AddNoise(c, 300, 0, 8), kOk);
    // Seed 7 given twice must produce identical noise, while seed 8 must differ somewhere.
    EXPECT_EQ(a.image, b.image);
    EXPECT_NE(a.image, c.image);
    // A flat picture has no edges to bring out.
    Bitmap flat = Bitmap::create(8, 8, 24);
    Bitmap edges = flat;
    ASSERT_EQ(EdgeFilter(edges), kOk);
    ASSERT_EQ(CombineAddEdges(flat, edges), kOk);
    EXPECT_EQ(at(flat, 3, 3), kWhite);
    // A dark dot on grey gets darker in the middle.
    Bitmap dot = Bitmap::from(QImage(9, 9, QImage::Format_RGB32));
    dot.image.fill(kGrey);
    dot.image.setPixel(4, 4, qRgb(60, 60, 60));
    Bitmap dotEdges = dot;
    ASSERT_EQ(EdgeFilter(dotEdges), kOk);
    ASSERT_EQ(CombineAddEdges(dot, dotEdges), kOk);
    // The dot at 60 sits below its 128 surroundings, and adding its edges pushes it further below
    // 60.
    EXPECT_LT(qRed(at(dot, 4, 4)), 60);
}

TEST(ImageOps, UnderlayTilesOrStretchesTheChosenPictureBeneath) {
    QImage page(4, 2, QImage::Format_RGB32);
    page.fill(kWhite);
    page.setPixel(0, 0, kBlack);
    QImage under(2, 1, QImage::Format_RGB32);
    under.setPixel(0, 0, kRed);
    under.setPixel(1, 0, kBlue);
    Bitmap tiled = Bitmap::from(page);
    // Mode 0 tiles the 2 × 1 picture: column 2 maps to tile column 0 (red) and column 3 to tile
    // column 1 (blue). The black page pixel stays black.
    ASSERT_EQ(Underlay(tiled, Bitmap::from(under), 0), kOk);
    EXPECT_EQ(at(tiled, 0, 0), kBlack);   // black stays black
    EXPECT_EQ(at(tiled, 2, 1), kRed);     // white shows the tile
    EXPECT_EQ(at(tiled, 3, 1), kBlue);
    Bitmap stretched = Bitmap::from(page);
    // Mode 1 stretches the 2-wide picture over 4 columns, so column 3 falls in the blue half:
    // mostly blue with little red.
    ASSERT_EQ(Underlay(stretched, Bitmap::from(under), 1), kOk);
    EXPECT_GT(qBlue(at(stretched, 3, 1)), 200);
    EXPECT_LT(qRed(at(stretched, 3, 1)), 60);
    // Only modes 0 and 1 are accepted here; 2 is rejected.
    EXPECT_EQ(Underlay(stretched, Bitmap::from(under), 2), kInvalidParameter);
}

TEST(ImageOps, OneBitPagesKeepTheirOwnColourTableThroughLeptonica) {
    // A page whose table reads the other way round: set bits are white.
    QImage m(33, 5, QImage::Format_Mono);
    m.setColorTable({kBlack, kWhite});
    m.fill(1);
    // Column 32 lies beyond the first 32 pixels of a 33-pixel row, so the check reaches into the
    // row's second 32-pixel span.
    m.setPixel(32, 4, 0);   // one black pixel past the first 32
    Bitmap b = Bitmap::from(m);
    // A half turn of 33 × 5 sends (x, y) to (32 − x, 4 − y). Black (32, 4) comes to (0, 0), and
    // (1, 0) and (32, 4) come from white pixels. kBlack there shows the reversed table survived.
    ASSERT_EQ(Rotate(b, 18000, true, 0xffffff), kOk);
    EXPECT_EQ(b.bits, 1);
    EXPECT_EQ(at(b, 0, 0), kBlack);
    EXPECT_EQ(at(b, 1, 0), kWhite);
    EXPECT_EQ(at(b, 32, 4), kWhite);
}

}  // namespace orv::test
