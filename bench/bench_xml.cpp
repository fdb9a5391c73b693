// bench_xml --county DIR [--runs N] [--out DIR] [--page-bytes N] [--export-only yes]
//
// Times the XML export and import on a county made by generate_county. The
// county is copied first (DIR is only read): its main database, and a page
// file of --page-bytes (30,000) for every image row of the documents of its
// last month, the month up to its last recording day (about 2,250 of
// 1,000,000 documents).
//
// Export: those documents tagged "Export", written with every group to a
// package folder. Floor, in the same run: the same rows read with plain
// prepared statements and the same bytes (the package's files) written as
// files.
// Import: the package read into the copy after those documents were deleted
// (every table they own). Floor: the same rows inserted with plain prepared
// statements, one transaction per document, the page files copied.
// Prints the medians, the ratios, the import's documents per second and the
// load average.
// --export-only yes times the export alone (the import lines then read 0).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include <unistd.h>

#include "BenchRun.h"
#include "admin/SystemClasses.h"
#include "core/Helpers.h"
#include "core/Startup.h"
#include "exchange/XmlExport.h"
#include "exchange/XmlImport.h"
#include "platform/Database.h"

using namespace orv;

namespace {

using bench::Median;
using bench::Millis;

const char* const kTables[] = {"document", "grantor", "grantee", "location", "relateto", "image", "DocumentClasses"};

QStringList monthNumbers(Database& db, const QString& monthStart) {
    QStringList out;
    for (const Row& r : db.select(QStringLiteral("SELECT RNumber FROM document WHERE RecDate >= ? ORDER BY RNumber"),
                                  {monthStart}))
        out << text(r, QStringLiteral("RNumber"));
    return out;
}

void deleteDocuments(Database& db, const QStringList& numbers) {
    Transaction tx(db);
    for (const char* table : kTables)
        db.exec(QStringLiteral("DELETE FROM %1 WHERE RNumber IN (SELECT value FROM json_each(?))").arg(QLatin1String(table)),
                {JsonArray(numbers)});
    tx.commit();
}

void clearFolder(const QString& folder) {
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
}

// The rows of one document, every table, as plain values.
struct DocRows {
    QList<std::pair<QString, QSqlRecord>> rows;   // table, row
};

// The export floor: the rows read with plain prepared statements, the
// package's bytes written as files.
double exportFloor(Database& db, const QStringList& numbers, const QList<std::pair<QString, QByteArray>>& files,
                   const QString& folder) {
    QElapsedTimer t;
    t.start();
    QSqlQuery doc(db.handle()), g(db.handle()), e(db.handle()), l(db.handle()), i(db.handle()), r(db.handle());
    doc.prepare(QStringLiteral("SELECT * FROM document WHERE RNumber = ?"));
    g.prepare(QStringLiteral("SELECT * FROM grantor WHERE RNumber = ? ORDER BY Sort"));
    e.prepare(QStringLiteral("SELECT * FROM grantee WHERE RNumber = ? ORDER BY Sort"));
    l.prepare(QStringLiteral("SELECT * FROM location WHERE RNumber = ? ORDER BY Sort"));
    i.prepare(QStringLiteral("SELECT DISTINCT Image FROM image WHERE RNumber = ?"));
    r.prepare(QStringLiteral("SELECT * FROM relateto WHERE RNumber = ?"));
    qint64 values = 0;
    for (const QString& n : numbers)
        for (QSqlQuery* q : {&doc, &g, &e, &l, &i, &r}) {
            q->bindValue(0, n);
            q->exec();
            while (q->next()) values += q->record().count();
        }
    for (const auto& [name, bytes] : files) {
        QFile f(folder + QLatin1Char('/') + name);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    const double ms = Millis(t);
    if (values == 0) std::printf("floor read nothing\n");
    return ms;
}

// The import floor: the same rows inserted, one transaction per document,
// the page files copied into the store.
double importFloor(Database& db, const QList<DocRows>& docs, const QList<std::pair<QString, QString>>& pages) {
    QElapsedTimer t;
    t.start();
    std::map<QString, QSqlQuery> inserts;
    int failures = 0;
    for (const DocRows& d : docs) {
        db.exec(QStringLiteral("BEGIN IMMEDIATE"));
        for (const auto& [table, row] : d.rows) {
            auto it = inserts.find(table);
            if (it == inserts.end()) {
                QStringList cols, marks;
                for (int c = 0; c < row.count(); ++c) cols << QLatin1Char('"') + row.fieldName(c) + QLatin1Char('"'), marks << QStringLiteral("?");
                QSqlQuery q(db.handle());
                q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(','), marks.join(',')));
                it = inserts.emplace(table, std::move(q)).first;
            }
            for (int c = 0; c < row.count(); ++c) it->second.bindValue(c, row.value(c));
            if (!it->second.exec() && ++failures == 1)
                std::printf("floor insert into %s failed: %s\n", qPrintable(table),
                            qPrintable(it->second.lastError().text()));
        }
        db.exec(QStringLiteral("COMMIT"));
    }
    for (const auto& [from, to] : pages) QFile::copy(from, to);
    return Millis(t);
}

