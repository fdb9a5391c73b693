// Makes the Demo data folder that the tests of one CTest run copy:
//   orv_demo_template <folder>
// The folder is made anew; its file "ready" is written last.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "support/TestRun.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) return 64;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir(folder).removeRecursively();
    try {
        orv::test::MakeDemoTemplate(folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orv_demo_template: %s\n", e.what());
        return 1;
    }
    QFile ready(folder + QStringLiteral("/ready"));
    return ready.open(QIODevice::WriteOnly) ? 0 : 1;
}
