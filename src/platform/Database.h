#pragma once
// Our database layer: one SQLite file per database, reached through Qt SQL.
// Every value reaches SQL as a bound parameter; query text is built from fixed
// pieces only. Errors are thrown as DbError so that callers decide what follows.
#include <QByteArrayView>
#include <QElapsedTimer>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

#include "SqlDialect.h"

namespace orv {

class DbError : public std::runtime_error {
public:
    enum class Kind {
        Other,
        NotFound,         // the database file is missing
        AlreadyExists,    // a column or table that exists already (refused as written)
        Busy,             // another workstation holds the lock
        Constraint,       // a unique index refused the row
    };
    DbError(int number, QString description, Kind kind = Kind::Other);
    int number() const { return number_; }
    const QString& description() const { return description_; }
    Kind kind() const { return kind_; }

private:
    int number_;
    QString description_;
    Kind kind_;
};

using Row = QSqlRecord;
using Rows = QList<QSqlRecord>;
using Params = QVariantList;

// Text of a column of a row: empty text for Null or a missing column.
QString text(const Row& row, const QString& column);

class Database {
public:
    enum class Open { MustExist, Create };
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void open(const QString& file, Open mode = Open::MustExist);
    void close();
    bool isOpen() const;
    // How long a statement waits for another connection's lock before it
    // fails as busy (10 seconds unless set); kept across an open.
    void setBusyTimeout(int milliseconds);
    QString fileName() const { return file_; }

    Rows select(const QString& sql, const Params& params = {}) const;
    // Runs a query and hands each row to `row`; `columns` receives the
    // statement's column names, also when it gives no row.
    void scan(const QString& sql, const Params& params, const std::function<void(const QSqlQuery&)>& row,
              QStringList* columns = nullptr) const;
    // Runs a query and hands each row's columns to `row` as bytes (texts in
    // UTF-8, Null as a null view), good until `row` returns; `row` returns
    // false to stop. For reading many rows where a QVariant per value would
    // cost more than the reading itself.
    using ByteRow = std::function<bool(const QByteArrayView* columns, int count)>;
    void scanBytes(const QString& sql, const Params& params, const ByteRow& row) const;
    // First row, or an empty record (isEmpty()) when there is none.
    Row first(const QString& sql, const Params& params = {}) const;
    QVariant scalar(const QString& sql, const Params& params = {}) const;
    // Runs a statement that returns no rows; gives the number of rows changed.
    int exec(const QString& sql, const Params& params = {});
    qint64 lastInsertId() const;

    // Transactions. beginWrite takes the write lock at once, so two
    // workstations never both read-then-write the same counter.
    void begin();
    void beginWrite();
    void commit();
    void rollback();
    bool inTransaction() const { return inTransaction_; }

    // A number that changes whenever the file's contents have changed since
    // it was last taken, by this connection or by another (SQLite's data
    // version, after a look at the file). Rows read while it stays the same
    // are the rows the file holds.
    quint64 dataVersion() const;

    // What differs on this database's engine: declared types, quoted
    // identifiers, the catalogue, the changes the schema upgrade makes.
    const SqlDialect& dialect() const { return *dialect_; }

    QSqlDatabase handle() const;

    // A run of reads (a report being built, say) may share one read
    // transaction: one lock taken on the file for many statements instead of
    // one each, which on a shared folder is a round trip each. Its
    // transaction is renewed after kReadRunMs, and ends before any statement
    // that is no SELECT or any transaction, on any connection of this
    // thread, before a dialog waits for the clerk, and at endReadRun(): no
    // write of this program waits for it, another workstation's write
    // waits kReadRunMs at the most. Runs nest; inside a caller's own
    // transaction a run changes nothing.
    static constexpr int kReadRunMs = 50;
    void beginReadRun();
    void endReadRun();
    // Ends the transaction of every run of this thread's connections.
    static void endReadRuns();

    // A scalar function that this connection's statements may call, such as
    // the program's leading-number rule; kept across an open. The arguments
    // come as Null, whole numbers, doubles or texts.
    using SqlFunction = std::function<QVariant(const QVariantList& args)>;
    void defineFunction(const QString& name, int argCount, SqlFunction f);

private:
    struct Function;
    std::map<QString, std::shared_ptr<Function>> functions_;
    void addFunction(const Function& f) const;
    // Statements that read or change rows are prepared once per SQL text
    // and used again (a prepared statement is re-prepared by SQLite itself
    // when the schema changes); one in use is never handed out twice.
    class Statement;
    struct Cached;
    mutable std::map<QString, std::unique_ptr<Cached>> cache_;
    struct Cookie;   // the schema's version, read straight from the connection
    mutable std::unique_ptr<Cookie> cookie_;
    int schemaVersion() const;
    // The error of a statement; a busy one also makes the next wait whole again.
    DbError failure(const QSqlError& error) const;
    // `e` as thrown; a busy one makes the next wait whole again first.
    DbError rearmed(DbError e) const;

    std::unique_ptr<SqlDialect> dialect_;
    QSqlDatabase handle_;   // the open connection (invalid while closed)
    QString connection_;
    QString file_;
    bool inTransaction_ = false;
    int busyTimeoutMs_ = 10000;
    int readRuns_ = 0;                     // runs of reads begun and not ended
    mutable bool readRunOpen_ = false;     // a run's transaction is begun
    mutable QElapsedTimer readRunAge_;
    void beforeStatement(const QString& sql) const;
    void closeReadRun() const;
};

// Rolls back unless commit() was called.
class Transaction {
public:
    enum class Mode { Read, Write };
    explicit Transaction(Database& db, Mode mode = Mode::Write);
    ~Transaction();
    void commit();

private:
    Database& db_;
    bool done_ = false;
};

}  // namespace orv