QList<DocRows> captureRows(Database& db, const QStringList& numbers) {
    QList<DocRows> out;
    for (const QString& n : numbers) {
        DocRows d;
        for (const char* table : kTables)
            for (const Row& r : db.select(QStringLiteral("SELECT * FROM %1 WHERE RNumber = ?").arg(QLatin1String(table)), {n}))
                d.rows << std::make_pair(QString::fromLatin1(table), r);
        out << d;
    }
    return out;
}

bool copyCounty(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const char* f : {"Vantrel.mdb", "vantconf.mdb"})
        if (!QFile::copy(from + QLatin1Char('/') + QLatin1String(f), to + QLatin1Char('/') + QLatin1String(f)))
            return false;
    for (const char* d : {"config", "images/2026", "labels", "logs", "permimages"})
        QDir().mkpath(to + QLatin1Char('/') + QLatin1String(d));
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    bench::CountyBench start("bench_xml --county DIR [--runs N] [--out DIR] [--page-bytes N] [--export-only yes]", 3);
    if (!start.ok()) return 2;
    const QString county = start.county();
    const int runs = start.runs();
    const qint64 pageBytes = start.args()("--page-bytes", "30000").toLongLong();
    const QString out = start.out();
    const bool exportOnly = start.args()("--export-only", "no") == QLatin1String("yes");
    const QString copy = out + QStringLiteral("/county");
    QElapsedTimer copying;
    copying.start();
    if (!copyCounty(county, copy)) {
        std::printf("the county could not be copied to %s\n", qPrintable(copy));
        return 1;
    }
    std::printf("county copied in %.1f s\n", Millis(copying) / 1000.0);
    bench::BenchRun run(copy);
    Database& db = run.ctx().cnData;
    const SystemClassIds ids = LoadClassIDs(db);
    const QString monthStart =
        db.scalar(QStringLiteral("SELECT date(max(RecDate), '-1 month', '+1 day') FROM document")).toString();
    const QStringList numbers = monthNumbers(db, monthStart);
    // A page file for every image row of the month.
    int pageFiles = 0;
    for (const Row& r : db.select(QStringLiteral("SELECT DISTINCT Image FROM image WHERE RNumber IN (SELECT value FROM "
                                                 "json_each(?))"),
                                  {JsonArray(numbers)})) {
        QString name = text(r, QStringLiteral("Image"));
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString path = run.ctx().sImagePath + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(QByteArray(pageBytes, '\x55')), ++pageFiles;
    }
    std::printf("%lld documents; the last month from %s: %lld documents, %d page files of %lld bytes\n",
                db.scalar(QStringLiteral("SELECT count(*) FROM document")).toLongLong(), qPrintable(monthStart),
                qlonglong(numbers.size()), pageFiles, pageBytes);
    std::printf("load before: %s\n", qPrintable(bench::machineLoad()));

    const QString package = out + QStringLiteral("/package");
    const QString floorFolder = out + QStringLiteral("/floor");
    XmlExportInput ex;
    ex.folder = package;
    ex.groups = PackageGroups{true, true, true, true, true, false};
    ex.exportClass = ids.exportId;
    ex.previousClass = ids.previouslyExportedId;
    ex.imageRoot = run.ctx().sImagePath;
    ex.dataPath = run.ctx().sDataPath;
    XmlImportInput im;
    im.folder = package;
    im.overwrite = 2;
    im.department = QStringLiteral("RECORDER");
    im.importedClass = ids.importedId;
    im.imageRoot = run.ctx().sImagePath;
    im.dataPath = run.ctx().sDataPath;
    ExchangePrompts prompts;
    prompts.message = [](const QString& text, MsgButtons b, MsgIcon) {
        if (text != kXmlDone) std::printf("message: %s\n", qPrintable(text));
        return b == MsgButtons::OK ? MsgResult::OK : MsgResult::No;
    };

    std::vector<double> exportMs, exportFloorMs, importMs, importFloorMs;
    XmlExportResult exported;
    XmlImportResult imported;
    QList<DocRows> rows;
    QList<std::pair<QString, QString>> pageCopies;
    for (int i = 0; i < runs; ++i) {
        // Export.
        {
            Transaction tx(db);
            db.exec(QStringLiteral("DELETE FROM DocumentClasses WHERE ClassID IN (?, ?)"), {ids.exportId, ids.previouslyExportedId});
            db.exec(QStringLiteral("INSERT INTO DocumentClasses (RNumber, ClassID) SELECT RNumber, ? FROM document "
                                   "WHERE RecDate >= ?"),
                    {ids.exportId, monthStart});
            tx.commit();
        }
        clearFolder(package);
        // What the setup wrote (the county's copy, the classes) goes to the
        // disk first: the export's own flush pays only for its files.
        ::sync();
        QElapsedTimer t;
        t.start();
        exported = RunXmlExport(db, ex, prompts);
        exportMs.push_back(Millis(t));
        QList<std::pair<QString, QByteArray>> files;
        for (const QFileInfo& f : QDir(package).entryInfoList(QDir::Files, QDir::Name)) {
            QFile in(f.absoluteFilePath());
            in.open(QIODevice::ReadOnly);
            files << std::make_pair(f.fileName(), in.readAll());
        }
        clearFolder(floorFolder);
        ::sync();
        exportFloorMs.push_back(exportFloor(db, numbers, files, floorFolder));

        // Import into the county without those documents.
        if (exportOnly) continue;
        if (rows.isEmpty()) {
            rows = captureRows(db, numbers);
            for (const Row& r : db.select(QStringLiteral("SELECT Image FROM image WHERE RNumber IN (SELECT value FROM "
                                                         "json_each(?))"),
                                          {JsonArray(numbers)})) {
                QString name = text(r, QStringLiteral("Image"));
                name.replace(QLatin1Char('\\'), QLatin1Char('/'));
                pageCopies << std::make_pair(package + QLatin1Char('/') + QFileInfo(name).fileName(),
                                             run.ctx().sImagePath + QLatin1Char('/') + name);
            }
        }
        deleteDocuments(db, numbers);
        QDir(run.ctx().sImagePath + QStringLiteral("/2026")).removeRecursively();
        t.restart();
        imported = RunXmlImport(db, im, prompts);
        importMs.push_back(Millis(t));
        deleteDocuments(db, numbers);
        QDir(run.ctx().sImagePath + QStringLiteral("/2026")).removeRecursively();
        for (const auto& [from, to] : std::as_const(pageCopies)) QDir().mkpath(QFileInfo(to).path());
        importFloorMs.push_back(importFloor(db, rows, pageCopies));
    }
    std::printf("load after: %s (%d runs)\n", qPrintable(bench::machineLoad()), runs);
    std::printf("exported %lld documents (%lld failed); imported %lld (%lld errors)\n",
                qlonglong(exported.written.size()), qlonglong(exported.failed.size()),
                qlonglong(imported.imported.size()), qlonglong(imported.errors.size()));
    if (!imported.errors.isEmpty()) std::printf("first error: %s\n", qPrintable(imported.errors.first()));
    const double ef = Median(exportFloorMs), e = Median(exportMs), f = Median(importFloorMs), m = Median(importMs);
    std::printf("export floor (prepared reads, same bytes written)  median %8.1f ms\n", ef);
    std::printf("export run                                          median %8.1f ms   ratio %.2f (goal 2)\n", e,
                ef > 0 ? e / ef : 0.0);
    std::printf("import floor (plain inserts, a transaction each)    median %8.1f ms\n", f);
    std::printf("import run                                          median %8.1f ms   ratio %.2f (goal 1.5)\n", m,
                f > 0 ? m / f : 0.0);
    std::printf("import: %.0f documents per second\n", m > 0 ? imported.imported.size() * 1000.0 / m : 0.0);
    return 0;
}
