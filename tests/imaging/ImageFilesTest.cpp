// The imaging layer on real files: Group 4 pages written and read back,
// information read from the header alone, multi-page files, other formats,
// the error texts, progress that abandons a load, greyscale and resampling.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "imaging/TiffSamples.h"
#include "platform/imaging/ImageControl.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/imaging/ImagingErrors.h"

using namespace orv;
using namespace orv::imaging;

namespace {

// Each test writes into a temporary folder of its own, which is removed together with the fixture.
class ImageFilesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.path() + '/' + name; }
};

// Black pixels as a set of greys, compared page against page.
bool samePixels(const QImage& a, const QImage& b) {
    // Sizes are compared first, so the row loop below can read the same width from both images.
    if (a.size() != b.size()) return false;
    // Both images are turned into 8-bit grey, so a one-bit page compares byte for byte with its
    // original; only width bytes per row are compared, which leaves out row padding.
    const QImage ga = ToGray8(a), gb = ToGray8(b);
    for (int y = 0; y < ga.height(); ++y)
        if (std::memcmp(ga.constScanLine(y), gb.constScanLine(y), size_t(ga.width())) != 0) return false;
    return true;
}

TEST_F(ImageFilesTest, Group4PageIsWrittenAsOneBitCompressionFourAndReadsBackUnchanged) {
    const QImage page = test::MakePage(2550, 3300, 3);
    test::WriteG4Pages(path("p.tif"), {page});

    const test::TiffTags tags = test::ReadTags(path("p.tif"));
    // 4 is the TIFF compression code for CCITT Group 4, so the page is stored as one bit per pixel
    // in a single sample.
    EXPECT_EQ(tags.compression, 4);
    EXPECT_EQ(tags.bitsPerSample, 1);
    EXPECT_EQ(tags.samplesPerPixel, 1);
    EXPECT_EQ(tags.photometric, 0);   // min-is-white: black ink is a set bit

    QList<QImage> back;
    // A return of 0 means success, and a one-bit page loads back as Format_Mono.
    ASSERT_EQ(LoadPages(path("p.tif"), 1, 1, back), 0);
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0].format(), QImage::Format_Mono);
    EXPECT_TRUE(samePixels(back[0], page));
    // Black stays black: the first bar's pixel and a white margin.
    EXPECT_EQ(qGray(back[0].pixel(2550 / 12 + 2, 3300 / 20)), 0);
    EXPECT_EQ(qGray(back[0].pixel(2, 2)), 255);
}

// Row 5 is grey 30 for x below 20 on a ground of 200; after a Group 4 save (3,5) reads black and
// (30,5) reads white, so the threshold lies between 30 and 200.
TEST_F(ImageFilesTest, GreyAndColourPagesAreThresholdedWhenSavedAsGroup4) {
    QImage grey(40, 20, QImage::Format_Grayscale8);
    grey.fill(200);
    for (int x = 0; x < 20; ++x) grey.setPixel(x, 5, qRgb(30, 30, 30));
    test::WriteG4Pages(path("g.tif"), {grey});
    QList<QImage> back;
    ASSERT_EQ(LoadPages(path("g.tif"), 1, 1, back), 0);
    EXPECT_EQ(qGray(back[0].pixel(3, 5)), 0);
    EXPECT_EQ(qGray(back[0].pixel(30, 5)), 255);
}

TEST_F(ImageFilesTest, InformationComesFromTheHeaderWithoutDecodingThePixels) {
    // The strip data stops short: only a decode can notice.
    test::WriteTruncatedTiff(path("cut.tif"), 64, 48);
    FileInfo info;
    // The header read succeeds on the truncated file, while the full load fails with kReadError
    // and leaves the list empty.
    ASSERT_EQ(ReadFileInfo(path("cut.tif"), 1, info), 0);
    EXPECT_EQ(info.width, 64);
    EXPECT_EQ(info.height, 48);
    EXPECT_EQ(info.bitsPerPixel, 1);
    EXPECT_EQ(info.pageCount, 1);

    QList<QImage> pages;
    EXPECT_EQ(LoadPages(path("cut.tif"), 1, 1, pages), kReadError);
    EXPECT_TRUE(pages.isEmpty());
}

