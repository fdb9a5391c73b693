/*
 * Compares the report's own PDF writer with Qt's PDF painter on the same twip-based pages. Each
 * test builds pages with the helpers below, has PdfPageWriter::write produce a file, often paints
 * the same pages with paintWithQt, and reads the files back with pdftotext, pdftoppm, pdffonts and
 * pdfinfo. Word boxes check placement, rendered ink checks what prints past a box, and font
 * listings and page sizes check the file itself. The writer either writes the file, reports
 * Unsupported with no file for what the standard fonts cannot show, or reports WriteFailed with
 * the path.
 */
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/report/PdfPageWriter.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/TwipMetrics.h"
#include "support/ReportKit.h"

namespace orv::report {
namespace {

// 12240 by 15840 twips at 1440 twips an inch is 8.5 by 11 inches, which pdfinfo reports as 612 x
// 792 points.
Page letter(QPageLayout::Orientation o = QPageLayout::Portrait) {
    Page p;
    p.layout = pageLayout(paperTwips(12240, 15840), o);
    return p;
}

// Text defaults to wrapped lines, the mode in which the painter breaks the text itself and, per
// the second test, clips it to its box.
Item text(const QRectF& r, const QString& t, const QFont& f, Qt::Alignment a = Qt::AlignLeft | Qt::AlignTop,
          Item::Lines lines = Item::Lines::Wrapped) {
    Item it;
    it.kind = Item::Kind::Text;
    it.rect = r;
    it.text = t;
    it.font = f;
    it.align = a;
    it.lines = lines;
    return it;
}

// The face name is what the writer maps to a standard font. In the tests below, Arial and Franklin
// Gothic Medium come out as Helvetica, Times New Roman as Times and Courier New as Courier.
QFont font(const char* face, double size, bool bold = false, bool italic = false) {
    QFont f{QString::fromLatin1(face)};
    f.setPointSizeF(size);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// The same pages painted by Qt's own PDF writer, as exportPdf did before.
void paintWithQt(const PageList& pages, const QString& path) {
    QPdfWriter w(path);
    // At 1440 dots an inch one device unit is one twip, so item rectangles paint at their twip
    // coordinates unchanged.
    w.setResolution(1440);
    w.setPageLayout(pages.at(0).layout);
    QPainter p(&w);
    for (int i = 0; i < pages.count(); ++i) {
        // The first page's layout is set before the painter opens. Each later layout is set before
        // newPage, so every page gets its own paper.
        if (i > 0) {
            w.setPageLayout(pages.at(i).layout);
            w.newPage();
        }
        paintPage(p, pages.at(i));
    }
    p.end();
}

// Words with their left and right edges and the bottom of their line box:
// the bottom stands on the baseline by the font's descent, which the
// standard fonts share with the Liberation faces to a twentieth of a point
// (the top goes by the ascent, where they differ).
struct Word {
    int page;
    QString text;
    double left, right, bottom;
};

// pdftotext -bbox prints word boxes in points. The function keeps xMin, xMax and yMax; yMin is
// dropped because the top depends on the ascent. The page counter rises at each page tag, so the
// first page is 1.
QList<Word> words(const QString& path) {
    const QString html = test::toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<Word> out;
    int page = 0;
    for (const QString& line : html.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("<page "))) ++page;
        if (const auto m = word.match(line); m.hasMatch())
            out << Word{page, m.captured(4), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()};
    }
    return out;
}

TEST(PdfPageWriter, TextLandsWhereThePainterPutsIt) {
    struct Case {
        const char* name;
        QFont font;
        Qt::Alignment align;
        QRectF rect;
        const char* text;
        bool sameDescent;   // Courier's descent differs from Liberation Mono's: left and right only
        Item::Lines lines = Item::Lines::Wrapped;
    };
    // Laid lines were already broken by the layout and placed lines print as given. Both print
    // past their box, as the next test checks.
    const auto laid = Item::Lines::Laid;
    const auto placed = Item::Lines::Placed;
    const Qt::Alignment topLeft = Qt::AlignLeft | Qt::AlignTop;
    const Case cases[] = {
        {"left, top", font("Franklin Gothic Medium", 8), topLeft, {720, 720, 3000, 200}, "Left top 12", true},
        {"right", font("Franklin Gothic Medium", 8), Qt::AlignRight | Qt::AlignTop, {720, 720, 3000, 200}, "1,234.56", true},
        {"right with trailing blanks", font("Arial", 10), Qt::AlignRight, {720, 720, 3000, 300}, "Total  ", true},
        {"centred in the middle", font("Arial", 10), Qt::AlignHCenter | Qt::AlignVCenter, {720, 720, 3000, 600},
         "Centre middle", true},
        {"bottom right", font("Arial", 10), Qt::AlignRight | Qt::AlignBottom, {720, 720, 3000, 600}, "Bottom", true},
        {"bold", font("Arial", 10, true), topLeft, {720, 720, 5000, 300}, "Bold words here", true},
        {"times italic", font("Times New Roman", 12, false, true), Qt::AlignRight, {720, 720, 6000, 300},
         "Times italic", true},
        {"courier", font("Courier New", 9), topLeft, {720, 720, 5000, 300}, "Courier 0123456789", false},
        {"courier bold italic", font("Courier New", 9, true, true), Qt::AlignRight, {720, 720, 5000, 300},
         "Courier both", false},
        {"wrapped at words", font("Arial", 10), topLeft, {720, 720, 2500, 1200},
         "A long text that has to wrap over more than one line in its narrow box", true},
        {"wrapped and centred", font("Arial", 10), Qt::AlignHCenter, {720, 720, 2000, 800},
         "Centred text that wraps onto two lines", true},
        {"wrapped after hyphens", font("Arial", 10), Qt::AlignRight, {720, 720, 1500, 800},
         "UCC-7 wraps-at-hyphens perhaps", true},
        {"line breaks", font("Arial", 10), topLeft, {720, 720, 3000, 900}, "Line one\nLine two\r\nLine three", true},
        {"a word wider than its box", font("Franklin Gothic Medium", 8), topLeft, {720, 720, 800, 400},
         "Toolongwordwithoutblanks", true},
        {"landscape", font("Arial", 10), topLeft, {9000, 720, 5000, 300}, "Far right on landscape", true},
        {"laid lines wider than their box", font("Arial", 10), topLeft, {720, 720, 1500, 500},
         "Laid out first line\nand its second", true, laid},
        {"laid lines set right", font("Arial", 10), Qt::AlignRight, {720, 720, 1500, 500},
         "Laid out first line\nsecond  ", true, laid},
        {"laid lines centred", font("Arial", 10), Qt::AlignHCenter, {720, 720, 1500, 500},
         "Laid out first line\r\nand\tsecond", true, laid},
        {"a placed line wider than its box", font("Arial", 10), topLeft, {720, 720, 1000, 230},
         "A placed line runs on", true, placed},
        {"a placed line with a break", font("Arial", 10, true), topLeft, {720, 720, 1000, 230},
         "FIRST STATE BANK\nOF ALTA\r\nND", true, placed},
    };
    PageList pages;
    for (const Case& c : cases) {
        // Each case gets its own page, and only the case named landscape turns its page, so page
        // i+1 holds case i.
        Page p = letter(QByteArray(c.name) == "landscape" ? QPageLayout::Landscape : QPageLayout::Portrait);
        p.items << text(c.rect, QString::fromLatin1(c.text), c.font, c.align, c.lines);
        pages.append(p);
    }
    QTemporaryDir dir;
    const QString qt = dir.filePath("qt.pdf"), own = dir.filePath("own.pdf");
    paintWithQt(pages, qt);
    ASSERT_EQ(PdfPageWriter::write(pages, own).outcome, PdfPageWriter::Outcome::Written);
    const QList<Word> want = words(qt), got = words(own);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        QList<Word> w, g;
        for (const Word& x : want)
            if (x.page == i + 1) w << x;
        for (const Word& x : got)
            if (x.page == i + 1) g << x;
        ASSERT_FALSE(w.isEmpty());
        // Equal word counts mean both writers broke the wrapped texts at the same words. The edges
        // must then agree within half a point, and the bottoms only where the descent matches.
        ASSERT_EQ(g.size(), w.size());
        for (int k = 0; k < w.size(); ++k) {
            SCOPED_TRACE(w[k].text.toStdString());
            EXPECT_EQ(g[k].text, w[k].text);
            EXPECT_NEAR(g[k].left, w[k].left, 0.5);
            EXPECT_NEAR(g[k].right, w[k].right, 0.5);
            if (c.sameDescent) EXPECT_NEAR(g[k].bottom, w[k].bottom, 0.5);
        }
    }
}

