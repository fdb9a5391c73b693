// bench_locate --county DIR [--runs N] [--page N] [--work DIR]
//
// Times, on a county made by generate_county (DIR holds its Vantrel.mdb),
// the Locate command's Name search as it builds its first page without
// painting: the plan, the count of the hits (the number the large-result
// question shows), then the first page of 200 hits with its look-ups and
// the rows into the grid's model. Searched: "SMITH", and the name prefixes
// of the county nearest to 100, 10,000 and 100,000 hits.
// The county's main file is copied into a work folder (a temporary one
// unless --work names one) and given the program's indexes, as the start
// gives them to a database made by an earlier version; the county itself
// is only read.
// Floor, in the same run: the same key queries run bare (the count from the
// name index, the page's window of names and the page's keys with their
// party columns, prepared once, every value read), no program logic. Prints for each prefix the
// median and the 95th percentile of the count, of the page and of both, the
// floor's, and the ratio of the medians; fails (exit 1) when a count query
// reads a party table rather than its name index.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "BenchRun.h"
#include "core/Schema.h"
#include "core/Startup.h"
#include "locate/FlexGrid.h"
#include "locate/LocateSearch.h"
#include "platform/Database.h"

using namespace orv;

namespace {

using bench::Median;
using bench::P95;

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

const char* const kSavedG = "EXISTS (SELECT 1 FROM document d WHERE d.RNumber = g.RNumber)";
const char* const kSavedE = "EXISTS (SELECT 1 FROM document d WHERE d.RNumber = e.RNumber)";

// The Name search's key queries as the engine runs them for a first page,
// prepared once and run bare.
const char* const kRange = "WHERE Name >= :a AND Name <= :b AND substr(RNumber, 1, 1) <> '~'";

struct Floor {
    QSqlQuery gCount, eCount, gAlike, eAlike, nth, keys;
    QList<QSqlQuery*> all() { return {&gCount, &eCount, &gAlike, &eAlike, &nth, &keys}; }
    explicit Floor(const QSqlDatabase& h) : gCount(h), eCount(h), gAlike(h), eAlike(h), nth(h), keys(h) {
        for (QSqlQuery* q : all()) q->setForwardOnly(true);
        gCount.prepare(QStringLiteral("SELECT count(*), sum(Kind IS NOT 'GRANTOR') FROM grantor %1").arg(QLatin1String(kRange)));
        eCount.prepare(QStringLiteral("SELECT count(*), sum(Kind IS NOT 'GRANTEE') FROM grantee %1").arg(QLatin1String(kRange)));
        const QString alike =
            QStringLiteral("SELECT Name, RNumber FROM %1 %2 GROUP BY Name, RNumber HAVING count(*) > 1");
        gAlike.prepare(alike.arg(QStringLiteral("grantor"), QLatin1String(kRange)));
        eAlike.prepare(alike.arg(QStringLiteral("grantee"), QLatin1String(kRange)));
        nth.prepare(QStringLiteral("SELECT Name FROM grantor %1 UNION ALL SELECT Name FROM grantee %1 ORDER BY 1 "
                                   "LIMIT 1 OFFSET :n")
                        .arg(QLatin1String(kRange)));
        const QString arms = QStringLiteral(
                                 "SELECT 0 AS side, g.rowid AS rid, g.RNumber AS RNumber, g.Name AS Name, g.Kind AS Kind, "
                                 "g.RecDate AS RecDate, g.RBook AS RBook, g.RPage AS RPage, g.Type AS Type FROM grantor g "
                                 "WHERE g.Name >= :a AND g.Name <= :b AND %1 AND g.Name <= :u UNION ALL SELECT 1, e.rowid, "
                                 "e.RNumber, e.Name, e.Kind, e.RecDate, e.RBook, e.RPage, e.Type FROM grantee e WHERE "
                                 "e.Name >= :a AND e.Name <= :b AND %2 AND e.Name <= :u")
                                 .arg(QLatin1String(kSavedG), QLatin1String(kSavedE));
        keys.prepare(QStringLiteral("SELECT k, Name, Kind, RNumber, RecDate, RBook, RPage, Type FROM (SELECT "
                                    "MIN(side * 1099511627776 + rid) AS k, Name, Kind, RNumber, RecDate, RBook, RPage, "
                                    "Type FROM (%1) GROUP BY RNumber, Name, Kind, RecDate, RBook, RPage, Type) "
                                    "ORDER BY Name, Kind DESC, RNumber, k LIMIT :n")
                         .arg(arms));
    }
    // The rows of both sides, and the names and numbers whose rows may be
    // alike (their rows are read only where there are any).
    qint64 countHits(const QString& a, const QString& b) {
        qint64 n = 0;
        for (QSqlQuery* q : {&gCount, &eCount}) {
            q->bindValue(":a", a);
            q->bindValue(":b", b);
            q->exec();
            n += q->next() ? std::min<qint64>(q->value(0).toLongLong(), q == &eCount ? 50000 : 1LL << 62) : 0;
            q->finish();
        }
        QString sink;
        for (QSqlQuery* q : {&gAlike, &eAlike}) {
            q->bindValue(":a", a);
            q->bindValue(":b", b);
            q->exec();
            while (q->next()) sink = q->value(0).toString() + q->value(1).toString();
            q->finish();
        }
        return n;
    }
    // The page's keys: the window up to the page-th name of both sides.
    int page(const QString& a, const QString& b, int size) {
        QString upTo = b;
        nth.bindValue(":a", a);
        nth.bindValue(":b", b);
        nth.bindValue(":n", size - 1);
        nth.exec();
        if (nth.next()) upTo = nth.value(0).toString();
        nth.finish();
        keys.bindValue(":a", a);
        keys.bindValue(":b", b);
        keys.bindValue(":u", upTo);
        keys.bindValue(":n", size);
        keys.exec();
        int rows = 0;
        QString sink;
        while (keys.next()) {
            ++rows;
            for (int i = 0; i < 8; ++i) sink = keys.value(i).toString();
        }
        keys.finish();
        return rows;
    }
};

// The plans of the count's queries: each reads its name index alone.
bool countReadsIndexesOnly(Database& db) {
    bool ok = true;
    for (const QString& table : {QStringLiteral("grantor"), QStringLiteral("grantee")}) {
        const QString range = QStringLiteral("WHERE Name >= 'A' AND Name <= 'AZ' AND substr(RNumber, 1, 1) <> '~'");
        for (const QString& sql :
             {QStringLiteral("SELECT count(*), sum(Kind IS NOT 'X') FROM %1 %2"),
              QStringLiteral("SELECT Name, RNumber FROM %1 %2 GROUP BY Name, RNumber HAVING count(*) > 1"),
              QStringLiteral("SELECT Name, RNumber, rowid FROM %1 %2 ORDER BY Name, RNumber, Kind, rowid LIMIT 1 "
                             "OFFSET 9")}) {
            QStringList plan;
            for (const Row& r : db.select(QStringLiteral("EXPLAIN QUERY PLAN ") + sql.arg(table, range)))
                plan << r.value(3).toString();
            const bool covered = plan.join(' ').contains(QStringLiteral("USING COVERING INDEX ix_%1_name").arg(table));
            std::printf("  plan %-8s %s\n", qPrintable(table), qPrintable(plan.join(QStringLiteral("; "))));
            ok = ok && covered;
        }
    }
    return ok;
}

struct Figures {
    std::vector<double> count, page, total, floorCount, floorPage, floorTotal;
    qint64 hits = 0;
    int rows = 0;
};

// The Locate command's count and first page, without the window.
void engine(Database& db, const QString& start, FlexGridModel& model, int size, Figures& f) {
    QElapsedTimer t;
    t.start();
    locate::Criteria c;
    c.type = QStringLiteral("Name");
    c.startName = start;
    c.userName = QStringLiteral("clerk");
    const auto made = locate::MakePlan(c, locate::ExtraFieldCaption(db), QDate(2026, 12, 13));
    const locate::Plan& plan = std::get<locate::Plan>(made);
    locate::Result result = locate::Result::open(db, plan);
    const double counted = ms(t);
    model.setCols(int(plan.captions.size()));
    model.clearRows();
    model.appendRows({plan.captions});
    const locate::Page page = result.next(db, size);
    model.appendRows(page.rows);
    const double all = ms(t);
    f.count.push_back(counted);
    f.page.push_back(all - counted);
    f.total.push_back(all);
    f.hits = result.count();
    f.rows = int(page.rows.size());
}

// Name prefixes by the number of names they start, from the name indexes
// alone: every letter and pair of letters, and the first letters (three to
// seven) of names spread over the index.
std::map<QString, qint64> candidatePrefixes(Database& db) {
    std::map<QString, qint64> out;
    QStringList prefixes;
    for (char a = 'A'; a <= 'Z'; ++a) {
        prefixes << QString(QChar(a));
        for (char b = 'A'; b <= 'Z'; ++b) prefixes << QString(QChar(a)) + QChar(b);
    }
    const qint64 names = db.scalar(QStringLiteral("SELECT count(*) FROM grantor")).toLongLong();
    for (int i = 1; i < 60; ++i) {
        const QString name =
            db.scalar(QStringLiteral("SELECT Name FROM grantor ORDER BY Name LIMIT 1 OFFSET ?"), {names * i / 60})
                .toString();
        for (int len = 3; len <= 7 && len <= name.size(); ++len)
            if (!name.left(len).contains(' ')) prefixes << name.left(len);
    }
    prefixes.removeDuplicates();
    for (const QString& p : prefixes) {
        const Params range{p, p + 'Z'};
        out[p] = db.scalar(QStringLiteral("SELECT count(*) FROM grantor WHERE Name >= ? AND Name <= ?"), range).toLongLong() +
                 db.scalar(QStringLiteral("SELECT count(*) FROM grantee WHERE Name >= ? AND Name <= ?"), range).toLongLong();
    }
    return out;
}

QString nearest(const std::map<QString, qint64>& candidates, double target) {
    QString best;
    double bestDistance = 1e300;
    for (const auto& [prefix, n] : candidates) {
        if (n <= 0) continue;
        const double d = std::fabs(std::log(double(n) / target));
        if (d < bestDistance) {
            bestDistance = d;
            best = prefix;
        }
    }
    return best;
}

void printRow(const char* what, const std::vector<double>& e, const std::vector<double>& f) {
    std::printf("    %-6s median %8.3f ms  p95 %8.3f ms   floor median %8.3f ms  p95 %8.3f ms   ratio %6.2f\n", what,
                Median(e), P95(e), Median(f), P95(f), Median(e) / std::max(1e-9, Median(f)));
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::BenchArgs arg;
    const QString county = arg("--county", QString());
    const int runs = arg("--runs", "15").toInt();
    const int size = arg("--page", "200").toInt();
    if (county.isEmpty()) {
        std::fprintf(stderr, "bench_locate --county DIR [--runs N] [--page N] [--work DIR]\n");
        return 2;
    }
    try {
        const QString workArg = arg("--work", QString());
        QTemporaryDir temp;
        const QString work = workArg.isEmpty() ? temp.path() : workArg;
        const QString file = work + '/' + kMainFile;
        QFile::remove(file);
        if (!QFile::copy(county + '/' + kMainFile, file)) {
            std::fprintf(stderr, "bench_locate: cannot copy the county into %s\n", qPrintable(work));
            return 2;
        }
        QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Database db;
        db.open(file);
        QElapsedTimer made;
        made.start();
        Schema::createIndexes(db);
        std::printf("indexes made in %.1f s\n", double(made.elapsed()) / 1000);
        if (!countReadsIndexesOnly(db)) {
            std::fprintf(stderr, "bench_locate: a count query reads a party table\n");
            return 1;
        }
        std::printf("%lld documents, %lld grantor and %lld grantee names; load before: %s\n",
                    db.scalar("SELECT count(*) FROM document").toLongLong(),
                    db.scalar("SELECT count(*) FROM grantor").toLongLong(),
                    db.scalar("SELECT count(*) FROM grantee").toLongLong(), qPrintable(bench::machineLoad()));
        const std::map<QString, qint64> candidates = candidatePrefixes(db);
        QStringList prefixes = {QStringLiteral("SMITH")};
        for (double target : {100.0, 10000.0, 100000.0}) {
            const QString p = nearest(candidates, target);
            if (!p.isEmpty() && !prefixes.contains(p)) prefixes << p;
        }
        Floor floor(db.handle());
        FlexGridModel model;
        std::printf("Name search, first page of %d hits; %d runs each\n", size, runs);
        for (const QString& prefix : prefixes) {
            Figures f;
            Figures warm;
            engine(db, prefix, model, size, warm);   // the pages the search reads come into the cache
            const QString end = prefix + 'Z';
            floor.countHits(prefix, end);
            for (int i = 0; i < runs; ++i) {
                QElapsedTimer t;
                t.start();
                const qint64 n = floor.countHits(prefix, end);
                const double c = ms(t);
                floor.page(prefix, end, size);
                f.floorCount.push_back(c);
                f.floorPage.push_back(ms(t) - c);
                f.floorTotal.push_back(ms(t));
                engine(db, prefix, model, size, f);
                // (The floor counts rows; rows alike are one hit.)
                if (n < f.hits) std::printf("  count differs: floor %lld rows, engine %lld hits\n", n, f.hits);
            }
            std::printf("  %-8s %7lld hits, %3d rows\n", qPrintable(prefix), f.hits, f.rows);
            printRow("count", f.count, f.floorCount);
            printRow("page", f.page, f.floorPage);
            printRow("both", f.total, f.floorTotal);
        }
        std::printf("load after: %s\n", qPrintable(bench::machineLoad()));
    } catch (const DbError& e) {
        std::fprintf(stderr, "bench_locate: %s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
