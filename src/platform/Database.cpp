#include "Database.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QVarLengthArray>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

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

QStringView firstWord(const QString& sql) {
    qsizetype i = 0;
    while (i < sql.size() && sql.at(i).isSpace()) ++i;
    qsizetype j = i;
    while (j < sql.size() && sql.at(j).isLetter()) ++j;
    return QStringView(sql).mid(i, j - i);
}

// Statements worth keeping prepared: those that read or change rows, and
// the transaction's own (BEGIN, COMMIT, ROLLBACK).
bool keepsPrepared(const QString& sql) {
    const QStringView word = firstWord(sql);
    for (const char* kept : {"SELECT", "INSERT", "UPDATE", "DELETE", "BEGIN", "COMMIT", "ROLLBACK"})
        if (word.compare(QLatin1String(kept), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The connections of this thread whose run of reads has its transaction open.
thread_local QList<const Database*> t_openRuns;

constexpr size_t kMostCached = 256;

}  // namespace

struct Database::Cached {
    QSqlQuery query;
    int schema = 0;   // the schema's version when it was prepared
    bool busy = false;
};

namespace {
sqlite3* sqliteOf(const QSqlDatabase& db) {
    const QVariant v = db.driver()->handle();
    if (qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(v.data());
}

// A failed call of SQLite's own, as the error the other statements give.
DbError sqliteError(sqlite3* db, int result) {
    const int code = result & 0xff;
    return DbError(code, QString::fromUtf8(sqlite3_errmsg(db)),
                   code == SQLITE_BUSY || code == SQLITE_LOCKED ? DbError::Kind::Busy : DbError::Kind::Other);
}
}  // namespace

struct Database::Cookie {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_stmt* data = nullptr;   // "PRAGMA data_version", prepared when first needed
    int seen = -1;   // the version this connection's copy of the schema was last brought to
    ~Cookie() {
        sqlite3_finalize(stmt);
        sqlite3_finalize(data);
    }
};

// The schema's version as the file now has it: it changes with every change
// of a table, also by another connection. A statement prepared under another
// version is prepared again, since a "SELECT *" may now give other columns.
// Read on every such statement, it is one step of a statement kept prepared.
int Database::schemaVersion() const {
    if (!cookie_) {
        auto c = std::make_unique<Cookie>();
        c->db = sqliteOf(handle_);
        if (!c->db || sqlite3_prepare_v2(c->db, "PRAGMA schema_version", -1, &c->stmt, nullptr) != SQLITE_OK)
            throw DbError(-1, c->db ? QString::fromUtf8(sqlite3_errmsg(c->db)) : QStringLiteral("No database connection"));
        cookie_ = std::move(c);
    }
    sqlite3_stmt* st = cookie_->stmt;
    const int rc = sqlite3_step(st);
    const int v = rc == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
    sqlite3_reset(st);
    const auto fail = [this](int result) { return rearmed(sqliteError(cookie_->db, result)); };
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw fail(rc);
    if (v != cookie_->seen) {
        // Another connection changed the schema: the connection's own copy of
        // it is old until a statement that reads the schema runs. A statement
        // prepared before that gets its columns when it first steps, and Qt's
        // driver, which counted them at the prepare, would write past its row.
        const int r = sqlite3_exec(cookie_->db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (r != SQLITE_OK) throw fail(r);
        cookie_->seen = v;
    }
    return v;
}

// The pragma takes the file's read lock, and with it SQLite looks at the
// file for other connections' changes; the pager's data version then counts
// those and this connection's own commits alike (the pragma's own value
// leaves out the connection's own).
quint64 Database::dataVersion() const {
    if (!cookie_) schemaVersion();
    Cookie& c = *cookie_;
    const auto fail = [&](int result) { return rearmed(sqliteError(c.db, result)); };
    if (!c.data) {
        if (const int rc = sqlite3_prepare_v2(c.db, "PRAGMA data_version", -1, &c.data, nullptr); rc != SQLITE_OK)
            throw fail(rc);
    }
    const int rc = sqlite3_step(c.data);
    sqlite3_reset(c.data);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw fail(rc);
    unsigned int version = 0;
    if (const int r = sqlite3_file_control(c.db, "main", SQLITE_FCNTL_DATA_VERSION, &version); r != SQLITE_OK)
        throw fail(r);
    return version;
}

// One statement run for a caller: the cached one when it is free, else a
// fresh one; finished (its read lock let go) when the caller is done.
class Database::Statement {
public:
    Statement(const Database& db, const QString& sql, const Params& params) {
        const QSqlDatabase& h = db.handle_;
        if (!h.isOpen()) throw DbError(3420, QStringLiteral("Object invalid or no longer set."));
        db.beforeStatement(sql);
        // Only a statement that names no columns ("SELECT *") can change its
        // columns with the schema; reading the version also brings the
        // connection's copy of the schema up to date before it is prepared.
        const int schema = sql.contains('*') ? db.schemaVersion() : 0;
        if (keepsPrepared(sql)) {
            auto it = db.cache_.find(sql);
            if (it != db.cache_.end() && !it->second->busy && it->second->schema != schema) {
                db.cache_.erase(it);
                it = db.cache_.end();
            }
            if (it == db.cache_.end()) {
                if (db.cache_.size() >= kMostCached) std::erase_if(db.cache_, [](const auto& e) { return !e.second->busy; });
                auto c = std::make_unique<Cached>();
                c->query = QSqlQuery(h);
                c->query.setForwardOnly(true);
                if (!c->query.prepare(sql)) throw db.failure(c->query.lastError());
                c->schema = schema;
                it = db.cache_.emplace(sql, std::move(c)).first;
            }
            if (!it->second->busy) cached_ = it->second.get();
        }
        if (cached_) {
            cached_->busy = true;
            q_ = &cached_->query;
        } else {
            own_ = QSqlQuery(h);
            own_.setForwardOnly(true);
            if (!own_.prepare(sql)) throw db.failure(own_.lastError());
            q_ = &own_;
        }
        for (int i = 0; i < params.size(); ++i) q_->bindValue(i, params.at(i));
        if (!q_->exec()) {
            const DbError e = db.failure(q_->lastError());
            release();
            throw e;
        }
    }
    ~Statement() { release(); }
    QSqlQuery& operator*() { return *q_; }
    QSqlQuery* operator->() { return q_; }

private:
    void release() {
        if (!q_) return;
        q_->finish();
        if (cached_) cached_->busy = false;
        q_ = nullptr;
    }
    Cached* cached_ = nullptr;
    QSqlQuery own_;
    QSqlQuery* q_ = nullptr;
};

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
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs_));
        if (!db.open()) {
            const DbError err = toError(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connection_);
            throw err;
        }
        handle_ = db;
    }
    file_ = file;
    // Rollback journal, not WAL: the data folder may sit on a network share.
    exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    // Pages read stay cached across transactions while no other connection
    // changes the file (SQLite checks at every read); the default 2 MiB does
    // not hold one wide name search's index pages.
    exec(QStringLiteral("PRAGMA cache_size=-32768"));
    for (const auto& [name, f] : functions_) addFunction(*f);
}

