#pragma once
// The certificate register: one row of `certificate` per certificate, its
// number counted per type (`certtype`). Reads and writes take bound
// parameters only; a number is checked against the type's numbers inside the
// write transaction that stores it.
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "platform/Database.h"

namespace orv {

struct Certificate {
    qint64 rowid = 0;
    QString number, type, name;
    QVariant docDate, docTime, recDate, recTime;   // stored ISO texts, Null when empty
    bool nameIsNull = false;
};

// The result grid's columns (the certificate's columns by name) and one
// certificate's cells under them: dates "MM/dd/yyyy", times "h:mm:ss AM".
QStringList CertificateColumns();
QStringList CertificateCells(const Certificate& c);

// What the entry frame hands to a save or an update.
struct CertificateValues {
    QString number, type, name;
    QString docDate, recDate;   // as typed ("MM/dd/yyyy"); no date: Null
    QString docTime, recTime;   // as typed ("hh:mm AM"); no time: Null
};

// The next number of `type`: the highest numeric value among its numbers
// plus one, six digits; the first of a type is "000000".
QString ProposeCertificateNumber(Database& db, const QString& type);

// The most characters of a certificate number (the number box's limit).
inline constexpr int kCertificateNumberLength = 10;

// Save and Update refuse, with nothing written, a number longer than the
// number box takes (DbError, core/FieldWidths). An empty number or type is
// stored as typed, as the window has always done.
enum class CertWrite { Stored, NumberTaken, NotFound };
// Adds the certificate; refuses a number another certificate of its type has.
// `rowid` (when given) takes the new row's rowid.
CertWrite SaveCertificate(Database& db, const CertificateValues& v, qint64* rowid = nullptr);
// Changes certificate `rowid`. The rec date and time, and the cert date and
// time, keep their stored value when their box holds no date or time.
CertWrite UpdateCertificate(Database& db, qint64 rowid, const CertificateValues& v);
// One column of certificate `rowid` as typed into the result grid (a date or
// a time in a shown form; no date or time: Null). The number keeps to the
// number box's limit.
void ChangeCertificateColumn(Database& db, qint64 rowid, const QString& column, const QString& typed);
bool DeleteCertificate(Database& db, qint64 rowid);

std::optional<Certificate> ReadCertificate(Database& db, qint64 rowid);
// The certificate of `number` (of `type` when it is not empty), first by name.
std::optional<Certificate> LookupCertificate(Database& db, const QString& number, const QString& type);
// The next higher (or lower) number of the type (of any type when empty), compared as text.
std::optional<QString> StepCertificateNumber(Database& db, const QString& number, const QString& type, bool next);

// The locate frame's criteria, as typed (dates "MM/dd/yyyy").
struct CertCriteria {
    QString type, startName, endName, startDate, endDate, startNo, endNo;
};
enum class CertOrder { Type, Name, Date };
enum class CertPurpose { Locate, Report };
// The certificates meeting the criteria (each filled box one clause, the
// ranges including both ends), in `orderBy` (" ORDER BY ..."; empty: as stored).
std::vector<Certificate> SelectCertificates(Database& db, const CertCriteria& c, const QString& orderBy);
bool HasCriteria(const CertCriteria& c);
std::vector<Certificate> LocateCertificates(Database& db, const CertCriteria& c, CertOrder order, CertPurpose purpose);
// What the entry frame shows after a delete: the certificates of exactly the
// start name (with the dates and type), by name; all when no criterion.
std::vector<Certificate> CertificatesAfterDelete(Database& db, const CertCriteria& c);

QStringList CertificateTypes(Database& db);

// Entry texts.
// A typed date in "MM/dd/yyyy" ("0308", "030805", "03082005", "3/8/05");
// empty when it is no date.
QString CertDateText(const QString& typed, int currentYear);
// The rec time with AM or PM: a typed one is kept; without one, hours 1 to 6
// and 12 take PM, 7 to 11 AM, 13 to 23 are read as 24-hour times and hour 0
// as midnight. A text without a readable hour is returned as it stands.
QString CompleteRecTime(const QString& typed);
// Stored forms; Null when the text is no date or time.
QVariant StoredDate(const QString& text);
QVariant StoredTime(const QString& text);
// Shown forms: "MM/dd/yyyy", "hh:mm AM" (lookup), "h:mm AM/PM" (report).
QString ShownDate(const QVariant& stored);
QString ShownTime(const QVariant& stored, const QString& mask);

}  // namespace orv
