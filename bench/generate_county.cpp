// generate_county --documents N --out DIR
// Makes DIR as a data folder of a synthetic county with N documents.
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
        std::fprintf(stderr, "usage: generate_county --documents N --out DIR\n");
        return 2;
    }
    QElapsedTimer t;
    t.start();
    try {
        const auto facts = orv::bench::GenerateCounty(a[o + 1], a[d + 1].toInt());
        std::printf("%d documents in %s (last number %s) in %.1f s\n", facts.documents, qPrintable(a[o + 1]),
                    qPrintable(facts.lastNumber), t.elapsed() / 1000.0);
    } catch (const orv::DbError& e) {
        std::fprintf(stderr, "generate_county: %s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