DbError Database::failure(const QSqlError& error) const { return rearmed(toError(error)); }

DbError Database::rearmed(DbError e) const {
    // A wait for a lock that ran out leaves SQLite's busy handler spent: the
    // next statement that needs a lock would fail at once instead of
    // waiting. Setting the timeout again gives every statement the whole wait.
    if (e.kind() == DbError::Kind::Busy && isOpen())
        if (sqlite3* h = sqliteOf(handle_)) sqlite3_busy_timeout(h, busyTimeoutMs_);
    return e;
}

struct Database::Function {
    QString name;
    int argCount = 0;
    SqlFunction call;
};

namespace {
void callFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto* f = static_cast<const Database::SqlFunction*>(sqlite3_user_data(ctx));
    QVariantList args;
    for (int i = 0; i < argc; ++i) {
        switch (sqlite3_value_type(argv[i])) {
        case SQLITE_NULL: args << QVariant(); break;
        case SQLITE_INTEGER: args << QVariant(qint64(sqlite3_value_int64(argv[i]))); break;
        case SQLITE_FLOAT: args << QVariant(sqlite3_value_double(argv[i])); break;
        default:
            args << QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[i])),
                                               sqlite3_value_bytes(argv[i])));
        }
    }
    const QVariant r = (*f)(args);
    if (r.isNull()) sqlite3_result_null(ctx);
    else if (r.typeId() == QMetaType::Double) sqlite3_result_double(ctx, r.toDouble());
    else if (r.typeId() == QMetaType::Int || r.typeId() == QMetaType::LongLong) sqlite3_result_int64(ctx, r.toLongLong());
    else {
        const QByteArray t = r.toString().toUtf8();
        sqlite3_result_text(ctx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
}
}  // namespace

void Database::defineFunction(const QString& name, int argCount, SqlFunction f) {
    auto def = std::make_shared<Function>(Function{name, argCount, std::move(f)});
    functions_[name] = def;
    if (isOpen()) addFunction(*def);
}

