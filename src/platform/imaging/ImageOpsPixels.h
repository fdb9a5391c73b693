#pragma once
// Pixel access shared by the image operations: a picture taken apart into
// channels of 16-bit samples (one channel of grey, or red, green and blue),
// worked on by plain loops and put together again in the depth class it came
// from. Only the imaging layer's own files include this.
#include <QImage>
#include <vector>

#include "ImageDoc.h"

namespace orv::imaging::px {

struct Channels {
    int width = 0, height = 0;
    int max = 255;                      // the largest sample: 255, 4095 or 65535
    std::vector<std::vector<quint16>> c;  // 1 (grey) or 3 (red, green, blue) channels, row by row
    QImage alpha;                       // the alpha of a 32-bit picture, kept aside

    bool grey() const { return c.size() == 1; }
    quint16* row(int ch, int y) { return c[size_t(ch)].data() + size_t(y) * size_t(width); }
    const quint16* row(int ch, int y) const { return c[size_t(ch)].data() + size_t(y) * size_t(width); }
    quint16& at(int ch, int x, int y) { return c[size_t(ch)][size_t(y) * size_t(width) + size_t(x)]; }
    quint16 at(int ch, int x, int y) const { return c[size_t(ch)][size_t(y) * size_t(width) + size_t(x)]; }
};

// True when every colour of a palette picture is a grey.
bool GreyPalette(const QImage& image);
// The picture's channels: one of grey for one-bit, grey palettes and grey
// pictures; three otherwise. False when the picture is null or too large.
bool Split(const Bitmap& b, Channels& out);
// Whether a picture of this depth splits into one grey channel.
bool SplitsGrey(const Bitmap& b);
// Back into a picture: grey 8, 12 or 16 bits by `max`; colour in the depth
// class of `like` (16 bits as 32K colours, 32 with its alpha, else 24).
Bitmap Join(const Channels& ch, const Bitmap& like);

// The picture as 8-bit grey (12 and 16 bits scaled down), and as 32-bit RGB.
QImage Grey8(const Bitmap& b);
QImage Rgb32(const Bitmap& b);
// An 8-bit grey picture with only black and white, as one bit.
QImage MonoOf(const QImage& grey8, int threshold = 128);

// The palette entry nearest to a colour.
int NearestEntry(const QList<QRgb>& table, QRgb c);

// The intensity (0 to 255) of a colour.
inline int Intensity(QRgb c) { return qGray(c); }

inline int Clamp(int v, int hi) { return v < 0 ? 0 : v > hi ? hi : v; }

}  // namespace orv::imaging::px
