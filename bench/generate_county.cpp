// generate_county --documents N --out DIR [--charges]
// Makes DIR as a data folder of a synthetic county with N documents; with
// --charges the charge customers' documents are charged and paid on account
// (receipts, balances).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "CountyGenerator.h"
#include "platform/Database.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    const qsizetype d = a.indexOf(QStringLiteral("--documents")), o = a.indexOf(QStringLiteral("--out"));
    if (d < 0 || o < 0 || d + 1 >= a.size() || o + 1 >= a.size()) {
        std::fprintf(stderr, "usage: generate_county --documents N --out DIR [--charges]\n");
        return 2;
    }
    QElapsedTimer t;
    t.start();
    try {
        const auto facts = orv::bench::GenerateCounty(a[o + 1], a[d + 1].toInt());
        std::printf("%d documents in %s (last number %s) in %.1f s\n", facts.documents, qPrintable(a[o + 1]),
                    qPrintable(facts.lastNumber), t.elapsed() / 1000.0);
        if (a.contains(QStringLiteral("--charges"))) {
            orv::Database db;
            db.open(a[o + 1] + QStringLiteral("/Vantrel.mdb"));
            const auto charges = orv::bench::AddChargeAccounts(db);
            std::printf("%d documents charged, %d receipts, in %.1f s\n", charges.chargedDocuments, charges.receipts,
                        t.elapsed() / 1000.0);
        }
    } catch (const orv::DbError& e) {
        std::fprintf(stderr, "generate_county: %s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
