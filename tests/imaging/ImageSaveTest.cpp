// Writing pictures: a round trip per format and depth, several pages, the
// stamp as a reduced copy beside the first page, and a write that fails
// half-way leaving the old file whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <tiffio.h>

#include "imaging/ScanFiling.h"
#include "imaging/TiffSamples.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/ImageWriter.h"
#include "platform/imaging/ImagingErrors.h"

namespace orv::test {

using namespace imaging;

namespace {

// Red grows with x (x * 6), green with y (y * 8) and blue stays at 100, so a lossless round trip
// can be checked pixel by pixel.
Bitmap colourPicture() {
    QImage c(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) c.setPixel(x, y, qRgb(x * 6, y * 8, 100));
    return Bitmap::from(c);
}

Bitmap greyPicture() {
    QImage g(40, 30, QImage::Format_Grayscale8);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) g.scanLine(y)[x] = uchar(x * 6 + y);
    return Bitmap::from(g);
}

// On a load failure the EXPECT records it and an empty Bitmap comes back, so the calling test
// continues and fails on its own checks. page is the page asked for, as in read(path, 3) below.
Bitmap read(const QString& path, int page = 1) {
    QList<QImage> pages;
    EXPECT_EQ(LoadPages(path, page, 1, pages), kOk) << path.toStdString();
    return pages.isEmpty() ? Bitmap() : Bitmap::from(pages.first());
}

// Alpha is forced to opaque on both sides, so only RGB is compared. This lets a page read back in
// another pixel format still count as the same.
bool samePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) | 0xff000000u) != (b.pixel(x, y) | 0xff000000u)) return false;
    return true;
}

}  // namespace