void Database::addFunction(const Function& f) const {
    sqlite3* h = sqliteOf(handle());
    if (!h) return;
    sqlite3_create_function_v2(h, f.name.toUtf8().constData(), f.argCount, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                               const_cast<SqlFunction*>(&f.call), callFunction, nullptr, nullptr, nullptr);
}

void Database::beginReadRun() { ++readRuns_; }

void Database::endReadRun() {
    if (readRuns_ > 0 && --readRuns_ == 0) closeReadRun();
}

void Database::endReadRuns() {
    while (!t_openRuns.isEmpty()) t_openRuns.constLast()->closeReadRun();
}

void Database::beforeStatement(const QString& sql) const {
    if (firstWord(sql).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) != 0) {
        endReadRuns();
        return;
    }
    if (readRuns_ == 0 || inTransaction_) return;
    if (readRunOpen_ && readRunAge_.elapsed() >= kReadRunMs) closeReadRun();
    if (readRunOpen_) return;
    sqlite3* h = sqliteOf(handle_);
    if (!h || !sqlite3_get_autocommit(h) || sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return;
    readRunOpen_ = true;
    readRunAge_.start();
    t_openRuns << this;
}

void Database::closeReadRun() const {
    if (!readRunOpen_) return;
    readRunOpen_ = false;
    t_openRuns.removeOne(this);
    sqlite3* h = sqliteOf(handle_);
    // (SQLite may have ended it itself after an error.)
    if (!h || sqlite3_get_autocommit(h)) return;
    if (sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::close() {
    closeReadRun();
    readRuns_ = 0;
    cache_.clear();
    cookie_.reset();
    handle_ = QSqlDatabase();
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

void Database::setBusyTimeout(int milliseconds) {
    busyTimeoutMs_ = std::max(0, milliseconds);
    if (isOpen()) exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(busyTimeoutMs_));
}

bool Database::isOpen() const { return handle_.isOpen(); }

QSqlDatabase Database::handle() const {
    if (!isOpen()) throw DbError(3420, QStringLiteral("Object invalid or no longer set."));
    return handle_;
}

Rows Database::select(const QString& sql, const Params& params) const {
    Statement q(*this, sql, params);
    Rows rows;
    while (q->next()) rows.append(q->record());
    return rows;
}

void Database::scan(const QString& sql, const Params& params, const std::function<void(const QSqlQuery&)>& row,
                    QStringList* columns) const {
    Statement q(*this, sql, params);
    if (columns) {
        const QSqlRecord rec = q->record();
        columns->clear();
        for (int c = 0; c < rec.count(); ++c) *columns << rec.fieldName(c);
    }
    while (q->next()) row(*q);
}

void Database::scanBytes(const QString& sql, const Params& params, const ByteRow& row) const {
    sqlite3* h = sqliteOf(handle());
    if (!h) throw DbError(-1, QStringLiteral("No database connection"));
    beforeStatement(sql);
    const auto fail = [&](int result) { return rearmed(sqliteError(h, result)); };
    sqlite3_stmt* raw = nullptr;
    const QByteArray text = sql.toUtf8();
    if (const int rc = sqlite3_prepare_v2(h, text.constData(), int(text.size()), &raw, nullptr); rc != SQLITE_OK)
        throw fail(rc);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> st(raw, sqlite3_finalize);
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params.at(i);
        int rc;
        if (v.isNull()) rc = sqlite3_bind_null(raw, i + 1);
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Bool)
            rc = sqlite3_bind_int64(raw, i + 1, v.toLongLong());
        else if (v.typeId() == QMetaType::Double) rc = sqlite3_bind_double(raw, i + 1, v.toDouble());
        else {
            const QByteArray b = v.toString().toUtf8();
            rc = sqlite3_bind_text(raw, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) throw fail(rc);
    }
    const int n = sqlite3_column_count(raw);
    QVarLengthArray<QByteArrayView, 16> columns(n);
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        for (int c = 0; c < n; ++c) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(raw, c));
            columns[c] = p ? QByteArrayView(p, sqlite3_column_bytes(raw, c)) : QByteArrayView();
        }
        if (!row(columns.constData(), n)) return;
    }
    if (rc != SQLITE_DONE) throw fail(rc);
}

Row Database::first(const QString& sql, const Params& params) const {
    Statement q(*this, sql, params);
    if (q->next()) return q->record();
    return {};
}

QVariant Database::scalar(const QString& sql, const Params& params) const {
    Statement q(*this, sql, params);
    if (q->next()) return q->value(0);
    return {};
}

int Database::exec(const QString& sql, const Params& params) {
    Statement q(*this, sql, params);
    return q->numRowsAffected();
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
