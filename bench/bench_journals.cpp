// bench_journals [--documents N] [--month-documents N] [--runs N] [--out DIR]
//                [--county DIR [--from MM/DD/YYYY --to MM/DD/YYYY]] [--compare DIR]
//
// Times, for one month of a county as a clerk prints it, the fee and
// reception report (Detail, with its totals page) and the fee and reception
// edit list, each built and written to a PDF file. The county is made by the
// county generator (100,000 documents, and a last month of 10,000 documents
// charged to customers and paid on account), or --county names one (its last
// full month unless --from and --to say otherwise). Prints the median and
// the 95th percentile of the runs, each run's time (the first lays its pages
// out in memory the process has not used yet), the pages per second, and the floor in
// the same run: the month's document rows read with plain SQL, and the
// pages' texts and lines drawn by Qt's PDF writer in one font; with the
// ratio to it. With --out the PDF files are kept in DIR; with --compare each
// report is written into DIR twice, as the program writes it (NAME.pdf) and
// painted by Qt (NAME-qt.pdf), to lay side by side.
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <ctime>
#include <cstdio>

#include "BenchRun.h"
#include "CountyGenerator.h"
#include "core/ReportRun.h"
#include "core/Startup.h"
#include "platform/Database.h"
#include "platform/report/HeapTuning.h"
#include "platform/report/PdfPageWriter.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/TwipMetrics.h"
#include "reports/EditListRun.h"

using namespace orv;

