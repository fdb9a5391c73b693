/*
 * Keeps the document classes: the class list with each class ticked for one document, and adding,
 * renaming and removing classes. IDs are assigned here rather than by the database, and names are
 * cut to kClassNameWidth on every write.
 */
#include "DocClasses.h"

namespace orv {

QList<ClassEntry> LoadClasses(Database& db, const QString& rnumber) {
    QList<ClassEntry> list;
    // The EXISTS column gives 1 for a class linked to this RNumber and 0 otherwise, which becomes
    // ticked.
    db.scan(QStringLiteral("SELECT c.ClassID, c.ClassName, EXISTS (SELECT 1 FROM DocumentClasses d "
                           "WHERE d.RNumber = ? AND d.ClassID = c.ClassID) FROM Classes c "
                           "ORDER BY c.ClassName, c.rowid"),
            {rnumber}, [&](const QSqlQuery& q) {
                ClassEntry e;
                e.id = q.value(0).toInt();
                e.name = q.value(1).toString();
                e.ticked = q.value(2).toBool();
                list << e;
            });
    return list;
}

int AddClassToDB(Database& db, const QString& name) {
    Transaction tx(db);
    // The new ID is one past the highest, or 1 for an empty table; IDs 1, 2 and 5 give 6. The read
    // and the insert share the transaction.
    const int id = db.scalar(QStringLiteral("SELECT coalesce(max(ClassID), 0) + 1 FROM Classes")).toInt();
    db.exec(QStringLiteral("INSERT INTO Classes (ClassID, ClassName) VALUES (?, ?)"),
            {id, name.left(kClassNameWidth)});
    tx.commit();
    return id;
}

void RenameClass(Database& db, int id, const QString& name) {
    db.exec(QStringLiteral("UPDATE Classes SET ClassName = ? WHERE ClassID = ?"), {name.left(kClassNameWidth), id});
}

void DeleteClass(Database& db, int id) {
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM Classes WHERE ClassID = ?"), {id});
    // The class's document links go in the same transaction, so no DocumentClasses row is left
    // pointing at a removed class.
    db.exec(QStringLiteral("DELETE FROM DocumentClasses WHERE ClassID = ?"), {id});
    tx.commit();
}

QString GetClassName(Database& db, int id) {
    // A repeated ID gives the name of its oldest row.
    return db.scalar(QStringLiteral("SELECT ClassName FROM Classes WHERE ClassID = ? ORDER BY rowid LIMIT 1"), {id})
        .toString();
}

}  // namespace orv