TEST_F(ImageFilesTest, MultiPageFileCountsItsPagesAndGivesEachItsOwnSize) {
    test::WriteG4Pages(path("three.tif"), {test::MakePage(300, 400, 1), test::MakePage(320, 410, 2),
                                           test::MakePage(340, 420, 3)});
    EXPECT_EQ(test::ReadTags(path("three.tif")).pages, 3);
    FileInfo info;
    ASSERT_EQ(ReadFileInfo(path("three.tif"), 2, info), 0);
    EXPECT_EQ(info.pageCount, 3);
    EXPECT_EQ(info.width, 320);
    // Page numbers count from 1: 2 selects the 320-wide page, and 4 is past the third page, so the
    // call is refused.
    EXPECT_EQ(ReadFileInfo(path("three.tif"), 0, info), 0);   // below 1 counts as page 1
    EXPECT_EQ(info.width, 300);
    EXPECT_EQ(ReadFileInfo(path("three.tif"), 4, info), kInvalidParameter);

    QList<QImage> pages;
    // The second load starts at page 2 and replaces the list's contents, so it now holds 2 pages
    // rather than 3 + 2.
    ASSERT_EQ(LoadPages(path("three.tif"), 1, -1, pages), 0);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[2].size(), QSize(340, 420));
    ASSERT_EQ(LoadPages(path("three.tif"), 2, -1, pages), 0);
    EXPECT_EQ(pages.size(), 2);
}

TEST_F(ImageFilesTest, LzwGreyTiffAndOtherFormatsLoad) {
    test::WriteLzwGray(path("lzw.tif"), 120, 50);
    QList<QImage> pages;
    // The LZW grey file keeps Format_Grayscale8 and is not thresholded; at row 10 it reads 0 at
    // the left edge and 255 at the right edge.
    ASSERT_EQ(LoadPages(path("lzw.tif"), 1, 1, pages), 0);
    EXPECT_EQ(pages[0].format(), QImage::Format_Grayscale8);
    EXPECT_EQ(qGray(pages[0].pixel(119, 10)), 255);
    EXPECT_EQ(qGray(pages[0].pixel(0, 10)), 0);

    QImage png(30, 20, QImage::Format_RGB32);
    png.fill(Qt::red);
    ASSERT_TRUE(png.save(path("page.png")));
    FileInfo info;
    // Files that are not TIFF also report their size, with a page count of 1.
    ASSERT_EQ(ReadFileInfo(path("page.png"), 1, info), 0);
    EXPECT_EQ(info.width, 30);
    EXPECT_EQ(info.pageCount, 1);
    ASSERT_EQ(LoadPages(path("page.png"), 1, 1, pages), 0);
    EXPECT_EQ(pages[0].size(), QSize(30, 20));
}

TEST_F(ImageFilesTest, FilesThatAreNoImageGiveTheirCodes) {
    QFile f(path("notes.tif"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not an image at all");
    f.close();
    QDir().mkpath(path("folder.tif"));
    struct Case {
        const char* name;
        QString file;
        int code;
    } cases[] = {
        {"text named .tif", path("notes.tif"), kInvalidFormat},
        {"missing file", path("gone.tif"), kFileNotFound},
        {"empty name", QString(), kInvalidFilename},
        {"a folder", path("folder.tif"), kInvalidFilename},
    };
    // Each bad input must give the same code from the header read and from the full load.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileInfo info;
        EXPECT_EQ(ReadFileInfo(c.file, 1, info), c.code);
        QList<QImage> pages;
        EXPECT_EQ(LoadPages(c.file, 1, 1, pages), c.code);
    }
}

TEST(ImagingErrors, TextsOfTheCodes) {
    struct Case {
        int code;
        const char* text;
    } cases[] = {
        {20000, "General failure"},
        {20001, "Not enough memory available"},
        {20003, "Not enough memory available"},
        {20009, "Invalid file format"},
        {20013, "Invalid parmameter passed"},
        {20020, ""},
        {20029, "Escape key pressed"},
        {20030, "Internal Error - Call LEAD"},
        {20045, "Internal Error - Call LEAD"},
        {20062, "Internal Error - Call LEAD"},
        {20064, "Fixed palette data not found"},
        {20066, ""},
        {20077, "Premature end-of-line code"},
        {20084, "Twain DS or DSM reported error, app shouldn't"},
        {20090, "Twain operation was cancelled"},
        {20091, ""},
        {20150, ""},
        {0, ""},
    };
    // Codes listed with an empty text, 0 among them, must give an empty string.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ErrorText(c.code), QString::fromUtf8(c.text));
    }
}

