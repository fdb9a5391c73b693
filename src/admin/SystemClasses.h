#pragma once
// The classes the XML exchange marks documents with: "Export" (waiting for
// the export), "Previously Exported" (written by it) and "Imported" (made by
// the import). Ordinary rows of Classes found by name, made when missing.
#include <QString>

namespace orv {

class Database;

// The number of the class of that name (letter case aside, a number above
// 0), added under the highest number plus one when there is none.
int GetClassID(Database& db, const QString& name);

struct SystemClassIds {
    int exportId = 0;
    int previouslyExportedId = 0;
    int importedId = 0;
};
// The three, found or made in this order.
SystemClassIds LoadClassIDs(Database& db);

inline const QString kExportClass = QStringLiteral("Export");
inline const QString kPreviouslyExportedClass = QStringLiteral("Previously Exported");
inline const QString kImportedClass = QStringLiteral("Imported");

}  // namespace orv
