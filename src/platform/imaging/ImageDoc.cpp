/*
 * Maps a picture to the depth the program reports for it, and creates blank pictures of a given
 * depth. from() converts any Qt format to one of the few formats listed in ImageDoc.h, and
 * create() builds one of those formats filled with white. ImageDoc's accessors give the shown
 * frame, or an empty Bitmap when there are no frames.
 */
#include "ImageDoc.h"

namespace orv::imaging {

Bitmap Bitmap::from(const QImage& image) {
    Bitmap b;
    if (image.isNull()) return b;
    switch (image.format()) {
    case QImage::Format_Mono:
        b.image = image;
        b.bits = 1;
        break;
    case QImage::Format_MonoLSB:
        // Converted so that every 1-bit picture uses the same bit order.
        b.image = image.convertToFormat(QImage::Format_Mono);
        b.bits = 1;
        break;
    case QImage::Format_Indexed8:
        b.image = image;
        // An indexed picture of up to 16 colours counts as 4 bits, and a larger one as 8.
        b.bits = image.colorCount() <= 16 ? 4 : 8;
        break;
    case QImage::Format_Grayscale8:
    // A picture holding only alpha is taken as 8-bit grey.
    case QImage::Format_Alpha8:
        b.image = image.convertToFormat(QImage::Format_Grayscale8);
        b.bits = 8;
        b.grey = true;
        break;
    case QImage::Format_Grayscale16:
        b.image = image;
        b.bits = 16;
        b.grey = true;
        break;
    case QImage::Format_RGB555:
    case QImage::Format_RGB16:
    case QImage::Format_RGB444:
        b.image = image.convertToFormat(QImage::Format_RGB555);
        b.bits = 16;
        break;
    case QImage::Format_RGB32:
        b.image = image;
        b.bits = 24;
        break;
    case QImage::Format_ARGB32:
        b.image = image;
        b.bits = 32;
        break;
    default:
        if (image.hasAlphaChannel()) {
            b.image = image.convertToFormat(QImage::Format_ARGB32);
            b.bits = 32;
        } else {
            b.image = image.convertToFormat(QImage::Format_RGB32);
            b.bits = 24;
        }
        break;
    }
    return b;
}

Bitmap Bitmap::create(int width, int height, int bits) {
    Bitmap b;
    if (width < 1 || height < 1) return b;
    switch (bits) {
    case 1:
        b.image = QImage(width, height, QImage::Format_Mono);
        // Index 0 is white, so filling with 0 gives a white page.
        b.image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        b.image.fill(0);
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8: {
        // A grey ramp of 2^bits entries; white is the last.
        b.image = QImage(width, height, QImage::Format_Indexed8);
        const int n = 1 << bits;
        QList<QRgb> table;
        for (int i = 0; i < n; ++i) {
            // For bits 2, n is 4 and the table is 0, 85, 170, 255; filling with the last index, n
            // − 1, makes every pixel white.
            const int g = i * 255 / (n - 1);
            table << qRgb(g, g, g);
        }
        b.image.setColorTable(table);
        b.image.fill(uint(n - 1));
        break;
    }
    case 0:
        b.image = QImage(width, height, QImage::Format_Grayscale8);
        b.image.fill(Qt::white);
        b.grey = true;
        // Depth 0 is recorded as 8-bit grey.
        bits = 8;
        break;
    case 12:
        b.image = QImage(width, height, QImage::Format_Grayscale16);
        // Guarded because a failed allocation leaves no scan lines to write into; 4095 is the
        // white of 12-bit grey.
        if (!b.image.isNull())
            for (int y = 0; y < height; ++y) {
                auto* line = reinterpret_cast<quint16*>(b.image.scanLine(y));
                std::fill(line, line + width, quint16(4095));
            }
        b.grey = true;
        break;
    case 16:
        b.image = QImage(width, height, QImage::Format_RGB555);
        b.image.fill(Qt::white);
        break;
    case 24:
        b.image = QImage(width, height, QImage::Format_RGB32);
        b.image.fill(Qt::white);
        break;
    case 32:
        b.image = QImage(width, height, QImage::Format_ARGB32);
        b.image.fill(Qt::white);
        break;
    // Any other depth gives a null Bitmap.
    default: return Bitmap();
    }
    // Catches an allocation that failed, such as an oversized page, and returns a null Bitmap with
    // bits 0.
    if (b.image.isNull()) return Bitmap();
    b.bits = bits;
    return b;
}

const Bitmap& ImageDoc::bitmap() const {
    static const Bitmap none;
    // index is used as stored, so it must be within frames whenever there are frames.
    return frames.isEmpty() ? none : frames.at(index);
}

Bitmap& ImageDoc::bitmap() {
    static Bitmap none;
    if (frames.isEmpty()) {
        // Reset on each empty call, because a caller may have written to the shared empty Bitmap
        // last time.
        none = Bitmap();
        return none;
    }
    return frames[index];
}

}  // namespace orv::imaging
