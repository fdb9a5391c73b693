/*
 * Turns the receipt window's box text into column values and stores receipts under sequential
 * numbers. CheckReceipt checks width, date and time, customer number and amount, and gives either
 * the values or the message to show. InsertReceipt numbers and writes a receipt inside the
 * caller's transaction; StoreReceipt, AddListedReceipt and StoreListedCell wrap it. ReceiptList
 * and StoreListedCell serve the editable register list, whose cells are written one column at a
 * time.
 */
#include "ReceiptRegister.h"

#include <QLocale>
#include <QRegularExpression>

#include "AccountText.h"
#include "core/FieldWidths.h"
#include "core/Helpers.h"

namespace orv {

namespace {

// Fixed forms come first, then NormalizeDate with no default year, then the workstation's short
// format. A one-digit month or day fails MM/dd/yyyy and is taken by M/d/yyyy.
std::optional<QDate> readDate(const QString& t) {
    for (const char* f : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid()) return d;
    }
    const QDate d = QDate::fromString(NormalizeDate(t, std::nullopt), QStringLiteral("MM/dd/yyyy"));
    if (d.isValid()) return d;
    const QDate local = QLocale::system().toDate(t, QLocale::ShortFormat);
    if (local.isValid()) return local;
    return std::nullopt;
}

// "2:15:30 PM", "14:15", and the workstation's long form, which may end in
// the time zone's name ("10:30:00 UTC").
std::optional<QTime> readTime(const QString& text) {
    // An empty time box reads as midnight, so a date alone is stored with 00:00:00.
    if (text.trimmed().isEmpty()) return QTime(0, 0);
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?(?:\\s+[A-Za-z]{2,5}(?:[+-]\\d{1,4})?)?\\s*$"));
    const auto m = re.match(text);
    if (m.hasMatch()) {
        int h = m.captured(1).toInt();
        const QString half = m.captured(4).toUpper();
        if (!half.isEmpty()) {
            if (h < 1 || h > 12) return std::nullopt;
            // 12-hour to 24-hour: 12 AM gives 0, 12 PM gives 12, 2 PM gives 14. An hour of 0 or 13
            // written with AM/PM is refused.
            h = h % 12 + (half == QLatin1String("PM") ? 12 : 0);
        }
        // Missing seconds leave capture 3 empty, which toInt turns into 0; QTime refuses minutes
        // over 59 and hours over 23.
        const QTime t(h, m.captured(2).toInt(), m.captured(3).toInt());
        if (t.isValid()) return t;
        return std::nullopt;
    }
    // Text the pattern does not match falls back to the workstation's long, then short, time
    // format.
    for (auto form : {QLocale::LongFormat, QLocale::ShortFormat}) {
        const QTime tm = QLocale::system().toTime(text.trimmed(), form);
        if (tm.isValid()) return tm;
    }
    return std::nullopt;
}

}  // namespace

