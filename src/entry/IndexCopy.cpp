/*
 * Copies the name rows and legal rows of one saved document, each run inside one transaction. They
 * go either into a new document number or onto the end of another saved document. Rows are read
 * with savedRows, so only numbers that the document table holds give rows. They are written with
 * insert, one bound parameter per column. A new document keeps the source's Sort values, while an
 * append numbers on from the target's highest Sort. Lots are zero-padded to 5 in both cases,
 * blocks to 3 only in a new document.
 */
#include "IndexCopy.h"

#include "entry/EntryFields.h"
#include "platform/Database.h"
#include "platform/Text.h"

namespace orv {

namespace {

// The columns of a legal-description row that travel with it (all but the
// number and the position).
const QStringList kLegalColumns = {QStringLiteral("City"),  QStringLiteral("Subdivision"), QStringLiteral("Lot"),
                                   QStringLiteral("Block"), QStringLiteral("Twp"),         QStringLiteral("Rge"),
                                   QStringLiteral("Sec"),   QStringLiteral("Legal"),       QStringLiteral("LegalLong"),
                                   QStringLiteral("CoS"),   QStringLiteral("Geo"),         QStringLiteral("Pin")};

// A Null column stays Null. Any other value goes through ZeroPad, so "7" as a lot becomes "00007",
// and a five-character lot stays as it is.
QVariant padded(const QVariant& v, int width) {
    if (v.isNull()) return v;
    return ZeroPad(v.toString(), width);
}

// Rows of a saved document only: a number that no document row holds (a
// document being entered somewhere, or none) has no rows to copy.
QString savedRows(const QString& table, const QString& columns, const QString& order) {
    // %1 is the table, %2 the columns and %3 the order. rowid breaks ties, so equal Sort values
    // keep their stored order.
    return QStringLiteral("SELECT %2 FROM %1 WHERE RNumber = ? AND EXISTS "
                          "(SELECT 1 FROM document d WHERE d.RNumber = %1.RNumber) ORDER BY %3, rowid")
        .arg(table, columns, order);
}

void insert(Database& db, const QString& table, const QStringList& columns, const Params& values) {
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(QStringLiteral(", ")),
                     QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
            values);
}

int highestSort(Database& db, const QString& table, const QString& number) {
    // MAX over no rows is Null and reads as 0, so the numbering of an empty target starts at 1.
    return db.scalar(QStringLiteral("SELECT MAX(Sort) FROM %1 WHERE RNumber = ?").arg(table), {number}).toInt();
}

// Legal rows of the source, each through `sortOf` (its own position or the next one).
int copyLegal(Database& db, const QString& source, const QString& owner, bool padBlock,
              const std::function<QVariant(const Row&)>& sortOf) {
    const Rows rows = db.select(
        savedRows(QStringLiteral("location"), kLegalColumns.join(QStringLiteral(", ")) + QStringLiteral(", Sort"),
                  QStringLiteral("Sort")),
        {source});
    const QStringList columns = QStringList{QStringLiteral("RNumber")} + kLegalColumns + QStringList{"Sort"};
    for (const Row& r : rows) {
        Params values{owner};
        for (const QString& c : kLegalColumns) values << r.value(c);
        // The offsets are one past the column's place in kLegalColumns, because RNumber comes
        // first in values.
        values[1 + kLegalColumns.indexOf(QStringLiteral("Lot"))] = CopiedLot(r.value(QStringLiteral("Lot")));
        if (padBlock)
            values[1 + kLegalColumns.indexOf(QStringLiteral("Block"))] = CopiedBlock(r.value(QStringLiteral("Block")));
        values << sortOf(r);
        insert(db, QStringLiteral("location"), columns, values);
    }
    return int(rows.size());
}

}  // namespace

QVariant CopiedLot(const QVariant& lot) { return padded(lot, 5); }
QVariant CopiedBlock(const QVariant& block) { return padded(block, 3); }

