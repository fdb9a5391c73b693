/*
 * Reads and writes the address book and the document table for the entry window's customer blocks.
 * Each lookup adds its WHERE clause to one shared column list, takes the database's first row, and
 * turns that row into a value, or into nothing when no row came back. AddressDiffers compares a
 * customer read earlier with what the block holds. SaveCustomerAddress then writes the block back
 * into that same row, found by its rowid.
 */
#include "CustomerStore.h"

#include "platform/Database.h"

namespace orv {

namespace {

// The trailing blank lets each caller add its WHERE clause directly.
const QString kCustomerColumns = QStringLiteral("SELECT rowid, CustID, Name, Add1, Add2, Add3, CustCrg FROM address ");

// An empty row means no match. The address columns stay QVariant so that a Null survives, and
// AddressDiffers can tell a Null from "".
std::optional<Customer> customerOf(const Row& r) {
    if (r.isEmpty()) return std::nullopt;
    Customer c;
    c.rowId = r.value(QStringLiteral("rowid")).toLongLong();
    c.custId = r.value(QStringLiteral("CustID"));
    c.name = text(r, QStringLiteral("Name"));
    c.add1 = r.value(QStringLiteral("Add1"));
    c.add2 = r.value(QStringLiteral("Add2"));
    c.add3 = r.value(QStringLiteral("Add3"));
    c.custCrg = r.value(QStringLiteral("CustCrg"));
    return c;
}

}  // namespace

std::optional<Customer> FindCustomerByName(Database& db, const QString& name, SameNames order) {
    // Name is declared without regard to case: the equality ignores it.
    const QString sql = kCustomerColumns + (order == SameNames::ByName
                                                ? QStringLiteral("WHERE Name = ? ORDER BY Name, rowid LIMIT 1")
                                                : QStringLiteral("WHERE Name = ? ORDER BY rowid LIMIT 1"));
    // With several customers of one name, ordering by rowid last makes the same row come back
    // every time.
    return customerOf(db.first(sql, {name}));
}

std::optional<Customer> FindCustomerById(Database& db, qint64 custId) {
    return customerOf(db.first(kCustomerColumns + QStringLiteral("WHERE CustID = ? ORDER BY rowid LIMIT 1"), {custId}));
}

std::optional<PreviousDocument> FindPreviousDocument(Database& db, const QString& number) {
    // Only the first row of the descending order is kept, so this is the greatest stored number
    // that sorts below `number`.
    const Row r = db.first(QStringLiteral("SELECT CustID, ReturnTo, Add1, Add2, Add3 FROM document "
                                          "WHERE RNumber < ? ORDER BY RNumber DESC LIMIT 1"),
                           {number});
    if (r.isEmpty()) return std::nullopt;
    return PreviousDocument{r.value(QStringLiteral("CustID")), text(r, QStringLiteral("ReturnTo")),
                            text(r, QStringLiteral("Add1")), text(r, QStringLiteral("Add2")),
                            text(r, QStringLiteral("Add3"))};
}

bool AddressDiffers(const Customer& stored, const CustomerBlock& block) {
    const auto differs = [](const QVariant& column, const QString& box) {
        // A Null column never differs, so a stored line without a value is never reported against
        // whatever the box holds.
        return !column.isNull() && column.toString() != box;
    };
    return differs(stored.add1, block.add1) || differs(stored.add2, block.add2) || differs(stored.add3, block.add3) ||
           (!stored.custCrg.isNull() && stored.allowsCharge() != block.allowCharge);
}

void SaveCustomerAddress(Database& db, const Customer& stored, const CustomerBlock& block) {
    // Allow Charge is stored as 1 or 0, so a CustCrg that was Null holds 0 after a save with the
    // box unticked.
    db.exec(QStringLiteral("UPDATE address SET Add1 = ?, Add2 = ?, Add3 = ?, CustCrg = ? WHERE rowid = ?"),
            {block.add1, block.add2, block.add3, block.allowCharge ? 1 : 0, stored.rowId});
}

}  // namespace orv
