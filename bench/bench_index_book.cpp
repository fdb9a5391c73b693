// bench_index_book (--county DIR | --documents N) [--year YYYY] [--runs N] [--pdf FILE [--qt-pdf FILE]]
//
// Times the grantor/grantee index book (letter paper, by grantor) for one
// recording year of a county made by the county generator: the selection
// and the four per-row lists laid out into the page list, then the pages
// printed on a PDF printer. Floor, in the same run: the selection and the
// four per-row queries of every row as plain prepared SQL, every cell read.
// Prints the medians, the pages per second and the ratio to the floor.
// --pdf FILE keeps the first run's pages as the program writes them;
// --qt-pdf FILE the same pages painted by Qt, to compare.
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BenchRun.h"
#include "CountyGenerator.h"
#include "core/ReportRun.h"
#include "platform/Database.h"
#include "platform/report/HeapTuning.h"
#include "platform/report/PdfPageWriter.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/TwipMetrics.h"
#include "reports/IndexBook.h"

using namespace orv;

namespace {

using bench::Median;
using bench::Millis;

// The selection and every row's four lists, read to the last cell.
qint64 floorRun(const QSqlDatabase& h, const JournalQuery& q) {
    QSqlQuery sel(h), other(h), own(h), to(h), from(h);
    sel.setForwardOnly(true);
    sel.prepare(q.sql);
    for (int i = 0; i < q.params.size(); ++i) sel.bindValue(i, q.params[i]);
    other.prepare("SELECT Name FROM grantee WHERE RNumber = ? ORDER BY rowid");
    own.prepare("SELECT Name FROM grantor WHERE RNumber = ? AND rowid <> ? ORDER BY rowid");
    to.prepare("SELECT * FROM relateto WHERE RNumber = ? ORDER BY rowid");
    from.prepare("SELECT * FROM relateto r WHERE r.RelateToNumber = ? AND EXISTS "
                 "(SELECT 1 FROM document d WHERE d.RNumber = r.RNumber) ORDER BY r.rowid");
    qint64 cells = 0;
    auto drain = [&](QSqlQuery& s) {
        s.exec();
        while (s.next())
            for (int c = 0; c < s.record().count(); ++c) cells += s.value(c).isNull() ? 0 : 1;
    };
    sel.exec();
    while (sel.next()) {
        for (int c = 0; c < sel.record().count(); ++c) cells += sel.value(c).isNull() ? 0 : 1;
        const QVariant number = sel.value(3), row = sel.value(2);
        other.bindValue(0, number);
        drain(other);
        own.bindValue(0, number);
        own.bindValue(1, row);
        drain(own);
        to.bindValue(0, number);
        drain(to);
        from.bindValue(0, number);
        drain(from);
    }
    return cells;
}

}  // namespace

int main(int argc, char* argv[]) {
    report::KeepPageBuffersInHeap();   // as the program's start does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    report::Fonts::install();
    const bench::BenchArgs arg;
    const int runs = arg("--runs", "5").toInt();
    QTemporaryDir made;
    QString county = arg("--county", QString());
    if (county.isEmpty()) {
        county = made.path();
        bench::GenerateCounty(county, arg("--documents", "20000").toInt());
    }
    bench::BenchRun run(county);
    QString year = arg("--year", QString());
    if (year.isEmpty())
        year = run.ctx().cnData.scalar(QStringLiteral("SELECT substr(min(RecDate), 1, 4) FROM document")).toString();
    ReportParams p;
    p.tsReports = QStringLiteral("INDEX");
    p.indexOption = 1;
    p.Text1 = QStringLiteral("01/01/") + year;
    p.Text2 = QStringLiteral("12/31/") + year;
    const IndexPeriod period = CheckIndexPeriod(p);
    const JournalQuery q = IndexBookSelection(p, period.period);
    const QSqlDatabase h = run.ctx().cnData.handle();
    std::printf("year %s: %lld documents, %lld name rows\n", qPrintable(year),
                run.ctx().cnData.scalar(QStringLiteral("SELECT count(*) FROM document WHERE RecDate >= ? AND RecDate < ?"),
                                        {period.period.fromIso, QString::number(year.toInt() + 1) + "-01-01"})
                    .toLongLong(),
                run.ctx().cnData.scalar(QStringLiteral("SELECT count(*) FROM (%1)").arg(q.sql), q.params).toLongLong());
    std::printf("load before: %s\n", qPrintable(bench::machineLoad()));
    floorRun(h, q);   // warm the cache
    std::vector<double> floorMs, buildMs, printMs;
    int pages = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        floorRun(h, q);
        floorMs.push_back(Millis(t));
        t.restart();
        const IndexPages j = BuildIndexBook(p);
        buildMs.push_back(Millis(t));
        if (!j.error.isEmpty()) {
            std::printf("run failed: %s\n", qPrintable(j.error));
            return 1;
        }
        pages = j.pages.count();
        if (const QString pdf = arg("--pdf", QString()); !pdf.isEmpty() && i == 0) report::ReportOutput().exportPdf(j.pages, pdf);
        if (const QString pdf = arg("--qt-pdf", QString()); !pdf.isEmpty() && i == 0) bench::PaintPdfWithQt(j.pages, pdf);
        t.restart();
        if (!ReportOut().print(j.pages, report::PrintTarget::printer(QStringLiteral("Bench Printer"), "Index")).ok)
            std::printf("not printed\n");
        printMs.push_back(Millis(t));
    }
    {
        // Whether the printer's file is written directly or painted by Qt.
        QByteArray bytes;
        const report::PdfPageWriter::Result direct = report::PdfPageWriter::build(BuildIndexBook(p).pages, {}, bytes);
        std::printf("PDF written directly: %s\n",
                    direct.outcome == report::PdfPageWriter::Outcome::Written ? "yes" : qPrintable("no, " + direct.why));
    }
    const double f = Median(floorMs), b = Median(buildMs), pr = Median(printMs);
    std::printf("floor (selection and four lists, plain SQL)  median %9.1f ms  p95 %9.1f ms\n", f, bench::P95(floorMs));
    std::printf("rptIndex3 to its page list                   median %9.1f ms  p95 %9.1f ms   %d pages   ratio %.2f\n",
                b, bench::P95(buildMs), pages, f > 0 ? b / f : 0.0);
    std::printf("printed on the PDF printer                   median %9.1f ms  p95 %9.1f ms   %.1f pages/s\n", pr,
                bench::P95(printMs), pr > 0 ? pages * 1000.0 / pr : 0.0);
    std::printf("load after: %s (%d runs)\n", qPrintable(bench::machineLoad()), runs);
    return 0;
}
