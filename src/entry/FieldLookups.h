#pragma once
// The tables behind the entry window's lookups, without widgets: the
// shared lookup list's three sources, the subdivisions of a city, the
// township-range-section table and the address of a return-to name. Values
// go into the statements as bound parameters, so that a name, city or
// township with an apostrophe is found like any other.
#include <QString>
#include <array>
#include <optional>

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