IndexCopyCount CopyIntoNewDocument(Database& db, const QString& source, const QString& owner,
                                   const IndexCopyChoice& choice) {
    IndexCopyCount count;
    Transaction tx(db);
    auto parties = [&](const QString& from, const QString& to) {
        const Rows rows = db.select(savedRows(from, QStringLiteral("Name, Sort, RBook, RPage"), QStringLiteral("Sort")),
                                    {source});
        for (const Row& r : rows)
            insert(db, to,
                   {QStringLiteral("RNumber"), QStringLiteral("Name"), QStringLiteral("Sort"), QStringLiteral("Kind"),
                    QStringLiteral("RBook"), QStringLiteral("RPage")},
                   {owner, r.value(0), r.value(1), to.toUpper(), r.value(2), r.value(3)});
        return int(rows.size());
    };
    const QString grantor = QStringLiteral("grantor"), grantee = QStringLiteral("grantee");
    // With switchSides the grantors are drawn from the source's grantees, and the grantees from
    // its grantors.
    if (choice.grantors) count.grantors = parties(choice.switchSides ? grantee : grantor, grantor);
    if (choice.grantees) count.grantees = parties(choice.switchSides ? grantor : grantee, grantee);
    if (choice.legal)
        count.locations = copyLegal(db, source, owner, true, [](const Row& r) { return r.value(QStringLiteral("Sort")); });
    tx.commit();
    return count;
}

AppendTarget FindAppendTarget(Database& db, const QString& typed, const QString& source) {
    AppendTarget t;
    const QString number = RTrim(typed);
    // A blank number, or the source's own number compared without case or trailing blanks, gives
    // the default target with no lookup.
    if (Trim(number).isEmpty() || number.compare(RTrim(source), Qt::CaseInsensitive) == 0) return t;
    const QVariant stored =
        db.scalar(QStringLiteral("SELECT RNumber FROM document WHERE RNumber = ? ORDER BY rowid LIMIT 1"), {number});
    if (stored.isNull()) {
        t.status = AppendTarget::Status::NotFound;
        return t;
    }
    t.status = AppendTarget::Status::Found;
    // The number as the document table stores it, not as typed.
    t.number = stored.toString();
    return t;
}

IndexCopyCount AppendToDocument(Database& db, const QString& source, const QString& target,
                                const IndexCopyChoice& choice) {
    IndexCopyCount count;
    Transaction tx(db);
    const Row doc = db.first(
        QStringLiteral("SELECT rowid, Type, RecDate, RBook, RPage FROM document WHERE RNumber = ? ORDER BY rowid LIMIT 1"),
        {target});
    // A target that is gone copies nothing, and the transaction is left without a commit.
    if (doc.isEmpty()) return count;
    // What the target's save writes on its party rows.
    const QVariant type = EmptyIfNull(text(doc, QStringLiteral("Type")));
    QVariant recDate = doc.value(QStringLiteral("RecDate"));
    // An empty date is stored as Null on the new rows.
    if (recDate.toString().isEmpty()) recDate = QVariant();
    const QVariant book = EmptyIfNull(text(doc, QStringLiteral("RBook")));
    const QVariant page = EmptyIfNull(text(doc, QStringLiteral("RPage")));

    auto parties = [&](const QString& table) {
        // Appended names come in name order, not the source's Sort, and then get Sorts after the
        // target's highest. A target with Sorts 1 to 3 takes two new names as 4 and 5.
        const Rows rows = db.select(savedRows(table, QStringLiteral("Name"), QStringLiteral("Name")), {source});
        int sort = highestSort(db, table, target);
        for (const Row& r : rows)
            insert(db, table,
                   {QStringLiteral("RNumber"), QStringLiteral("Name"), QStringLiteral("Kind"), QStringLiteral("Sort"),
                    QStringLiteral("Type"), QStringLiteral("RecDate"), QStringLiteral("RBook"), QStringLiteral("RPage")},
                   {target, r.value(0), table.toUpper(), ++sort, type, recDate, book, page});
        return int(rows.size());
    };
    if (choice.grantors) count.grantors = parties(QStringLiteral("grantor"));
    if (choice.grantees) count.grantees = parties(QStringLiteral("grantee"));
    if (choice.legal) {
        int sort = highestSort(db, QStringLiteral("location"), target);
        // Appended legal rows keep their block as stored and number their Sort on from the
        // target's highest location Sort.
        count.locations = copyLegal(db, source, target, false, [&sort](const Row&) { return ++sort; });
    }
    // The target is marked with CngSent 'C' only when the count's total is above zero.
    if (count.total() > 0)
        db.exec(QStringLiteral("UPDATE document SET CngSent = 'C' WHERE rowid = ?"), {doc.value(0)});
    tx.commit();
    return count;
}

}  // namespace orv
