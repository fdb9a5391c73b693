/*
 * Reads, adds, changes and removes rows of the `address` table. Every read selects the columns in
 * `kColumns` order, and `fromRow` maps them by position. Lookups take the earliest stored row that
 * matches. Writes check column widths before opening a transaction. Removal repeats the refusal
 * checks inside its own transaction.
 */
#include "CustomerBook.h"

#include "AccountText.h"
#include "core/FieldWidths.h"
#include "platform/Database.h"

namespace orv {

namespace {

// `fromRow` reads these columns by index, so adding or moving a column here means changing both.
const QString kColumns = QStringLiteral("rowid, CustID, Name, Add1, Add2, Add3, Balance, CustCrg");

// Only rowid and Name are converted. The other columns stay QVariant so a Null can be told apart
// from 0 or empty text.
CustomerRow fromRow(const Row& r) {
    CustomerRow c;
    c.rowId = r.value(0).toLongLong();
    c.custId = r.value(1);
    c.name = r.value(2).toString();
    c.add1 = r.value(3);
    c.add2 = r.value(4);
    c.add3 = r.value(5);
    c.balance = r.value(6);
    c.custCrg = r.value(7);
    return c;
}

// An empty row means the query matched nothing, so this gives nullopt rather than a row of Nulls.
std::optional<CustomerRow> firstOf(const Row& r) {
    if (r.isEmpty()) return std::nullopt;
    return fromRow(r);
}

}  // namespace

// COLLATE NOCASE compares letter case aside. When several customers share a name, the lowest rowid
// wins.
std::optional<CustomerRow> FindCustomer(Database& db, const QString& name) {
    return firstOf(db.first(
        QStringLiteral("SELECT %1 FROM address WHERE Name = ? COLLATE NOCASE ORDER BY rowid LIMIT 1").arg(kColumns),
        {name}));
}

// Several rows may carry the same CustID; the earliest stored one is returned.
std::optional<CustomerRow> CustomerByNumber(Database& db, qint64 custId) {
    return firstOf(db.first(
        QStringLiteral("SELECT %1 FROM address WHERE CustID = ? ORDER BY rowid LIMIT 1").arg(kColumns), {custId}));
}

namespace {
// The boxes of the customer window, by the columns they fill.
void checkWidths(const CustomerEntry& e) {
    // This runs before any transaction opens, so a value that is too long throws with nothing
    // written.
    CheckWidths(QStringLiteral("address"), {{QStringLiteral("Name"), e.name, QStringLiteral("Name")},
                                            {QStringLiteral("Add1"), e.add1, QStringLiteral("Add1")},
                                            {QStringLiteral("Add2"), e.add2, QStringLiteral("Add2")},
                                            {QStringLiteral("Add3"), e.add3, QStringLiteral("Add3")}});
}
}  // namespace

qint64 AddCustomer(Database& db, const CustomerEntry& e) {
    checkWidths(e);
    Transaction tx(db);
    // The number is read in the same transaction that inserts the row. For example, stored numbers
    // 1, 2 and 5 give 6, and an empty table gives 1.
    const qint64 next = db.scalar(QStringLiteral("SELECT COALESCE(MAX(CustID), 0) + 1 FROM address")).toLongLong();
    db.exec(QStringLiteral("INSERT INTO address (CustID, Name, Add1, Add2, Add3, Balance, CustCrg) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {next, e.name, e.add1, e.add2, e.add3, e.balance.toColumn(), e.allowCharge ? 1 : 0});
    tx.commit();
    return next;
}

bool UpdateCustomer(Database& db, const CustomerRow& stored, const CustomerEntry& e, std::optional<Money> balance) {
    checkWidths(e);
    Transaction tx(db);
    int changed = 0;
    // Without `balance`, the Balance column is left out of the statement, so money booked since
    // `stored` was read survives.
    if (balance)
        changed = db.exec(QStringLiteral("UPDATE address SET Name = ?, Add1 = ?, Add2 = ?, Add3 = ?, CustCrg = ?, "
                                         "Balance = ? WHERE rowid = ?"),
                          {e.name, e.add1, e.add2, e.add3, e.allowCharge ? 1 : 0, balance->toColumn(), stored.rowId});
    else
        changed = db.exec(QStringLiteral("UPDATE address SET Name = ?, Add1 = ?, Add2 = ?, Add3 = ?, CustCrg = ? "
                                         "WHERE rowid = ?"),
                          {e.name, e.add1, e.add2, e.add3, e.allowCharge ? 1 : 0, stored.rowId});
    tx.commit();
    // The row is matched by rowid, so zero changed rows means it was deleted after it was read.
    return changed > 0;
}

QString DeleteRefusal(Database& db, const CustomerRow& stored) {
    // The row is read again so the checks see the current number and balance. A row that has
    // vanished gives no refusal.
    const Row now = db.first(QStringLiteral("SELECT CustID, Balance FROM address WHERE rowid = ?"), {stored.rowId});
    if (now.isEmpty()) return {};
    const QVariant id = now.value(0);
    // A row without a number cannot own documents or receipts, so only its balance is checked.
    if (!id.isNull()) {
        // Another row of the same number keeps the documents' customer.
        const bool alone = db.scalar(QStringLiteral("SELECT count(*) FROM address WHERE CustID = ?"), {id})
                               .toLongLong() == 1;
        // With two rows of CustID 7, the count is 2 and neither the document check nor the receipt
        // check runs for either row.
        if (alone && db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM document WHERE CustID = ?)"), {id}).toBool())
            return QStringLiteral("This customer cannot be deleted: documents are charged to its account.");
        if (alone && db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM receipt WHERE CustID = ?)"), {id}).toBool())
            return QStringLiteral("This customer cannot be deleted: receipts carry its number.");
    }
    const Money balance = Money::fromColumn(now.value(1));
    // Any balance other than zero refuses, a negative one included.
    if (balance != Money())
        return QStringLiteral("This customer cannot be deleted: its balance is %1.").arg(DollarsWithZero(balance));
    return {};
}

QString DeleteCustomer(Database& db, const CustomerRow& stored) {
    // Checking inside the transaction means a document or receipt booked after the window's own
    // check still blocks the removal; a refusal returns before the commit.
    Transaction tx(db);
    const QString refusal = DeleteRefusal(db, stored);
    if (!refusal.isEmpty()) return refusal;
    db.exec(QStringLiteral("DELETE FROM address WHERE rowid = ?"), {stored.rowId});
    tx.commit();
    return {};
}

}  // namespace orv