TEST_F(ImageFilesTest, ProgressReportsRiseAndAnAnswerOfFalseAbandonsTheLoad) {
    // Many strips, so that the load reports along the way.
    test::WriteLzwGray(path("lzw.tif"), 200, 400);
    QList<int> seen;
    QList<QImage> pages;
    // The callback returns true to continue; the reports begin at 0, end at 100 and never fall,
    // with at least three along the way.
    ASSERT_EQ(LoadPages(path("lzw.tif"), 1, 1, pages, [&](int p) { seen << p; return true; }), 0);
    ASSERT_GE(seen.size(), 3);
    EXPECT_EQ(seen.first(), 0);
    EXPECT_EQ(seen.last(), 100);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));

    // Answering false once the report reaches 30 abandons the load with kEscape and leaves the
    // list empty.
    EXPECT_EQ(LoadPages(path("lzw.tif"), 1, 1, pages, [](int p) { return p < 30; }), kEscape);
    EXPECT_TRUE(pages.isEmpty());
}

TEST_F(ImageFilesTest, ControlKeepsItsPageWhenALoadIsAbandonedThroughItsProgressReports) {
    test::WriteLzwGray(path("lzw.tif"), 200, 400);
    test::WriteG4Pages(path("small.tif"), {test::MakePage(50, 60)});
    ImageControl control;
    // small.tif is loaded first, so after the abandoned load the control must still hold its
    // 50-pixel-wide page.
    ASSERT_EQ(control.load(path("small.tif"), 0, 1, -1), 0);
    control.setEnableProgressEvent(true);
    QObject::connect(&control, &ImageControl::progress, [&](int p) {
        if (p >= 25) control.setEnableProgressEvent(false);   // as Esc does
    });
    EXPECT_EQ(control.load(path("lzw.tif"), 0, 1, -1), kEscape);
    EXPECT_EQ(control.bitmapWidth(), 50);
}

TEST(Resampling, SizesAndRefusals) {
    QImage grey(2550, 3300, QImage::Format_Grayscale8);
    grey.fill(255);
    for (int y = 0; y < 3300; y += 2)
        std::memset(grey.scanLine(y), 0, 2550);   // every other row black
    QImage out;
    // Each side is halved: 2550 to 1275 and 3300 to 1650.
    ASSERT_EQ(Resample(grey, 1275, 1650, out), 0);
    EXPECT_EQ(out.size(), QSize(1275, 1650));
    EXPECT_EQ(out.format(), QImage::Format_Grayscale8);
    // Smooth: two rows, black and white, average to mid grey.
    EXPECT_NEAR(qGray(out.pixel(600, 800)), 128, 2);

    QImage small(100, 100, QImage::Format_Grayscale8);
    small.fill(90);
    struct Case {
        const char* name;
        qint64 w, h;
        int code;
    } cases[] = {
        {"zero width", 0, 10, kInvalidSize},
        {"negative height", 10, -5, kInvalidSize},
        {"wider than a page may be", 40000, 10, kInvalidSize},
        {"enlarged", 300, 400, kOk},
    };
    // Zero, negative or overly wide sizes return kInvalidSize, while enlarging 100x100 to 300x400
    // is allowed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Resample(small, c.w, c.h, out), c.code);
    }
}

}  // namespace
