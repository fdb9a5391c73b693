// bench_code_tables --county DIR [--code-documents N] [--runs N]
//
// Times, on a county made by generate_county (DIR holds its Vantrel.mdb; the
// benchmark writes to it, so give it a copy), the code-table window's two
// maintenance commands as their engine runs them, each in its one write
// transaction (the time other workstations wait for the write lock):
// - renaming an instrument code held by N documents (default 100,000) in the
//   documents and their grantor and grantee rows; the code is renamed there
//   and back, each way a timed run;
// - "Update Groups" after that instrument is regrouped (N documents take
//   the new group), and once more with nothing to change.
// Setup, once per county: the code "ASGN" takes the first N mortgages (by
// rowid), their party rows too, and gets its own instrument row.
// Prints the medians and the load average.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>

#include "BenchRun.h"
#include "admin/CodeTables.h"
#include "core/Startup.h"
#include "platform/Database.h"

using namespace orv;

namespace {

using bench::Median;
using bench::Millis;

const QString kCode = QStringLiteral("ASGN");
const QString kRenamed = QStringLiteral("ASGNX");

// The code of N documents, made once from the first N mortgages.
void setUp(Database& db, int documents) {
    if (db.scalar(QStringLiteral("SELECT count(*) FROM document WHERE Type IN (?, ?)"), {kCode, kRenamed}).toLongLong() > 0)
        return;
    QElapsedTimer t;
    t.start();
    Transaction tx(db);
    db.exec(QStringLiteral("CREATE TEMP TABLE moved AS SELECT RNumber FROM document WHERE Type = 'MTG' "
                           "ORDER BY rowid LIMIT ?"),
            {documents});
    db.exec(QStringLiteral("UPDATE document SET Type = ? WHERE RNumber IN (SELECT RNumber FROM temp.moved)"), {kCode});
    db.exec(QStringLiteral("UPDATE grantor SET Type = ? WHERE RNumber IN (SELECT RNumber FROM temp.moved)"), {kCode});
    db.exec(QStringLiteral("UPDATE grantee SET Type = ? WHERE RNumber IN (SELECT RNumber FROM temp.moved)"), {kCode});
    db.exec(QStringLiteral("DROP TABLE temp.moved"));
    db.exec(QStringLiteral("INSERT INTO instrument (Instrument, \"Group\") VALUES (?, 'MORTGAGES')"), {kCode});
    tx.commit();
    std::printf("setup: %d mortgages became %s in %.1f s\n", documents, qPrintable(kCode), Millis(t) / 1000);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const bench::CountyBench start("bench_code_tables --county DIR [--code-documents N] [--runs N]", 5);
    if (!start.ok()) return 2;
    const int runs = start.runs();
    bench::BenchRun run(start.county());
    Database& db = run.ctx().cnData;
    setUp(db, start.args()("--code-documents", "100000").toInt());

    // The code as an earlier run left it.
    QString from = kCode, to = kRenamed;
    if (db.scalar(QStringLiteral("SELECT count(*) FROM document WHERE Type = ?"), {kRenamed}).toLongLong() > 0)
        std::swap(from, to);
    db.exec(QStringLiteral("UPDATE instrument SET Instrument = ? WHERE Instrument IN (?, ?)"), {from, kCode, kRenamed});
    auto count = [&](const char* table, const QString& code) {
        return db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Type = ?").arg(QLatin1String(table)), {code})
            .toLongLong();
    };
    std::printf("%s: %lld documents, %lld grantor rows, %lld grantee rows; %lld documents in all\n", qPrintable(from),
                count("document", from), count("grantor", from), count("grantee", from),
                db.scalar(QStringLiteral("SELECT count(*) FROM document")).toLongLong());
    std::printf("load average before: %s\n", qPrintable(bench::machineLoad()));

    std::vector<double> renameMs, groupsMs, unchangedMs;
    for (int i = 0; i < runs; ++i) {
        PendingRename r;
        r.oldName = from;
        r.newName = to;
        r.group = QStringLiteral("MORTGAGES");
        QElapsedTimer t;
        t.start();
        RenameInstrumentCode(db, r);
        renameMs.push_back(Millis(t));
        // The instrument row carries the new code, as the clerk typed it.
        db.exec(QStringLiteral("UPDATE instrument SET Instrument = ? WHERE Instrument = ?"), {to, from});
        std::swap(from, to);
    }
    const QString code = from;
    const QStringList groups = {QStringLiteral("ASSIGNMENTS"), QStringLiteral("MORTGAGES")};
    int written = 0;
    for (int i = 0; i < runs; ++i) {
        db.exec(QStringLiteral("UPDATE instrument SET \"Group\" = ? WHERE Instrument = ?"), {groups[i % 2], code});
        QElapsedTimer t;
        t.start();
        written = UpdateDocumentGroups(db);
        groupsMs.push_back(Millis(t));
        t.restart();
        const int again = UpdateDocumentGroups(db);
        unchangedMs.push_back(Millis(t));
        if (again != 0) std::printf("second update wrote %d documents\n", again);
    }
    if (runs % 2) {   // the instrument's group as it was before the runs
        db.exec(QStringLiteral("UPDATE instrument SET \"Group\" = 'MORTGAGES' WHERE Instrument = ?"), {code});
        UpdateDocumentGroups(db);
    }
    std::printf("load average after: %s\n", qPrintable(bench::machineLoad()));
    std::printf("rename of a code (%lld documents)         median %8.1f ms   (%d runs)\n", count("document", code),
                Median(renameMs), runs);
    std::printf("Update Groups, one instrument regrouped   median %8.1f ms   %d documents written\n",
                Median(groupsMs), written);
    std::printf("Update Groups, nothing to change          median %8.1f ms\n", Median(unchangedMs));
    return 0;
}
