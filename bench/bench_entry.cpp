// bench_entry [--dir DIR] [--sizes 100000,1000000] [--loads N] [--saves N]
//
// Times, on synthetic counties of each size (made in DIR when missing):
//   load   loading a document by number with everything the entry window
//          shows: the document, customer, parties, relations, location rows
//          and classes (LoadDocument);
//   save   a new document's save with all its writes, committed
//          (SaveDocument: last number, document row, party stamping, classes);
// and the floor of each: the same rows read or written with plain prepared
// SQL and no program logic. Prints medians and ratios.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

#include "CountyGenerator.h"
#include "core/Startup.h"
#include "entry/DocumentStore.h"
#include "entry/Numbering.h"
#include "platform/Database.h"

using namespace orv;

namespace {

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Query {
    QSqlQuery q;
    Query(const QSqlDatabase& db, const char* sql) : q(db) {
        q.setForwardOnly(true);
        if (!q.prepare(QLatin1String(sql))) throw DbError(-1, q.lastError().text());
    }
    // Runs and reads every value of every row; returns the rows read.
    int read(const QVariantList& params) {
        for (int i = 0; i < params.size(); ++i) q.bindValue(i, params[i]);
        if (!q.exec()) throw DbError(-1, q.lastError().text());
        int rows = 0;
        while (q.next()) {
            const int n = q.record().count();
            for (int i = 0; i < n; ++i) (void)q.value(i);
            ++rows;
        }
        q.finish();
        return rows;
    }
    void run(const QVariantList& params) {
        for (int i = 0; i < params.size(); ++i) q.bindValue(i, params[i]);
        if (!q.exec()) throw DbError(-1, q.lastError().text());
        q.finish();
    }
};

DocumentRecord typedRecord(const QString& number) {
    DocumentRecord r;
    r.rNumber = number;
    r.docDate = QStringLiteral("12/01/2026");
    r.recDate = QStringLiteral("12/13/2026");
    r.recTime = QStringLiteral("10:42 AM");
    r.type = QStringLiteral("WD");
    r.pages = QStringLiteral("3");
    r.rBook = QStringLiteral("812");
    r.rPage = QStringLiteral("0441");
    r.charges = {QStringLiteral("20.00"), QStringLiteral("1.00"), {}, {}, {}, {}, {}, {}, {}, {}};
    r.paid = QStringLiteral("21.00");
    r.receivedFrom = QStringLiteral("PRAIRIE ABSTRACT & TITLE");
    r.custId = QStringLiteral("2");
    r.custName = QStringLiteral("PRAIRIE ABSTRACT & TITLE");
    r.custAdd1 = QStringLiteral("14 MAIN ST");
    r.custAdd2 = QStringLiteral("MARLOW ND 58401");
    r.notes = QStringLiteral("Benchmark document");
    r.consider = QStringLiteral("185000");
    r.classIds = {1};
    return r;
}

struct Figures {
    int size = 0;
    double load = 0, loadFloor = 0, save = 0, saveFloor = 0;
};

Figures measure(const QString& dir, int size, int loads, int saves) {
    Figures f;
    f.size = size;
    Database db;
    db.open(dir + '/' + kMainFile);
    const QSqlDatabase h = db.handle();
    QRandomGenerator r(7);
    std::vector<QString> numbers;
    for (int i = 0; i < loads; ++i) numbers.push_back(bench::NumberOf(1 + r.bounded(size)));

    // Loads: a warm-up pass, then the program and the floor alternately on
    // the same numbers.
    Query qDoc(h, "SELECT * FROM document WHERE RNumber = ?");
    Query qCust(h, "SELECT * FROM address WHERE CustID = ?");
    Query qGrantor(h, "SELECT rowid, * FROM grantor WHERE RNumber = ? ORDER BY Sort");
    Query qGrantee(h, "SELECT rowid, * FROM grantee WHERE RNumber = ? ORDER BY Sort");
    Query qRel(h, "SELECT rowid, * FROM relateto WHERE RNumber = ? ORDER BY RelateToNumber");
    Query qLoc(h, "SELECT rowid, * FROM location WHERE RNumber = ? ORDER BY Sort");
    Query qCls(h, "SELECT Classes.ClassID, ClassName FROM Classes INNER JOIN DocumentClasses ON "
                  "DocumentClasses.ClassID = Classes.ClassID WHERE DocumentClasses.RNumber = ? ORDER BY ClassName");
    auto floorLoad = [&](const QString& n) {
        qDoc.q.bindValue(0, n);
        qDoc.q.exec();
        QVariant cust;
        if (qDoc.q.next()) {
            const int c = qDoc.q.record().count();
            for (int i = 0; i < c; ++i) (void)qDoc.q.value(i);
            cust = qDoc.q.value(QStringLiteral("CustID"));
        }
        qDoc.q.finish();
        qCust.read({cust.isNull() ? 0 : cust.toLongLong()});
        qGrantor.read({n});
        qGrantee.read({n});
        qRel.read({n});
        qLoc.read({n});
        qCls.read({n});
    };
    for (int i = 0; i < std::min(loads, 300); ++i) {
        LoadDocument(db, numbers[i], false);
        floorLoad(numbers[i]);
    }
    std::vector<double> tl, tf;
    QElapsedTimer t;
    for (const QString& n : numbers) {
        t.start();
        const LoadResult l = LoadDocument(db, n, false);
        tl.push_back(t.nsecsElapsed() / 1e6);
        if (l.status != LoadResult::Status::Loaded) throw DbError(-1, QStringLiteral("not loaded: ") + n);
        t.start();
        floorLoad(n);
        tf.push_back(t.nsecsElapsed() / 1e6);
    }
    f.load = median(tl);
    f.loadFloor = median(tf);

    // Saves: new numbers after the last; the party rows are entered (as
    // the grids write them) before each save, outside the timing. Program
    // and floor take turns, each advancing the last number in sequence.
    const LastRecordRow last = FindLastRecord(db, QStringLiteral("RECORDER"));
    int next = int(last.amount.toInt()) + 1;
    auto enterParties = [&](const QString& n) {
        db.exec(QStringLiteral("INSERT INTO grantor (RNumber, Name, Kind, Sort) VALUES (?, 'HALVORSON ERIK', 'GRANTOR', 1)"), {n});
        db.exec(QStringLiteral("INSERT INTO grantor (RNumber, Name, Kind, Sort) VALUES (?, 'HALVORSON INGRID', 'GRANTOR', 2)"), {n});
        db.exec(QStringLiteral("INSERT INTO grantee (RNumber, Name, Kind, Sort) VALUES (?, 'BAKKEN NILS', 'GRANTEE', 1)"), {n});
    };
    Query wBegin(h, "BEGIN IMMEDIATE");
    Query wLast(h, "UPDATE options SET OptAmt = ? WHERE rowid = ?");
    Query wDoc(h, "INSERT INTO document (RNumber, Date, Type, DocCreator, \"Group\", Department, RecDate, Time, Pages, "
                  "Paid, Charge1, Charge2, Charge3, Charge4, Charge5, Charge6, Charge7, Charge8, Charge9, Charge10, "
                  "ReceivedFrom, CustID, exempt, Charged, ReturnTo, Add1, Add2, Add3, Notes, UCCDesc, Consider, "
                  "frombook, frompage, fromnumber, RBook, RPage, FileNo, ReleasedBy) "
                  "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    Query wGrantor(h, "UPDATE grantor SET RecDate = ?, Type = ?, RBook = ?, RPage = ? WHERE RNumber = ?");
    Query wGrantee(h, "UPDATE grantee SET RecDate = ?, Type = ?, RBook = ?, RPage = ? WHERE RNumber = ?");
    Query wClsDel(h, "DELETE FROM DocumentClasses WHERE RNumber = ?");
    Query wClsIns(h, "INSERT INTO DocumentClasses (ClassID, RNumber) VALUES (?, ?)");
    Query wCommit(h, "COMMIT");
    auto floorSave = [&](const QString& n) {
        wBegin.run({});
        wLast.run({n, last.rowId});
        wDoc.run({n, "2026-12-01", "WD", "clerk", "DEEDS", "RECORDER", "2026-12-13", "10:42:00", 3, 210000, 200000,
                  10000, 0, 0, 0, 0, 0, 0, 0, 0, "PRAIRIE ABSTRACT & TITLE", 2, 0, 0, "PRAIRIE ABSTRACT & TITLE",
                  "14 MAIN ST", "MARLOW ND 58401", "", "Benchmark document", "", 1850000000LL, "", "", QVariant(),
                  "812", "0441", " ", ""});
        wGrantor.run({"2026-12-13", "WD", "812", "0441", n});
        wGrantee.run({"2026-12-13", "WD", "812", "0441", n});
        wClsDel.run({n});
        wClsIns.run({1, n});
        wCommit.run({});
    };
    SaveOptions opt;
    opt.userName = QStringLiteral("clerk");
    opt.department = QStringLiteral("RECORDER");
    opt.confirmOutOfSequence = [](const QString&) {
        std::fprintf(stderr, "unexpected out-of-sequence question\n");
        return false;
    };
    std::vector<double> ts, tsf;
    const int warmUp = std::max(5, saves / 10);
    for (int i = -warmUp; i < saves; ++i) {
        const QString a = bench::NumberOf(next++), b = bench::NumberOf(next++);
        enterParties(a);
        enterParties(b);
        DocumentRecord rec = typedRecord(a);
        t.start();
        const SaveResult s = SaveDocument(db, rec, SaveMode::New, opt);
        if (i >= 0) ts.push_back(t.nsecsElapsed() / 1e6);
        if (!s.saved()) throw DbError(-1, QStringLiteral("not saved: ") + s.notice.text);
        t.start();
        floorSave(b);
        if (i >= 0) tsf.push_back(t.nsecsElapsed() / 1e6);
    }
    f.save = median(ts);
    f.saveFloor = median(tsf);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    auto arg = [&](const char* name, const QString& def) {
        const qsizetype i = a.indexOf(QLatin1String(name));
        return i >= 0 && i + 1 < a.size() ? a[i + 1] : def;
    };
    const QString dir = QDir(arg("--dir", QDir::currentPath() + QStringLiteral("/bench-data"))).absolutePath();
    QList<int> sizes;
    for (const QString& s : arg("--sizes", QStringLiteral("100000,1000000")).split(',')) sizes << s.toInt();
    const int loads = arg("--loads", QStringLiteral("2000")).toInt();
    const int saves = arg("--saves", QStringLiteral("200")).toInt();
    QList<Figures> all;
    try {
        for (int size : sizes) {
            const QString county = dir + QStringLiteral("/county-%1").arg(size);
            if (!QFileInfo::exists(county + '/' + kMainFile)) {
                QElapsedTimer g;
                g.start();
                QDir().mkpath(dir);
                bench::GenerateCounty(county, size);
                std::printf("generated %d documents in %.1f s\n", size, g.elapsed() / 1000.0);
                std::fflush(stdout);
            }
            all << measure(county, size, loads, saves);
        }
    } catch (const DbError& e) {
        std::fprintf(stderr, "bench_entry: %s\n", qPrintable(e.description()));
        return 1;
    }
    std::printf("\n%-10s %10s %10s %7s %10s %10s %7s\n", "documents", "load ms", "floor ms", "ratio", "save ms",
                "floor ms", "ratio");
    for (const Figures& f : all)
        std::printf("%-10d %10.3f %10.3f %7.2f %10.3f %10.3f %7.2f\n", f.size, f.load, f.loadFloor,
                    f.load / f.loadFloor, f.save, f.saveFloor, f.save / f.saveFloor);
    if (all.size() >= 2) {
        const Figures& s = all.first();
        const Figures& l = all.last();
        std::printf("\n%d vs %d documents: load %.2fx, save %.2fx\n", l.size, s.size, l.load / s.load, l.save / s.save);
        std::printf("goals: load under 2 ms at %d: %s; save under 3x its floor: %s; growth under 1.5x: %s\n", l.size,
                    l.load < 2.0 ? "met" : "NOT met", l.save < 3 * l.saveFloor ? "met" : "NOT met",
                    (l.load / s.load < 1.5 && l.save / s.save < 1.5) ? "met" : "NOT met");
    }
    return 0;
}
