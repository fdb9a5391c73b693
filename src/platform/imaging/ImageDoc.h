#pragma once
// The image an image window holds: its frames (the pages of a multi-page
// file, or the frames of an animation), each a picture with the depth the
// program reports for it; the selection region of the shown frame; four
// colour-plane slots from which a colour image is merged; and the animation
// settings. No widgets: the display control owns one and paints it.
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <array>

namespace orv::imaging {

// One picture and its depth. How each depth is held:
//   1          Format_Mono (two colours, any table)
//   2 to 8     Format_Indexed8, at most 2^bits colours
//   8 grey     Format_Grayscale8
//   12 grey    Format_Grayscale16 holding 0 to 4095
//   16 grey    Format_Grayscale16
//   16         Format_RGB555 (32K colours)
//   24         Format_RGB32
//   32         Format_ARGB32
struct Bitmap {
    QImage image;
    int bits = 0;       // 0: no picture
    bool grey = false;  // greyscale pixels (8, 12 or 16 bits)

    // The picture with the depth its format tells (an Indexed8 picture of at
    // most 16 colours counts 4 bits); other formats are converted to the
    // nearest one above.
    static Bitmap from(const QImage& image);
    // A picture of this depth, every pixel white: 0 is 8-bit grey, 12 grey,
    // 16 the 32K colours.
    static Bitmap create(int width, int height, int bits);

    bool isNull() const { return image.isNull(); }
    int width() const { return image.width(); }
    int height() const { return image.height(); }
    // The largest value a grey pixel holds: 255, 4095 or 65535.
    int greyMax() const { return bits == 12 ? 4095 : bits == 16 ? 65535 : 255; }
};

// The playback settings of an animation.
struct Animation {
    bool enable = false;        // playing
    bool loop = false;
    quint32 backColor = 0;      // RGB as 0x00BBGGRR; with bit 24 set, an entry of the palette
    int width = 0;
    int height = 0;
    int bitsPerPixel = 24;
    QList<QRgb> palette;        // the animation's colour table
};

class ImageDoc {
public:
    QList<Bitmap> frames;
    int index = 0;                    // the frame shown
    std::array<Bitmap, 4> planes;     // colour-plane slots 0 to 3
    QPainterPath region;              // selection region of the shown frame (image coordinates)
    Animation animation;

    bool isEmpty() const { return frames.isEmpty(); }
    const Bitmap& bitmap() const;
    Bitmap& bitmap();
};

// A colour as the program stores it (0x00BBGGRR) and back.
inline quint32 ColorValue(QRgb c) { return quint32(qRed(c)) | quint32(qGreen(c)) << 8 | quint32(qBlue(c)) << 16; }
inline QRgb RgbOf(quint32 v) { return qRgb(int(v & 0xff), int(v >> 8 & 0xff), int(v >> 16 & 0xff)); }

}  // namespace orv::imaging
