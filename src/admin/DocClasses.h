#pragma once
// Document classes without widgets: the class list with a document's ticks,
// and the changes to the list, each in one transaction.
#include <QList>
#include <QString>

#include "platform/Database.h"

namespace orv {

struct ClassEntry {
    int id = 0;
    QString name;
    bool ticked = false;   // the document has the class stored
};

// Every class by name, ticked where `rnumber` has it stored.
QList<ClassEntry> LoadClasses(Database& db, const QString& rnumber);
// The longest class name the table keeps; a longer one is cut.
constexpr int kClassNameWidth = 30;
// Adds a class under the highest number plus one (1 for the first), taken
// under the write lock so that two workstations never share a number.
int AddClassToDB(Database& db, const QString& name);
void RenameClass(Database& db, int id, const QString& name);
// Removes the class and every document's assignment of it together.
void DeleteClass(Database& db, int id);
// The name of a class, empty when there is none.
QString GetClassName(Database& db, int id);

}  // namespace orv
