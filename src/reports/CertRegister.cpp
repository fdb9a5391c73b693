/*
 * Keeps the certificate register in the `certificate` table and converts between typed, stored and
 * shown forms of its dates and times. Save and Update check widths first, then run the
 * duplicate-number test and the write inside one transaction. Reads build a SELECT over
 * kSelectColumns and turn each row into a Certificate through fromRow. The locate and report
 * queries share Condition, which keeps each clause and its bound value together. Dates are stored
 * as ISO text and times as "HH:mm:ss", so text comparisons in WHERE and ORDER BY follow calendar
 * and clock order.
 */
#include "reports/CertRegister.h"

#include <QRegularExpression>

#include "core/FieldWidths.h"
#include "core/Format.h"
#include "core/Helpers.h"

namespace orv {

namespace {

// fromRow looks these columns up by name, so the order is free, but rowid must stay in the list
// for Certificate::rowid.
const QString kSelectColumns = QStringLiteral("rowid, RNumber, DocType, Name, DocDate, DocTime, RecDate, RecTime");

Certificate fromRow(const Row& r) {
    Certificate c;
    c.rowid = r.value(QStringLiteral("rowid")).toLongLong();
    c.number = r.value(QStringLiteral("RNumber")).toString();
    c.type = r.value(QStringLiteral("DocType")).toString();
    c.name = r.value(QStringLiteral("Name")).toString();
    // toString() of a Null Name gives an empty text, so the Null is kept separately to tell a
    // missing name from an empty one.
    c.nameIsNull = r.value(QStringLiteral("Name")).isNull();
    // Replaces a Null column value with a default QVariant, so an absent date or time reaches
    // ShownDate and ShownTime as plain Null.
    auto v = [&](const char* col) {
        const QVariant x = r.value(QLatin1String(col));
        return x.isNull() ? QVariant() : x;
    };
    c.docDate = v("DocDate");
    c.docTime = v("DocTime");
    c.recDate = v("RecDate");
    c.recTime = v("RecTime");
    return c;
}

std::vector<Certificate> certificates(Database& db, const QString& sql, const Params& params) {
    std::vector<Certificate> out;
    for (const Row& r : db.select(sql, params)) out.push_back(fromRow(r));
    return out;
}

// An empty name box stores no name.
QVariant nullIfEmpty(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// Another certificate of the type holds the number (text equal, as stored).
bool numberTaken(Database& db, const QString& type, const QString& number, qint64 except) {
    // BINARY collation makes the test exact and case-sensitive, so "a1" and "A1" are different
    // numbers. Save passes -1 as `except`; Update passes its own rowid so that the row's current
    // number does not count against it.
    return db.scalar(QStringLiteral("SELECT count(*) FROM certificate WHERE DocType = ? COLLATE BINARY "
                                    "AND RNumber = ? COLLATE BINARY AND rowid <> ?"),
                     {type, number, except})
               .toLongLong() > 0;
}

}  // namespace

QStringList CertificateColumns() {
    return {QStringLiteral("RNumber"), QStringLiteral("DocType"), QStringLiteral("Name"), QStringLiteral("DocDate"),
            QStringLiteral("DocTime"), QStringLiteral("RecDate"), QStringLiteral("RecTime")};
}

// The cells follow CertificateColumns' order; times go through ShownTime with an empty mask,
// leaving their form to Format.
QStringList CertificateCells(const Certificate& c) {
    return {c.number,           c.type,
            c.name,             ShownDate(c.docDate),
            ShownTime(c.docTime, QString()), ShownDate(c.recDate),
            ShownTime(c.recTime, QString())};
}

// Compares numeric values, not texts, so a number reading 100 ranks above one reading 99 whatever
// their padding.
QString ProposeCertificateNumber(Database& db, const QString& type) {
    const Rows rows = db.select(QStringLiteral("SELECT RNumber FROM certificate WHERE DocType = ? COLLATE BINARY"), {type});
    if (rows.isEmpty()) return QStringLiteral("000000");
    qint64 highest = -1;
    for (const Row& r : rows) {
        // Numbers whose leading text doesn't parse as a whole number are skipped; if none parse,
        // highest stays -1 and the proposal is "000000", as for an empty type.
        const QString digits = LeadingNumberText(r.value(QStringLiteral("RNumber")).toString().trimmed());
        bool ok = false;
        const qint64 n = digits.toLongLong(&ok);
        if (ok && n > highest) highest = n;
    }
    const QString next = QString::number(highest + 1);
    // Left-pads to six digits: a highest value of 41 gives "42", then "00000042", whose last six
    // characters are "000042".
    return (QStringLiteral("000000") + next).right(6);
}

namespace {
// The typed texts of a certificate, by the boxes that hold them.
QList<TypedValue> typedTexts(const CertificateValues& v) {
    // Only the number entry carries an explicit limit, kCertificateNumberLength; the type and name
    // entries give none of their own.
    return {{QStringLiteral("RNumber"), v.number, QStringLiteral("Certificate No"), kCertificateNumberLength},
            {QStringLiteral("DocType"), v.type, QStringLiteral("Certificate Type")},
            {QStringLiteral("Name"), v.name, QStringLiteral("Name")}};
}
}  // namespace

// The duplicate test and the insert share one transaction, so no other write can store the same
// number between them.
CertWrite SaveCertificate(Database& db, const CertificateValues& v, qint64* rowid) {
    CheckWidths(QStringLiteral("certificate"), typedTexts(v));
    Transaction tx(db);
    // Returning here skips commit, so nothing is inserted for a taken number.
    if (numberTaken(db, v.type, v.number, -1)) return CertWrite::NumberTaken;
    // An empty name is stored as Null; dates and times that StoredDate or StoredTime can't read
    // are stored as Null.
    db.exec(QStringLiteral("INSERT INTO certificate (Name, DocType, RNumber, RecDate, RecTime, DocDate, DocTime) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {nullIfEmpty(v.name), v.type, v.number, StoredDate(v.recDate), StoredTime(v.recTime), StoredDate(v.docDate),
             StoredTime(v.docTime)});
    // Read right after the INSERT, inside the transaction, so it is this row's rowid.
    const qint64 id = db.lastInsertId();
    tx.commit();
    if (rowid) *rowid = id;
    return CertWrite::Stored;
}

CertWrite UpdateCertificate(Database& db, qint64 rowid, const CertificateValues& v) {
    CheckWidths(QStringLiteral("certificate"), typedTexts(v));
    Transaction tx(db);
    // A missing row is reported before the number test, so updating a deleted certificate gives
    // NotFound even when its number clashes.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM certificate WHERE rowid = ?"), {rowid}).toLongLong() == 0)
        return CertWrite::NotFound;
    if (numberTaken(db, v.type, v.number, rowid)) return CertWrite::NumberTaken;
    // coalesce keeps the stored date or time when the bound value is Null: an empty box, or one
    // StoredDate or StoredTime can't read, changes nothing. Name, type and number are always
    // overwritten.
    db.exec(QStringLiteral("UPDATE certificate SET Name = ?, DocType = ?, RNumber = ?, "
                           "RecDate = coalesce(?, RecDate), RecTime = coalesce(?, RecTime), "
                           "DocDate = coalesce(?, DocDate), DocTime = coalesce(?, DocTime) WHERE rowid = ?"),
            {nullIfEmpty(v.name), v.type, v.number, StoredDate(v.recDate), StoredTime(v.recTime), StoredDate(v.docDate),
             StoredTime(v.docTime), rowid});
    tx.commit();
    return CertWrite::Stored;
}

void ChangeCertificateColumn(Database& db, qint64 rowid, const QString& column, const QString& typed) {
    // A column name can't be a bound parameter, so only names in CertificateColumns reach the SQL
    // text; any other name throws DbError 3265.
    if (!CertificateColumns().contains(column)) throw DbError(3265, QStringLiteral("Item not found in this collection."));
    QVariant v = typed;
    // Dates and times are converted by column suffix and stored as Null when unreadable; the other
    // columns keep the typed text and pass the width check, the number against
    // kCertificateNumberLength.
    if (column.endsWith(QLatin1String("Date"))) v = StoredDate(typed);
    else if (column.endsWith(QLatin1String("Time"))) v = StoredTime(typed);
    else if (column == QLatin1String("RNumber"))
        CheckWidths(QStringLiteral("certificate"), {{column, v, QStringLiteral("Certificate No"), kCertificateNumberLength}});
    else CheckWidths(QStringLiteral("certificate"), {{column, v, column}});
    db.exec(QStringLiteral("UPDATE certificate SET \"%1\" = ? WHERE rowid = ?").arg(column), {v, rowid});
}

bool DeleteCertificate(Database& db, qint64 rowid) {
    // True only when exec reports a removed row; a rowid that no longer exists gives false.
    return db.exec(QStringLiteral("DELETE FROM certificate WHERE rowid = ?"), {rowid}) > 0;
}

std::optional<Certificate> ReadCertificate(Database& db, qint64 rowid) {
    const auto rows = certificates(db, QStringLiteral("SELECT %1 FROM certificate WHERE rowid = ?").arg(kSelectColumns), {rowid});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

std::optional<Certificate> LookupCertificate(Database& db, const QString& number, const QString& type) {
    // The type clause is added only for a non-empty type, so an empty type searches every type.
    QString sql = QStringLiteral("SELECT %1 FROM certificate WHERE RNumber = ?").arg(kSelectColumns);
    Params p{number};
    if (!type.isEmpty()) {
        sql += QStringLiteral(" AND DocType = ?");
        p << type;
    }
    // When several certificates share the number, the first by name, then by rowid, is returned.
    sql += QStringLiteral(" ORDER BY Name, rowid LIMIT 1");
    const auto rows = certificates(db, sql, p);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

std::optional<QString> StepCertificateNumber(Database& db, const QString& number, const QString& type, bool next) {
    // Strict comparisons skip the given number itself. RNumber is compared as text, so from "99"
    // the next higher number is never "100", which sorts below it.
    QString sql = next ? QStringLiteral("SELECT RNumber FROM certificate WHERE RNumber > ?")
                       : QStringLiteral("SELECT RNumber FROM certificate WHERE RNumber < ?");
    Params p{number};
    if (!type.isEmpty()) {
        sql += QStringLiteral(" AND DocType = ?");
        p << type;
    }
    sql += next ? QStringLiteral(" ORDER BY RNumber LIMIT 1") : QStringLiteral(" ORDER BY RNumber DESC LIMIT 1");
    const Rows rows = db.select(sql, p);
    if (rows.isEmpty()) return std::nullopt;
    return rows.first().value(QStringLiteral("RNumber")).toString();
}

namespace {
// Placeholders and their values are appended together, so the nth "?" always meets the nth bound
// value.
struct Condition {
    QStringList parts;
    Params params;
    void add(const QString& clause, const QVariant& value) {
        parts << clause;
        params << value;
    }
    QString where() const { return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND ")); }
};

// Dates are bound in ISO form so that RecDate's text order is calendar order; a date box
// StoredDate can't read binds Null, and a comparison with NULL matches no row.
Condition locateCondition(const CertCriteria& c) {
    Condition w;
    if (!c.startDate.isEmpty()) w.add(QStringLiteral("RecDate >= ?"), StoredDate(c.startDate));
    if (!c.endDate.isEmpty()) w.add(QStringLiteral("RecDate <= ?"), StoredDate(c.endDate));
    if (!c.type.isEmpty()) w.add(QStringLiteral("DocType = ?"), c.type);
    if (!c.startName.isEmpty()) w.add(QStringLiteral("Name >= ?"), c.startName);
    if (!c.endName.isEmpty()) w.add(QStringLiteral("Name <= ?"), c.endName);
    // Numbers compare as text: startNo "100" and endNo "200" also admit "1000".
    if (!c.startNo.isEmpty()) w.add(QStringLiteral("RNumber >= ?"), c.startNo);
    if (!c.endNo.isEmpty()) w.add(QStringLiteral("RNumber <= ?"), c.endNo);
    return w;
}

}  // namespace

bool HasCriteria(const CertCriteria& c) { return !locateCondition(c).parts.isEmpty(); }

std::vector<Certificate> SelectCertificates(Database& db, const CertCriteria& c, const QString& orderBy) {
    const Condition w = locateCondition(c);
    // orderBy is appended verbatim after the WHERE text, so it must bring its own leading space.
    return certificates(db, QStringLiteral("SELECT %1 FROM certificate").arg(kSelectColumns) + w.where() + orderBy, w.params);
}

std::vector<Certificate> LocateCertificates(Database& db, const CertCriteria& c, CertOrder order, CertPurpose purpose) {
    QString by;
    switch (order) {
    // Type order sorts names within each type for Locate but keeps rowid order within a type for
    // Report; rowid ends every order so equal keys keep a fixed order.
    case CertOrder::Type:
        by = purpose == CertPurpose::Locate ? QStringLiteral(" ORDER BY DocType, Name, rowid") : QStringLiteral(" ORDER BY DocType, rowid");
        break;
    case CertOrder::Name: by = QStringLiteral(" ORDER BY Name, rowid"); break;
    case CertOrder::Date: by = QStringLiteral(" ORDER BY RecDate, rowid"); break;
    }
    return SelectCertificates(db, c, by);
}

// Builds its own clauses: the name must equal startName exactly, and endName and the number range
// are ignored.
std::vector<Certificate> CertificatesAfterDelete(Database& db, const CertCriteria& c) {
    Condition w;
    if (!c.startDate.isEmpty()) w.add(QStringLiteral("RecDate >= ?"), StoredDate(c.startDate));
    if (!c.endDate.isEmpty()) w.add(QStringLiteral("RecDate <= ?"), StoredDate(c.endDate));
    if (!c.type.isEmpty()) w.add(QStringLiteral("DocType = ?"), c.type);
    if (!c.startName.isEmpty()) w.add(QStringLiteral("Name = ?"), c.startName);
    // With no clause every certificate is listed, in rowid order.
    const QString by = w.parts.isEmpty() ? QStringLiteral(" ORDER BY rowid") : QStringLiteral(" ORDER BY Name, rowid");
    return certificates(db, QStringLiteral("SELECT %1 FROM certificate").arg(kSelectColumns) + w.where() + by, w.params);
}

QStringList CertificateTypes(Database& db) {
    QStringList out;
    for (const Row& r : db.select(QStringLiteral("SELECT CertType FROM certtype ORDER BY rowid")))
        out << r.value(QStringLiteral("CertType")).toString();
    return out;
}

QString CertDateText(const QString& typed, int currentYear) { return NormalizeDate(typed.trimmed(), currentYear); }

QString CompleteRecTime(const QString& typed) {
    // Examples: "7:30" gives "07:30 AM", "15:45" gives "03:45 PM", "0:10" gives "12:10 AM", "5:_0"
    // gives "05:00 PM", and "3:15 pm" keeps its marker as "03:15 PM".
    static const QRegularExpression re(
        QStringLiteral("^\\s*([0-9_]{1,2}):([0-9_]{2})\\s*(?:([AaPp][Mm])|_*)\\s*$"));
    const auto m = re.match(typed);
    // Text that doesn't fit the hour:minute shape is handed back unchanged.
    if (!m.hasMatch()) return typed;
    QString hourText = m.captured(1);
    // Underscores are mask placeholders: dropped from the hour, so "_9" reads as 9.
    hourText.remove(QLatin1Char('_'));
    int hour = hourText.toInt();
    QString minutes = m.captured(2);
    // In the minutes they become zeros, so "3_" reads as "30".
    minutes.replace(QLatin1Char('_'), QLatin1Char('0'));
    QString marker = m.captured(3).toUpper();
    // A typed AM or PM is kept upper-cased; the hour is zero-padded without a range check.
    if (!marker.isEmpty()) return QStringLiteral("%1:%2 %3").arg(hour, 2, 10, QLatin1Char('0')).arg(minutes, marker);
    // Without a marker, an hour of 24 or more can't be completed, so the text stays as typed.
    if (hour >= 24) return typed;
    if (hour == 0) {
        hour = 12;
        marker = QStringLiteral("AM");
    } else if (hour > 12) {
        hour -= 12;
        marker = QStringLiteral("PM");
    } else if (hour == 12 || hour < 7) {
        marker = QStringLiteral("PM");
    } else {
        marker = QStringLiteral("AM");
    }
    return QStringLiteral("%1:%2 %3").arg(hour, 2, 10, QLatin1Char('0')).arg(minutes, marker);
}

QVariant StoredDate(const QString& text) {
    // "MM/dd/yyyy" is tried first, then ISO; either way the stored text is ISO yyyy-MM-dd, and any
    // other text gives Null.
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy"));
    if (d.isValid()) return d.toString(Qt::ISODate);
    const QDate iso = QDate::fromString(text.trimmed(), Qt::ISODate);
    return iso.isValid() ? QVariant(iso.toString(Qt::ISODate)) : QVariant();
}

QVariant StoredTime(const QString& text) {
    QString t = text;
    // Mask underscores are removed and the text upper-cased before parsing; an empty mask leaves
    // just ":", which counts as no time.
    t.remove(QLatin1Char('_'));
    t = t.trimmed().toUpper();
    if (t.isEmpty() || t == QLatin1String(":")) return {};
    // Formats are tried in order and the first valid parse wins: "03:45 PM" matches "hh:mm AP" and
    // is stored as "15:45:00".
    for (const char* f : {"hh:mm AP", "h:mm AP", "h:mm:ss AP", "hh:mm:ss AP", "HH:mm", "H:mm", "HH:mm:ss"}) {
        const QTime tm = QTime::fromString(t, QLatin1String(f));
        if (tm.isValid()) return tm.toString(QStringLiteral("HH:mm:ss"));
    }
    return {};
}

QString ShownDate(const QVariant& stored) {
    if (stored.isNull()) return {};
    const QDateTime dt = ReadDateTime(stored);
    // A value ReadDateTime can't read is shown as its raw text, not dropped.
    return dt.isValid() ? ShortDate(dt.date()) : stored.toString();
}

QString ShownTime(const QVariant& stored, const QString& mask) {
    if (stored.isNull()) return {};
    return Format(stored, mask);
}

}  // namespace orv
