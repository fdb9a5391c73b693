// bench_trs: a county's township/range/section table (20 townships, 20
// ranges, 36 sections: 14,400 rows) built into a fresh database on disk,
// with the status box shown and repainted at every combination, as the
// builder window does. Target: under 2 s.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

#include "admin/TrsBuilder.h"
#include "platform/Database.h"

using namespace orv;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Database db;
    db.open(dir.path() + "/Vantrel.mdb", Database::Open::Create);
    db.exec("CREATE TABLE TRS (Twp VARCHAR(5), Rge VARCHAR(5), Sec TEXT)");
    QLineEdit status;
    status.show();
    const TrsRanges ranges{"1", "20", "N", "1", "20", "W", "1", "36"};
    QElapsedTimer timer;
    timer.start();
    const TrsBuild b = BuildTrsRows(db, TrsForm{}, ranges, [&](const QString& shown) {
        status.setText(shown);
        status.repaint();
    });
    const qint64 ms = timer.elapsed();
    std::printf("TRS build: %lld rows in %lld ms (target 2000 ms)\n", b.rows, ms);
    return ms < 2000 ? 0 : 1;
}
