/*
 * Draws a white, one-bit, 300 dpi letter page pixel by pixel, with sixty rows of black six-pixel
 * bars 48 pixels apart, each row's length varied by the seed.
 */
#include "LetterPage.h"

namespace orv::bench {

QImage LetterPage(int seed) {
    QImage img(2550, 3300, QImage::Format_Mono);
    img.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    img.fill(0);
    img.setDotsPerMeterX(11811);   // 300 dpi
    img.setDotsPerMeterY(11811);
    for (int line = 0; line < 60; ++line) {
        const int y0 = 200 + line * 48;
        const int len = 1200 + ((line * 37 + seed * 11) % 900);
        for (int y = y0; y < y0 + 22; ++y) {
            uchar* row = img.scanLine(y);
            for (int x = 250; x < 250 + len; x += 9)   // letters and the gaps between them
                for (int k = 0; k < 6; ++k) row[(x + k) / 8] |= uchar(0x80 >> ((x + k) % 8));
        }
    }
    return img;
}

}  // namespace orv::bench
