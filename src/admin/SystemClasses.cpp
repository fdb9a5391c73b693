/*
 * Finds the XML exchange classes by name and adds any that are missing, one call per class in a
 * fixed order.
 */
#include "SystemClasses.h"

#include "admin/DocClasses.h"
#include "platform/Database.h"

namespace orv {

// Takes the earliest matching row and passes over ClassIDs of 0 or below.
int GetClassID(Database& db, const QString& name) {
    const QVariant id = db.scalar(
        QStringLiteral("SELECT ClassID FROM Classes WHERE ClassName = ? AND ClassID > 0 ORDER BY rowid LIMIT 1"),
        {name});
    if (!id.isNull()) return id.toInt();
    return AddClassToDB(db, name);
}

SystemClassIds LoadClassIDs(Database& db) {
    SystemClassIds ids;
    ids.exportId = GetClassID(db, kExportClass);
    ids.previouslyExportedId = GetClassID(db, kPreviouslyExportedClass);
    ids.importedId = GetClassID(db, kImportedClass);
    return ids;
}

}  // namespace orv
