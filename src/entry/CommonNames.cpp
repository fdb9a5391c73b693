/*
 * Names are looked up and inserted in the Name table with bound parameters, so apostrophes need no
 * quoting.
 */
#include "CommonNames.h"

#include "platform/Database.h"

namespace orv {

bool CommonNameListed(Database& db, const QString& name) {
    return !db.first(QStringLiteral("SELECT Name FROM Name WHERE Name = ? LIMIT 1"), {name}).isEmpty();
}

void AddCommonName(Database& db, const QString& name) {
    db.exec(QStringLiteral("INSERT INTO Name (Name) VALUES (?)"), {name});
}

}  // namespace orv
