#pragma once
// Money moved on a customer's account: a payment on account that pays the
// customer's charged documents, an adjustment of the balance, and paying
// charged documents from the balance alone. Each is one transaction.
#include <QString>
#include <QStringList>

#include "ReceiptRegister.h"
#include "platform/Money.h"

namespace orv {

class Database;

struct PostResult {
    qint64 receiptNo = 0;
    Money remaining;          // what went to the balance
    QStringList paid;         // recording numbers paid, in order
    bool customerFound = false;
};

// Stores the receipt, pays the customer's unpaid documents (Paid 0 or
// empty), oldest recording date first, each only as a whole, stopping at
// the first one the money does not cover or when it is used up exactly,
// and stores what is left as the customer's balance.
PostResult PostPayment(Database& db, const ReceiptValues& receipt, qint64 custId, Money received);

// Stores the receipt and adds `amount` to the customer's balance. Gives
// the receipt number; `customerFound` false when no row has the number.
qint64 StoreAdjustment(Database& db, const ReceiptValues& receipt, qint64 custId, Money amount,
                       bool* customerFound = nullptr);

struct PayoffResult {
    QString summary;          // "No changes made." or the summary lines
    Money totalPaid;
};

// Pays the customer's unpaid documents (Paid 0 or below) by recording date
// and number from its balance. Without `force` the walk stops at a balance
// of 0 or below or at the first document the balance does not cover; with
// it every document is paid.
PayoffResult PayChargedDocuments(Database& db, qint64 custId, bool force);

inline const QString kNoChangesMade = QStringLiteral("No changes made.");

}  // namespace orv