// The leftmost and rightmost inked columns of a file's page between two
// heights, in twips, as pdftoppm renders it (ten twips a pixel); none when
// nothing is inked there.
std::optional<std::pair<double, double>> inkSpan(const QString& path, int page, double top, double bottom) {
    // With -singlefile, pdftoppm adds .png to this root. The page number in the name keeps each
    // page's render apart.
    const QString root = path + QStringLiteral("-%1").arg(page);
    QProcess tool;
    // At 144 pixels an inch, each pixel is 1440/144 = 10 twips, so pixel row y covers twips 10y to
    // 10y+10. The -f and -l options limit the render to one page.
    tool.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-png"),
                                            QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
                                            QStringLiteral("-l"), QString::number(page), path, root});
    // A missing tool, a run past a minute or a non-zero exit gives no span, which the caller's
    // ASSERT turns into a failure.
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) return std::nullopt;
    const QImage image(root + QStringLiteral(".png"));
    std::optional<std::pair<double, double>> span;
    for (int y = std::max(0, int(top / 10)); y < std::min(image.height(), int(bottom / 10)); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                const double at = x * 10.0;
                span = span ? std::pair{std::min(span->first, at), std::max(span->second, at + 10)} : std::pair{at, at + 10};
            }
    return span;
}

TEST(PdfPageWriter, ALaidOrPlacedTextPrintsWholePastItsBoxAWrappedOneIsClipped) {
    // A box narrower than its text, as a device whose measure comes out
    // wider than the layout's would make it: a text the layout broke into
    // lines, or a direct printout's placed line, still prints every letter;
    // a text left to the painter to wrap is clipped to its box, as before.
    struct Case {
        const char* name;
        Item::Lines lines;
        Qt::Alignment align;
        QString text;
        QRectF rect;
        // whole is true when every letter must print even past the box, and false when the ink
        // must stay inside it.
        bool whole;
    };
    const Qt::Alignment topLeft = Qt::AlignLeft | Qt::AlignTop;
    const Case cases[] = {
        {"a wrapped word wider than its box", Item::Lines::Wrapped, topLeft, QStringLiteral("Toolongwordwithoutblanks"),
         {720, 720, 800, 300}, false},
        {"a laid word wider than its box", Item::Lines::Laid, topLeft, QStringLiteral("Toolongwordwithoutblanks"),
         {720, 720, 800, 300}, true},
        {"a laid amount set right in a narrow box", Item::Lines::Laid, Qt::AlignRight, QStringLiteral("12,345,678.00"),
         {3000, 720, 400, 300}, true},
        {"a placed line", Item::Lines::Placed, topLeft, QStringLiteral("BANK OF NORTH DAKOTA"), {720, 720, 600, 230}, true},
    };
    const QFont arial = font("Arial", 10);
    PageList pages;
    for (const Case& c : cases) {
        Page p = letter();
        p.items << text(c.rect, c.text, arial, c.align, c.lines);
        pages.append(p);
    }
    QTemporaryDir dir;
    const QString qt = dir.filePath("qt.pdf"), own = dir.filePath("own.pdf");
    paintWithQt(pages, qt);
    ASSERT_EQ(PdfPageWriter::write(pages, own).outcome, PdfPageWriter::Outcome::Written);
    const TwipMetrics m;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const double width = m.width(c.text, arial);
        // A right-set text is expected to end at the box's right edge. The amount in the 400-twip
        // box at 3000 should therefore start at 3400 minus its width, well left of the box.
        const double start = (c.align & Qt::AlignRight) ? c.rect.right() - width : c.rect.left();
        for (const QString& path : {qt, own}) {
            SCOPED_TRACE(path.toStdString());
            // Ink is sought across the whole page width, from the box top down two line heights,
            // so letters printed past either side of the box are caught.
            const auto ink = inkSpan(path, i + 1, c.rect.top(), c.rect.top() + 2 * m.lineHeight(arial));
            ASSERT_TRUE(ink.has_value());
            if (c.whole) {
                // 60 twips, three points, leaves room for side bearings and the pixel grid. The
                // text read back must also be the whole string.
                EXPECT_LE(ink->first, start + 60);
                EXPECT_GE(ink->second, start + width - 60);
                // pdftotext ends each page with a form feed, so section i is case i's page.
                const QString read = test::pdfText(path).section(QLatin1Char('\f'), i, i).simplified();
                EXPECT_EQ(read, c.text);
            } else {
                // A clipped text keeps its ink inside the box, give or take one ten-twip pixel.
                EXPECT_GE(ink->first, c.rect.left() - 10);
                EXPECT_LE(ink->second, c.rect.right() + 10);
            }
        }
    }
}

