#pragma once
// Writing pictures to files in the formats the image tools offer: TIFF
// without compression, with LZW, or Group 4 (one bit), also with several
// pages and with a stamp (a reduced copy of the first page stored with it);
// PNG, JPEG and BMP. A file is written beside its place and put there only
// when complete: a failed write leaves what was there before.
#include <QList>
#include <QString>

#include "ImageDoc.h"

namespace orv::imaging {

enum SaveFormat {
    kSaveTiff = 1,      // TIFF, no compression
    kSaveTiffLzw = 2,   // TIFF, LZW
    kSaveTiffG4 = 3,    // TIFF, CCITT Group 4: always one bit
    kSavePng = 4,
    kSaveJpeg = 5,
    kSaveBmp = 6,
};

struct SaveOptions {
    int format = kSaveTiffLzw;
    int bits = 0;          // bits per pixel written: 0 as each page is; 1, 4, 8, 16, 24 or 32
    int quality = 2;       // quality factor, 2 (best) to 255 (smallest); JPEG only
    bool multipage = false;  // every page (TIFF), else the shown one
    bool stamp = false;      // TIFF only: a reduced copy of the first page
    int stampWidth = 64;
    int stampHeight = 64;
    int stampBits = 24;      // 8 (grey) or 24
};

// The formats by name, for the save dialog, in the order offered.
struct SaveFormatName {
    int format;
    const char* name;
};
QList<SaveFormatName> SaveFormats();
bool IsTiffFormat(int format);
// The depths a format can hold.
QList<int> FormatBits(int format);

// The picture at another depth for writing (0 keeps it).
int ToDepth(const Bitmap& in, int bits, Bitmap& out);

// Whether a save writes every page it is given: only a TIFF format with the
// multi-page choice does; every other writes one page (the first given).
bool WritesEveryPage(const SaveOptions& options);

// Writes `pages` (or only the first when WritesEveryPage is false) to `path`.
int SaveImage(const QString& path, const QList<Bitmap>& pages, const SaveOptions& options);

}  // namespace orv::imaging
