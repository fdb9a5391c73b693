// The export report's page: the heading once, the summary with its gaps,
// the list at column 9 running on to a second page without a heading, and
// one job on the CUPS queue "FEE" (skipped, saying why, without a cupsd).
#include <QDateTime>
#include <QRegularExpression>

#include "core/Settings.h"
#include "exchange/ExportReport.h"
#include "platform/report/TwipMetrics.h"
#include "support/ReportKit.h"
#include "support/TestRun.h"

namespace orv::test {
namespace {

ExportReportData data(int numbers) {
    ExportReportData d;
    d.countyName = QStringLiteral("Marlow County");
    d.count = QStringLiteral("3");
    d.dateS = QStringLiteral("03/01/2026");
    d.dateE = QString();   // an empty box prints nothing at its place
    d.docS = QStringLiteral("000100");
    d.docE = QStringLiteral("000200");
    d.validated = QStringLiteral("  03/05/2026 ");
    for (int i = 1; i <= numbers; ++i) d.exported << QStringLiteral("9%1").arg(i, 6, 10, QChar('0'));
    d.now = QDateTime(QDate(2026, 12, 13), QTime(14, 5, 9));
    return d;
}

const report::Item* textItem(const report::Page& p, const QString& text) {
    for (const report::Item& i : p.items)
        if (i.kind == report::Item::Kind::Text && i.text == text) return &i;
    return nullptr;
}

TEST(ExportReportPage, TheHeadingSummaryAndListStandWhereTheyBelong) {
    print::RecordingTarget sink;
    ASSERT_TRUE(PrintExportReport(sink, data(120), true).ok);
    ASSERT_EQ(sink.jobs.size(), 1);
    const report::PageList& job = sink.jobs.first();
    ASSERT_EQ(job.count(), 2);   // the list runs on to a second page
    const report::Page& first = job.at(0);
    EXPECT_EQ(first.layout.pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(first.layout.orientation(), QPageLayout::Portrait);

    struct Place {
        const char* text;
        double x, y;
        double points;
        bool bold;
    } places[] = {
        {"Marlow County", 5005, 150, 8, true}, {"Export Report", 6505, 200, 12, true},
        {"DATE:", 305, 205, 8, true},          {"12/13/2026", 1205, 205, 8, true},
        {"2:05:09 PM", 2505, 205, 8, true},    {"Page", 10005, 205, 8, true},
        {"1", 11005, 205, 8, true},            {"Document Count", 505, 605, 8, true},
        {"Exported Documents:", -1, -1, 8, true}, {"9000001", -1, -1, 8, false},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.text);
        const report::Item* i = textItem(first, QLatin1String(p.text));
        ASSERT_NE(i, nullptr);
        if (p.x >= 0) {
            EXPECT_NEAR(i->rect.left(), p.x, 0.5);
            EXPECT_NEAR(i->rect.top(), p.y, 0.5);
        }
        EXPECT_EQ(i->font.family(), "Franklin Gothic Medium");
        EXPECT_DOUBLE_EQ(i->font.pointSizeF(), p.points);
        EXPECT_EQ(i->font.bold(), p.bold);
    }
    // The heading words follow each other at their gaps.
    const report::Item* count = textItem(first, "Document Count");
    const report::Item* dates = textItem(first, "Date Range");
    const report::Item* numbers = textItem(first, "Document Range");
    EXPECT_NEAR(dates->rect.left(), count->rect.right() + 2300, 1.5);
    EXPECT_NEAR(numbers->rect.left(), dates->rect.right() + 2200, 1.5);
    // The summary: each value after a gap from the end of the one before;
    // the empty end date still counts its gap.
    const report::Item* c = textItem(first, "3");
    const report::Item* s = textItem(first, "03/01/2026");
    const report::Item* d = textItem(first, "000100");
    EXPECT_NEAR(c->rect.left(), 1200, 0.5);
    EXPECT_NEAR(s->rect.left(), c->rect.right() + 1500, 1.5);
    EXPECT_NEAR(d->rect.left(), s->rect.right() + 2000, 1.5);
    EXPECT_FALSE(c->font.bold());
    // The rules: 5 dots, then 2, across from 205 to 14705.
    QList<report::Item> rules;
    for (const report::Item& i : first.items)
        if (i.kind == report::Item::Kind::Line) rules << i;
    ASSERT_EQ(rules.size(), 2);
    EXPECT_EQ(rules[0].rect, QRectF(QPointF(205, 100), QPointF(14705, 100)));
    EXPECT_EQ(rules[1].rect, QRectF(QPointF(205, 505), QPointF(14705, 505)));
    EXPECT_GT(rules[0].lineWidth, rules[1].lineWidth);
    // Every number at column 9 of the regular face (the bold title's
    // columns are wider), one a line; the second page has no heading.
    report::TwipMetrics metrics;
    const report::Item* n1 = textItem(first, "9000001");
    const report::Item* n2 = textItem(first, "9000002");
    const report::Item* title = textItem(first, "Exported Documents:");
    EXPECT_NEAR(n1->rect.left(), 8 * metrics.averageCharWidth(n1->font), 0.5);
    EXPECT_NEAR(title->rect.left(), 8 * metrics.averageCharWidth(title->font), 0.5);
    EXPECT_EQ(n2->rect.left(), n1->rect.left());
    EXPECT_NEAR(n2->rect.top() - n1->rect.top(), n1->rect.height(), 0.5);
    const report::Page& second = job.at(1);
    EXPECT_EQ(textItem(second, "Export Report"), nullptr);
    EXPECT_EQ(textItem(second, "Page"), nullptr);
    EXPECT_NE(textItem(second, "9000120"), nullptr);
    const QStringList last = pageLines(second);
    EXPECT_EQ(last.last(), "Validation Date: 03/05/2026");
    EXPECT_TRUE(overprints(first).isEmpty()) << overprints(first).join('\n').toStdString();
}

TEST(ExportReportPage, WithoutNumbersTheValidationLineFollowsOneEmptyLine) {
    print::RecordingTarget sink;
    ExportReportData d = data(0);
    d.validated.clear();
    ASSERT_TRUE(PrintExportReport(sink, d, false).ok);
    const QStringList lines = allLines(sink.jobs.first());
    EXPECT_FALSE(lines.join('|').contains("Exported Documents:"));
    EXPECT_EQ(lines.last(), "Validation Date: ");
    const report::Item* summary = textItem(sink.jobs.first().at(0), "3");
    const report::Item* validation = textItem(sink.jobs.first().at(0), "Validation Date: ");
    ASSERT_NE(validation, nullptr);
    EXPECT_NEAR(validation->rect.top() - summary->rect.top(), 2 * summary->rect.height(), 1);

    // A printer that refuses the job: the caller hears why.
    sink.refuseWith = QStringLiteral("off line");
    const report::Result r = PrintExportReport(sink, d, false);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "off line");
}

TEST(ExportReportCups, OneJobReachesTheFeeQueue) {
    if (const QString why = CupsQueueMissing(QStringLiteral("FEE")); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    TestRun t;
    t.ctx().printers = std::make_unique<SystemPrinterCatalog>();
    SetOption(QStringLiteral("PRINTERFEE"), QStringLiteral("FEE"), QString());
    const ExportPrinter printer = ChooseExportPrinter(t.db(), *run().printers);
    ASSERT_EQ(printer.kind, ExportPrinter::Kind::Named);
    // Other tests print on the same scheduler meanwhile: the job is found by
    // its title, and exactly one file of it must arrive.
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
    report::ReportOutput output;
    output.bind(run().printers.get(), run().dialogs.get());
    print::OutputSink sink(output, report::PrintTarget::printer(printer.device, QStringLiteral("Export Report")));
    ASSERT_TRUE(PrintExportReport(sink, data(3), printer.letter).ok);
    const QStringList files = WaitForCupsPdfs(QStringLiteral("Export_Report"), start, 1);
    ASSERT_EQ(files.size(), 1);
    // cups-pdf's fonts carry no text map: the page count shows the one report.
    const QString info = pdfInfo(files.first());
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +1\\b")))) << info.toStdString();
    QFile::remove(files.first());
}

}  // namespace
}  // namespace orv::test
