// bench_locate --county DIR [--runs N]
//
// Times, on a county made by generate_county (DIR holds its Vantrel.mdb),
// the first page of 200 hits of a Name search, as the Locate command builds
// it without painting: the plan, the hits' query and count, the page's rows
// with their look-ups, and the rows into the grid's model. Two surname
// prefixes: one of a few hundred hits and one of more than 10,000 (the
// question before a large result answered Yes).
// Floor, in the same run: the same search as plain prepared SQL on the same
// indexes, its count and its first 200 rows with the cells the page shows
// (the first location of each document joined in), no program logic.
// Prints the medians and the ratio of each to its floor.
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Startup.h"
#include "locate/FlexGrid.h"
#include "locate/LocateSearch.h"
#include "platform/Database.h"

using namespace orv;

namespace {

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// The Name search's hits as plain SQL: both sides' rows in the name range
// of saved documents, the grantee side capped at 50000 in name order.
const char* const kUnion =
    "SELECT g.RNumber AS RNumber, g.Name AS Name, g.Kind AS Kind, g.RecDate AS RecDate, g.RBook AS RBook, "
    "g.RPage AS RPage, g.Type AS Type FROM grantor g WHERE g.Name >= :a AND g.Name <= :b "
    "AND EXISTS (SELECT 1 FROM document d WHERE d.RNumber = g.RNumber) "
    "UNION SELECT * FROM (SELECT e.RNumber, e.Name, e.Kind, e.RecDate, e.RBook, e.RPage, e.Type FROM grantee e "
    "WHERE e.Name >= :a AND e.Name <= :b AND EXISTS (SELECT 1 FROM document d WHERE d.RNumber = e.RNumber) "
    "ORDER BY e.Name, e.RNumber LIMIT 50000)";

struct Floor {
    QSqlQuery count, page;
    explicit Floor(const QSqlDatabase& h) : count(h), page(h) {
        count.prepare(QStringLiteral("SELECT count(*) FROM (%1)").arg(QLatin1String(kUnion)));
        page.prepare(QStringLiteral("SELECT u.*, l.City, l.Subdivision, l.Block, l.Lot, l.Twp, l.Rge, l.Sec, l.Legal, "
                                    "l.LegalLong FROM (%1) u LEFT JOIN location l ON l.rowid = (SELECT rowid FROM "
                                    "location WHERE RNumber = u.RNumber ORDER BY Sort, rowid LIMIT 1) "
                                    "ORDER BY u.Name, u.Kind DESC LIMIT 200")
                         .arg(QLatin1String(kUnion)));
    }
    // Count and rows, every cell read.
    std::pair<qint64, int> run(const QString& start) {
        const QString end = start + 'Z';
        count.bindValue(":a", start);
        count.bindValue(":b", end);
        count.exec();
        count.next();
        const qint64 n = count.value(0).toLongLong();
        count.finish();
        page.bindValue(":a", start);
        page.bindValue(":b", end);
        page.exec();
        int rows = 0;
        QString sink;
        while (page.next()) {
            ++rows;
            for (int i = 0; i < 16; ++i) sink = page.value(i).toString();
        }
        page.finish();
        return {n, rows};
    }
};

// The Locate command's first page, without the window.
std::pair<qint64, int> engine(Database& db, const QString& start, FlexGridModel& model) {
    locate::Criteria c;
    c.type = QStringLiteral("Name");
    c.startName = start;
    c.userName = QStringLiteral("clerk");
    const auto made = locate::MakePlan(c, locate::ExtraFieldCaption(db), QDate(2026, 12, 13));
    const locate::Plan& plan = std::get<locate::Plan>(made);
    locate::Result result = locate::Result::open(db, plan);
    model.setCols(int(plan.captions.size()));
    model.clearRows();
    model.appendRows({plan.captions});
    const locate::Page page = result.next(db, 200);
    model.appendRows(page.rows);
    return {result.count(), int(page.rows.size())};
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    auto arg = [&](const char* name, const QString& def) {
        const qsizetype i = a.indexOf(QLatin1String(name));
        return i >= 0 && i + 1 < a.size() ? a[i + 1] : def;
    };
    const QString county = arg("--county", QString());
    const int runs = arg("--runs", "15").toInt();
    if (county.isEmpty()) {
        std::fprintf(stderr, "bench_locate --county DIR [--runs N]\n");
        return 2;
    }
    try {
        Database db;
        db.open(county + '/' + kMainFile);
        std::printf("%lld documents, %lld grantor and %lld grantee names\n",
                    db.scalar("SELECT count(*) FROM document").toLongLong(),
                    db.scalar("SELECT count(*) FROM grantor").toLongLong(),
                    db.scalar("SELECT count(*) FROM grantee").toLongLong());
        Floor floor(db.handle());
        // A prefix of a few hundred hits: two syllables of the surnames that
        // occur once; a prefix of many: a common surname.
        QString small;
        for (const char* p : {"BRADEL", "DELFIN", "FINGOR", "GORHAL", "HALJUN", "KELLOR", "MARNOR", "BRAFIN", "BRA"}) {
            const qint64 n = floor.run(QLatin1String(p)).first;
            if (n >= 200 && n < 1000) {
                small = QLatin1String(p);
                break;
            }
        }
        QString large;
        for (const char* p : {"SMITH", "JOHNSON", "ANDERSON", "OLSON", "MILLER"}) {
            if (floor.run(QLatin1String(p)).first > 10000) {
                large = QLatin1String(p);
                break;
            }
        }
        FlexGridModel model;
        for (const QString& prefix : {small, large}) {
            if (prefix.isEmpty()) {
                std::printf("(no prefix of that size in this county)\n");
                continue;
            }
            std::vector<double> e, f;
            std::pair<qint64, int> got, want;
            for (int i = 0; i < runs; ++i) {
                QElapsedTimer t;
                t.start();
                want = floor.run(prefix);
                f.push_back(ms(t));
                t.start();
                got = engine(db, prefix, model);
                e.push_back(ms(t));
            }
            std::printf("Name %-8s %6lld hits (floor %6lld), %3d rows: engine median %8.3f ms, floor median %8.3f ms, "
                        "ratio %.2f\n",
                        qPrintable(prefix), got.first, want.first, got.second, median(e), median(f),
                        median(e) / std::max(1e-9, median(f)));
        }
    } catch (const DbError& e) {
        std::fprintf(stderr, "bench_locate: %s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
