#pragma once
// The receipt register: receipts checked, numbered and stored, the
// department's list and the rows typed into it.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>
#include <variant>

#include "platform/Database.h"
#include "platform/Money.h"

namespace orv {

// What the receipt window's boxes hold.
struct ReceiptEntry {
    QString docNo;
    QString date, time;
    QString whoTo;
    QString custId;      // the payer's customer number as the label shows it, or ""
    QString whatFor;
    QString amount;
    QString department;
    QString cashCode;
    QString checkNo;
};

// A receipt ready to be stored: every value in the form of its column.
struct ReceiptValues {
    QString rnumber;
    QVariant receiptDate;   // "yyyy-MM-dd HH:mm:ss", or Null
    QString whoTo;
    QVariant custId;        // whole number or Null
    QString whatFor;
    QVariant amount;        // money or Null
    QString department;
    QString cashCode;
    QString checkNo;
};

// The boxes as column values, or the reason the receipt cannot be stored
// (a date, time or amount that is none, a Doc No longer than its column).
// Empty boxes store nothing.
std::variant<ReceiptValues, QString> CheckReceipt(const ReceiptEntry& entry);

// The date and time boxes as one stored value; Null for both empty,
// nullopt when they do not form a date and time.
std::optional<QVariant> ReceiptDateTime(const QString& date, const QString& time);

// Stores the receipt under the highest number plus one (1 in an empty
// register), inside the caller's write transaction. Gives the number.
qint64 InsertReceipt(Database& db, const ReceiptValues& values);
// The same in a transaction of its own.
qint64 StoreReceipt(Database& db, const ReceiptValues& values);

// The date box on leaving it: "" when empty, the date as "MM/dd/yyyy", or
// nullopt when it is no date.
std::optional<QString> ReceiptDateBox(const QString& text, const QDate& today);

// The receipts list: the department's receipts (every department's when it
// is empty) by receipt date, as `receipt` rows with their rowid first.
Rows ReceiptList(Database& db, const QString& department);
// The list refuses to delete a payment on account ("poa" anywhere in What For).
bool IsPaymentOnAccount(const QString& whatFor);
// A receipt typed into the list's empty row: stored with the next number.
qint64 AddListedReceipt(Database& db, const ReceiptValues& values);
// A cell of the list typed into: the column of receipt `rowId` takes the
// value; without a rowid (the empty row) a receipt is stored under the next
// number with the value. A text too long for its column is refused with
// nothing written (DbError, core/FieldWidths).
void StoreListedCell(Database& db, const QVariant& rowId, const QString& column, const QVariant& value,
                     const QString& department);

}  // namespace orv
