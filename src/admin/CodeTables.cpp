/*
 * Backs the code-table window with plain queries. It reads the PAY option and the fee captions. It
 * finds instrument rows that ask for a rename and applies a rename to documents, grantors and
 * grantees. It realigns document groups with their instruments. Each writer runs in a Transaction
 * committed only after every statement has run.
 */
#include "admin/CodeTables.h"

#include "core/Settings.h"
#include "platform/Database.h"

namespace orv {

PayDefault ReadPayDefault(const Database& db) {
    const Row r = OptionRow(db, QStringLiteral("PAY"));
    // A missing PAY row unticks, while a row whose OptVal is Null leaves the box as it is.
    if (r.isEmpty()) return PayDefault::Untick;
    const QVariant v = r.value(QStringLiteral("OptVal"));
    if (v.isNull()) return PayDefault::Leave;
    if (v.toString() == QLatin1String("YES")) return PayDefault::Tick;
    if (v.toString() == QLatin1String("NO")) return PayDefault::Untick;
    return PayDefault::Leave;
}

QStringList FeeLineCaptions(const Database& db) {
    QStringList captions;
    // Only the first ten fee rows by rowid are read, and a Null Desc gives a null QString, not an
    // empty one.
    for (const Row& r : db.select(QStringLiteral("SELECT \"Desc\" FROM charges ORDER BY rowid LIMIT 10")))
        captions << (r.value(0).isNull() ? QString() : r.value(0).toString());
    return captions;
}

QList<PendingRename> PendingRenames(const Database& db) {
    QList<PendingRename> list;
    for (const Row& r : db.select(
             QStringLiteral("SELECT rowid, Instrument, oldname, \"Group\" FROM instrument ORDER BY rowid"))) {
        const QVariant code = r.value(1), old = r.value(2);
        // A Null code or oldname means no rename; so does an empty oldname or one equal to the
        // code.
        if (code.isNull() || old.isNull()) continue;
        if (old.toString().isEmpty() || old.toString() == code.toString()) continue;
        list << PendingRename{r.value(0).toLongLong(), old.toString(), code.toString(), r.value(3)};
    }
    return list;
}

QString RenameQuestion(const PendingRename& r) {
    return QStringLiteral("Change ") + r.oldName + QStringLiteral(" to ") + r.newName + QStringLiteral("?");
}

void RenameInstrumentCode(Database& db, const PendingRename& r) {
    Transaction tx(db);
    // Documents take the rename's group in the same statement that changes their Type.
    db.exec(QStringLiteral("UPDATE document SET Type = ?, \"Group\" = ? WHERE Type = ?"), {r.newName, r.group, r.oldName});
    db.exec(QStringLiteral("UPDATE grantor SET Type = ? WHERE Type = ?"), {r.newName, r.oldName});
    db.exec(QStringLiteral("UPDATE grantee SET Type = ? WHERE Type = ?"), {r.newName, r.oldName});
    tx.commit();
}

int UpdateDocumentGroups(Database& db) {
    Transaction tx(db);
    // IS NOT also counts a Null group against a non-Null one as a difference, and BINARY collation
    // makes a case-only difference count, so only such rows are written and counted in n.
    const int n = db.exec(QStringLiteral(
        "UPDATE document SET \"Group\" = (SELECT i.\"Group\" FROM instrument i WHERE i.Instrument = document.Type "
        "ORDER BY i.rowid LIMIT 1) "
        "WHERE EXISTS (SELECT 1 FROM instrument i WHERE i.Instrument = document.Type) "
        "AND \"Group\" COLLATE BINARY IS NOT (SELECT i.\"Group\" FROM instrument i WHERE i.Instrument = document.Type "
        "ORDER BY i.rowid LIMIT 1)"));
    tx.commit();
    return n;
}

}  // namespace orv