TEST(PdfPageWriter, UsesTheStandardFontsWithoutEmbeddingThem) {
    Page p = letter();
    p.items << text({720, 720, 5000, 300}, "Plain", font("Franklin Gothic Medium", 8))
            << text({720, 1100, 5000, 300}, "Bold", font("Arial", 10, true))
            << text({720, 1500, 5000, 300}, "Italic", font("Times New Roman", 12, false, true))
            << text({720, 1900, 5000, 300}, "Both", font("Courier New", 9, true, true));
    PageList pages;
    pages.append(p);
    QTemporaryDir dir;
    ASSERT_EQ(PdfPageWriter::write(pages, dir.filePath("f.pdf")).outcome, PdfPageWriter::Outcome::Written);
    const QString fonts = test::toolOutput(QStringLiteral("pdffonts"), {dir.filePath("f.pdf")});
    // The trailing blank in each name keeps Helvetica from matching Helvetica-Bold. Each row must
    // read Type 1, WinAnsi encoding and not embedded.
    for (const char* name : {"Helvetica ", "Helvetica-Bold ", "Times-Italic ", "Courier-BoldOblique "}) {
        SCOPED_TRACE(name);
        const QRegularExpression row(QStringLiteral("^%1\\s+Type 1\\s+WinAnsi\\s+no\\s").arg(QRegularExpression::escape(QString::fromLatin1(name))),
                                     QRegularExpression::MultilineOption);
        EXPECT_TRUE(fonts.contains(row)) << fonts.toStdString();
    }
}

