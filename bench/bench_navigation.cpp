// bench_navigation --county DIR [--steps N] [--deletes N]
//
// Times, on a county made by generate_county (DIR holds its Vantrel.mdb):
//   next       the number after a document's (NextDocumentNumber)
//   previous   the number before it (PreviousDocumentNumber)
//   delete     a document's deletion with everything that carries its
//              number, committed (DeleteDocument), then the number before
//              it, as the Delete command does; on a copy of the county,
//              which the run removes.
// Each against its floor: one indexed row read with plain prepared SQL.
// Prints the median and the 95th percentile of each, in milliseconds.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "BenchRun.h"
#include "CountyGenerator.h"
#include "core/Schema.h"
#include "core/Startup.h"
#include "entry/Navigation.h"
#include "platform/Database.h"

using namespace orv;

namespace {

struct Times {
    std::vector<double> ms;
    void add(const QElapsedTimer& t) { ms.push_back(bench::Millis(t)); }
};

void print(const char* name, const Times& t) {
    std::printf("%-22s median %8.3f ms   p95 %8.3f ms   (%zu runs)\n", name, bench::Median(t.ms), bench::P95(t.ms),
                t.ms.size());
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const bench::BenchArgs arg;
    const QString county = arg("--county", QString());
    const int steps = arg("--steps", "2000").toInt();
    const int deletes = arg("--deletes", "100").toInt();
    if (county.isEmpty()) {
        std::fprintf(stderr, "bench_navigation --county DIR [--steps N] [--deletes N]\n");
        return 2;
    }
    try {
        Database db;
        db.open(county + '/' + kMainFile);
        const int documents = db.scalar("SELECT count(*) FROM document").toInt();
        const QString last = db.scalar("SELECT max(RNumber) FROM document").toString();
        std::printf("%d documents, numbers up to %s\n", documents, qPrintable(last));
        const int width = int(last.size());
        QRandomGenerator random(20261213);
        auto anyNumber = [&] { return bench::NumberOf(1 + int(random.bounded(documents)), width); };

        Times next, previous, floor;
        QSqlQuery plain(db.handle());
        plain.prepare("SELECT RNumber FROM document WHERE RNumber > ? ORDER BY RNumber LIMIT 1");
        for (int i = 0; i < steps; ++i) {
            const QString n = anyNumber();
            QElapsedTimer t;
            t.start();
            if (!NextDocumentNumber(db, n)) {}
            next.add(t);
            t.start();
            if (!PreviousDocumentNumber(db, n)) {}
            previous.add(t);
            t.start();
            plain.bindValue(0, n);
            plain.exec();
            plain.next();
            floor.add(t);
            plain.finish();
        }
        db.close();
        print("next", next);
        print("previous", previous);
        print("floor (one row)", floor);

        QTemporaryDir copyDir;
        const QString copy = copyDir.path() + '/' + kMainFile;
        if (!QFile::copy(county + '/' + kMainFile, copy)) throw DbError(-1, "cannot copy the county");
        Database work;
        work.open(copy);
        // The indexes that the program's start makes.
        Schema::createIndexes(work);
        Times del, delPrevious;
        for (int i = 0; i < deletes; ++i) {
            const QString n = anyNumber();
            QElapsedTimer t;
            t.start();
            const bool gone = DeleteDocument(work, n);
            del.add(t);
            t.start();
            PreviousDocumentNumber(work, n);
            delPrevious.add(t);
            if (!gone) --i;
        }
        work.close();
        print("delete (committed)", del);
        print("previous after delete", delPrevious);
    } catch (const DbError& e) {
        std::fprintf(stderr, "bench_navigation: %s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