std::optional<QVariant> ReceiptDateTime(const QString& date, const QString& time) {
    const QString d = date.trimmed();
    // Both boxes empty store Null; a time without a date is refused.
    if (d.isEmpty() && time.trimmed().isEmpty()) return QVariant();
    if (d.isEmpty()) return std::nullopt;
    const auto day = readDate(d);
    const auto at = readTime(time);
    if (!day || !at) return std::nullopt;
    return QVariant(QDateTime(*day, *at).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

std::variant<ReceiptValues, QString> CheckReceipt(const ReceiptEntry& e) {
    ReceiptValues v;
    v.rnumber = e.docNo;
    // The width check runs first, so a Doc No that is too long is reported before a bad date.
    const QString tooLong = WidthRefusal(QStringLiteral("receipt"), {{QStringLiteral("RNumber"), v.rnumber, QStringLiteral("Doc No")}});
    if (!tooLong.isEmpty()) return tooLong;
    const auto when = ReceiptDateTime(e.date, e.time);
    if (!when)
        return QStringLiteral("The receipt's date and time \"%1 %2\" are not a date and time.").arg(e.date, e.time);
    v.receiptDate = *when;
    v.whoTo = e.whoTo;
    // An empty customer number or amount leaves that value unset, which is stored as Null.
    if (!e.custId.trimmed().isEmpty()) {
        bool ok = false;
        const qint64 id = e.custId.trimmed().toLongLong(&ok);
        if (!ok) return QStringLiteral("The customer number \"%1\" is not a number.").arg(e.custId);
        v.custId = id;
    }
    v.whatFor = e.whatFor;
    if (!e.amount.trimmed().isEmpty()) {
        const auto amount = BoxAmount(e.amount);
        if (!amount) return QStringLiteral("The amount \"%1\" is not an amount of money.").arg(e.amount);
        v.amount = amount->toColumn();
    }
    v.department = e.department;
    v.cashCode = e.cashCode;
    v.checkNo = e.checkNo;
    return v;
}

qint64 InsertReceipt(Database& db, const ReceiptValues& v) {
    CheckWidths(QStringLiteral("receipt"), {{QStringLiteral("RNumber"), v.rnumber, QStringLiteral("Doc No")}});
    // The next number is the highest plus one, read in the same transaction as the insert:
    // receipts 1, 2 and 7 give 8, and gaps are never reused.
    const qint64 next = db.scalar(QStringLiteral("SELECT COALESCE(MAX(ReceiptNo), 0) + 1 FROM receipt")).toLongLong();
    db.exec(QStringLiteral("INSERT INTO receipt (RNumber, ReceiptNo, ReceiptDate, WhoTo, CustID, WhatFor, Amount, "
                           "Department, CashCode, CheckNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {v.rnumber, next, v.receiptDate, v.whoTo, v.custId, v.whatFor, v.amount, v.department, v.cashCode,
             v.checkNo});
    return next;
}

qint64 StoreReceipt(Database& db, const ReceiptValues& values) {
    Transaction tx(db);
    const qint64 number = InsertReceipt(db, values);
    tx.commit();
    return number;
}

std::optional<QString> ReceiptDateBox(const QString& text, const QDate& today) {
    if (text.isEmpty()) return QString();
    // The current year is passed to NormalizeDate as the default year; an empty result means the
    // text is no date.
    const QString n = NormalizeDate(text, today.year());
    if (n.isEmpty()) return std::nullopt;
    return n;
}

Rows ReceiptList(Database& db, const QString& department) {
    if (department.isEmpty())
        return db.select(QStringLiteral("SELECT rowid, * FROM receipt ORDER BY ReceiptDate, rowid"));
    // COLLATE NOCASE makes the department match ignore case.
    return db.select(
        QStringLiteral("SELECT rowid, * FROM receipt WHERE Department = ? COLLATE NOCASE ORDER BY ReceiptDate, rowid"),
        {department});
}

// "poa" anywhere and in any case counts, as in "POA deposit".
bool IsPaymentOnAccount(const QString& whatFor) { return whatFor.contains(QLatin1String("poa"), Qt::CaseInsensitive); }

qint64 AddListedReceipt(Database& db, const ReceiptValues& values) { return StoreReceipt(db, values); }

void StoreListedCell(Database& db, const QVariant& rowId, const QString& column, const QVariant& value,
                     const QString& department) {
    // Only these columns can be written from the list. The checked name is spliced into the SQL
    // text, so this check has to come before it.
    static const QStringList columns{QStringLiteral("ReceiptNo"), QStringLiteral("ReceiptDate"), QStringLiteral("WhoTo"),
                                     QStringLiteral("WhatFor"),   QStringLiteral("Amount"),      QStringLiteral("RNumber"),
                                     QStringLiteral("Department"), QStringLiteral("CashCode"),   QStringLiteral("CheckNo")};
    if (!columns.contains(column)) throw DbError(3265, QStringLiteral("Item not found in this collection."));
    CheckWidths(QStringLiteral("receipt"), {{column, value, column}});
    // An existing row takes a single UPDATE with no transaction of its own.
    if (rowId.isValid()) {
        db.exec(QStringLiteral("UPDATE receipt SET %1 = ? WHERE rowid = ?").arg(column), {value, rowId});
        return;
    }
    // The empty row: a receipt holding only the department is stored under the next number, then
    // the typed column is set. A typed ReceiptNo is dropped, and the generated number stays.
    ReceiptValues v;
    v.department = department;
    Transaction tx(db);
    const qint64 number = InsertReceipt(db, v);
    if (column != QLatin1String("ReceiptNo"))
        db.exec(QStringLiteral("UPDATE receipt SET %1 = ? WHERE ReceiptNo = ?").arg(column), {value, number});
    tx.commit();
}

}  // namespace orv
