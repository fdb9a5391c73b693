#pragma once
// A bound data source of a window: a query on one database whose rows feed
// the controls bound to it, and which the code re-points, refreshes and walks.
// The query text is built from fixed pieces; values go in as bound parameters.
// When the record source reads "SELECT * FROM <table> ..." (or is a bare table
// name) the rows can also be changed, added and deleted through it.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "platform/Database.h"

namespace orv {

// The rows of a record source: column names, values, and for a source that
// reads one table ("SELECT * FROM <table> ...") each row's rowid.
struct RowSet {
    QStringList columns;
    QList<QVariantList> rows;
    QList<qint64> rowIds;   // one per row; -1 when the rows cannot be written back
    int size() const { return int(rows.size()); }
    bool isEmpty() const { return rows.isEmpty(); }
    // A value by column name, the name matched without regard to case; an
    // invalid QVariant for a row or column that is not there.
    QVariant value(int row, const QString& column) const;
    QString text(int row, const QString& column) const;   // "" for Null
};

// Reads a record source as a data control shows it (a bare table name
// reads the whole table). The engines that fill the window read through it,
// so that the window's data controls can show their rows without reading
// them again.
RowSet ReadRowSet(const Database& db, const QString& source, const Params& params = {});

class DataControl : public QObject {
    Q_OBJECT
public:
    explicit DataControl(const QString& name, QObject* parent = nullptr);

    // The database the source reads (the shared connection or one of its own).
    void setDatabase(Database* db) { db_ = db; }
    Database* database() const { return db_; }

    void setRecordSource(const QString& sql, const Params& params = {});
    const QString& recordSource() const { return sql_; }
    const Params& recordParams() const { return params_; }
    // Runs the record source again; a source without one stays closed.
    void refresh();
    // The same, where a source that cannot be read is left closed and the
    // window goes on (its grids show no rows).
    void refreshQuietly();
    // Takes a record source and rows read from it already (ReadRowSet), as
    // a refresh would have read them.
    void show(const QString& sql, const Params& params, RowSet rows);
    // Forgets the rows and the record source.
    void close();
    bool isOpen() const { return open_; }

    // The table the rows come from, when they can be written ("" otherwise).
    const QString& table() const { return table_; }
    const QStringList& columns() const { return columns_; }
    int rowCount() const { return int(rows_.size()); }
    QVariant value(int row, const QString& column) const;
    QVariant value(int row, int column) const;
    // The rowid of a shown row of a writable source (-1 when there is none).
    qint64 rowId(int row) const { return row >= 0 && row < rowids_.size() ? rowids_[row] : -1; }

    // The current row, as a walk through the rows sees it.
    int currentIndex() const { return current_; }
    bool eof() const { return current_ < 0 || current_ >= rowCount(); }
    void moveFirst() { current_ = rowCount() ? 0 : -1; }
    void moveNext() { if (current_ >= 0) ++current_; }
    void setCurrentIndex(int i) { current_ = (i >= 0 && i < rowCount()) ? i : -1; }
    // A column of the current row; an invalid QVariant when there is none.
    QVariant field(const QString& column) const;

    // Writes. Each throws DbError when the source has no table or the database
    // refuses, or when a text is longer than its column's declared width
    // (core/FieldWidths), with nothing written.
    void updateValue(int row, const QString& column, const QVariant& v);
    // Several columns of one row in one statement (names matched without
    // regard to case).
    void updateValues(int row, const QVariantMap& values);
    // Gives the rowid of the new row.
    qint64 insertRow(const QVariantMap& values);
    void deleteRow(int row);

Q_SIGNALS:
    void refreshed();

private:
    QString name_;
    Database* db_ = nullptr;
    QString sql_;
    Params params_;
    QString table_;
    bool open_ = false;
    void take(RowSet rows);
    void checkWidths(const QVariantMap& values) const;
    QStringList columns_;
    QList<QVariantList> rows_;
    QList<qint64> rowids_;
    int current_ = -1;
};

}  // namespace orv
