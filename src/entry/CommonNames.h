#pragma once
// The common name file: the table Name, a plain list of party names that
// recur from document to document and that the grantor and grantee lookups
// offer. A name is found and stored exactly as typed (apostrophes and
// blanks included); whether letter case counts is the database's comparison
// of the column.
#include <QString>

namespace orv {

class Database;

// The messages of the grids' Add buttons.
inline const QString kBlankCommonName = QStringLiteral("Can not add a blank Name!");
inline const QString kCommonNameListed = QStringLiteral("Name is currently in Name File!");
inline QString CommonNameQuestion(const QString& name) {
    return QStringLiteral("Enter ") + name + QStringLiteral(" to Common Name File");
}

// True when a row of the file compares equal to `name`. Throws DbError.
bool CommonNameListed(Database& db, const QString& name);
// Adds `name` as a row of its own. Throws DbError.
void AddCommonName(Database& db, const QString& name);

}  // namespace orv
