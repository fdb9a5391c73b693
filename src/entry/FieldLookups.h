#pragma once
// The tables behind the entry window's lookups, without widgets: the
// shared lookup list's three sources, the subdivisions of a city, the
// township-range-section table and the address of a return-to name. Values
// go into the statements as bound parameters, so that a name, city or
// township with an apostrophe is found like any other.
#include <QHash>
#include <QObject>
#include <QString>
#include <array>
#include <optional>

#include "entry/DataControl.h"

namespace orv {
class Database;

// ---- The shared lookup list -------------------------------------------------

enum class LookupSource {
    CommonNames,   // the common name file, by name (grantor and grantee)
    Addresses,     // the address book, by name (customer and return-to)
    Instruments,   // the instrument codes, in the table's stored order
};
// The record source of the general query data control for a source.
QString LookupRecordSource(LookupSource source);
// The column the list shows.
QString LookupListField(LookupSource source);

// ---- Location fields ----------------------------------------------------------

// The record source of the subdivision list: the subdivisions of one city
// (its name bound as the one parameter) or, for an empty city, of every city.
QString SubdivisionSource(bool ofOneCity);

// The subdivision lists read for the cities shown, kept while the file stays
// unchanged: after any change, by this workstation or another, a list is
// read again. Inside a transaction of its own every list is read.
class SubdivisionLists : public QObject {
public:
    explicit SubdivisionLists(QObject* parent = nullptr) : QObject(parent) {}
    // Points `source` at the subdivisions of `city` (of every city for an
    // empty one) on `db` and gives it their rows, as a refresh reads them.
    // Throws DbError as the refresh does, the source then closed.
    void show(DataControl& source, Database& db, const QString& city);

private:
    std::optional<quint64> version_;   // the file's data version the lists were read under
    QHash<QString, RowSet> lists_;     // by city as typed
};

// Is the combination of township, range and section in the TRS table? The
// three texts are joined and compared with the joined columns, without
// regard to case.
bool TrsKnown(Database& db, const QString& twp, const QString& rge, const QString& sec);
// Adds the combination to the TRS table.
void AddTrs(Database& db, const QString& twp, const QString& rge, const QString& sec);

// ---- Return-to name -------------------------------------------------------------

// The three address lines of the first address-book row with this name
// (matched as the database compares names); nullopt when no row has it. A
// Null line is nullopt within the result.
using AddressLines = std::array<std::optional<QString>, 3>;
std::optional<AddressLines> AddressOfName(Database& db, const QString& name);

}  // namespace orv
