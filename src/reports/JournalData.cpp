/*
 * Checks the journal period given in the dialog's values. Turns that period and the department,
 * group, class and user filters into parameterized SELECTs on the document and receipt tables.
 * Also reads the period's CASH receipts with their total, and the captions of the first ten fee
 * lines. Call CheckPeriod first: DocumentSelection never looks at `ok`, so the caller must refuse
 * a failed period before using it. Date text goes through NormalizeDate, is parsed as MM/dd/yyyy
 * and is bound as ISO text.
 */
#include "JournalData.h"

#include <QDate>
#include <QSqlField>
#include <QSqlRecord>

#include "core/Helpers.h"
#include "platform/Database.h"

namespace orv {

// An empty result means either NormalizeDate gave nothing or its text would not parse as
// MM/dd/yyyy into a valid QDate.
QString IsoDate(const QString& text) {
    const QString shown = NormalizeDate(text);
    if (shown.isEmpty()) return {};
    const QDate d = QDate::fromString(shown, QStringLiteral("MM/dd/yyyy"));
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

// Trace: Text1 "1/1/05", Text2 empty, NumberEnd "500" passes the first test (each side has
// something). It then has no start number and no end date, so it is refused at the `else if`. With
// NumberStart "100" and NumberEnd "200" plus both dates, byNumber is set and fromIso/toIso are
// still filled for the receipts.
JournalPeriod CheckPeriod(const ReportParams& p) {
    JournalPeriod period;
    const bool startDate = !p.Text1.isEmpty(), endDate = !p.Text2.isEmpty();
    const bool startNumber = !p.NumberStart.isEmpty(), endNumber = !p.NumberEnd.isEmpty();
    if ((!startDate && !startNumber) || (!endDate && !endNumber)) return period;
    if (startDate) period.fromIso = IsoDate(p.Text1);
    if (endDate) period.toIso = IsoDate(p.Text2);
    // An unreadable date refuses the period even when a number is also given for that side.
    if ((startDate && period.fromIso.isEmpty()) || (endDate && period.toIso.isEmpty())) return period;
    if (startNumber) {
        // A number start needs a number end; the dates then only bound the receipts.
        if (!endNumber) return period;
        period.byNumber = true;
        period.numberFrom = p.NumberStart;
        period.numberTo = p.NumberEnd;
    } else if (!endDate) {
        return period;   // a date start with only a number end
    }
    period.ok = true;
    return period;
}

JournalQuery DocumentSelection(const ReportParams& p, const JournalPeriod& period) {
    JournalQuery q;
    QStringList where;
    if (period.byNumber) {
        where << QStringLiteral("RNumber >= ?") << QStringLiteral("RNumber <= ?");
        // The numbers are bound as the strings typed, untrimmed.
        q.params << period.numberFrom << period.numberTo;
    } else {
        // The day after the end takes in a date stored with a time of day.
        where << QStringLiteral("RecDate >= ?") << QStringLiteral("RecDate < ?");
        // The end is exclusive and one day later: toIso "2005-01-31" binds "2005-02-01", so a
        // RecDate of "2005-01-31 14:00" still matches.
        q.params << period.fromIso
                 << QDate::fromString(period.toIso, Qt::ISODate).addDays(1).toString(Qt::ISODate);
    }
    // Department is used untrimmed, unlike the group and user filters, which add no condition when
    // blank after trimming.
    if (!p.Department.isEmpty()) {
        where << QStringLiteral("Department = ? COLLATE NOCASE");
        q.params << p.Department;
    }
    if (const QString group = p.TextType.trimmed(); !group.isEmpty()) {
        where << QStringLiteral("\"Group\" = ? COLLATE NOCASE");
        q.params << group;
    }
    if (p.lSelectedClassID > 0) {
        where << QStringLiteral("RNumber IN (SELECT RNumber FROM DocumentClasses WHERE ClassID = ?)");
        q.params << qlonglong(p.lSelectedClassID);
    }
    if (const QString user = p.cboUsers.trimmed(); !user.isEmpty()) {
        where << QStringLiteral("DocCreator = ? COLLATE NOCASE");
        q.params << user;
    }
    // The WHERE always gets two range conditions first, so it is never empty whatever filters are
    // blank.
    q.sql = QStringLiteral("SELECT * FROM document WHERE ") + where.join(QStringLiteral(" AND ")) +
            (period.byNumber ? QStringLiteral(" ORDER BY RNumber, RecDate") : QStringLiteral(" ORDER BY RecDate, RNumber"));
    return q;
}

JournalQuery CashReceiptsSelection(const ReportParams& p, const JournalPeriod& period) {
    JournalQuery q;
    if (period.fromIso.isEmpty() || period.toIso.isEmpty()) return q;
    q.sql = QStringLiteral("SELECT * FROM receipt WHERE ReceiptDate >= ? AND ReceiptDate < ? AND RNumber = 'CASH'");
    q.params << period.fromIso << QDate::fromString(period.toIso, Qt::ISODate).addDays(1).toString(Qt::ISODate);
    if (!p.Department.isEmpty()) {
        q.sql += QStringLiteral(" AND Department = ? COLLATE NOCASE");
        q.params << p.Department;
    }
    q.sql += QStringLiteral(" ORDER BY CashCode, ReceiptDate, ReceiptNo");
    return q;
}

CashReceipts ReadCashReceipts(Database& db, const ReportParams& p, const JournalPeriod& period) {
    CashReceipts out;
    const JournalQuery q = CashReceiptsSelection(p, period);
    if (q.sql.isEmpty()) return out;
    const Rows rows = db.select(q.sql, q.params);
    for (const Row& r : rows) {
        QVariantMap m;
        // Every column is copied under its own field name, so callers read receipt columns by
        // their table names.
        for (int i = 0; i < r.count(); ++i) m.insert(r.fieldName(i), r.value(i));
        out.total += Money::fromColumn(r.value(QStringLiteral("Amount")));
        out.rows << m;
    }
    return out;
}

QStringList FeeCaptions(Database& db) {
    // Defaults fill all ten slots; a NULL DescLong keeps "Chrg1", and fewer than ten charge rows
    // leave the later slots at the default.
    QStringList captions(10, QStringLiteral("Chrg1"));
    const Rows rows = db.select(QStringLiteral("SELECT DescLong FROM charges ORDER BY rowid LIMIT 10"));
    for (int i = 0; i < rows.size() && i < 10; ++i) {
        const QVariant v = rows.at(i).value(0);
        if (!v.isNull()) captions[i] = v.toString();
    }
    return captions;
}

}  // namespace orv
