// Real printers are CUPS queues: a job by device name reaches the cups-pdf
// queue "FEE" with its paper. cups-pdf's own file carries no extractable
// text, so the text is checked on Qt's PDF of the same pages. Skips, saying
// why, where no cupsd runs.
#include <QDateTime>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/Settings.h"
#include "platform/PrinterCatalog.h"
#include "reports/DocumentReport.h"
#include "reports/EditListRun.h"
#include "support/TestRun.h"
#include "platform/print/DirectPrinter.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/TwipMetrics.h"
#include "support/ReportKit.h"

namespace orv::report {
namespace {

// cups-pdf's files of a job title written since a time, once they are all
// there and each is written whole, in the order of their jobs.
QStringList waitForFiles(const QString& title, const QDateTime& since, int count) {
    QStringList files = test::WaitForCupsPdfs(title, since, count);
    // The job number ends the name, and job 100 sorts before job 99 by name.
    const auto jobOf = [](const QString& file) {
        static const QRegularExpression last(QStringLiteral("([0-9]+)\\.pdf$"));
        return last.match(file).captured(1).toLongLong();
    };
    std::stable_sort(files.begin(), files.end(), [&](const QString& a, const QString& b) { return jobOf(a) < jobOf(b); });
    return files;
}

// A page list drawn by the direct printer: one page per paper given.
PageList pagesOf(const QList<std::pair<QSize, QPageLayout::Orientation>>& papers, const QString& word) {
    TwipMetrics m;
    print::RecordingTarget target;
    print::DirectPrinter p(target, m);
    for (int i = 0; i < papers.size(); ++i) {
        if (i > 0) p.newPage();
        p.setPaper(papers[i].first.width(), papers[i].first.height());
        p.setOrientation(papers[i].second);
        p.print({print::Tab{3}, QStringLiteral("%1 %2").arg(word).arg(i + 1)});
    }
    p.endDoc();
    return target.jobs.value(0);
}

// Skips the test, saying why, where CUPS cannot take a job on "FEE".
#define REQUIRE_CUPS_QUEUE_FEE()                                                              \
    do {                                                                                     \
        if (const QString why = test::CupsQueueMissing(QStringLiteral("FEE")); !why.isEmpty()) \
            GTEST_SKIP() << why.toStdString();                                               \
    } while (false)

TEST(Cups, AJobByDeviceNameReachesTheQueueWithItsPaper) {
    REQUIRE_CUPS_QUEUE_FEE();
    struct Case {
        const char* name;
        QList<std::pair<QSize, QPageLayout::Orientation>> papers;
        QList<QSizeF> filePoints;   // the paper of each job cups-pdf writes
    };
    const Case cases[] = {
        {"a landscape journal on letter", {{{12240, 15840}, QPageLayout::Landscape}}, {{612, 792}}},
        {"a 5 x 1.333 inch label", {{{7200, 1920}, QPageLayout::Portrait}}, {{360, 96}}},
        {"pages that change paper go as one job per layout",
         {{{12240, 15840}, QPageLayout::Portrait}, {{7200, 1920}, QPageLayout::Portrait}},
         {{612, 792}, {360, 96}}},
    };
    SystemPrinterCatalog catalog;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString title = QStringLiteral("orvtest-%1-%2").arg(QCoreApplication::applicationPid()).arg(++n);
        const PageList pages = pagesOf(c.papers, QStringLiteral("WORD"));
        std::unique_ptr<QPrinter> printer = catalog.createPrinter(QStringLiteral("FEE"));
        printer->setDocName(title);
        const int lastJob = test::LatestCupsJob(QStringLiteral("FEE"));
        const QDateTime start = QDateTime::currentDateTime();
        ASSERT_TRUE(printPages(*printer, pages));
        const QStringList files = waitForFiles(title, start, int(c.filePoints.size()));
        ASSERT_EQ(files.size(), c.filePoints.size());
        EXPECT_TRUE(test::WaitForCompletedCupsJob(QStringLiteral("FEE"), lastJob));
        for (int i = 0; i < files.size(); ++i) {
            const QRegularExpression size(QStringLiteral("Page +1 size: +([0-9.]+) x ([0-9.]+) pts"));
            const auto m = size.match(test::pdfInfo(files.at(i)));
            ASSERT_TRUE(m.hasMatch());
            const QSizeF got(m.captured(1).toDouble(), m.captured(2).toDouble());
            const QSizeF want = c.filePoints.at(i);
            // Landscape letter arrives as letter media either way round.
            const bool same = (std::abs(got.width() - want.width()) < 2 && std::abs(got.height() - want.height()) < 2) ||
                              (std::abs(got.width() - want.height()) < 2 && std::abs(got.height() - want.width()) < 2);
            EXPECT_TRUE(same) << got.width() << " x " << got.height();
            QFile::remove(files.at(i));
        }
        // The text, on Qt's own PDF of the same pages.
        QTemporaryDir dir;
        ReportOutput out;
        ASSERT_TRUE(out.exportPdf(pages, dir.path() + QStringLiteral("/j.pdf")));
        EXPECT_TRUE(test::pdfText(dir.path() + QStringLiteral("/j.pdf")).contains(QLatin1String("WORD 1")));
    }
}

TEST(Cups, TheDocumentReportPrintsOnTheFeeQueue) {
    REQUIRE_CUPS_QUEUE_FEE();
    test::TestRun t;
    t.ctx().printers = std::make_unique<SystemPrinterCatalog>();
    t.ctx().sCountyName = QStringLiteral("Marlow County");
    SetOption(QStringLiteral("PRINTERFEE"), QStringLiteral("FEE"), QString());
    const QString number = QStringLiteral("9%1").arg(QCoreApplication::applicationPid() % 100000, 5, 10, QLatin1Char('0'));
    test::DocBuilder(t.db(), number).set("Type", "DEED").grantor("ADAMS JOHN").write();
    const QDateTime start = QDateTime::currentDateTime();
    PrintDocumentReport(number, 1);
    const QStringList files = waitForFiles(QStringLiteral("Document_") + number, start, 1);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(test::pdfInfo(files.first()).contains(QRegularExpression(QStringLiteral("Page +1 size: +612 x 792 pts"))));
    QFile::remove(files.first());
}

TEST(Cups, TheEditListAndItsTotalsPagePrintOnTheFeeQueue) {
    REQUIRE_CUPS_QUEUE_FEE();
    test::TestRun t{test::TestRun::Data::Empty};
    t.ctx().printers = std::make_unique<SystemPrinterCatalog>();
    t.ctx().sCountyName = QStringLiteral("Marlow County");
    SetOption(QStringLiteral("PRINTERFEE"), QStringLiteral("FEE"), QString());
    test::DocBuilder(t.db(), QStringLiteral("000101")).recDate("2005-01-10").set("Type", "WD").grantor("ADAMS JOHN").write();
    const QDateTime start = QDateTime::currentDateTime();
    ReportParams p;
    p.Text1 = QStringLiteral("01/01/2005");
    p.Text2 = QStringLiteral("01/31/2005");
    p.chkPrtPre = false;
    pdfEdit(p, nullptr);
    EXPECT_TRUE(t.dialogs().messages().isEmpty());
    // The list's page and the totals page, both landscape letter: one job.
    const QStringList added = waitForFiles(QStringLiteral("*Reception"), start, 1);
    ASSERT_EQ(added.size(), 1);
    const QString info = test::pdfInfo(added.first());
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +2\\b")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("size: +(612 x 792|792 x 612) pts")))) << info.toStdString();
    QFile::remove(added.first());
}

}  // namespace
}  // namespace orv::report
