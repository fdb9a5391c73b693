#include <QProcess>
#include <gtest/gtest.h>

#include "core/Startup.h"
#include "support/TestRun.h"

using namespace orv;
using orv::test::TestRun;
using orv::test::sqlText;

// Two workstations record documents of one department on one data folder at
// the same moment: every number is saved once, none is skipped, and the
// department's last number ends at the last one saved.
TEST(TwoWorkstations, NumberEveryDocumentOnceAndLoseNone) {
    TestRun t;
    const QString file = t.ctx().sDataPath + '/' + kMainFile;
    const int each = 40;
    QList<QProcess*> workers;
    for (int i = 0; i < 2; ++i) {
        auto* p = new QProcess;
        p->setProgram(QStringLiteral(ORV_BIN_DIR) + QStringLiteral("/numbering_worker"));
        p->setArguments({file, QStringLiteral("RECORDER"), QString::number(each)});
        workers << p;
    }
    for (QProcess* p : workers) p->start();
    QStringList numbers;
    for (QProcess* p : workers) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        const QStringList mine = QString::fromUtf8(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(mine.size(), each);
        numbers += mine;
        delete p;
    }
    numbers.sort();
    QStringList expected;
    for (int n = 1; n <= 2 * each; ++n) expected << QStringLiteral("%1").arg(n, 6, 10, QChar('0'));
    EXPECT_EQ(numbers, expected);
    Database& db = t.db();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM document").toInt(), 2 * each);
    EXPECT_EQ(db.scalar("SELECT count(DISTINCT RNumber) FROM document").toInt(), 2 * each);
    EXPECT_EQ(sqlText(db, "SELECT OptAmt FROM options WHERE OptDesc = 'LASTRECORD' AND OptVal = 'RECORDER'"),
              expected.last());
    EXPECT_EQ(sqlText(db, "SELECT OptAmt FROM options WHERE OptDesc = 'LASTRECORD' AND OptVal = 'UCC'"), "500000");
}
