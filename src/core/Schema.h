#pragma once
// The table definitions of both databases, kept once: a new data folder, the
// schema upgrade and the tests all build their tables from here.
#include <QList>
#include <QString>

namespace orv {
class Database;

namespace Schema {

inline const QString kCurrentVersion = QStringLiteral("8.16");

enum class Kind { Text, LongText, Whole, Small, Money, YesNo, Date, Time, DateTime };

struct Column {
    QString name;
    Kind kind;
    int width = 0;        // text width, 0 when not fixed
    QString since;        // schema version that added it; empty: in the oldest schema
    int oldWidth = 0;     // width before a widening step, 0 when unchanged
};

struct Table {
    QString name;
    QList<Column> columns;
    QString since;        // schema version that created it; empty: in the oldest schema
};

const QList<Table>& mainTables();
const Table* findTable(const QString& name);
QString columnType(const Column& c, bool oldest = false);
QString createStatement(const Table& t, bool oldest = false);

// Makes every table and index of the main database at the current version,
// with the DBVERSION row.
void createMainDatabase(Database& db);
// Makes the main database as it stood before the first upgrade step (no
// DBVERSION row, no class tables, the narrow columns).
void createOldestMainDatabase(Database& db);
// Makes the configuration database with its one Configure row.
void createConfigDatabase(Database& db, const QString& dataPath, const QString& imagePath,
                          const QString& imageFolder, const QString& permImagePath);
// The plain indexes that serve look-ups, and the unique number of a document.
void createIndexes(Database& db);

}  // namespace Schema
}  // namespace orv
