#include <QElapsedTimer>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <thread>
#include <gtest/gtest.h>

#include "platform/Database.h"

using namespace orv;

namespace {
struct DbFixture : ::testing::Test {
    QTemporaryDir dir;
    QString file() const { return dir.path() + "/t.mdb"; }
    Database db;
    void SetUp() override {
        db.open(file(), Database::Open::Create);
        db.exec("CREATE TABLE t (k TEXT COLLATE NOCASE, v TEXT COLLATE NOCASE, n INTEGER)");
        db.exec("CREATE UNIQUE INDEX ux_t ON t(k)");
    }
};
}  // namespace

TEST_F(DbFixture, BoundValuesAreStoredAsTheyStandAndTextComparesWithoutCase) {
    const QString nasty = "O'Brien'); DROP TABLE t; --";
    db.exec("INSERT INTO t (k, v) VALUES (?, ?)", {nasty, "x"});
    db.exec("INSERT INTO t (k, v) VALUES (?, ?)", {"Lower", QVariant()});
    EXPECT_EQ(db.scalar("SELECT v FROM t WHERE k = ?", {nasty.toUpper()}).toString(), "x");
    const Row r = db.first("SELECT * FROM t WHERE k = ?", {"LOWER"});
    ASSERT_FALSE(r.isEmpty());
    EXPECT_TRUE(r.value("v").isNull());
    EXPECT_EQ(text(r, "V"), "");   // column names are found in any case
    EXPECT_TRUE(db.first("SELECT * FROM t WHERE k = ?", {"nothing"}).isEmpty());
    EXPECT_TRUE(db.dialect().hasTable("T"));
    EXPECT_TRUE(db.dialect().hasColumn("t", "N"));
    EXPECT_FALSE(db.dialect().hasColumn("t", "missing"));
}

TEST_F(DbFixture, FileUsesTheRollbackJournalNotWal) {
    EXPECT_EQ(db.scalar("PRAGMA journal_mode").toString().toLower(), "delete");
}

TEST_F(DbFixture, TransactionRollsBackUnlessCommitted) {
    {
        Transaction tx(db);
        db.exec("INSERT INTO t (k) VALUES ('a')");
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 0);
    EXPECT_FALSE(db.inTransaction());
    {
        Transaction tx(db);
        db.exec("INSERT INTO t (k) VALUES ('a')");
        tx.commit();
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 1);
}

TEST_F(DbFixture, RollbackAfterTheEngineEndedTheTransactionItselfKeepsTheFirstError) {
    // A trigger that refuses a row ends the whole transaction (as some I/O
    // errors do): the caller's rollback then has nothing left to undo.
    db.exec("CREATE TRIGGER no_b BEFORE INSERT ON t WHEN NEW.k = 'b' "
            "BEGIN SELECT RAISE(ROLLBACK, 'b is refused'); END");
    db.beginWrite();
    db.exec("INSERT INTO t (k) VALUES ('a')");
    try {
        db.exec("INSERT INTO t (k) VALUES ('b')");
        FAIL() << "the trigger took the row";
    } catch (const DbError& e) {
        EXPECT_EQ(e.description(), "b is refused");
    }
    EXPECT_NO_THROW(db.rollback());
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 0);
    // The connection goes on as usual.
    {
        Transaction tx(db);
        db.exec("INSERT INTO t (k) VALUES ('c')");
        tx.commit();
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 1);
}

TEST_F(DbFixture, ErrorsCarryTheirKind) {
    db.exec("INSERT INTO t (k) VALUES ('a')");
    try {
        db.exec("INSERT INTO t (k) VALUES ('A')");
        FAIL() << "the unique index took a second row";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Constraint);
    }
    try {
        db.exec("ALTER TABLE t ADD n INTEGER");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::AlreadyExists);
    }
    try {
        db.exec("CREATE TABLE t (x)");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::AlreadyExists);
    }
    EXPECT_THROW(db.select("SELECT nope FROM t"), DbError);
}

TEST(Database, MissingFileIsAnErrorAndIsNotCreated) {
    QTemporaryDir dir;
    Database db;
    try {
        db.open(dir.path() + "/Vantrel.mdb");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::NotFound);
        EXPECT_TRUE(e.description().contains("Vantrel.mdb"));
    }
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/Vantrel.mdb"));
    EXPECT_FALSE(db.isOpen());
    EXPECT_THROW(db.select("SELECT 1"), DbError);
}

