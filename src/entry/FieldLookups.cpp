/*
 * Builds the statements behind the entry window's lookups and runs the small ones.
 * SubdivisionLists keeps the rows read for each city and hands them to a DataControl. It reuses
 * them while the database's data version stays the same, and reads again whenever the version
 * changes.
 */
#include "FieldLookups.h"

#include "platform/Database.h"
#include "platform/Text.h"

namespace orv {

QString LookupRecordSource(LookupSource source) {
    switch (source) {
    case LookupSource::CommonNames: return QStringLiteral("SELECT * FROM name ORDER BY NAME  ;");
    case LookupSource::Addresses: return QStringLiteral("SELECT * FROM address ORDER BY NAME  ;");
    // The instruments source is the table name itself, not a statement.
    case LookupSource::Instruments: return QStringLiteral("instrument");
    }
    return {};
}

QString LookupListField(LookupSource source) {
    return source == LookupSource::Instruments ? QStringLiteral("instrument") : QStringLiteral("name");
}

QString SubdivisionSource(bool ofOneCity) {
    return ofOneCity ? QStringLiteral("SELECT * FROM Subdivision WHERE City = ? ORDER BY Subdivision;")
                     : QStringLiteral("SELECT * FROM Subdivision ORDER BY Subdivision;");
}

void SubdivisionLists::show(DataControl& source, Database& db, const QString& city) {
    const QString sql = SubdivisionSource(!city.isEmpty());
    const Params params = city.isEmpty() ? Params{} : Params{city};
    source.setDatabase(&db);
    source.setRecordSource(sql, params);
    // A closed database is left to the source's own refresh, and the kept lists are not touched.
    if (!db.isOpen()) {
        source.refresh();
        return;
    }
    std::optional<quint64> now;
    // Inside a transaction no version is taken, so nothing is reused or kept; a failing version
    // read counts the same.
    if (!db.inTransaction()) {
        try {
            now = db.dataVersion();
        } catch (const DbError&) {
        }
    }
    // Any change of version, or no version at all, drops every kept list.
    if (now != version_ || !now) {
        lists_.clear();
        version_ = now;
    }
    if (now)
        if (const auto kept = lists_.constFind(city); kept != lists_.cend()) {
            source.show(sql, params, *kept);
            return;
        }
    RowSet rows;
    try {
        rows = ReadRowSet(db, sql, params);
    } catch (...) {
        source.close();
        throw;
    }
    if (now) {
        // At 64 cities the whole store is emptied rather than one list dropped.
        if (lists_.size() >= 64) lists_.clear();
        lists_.insert(city, rows);
    }
    source.show(sql, params, std::move(rows));
}

bool TrsKnown(Database& db, const QString& twp, const QString& rge, const QString& sec) {
    // Example: township "12", range "3" and section "04" are looked for as "12304", in any case.
    return !db.first(QStringLiteral("SELECT 1 FROM TRS WHERE Twp || Rge || Sec = ? COLLATE NOCASE LIMIT 1"),
                     {twp + rge + sec})
                .isEmpty();
}

void AddTrs(Database& db, const QString& twp, const QString& rge, const QString& sec) {
    db.exec(QStringLiteral("INSERT INTO TRS (Twp, Rge, Sec) VALUES (?, ?, ?)"),
            {EmptyIfNull(twp), EmptyIfNull(rge), EmptyIfNull(sec)});
}

std::optional<AddressLines> AddressOfName(Database& db, const QString& name) {
    const Row r = db.first(QStringLiteral("SELECT Add1, Add2, Add3 FROM address WHERE Name = ? ORDER BY Name, rowid LIMIT 1"),
                           {EmptyIfNull(name)});
    if (r.isEmpty()) return std::nullopt;
    AddressLines lines;
    for (int i = 0; i < 3; ++i)
        if (!r.value(i).isNull()) lines[i] = r.value(i).toString();
    return lines;
}

}  // namespace orv
