// Several workstations record documents of one department on one data
// folder at the same moment, each typing parties and a relation under the
// number Add proposed to it: every number is saved once, none is lost, and
// every document carries exactly the rows typed for it. A workstation that
// is ended in the middle of a document leaves no row to any document, and
// its rows are gone once it starts again.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

#include "core/Startup.h"
#include "support/TestRun.h"

using namespace orv;
using orv::test::TestRun;
using orv::test::sqlText;

namespace {

// One workstation: the worker program on the shared main database.
class Workstation {
public:
    Workstation(const QString& file, const QString& go, const QString& name, int count)
        : file_(file), go_(go), name_(name), count_(count) {}
    ~Workstation() {
        if (p_.state() != QProcess::NotRunning) {
            p_.kill();
            p_.waitForFinished(5000);
        }
    }
    // Starts it and waits until it has cleaned up and waits for the go.
    void start() {
        out_.clear();
        p_.setProgram(QStringLiteral(ORV_BIN_DIR) + QStringLiteral("/numbering_worker"));
        p_.setArguments({file_, QStringLiteral("RECORDER"), QString::number(count_), go_, name_});
        p_.start();
        ASSERT_TRUE(p_.waitForStarted(10000));
        while (!out_.contains("ready\n")) {
            ASSERT_TRUE(p_.waitForReadyRead(30000)) << name_.toStdString() << " never got ready";
            out_ += p_.readAllStandardOutput();
        }
    }
    // Waits for its end, which must be a good one.
    void finish() {
        ASSERT_TRUE(p_.waitForFinished(120000));
        out_ += p_.readAllStandardOutput();
        const QString err = QString::fromUtf8(p_.readAllStandardError());
        EXPECT_EQ(p_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p_.exitCode(), 0) << err.toStdString();
        // Its last line: "collisions N questions M".
        collisions_ += err.trimmed().section('\n', -1).section(' ', 1, 1).toInt();
    }
    int collisions() const { return collisions_; }
    void kill() {
        p_.kill();
        p_.waitForFinished(5000);
        out_ += p_.readAllStandardOutput();
    }
    // The numbers it reported saved.
    QStringList saved() const {
        QStringList numbers;
        for (const QString& line : QString::fromUtf8(out_).split('\n', Qt::SkipEmptyParts))
            if (line.startsWith(QLatin1String("saved "))) numbers << line.section(' ', 1, 1);
        return numbers;
    }

private:
    QString file_, go_, name_;
    int count_;
    QProcess p_;
    QByteArray out_;
    int collisions_ = 0;
};

// Every document carries exactly the rows typed for it (all tagged with the
// tag its notes hold): two grantors, a grantee and a relation. No row is
// left under an entry key, and none belongs to no document.
void expectEveryDocumentHasItsOwnRows(Database& db) {
    EXPECT_EQ(db.scalar("SELECT count(*) FROM document d WHERE "
                        "(SELECT count(*) FROM grantor g WHERE g.RNumber = d.RNumber AND g.Name LIKE d.Notes || ' %') != 2 "
                        "OR (SELECT count(*) FROM grantor g WHERE g.RNumber = d.RNumber) != 2 "
                        "OR (SELECT count(*) FROM grantee e WHERE e.RNumber = d.RNumber AND e.Name = d.Notes || ' E1') != 1 "
                        "OR (SELECT count(*) FROM grantee e WHERE e.RNumber = d.RNumber) != 1 "
                        "OR (SELECT count(*) FROM relateto r WHERE r.RNumber = d.RNumber AND r.RelateToBook = d.Notes) != 1 "
                        "OR (SELECT count(*) FROM relateto r WHERE r.RNumber = d.RNumber) != 1")
                  .toInt(),
              0)
        << "documents with rows of another";
    for (const char* table : {"grantor", "grantee", "relateto"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE RNumber LIKE '~%'").arg(table)).toInt(), 0);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM %1 t WHERE NOT EXISTS "
                                           "(SELECT 1 FROM document d WHERE d.RNumber = t.RNumber)")
                                .arg(table))
                      .toInt(),
                  0);
    }
}

// How often the saving workstation changes along the saved documents: two
// workstations that took turns change many times.
int turns(Database& db) {
    int n = 0;
    QString last;
    for (const Row& r : db.select("SELECT DocCreator FROM document ORDER BY rowid")) {
        const QString who = text(r, "DocCreator");
        if (!last.isEmpty() && who != last) ++n;
        last = who;
    }
    return n;
}

QStringList numbers(int count) {
    QStringList out;
    for (int n = 1; n <= count; ++n) out << QStringLiteral("%1").arg(n, 6, 10, QChar('0'));
    return out;
}

}  // namespace

TEST(TwoWorkstations, EveryDocumentOnceWithExactlyItsOwnRows) {
    TestRun t;
    const QString file = t.ctx().sDataPath + '/' + kMainFile;
    const QString go = t.path("go");
    const int each = 40;
    Workstation a(file, go, "A", each), b(file, go, "B", each);
    a.start();
    b.start();
    QFile(go).open(QIODevice::WriteOnly);   // both start at once
    a.finish();
    b.finish();

    QStringList all = a.saved() + b.saved();
    EXPECT_EQ(a.saved().size(), each);
    EXPECT_EQ(b.saved().size(), each);
    all.sort();
    EXPECT_EQ(all, numbers(2 * each));
    Database& db = t.db();
    EXPECT_EQ(db.scalar("SELECT count(DISTINCT RNumber) FROM document").toInt(), 2 * each);
    EXPECT_EQ(sqlText(db, "SELECT OptAmt FROM options WHERE OptDesc = 'LASTRECORD' AND OptVal = 'RECORDER'"),
              numbers(2 * each).last());
    EXPECT_EQ(sqlText(db, "SELECT OptAmt FROM options WHERE OptDesc = 'LASTRECORD' AND OptVal = 'UCC'"), "500000");
    // They did work at the same time, and were proposed the same numbers.
    EXPECT_GE(turns(db), 5);
    EXPECT_GE(a.collisions() + b.collisions(), 1);
    expectEveryDocumentHasItsOwnRows(db);
}

TEST(TwoWorkstations, AWorkstationEndedMidDocumentLeavesNothingToAnyDocument) {
    TestRun t;
    const QString file = t.ctx().sDataPath + '/' + kMainFile;
    const QString go = t.path("go");
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE("seed " + std::to_string(seed));
    QRandomGenerator random(seed);
    Workstation steady(file, go, "S", 60), ended(file, go, "K", 30);
    steady.start();
    ended.start();
    QFile(go).open(QIODevice::WriteOnly);
    // The second workstation is ended at random moments and started again.
    for (int i = 0; i < 3; ++i) {
        QThread::msleep(20 + random.bounded(120));
        ended.kill();
        ended.start();
    }
    ended.finish();
    steady.finish();

    Database& db = t.db();
    const int documents = db.scalar("SELECT count(*) FROM document").toInt();
    EXPECT_GE(documents, 60 + 30);
    QStringList saved;
    for (const Row& r : db.select("SELECT RNumber FROM document ORDER BY RNumber")) saved << text(r, "RNumber");
    EXPECT_EQ(saved, numbers(documents)) << "a number was skipped or taken twice";
    EXPECT_GE(turns(db), 5);
    // No document took a row of an ended run, and the rows the ended runs
    // were typing are gone since the workstation started again.
    expectEveryDocumentHasItsOwnRows(db);
}
