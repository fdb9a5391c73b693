#pragma once
// The table model of both databases, kept once: every table with its
// columns, the history of each (the version that added a table or column,
// the widths a column had before each widening) and the indexes. A new data
// folder, the schema upgrade, the start-up and the tests all take their
// tables from here; the database's dialect turns them into statements.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/SqlDialect.h"

namespace orv {
class Database;

namespace Schema {

// Versions are compared as the stored DBVERSION is: as text.
inline const QString kCurrentVersion = QStringLiteral("8.16");
// The schema as it stood before the first upgrade step, as a version to
// give the functions below: it comes before every version.
inline const QString kOldestVersion;

using Kind = ColumnKind;

// The widening of a column in a version's step: before it, the column had
// the width `before`.
struct Widening {
    QString version;
    int before = 0;
};

struct Column {
    QString name;
    Kind kind = Kind::Text;
    int width = 0;                 // text width now, 0 when not fixed
    QString since;                 // version that added it; empty: in the oldest schema
    QList<Widening> widenings;     // oldest first

    bool existsAt(const QString& version) const { return since <= version; }
    // The width the column had once the version's step was done.
    int widthAt(const QString& version) const;
    bool widenedAt(const QString& version) const;
};

struct Index {
    QString name;
    QStringList columns;
    bool unique = false;
    // A unique index only: the plain index on the same columns that serves
    // look-ups while the rows repeat a value the unique index would refuse.
    QString standIn;
    // Repeats are not reported at start-up: new numbers are the highest
    // plus one, taken under the write lock, so the stand-in never lets a
    // new repeat in.
    bool quietRepeats = false;
    // An index on a value worked out of the columns (named above, for the
    // check that they exist) rather than on the columns themselves.
    std::function<QString(const SqlDialect&)> expression = {};
    // An index of the model's earlier form that this one makes unneeded: it
    // is dropped once this one stands.
    QString replaces = {};
};

struct Table {
    QString name;
    QList<Column> columns;
    QString since;                 // version that made it; empty: in the oldest schema
    QList<Index> indexes;

    bool existsAt(const QString& version) const { return since <= version; }
    // The column of that name in any case; nullptr when there is none.
    const Column* column(const QString& name) const;
};

// The main database's tables and the configuration database's.
const QList<Table>& mainTables();
const QList<Table>& configTables();
// A table of the main database by its name in any case; nullptr when there is none.
const Table* findTable(const QString& name);

// The declared type of the column, and the CREATE TABLE of the table, as
// they were once the version's step was done.
QString columnType(const SqlDialect& dialect, const Column& c, const QString& version = kCurrentVersion);
QString createStatement(const SqlDialect& dialect, const Table& t, const QString& version = kCurrentVersion);

// Makes every table and index of the main database at the current version,
// with the DBVERSION row.
void createMainDatabase(Database& db);
// Makes the main database as it stood before the first upgrade step: no
// DBVERSION row, no class tables, the narrow columns, no indexes.
void createOldestMainDatabase(Database& db);
// Makes the configuration database with its one Configure row.
void createConfigDatabase(Database& db, const QString& dataPath, const QString& imagePath,
                          const QString& imageFolder, const QString& permImagePath);

// Makes each index of the model that the database lacks (CREATE ... IF NOT
// EXISTS), on every table that has the index's columns. Where the rows
// already repeat a value that a unique index would refuse, its plain stand-in
// is made instead; once the repeats are gone, the unique index is made and the
// stand-in dropped. Gives the repeated values (all of them, in order): the
// recording numbers that more than one document carries.
QStringList createIndexes(Database& db);

}  // namespace Schema
}  // namespace orv
