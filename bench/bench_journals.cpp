// bench_journals [--documents N] [--runs N]
//
// Times, on a county made by the county generator (10,000 documents by
// default, all of one period), the fee and reception report (Detail, with
// its totals page) and the fee and reception edit list, each built and
// written to a PDF file. Prints the median of the runs and the pages per
// second.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BenchRun.h"
#include "CountyGenerator.h"
#include "core/ReportRun.h"
#include "platform/Database.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/TwipMetrics.h"
#include "reports/EditListRun.h"

using namespace orv;

namespace {

struct Timing {
    std::vector<double> ms;
    std::vector<double> buildMs;  // the selection and the laid-out pages, before the PDF
    int pages = 0;
    static double median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
    double median() const { return median(ms); }
};

Timing measure(int runs, const QString& pdf, const std::function<JournalPages()>& build) {
    Timing t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        const JournalPages j = build();
        t.buildMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (!j.error.isEmpty() || j.refused) {
            std::printf("run failed: %s\n", qPrintable(j.error));
            return t;
        }
        if (!report::ReportOutput().exportPdf(j.pages, pdf).ok) std::printf("PDF not written\n");
        t.ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        t.pages = j.pages.count();
    }
    return t;
}

void print(const char* name, const Timing& t) {
    const double m = t.median();
    std::printf("%-34s median %9.1f ms (built in %.1f ms)   %5d pages   %7.1f pages/s   (%zu runs)\n", name, m,
                Timing::median(t.buildMs), t.pages, m > 0 ? t.pages * 1000.0 / m : 0.0, t.ms.size());
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    report::Fonts::install();
    const QStringList a = app.arguments();
    auto arg = [&](const char* name, const QString& def) {
        const qsizetype i = a.indexOf(QLatin1String(name));
        return i >= 0 && i + 1 < a.size() ? a[i + 1] : def;
    };
    const int documents = arg("--documents", "10000").toInt();
    const int runs = arg("--runs", "3").toInt();
    QTemporaryDir dir;
    bench::GenerateCounty(dir.path(), documents);
    bench::BenchRun run(dir.path());
    const Rows span = run.ctx().cnData.select(QStringLiteral("SELECT min(RecDate), max(RecDate) FROM document"));
    ReportParams p;
    p.Text1 = QDate::fromString(span.first().value(0).toString().left(10), Qt::ISODate).toString(QStringLiteral("MM/dd/yyyy"));
    p.Text2 = QDate::fromString(span.first().value(1).toString().left(10), Qt::ISODate).toString(QStringLiteral("MM/dd/yyyy"));
    std::printf("%d documents, %s to %s\n", documents, qPrintable(p.Text1), qPrintable(p.Text2));
    print("fee and reception report, Detail", measure(runs, dir.path() + "/fee.pdf", [&] { return BuildFeeReport(p); }));
    print("edit list", measure(runs, dir.path() + "/edit.pdf", [&] { return BuildEditList(p); }));
    return 0;
}