TEST_F(DbFixture, SecondConnectionWaitsForTheWriteLockAndSeesCommittedRows) {
    Database other;
    other.open(file());
    db.beginWrite();
    db.exec("INSERT INTO t (k) VALUES ('first')");
    // The other connection cannot take the write lock now, but reads the last committed state.
    EXPECT_EQ(other.scalar("SELECT count(*) FROM t").toInt(), 0);
    db.commit();
    other.beginWrite();
    other.exec("INSERT INTO t (k) VALUES ('second')");
    other.commit();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 2);
}

// Statements are prepared once and used again; that must never show a
// caller stale columns, mix two callers' rows or keep a reader's lock.
TEST_F(DbFixture, PreparedStatementsUsedAgainStayCorrect) {
    for (const char* k : {"a", "b", "c"}) db.exec("INSERT INTO t (k, n) VALUES (?, 1)", {QString(k)});
    const QString all = "SELECT * FROM t ORDER BY k";
    EXPECT_EQ(db.select(all).size(), 3);

    // The same statement run again while its rows are still being read.
    QStringList outer, inner;
    db.scan(all, {}, [&](const QSqlQuery& q) {
        outer << q.value(0).toString();
        if (outer.size() == 1)
            db.scan(all, {}, [&](const QSqlQuery& q2) { inner << q2.value(0).toString(); });
    });
    EXPECT_EQ(outer, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(inner, (QStringList{"a", "b", "c"}));

    // A column added since: the same text shows it, and names it.
    const auto columnsOf = [&](const QString& sql) {
        QStringList names;
        db.scan(sql, {}, [](const QSqlQuery&) {}, &names);
        return names;
    };
    const QStringList before = columnsOf(all);
    db.exec("ALTER TABLE t ADD COLUMN extra TEXT");
    db.exec("UPDATE t SET extra = 'x' WHERE k = 'a'");
    EXPECT_EQ(text(db.select(all).at(0), "extra"), "x");
    EXPECT_EQ(columnsOf(all), before + QStringList{"extra"});

    // A finished read holds no lock: another connection writes at once.
    EXPECT_TRUE(db.first(all, {}).count() > 0);
    Database other;
    other.open(file());
    other.exec("PRAGMA busy_timeout = 0");
    EXPECT_NO_THROW(other.exec("INSERT INTO t (k) VALUES ('d')"));
    EXPECT_EQ(db.select(all).size(), 4);
    // A column another connection adds is named too.
    other.exec("ALTER TABLE t ADD COLUMN more TEXT");
    EXPECT_EQ(columnsOf(all), before + QStringList({"extra", "more"}));

    // Closed and opened again on another file: nothing of the old one is used.
    db.close();
    db.open(file() + "2", Database::Open::Create);
    db.exec("CREATE TABLE t (k TEXT, other TEXT)");
    db.exec("INSERT INTO t (k, other) VALUES ('z', 'new')");
    const Rows rows = db.select(all);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(text(rows.at(0), "other"), "new");
}

// Rows read as bytes: texts in UTF-8, Null told from an empty text, bound
// values of every kind; a reader that stops early keeps no lock behind it,
// and a failing statement throws.
TEST_F(DbFixture, RowsReadAsBytesShowEveryValueAndLeaveNoLock) {
    db.exec("INSERT INTO t (k, v, n) VALUES ('b', 'Ærø', 2), ('a', '', 1), ('c', NULL, 3)");
    QList<QList<QByteArray>> rows;
    QList<bool> nulls;
    db.scanBytes("SELECT k, v, n FROM t WHERE n >= ? AND k <> ? ORDER BY n", {qint64(1), QStringLiteral("x")},
                 [&](const QByteArrayView* c, int count) {
                     EXPECT_EQ(count, 3);
                     rows << QList<QByteArray>{c[0].toByteArray(), c[1].toByteArray(), c[2].toByteArray()};
                     nulls << c[1].isNull();
                     return true;
                 });
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (QList<QByteArray>{"a", "", "1"}));
    EXPECT_EQ(QString::fromUtf8(rows[1][1]), QString::fromUtf8("Ærø"));
    EXPECT_EQ(nulls, (QList<bool>{false, false, true}));

    // Stopped after the first row: another connection writes at once.
    int seen = 0;
    db.scanBytes("SELECT k FROM t ORDER BY k", {}, [&](const QByteArrayView*, int) { return ++seen < 1; });
    EXPECT_EQ(seen, 1);
    Database other;
    other.open(file());
    other.setBusyTimeout(0);
    EXPECT_NO_THROW({
        other.beginWrite();
        other.exec("INSERT INTO t (k) VALUES ('d')");
        other.commit();
    });

    EXPECT_THROW(db.scanBytes("SELECT nothing FROM t", {}, [](const QByteArrayView*, int) { return true; }), DbError);
}

