// bench_locate --county DIR [--runs N] [--page N]
//
// Times, on a county made by generate_county (DIR holds its Vantrel.mdb),
// the Locate command's Name search as it builds its first page without
// painting: the plan, the count of the hits (the number the large-result
// question shows), then the first page of 200 hits with its look-ups and
// the rows into the grid's model. Searched: "SMITH", and the name prefixes
// of the county nearest to 100, 10,000 and 100,000 hits.
// Floor, in the same run: the same key queries run bare (the count, the
// page's window of names and the page's keys, prepared once, every value
// read), no program logic. Prints for each prefix the median and the 95th
// percentile of the count, of the page and of both, the floor's, and the
// ratio of the medians.
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "BenchRun.h"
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
struct Floor {
    QSqlQuery count, gName, eName, keys;
    explicit Floor(const QSqlDatabase& h) : count(h), gName(h), eName(h), keys(h) {
        for (QSqlQuery* q : {&count, &gName, &eName, &keys}) q->setForwardOnly(true);
        const QString arms = QStringLiteral(
                                 "SELECT 0 AS side, g.rowid AS rid, g.RNumber AS RNumber, g.Name AS Name, g.Kind AS Kind, "
                                 "g.RecDate AS RecDate, g.RBook AS RBook, g.RPage AS RPage, g.Type AS Type FROM grantor g "
                                 "WHERE g.Name >= :a AND g.Name <= :b AND %1%3 UNION ALL SELECT %4 FROM (SELECT 1, e.rowid, "
                                 "e.RNumber, e.Name, e.Kind, e.RecDate, e.RBook, e.RPage, e.Type FROM grantee e WHERE "
                                 "e.Name >= :a AND e.Name <= :b AND %2%5)")
                                 .arg(QLatin1String(kSavedG), QLatin1String(kSavedE));
        const QString groups = QStringLiteral("GROUP BY RNumber, Name, Kind, RecDate, RBook, RPage, Type");
        count.prepare(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM (%1) %2)")
                          .arg(arms.arg(QString(), QStringLiteral("*"),
                                        QStringLiteral(" ORDER BY e.Name, e.RNumber, e.rowid LIMIT 50000")),
                               groups));
        gName.prepare(QStringLiteral("SELECT g.Name FROM grantor g WHERE g.Name >= :a AND g.Name <= :b AND %1 "
                                     "ORDER BY g.Name LIMIT 1 OFFSET :n")
                          .arg(QLatin1String(kSavedG)));
        eName.prepare(QStringLiteral("SELECT e.Name FROM grantee e WHERE e.Name >= :a AND e.Name <= :b AND %1 "
                                     "ORDER BY e.Name LIMIT 1 OFFSET :n")
                          .arg(QLatin1String(kSavedE)));
        keys.prepare(QStringLiteral("SELECT k, Name, Kind, RNumber FROM (SELECT MIN(side * 1099511627776 + rid) AS k, "
                                    "Name, Kind, RNumber FROM (%1) %2) ORDER BY Name, Kind DESC, RNumber, k LIMIT :n")
                         .arg(arms.arg(QStringLiteral(" AND g.Name <= :u"), QStringLiteral("*"),
                                       QStringLiteral(" AND e.Name <= :u")),
                              groups));
    }
    qint64 countHits(const QString& a, const QString& b) {
        count.bindValue(":a", a);
        count.bindValue(":b", b);
        count.exec();
        const qint64 n = count.next() ? count.value(0).toLongLong() : 0;
        count.finish();
        return n;
    }
    // The page's keys: the window up to the lower of the two sides' page-th names.
    int page(const QString& a, const QString& b, int size) {
        QString upTo = b;
        for (QSqlQuery* q : {&gName, &eName}) {
            q->bindValue(":a", a);
            q->bindValue(":b", b);
            q->bindValue(":n", size - 1);
            q->exec();
            if (q->next() && q->value(0).toString().compare(upTo, Qt::CaseInsensitive) < 0) upTo = q->value(0).toString();
            q->finish();
        }
        keys.bindValue(":a", a);
        keys.bindValue(":b", b);
        keys.bindValue(":u", upTo);
        keys.bindValue(":n", size);
        keys.exec();
        int rows = 0;
        QString sink;
        while (keys.next()) {
            ++rows;
            for (int i = 0; i < 4; ++i) sink = keys.value(i).toString();
        }
        keys.finish();
        return rows;
    }
};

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
        std::fprintf(stderr, "bench_locate --county DIR [--runs N] [--page N]\n");
        return 2;
    }
    try {
        Database db;
        db.open(county + '/' + kMainFile);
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
                if (n != f.hits) std::printf("  count differs: floor %lld, engine %lld\n", n, f.hits);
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