namespace {

struct Timing {
    std::vector<double> ms;
    std::vector<double> buildMs;  // the selection and the laid-out pages, before the PDF
    std::vector<double> cpuMs;    // processor time of the run: steadier than the clock on a busy machine
    int pages = 0;
    report::PageList last;
    double median() const { return bench::Median(ms); }
};

Timing measure(int runs, const QString& pdf, const std::function<JournalPages()>& build) {
    Timing t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        const std::clock_t cpu = std::clock();
        const JournalPages j = build();
        t.buildMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (!j.error.isEmpty() || j.refused) {
            std::printf("run failed: %s\n", qPrintable(j.error));
            return t;
        }
        if (!report::ReportOutput().exportPdf(j.pages, pdf).ok) std::printf("PDF not written\n");
        t.ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        t.cpuMs.push_back(double(std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC);
        t.pages = j.pages.count();
        t.last = j.pages;
    }
    return t;
}

void print(const char* name, const Timing& t) {
    const double m = t.median();
    std::printf("%-34s median %9.1f ms  p95 %9.1f ms (built in %.1f ms; processor %.1f ms)   %5d pages   %7.1f pages/s   "
                "(%zu runs)\n",
                name, m, bench::P95(t.ms), bench::Median(t.buildMs), bench::Median(t.cpuMs), t.pages,
                m > 0 ? t.pages * 1000.0 / m : 0.0, t.ms.size());
    // The first run lays its pages out in memory the process has not used
    // yet, as the first printout after the program starts does.
    QString each;
    for (size_t i = 0; i < t.ms.size(); ++i) each += QStringLiteral(" %1 (built %2)").arg(t.ms[i], 0, 'f', 1).arg(t.buildMs[i], 0, 'f', 1);
    std::printf("  each run, ms:%s\n", qPrintable(each));
}

// The floor's selection: the period's document rows, every cell read.
double floorSelection(Database& db, const QString& fromIso, const QString& toIso) {
    QElapsedTimer clock;
    clock.start();
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM document WHERE RecDate >= ? AND RecDate <= ? ORDER BY RecDate, RNumber"));
    q.bindValue(0, fromIso);
    q.bindValue(1, toIso);
    q.exec();
    QString sink;
    while (q.next())
        for (int i = 0; i < q.record().count(); ++i) sink = q.value(i).toString();
    return double(clock.nsecsElapsed()) / 1e6;
}

// The PDF part alone: whether the pages are written directly (or left to
// Qt, and why), and how long the file's bytes take.
void printDirect(const report::PageList& pages) {
    QElapsedTimer clock;
    clock.start();
    QByteArray bytes;
    const report::PdfPageWriter::Result r = report::PdfPageWriter::build(pages, {}, bytes);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (r.outcome != report::PdfPageWriter::Outcome::Written) {
        std::printf("  PDF painted by Qt: %s\n", qPrintable(r.why));
        return;
    }
    std::printf("%-34s          %9.1f ms   %5d pages   %7.1f pages/s   (%lld bytes)\n", "  PDF written directly, in memory",
                ms, pages.count(), ms > 0 ? pages.count() * 1000.0 / ms : 0.0, qint64(bytes.size()));
}

// The floor under the PDF part: Qt's PDF writer drawing the same pages'
// texts and lines at their places, in one font, without alignment or wrap.
double printFloor(const report::PageList& pages, const QString& pdf, bool say = true) {
    if (pages.isEmpty()) return 0;
    QElapsedTimer clock;
    clock.start();
    const std::clock_t cpu = std::clock();
    QPdfWriter w(pdf);
    w.setResolution(1440);
    w.setPageLayout(pages.at(0).layout);
    QPainter p(&w);
    p.setFont(report::TwipMetrics::twipFont(QFont(QStringLiteral("Franklin Gothic Medium"), 8)));
    int texts = 0;
    for (int i = 0; i < pages.count(); ++i) {
        if (i > 0) {
            w.setPageLayout(pages.at(i).layout);
            w.newPage();
        }
        for (const report::Item& it : pages.at(i).items) {
            if (it.kind == report::Item::Kind::Line) p.drawLine(it.rect.topLeft(), it.rect.bottomRight());
            if (it.kind != report::Item::Kind::Text || it.text.trimmed().isEmpty()) continue;
            p.drawText(it.rect.bottomLeft(), it.text);
            ++texts;
        }
    }
    p.end();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (say)
        std::printf("%-34s          %9.1f ms (processor %.1f ms)   %5d pages   %7.1f pages/s   (%d texts)\n",
                "  floor: plain QPdfWriter", ms, double(std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC, pages.count(),
                ms > 0 ? pages.count() * 1000.0 / ms : 0.0, texts);
    return ms;
}

}  // namespace

int main(int argc, char* argv[]) {
    report::KeepPageBuffersInHeap();   // as the program's start does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    report::Fonts::install();
    const bench::BenchArgs arg;
    const int documents = arg("--documents", "100000").toInt();
    const int monthDocuments = arg("--month-documents", "10000").toInt();
    const int runs = arg("--runs", "5").toInt();
    QTemporaryDir dir;
    const QString out = arg("--out", dir.path());
    // --county DIR: an existing data folder in place of a generated county.
    const QString county = arg("--county", QString());
    QDate monthStart, monthEnd;
    if (county.isEmpty()) {
        bench::GenerateCounty(dir.path(), documents);
        Database db;
        db.open(dir.path() + '/' + kMainFile);
        const bench::ChargeFacts facts = bench::AddChargeAccounts(db, {20, monthDocuments});
        monthStart = QDate::fromString(facts.monthFrom, Qt::ISODate);
        monthEnd = QDate::fromString(facts.monthTo, Qt::ISODate);
    }
    bench::BenchRun run(county.isEmpty() ? dir.path() : county);
    if (!monthStart.isValid()) {
        // The county's last full month.
        const QDate last = QDate::fromString(
            run.ctx().cnData.scalar(QStringLiteral("SELECT max(RecDate) FROM document")).toString().left(10), Qt::ISODate);
        monthEnd = QDate(last.year(), last.month(), 1).addDays(-1);
        monthStart = QDate(monthEnd.year(), monthEnd.month(), 1);
    }
    ReportParams p;
    p.Text1 = arg("--from", monthStart.toString(QStringLiteral("MM/dd/yyyy")));
    p.Text2 = arg("--to", monthEnd.toString(QStringLiteral("MM/dd/yyyy")));
    const QString fromIso = QDate::fromString(p.Text1, QStringLiteral("MM/dd/yyyy")).toString(Qt::ISODate);
    const QString toIso = QDate::fromString(p.Text2, QStringLiteral("MM/dd/yyyy")).toString(Qt::ISODate);
    std::printf("%lld documents; %s to %s: %lld documents\n",
                run.ctx().cnData.scalar(QStringLiteral("SELECT count(*) FROM document")).toLongLong(),
                qPrintable(p.Text1), qPrintable(p.Text2),
                run.ctx()
                    .cnData.scalar(QStringLiteral("SELECT count(*) FROM document WHERE RecDate >= ? AND RecDate <= ?"),
                                   {fromIso, toIso})
                    .toLongLong());
    std::printf("load before: %s\n", qPrintable(bench::machineLoad()));
    const Timing fee = measure(runs, out + "/fee.pdf", [&] { return BuildFeeReport(p); });
    print("fee and reception report, Detail", fee);
    printDirect(fee.last);
    std::vector<double> floors;
    for (int i = 0; i < runs; ++i)
        floors.push_back(floorSelection(run.ctx().cnData, fromIso, toIso) +
                         printFloor(fee.last, dir.path() + "/floor.pdf", i == 0));
    std::printf("%-34s median %9.1f ms  p95 %9.1f ms   ratio %.2f\n", "  floor: plain SQL and QPdfWriter",
                bench::Median(floors), bench::P95(floors), fee.median() / std::max(1e-9, bench::Median(floors)));
    const Timing edit = measure(runs, out + "/edit.pdf", [&] { return BuildEditList(p); });
    print("edit list", edit);
    printDirect(edit.last);
    if (const QString compare = arg("--compare"); !compare.isEmpty()) {
        for (const auto& [name, pages] : {std::pair{"fee", fee.last}, std::pair{"edit", edit.last}}) {
            report::ReportOutput().exportPdf(pages, QStringLiteral("%1/%2.pdf").arg(compare, QLatin1String(name)));
            bench::PaintPdfWithQt(pages, QStringLiteral("%1/%2-qt.pdf").arg(compare, QLatin1String(name)));
        }
    }
    std::printf("load after: %s\n", qPrintable(bench::machineLoad()));
    return 0;
}
