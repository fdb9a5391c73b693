#pragma once
// The lien search without widgets: the instrument lists of the Lien Report
// window, its name lookup, the lien query (party rows of saved, unreleased
// documents of chosen types, by a name range and a recording-date range),
// the checks that decide whether a found party row is a lien still standing,
// and the footer text of the report. Every value reaches SQL as a bound
// parameter.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "platform/Database.h"

namespace orv {

// Distinct non-empty instrument flags, in flag order.
QStringList InstrumentFlags(Database& db);
// The instruments of each flag in turn, each flag's in instrument order.
QStringList InstrumentsOfFlags(Database& db, const QStringList& flags);
// The name lookup: the grantor rows of saved documents whose name lies from
// `name` up to `name` (trailing blanks removed) followed by "Z", by name;
// one entry per row.
QStringList LookupGrantorNames(Database& db, const QString& name);

// The names of a document on one side ("grantor" or "grantee"), by Sort.
QStringList PartyNames(Database& db, const QString& table, const QString& number);

// A date box's text read as a date: the ISO date, or nothing.
std::optional<QString> IsoDate(const QString& boxText, int currentYear);
// The day after an ISO date: a range's end takes in a date stored with a time.
QString DayAfter(const QString& iso);

struct LienCriteria {
    enum class Side { Grantor, Grantee, Both };
    QString name;                 // Text1 as typed
    QString startIso, endIso;     // the date range, both days included
    Side side = Side::Both;
    bool byRecDate = false;       // "RecDate" rather than "RecNumber"
    QStringList types;            // List2's entries
};

struct SqlStatement {
    QString sql;
    QVariantList params;
};

// The name range's upper end: the name without trailing blanks, then "Z".
QString NameRangeEnd(const QString& name);
// The lien query; its rows have the columns rnumber, name, recdate, type, kind.
SqlStatement LienQuery(const LienCriteria& c);
// The statement and its bound values, as the debug mode copies them.
QString DebugText(const SqlStatement& s);

// The checks of one found party row (recording number, the row's type and
// side): its document must be of a chosen type and not released, none of
// the documents it relates to may be released, and a grantee row of a type
// whose grantees are not shown is left out. `document` is the document's
// row when it was found.
struct LienCheck {
    bool listed = false;
    Row document;
};
LienCheck CheckLienRow(Database& db, const QString& number, const QString& type, const QString& kind,
                       const QStringList& types);

// The footer file's text with its placeholders filled in: "{datetime}"
// (the time of the run, "mm/dd/yy h:mm:ss AMPM"), then "{grantor}", then
// "{clerk}"; case-sensitive, every occurrence.
QString FillLienFooter(const QString& text, const QDateTime& now, const QString& grantor, const QString& clerk);
// lienfooter.txt of the data folder, read as Windows-1252 text; empty when
// it is missing or cannot be read.
QString ReadLienFooter(const QString& dataPath);
// Windows-1252 bytes as text.
QString FromWindows1252(const QByteArray& bytes);

}  // namespace orv
