// bench_ndrin --county DIR [--runs N] [--out DIR]
//
// Times the state-network export on a county made by generate_county (DIR
// holds its Vantrel.mdb; the benchmark writes to it, so give it a copy).
// Before each run every document is sent ("S") except those recorded in the
// county's last month, the month up to its last recording day (CngSent Null,
// about 2,250 of 1,000,000), so a run
// sends those and the earlier documents they relate to. A run is the whole
// export as the button starts it, answered Yes: the marking pass, "ready?",
// the six files and the "S" marks (the county has no page files).
// Floor, in the same run: the sqlite3 shell selecting the same rows to a
// file (the unsent documents by a full scan, then their locations, parties,
// relations both ways and images, in number order).
// Prints the medians, the ratio to the floor and the load average.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <cstdio>

#include "BenchRun.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "exchange/NdrinExport.h"
#include "platform/Database.h"

using namespace orv;

namespace {

using bench::Median;
using bench::Millis;

// Every document sent but those of the last month.
int reset(Database& db, const QString& monthStart) {
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE document SET CngSent = 'S' WHERE CngSent IS NOT 'S'"));
    const int unsent = db.exec(QStringLiteral("UPDATE document SET CngSent = NULL WHERE RecDate >= ?"), {monthStart});
    tx.commit();
    return unsent;
}

const char* const kFloorSql = R"(
CREATE TEMP TABLE u AS SELECT RNumber FROM document NOT INDEXED
  WHERE CngSent IS NULL OR CngSent NOT IN ('S', 'N') ORDER BY RNumber;
SELECT d.* FROM temp.u JOIN document d ON d.RNumber = u.RNumber ORDER BY u.rowid, d.rowid;
SELECT l.* FROM temp.u JOIN location l ON l.RNumber = u.RNumber ORDER BY u.rowid, l.rowid;
SELECT g.* FROM temp.u JOIN grantor g ON g.RNumber = u.RNumber ORDER BY u.rowid, g.rowid;
SELECT g.* FROM temp.u JOIN grantee g ON g.RNumber = u.RNumber ORDER BY u.rowid, g.rowid;
SELECT r.* FROM temp.u JOIN relateto r ON r.RNumber = u.RNumber ORDER BY u.rowid, r.RelateToNumber, r.rowid;
SELECT r.* FROM temp.u JOIN relateto r ON r.RelateToNumber = u.RNumber
  WHERE EXISTS (SELECT 1 FROM document d WHERE d.RNumber = r.RNumber) ORDER BY u.rowid, r.RNumber, r.rowid;
SELECT i.* FROM temp.u JOIN image i ON i.RNumber = u.RNumber ORDER BY u.rowid, i.rowid;
)";

// The floor: the sqlite3 shell, its rows written to a file.
double floorRun(const QString& database, const QString& outFile) {
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), database});
    p.waitForStarted();
    p.write(QByteArray(".output ") + QFile::encodeName(outFile) + '\n' + kFloorSql);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const double ms = Millis(t);
    if (p.exitCode() != 0) std::printf("sqlite3: %s\n", p.readAllStandardError().constData());
    return ms;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    bench::CountyBench start("bench_ndrin --county DIR [--runs N] [--out DIR]", 5);
    if (!start.ok()) return 2;
    const int runs = start.runs();
    const QString out = start.out();
    bench::BenchRun run(start.county());
    Database& db = run.ctx().cnData;
    WritePref(db, QStringLiteral("NDRINCountyID"), QStringLiteral("12"));
    const QString monthStart =
        db.scalar(QStringLiteral("SELECT date(max(RecDate), '-1 month', '+1 day') FROM document")).toString();
    const QString file = db.fileName();
    std::printf("%lld documents; the last month from %s\n",
                db.scalar(QStringLiteral("SELECT count(*) FROM document")).toLongLong(), qPrintable(monthStart));
    std::printf("load before: %s\n", qPrintable(bench::machineLoad()));

    NdrinRunInput in;
    in.validated = QStringLiteral("12/12/2026");
    in.exportPath = out + QStringLiteral("/ndrin");
    in.publish = QStringLiteral("YES");
    in.imageRoot = run.ctx().sImagePath;
    in.currentYear = 2026;
    QDir().mkpath(in.exportPath);
    QElapsedTimer sinceReady;
    ExchangePrompts prompts;
    prompts.message = [&](const QString& text, MsgButtons b, MsgIcon) {
        if (text == kNdrinReady) sinceReady.start();
        if (b == MsgButtons::OK && text != kNdrinComplete) std::printf("message: %s\n", qPrintable(text));
        return b == MsgButtons::OK ? MsgResult::OK : MsgResult::Yes;
    };

    reset(db, monthStart);
    floorRun(file, out + QStringLiteral("/floor.txt"));   // the cache warm for both
    std::vector<double> floorMs, runMs, readyMs;
    NdrinResult last;
    int unsent = 0;
    for (int i = 0; i < runs; ++i) {
        unsent = reset(db, monthStart);
        floorMs.push_back(floorRun(file, out + QStringLiteral("/floor.txt")));
        QElapsedTimer t;
        t.start();
        last = RunNdrinExport(db, in, prompts);
        runMs.push_back(Millis(t));
        readyMs.push_back(Millis(sinceReady));
        if (last.outcome != NdrinOutcome::Completed) {
            std::printf("the run did not complete\n");
            return 1;
        }
    }
    std::printf("load after: %s (%d runs)\n", qPrintable(bench::machineLoad()), runs);
    std::printf("unsent before a run %d; sent %d documents, %lld index, %lld legal, %lld names lines\n", unsent,
                last.finished, last.indexLines, last.legalLines, last.nameLines);
    const double f = Median(floorMs), r = Median(runMs), w = Median(readyMs);
    std::printf("floor (sqlite3 shell, same rows to a file)   median %8.1f ms\n", f);
    std::printf("export run, marking pass to the S marks      median %8.1f ms   ratio %.2f\n", r, f > 0 ? r / f : 0.0);
    std::printf("  of which from \"ready?\" to files and marks  median %8.1f ms\n", w);
    return 0;
}