TEST(PdfPageWriter, TextReadsBackWithEscapesAndWindowsLatinCharacters) {
    // Parentheses and the backslash are PDF string delimiters and escape, so they must read back
    // intact, unbalanced ones included. The second line holds characters from the Windows Latin
    // code page beyond ASCII.
    const QString lines[] = {
        QStringLiteral("Deed (warranty) of A\\B"),
        QStringLiteral("Caf\u00e9 \u20ac12 \u201cquoted\u201d \u2013 Ma\u00f1ana"),
        QStringLiteral("Unbalanced ) and ( here"),
    };
    Page p = letter();
    for (int i = 0; i < 3; ++i) p.items << text({720, 720.0 + i * 400, 8000, 300}, lines[i], font("Arial", 10));
    PageList pages;
    pages.append(p);
    QTemporaryDir dir;
    ASSERT_EQ(PdfPageWriter::write(pages, dir.filePath("t.pdf")).outcome, PdfPageWriter::Outcome::Written);
    const QString read = test::pdfText(dir.filePath("t.pdf"));
    for (const QString& l : lines) EXPECT_TRUE(read.contains(l)) << read.toStdString();
}

TEST(PdfPageWriter, EveryPageKeepsItsOwnPaper) {
    PageList pages;
    Page portrait = letter(), landscape = letter(QPageLayout::Landscape), label;
    // 7200 by 1920 twips at twenty twips a point is 360 by 96 points, the third size checked
    // below.
    label.layout = pageLayout(paperTwips(7200, 1920), QPageLayout::Portrait);
    for (Page* p : {&portrait, &landscape, &label}) {
        p->items << text({100, 100, 4000, 300}, QStringLiteral("Page"), font("Arial", 10));
        pages.append(*p);
    }
    QTemporaryDir dir;
    ASSERT_EQ(PdfPageWriter::write(pages, dir.filePath("p.pdf")).outcome, PdfPageWriter::Outcome::Written);
    const QString info = test::pdfInfo(dir.filePath("p.pdf"));
    EXPECT_TRUE(info.contains(QRegularExpression("Pages: +3\\b"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page +1 size: +612 x 792 pts"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page +2 size: +792 x 612 pts"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page +3 size: +360 x 96 pts"))) << info.toStdString();
}

TEST(PdfPageWriter, WhatTheStandardFontsCannotShowIsPaintedByQt) {
    QFont underlined = font("Arial", 10);
    underlined.setUnderline(true);
    const struct {
        const char* name;
        QFont font;
        QString text;
    } cases[] = {
        {"a face without a standard twin", font("Verdana", 10), QStringLiteral("Verdana words")},
        {"a character outside Windows Latin", font("Arial", 10), QStringLiteral("Omega \u03a9 sign")},
        {"underlined text", underlined, QStringLiteral("Underlined words")},
    };
    // Each case puts one item the standard fonts cannot show after a plain one, so a single such
    // item must turn down the whole file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Page p = letter();
        p.items << text({720, 720, 6000, 300}, QStringLiteral("Plain first"), font("Arial", 10))
                << text({720, 1200, 6000, 300}, c.text, c.font);
        PageList pages;
        pages.append(p);
        QTemporaryDir dir;
        const QString path = dir.filePath("u.pdf");
        const PdfPageWriter::Result r = PdfPageWriter::write(pages, path);
        // Unsupported comes with a reason and leaves no file, so the caller must write the pages
        // another way.
        EXPECT_EQ(r.outcome, PdfPageWriter::Outcome::Unsupported);
        EXPECT_FALSE(r.why.isEmpty());
        EXPECT_FALSE(QFile::exists(path));
        // The export paints such pages with Qt, fonts embedded.
        ASSERT_TRUE(ReportOutput().exportPdf(pages, path));
        EXPECT_TRUE(test::pdfText(path).contains(c.text)) << test::pdfText(path).toStdString();
        // The fallback file has no WinAnsi standard font, so Qt painted everything in it, the
        // plain first line included.
        EXPECT_FALSE(test::toolOutput(QStringLiteral("pdffonts"), {path}).contains(QLatin1String("WinAnsi")));
    }
}

TEST(PdfPageWriter, AFileThatCannotBeWrittenIsReported) {
    Page p = letter();
    p.items << text({720, 720, 6000, 300}, QStringLiteral("Words"), font("Arial", 10));
    PageList pages;
    pages.append(p);
    // The folder does not exist, so the file cannot be opened, and the reason carried back is the
    // path itself.
    const PdfPageWriter::Result r = PdfPageWriter::write(pages, QStringLiteral("/nonexistent-folder/x.pdf"));
    EXPECT_EQ(r.outcome, PdfPageWriter::Outcome::WriteFailed);
    EXPECT_EQ(r.why, QStringLiteral("/nonexistent-folder/x.pdf"));
}

TEST(PdfPageWriter, APdfPrinterGetsTheFileWithTheJobTitle) {
    QTemporaryDir dir;
    // With PDF output and a document name set, printPages must produce a file titled with the
    // job's name that uses the standard fonts, as the Helvetica check at the end shows.
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("job.pdf"));
    printer.setDocName(QStringLiteral("Fee Journal"));
    PageList pages;
    for (int i = 1; i <= 2; ++i) {
        Page p = letter(QPageLayout::Landscape);
        p.items << text({720, 720, 6000, 300}, QStringLiteral("Journal page %1").arg(i), font("Franklin Gothic Medium", 8));
        Item line;
        line.kind = Item::Kind::Line;
        // A line item's rect runs from its start point to its end point. Here that is a level rule
        // at 1100 twips across the landscape page.
        line.rect = QRectF(QPointF(720, 1100), QPointF(14000, 1100));
        p.items << line;
        pages.append(p);
    }
    ASSERT_TRUE(printPages(printer, pages));
    const QString info = test::pdfInfo(dir.filePath("job.pdf"));
    EXPECT_TRUE(info.contains(QRegularExpression("Title: +Fee Journal\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Pages: +2\\b"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page +2 size: +792 x 612 pts"))) << info.toStdString();
    EXPECT_TRUE(test::pdfText(dir.filePath("job.pdf")).contains(QLatin1String("Journal page 2")));
    EXPECT_TRUE(test::toolOutput(QStringLiteral("pdffonts"), {dir.filePath("job.pdf")}).contains(QLatin1String("Helvetica")));
}

}  // namespace
}  // namespace orv::report