// A run of reads holds one read lock across its statements; it never keeps
// a write waiting: a write or a transaction on any connection of the thread
// ends it first, and a writer of another workstation waits at most about
// its renewal time.
namespace {
// Another workstation: a connection of another thread adds one to n,
// waiting up to `waitMs` for the lock; `wrote` tells whether it did.
std::thread anotherWorkstation(const QString& file, int waitMs, std::atomic<bool>& wrote) {
    return std::thread([file, waitMs, &wrote] {
        Database other;
        other.open(file);
        other.setBusyTimeout(waitMs);
        try {
            other.exec("UPDATE t SET n = n + 1");
            wrote = true;
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Kind::Busy);
        }
    });
}
}  // namespace

TEST_F(DbFixture, ARunOfReadsSharesOneLockAndKeepsNoWriterWaiting) {
    db.exec("INSERT INTO t (k, n) VALUES ('a', 1)");
    auto otherWrites = [&] {
        std::atomic<bool> wrote{false};
        anotherWorkstation(file(), 0, wrote).join();
        return bool(wrote);
    };

    db.beginReadRun();
    EXPECT_EQ(db.scalar("SELECT n FROM t").toInt(), 1);
    EXPECT_FALSE(db.inTransaction());   // the caller's own transactions are still free to begin
    EXPECT_FALSE(otherWrites());        // the read lock is held between the statements
    // A write of this connection ends the run's transaction and is committed at once.
    db.exec("UPDATE t SET n = 5");
    EXPECT_TRUE(otherWrites());
    // So does a transaction of the caller's, and a write on another connection of the thread.
    EXPECT_EQ(db.scalar("SELECT n FROM t").toInt(), 6);
    EXPECT_NO_THROW({
        Transaction tx(db);
        db.exec("UPDATE t SET n = 10");
        tx.commit();
    });
    EXPECT_TRUE(otherWrites());
    EXPECT_EQ(db.scalar("SELECT n FROM t").toInt(), 11);
    {
        Database same;
        same.open(file());
        same.setBusyTimeout(0);
        EXPECT_NO_THROW(same.exec("UPDATE t SET n = 20"));
    }
    EXPECT_EQ(db.scalar("SELECT n FROM t").toInt(), 20);
    Database::endReadRuns();   // as a dialog does before it waits
    EXPECT_TRUE(otherWrites());

    // Another workstation's writer, waiting while the run reads on, gets in
    // when the run's transaction is renewed.
    EXPECT_EQ(db.scalar("SELECT n FROM t").toInt(), 21);
    std::atomic<bool> written{false};
    std::thread writer = anotherWorkstation(file(), 2000, written);
    QElapsedTimer held;
    held.start();
    while (!written && held.elapsed() < 3000) {
        db.scalar("SELECT n FROM t");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    writer.join();
    EXPECT_TRUE(written);
    EXPECT_LT(held.elapsed(), 1000);
    db.endReadRun();
    EXPECT_EQ(db.scalar("SELECT n FROM t").toInt(), 22);
    EXPECT_TRUE(otherWrites());
}

TEST_F(DbFixture, DataVersionChangesWithEveryCommittedChangeFromEitherConnection) {
    Database other;
    other.open(file());
    const quint64 start = db.dataVersion();
    // Reads, here or elsewhere, change nothing.
    db.scalar("SELECT count(*) FROM t");
    other.scalar("SELECT count(*) FROM t");
    EXPECT_EQ(db.dataVersion(), start);

    // A change made by another connection, and one of this connection's own.
    other.exec("INSERT INTO t (k) VALUES ('a')");
    const quint64 afterOther = db.dataVersion();
    EXPECT_NE(afterOther, start);
    EXPECT_EQ(db.dataVersion(), afterOther);
    db.exec("INSERT INTO t (k) VALUES ('b')");
    const quint64 afterOwn = db.dataVersion();
    EXPECT_NE(afterOwn, afterOther);

    // Another connection's change of the schema.
    other.exec("CREATE TABLE u (x)");
    EXPECT_NE(db.dataVersion(), afterOwn);
}
