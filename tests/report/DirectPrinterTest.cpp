// The direct printer's print sequences, pages and jobs, against a
// recording target.
#include <gtest/gtest.h>

#include "platform/print/DirectPrinter.h"
#include "platform/report/TwipMetrics.h"
#include "support/ReportKit.h"

namespace orv::print {
namespace {

// One text item recovered from a recorded job, turned from twips back into the character grid so
// that cases can state where text lands as a column and a line instead of as twip positions.
struct Printed {
    QString text;
    int column;   // round(x / w) + 1
    int line;     // round(y / line height)
    int page;
};

// Walks every job and every page, keeping only text items and skipping lines and other kinds.
// Example: a column width of 144 and a left edge of 1440 give column 11. The page number restarts
// at 1 in each job.
QList<Printed> printed(const QList<report::PageList>& jobs, double w, double lh) {
    QList<Printed> out;
    for (const report::PageList& job : jobs)
        for (int p = 0; p < job.count(); ++p)
            for (const report::Item& it : job.at(p).items)
                if (it.kind == report::Item::Kind::Text)
                    out << Printed{it.text, int(std::lround(it.rect.left() / w)) + 1, int(std::lround(it.rect.top() / lh)), p + 1};
    return out;
}

// Each case drives a fresh printer set to Courier New 10 and must yield exactly one job, whose
// text items are compared in order against text, column and line.
TEST(DirectPrinter, PrintSequences) {
    struct Case {
        const char* name;
        std::function<void(DirectPrinter&)> run;
        QList<std::tuple<QString, int, int>> expected;   // text, column, line (page 1)
    };
    const Case cases[] = {
        {"tab columns on one line",
         [](DirectPrinter& p) { p.print({Tab{5}, QStringLiteral("DOCUMENT:"), Tab{19}, QStringLiteral("000120")}); },
         {{"DOCUMENT:", 5, 0}, {"000120", 19, 0}}},
        {"a column already passed goes to the next line",
         [](DirectPrinter& p) { p.print({Tab{10}, QStringLiteral("ABCDEFGHIJ"), Tab{12}, QStringLiteral("X")}); },
         {{"ABCDEFGHIJ", 10, 0}, {"X", 12, 1}}},
        {"the column where the position stands is not passed",
         [](DirectPrinter& p) { p.print({Tab{3}, Tab{3}, QStringLiteral("X")}); },
         {{"X", 3, 0}}},
        {"numbers print with a blank for the sign and one after",
         [](DirectPrinter& p) { p.print({7.0, -1.0, 0.5}); },
         {{" 7 ", 1, 0}, {"-1 ", 0, 0}, {" .5 ", 0, 0}}},
        {"stay keeps the position after the last item",
         [](DirectPrinter& p) {
             p.print({QStringLiteral("AB")}, End::Stay);
             p.print({Tab{20}, QStringLiteral("C")});
             p.print({QStringLiteral("D")});
         },
         {{"AB", 1, 0}, {"C", 20, 0}, {"D", 1, 1}}},
        {"an empty print at a line start leaves a blank line",
         [](DirectPrinter& p) {
             p.print({QStringLiteral("A")}, End::Stay);
             p.print();
             p.print();
             p.print({QStringLiteral("B")});
         },
         {{"A", 1, 0}, {"B", 1, 2}}},
        {"print zones are 14 columns wide",
         [](DirectPrinter& p) { p.print({QStringLiteral("A"), Zone{}, QStringLiteral("B"), Tab{}, QStringLiteral("C")}); },
         {{"A", 1, 0}, {"B", 15, 0}, {"C", 29, 0}}},
    };
    report::TwipMetrics m;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingTarget target;
        DirectPrinter p(target, m);
        p.setFontName(QStringLiteral("Courier New"));
        p.setFontSize(10);
        c.run(p);
        ASSERT_TRUE(p.endDoc());
        ASSERT_EQ(target.jobs.size(), 1);
        // Width and height are read after the font is set, so the grid matches the metrics the
        // items were laid out with.
        const QList<Printed> got = printed(target.jobs, p.columnWidth(), p.textHeight());
        ASSERT_EQ(got.size(), c.expected.size());
        for (int i = 0; i < got.size(); ++i) {
            const auto& [text, column, line] = c.expected.at(i);
            EXPECT_EQ(got[i].text, text);
            // A column of 0 in a case skips the column check; the numbers case uses it for items
            // whose position depends on the previous item's width.
            if (column > 0) EXPECT_EQ(got[i].column, column) << text.toStdString();
            EXPECT_EQ(got[i].line, line) << text.toStdString();
        }
    }
}

// Prints one line more than the label holds, so the last line must open page 2 at its top.
TEST(DirectPrinter, OverflowStartsANewPageAndJobsNumberTheirPages) {
    report::TwipMetrics m;
    RecordingTarget target;
    DirectPrinter p(target, m);
    p.setPaper(7200, 1560);   // a return label: room for a few lines only
    // Truncation counts only whole lines: with a 240 twip text height, 1560 / 240 = 6.5 gives 6,
    // and the seventh line overflows.
    const int fit = int(1560 / p.textHeight());
    for (int i = 0; i < fit + 1; ++i) p.print({Tab{3}, QStringLiteral("LINE %1").arg(i)});
    EXPECT_EQ(p.page(), 2);
    ASSERT_TRUE(p.endDoc());
    ASSERT_EQ(target.jobs.size(), 1);
    const report::PageList job = target.jobs.first();
    ASSERT_EQ(job.count(), 2);
    EXPECT_EQ(job.at(0).sizeTwips().toSize(), QSize(7200, 1560));
    EXPECT_EQ(test::items(job.at(1), "print"), QStringList{QStringLiteral("LINE %1").arg(fit)});
    EXPECT_DOUBLE_EQ(test::find(job.at(1), "LINE")->top(), 0);
    EXPECT_EQ(p.page(), 1);   // the next job numbers from 1
}

// One printer goes through three jobs in turn: an empty job, a killed job and a refused job. This
// shows that each ending leaves the printer ready for the next job.
TEST(DirectPrinter, EmptyJobsSendNothingAndKilledJobsAreDiscarded) {
    report::TwipMetrics m;
    RecordingTarget target;
    DirectPrinter p(target, m);
    EXPECT_TRUE(p.endDoc());
    EXPECT_TRUE(target.jobs.isEmpty());
    p.print({QStringLiteral("HALF")});
    p.killDoc();
    EXPECT_TRUE(p.endDoc());
    EXPECT_TRUE(target.jobs.isEmpty());
    p.print({QStringLiteral("WHOLE")});
    // Set after printing and before endDoc, so only the sending of the job fails, and the target's
    // text comes back as the result's error.
    target.refuseWith = QStringLiteral("Printer offline");
    const report::Result r = p.endDoc();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "Printer offline");
}

// Paper set on a page that is still blank replaces that page's paper. Orientation set after
// something is printed waits for the next page, where landscape swaps 1920 x 7200 to 7200 x 1920.
TEST(DirectPrinter, PaperAppliesToAPageWithNothingOnItElseFromTheNextPage) {
    report::TwipMetrics m;
    RecordingTarget target;
    DirectPrinter p(target, m);
    p.setPaperSize(QPageSize::Letter);
    p.setPaper(1920, 7200);   // the last setting wins
    p.print({QStringLiteral("LABEL")});
    p.setOrientation(QPageLayout::Landscape);   // from the next page on
    p.newPage();
    p.print({QStringLiteral("NEXT")});
    // Drawing a line leaves the current x at the line's end point, 1000.
    p.line(0, 100, 1000, 100);
    EXPECT_DOUBLE_EQ(p.currentX(), 1000);
    p.endDoc();
    const report::PageList job = target.jobs.first();
    EXPECT_EQ(job.at(0).sizeTwips().toSize(), QSize(1920, 7200));
    EXPECT_EQ(job.at(1).sizeTwips().toSize(), QSize(7200, 1920));
    EXPECT_EQ(p.pageWidth(), 7200);
}

}  // namespace
}  // namespace orv::print
