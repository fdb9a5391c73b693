#pragma once
// The customer window's address book: customers found by name or number,
// added under the next number, edited and removed.
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/Money.h"

namespace orv {

class Database;

// One `address` row; a column without a value is Null.
struct CustomerRow {
    qint64 rowId = 0;
    QVariant custId;
    QString name;
    QVariant add1, add2, add3;
    QVariant balance;
    QVariant custCrg;
    bool allowsCharge() const { return !custCrg.isNull() && custCrg.toLongLong() != 0; }
    Money balanceMoney() const { return Money::fromColumn(balance); }
};

// What the window's boxes hold.
struct CustomerEntry {
    QString name;
    QString add1, add2, add3;
    Money balance;
    bool allowCharge = false;
};

// The first customer (as stored) whose whole name equals `name`, letter case aside.
std::optional<CustomerRow> FindCustomer(Database& db, const QString& name);
std::optional<CustomerRow> CustomerByNumber(Database& db, qint64 custId);

// Adding and changing refuse, with nothing written, a name or line longer
// than its column (DbError, core/FieldWidths).
// Adds the customer under the highest number plus one (1 in an empty
// book), taken in the transaction that stores the row. Gives the number.
qint64 AddCustomer(Database& db, const CustomerEntry& entry);

// Writes name, lines and Allow Charge into the row read as `stored`; the
// balance only when `balance` is given (the clerk changed it), so money
// booked meanwhile is kept. False when the row is gone.
bool UpdateCustomer(Database& db, const CustomerRow& stored, const CustomerEntry& entry,
                    std::optional<Money> balance);

// Why the customer cannot be removed (documents or receipts carry its
// number, or money is on its account); empty when it can.
QString DeleteRefusal(Database& db, const CustomerRow& stored);
// Removes the row read as `stored`, checking again inside the transaction.
// Gives the refusal, or empty text when the row was removed.
QString DeleteCustomer(Database& db, const CustomerRow& stored);

}  // namespace orv
