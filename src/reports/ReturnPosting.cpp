/*
 * Turns the Post Return Dates window's boxes into SQL over the document table. ReadReturnDate
 * reads a date box's short forms into shown text and an ISO date. GetQuery and PostReturnDates
 * both build their condition from numberRange or dateRange and may append kNotReturned, but they
 * choose between number and date differently. The posting counts and updates inside one
 * Transaction.
 */
#include "ReturnPosting.h"

#include <QDate>
#include <optional>

#include "core/Helpers.h"
#include "platform/Database.h"

namespace orv {

namespace {

// True only for a non-empty run of ASCII 0-9, so an empty box is never cut into a date.
bool digitsOnly(const QString& s) {
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return !s.isEmpty();
}

// The day after an ISO date: the end of a range takes in a recording date
// stored with a time of day.
QString dayAfter(const QString& iso) { return QDate::fromString(iso, Qt::ISODate).addDays(1).toString(Qt::ISODate); }

// Starts with " AND", so it can only follow a range condition; a row counts as not returned when
// Returned is NULL or empty text.
const QString kNotReturned = QStringLiteral(" AND (Returned IS NULL OR Returned = '')");

// An SQL condition with '?' placeholders, and the values bound to them in order.
struct Where {
    QString sql;
    QVariantList params;
};

// Binds the typed texts as they stand, start then end, and is inclusive at both ends.
Where numberRange(const ReturnRange& r) {
    return {QStringLiteral("RNumber >= ? AND RNumber <= ?"), {r.start, r.end}};
}

// Nothing when either date box holds no date.
std::optional<Where> dateRange(const ReturnRange& r, int year) {
    const ReturnDate from = ReadReturnDate(r.startDate, year), to = ReadReturnDate(r.endDate, year);
    if (!from.valid() || !to.valid()) return std::nullopt;
    // The end bound is exclusive at the following day: an end date of the 15th gives RecDate < the
    // 16th, so a recording on the 15th with a time of day still falls inside.
    return Where{QStringLiteral("RecDate >= ? AND RecDate < ?"), {from.iso, dayAfter(to.iso)}};
}

}  // namespace

// "0315" becomes "03/15/" plus currentYear, and "031524" becomes "03/15/24" before NormalizeDate
// settles it. Digit runs of any other length come back unchanged, with iso empty.
ReturnDate ReadReturnDate(const QString& typed, int currentYear) {
    ReturnDate d{typed, {}};
    if (digitsOnly(typed)) {
        if (typed.size() == 4) d.text = typed.left(2) + '/' + typed.mid(2, 2) + '/' + QString::number(currentYear);
        else if (typed.size() == 6) d.text = typed.left(2) + '/' + typed.mid(2, 2) + '/' + typed.mid(4, 2);
        else return d;   // eight digits and other counts are no date here
    }
    const QString shown = NormalizeDate(d.text, currentYear);
    // A text NormalizeDate rejects stays as typed, and the date is invalid.
    if (shown.isEmpty()) return d;
    d.text = shown;
    // If the normalized text does not parse as MM/dd/yyyy, the invalid QDate gives an empty
    // string, and valid() is false.
    d.iso = QDate::fromString(shown, QStringLiteral("MM/dd/yyyy")).toString(Qt::ISODate);
    return d;
}

QString InvalidRangeText() { return QStringLiteral("Please Enter a Valid Document Range"); }

ReturnQuery GetQuery(const ReturnRange& range, bool distinctOnly, int currentYear) {
    ReturnQuery q;
    // An end date typed alone still counts as no range.
    if (range.start.isEmpty() && range.end.isEmpty() && range.startDate.isEmpty()) {
        q.refusal = ReturnQuery::Refusal::NoRange;
        return q;
    }
    Where where;
    // A start date wins: any numbers typed as well are ignored.
    if (!range.startDate.isEmpty()) {
        const std::optional<Where> dates = dateRange(range, currentYear);
        if (!dates) {
            q.refusal = ReturnQuery::Refusal::BadDates;
            return q;
        }
        where = *dates;
    } else if (!range.start.isEmpty()) {
        where = numberRange(range);
    } else {
        // Reached only when the end number is the sole one of the three boxes filled.
        q.refusal = ReturnQuery::Refusal::NotBuilt;
        return q;
    }
    // Example, distinct without Reprint: "SELECT DISTINCT ReturnTo FROM document WHERE RNumber >=
    // ? AND RNumber <= ? AND (Returned IS NULL OR Returned = '')".
    q.sql = (distinctOnly ? QStringLiteral("SELECT DISTINCT ReturnTo") : QStringLiteral("SELECT *")) +
            QStringLiteral(" FROM document WHERE ") + where.sql + (range.reprint ? QString() : kNotReturned) +
            (distinctOnly ? QString() : QStringLiteral(" ORDER BY ReturnTo, Add1, Add2, Add3, RNumber"));
    q.params = where.params;
    return q;
}

PostResult PostReturnDates(Database& db, const ReturnRange& range, const QString& postDate, int currentYear) {
    PostResult r;
    // The default outcome is NoRange, so this return reports it.
    if (range.start.isEmpty() && range.end.isEmpty() && range.startDate.isEmpty()) return r;
    const ReturnDate date = ReadReturnDate(postDate, currentYear);
    if (!date.valid()) {
        r.outcome = PostResult::Outcome::BadPostDate;
        return r;
    }
    // Both numbers select by number, over a date range.
    Where where;
    // Unlike GetQuery, both numbers win over dates here. A start number typed alone falls through
    // to the date range, which refuses unless both dates read.
    if (!range.start.isEmpty() && !range.end.isEmpty()) {
        where = numberRange(range);
    } else {
        const std::optional<Where> dates = dateRange(range, currentYear);
        if (!dates) return r;   // a partial range is refused as no range
        where = *dates;
    }
    Transaction tx(db);
    // The count ignores Returned, so a range whose documents are all returned still reports
    // Posted, with written 0.
    const qint64 found = db.scalar(QStringLiteral("SELECT COUNT(*) FROM document WHERE ") + where.sql, where.params)
                             .toLongLong();
    if (found == 0) {
        r.outcome = PostResult::Outcome::NoDocuments;
        return r;
    }
    // The post date fills the SET placeholder first, then the range values follow in order.
    QVariantList params{date.iso};
    params << where.params;
    r.written = db.exec(QStringLiteral("UPDATE document SET Returned = ? WHERE ") + where.sql + kNotReturned, params);
    tx.commit();
    r.outcome = PostResult::Outcome::Posted;
    return r;
}

}  // namespace orv
