#pragma once
// The SQLite dialect: text columns compare without regard to case (COLLATE
// NOCASE), a text width is declared (VARCHAR(n)) but not enforced, money,
// whole numbers and Yes/No are INTEGER, dates ISO text. The catalogue is
// read from sqlite_master and the table pragmas; a column is widened by
// rebuilding its table.
#include "SqlDialect.h"

namespace orv {
class Database;

class SqliteDialect final : public SqlDialect {
public:
    explicit SqliteDialect(Database& db) : db_(db) {}

    QString columnType(ColumnKind kind, int width = 0, Collation collation = Collation::NoCase) const override;
    QString quoteIdent(const QString& name) const override;
    QString numberValue(const QString& column) const override;

    QList<CatalogTable> tables() const override;
    QList<CatalogColumn> columns(const QString& table) const override;
    QList<CatalogIndex> indexes(const QString& table) const override;
    QString createText(const QString& table) const override;

    void addColumn(const QString& table, const QString& column, const QString& type) const override;
    void widenColumn(const QString& table, const QString& column, int width) const override;

private:
    Database& db_;
};

// Pieces of a CREATE TABLE text as SQLite keeps it in its catalogue.
namespace TableSql {
// The column and constraint definitions between the outer parentheses,
// split at the commas that stand outside parentheses and quotes.
QStringList items(const QString& createSql);
// The column that a definition declares, without its quotes; "" for a table constraint.
QString columnName(const QString& item);
// The collation a column definition names ("NOCASE"), or "".
QString collation(const QString& item);
// The definition with its declared type replaced.
QString withType(const QString& item, const QString& type);
}  // namespace TableSql

}  // namespace orv
