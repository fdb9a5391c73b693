// bench_locate --county DIR [--runs N] [--page N] [--work DIR] [--prefixes A,B]
//
// Times, on a county made by generate_county (DIR holds its Vantrel.mdb),
// the Locate command's Name search as it builds its first page without
// painting: the plan, the count of the hits (the number the large-result
// question shows), then the first page of 200 hits with its look-ups and
// the rows into the grid's model. Searched: "SMITH", and the name prefixes
// of the county nearest to 100, 10,000 and 100,000 hits (or the prefixes
// --prefixes lists, which skips the survey of the county's prefixes).
// The county's main file is copied into a work folder (a temporary one
// unless --work names one) and given the program's indexes, as the start
// gives them to a database made by an earlier version; the county itself
// is only read.
// Floor, in the same run: the same key queries run bare (the rows of the
// name indexes, their numbers sought in the document's number index in its
// order, the rows of the names and numbers that may be alike, the page's
// window of names and the page's keys with their party columns, prepared
// once, every value read), no program logic. Prints for each prefix the
// median and the 95th percentile of the count, of the page and of both, the
// floor's, and the ratio of the medians; fails (exit 1) when a count query
// reads a party table or the document table rather than an index, or sorts.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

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
const auto ms = bench::Millis;


const char* const kSavedG = "EXISTS (SELECT 1 FROM document d WHERE d.RNumber = g.RNumber)";
const char* const kSavedE = "EXISTS (SELECT 1 FROM document d WHERE d.RNumber = e.RNumber)";

// The Name search's key queries as the engine runs them for a first page,
// prepared once and run bare.
const char* const kRange = "WHERE Name >= :a AND Name <= :b";
// The numbers read, each once, sought in the document's number index.
const char* const kSaved =
    "SELECT count(*) FROM json_each(?1) WHERE value COLLATE NOCASE IN (SELECT RNumber FROM document)";

