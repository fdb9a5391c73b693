#pragma once
// The image operations of the image tools, on a Bitmap (or a whole ImageDoc
// where all frames or the plane slots are concerned). Each answers 0 or a
// result code (ImagingErrors.h); on failure the picture is left as it was.
//
// Depth: operations that are defined on one-bit pages keep them one-bit
// (flips, rotations, shear, erosion, dilation, despeckle, deskew, resize
// without resampling, fill, invert, intensity detect); operations that make
// shades give 8-bit grey from 1- to 8-bit grey or palette input; colour
// pictures stay colour; 12- and 16-bit grey keep their depth where the
// operation is a plain mapping of values.
//
// Angles are in hundredths of a degree, clockwise. Colours are 0x00BBGGRR
// values (ColorValue) where the program hands them over.
#include <array>
#include <cstdint>

#include "ImageDoc.h"

namespace orv::imaging {

// ---------------------------------------------------------------- geometry

int Flip(Bitmap& b);      // top to bottom
int Reverse(Bitmap& b);   // left to right
// Turns about the centre; with `resize` the picture grows to hold the whole
// turned picture, else it keeps its size. Uncovered parts take `fill`.
int Rotate(Bitmap& b, int angle, bool resize, quint32 fill);
// Slants by `angle` (between -45 and 45 degrees) along rows (horizontal) or
// columns; the picture widens (or heightens) to hold it.
int Shear(Bitmap& b, int angle, bool horizontal, quint32 fill);
// New width and height; flags 2 resamples smoothly, else nearest pixels.
int Size(Bitmap& b, int width, int height, int flags);
// Finds the skew of the text lines and turns the page straight (the same
// size, white brought in). `degrees` (optional) receives the turn applied.
int Deskew(Bitmap& b, double* degrees = nullptr);
// The skew of a page's text lines in degrees (the turn that would take it
// away); 0 when no skew can be told.
double FindSkew(const Bitmap& b);

// ---------------------------------------------------------------- colour

int Invert(Bitmap& b);
// 8, 12 or 16 bits of grey.
int Grayscale(Bitmap& b, int bits);
// Values from -1000 to 1000 (tenths of a percent).
int Intensity(Bitmap& b, int value);
int Contrast(Bitmap& b, int value);
int Saturation(Bitmap& b, int value);
int HistoContrast(Bitmap& b, int value);
// Degrees from -360 to 360.
int Hue(Bitmap& b, int degrees);
// Gamma in hundredths (100 leaves the picture as it is), 1 to 500.
int GammaCorrect(Bitmap& b, int gamma);
// Pixels whose intensity lies from low to high (0 to 255) become white, the
// others black.
int IntensityDetect(Bitmap& b, int low, int high);
int HistoEqualize(Bitmap& b);
int StretchIntensity(Bitmap& b);
// 2 to 64 levels per channel.
int Posterize(Bitmap& b, int levels);
// A one-bit halftone: type 1 for the screen (fine cells), 0 for print
// (coarse cells); the screen turned by `degrees`.
int Halftone(Bitmap& b, int type, int degrees);
// Palette flags and dither flags of a colour reduction.
enum PaletteFlag { kFixedPalette = 1, kOptimizedPalette = 2 };
enum DitherFlag { kNoDither = 0, kErrorDiffusion = 1 };
// To 1 to 8 bits (a palette of at most `colors` entries, 0: 2^bits), 16, 24 or 32.
int ColorRes(Bitmap& b, int bits, int paletteFlags, int ditherFlags, int colors);
// Every frame of the picture to one common palette (ColorRes over all).
int ColorResList(ImageDoc& doc, int bits, int paletteFlags, int ditherFlags, int colors);
int Fill(Bitmap& b, quint32 color);

// What the picture holds.
qint64 ColorCount(const Bitmap& b);
struct MinMax {
    int low = 0, high = 0;
};
MinMax MinMaxBits(const Bitmap& b);   // lowest and highest bit used by the values
MinMax MinMaxValues(const Bitmap& b);  // lowest and highest value (grey level or intensity)
// 256 counts of one channel: 0 intensity, 1 red, 2 green, 3 blue.
std::array<qint64, 256> Histogram(const Bitmap& b, int channel);

// ---------------------------------------------------------------- filters

// -1000 (blur) to 1000.
int Sharpen(Bitmap& b, int value);
// Direction in degrees (0 to 359), depth 0 to 1000.
int Emboss(Bitmap& b, int direction, int depth);
// Noise of up to `range` (0 to 1000) tenths of a percent on channel 0 (all),
// 1 red, 2 green or 3 blue; the same seed gives the same noise.
int AddNoise(Bitmap& b, int range, int channel, quint32 seed);
int Mosaic(Bitmap& b, int size);     // tiles of size × size, 2 to 64
int Average(Bitmap& b, int size);    // mean of size × size, 2 to 15
int Median(Bitmap& b, int size);     // median of size × size, 2 to 15

// The spatial filters, by family.
enum SpatialFilterCode {
    kGradientN = 0, kGradientNE, kGradientE, kGradientSE, kGradientS, kGradientSW, kGradientW, kGradientNW,
    kLaplace1 = 10, kLaplace2, kLaplace3, kLaplaceDiagonal, kLaplaceHorizontal, kLaplaceVertical,
    kSobelHorizontal = 20, kSobelVertical,
    kPrewittHorizontal = 30, kPrewittVertical,
    kShiftDiffDiagonal = 40, kShiftDiffHorizontal, kShiftDiffVertical,
    kLineHorizontal = 50, kLineVertical, kLineLeftToRight, kLineRightToLeft,
};
int SpatialFilter(Bitmap& b, int code);

// Erosion thins dark strokes, dilation thickens them.
enum BinaryFilterCode {
    kErosionOmni = 0, kErosionHorizontal, kErosionVertical, kErosionDiagonal,
    kDilationOmni = 10, kDilationHorizontal, kDilationVertical, kDilationDiagonal,
};
int BinaryFilter(Bitmap& b, int code);
// One-bit pages lose their specks (dark spots of at most 2 × 2 pixels);
// other pictures take a 3 × 3 median.
int Despeckle(Bitmap& b);

// The edges of a copy, brought out, combined back over the whole picture.
int EdgeFilter(Bitmap& b);                          // the copy's step: edges around middle grey
int CombineAddEdges(Bitmap& b, const Bitmap& edges);  // adds the edges' deviation from middle grey
// The underlay picture beneath the picture: tiled (mode 0) or stretched (1).
int Underlay(Bitmap& b, const Bitmap& under, int mode);

// ---------------------------------------------------------------- planes

// Colour models of separation and merge, with their number of planes.
enum ColorModel { kRGB = 0, kCMYK = 1, kHSV = 2, kHLS = 3, kCMY = 4 };
int PlaneCount(int model);
// The planes of a colour picture as grey pictures, in the model's order:
// RGB blue, green, red; CMYK cyan, magenta, yellow, black; HSV hue,
// saturation, value; HLS hue, lightness, saturation; CMY cyan, magenta,
// yellow. The hue models keep 16 bits of grey so that a merge gives the
// colours back within one level.
int ColorSeparate(const Bitmap& b, int model, QList<Bitmap>& planes);
// One colour picture from the plane slots (of one size; 8- or 16-bit grey
// or any picture, taken as its intensity).
int ColorMerge(const std::array<Bitmap, 4>& planes, int model, Bitmap& out);

}  // namespace orv::imaging
