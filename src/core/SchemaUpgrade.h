#pragma once
// The schema version of the main database and the steps that bring an older
// database up to the current version, each in its own transaction.
#include <QString>
#include <QStringList>

namespace orv {

// The stored DBVERSION, trimmed; "" when there is none.
QString GetDBVersion();

// True when the schema is current (already, or after the upgrade); false
// when the user declined the upgrade. Errors other than a statement refused
// as already done roll back the failing step and are thrown to the caller.
bool UpgradeDatabase();

// The steps, each named after the version it records; true when run to its end.
bool UpgradeTo81();
bool UpgradeTo811();
bool UpgradeTo812();
bool UpgradeTo813();
bool UpgradeTo814();
bool UpgradeTo815();
bool UpgradeTo816();

// The text of the upgrade question.
QString UpgradeQuestionText();

// Pieces of a CREATE TABLE text as SQLite keeps it in its catalog.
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
