/*
 * Builds and runs the parameterized SQL behind the Lien Report window: the instrument flag and
 * type lists, the grantor name lookup, and the lien query over the grantor table, the grantee
 * table or both, joined to document. CheckLienRow applies further per-row tests on a found row's
 * document, its related documents and its instrument. Date text is read into ISO form, and the
 * name and date ranges get their upper bounds here. Also formats a statement with its values for
 * debug mode, and reads and fills the footer text file.
 */
#include "LienSearch.h"

#include <QDate>
#include <QFile>

#include "core/Helpers.h"
#include "core/RunContext.h"

namespace orv {

namespace {

// One "?" per value joined by ", ": 3 gives "?, ?, ?" and 0 gives an empty string.
QString marks(qsizetype n) {
    QStringList m;
    for (qsizetype i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// The select of one side: its party rows of saved, unreleased documents in
// the name and date range, of the chosen types.
SqlStatement side(const QString& table, const LienCriteria& c) {
    // %1 is the table name, always one of two literals from LienQuery; %2 is the type
    // placeholders. The params must follow the "?" order: name, its range end, start date, day
    // after end date, then each type.
    SqlStatement s;
    s.sql = QStringLiteral(
                "SELECT %1.RNumber AS rnumber, %1.Name AS name, %1.RecDate AS recdate, %1.Type AS type, "
                "%1.Kind AS kind FROM %1 INNER JOIN document ON document.RNumber = %1.RNumber "
                "WHERE %1.Name >= ? AND %1.Name <= ? AND %1.RecDate >= ? AND %1.RecDate < ? "
                "AND (document.ReleasedBy IS NULL OR document.ReleasedBy = '') AND %1.Type IN (%2)")
                .arg(table, marks(c.types.size()));
    // With name "SMITH " the range is "SMITH " to "SMITHZ", so "SMITH JOHN" falls inside.
    s.params << c.name << NameRangeEnd(c.name) << c.startIso << DayAfter(c.endIso);
    for (const QString& t : c.types) s.params << t;
    return s;
}

}  // namespace

QStringList InstrumentFlags(Database& db) {
    QStringList out;
    for (const Row& r : db.select(QStringLiteral("SELECT DISTINCT Flag FROM instrument WHERE Flag <> '' ORDER BY Flag")))
        out << text(r, QStringLiteral("Flag"));
    return out;
}

QStringList InstrumentsOfFlags(Database& db, const QStringList& flags) {
    QStringList out;
    for (const QString& f : flags)
        for (const Row& r : db.select(
                 QStringLiteral("SELECT Instrument FROM instrument WHERE Flag = ? ORDER BY Instrument, rowid"), {f}))
            out << text(r, QStringLiteral("Instrument"));
    return out;
}

QStringList LookupGrantorNames(Database& db, const QString& name) {
    QStringList out;
    for (const Row& r : db.select(QStringLiteral("SELECT g.Name FROM grantor g WHERE g.Name >= ? AND g.Name <= ? "
                                                 "AND EXISTS (SELECT 1 FROM document d WHERE d.RNumber = g.RNumber) "
                                                 "ORDER BY g.Name, g.rowid"),
                                  {name, NameRangeEnd(name)}))
        out << text(r, QStringLiteral("Name"));
    return out;
}

QStringList PartyNames(Database& db, const QString& table, const QString& number) {
    // Any table name other than "grantee" (any case) reads the grantor table, so only those two
    // names are ever put into the SQL text.
    const QString side = table.compare(QLatin1String("grantee"), Qt::CaseInsensitive) == 0 ? QStringLiteral("grantee")
                                                                                           : QStringLiteral("grantor");
    QStringList out;
    for (const Row& r : db.select(QStringLiteral("SELECT Name FROM %1 WHERE RNumber = ? ORDER BY Sort, rowid").arg(side),
                                  {number}))
        out << text(r, QStringLiteral("Name"));
    return out;
}

std::optional<QString> IsoDate(const QString& boxText, int currentYear) {
    // The year comes from the caller and is passed to NormalizeDate; the normalized text is
    // converted without a further validity test.
    const QString shown = NormalizeDate(boxText.trimmed(), currentYear);
    if (shown.isEmpty()) return std::nullopt;
    return QDate::fromString(shown, QStringLiteral("MM/dd/yyyy")).toString(Qt::ISODate);
}

QString DayAfter(const QString& iso) { return QDate::fromString(iso, Qt::ISODate).addDays(1).toString(Qt::ISODate); }

QString NameRangeEnd(const QString& name) {
    qsizetype n = name.size();
    while (n > 0 && name.at(n - 1) == QLatin1Char(' ')) --n;
    return name.left(n) + QLatin1Char('Z');
}

SqlStatement LienQuery(const LienCriteria& c) {
    const QString order = c.byRecDate ? QStringLiteral(" ORDER BY recdate, rnumber, kind, name")
                                      : QStringLiteral(" ORDER BY rnumber, kind, name");
    SqlStatement q;
    if (c.side == LienCriteria::Side::Both) {
        const SqlStatement a = side(QStringLiteral("grantor"), c), b = side(QStringLiteral("grantee"), c);
        // UNION drops rows identical in all five columns; a grantor and a grantee row for the same
        // name differ in `kind` and both stay. ORDER BY applies to the whole union and uses the
        // aliased column names. The grantor values are bound before the grantee values, matching
        // the placeholder order.
        q.sql = a.sql + QStringLiteral(" UNION ") + b.sql + order;
        q.params = a.params + b.params;
    } else {
        q = side(c.side == LienCriteria::Side::Grantor ? QStringLiteral("grantor") : QStringLiteral("grantee"), c);
        q.sql += order;
    }
    return q;
}

QString DebugText(const SqlStatement& s) {
    QStringList values;
    for (const QVariant& v : s.params)
        values << (v.isNull() ? QStringLiteral("Null") : QLatin1Char('\'') + v.toString() + QLatin1Char('\''));
    return s.sql + QStringLiteral("\r\n\r\nValues: ") + values.join(QStringLiteral(", "));
}

LienCheck CheckLienRow(Database& db, const QString& number, const QString& type, const QString& kind,
                       const QStringList& types) {
    LienCheck c;
    // With no types nothing is queried, and the result is not listed, with an empty document.
    if (types.isEmpty()) return c;
    QVariantList params{number};
    for (const QString& t : types) params << t;
    c.document = db.first(
        QStringLiteral("SELECT * FROM document WHERE RNumber = ? AND Type IN (%1) ORDER BY rowid LIMIT 1")
            .arg(marks(types.size())),
        params);
    // Each check that fails returns with listed false. `document` keeps the row once found, so a
    // caller can still read it for a released document.
    if (c.document.isEmpty() || !text(c.document, QStringLiteral("ReleasedBy")).isEmpty()) return c;
    // A release of any document it relates to clears the lien too.
    const QVariant relateReleased = db.scalar(
        QStringLiteral("SELECT 1 FROM relateto r JOIN document d ON d.RNumber = r.RelateToNumber "
                       "WHERE r.RNumber = ? AND d.ReleasedBy IS NOT NULL AND d.ReleasedBy <> '' LIMIT 1"),
        {number});
    if (!relateReleased.isNull()) return c;
    const Row instrument = db.first(
        QStringLiteral("SELECT ShowGrantee FROM instrument WHERE Instrument = ? ORDER BY rowid LIMIT 1"), {type});
    // ShowGrantee must equal "NO" exactly. An instrument with no row, or any other value, keeps a
    // grantee row listed.
    if (!instrument.isEmpty() && text(instrument, QStringLiteral("ShowGrantee")) == QLatin1String("NO") &&
        kind.toUpper() == QLatin1String("GRANTEE"))
        return c;
    c.listed = true;
    return c;
}

QString FillLienFooter(const QString& text, const QDateTime& now, const QString& grantor, const QString& clerk) {
    // Hour 0 gives 12, 13 gives 1 and 12 stays 12. So 14:05:09 prints "2:05:09 PM" after the
    // MM/dd/yy date.
    const int h = now.time().hour() % 12 == 0 ? 12 : now.time().hour() % 12;
    const QString stamp = now.date().toString(QStringLiteral("MM/dd/yy")) + QLatin1Char(' ') + QString::number(h) +
                          now.time().toString(QStringLiteral(":mm:ss")) +
                          (now.time().hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
    QString out = text;
    // The replacements run in this order on the text built so far; the names are trimmed before
    // they go in.
    out.replace(QStringLiteral("{datetime}"), stamp);
    out.replace(QStringLiteral("{grantor}"), grantor.trimmed());
    out.replace(QStringLiteral("{clerk}"), clerk.trimmed());
    return out;
}

QString FromWindows1252(const QByteArray& bytes) {
    // 0x80 to 0x9F differ from Latin-1; 0 marks the five unassigned codes.
    static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Bytes below 0x80 and from 0xA0 up keep their own code point, as in Latin-1; only 0x80 to
        // 0x9F index the table, at b - 0x80 from 0 to 31.
        out += (b >= 0x80 && b < 0xA0) ? QChar(high[b - 0x80]) : QChar(b);
    }
    return out;
}

QString ReadLienFooter(const QString& dataPath) {
    QFile f(joinPath(dataPath, QStringLiteral("lienfooter.txt")));
    // A missing or unreadable file gives an empty text, and FillLienFooter then returns an empty
    // footer.
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) return {};
    return FromWindows1252(f.readAll());
}

}  // namespace orv
