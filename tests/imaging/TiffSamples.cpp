/*
 * Builds sample images and TIFF files for the imaging tests and reads back what was written.
 * MakePage draws a one-bit page in memory, and WriteG4Pages hands such pages to the imaging
 * layer's Group 4 writer. WriteLzwGray writes its file directly through libtiff, and
 * WriteTruncatedTiff assembles the bytes of a file by hand. ReadTags reopens any of these files
 * with libtiff, so a test can compare the stored tags and page count with what it asked for. The
 * writers report failure through gtest assertions, which return only from the helper itself and
 * not from the calling test.
 */
#include "TiffSamples.h"

#include <QFile>
#include <gtest/gtest.h>
#include <tiffio.h>

#include "platform/imaging/ImageFiles.h"

namespace orv::test {

QImage MakePage(int width, int height, int seed) {
    QImage img(width, height, QImage::Format_Mono);
    // Index 0 is white and index 1 is black, so fill(0) gives a white page and every bit the bars
    // set draws black.
    img.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    img.fill(0);
    // Black where a set bit is: a bar from x0 to x1 on rows y0 to y1.
    auto bar = [&](int x0, int y0, int x1, int y1) {
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
            uchar* row = img.scanLine(y);
            // Format_Mono keeps the leftmost pixel in the high bit: x 10 sets mask 0x20 in byte 1.
            // The clamps keep bars that run past an edge inside the image.
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) row[x >> 3] |= uchar(0x80 >> (x & 7));
        }
    };
    // Lines of "text": bars of varying length.
    for (int y = height / 20, i = 0; y < height - height / 20; y += std::max(4, height / 40), ++i)
        bar(width / 12, y, width / 12 + (width * (5 + (i * 7 + seed) % 6)) / 12, y + std::max(1, height / 120));
    // One solid block, a sixth of the width wide and an eighth of the height tall, is moved right
    // by seed % 7 pixels, so pages with different seeds differ.
    bar(width / 2 + seed % 7, height / 3, width / 2 + seed % 7 + width / 6, height / 3 + height / 8);
    return img;
}

void WriteG4Pages(const QString& path, const QList<QImage>& pages) {
    // SaveG4 must return 0. The path goes into the failure message.
    ASSERT_EQ(imaging::SaveG4(path, pages), 0) << path.toStdString();
}

void WriteLzwGray(const QString& path, int width, int height) {
    TIFF* t = TIFFOpen(QFile::encodeName(path).constData(), "w");
    ASSERT_NE(t, nullptr);
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
    TIFFSetField(t, TIFFTAG_COMPRESSION, uint16_t(COMPRESSION_LZW));
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_MINISBLACK));
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, uint32_t(16));
    std::vector<unsigned char> row(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        // Every row is the same ramp, from 0 at the left edge to 255 at the right. The max keeps a
        // one-pixel-wide image from dividing by zero.
        for (int x = 0; x < width; ++x) row[size_t(x)] = uchar((x * 255) / std::max(1, width - 1));
        ASSERT_GE(TIFFWriteScanline(t, row.data(), uint32_t(y), 0), 0);
    }
    TIFFClose(t);
}

void WriteTruncatedTiff(const QString& path, int width, int height) {
    // Little-endian header, the directory at offset 8, the strip after it.
    const int rowBytes = (width + 7) / 8;
    const quint32 stripBytes = quint32(rowBytes * height);
    const int entries = 9;
    // The 8-byte header, the 2-byte entry count, nine 12-byte entries and the 4-byte
    // next-directory offset add up to 122, where the strip starts.
    const quint32 dataAt = 8 + 2 + entries * 12 + 4;
    QByteArray b("II*\0", 4);
    auto u16 = [&](quint16 v) { b.append(char(v & 0xff)).append(char(v >> 8)); };
    auto u32 = [&](quint32 v) { u16(quint16(v & 0xffff)); u16(quint16(v >> 16)); };
    u32(8);
    u16(entries);
    auto entry = [&](quint16 tag, quint16 type, quint32 value) {
        u16(tag);
        u16(type);
        u32(1);
        // A SHORT value fills the first two bytes of the 4-byte value field, followed by two zero
        // bytes; a LONG value fills all four. Width and height go in as SHORTs, so they must fit
        // in 16 bits.
        if (type == 3) { u16(quint16(value)); u16(0); }
        else u32(value);
    };
    // Entries go in ascending tag order, as TIFF directories require: width, length, bits per
    // sample 1, compression, photometric, strip offset, samples per pixel, rows per strip set to
    // the full height (one strip) and strip byte count.
    entry(256, 3, quint32(width));
    entry(257, 3, quint32(height));
    entry(258, 3, 1);
    entry(259, 3, 1);
    entry(262, 3, 0);
    entry(273, 4, dataAt);
    entry(277, 3, 1);
    entry(278, 3, quint32(height));
    entry(279, 4, stripBytes);
    // A zero next-directory offset ends the chain after one page.
    u32(0);
    // For 64x64 the rows are 8 bytes each, so 512 strip bytes are declared and 102 are written.
    b.append(QByteArray(int(stripBytes / 5), '\x0f'));   // a fifth of the strip
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

TiffTags ReadTags(const QString& path) {
    TiffTags tags;
    TIFF* t = TIFFOpen(QFile::encodeName(path).constData(), "r");
    // A file that cannot be opened gives the defaults: -1 for every tag and 0 pages.
    if (!t) return tags;
    uint16_t c = 0, bps = 0, spp = 0, ph = 0;
    if (TIFFGetField(t, TIFFTAG_COMPRESSION, &c)) tags.compression = c;
    if (TIFFGetField(t, TIFFTAG_BITSPERSAMPLE, &bps)) tags.bitsPerSample = bps;
    // The defaulted read reports libtiff's default of 1 when the tag is absent. The other tags
    // stay -1 when absent.
    if (TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &spp)) tags.samplesPerPixel = spp;
    if (TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &ph)) tags.photometric = ph;
    // The tags come from the first directory only; the page count covers every directory.
    tags.pages = int(TIFFNumberOfDirectories(t));
    TIFFClose(t);
    return tags;
}

}  // namespace orv::test
