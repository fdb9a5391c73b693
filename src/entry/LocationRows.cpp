/*
 * Turns a location row's boxes into column values and writes them to the location table: Add
 * inserts at the next Sort inside one transaction, while Update and Delete address a row by its
 * rowid. Widths are checked against the columns before any write. Copy Lot reads the lot and
 * to-lot boxes as a numeric range and words the question. It then inserts one copy of the boxes
 * per lot with a five-character lot. Positions come from NextLocationSort, the highest Sort plus
 * one.
 */
#include "LocationRows.h"

#include "core/FieldWidths.h"
#include "core/Helpers.h"

namespace orv {

// Only exactly four blanks change: "    " gives "", while "  12" and "" stay as they are.
QString StoredTownshipText(const QString& boxText) {
    // Empty text, not a null string: the database would store a null.
    return boxText == QLatin1String("    ") ? QStringLiteral("") : boxText;
}

QVariantMap LocationColumns(const LocationRow& b) {
    // QVariantMap iterates its keys in sorted order, so every caller that walks these columns gets
    // them alphabetically. The names and values stay paired because each caller builds them in one
    // loop.
    return {{QStringLiteral("City"), b.city},
            {QStringLiteral("Subdivision"), b.subdivision},
            {QStringLiteral("Lot"), b.lot},
            {QStringLiteral("Block"), b.block},
            {QStringLiteral("Twp"), StoredTownshipText(b.twp)},
            {QStringLiteral("Rge"), StoredTownshipText(b.rge)},
            {QStringLiteral("Sec"), b.sec},
            {QStringLiteral("Legal"), b.legal},
            {QStringLiteral("LegalLong"), b.legalLong},
            {QStringLiteral("CoS"), b.coS},
            {QStringLiteral("Geo"), b.geo},
            {QStringLiteral("Pin"), b.pin}};
}

RowSet ReadLocationRows(Database& db, const QString& owner) {
    // rowid breaks ties, so rows sharing a Sort keep the order they were entered in.
    return ReadRowSet(db, QStringLiteral("SELECT * FROM location WHERE RNumber = ? ORDER BY Sort, rowid;"), {owner});
}

int NextLocationSort(Database& db, const QString& owner) {
    const QVariant top = db.scalar(QStringLiteral("SELECT MAX(Sort) FROM location WHERE RNumber = ?"), {owner});
    // MAX over no rows is NULL, which gives 1; a highest Sort of 3 gives 4.
    return top.isNull() ? 1 : top.toInt() + 1;
}

namespace {

// A typed text longer than its column is refused before anything is written.
void checkWidths(const LocationRow& boxes) {
    const QVariantMap columns = LocationColumns(boxes);
    QList<TypedValue> typed;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) typed.append({it.key(), it.value(), it.key()});
    CheckWidths(QStringLiteral("location"), typed);
}

// The row is written with RNumber first, then the mapped columns, then Sort, with one placeholder
// per name. The function opens no transaction of its own; AddLocationRow wraps it in one, and
// CopyLots calls it bare.
qint64 insertRow(Database& db, const QString& owner, const LocationRow& boxes, int sort) {
    const QVariantMap columns = LocationColumns(boxes);
    QStringList names{QStringLiteral("RNumber")};
    Params params{owner};
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        names << it.key();
        params << it.value();
    }
    names << QStringLiteral("Sort");
    params << sort;
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
    db.exec(QStringLiteral("INSERT INTO location (%1) VALUES (%2)").arg(names.join(','), marks.join(',')), params);
    return db.lastInsertId();
}

}  // namespace

qint64 AddLocationRow(Database& db, const QString& owner, const LocationRow& boxes) {
    checkWidths(boxes);
    Transaction tx(db);
    // Reading the next Sort and inserting happen inside the same transaction; a throw from either
    // skips the commit.
    const qint64 id = insertRow(db, owner, boxes, NextLocationSort(db, owner));
    tx.commit();
    return id;
}

// Sort is not among the mapped columns, so the row keeps its position; the rowid is bound last to
// match the WHERE placeholder.
void UpdateLocationRow(Database& db, qint64 rowId, const LocationRow& boxes) {
    checkWidths(boxes);
    const QVariantMap columns = LocationColumns(boxes);
    QStringList sets;
    Params params;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        sets << it.key() + QStringLiteral(" = ?");
        params << it.value();
    }
    params << rowId;
    db.exec(QStringLiteral("UPDATE location SET %1 WHERE rowid = ?").arg(sets.join(',')), params);
}

void DeleteLocationRow(Database& db, qint64 rowId) {
    db.exec(QStringLiteral("DELETE FROM location WHERE rowid = ?"), {rowId});
}

// ---- Copy Lot

CopyLotRange ReadCopyLot(const QString& lotText, const QString& toLotText) {
    CopyLotRange r;
    QString squeezed = lotText;
    squeezed.remove(QLatin1Char(' '));
    const double lot = Val(lotText);
    const double toLot = Val(toLotText);
    if (squeezed.isEmpty() || !(toLot > 0) || !(lot < toLot)) return r;
    r.valid = true;
    r.first = lot + 1;
    r.last = toLot;
    return r;
}

namespace {

// Whole numbers print without a decimal point: 7 gives "7" and 7.5 gives "7.5".
QString numberText(double v) { return QString::number(v, 'g', 15); }

}  // namespace

QString CopyLotQuestion(const CopyLotRange& range) {
    // A non-negative number gets a leading blank, so 6 and 8 give "Add Lot 6 to  8 ?".
    auto signed_ = [](double v) { return (v < 0 ? QString() : QStringLiteral(" ")) + numberText(v); };
    return QStringLiteral("Add Lot") + signed_(range.first) + QStringLiteral(" to ") + signed_(range.last) +
           QStringLiteral(" ?");
}

// 7 gives "00007" from "000007". A longer number keeps only its last five characters, so 123456
// gives "23456", and 3.5 gives "003.5".
QString CopyLotText(double lot) { return (QStringLiteral("00000") + numberText(lot)).right(5); }

// An invalid range returns 0 rows and no error. The width check looks at the boxes as typed,
// including the lot box, and not at the copied lots.
CopyLotResult CopyLots(Database& db, const QString& owner, const LocationRow& boxes, const CopyLotRange& range) {
    CopyLotResult result;
    if (!range.valid) return result;
    try {
        checkWidths(boxes);
        int sort = NextLocationSort(db, owner);
        // The range runs in steps of 1 from first, so a fractional start stays fractional: 2.5 to
        // 5 adds 3.5 and 4.5.
        for (double k = range.first; k <= range.last; k += 1) {
            LocationRow row = boxes;
            row.lot = CopyLotText(k);
            insertRow(db, owner, row, sort++);
            ++result.stored;
        }
    } catch (const DbError& e) {
        result.error = e;
    }
    return result;
}

}  // namespace orv
