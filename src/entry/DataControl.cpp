#include "DataControl.h"

#include <QRegularExpression>
#include <QSqlField>

namespace orv {

namespace {
// "SELECT * FROM grantor WHERE ..." or "grantor": the table whose rows the
// source shows; anything else cannot be written back.
QString tableOf(const QString& sql) {
    static const QRegularExpression bare(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*$"));
    static const QRegularExpression star(
        QStringLiteral("^\\s*SELECT\\s+\\*\\s+FROM\\s+([A-Za-z_][A-Za-z0-9_]*)(\\s|;|$)"),
        QRegularExpression::CaseInsensitiveOption);
    auto m = bare.match(sql);
    if (m.hasMatch()) return m.captured(1);
    m = star.match(sql);
    if (m.hasMatch()) return m.captured(1);
    return {};
}
const QString kRowId = QStringLiteral("orv_rowid");
}  // namespace

DataControl::DataControl(const QString& name, QObject* parent) : QObject(parent), name_(name) {
    setObjectName(name);
}

void DataControl::setRecordSource(const QString& sql, const Params& params) {
    sql_ = sql;
    params_ = params;
    table_ = tableOf(sql);
}

void DataControl::close() {
    open_ = false;
    columns_.clear();
    rows_.clear();
    rowids_.clear();
    current_ = -1;
    Q_EMIT refreshed();
}

void DataControl::refresh() {
    if (sql_.trimmed().isEmpty() || !db_ || !db_->isOpen()) {
        close();
        return;
    }
    QString query = sql_;
    static const QRegularExpression bare(QStringLiteral("^\\s*[A-Za-z_][A-Za-z0-9_]*\\s*$"));
    if (bare.match(query).hasMatch()) query = QStringLiteral("SELECT * FROM ") + query.trimmed();
    if (!table_.isEmpty()) {
        static const QRegularExpression star(QStringLiteral("^\\s*SELECT\\s+\\*"),
                                             QRegularExpression::CaseInsensitiveOption);
        query.replace(star, QStringLiteral("SELECT rowid AS %1, *").arg(kRowId));
    }
    Rows rows;
    try {
        rows = db_->select(query, params_);
    } catch (...) {
        close();
        throw;
    }
    columns_.clear();
    rows_.clear();
    rowids_.clear();
    if (!rows.isEmpty()) {
        const Row& r0 = rows.first();
        for (int c = 0; c < r0.count(); ++c)
            if (r0.fieldName(c) != kRowId) columns_ << r0.fieldName(c);
    } else {
        // No row: still learn the column names, so that a grid shows its headings.
        QSqlQuery q(db_->handle());
        q.prepare(query);
        for (const QVariant& p : params_) q.addBindValue(p);
        if (q.exec()) {
            const QSqlRecord rec = q.record();
            for (int c = 0; c < rec.count(); ++c)
                if (rec.fieldName(c) != kRowId) columns_ << rec.fieldName(c);
        }
    }
    for (const Row& r : rows) {
        QVariantList values;
        for (const QString& c : columns_) values << r.value(c);
        rows_ << values;
        rowids_ << (table_.isEmpty() ? -1 : r.value(kRowId).toLongLong());
    }
    open_ = true;
    current_ = rows_.isEmpty() ? -1 : 0;
    Q_EMIT refreshed();
}

QVariant DataControl::value(int row, const QString& column) const {
    const int c = columns_.indexOf(column, 0);
    int idx = c;
    if (idx < 0)
        for (int i = 0; i < columns_.size(); ++i)
            if (columns_[i].compare(column, Qt::CaseInsensitive) == 0) { idx = i; break; }
    return value(row, idx);
}

QVariant DataControl::value(int row, int column) const {
    if (row < 0 || row >= rows_.size() || column < 0 || column >= columns_.size()) return {};
    return rows_[row][column];
}

QVariant DataControl::field(const QString& column) const { return eof() ? QVariant() : value(current_, column); }

void DataControl::updateValue(int row, const QString& column, const QVariant& v) {
    if (table_.isEmpty() || row < 0 || row >= rows_.size())
        throw DbError(3027, QStringLiteral("Cannot update. Database or object is read-only."));
    const int c = columns_.indexOf(column);
    if (c < 0) throw DbError(3265, QStringLiteral("Item not found in this collection."));
    db_->exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                  .arg(db_->dialect().quoteIdent(table_), db_->dialect().quoteIdent(columns_[c])),
              {v, rowids_[row]});
    rows_[row][c] = v;
}

qint64 DataControl::insertRow(const QVariantMap& values) {
    if (table_.isEmpty()) throw DbError(3027, QStringLiteral("Cannot update. Database or object is read-only."));
    QStringList cols, marks;
    Params params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        cols << db_->dialect().quoteIdent(it.key());
        marks << QStringLiteral("?");
        params << it.value();
    }
    db_->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(db_->dialect().quoteIdent(table_), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
              params);
    return db_->lastInsertId();
}

void DataControl::deleteRow(int row) {
    if (table_.isEmpty() || row < 0 || row >= rows_.size())
        throw DbError(3027, QStringLiteral("Cannot update. Database or object is read-only."));
    db_->exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(db_->dialect().quoteIdent(table_)), {rowids_[row]});
    rows_.removeAt(row);
    rowids_.removeAt(row);
    if (current_ >= rows_.size()) current_ = rows_.isEmpty() ? -1 : int(rows_.size()) - 1;
}

}  // namespace orv
