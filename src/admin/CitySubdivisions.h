#pragma once
// The city and subdivision code tables without widgets: the lists, the
// document counts and the renaming of a subdivision in one city.
#include <QString>
#include <QStringList>

#include "platform/Database.h"

namespace orv {

QStringList ListCities(Database& db);
QStringList ListSubdivisions(Database& db, const QString& city);

struct CityCounts {
    qint64 inCity = 0;     // documents with a legal row in the city
    qint64 orphaned = 0;   // documents with a legal row naming a city the table lacks
};
CityCounts CountCityDocuments(Database& db, const QString& city);

enum class SubdivisionRename { Renamed, Exists };
// Gives `from` the name `to` in the city's Subdivision rows and in every
// legal row of the city, checked and changed in one transaction; names
// compare without regard to case.
SubdivisionRename RenameSubdivision(Database& db, const QString& city, const QString& from, const QString& to);

}  // namespace orv
