#pragma once
// What differs between database engines, behind one small interface: the
// declared types of columns, quoted identifiers, the catalogue (what tables,
// columns and indexes a database holds) and the two changes the schema
// upgrade makes to an existing table. A Database hands out the dialect of its
// engine (Database::dialect()); everything else writes plain SQL.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace orv {

// The kinds of value a column holds.
enum class ColumnKind { Text, LongText, Whole, Small, Money, YesNo, Date, Time, DateTime };

// How text of a column is compared and sorted.
enum class Collation { Binary, NoCase };

// A table or view as the catalogue lists it.
struct CatalogTable {
    enum class Type { Table, View, System };
    QString name;
    Type type = Type::Table;
};

// A column as the catalogue describes it.
struct CatalogColumn {
    QString name;
    QString declaredType;   // as written when the column was made ("VARCHAR(70)")
    QString collation;      // the collation it names ("NOCASE"), "" for none
    bool notNull = false;
    QVariant defaultValue;  // the default's text, Null for none
    bool primaryKey = false;
};

struct CatalogIndex {
    QString name;
    bool unique = false;
    QStringList columns;
};

class SqlDialect {
public:
    virtual ~SqlDialect() = default;

    // The declared type of a column of the kind; width (text only) 0 when not fixed.
    virtual QString columnType(ColumnKind kind, int width = 0, Collation collation = Collation::NoCase) const = 0;
    // The identifier quoted so that any name, reserved words and quotes included, stands as itself.
    virtual QString quoteIdent(const QString& name) const = 0;
    // The value of a number kept as text in the column: without its blanks
    // and leading zeros ("  00123 " gives "123"). File numbers are matched,
    // and indexed, by it.
    virtual QString numberValue(const QString& column) const = 0;

    // Catalogue reads. Table and column names are matched without regard to case.
    // Tables and views in the order they were made.
    virtual QList<CatalogTable> tables() const = 0;
    // The columns of a table in their order; empty for a table that does not exist.
    virtual QList<CatalogColumn> columns(const QString& table) const = 0;
    virtual QList<CatalogIndex> indexes(const QString& table) const = 0;
    // The statement that made the table, "" for a table that does not exist.
    virtual QString createText(const QString& table) const = 0;

    bool hasTable(const QString& table) const;
    bool hasColumn(const QString& table, const QString& column) const;
    // The declared type of a column; "" when the column does not exist.
    QString declaredType(const QString& table, const QString& column) const;

    // Changes to an existing table. A column that exists already is refused
    // with DbError::Kind::AlreadyExists; a missing table or column with an
    // error that names it.
    virtual void addColumn(const QString& table, const QString& column, const QString& type) const = 0;
    // Makes a text column wider. The rows and everything else about the table
    // (column order, the column's collation, indexes, triggers, the views on it)
    // stay as they are.
    virtual void widenColumn(const QString& table, const QString& column, int width) const = 0;
};

}  // namespace orv
