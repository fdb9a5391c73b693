#pragma once
// The address book as the entry window's customer and return-to blocks use
// it: a customer found by name (any letter case) or by number, the
// customer or return-to data of the previous document, and the address
// lines and Allow Charge flag saved back into a customer's row.
#include <QString>
#include <QVariant>
#include <optional>

namespace orv {

class Database;

// One `address` row as the blocks read it; a column without a value is Null.
struct Customer {
    qint64 rowId = 0;
    QVariant custId;
    QString name;
    QVariant add1, add2, add3;
    QVariant custCrg;
    bool allowsCharge() const { return !custCrg.isNull() && custCrg.toLongLong() != 0; }
};

// What the customer block holds.
struct CustomerBlock {
    QString name;
    QString add1, add2, add3;
    bool allowCharge = false;
};

// Which of several customers of the same name is taken: the first by name
// and then as stored (the name box's load), or the first as stored (the
// check on leaving the block).
enum class SameNames { ByName, AsStored };

// The customer whose whole name equals `name`, letter case aside; blanks
// around the name count.
std::optional<Customer> FindCustomerByName(Database& db, const QString& name, SameNames order);
std::optional<Customer> FindCustomerById(Database& db, qint64 custId);

// The document stored under the greatest recording number below `number`,
// in the numbers' text order, whatever its department.
struct PreviousDocument {
    QVariant custId;
    QString returnTo, add1, add2, add3;
};
std::optional<PreviousDocument> FindPreviousDocument(Database& db, const QString& number);

// Does the block hold other address lines or another Allow Charge flag than
// the stored row? Texts compare exactly; a stored line or flag without a
// value never differs.
bool AddressDiffers(const Customer& stored, const CustomerBlock& block);

// Writes the block's three lines and Allow Charge flag into the row read as
// `stored` (the row itself, also when others share its name).
void SaveCustomerAddress(Database& db, const Customer& stored, const CustomerBlock& block);

}  // namespace orv
