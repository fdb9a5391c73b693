#pragma once
// The schema version of the main database and the steps that bring an older
// database up to the current version, each in its own transaction.
#include <QString>
#include <QStringList>

namespace orv {

class Database;

// The stored DBVERSION, trimmed; "" when there is none. Without a database:
// the run's connection.
QString GetDBVersion();
QString GetDBVersion(Database& db);

// Orders two schema versions by their dotted parts, each a number
// ("8.9" < "8.13" < "8.16" < "10.0"); an empty version is the oldest.
// Negative, 0 or positive.
int CompareVersions(const QString& a, const QString& b);

// The refusal of a database that a newer program made, naming both
// versions: shown by the start-up, logged by a batch run.
QString NewerDatabaseText(const QString& stored);

// A run that may not change the schema (a batch run) checks the database
// before it reads or writes anything else: it throws DbError 3343, naming
// both versions, when the database is newer than the program or needs an
// upgrade, which only a workstation's start makes, after asking. Nothing is
// written.
void RequireCurrentSchema(Database& db);

// True when the schema is current (already, or after the upgrade); false
// when the user declined the upgrade or the database is newer than the
// program (the clerk is told; nothing is written). Errors other than a statement refused
// as already done roll back the failing step and are thrown to the caller.
// An upgrade ends by making the indexes of the table model.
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

// Makes the indexes of the table model that the main database lacks; run at
// every start once the schema is current. When documents repeat a recording
// number, a plain index on the number is made instead of the unique one and
// the clerk is told which numbers repeat.
void EnsureIndexes();

}  // namespace orv