// A statement of SQLite's own, prepared once.
struct Raw {
    sqlite3_stmt* st = nullptr;
    Raw(sqlite3* db, const QString& sql) {
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            throw DbError(-1, QString::fromUtf8(sqlite3_errmsg(db)));
    }
    ~Raw() { sqlite3_finalize(st); }
    void text(int i, const QString& v) {
        const QByteArray b = v.toUtf8();
        sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
};

sqlite3* sqliteOf(const QSqlDatabase& db) { return *static_cast<sqlite3* const*>(db.driver()->handle().data()); }

struct Floor {
    QSqlDatabase h;
    Raw gScan, eScan, saved, alikeRows;
    QSqlQuery nth, keys;
    QString pairs[2];  // each side's names and numbers of more than one row, found before the timing
    volatile std::size_t readBytes = 0;
    explicit Floor(const QSqlDatabase& db)
        : h(db),
          gScan(sqliteOf(db), scan(QStringLiteral("grantor"))),
          eScan(sqliteOf(db), scan(QStringLiteral("grantee"))),
          saved(sqliteOf(db), QString::fromLatin1(kSaved)),
          alikeRows(sqliteOf(db), alikeSql()),
          nth(db),
          keys(db) {
        for (QSqlQuery* q : {&nth, &keys}) q->setForwardOnly(true);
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
    static QString scan(const QString& table) {
        return QStringLiteral("SELECT Name, RNumber, Kind FROM %1 WHERE Name >= ?1 AND Name <= ?2 "
                              "ORDER BY Name, RNumber, Kind, rowid")
            .arg(table);
    }
    static QString alikeSql() {
        const QString arm = QStringLiteral(
            "SELECT t.RNumber, t.Name, t.Kind, t.RecDate, t.RBook, t.RPage, t.Type FROM %1 p CROSS JOIN %2 t "
            "WHERE t.Name = p.Name AND t.RNumber = p.RNumber AND t.Name >= ?3 AND t.Name <= ?4 "
            "AND EXISTS (SELECT 1 FROM document d WHERE d.RNumber = t.RNumber)");
        const QString pairs = QStringLiteral(
            "%1 AS (SELECT DISTINCT json_extract(value, '$[0]') COLLATE NOCASE AS Name, "
            "json_extract(value, '$[1]') COLLATE NOCASE AS RNumber FROM json_each(%2))");
        return QStringLiteral("WITH %1, %2 SELECT sum(n), count(*) FROM (SELECT count(*) AS n FROM (%3 UNION ALL %4 "
                              "AND (t.Name, t.RNumber, t.rowid) <= (?5, ?6, ?7)) GROUP BY RNumber, Name, Kind, "
                              "RecDate, RBook, RPage, Type)")
            .arg(pairs.arg(QStringLiteral("pg"), QStringLiteral("?1")), pairs.arg(QStringLiteral("pe"), QStringLiteral("?2")),
                 arm.arg(QStringLiteral("pg"), QStringLiteral("grantor")),
                 arm.arg(QStringLiteral("pe"), QStringLiteral("grantee")));
    }
    // Before the timing: each side's names and numbers of more than one row
    // (the county has no row on the other side's Kind).
    void findPairs(const QString& a, const QString& b) {
        int side = 0;
        for (const char* table : {"grantor", "grantee"}) {
            QJsonArray list;
            QSqlQuery q(h);
            q.prepare(QStringLiteral("SELECT Name, RNumber FROM %1 t WHERE Name >= ? AND Name <= ? AND EXISTS "
                                     "(SELECT 1 FROM document d WHERE d.RNumber = t.RNumber) "
                                     "GROUP BY Name, RNumber HAVING count(*) > 1")
                          .arg(QLatin1String(table)));
            q.addBindValue(a);
            q.addBindValue(b);
            q.exec();
            while (q.next()) list.append(QJsonArray{q.value(0).toString(), q.value(1).toString()});
            pairs[side++] = QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
        }
    }
    // The rows of both sides from their name indexes, every column read, the
    // grantee side up to its cap; their numbers, each once, sought in the
    // document's number index in its order (the county's rows all belong to
    // saved documents); then the rows of the names and numbers that may be
    // alike.
    qint64 countHits(const QString& a, const QString& b) {
        qint64 n = 0;
        QByteArray capName, capNumber;
        qint64 capRowid = 1LL << 62;
        std::vector<quint64> numbers;   // (the county's numbers are seven digits: each its bytes as a number)
        for (Raw* r : {&gScan, &eScan}) {
            r->text(1, a);
            r->text(2, b);
            qint64 rows = 0;
            std::size_t sink = 0;
            while (sqlite3_step(r->st) == SQLITE_ROW) {
                for (int c = 0; c < 3; ++c) sink += sqlite3_column_bytes(r->st, c) + (sqlite3_column_text(r->st, c) ? 1 : 0);
                const unsigned char* number = sqlite3_column_text(r->st, 1);
                quint64 key = 0;
                for (int i = 0, n = sqlite3_column_bytes(r->st, 1); i < 8; ++i) key = key << 8 | (i < n ? number[i] : 0);
                numbers.push_back(key);
                ++rows;
                if (r == &eScan && rows == 50000) {
                    capName = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(r->st, 0)));
                    capNumber = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(r->st, 1)));
                    break;
                }
            }
            sqlite3_reset(r->st);
            n += rows;
            readBytes = readBytes + sink;
        }
        // In their order, a byte at a time from the last, each once.
        std::vector<quint64> into(numbers.size());
        for (int shift = 0; shift < 64; shift += 8) {
            std::size_t start[257] = {};
            for (quint64 k : numbers) ++start[((k >> shift) & 0xff) + 1];
            if (std::find(start + 1, start + 257, numbers.size()) != start + 257) continue;
            for (int i = 0; i < 256; ++i) start[i + 1] += start[i];
            for (quint64 k : numbers) into[start[(k >> shift) & 0xff]++] = k;
            numbers.swap(into);
        }
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        std::string list = "[";
        for (quint64 k : numbers) {
            if (list.size() > 1) list += ',';
            list += '"';
            for (int i = 56; i >= 0 && (k >> i & 0xff); i -= 8) list += char(k >> i & 0xff);
            list += '"';
        }
        list += ']';
        sqlite3_bind_text(saved.st, 1, list.data(), int(list.size()), SQLITE_STATIC);
        if (sqlite3_step(saved.st) == SQLITE_ROW && sqlite3_column_int64(saved.st, 0) != qint64(numbers.size()))
            n = -1;   // (a number of no saved document: the floor does not tell its rows)
        sqlite3_reset(saved.st);
        alikeRows.text(1, pairs[0]);
        alikeRows.text(2, pairs[1]);
        alikeRows.text(3, a);
        alikeRows.text(4, b);
        if (capName.isNull()) {
            alikeRows.text(5, b);
            alikeRows.text(6, QStringLiteral("~"));
        } else {
            sqlite3_bind_text(alikeRows.st, 5, capName.constData(), int(capName.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(alikeRows.st, 6, capNumber.constData(), int(capNumber.size()), SQLITE_TRANSIENT);
        }
        sqlite3_bind_int64(alikeRows.st, 7, capRowid);
        // (As the count, nothing is sought where no name and number repeats.)
        const bool none = pairs[0] == QLatin1String("[]") && pairs[1] == QLatin1String("[]");
        if (!none && sqlite3_step(alikeRows.st) == SQLITE_ROW)
            n -= sqlite3_column_int64(alikeRows.st, 0) - sqlite3_column_int64(alikeRows.st, 1);
        sqlite3_reset(alikeRows.st);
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

// The plans of the count's queries: each reads its name index alone, in
// the index's order, and the numbers read are sought in the document's
// number index.
bool countReadsIndexesOnly(Database& db) {
    bool ok = true;
    auto planOf = [&](const QString& sql) {
        QStringList plan;
        for (const Row& r : db.select(QStringLiteral("EXPLAIN QUERY PLAN ") + sql)) plan << r.value(3).toString();
        return plan.join(QStringLiteral("; "));
    };
    for (const QString& table : {QStringLiteral("grantor"), QStringLiteral("grantee")}) {
        const QString range = QStringLiteral("WHERE Name >= 'A' AND Name <= 'AZ'");
        for (const QString& sql : {QStringLiteral("SELECT RNumber FROM %1 %2 AND RNumber IS NOT NULL"),
                                   QStringLiteral("SELECT Name, RNumber, Kind FROM %1 %2 "
                                                  "ORDER BY Name, RNumber, Kind, rowid")}) {
            const QString plan = planOf(sql.arg(table, range));
            const bool covered = plan.contains(QStringLiteral("USING COVERING INDEX ix_%1_name").arg(table)) &&
                                 !plan.contains(QLatin1String("TEMP B-TREE"));
            std::printf("  plan %-8s %s\n", qPrintable(table), qPrintable(plan));
            ok = ok && covered;
        }
    }
    const QString plan = planOf(QString::fromLatin1(kSaved).replace(QLatin1String("?1"), QLatin1String("'[]'")));
    std::printf("  plan %-8s %s\n", "document", qPrintable(plan));
    return ok && plan.contains(QLatin1String("USING INDEX ux_document_rnumber FOR IN-OPERATOR"));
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
        std::fprintf(stderr, "bench_locate --county DIR [--runs N] [--page N] [--work DIR] [--prefixes A,B]\n");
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
            std::fprintf(stderr, "bench_locate: a count query reads a table\n");
            return 1;
        }
        std::printf("%lld documents, %lld grantor and %lld grantee names; load before: %s\n",
                    db.scalar("SELECT count(*) FROM document").toLongLong(),
                    db.scalar("SELECT count(*) FROM grantor").toLongLong(),
                    db.scalar("SELECT count(*) FROM grantee").toLongLong(), qPrintable(bench::machineLoad()));
        QStringList prefixes = arg("--prefixes", QString()).split(',', Qt::SkipEmptyParts);
        if (prefixes.isEmpty()) {
            const std::map<QString, qint64> candidates = candidatePrefixes(db);
            prefixes << QStringLiteral("SMITH");
            for (double target : {100.0, 10000.0, 100000.0}) {
                const QString p = nearest(candidates, target);
                if (!p.isEmpty() && !prefixes.contains(p)) prefixes << p;
            }
        }
        Floor floor(db.handle());
        FlexGridModel model;
        std::printf("Name search, first page of %d hits; %d runs each\n", size, runs);
        for (const QString& prefix : prefixes) {
            Figures f;
            Figures warm;
            engine(db, prefix, model, size, warm);   // the pages the search reads come into the cache
            const QString end = prefix + 'Z';
            floor.findPairs(prefix, end);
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
                if (n != f.hits) std::printf("  count differs: floor %lld rows, engine %lld hits\n", n, f.hits);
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
