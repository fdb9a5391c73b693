#include "Navigation.h"

#include "entry/DocumentStore.h"
#include "platform/Database.h"
#include "platform/Text.h"

namespace orv {

std::optional<QString> NextDocumentNumber(Database& db, const QString& number) {
    const Row r = db.first(QStringLiteral("SELECT RNumber FROM document WHERE RNumber > ? ORDER BY RNumber LIMIT 1"),
                           {number});
    if (r.isEmpty()) return std::nullopt;
    return text(r, QStringLiteral("RNumber"));
}

std::optional<QString> PreviousDocumentNumber(Database& db, const QString& number) {
    const Row r = db.first(
        QStringLiteral("SELECT RNumber FROM document WHERE RNumber < ? ORDER BY RNumber DESC LIMIT 1"), {number});
    if (r.isEmpty()) return std::nullopt;
    return text(r, QStringLiteral("RNumber"));
}

bool DeleteDocument(Database& db, const QString& number) {
    // The column compares without regard to case, which lets its index find
    // the rows; the second comparison keeps only the exact number.
    const QString exact = QStringLiteral(" RNumber = ? AND RNumber = ? COLLATE BINARY");
    const Params twice = {number, number};
    Transaction tx(db);
    if (db.first(QStringLiteral("SELECT 1 FROM document WHERE") + exact + QStringLiteral(" LIMIT 1"), twice).isEmpty())
        return false;
    db.exec(QStringLiteral("DELETE FROM document WHERE") + exact, twice);
    for (const QString& table : ChildTables())
        db.exec(QStringLiteral("DELETE FROM %1 WHERE").arg(table) + exact, twice);
    // Its classes, which a later document of that number would take over.
    db.exec(QStringLiteral("DELETE FROM DocumentClasses WHERE") + exact, twice);
    // Documents it released are no longer released by a document that exists.
    db.exec(QStringLiteral("UPDATE document SET ReleasedBy = NULL WHERE ReleasedBy = ? AND ReleasedBy = ? COLLATE BINARY"),
            twice);
    tx.commit();
    return true;
}

QString ImagesByNameSource() { return QStringLiteral("SELECT * FROM image WHERE RNumber = ? ORDER BY image;"); }

SupervisorCheck CheckSupervisor(Database& db, const QString& userName) {
    const Row account = db.first(
        QStringLiteral("SELECT UserType FROM cddrive WHERE UserName = ? ORDER BY rowid LIMIT 1"), {userName});
    if (account.isEmpty()) return SupervisorCheck::UnknownUser;
    return RTrim(text(account, QStringLiteral("UserType"))).toUpper() == QLatin1String("SUPERVISOR")
               ? SupervisorCheck::Admitted
               : SupervisorCheck::NotSupervisor;
}

}  // namespace orv
