#pragma once
// Page images that the imaging tests write for themselves.
#include <QImage>
#include <QList>
#include <QString>

namespace orv::test {

// A white one-bit page with black bars and blocks that differ by `seed`.
QImage MakePage(int width, int height, int seed = 0);
// Writes pages as a Group 4 TIFF through the imaging layer; fails the test when it cannot.
void WriteG4Pages(const QString& path, const QList<QImage>& pages);
// An LZW-compressed 8-bit greyscale TIFF written with libtiff.
void WriteLzwGray(const QString& path, int width, int height);
// A one-bit TIFF whose header and directory are whole but whose strip data
// stops short: its information reads, its pixels do not.
void WriteTruncatedTiff(const QString& path, int width = 64, int height = 64);
// The TIFF tags a page was written with.
struct TiffTags {
    int compression = -1;
    int bitsPerSample = -1;
    int samplesPerPixel = -1;
    int photometric = -1;
    int pages = 0;
};
TiffTags ReadTags(const QString& path);

}  // namespace orv::test
