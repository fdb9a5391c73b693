/*
 * Moves money on a customer's account, each call in one transaction. PostPayment and
 * StoreAdjustment store a receipt through InsertReceipt, then read the balance from the first
 * address row with that CustID. PostPayment and PayChargedDocuments walk unpaid document rows in
 * recording-date order and add up each row's ten Charge columns. A row the money covers is marked
 * Paid with that sum, and what is left is written back as the balance. A document with an empty
 * fee column, or a sum of zero or less, is skipped and never paid.
 */
#include "Payments.h"

#include "AccountText.h"
#include "platform/Database.h"

namespace orv {

namespace {

// The ten fee columns as "Charge1, Charge2, …, Charge10", spliced into the document queries after
// rowid and RNumber, so due() finds them at indexes 2 through 11.
const QString kFeeSum = [] {
    QStringList cols;
    for (int i = 1; i <= 10; ++i) cols << QStringLiteral("Charge%1").arg(i);
    return cols.join(QStringLiteral(", "));
}();

struct Due {
    qint64 rowId;
    QString rnumber;
    std::optional<Money> sum;   // nullopt when a fee column is empty
};

// One Null fee column makes the whole sum nullopt, so callers skip the document rather than pay
// part of it: fees 5, 10 and eight zeros give 15; fees 5 then Null give nullopt.
Due due(const Row& r) {
    Due d{r.value(0).toLongLong(), r.value(1).toString(), Money()};
    for (int i = 0; i < 10; ++i) {
        const QVariant v = r.value(2 + i);
        if (v.isNull()) {
            d.sum.reset();
            break;
        }
        *d.sum += Money::fromColumn(v);
    }
    return d;
}

// Paid takes the fee sum itself, and callers pass only positive sums, so a paid row no longer
// matches either unpaid query.
void markPaid(Database& db, const Due& d) {
    db.exec(QStringLiteral("UPDATE document SET Paid = ? WHERE rowid = ?"), {d.sum->toColumn(), d.rowId});
}

// Only the lowest-rowid row with that CustID is written, the same row balanceOf reads; other rows
// with the number keep their balance.
void storeBalance(Database& db, qint64 custId, Money balance) {
    db.exec(QStringLiteral("UPDATE address SET Balance = ? WHERE rowid = "
                           "(SELECT rowid FROM address WHERE CustID = ? ORDER BY rowid LIMIT 1)"),
            {balance.toColumn(), custId});
}

// nullopt only when no address row has the number.
std::optional<Money> balanceOf(Database& db, qint64 custId) {
    const Row r = db.first(QStringLiteral("SELECT Balance FROM address WHERE CustID = ? ORDER BY rowid LIMIT 1"),
                           {custId});
    if (r.isEmpty()) return std::nullopt;
    return Money::fromColumn(r.value(0));
}

}  // namespace

PostResult PostPayment(Database& db, const ReceiptValues& receipt, qint64 custId, Money received) {
    Transaction tx(db);
    PostResult out;
    out.receiptNo = InsertReceipt(db, receipt);
    const auto balance = balanceOf(db, custId);
    out.customerFound = balance.has_value();
    Money money = received;
    if (balance) {
        // The money received and the stored balance are pooled. Received 30 on a balance of 20
        // gives 50; documents due 25 then 30 pay the 25, stop at 30 > 25, and 25 is stored.
        money += *balance;
        const Rows docs = db.select(QStringLiteral("SELECT rowid, RNumber, %1 FROM document WHERE CustID = ? "
                                                   "AND (Paid = 0 OR Paid IS NULL) ORDER BY RecDate, rowid")
                                        .arg(kFeeSum),
                                    {custId});
        for (const Row& r : docs) {
            // Money used up exactly: the remaining documents are not read.
            if (money == Money()) break;
            const Due d = due(r);
            if (!d.sum || *d.sum <= Money()) continue;
            // The walk stops at the first document the money cannot cover, so later smaller
            // documents stay unpaid.
            if (*d.sum > money) break;
            markPaid(db, d);
            money = money - *d.sum;
            out.paid << d.rnumber;
        }
        storeBalance(db, custId, money);
    }
    // Without a customer row the receipt is still stored, nothing is paid, and remaining is just
    // the amount received.
    out.remaining = money;
    tx.commit();
    return out;
}

// customerFound may be null. Without a customer row the receipt is still stored and no balance
// changes.
qint64 StoreAdjustment(Database& db, const ReceiptValues& receipt, qint64 custId, Money amount, bool* customerFound) {
    Transaction tx(db);
    const qint64 number = InsertReceipt(db, receipt);
    const auto balance = balanceOf(db, custId);
    if (balance) storeBalance(db, custId, *balance + amount);
    if (customerFound) *customerFound = balance.has_value();
    tx.commit();
    return number;
}

// Starts from the stored balance, or 0 with no customer row. With force both stops are skipped and
// the balance may go negative: a balance of 10 and documents of 25 and 5 end at -20.
PayoffResult PayChargedDocuments(Database& db, qint64 custId, bool force) {
    Transaction tx(db);
    const Money begin = balanceOf(db, custId).value_or(Money());
    Money balance = begin;
    Money total;
    QStringList paid;
    const Rows docs = db.select(QStringLiteral("SELECT rowid, RNumber, %1 FROM document WHERE CustID = ? "
                                               "AND Paid <= 0 ORDER BY RecDate, RNumber")
                                    .arg(kFeeSum),
                                {custId});
    for (const Row& r : docs) {
        if (!force && balance <= Money()) break;
        const Due d = due(r);
        if (!d.sum || *d.sum <= Money()) continue;
        if (!force && *d.sum > balance) break;
        balance = balance - *d.sum;
        markPaid(db, d);
        total += *d.sum;
        paid << d.rnumber;
    }
    // Written even when nothing was paid; with no customer row the subquery gives Null and the
    // UPDATE matches no row.
    storeBalance(db, custId, balance);
    tx.commit();

    PayoffResult out;
    out.totalPaid = total;
    // The summary equals kNoChangesMade exactly when no document was paid; the payoff batch
    // compares against it to decide what to log.
    if (paid.isEmpty()) {
        out.summary = kNoChangesMade;
        return out;
    }
    // Lines end in CR LF; the four totals come first, then one recording number per line in
    // payment order.
    const QString crlf = QStringLiteral("\r\n");
    out.summary = QStringLiteral("Beginning Balance: ") + DollarsWithZero(begin) + crlf +
                  QStringLiteral("Ending Balance: ") + DollarsWithZero(balance) + crlf +
                  QStringLiteral("Total Paid: ") + DollarsWithZero(total) + crlf +
                  QStringLiteral("Documents Paid: ") + QString::number(paid.size()) + crlf;
    for (const QString& n : paid) out.summary += n + crlf;
    return out;
}

}  // namespace orv
