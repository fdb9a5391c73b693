#pragma once
// The schema version of the main database and the steps that bring an older
// database up to the current version, each in its own transaction.
#include <QString>
#include <QStringList>

namespace orv {

// The stored DBVERSION, trimmed; "" when there is none.
QString GetDBVersion();

// Orders two schema versions by their dotted parts, each a number
// ("8.9" < "8.13" < "8.16" < "10.0"); an empty version is the oldest.
// Negative, 0 or positive.
int CompareVersions(const QString& a, const QString& b);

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
