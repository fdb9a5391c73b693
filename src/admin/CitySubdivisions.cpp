/*
 * Reads and changes the city and subdivision code tables with SQL through Database. Lists come
 * back sorted by name. Counts are taken per distinct RNumber. A subdivision rename checks and
 * updates inside one Transaction, so a refused rename writes nothing.
 */
#include "CitySubdivisions.h"

namespace orv {

namespace {
// Gathers the first column of each scanned row, in query order.
QStringList column(Database& db, const QString& sql, const Params& params) {
    QStringList list;
    db.scan(sql, params, [&](const QSqlQuery& q) { list << q.value(0).toString(); });
    return list;
}
}  // namespace

QStringList ListCities(Database& db) {
    // rowid breaks ties, so equal names keep their stored order.
    return column(db, QStringLiteral("SELECT City FROM City ORDER BY City, rowid"), {});
}

QStringList ListSubdivisions(Database& db, const QString& city) {
    return column(db, QStringLiteral("SELECT Subdivision FROM Subdivision WHERE City = ? ORDER BY Subdivision, rowid"),
                  {city});
}

CityCounts CountCityDocuments(Database& db, const QString& city) {
    CityCounts c;
    // A document with several location rows in the city counts once, and location rows without a
    // matching document are skipped.
    c.inCity = db.scalar(QStringLiteral("SELECT count(DISTINCT l.RNumber) FROM location l WHERE l.City = ? AND "
                                        "EXISTS (SELECT 1 FROM document d WHERE d.RNumber = l.RNumber)"), {city})
                   .toLongLong();
    // This count does not use the city argument: it covers every non-empty location city that is
    // missing from the City table.
    c.orphaned = db.scalar(QStringLiteral("SELECT count(DISTINCT l.RNumber) FROM location l WHERE l.City <> '' AND "
                                          "NOT EXISTS (SELECT 1 FROM City c WHERE c.City = l.City) AND "
                                          "EXISTS (SELECT 1 FROM document d WHERE d.RNumber = l.RNumber)"))
                     .toLongLong();
    return c;
}

SubdivisionRename RenameSubdivision(Database& db, const QString& city, const QString& from, const QString& to) {
    Transaction tx(db);
    if (!db.first(QStringLiteral("SELECT 1 FROM Subdivision WHERE Subdivision = ? AND City = ? LIMIT 1"), {to, city})
             .isEmpty())
        return SubdivisionRename::Exists;
    db.exec(QStringLiteral("UPDATE Subdivision SET Subdivision = ? WHERE Subdivision = ? AND City = ?"), {to, from, city});
    // The legal rows take the new name too, so they still name a subdivision listed for that city.
    db.exec(QStringLiteral("UPDATE location SET Subdivision = ? WHERE Subdivision = ? AND City = ?"), {to, from, city});
    tx.commit();
    return SubdivisionRename::Renamed;
}

}  // namespace orv
