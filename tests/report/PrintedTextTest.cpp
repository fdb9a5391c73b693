// Every word of a text reaches the paper: a direct printout's text, placed on
// one line in a box exactly as wide as it measured, and a report box's lines
// as the layout broke them, written to PDF by Qt's writer and by the
// program's own, and read back with pdftotext. A line whose last letter
// reaches past its advance (Arial's A and underscore, DejaVu's Y) is wider to
// a painter that breaks lines at words than its measure: broken again, its
// last word fell on a line below that the box's height cut off.
#include <QFontDatabase>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/print/DirectPrinter.h"
#include "platform/report/PdfPageWriter.h"
#include "platform/report/Report.h"
#include "platform/report/TwipMetrics.h"
#include "support/ReportKit.h"

namespace orv::report {
namespace {

QFont face(const char* family, double points, bool bold = false) {
    QFont f{QString::fromLatin1(family)};
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QString missingFace(const QFont& f) {
    if (f.family() != QLatin1String("DejaVu Sans") || QFontDatabase::families().contains(f.family())) return {};
    return QStringLiteral("the face DejaVu Sans is not installed");
}

// The lines pdftotext reads from a file's first page, blanks run together.
QStringList readLines(const QString& path) {
    QStringList out;
    for (const QString& l : test::pdfText(path).section(QLatin1Char('\f'), 0, 0).split(QLatin1Char('\n')))
        if (!l.simplified().isEmpty()) out << l.simplified();
    return out;
}

// The lines of a page written by Qt's PDF writer (paintPage on it) and by
// the program's own (when its standard fonts can show the page).
QList<std::pair<const char*, QStringList>> writtenLines(const Page& page) {
    PageList pages;
    pages.append(page);
    QTemporaryDir dir;
    const QString qt = dir.filePath(QStringLiteral("qt.pdf")), own = dir.filePath(QStringLiteral("own.pdf"));
    {
        QPdfWriter w(qt);
        w.setResolution(1440);
        w.setPageLayout(page.layout);
        QPainter p(&w);
        paintPage(p, page);
    }
    QList<std::pair<const char*, QStringList>> out{{"Qt's PDF writer", readLines(qt)}};
    if (PdfPageWriter::write(pages, own).outcome == PdfPageWriter::Outcome::Written)
        out.append({"the PDF page writer", readLines(own)});
    return out;
}

TEST(PrintedText, ADirectPrintoutsTextPrintsWholeOnItsLine) {
    struct Case {
        const char* name;
        QFont font;
        QString text;
    };
    const Case cases[] = {
        {"a last A", face("Arial", 10), QStringLiteral("BANK OF NORTH DAKOTA")},
        {"a rule typed after the caption", face("Arial", 10, true), QStringLiteral("Recording Fee Total  ____")},
        {"a last Y in DejaVu", face("DejaVu Sans", 10), QStringLiteral("NORTHERN PLAINS ABSTRACT & TITLE COMPANY")},
        {"a line break within the text", face("Arial", 10), QStringLiteral("FIRST STATE BANK\nOF ALTA")},
    };
    TwipMetrics m;
    QString skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (const QString why = missingFace(c.font); !why.isEmpty()) {
            skipped = why;
            continue;
        }
        print::RecordingTarget target;
        print::DirectPrinter printer(target, m);
        printer.setFontName(c.font.family());
        printer.setFontSize(c.font.pointSizeF());
        printer.setFontBold(c.font.bold());
        printer.print({print::Tab{5}, c.text});
        printer.print({print::Tab{5}, QStringLiteral("NEXT LINE")});
        ASSERT_TRUE(printer.endDoc());
        ASSERT_EQ(target.jobs.size(), 1);
        for (const auto& [writer, lines] : writtenLines(target.jobs.at(0).at(0))) {
            SCOPED_TRACE(writer);
            EXPECT_EQ(lines, (QStringList{QString(c.text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified(),
                                          QStringLiteral("NEXT LINE")}));
        }
    }
    if (!skipped.isEmpty()) GTEST_SKIP() << skipped.toStdString();
}

TEST(PrintedText, AReportBoxPrintsTheLinesItsLayoutBroke) {
    struct Case {
        const char* name;
        QFont font;
        QString text;
        QString firstLine;   // what the box is exactly as wide as
        int lines;           // lines the box is high
        bool canGrow;
        QStringList printed;
    };
    const QString dakota = QStringLiteral("BANK OF NORTH DAKOTA");
    const QString company = QStringLiteral("NORTHERN PLAINS ABSTRACT & TITLE COMPANY");
    const Case cases[] = {
        {"one line as wide as its box", face("Arial", 10), dakota, dakota, 1, false, {dakota}},
        {"two lines, the first as wide as the box", face("Arial", 10), dakota + QStringLiteral(" FARGO"), dakota, 2,
         false, {dakota, QStringLiteral("FARGO")}},
        {"a growing field's lines", face("Arial", 10), dakota + QStringLiteral(" FARGO ND"), dakota, 1, true,
         {dakota, QStringLiteral("FARGO ND")}},
        {"one line in DejaVu", face("DejaVu Sans", 10), company, company, 1, false, {company}},
    };
    TwipMetrics m;
    QString skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (const QString why = missingFace(c.font); !why.isEmpty()) {
            skipped = why;
            continue;
        }
        class Box : public Report {
        public:
            Box(const Case& c, int width, int lineHeight) {
                pageSetup().margins = QMargins(720, 720, 720, 720);
                detail().height = c.lines * lineHeight + 300;
                Field& f = detail().field(QStringLiteral("fldText"), {0, 0, width, c.lines * lineHeight});
                f.text = c.text;
                f.font = c.font;
                f.canGrow = c.canGrow;
                detail().label(QStringLiteral("lblBelow"), {0, c.lines * lineHeight + 20, 3000, lineHeight},
                               QStringLiteral("BELOW"));
            }
        };
        Box r(c, int(std::ceil(m.width(c.firstLine, c.font))), int(std::ceil(m.lineHeight(c.font))));
        r.setSource(RowSource::rows(QList<QVariantMap>{{{"Row", 1}}}));
        const PageList pages = r.run({});
        ASSERT_EQ(pages.count(), 1);
        for (const auto& [writer, lines] : writtenLines(pages.at(0))) {
            SCOPED_TRACE(writer);
            EXPECT_EQ(lines, c.printed + QStringList{QStringLiteral("BELOW")});
        }
    }
    if (!skipped.isEmpty()) GTEST_SKIP() << skipped.toStdString();
}

}  // namespace
}  // namespace orv::report
