/*
 * Runs a window's record source, keeps its rows, and writes rows back when the source reads a
 * single table. sourceQuery turns a source text into the query actually run. It widens a bare
 * table name or a "SELECT *" so that each row's rowid also comes back, under a private alias.
 * ReadRowSet runs that query and moves the alias column into a separate rowid list. DataControl
 * keeps the last rows taken and a current-row cursor. Its writes address rows by the kept rowids,
 * so a refresh or show must have filled those before a row can be changed or deleted.
 */
#include "DataControl.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlField>

#include "core/FieldWidths.h"

namespace orv {

namespace {
// The alias the rowid travels under. ReadRowSet drops it from the columns and values it keeps.
const QString kRowId = QStringLiteral("orv_rowid");

// "SELECT * FROM grantor WHERE ..." or "grantor": the table whose rows the
// source shows; anything else cannot be written back.
QString readTableOf(const QString& sql) {
    static const QRegularExpression bare(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*$"));
    // Only "SELECT * FROM name", followed by a blank, a semicolon or the end, gives a table. A
    // list of columns in place of the star gives "", and the source is then read-only.
    static const QRegularExpression star(
        QStringLiteral("^\\s*SELECT\\s+\\*\\s+FROM\\s+([A-Za-z_][A-Za-z0-9_]*)(\\s|;|$)"),
        QRegularExpression::CaseInsensitiveOption);
    auto m = bare.match(sql);
    if (m.hasMatch()) return m.captured(1);
    m = star.match(sql);
    if (m.hasMatch()) return m.captured(1);
    return {};
}

// How a record source is read: the table it can write back to, and the
// query run for it (a bare table name reads the whole table; a writable
// source reads each row's rowid too). Record sources are a few fixed texts,
// each worked out once.
struct SourceQuery {
    QString table;
    QString query;
};
const SourceQuery& sourceQuery(const QString& source) {
    static QHash<QString, SourceQuery> known;
    if (const auto it = known.constFind(source); it != known.cend()) return *it;
    // The cache is emptied whole once it holds 512 texts, so sources with varying text cannot grow
    // it without end.
    if (known.size() >= 512) known.clear();
    SourceQuery q;
    q.table = readTableOf(source);
    q.query = source;
    static const QRegularExpression bare(QStringLiteral("^\\s*[A-Za-z_][A-Za-z0-9_]*\\s*$"));
    // For example, "grantor" becomes "SELECT * FROM grantor".
    if (bare.match(q.query).hasMatch()) q.query = QStringLiteral("SELECT * FROM ") + q.query.trimmed();
    if (!q.table.isEmpty()) {
        static const QRegularExpression star(QStringLiteral("^\\s*SELECT\\s+\\*"),
                                             QRegularExpression::CaseInsensitiveOption);
        // For example, "SELECT * FROM grantor WHERE RNumber = ?" becomes "SELECT rowid AS
        // orv_rowid, * FROM grantor WHERE RNumber = ?". The anchored pattern only changes the
        // opening.
        q.query.replace(star, QStringLiteral("SELECT rowid AS %1, *").arg(kRowId));
    }
    return *known.insert(source, q);
}

QString tableOf(const QString& sql) { return sourceQuery(sql).table; }

// An exact match wins; otherwise the first match that ignores case is used; -1 when there is
// neither.
int columnIndex(const QStringList& columns, const QString& column) {
    const int c = int(columns.indexOf(column));
    if (c >= 0) return c;
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}
}  // namespace

QVariant RowSet::value(int row, const QString& column) const {
    const int c = columnIndex(columns, column);
    if (row < 0 || row >= rows.size() || c < 0) return {};
    return rows[row][c];
}

QString RowSet::text(int row, const QString& column) const {
    const QVariant v = value(row, column);
    return v.isNull() ? QString() : v.toString();
}

RowSet ReadRowSet(const Database& db, const QString& source, const Params& params) {
    const QString query = sourceQuery(source).query;
    RowSet set;
    // The column names come from the statement, so that a source without
    // rows still names its columns (a grid shows its headings).
    QStringList columns;
    int rowIdColumn = -1;
    QList<int> shown;
    db.scan(
        query, params,
        [&](const QSqlQuery& q) {
            // The columns are split into shown ones and the rowid column when the first row
            // arrives, using the names in `columns`; later rows reuse that split.
            if (shown.isEmpty() && rowIdColumn < 0) {
                for (int c = 0; c < columns.size(); ++c) {
                    if (columns[c] == kRowId) rowIdColumn = c;
                    else shown << c;
                }
            }
            QVariantList values;
            values.reserve(shown.size());
            for (int c : shown) values << q.value(c);
            set.rows << values;
            // Each row gets -1 when the query has no rowid column, so rowIds always stays as long
            // as rows.
            set.rowIds << (rowIdColumn >= 0 ? q.value(rowIdColumn).toLongLong() : -1);
        },
        &columns);
    // The names are kept in scan order minus the alias, which matches the order in which the
    // values were stored.
    for (const QString& c : columns)
        if (c != kRowId) set.columns << c;
    return set;
}

DataControl::DataControl(const QString& name, QObject* parent) : QObject(parent), name_(name) {
    setObjectName(name);
}

void DataControl::setRecordSource(const QString& sql, const Params& params) {
    sql_ = sql;
    params_ = params;
    // The table follows the new source at once, before any rows are read again. Writes then pair
    // it with the rowids of the rows taken last.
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
    // With no source text, or no open database, the control closes. refreshed still fires, so
    // bound grids empty.
    if (sql_.trimmed().isEmpty() || !db_ || !db_->isOpen()) {
        close();
        return;
    }
    RowSet rows;
    try {
        rows = ReadRowSet(*db_, sql_, params_);
    } catch (...) {
        // A failed read leaves the control closed rather than showing the old rows, and the error
        // still reaches the caller.
        close();
        throw;
    }
    take(std::move(rows));
}

void DataControl::refreshQuietly() {
    try {
        // Only DbError is swallowed; refresh has already closed the control by then.
        refresh();
    } catch (const DbError&) {
    }
}

void DataControl::show(const QString& sql, const Params& params, RowSet rows) {
    setRecordSource(sql, params);
    take(std::move(rows));
}

void DataControl::take(RowSet rows) {
    columns_ = std::move(rows.columns);
    rows_ = std::move(rows.rows);
    rowids_ = std::move(rows.rowIds);
    open_ = true;
    // The cursor goes to the first row, or to -1 (eof) when there are no rows.
    current_ = rows_.isEmpty() ? -1 : 0;
    Q_EMIT refreshed();
}

QVariant DataControl::value(int row, const QString& column) const { return value(row, columnIndex(columns_, column)); }

QVariant DataControl::value(int row, int column) const {
    if (row < 0 || row >= rows_.size() || column < 0 || column >= columns_.size()) return {};
    return rows_[row][column];
}

QVariant DataControl::field(const QString& column) const { return eof() ? QVariant() : value(current_, column); }

// A text longer than its column is refused before anything is written.
void DataControl::checkWidths(const QVariantMap& values) const {
    QList<TypedValue> typed;
    // Each key and its value are handed to CheckWidths for this control's table.
    for (auto it = values.begin(); it != values.end(); ++it) typed.append({it.key(), it.value(), it.key()});
    CheckWidths(table_, typed);
}

void DataControl::updateValue(int row, const QString& column, const QVariant& v) {
    if (table_.isEmpty() || row < 0 || row >= rows_.size())
        throw DbError(3027, QStringLiteral("Cannot update. Database or object is read-only."));
    // The column name must match exactly here, unlike updateValues. For example, "name" for a
    // column "Name" throws 3265.
    const int c = columns_.indexOf(column);
    if (c < 0) throw DbError(3265, QStringLiteral("Item not found in this collection."));
    // The width is checked before any statement runs, so a text that is too long changes nothing.
    CheckWidths(table_, {{columns_[c], v, columns_[c]}});
    db_->exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                  .arg(db_->dialect().quoteIdent(table_), db_->dialect().quoteIdent(columns_[c])),
              {v, rowids_[row]});
    // The kept row changes only after exec returns, so a refused write leaves the shown value as
    // it was.
    rows_[row][c] = v;
}

void DataControl::updateValues(int row, const QVariantMap& values) {
    if (table_.isEmpty() || row < 0 || row >= rows_.size())
        throw DbError(3027, QStringLiteral("Cannot update. Database or object is read-only."));
    // An empty map writes nothing and raises no error.
    if (values.isEmpty()) return;
    checkWidths(values);
    QStringList sets;
    QList<int> cols;
    Params params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        // One unknown name throws before the statement is built, so none of the columns is
        // changed.
        const int c = columnIndex(columns_, it.key());
        if (c < 0) throw DbError(3265, QStringLiteral("Item not found in this collection."));
        sets << db_->dialect().quoteIdent(columns_[c]) + QStringLiteral(" = ?");
        cols << c;
        params << it.value();
    }
    params << rowids_[row];
    db_->exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                  .arg(db_->dialect().quoteIdent(table_), sets.join(QStringLiteral(", "))),
              params);
    // params holds the values in the same order as cols. Its last entry, the rowid, is not copied
    // back.
    for (int i = 0; i < cols.size(); ++i) rows_[row][cols[i]] = params[i];
}

qint64 DataControl::insertRow(const QVariantMap& values) {
    // The names are sent as given, without checking them against the shown columns.
    if (table_.isEmpty()) throw DbError(3027, QStringLiteral("Cannot update. Database or object is read-only."));
    checkWidths(values);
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
    // The new row is not added to the kept rows. A caller must refresh to show it, as DataGrid
    // does.
    return db_->lastInsertId();
}

void DataControl::deleteRow(int row) {
    if (table_.isEmpty() || row < 0 || row >= rows_.size())
        throw DbError(3027, QStringLiteral("Cannot update. Database or object is read-only."));
    db_->exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(db_->dialect().quoteIdent(table_)), {rowids_[row]});
    rows_.removeAt(row);
    rowids_.removeAt(row);
    // Deleting the last shown row moves the cursor up. For example, with 3 rows and the cursor on
    // 2, deleting row 2 leaves the cursor on 1; deleting the only row gives -1.
    if (current_ >= rows_.size()) current_ = rows_.isEmpty() ? -1 : int(rows_.size()) - 1;
}

}  // namespace orv