TEST(ImageSave, EveryFormatReadsBackAtItsDepth) {
    QTemporaryDir dir;
    // The 16-bit grey picture is converted by Grayscale, and the palette picture is reduced to 8
    // bits with an optimized palette and no dithering; both conversions must succeed before any
    // case runs.
    const Bitmap page = Bitmap::from(MakePage(120, 90, 2));
    Bitmap sixteen = greyPicture();
    ASSERT_EQ(Grayscale(sixteen, 16), kOk);
    Bitmap palette = colourPicture();
    ASSERT_EQ(ColorRes(palette, 8, kOptimizedPalette, kNoDither, 0), kOk);
    // Each case gives the bits asked for and the bits expected on reading back. Group 4 writes one
    // bit even when 8 are asked, and JPEG and colour-to-grey change pixels, so those cases skip
    // the exact comparison. compression is the TIFF tag expected, or -1 for other formats.
    struct Case {
        const char* name;
        Bitmap picture;
        int format, bits;
        int readBits;
        int compression;   // TIFF only, else -1
        bool exact;
    } cases[] = {
        {"page, TIFF without compression", page, kSaveTiff, 1, 1, COMPRESSION_NONE, true},
        {"page, TIFF LZW", page, kSaveTiffLzw, 1, 1, COMPRESSION_LZW, true},
        {"page, Group 4 stays one bit", page, kSaveTiffG4, 1, 1, COMPRESSION_CCITTFAX4, true},
        {"grey asked of Group 4 is written one bit", greyPicture(), kSaveTiffG4, 8, 1, COMPRESSION_CCITTFAX4, false},
        {"grey, TIFF LZW", greyPicture(), kSaveTiffLzw, 8, 8, COMPRESSION_LZW, true},
        {"16-bit grey, TIFF", sixteen, kSaveTiff, 16, 16, COMPRESSION_NONE, true},
        {"palette, TIFF LZW", palette, kSaveTiffLzw, 8, 8, COMPRESSION_LZW, true},
        {"colour, TIFF LZW", colourPicture(), kSaveTiffLzw, 24, 24, COMPRESSION_LZW, true},
        {"colour made grey, TIFF", colourPicture(), kSaveTiff, 8, 8, COMPRESSION_NONE, false},
        {"page, PNG", page, kSavePng, 1, 1, -1, true},
        {"colour, PNG", colourPicture(), kSavePng, 24, 24, -1, true},
        {"colour, BMP", colourPicture(), kSaveBmp, 24, 24, -1, true},
        {"grey, JPEG", greyPicture(), kSaveJpeg, 8, 8, -1, false},
        {"colour, JPEG", colourPicture(), kSaveJpeg, 24, 24, -1, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes its own file, f0, f1 and so on, so no case reads another's output.
        const QString path = dir.filePath(QStringLiteral("f%1").arg(n++));
        imaging::SaveOptions o;
        o.format = c.format;
        o.bits = c.bits;
        ASSERT_EQ(SaveImage(path, {c.picture}, o), kOk);
        const Bitmap back = read(path);
        EXPECT_EQ(back.image.size(), c.picture.image.size());
        EXPECT_EQ(back.bits, c.readBits);
        if (c.compression >= 0) {
            EXPECT_EQ(ReadTags(path).compression, c.compression);
        }
        if (c.exact) {
            EXPECT_TRUE(samePixels(back.image, c.picture.image));
        }
        // Writing goes through a ".orvtmp" file beside the target, and that file must be gone once
        // the save succeeds.
        EXPECT_FALSE(QFile::exists(path + ".orvtmp"));
    }
    // A depth the format cannot hold is refused before anything is written.
    imaging::SaveOptions jpeg1;
    jpeg1.format = kSaveJpeg;
    jpeg1.bits = 1;
    // JPEG cannot hold 1 bit, so SaveImage returns kInvalidBits and no file appears.
    EXPECT_EQ(SaveImage(dir.filePath("x.jpg"), {page}, jpeg1), kInvalidBits);
    EXPECT_FALSE(QFile::exists(dir.filePath("x.jpg")));
}

TEST(ImageSave, PagesAndTheStampOfAMultiPageTiff) {
    QTemporaryDir dir;
    const QString path = dir.filePath("three.tif");
    const QList<Bitmap> pages = {Bitmap::from(MakePage(100, 80, 1)), Bitmap::from(MakePage(110, 80, 2)),
                                 Bitmap::from(MakePage(120, 80, 3))};
    imaging::SaveOptions o;
    o.format = kSaveTiffG4;
    o.multipage = true;
    o.stamp = true;
    o.stampWidth = 40;
    o.stampHeight = 30;
    o.stampBits = 8;
    // Three Group 4 pages 100, 110 and 120 wide. ReadFileInfo asked about page 3 reports width
    // 120, which shows the info belongs to the page asked for. The 8-bit stamp reads back as
    // Grayscale8 at 40 × 30.
    ASSERT_EQ(SaveImage(path, pages, o), kOk);
    FileInfo info;
    ASSERT_EQ(ReadFileInfo(path, 3, info), kOk);
    EXPECT_EQ(info.pageCount, 3);
    EXPECT_EQ(info.width, 120);
    EXPECT_TRUE(samePixels(read(path, 3).image, pages[2].image));
    QImage stamp;
    ASSERT_EQ(ReadStamp(path, stamp), kOk);
    EXPECT_EQ(stamp.size(), QSize(40, 30));
    EXPECT_EQ(stamp.format(), QImage::Format_Grayscale8);

    // Without multipage only the page given first is written; no stamp, none read.
    const QString one = dir.filePath("one.tif");
    imaging::SaveOptions single;
    single.format = kSaveTiffLzw;
    // Without multipage only the first of the three pages is written and no stamp is added, so
    // ReadStamp reports kStampNotFound.
    ASSERT_EQ(SaveImage(one, pages, single), kOk);
    ASSERT_EQ(ReadFileInfo(one, 1, info), kOk);
    EXPECT_EQ(info.pageCount, 1);
    EXPECT_EQ(ReadStamp(one, stamp), kStampNotFound);

    // The scan commands' one-bit page with the save dialog's stamp.
    const QString scanned = dir.filePath("scan.tif");
    imaging::SaveOptions last;
    last.stamp = true;
    last.stampWidth = last.stampHeight = 32;
    last.stampBits = 24;
    // The options set only the stamp, yet the checked page is written with Group 4. The 24-bit
    // stamp reads back at 32 × 32.
    ASSERT_EQ(WriteCheckedPage(scanned, MakePage(300, 200, 4), last), kOk);
    EXPECT_EQ(ReadTags(scanned).compression, COMPRESSION_CCITTFAX4);
    ASSERT_EQ(ReadStamp(scanned, stamp), kOk);
    EXPECT_EQ(stamp.size(), QSize(32, 32));
}

TEST(ImageSave, AWriteFailingHalfWayLeavesTheOldFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("page.tif");
    WriteG4Pages(path, {MakePage(200, 150, 5)});
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The second page cannot be written: the first already was, beside the file.
    imaging::SaveOptions o;
    o.format = kSaveTiffLzw;
    o.multipage = true;
    // The valid first page is written to the temporary file, then the empty Bitmap fails with
    // kInvalidParameter. The old file's bytes stay the same, and page.tif is the only file left in
    // the folder.
    EXPECT_EQ(SaveImage(path, {Bitmap::from(MakePage(300, 300, 6)), Bitmap()}, o), kInvalidParameter);
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"page.tif"});
    // A folder that is not there: nothing written, the code says so.
    EXPECT_EQ(SaveImage(dir.filePath("none/page.tif"), {Bitmap::from(MakePage(10, 10))}, o), kCannotOpen);
    imaging::SaveOptions png;
    png.format = kSavePng;
    EXPECT_EQ(SaveImage(dir.filePath("none/page.png"), {Bitmap::from(MakePage(10, 10))}, png), kCannotOpen);
}

}  // namespace orv::test
