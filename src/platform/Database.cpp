#include "Database.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include "SqliteDialect.h"

namespace orv {

DbError::DbError(int number, QString description, Kind kind)
    : std::runtime_error(description.toStdString()), number_(number),
      description_(std::move(description)), kind_(kind) {}

QString text(const Row& row, const QString& column) {
    const int i = row.indexOf(column);
    if (i < 0) return {};
    const QVariant v = row.value(i);
    return v.isNull() ? QString() : v.toString();
}

namespace {

QAtomicInt g_connectionCounter;

DbError toError(const QSqlError& e) {
    const QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    bool ok = false;
    int code = e.nativeErrorCode().toInt(&ok);
    if (!ok) code = -1;
    DbError::Kind kind = DbError::Kind::Other;
    const QString lower = text.toLower();
    if (lower.contains(QLatin1String("duplicate column name")) ||
        lower.contains(QLatin1String("already exists")))
        kind = DbError::Kind::AlreadyExists;
    else if (lower.contains(QLatin1String("database is locked")) || code == 5 || code == 6)
        kind = DbError::Kind::Busy;
    else if (lower.contains(QLatin1String("unique constraint")) || code == 19 || code == 2067)
        kind = DbError::Kind::Constraint;
    return DbError(code, text, kind);
}

QSqlQuery run(const QSqlDatabase& db, const QString& sql, const Params& params, bool forwardOnly) {
    QSqlQuery q(db);
    q.setForwardOnly(forwardOnly);
    if (!q.prepare(sql)) throw toError(q.lastError());
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, params.at(i));
    if (!q.exec()) throw toError(q.lastError());
    return q;
}

}  // namespace

Database::Database()
    : dialect_(std::make_unique<SqliteDialect>(*this)),
      connection_(QStringLiteral("orv_db_%1").arg(g_connectionCounter.fetchAndAddRelaxed(1))) {}

Database::~Database() { close(); }

void Database::open(const QString& file, Open mode) {
    close();
    if (mode == Open::MustExist && !QFileInfo(file).isFile())
        throw DbError(3044, QStringLiteral("Could not find file '%1'.").arg(file),
                      DbError::Kind::NotFound);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db.open()) {
            const DbError err = toError(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connection_);
            throw err;
        }
    }
    file_ = file;
    // Rollback journal, not WAL: the data folder may sit on a network share.
    exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
}

void Database::close() {
    if (!QSqlDatabase::contains(connection_)) return;
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (db.isOpen()) {
            if (inTransaction_) QSqlQuery(QStringLiteral("ROLLBACK"), db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection_);
    inTransaction_ = false;
    file_.clear();
}

bool Database::isOpen() const {
    return QSqlDatabase::contains(connection_) && QSqlDatabase::database(connection_, false).isOpen();
}

QSqlDatabase Database::handle() const {
    if (!isOpen()) throw DbError(3420, QStringLiteral("Object invalid or no longer set."));
    return QSqlDatabase::database(connection_, false);
}

Rows Database::select(const QString& sql, const Params& params) const {
    QSqlQuery q = run(handle(), sql, params, true);
    Rows rows;
    while (q.next()) rows.append(q.record());
    return rows;
}

QSqlQuery Database::query(const QString& sql, const Params& params) const {
    return run(handle(), sql, params, true);
}

Row Database::first(const QString& sql, const Params& params) const {
    QSqlQuery q = run(handle(), sql, params, true);
    if (q.next()) return q.record();
    return {};
}

QVariant Database::scalar(const QString& sql, const Params& params) const {
    QSqlQuery q = run(handle(), sql, params, true);
    if (q.next()) return q.value(0);
    return {};
}

int Database::exec(const QString& sql, const Params& params) {
    QSqlQuery q = run(handle(), sql, params, true);
    return q.numRowsAffected();
}

qint64 Database::lastInsertId() const {
    return scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
}

void Database::begin() {
    exec(QStringLiteral("BEGIN"));
    inTransaction_ = true;
}

void Database::beginWrite() {
    exec(QStringLiteral("BEGIN IMMEDIATE"));
    inTransaction_ = true;
}

void Database::commit() {
    exec(QStringLiteral("COMMIT"));
    inTransaction_ = false;
}

void Database::rollback() {
    if (!inTransaction_) return;
    inTransaction_ = false;
    try {
        exec(QStringLiteral("ROLLBACK"));
    } catch (const DbError& e) {
        // SQLite has ended the transaction itself (a trigger's RAISE(ROLLBACK),
        // some I/O errors): nothing is left to undo, and the error that ended
        // it is the one the caller reports.
        if (e.description().contains(QLatin1String("no transaction is active"))) return;
        throw;
    }
}

Transaction::Transaction(Database& db, Mode mode) : db_(db) {
    if (mode == Mode::Write)
        db_.beginWrite();
    else
        db_.begin();
}

Transaction::~Transaction() {
    if (done_) return;
    try {
        db_.rollback();
    } catch (...) {
    }
}

void Transaction::commit() {
    db_.commit();
    done_ = true;
}

}  // namespace orv
