/*
 * Fills a grantor or grantee row from the document boxes before its edited cell is committed, and
 * renumbers a side's positions after a delete. The two helpers look up columns without regard to
 * case, so a value lands under the spelling the record source already uses. CompletePartyRow makes
 * its two refusals before it touches the row. RenumberSide writes only the positions that differ,
 * all inside one transaction.
 */
#include "PartyRows.h"

#include "entry/DataControl.h"
#include "entry/DocumentStore.h"
#include "platform/Database.h"

namespace orv {

namespace {

// Sets a value under the row's own spelling of the column (the record
// source's), or under `column` when the row has none.
void setField(QVariantMap& row, const QString& column, const QVariant& value) {
    // The first key that matches without regard to case wins; a row holding "sort" gets its value
    // there rather than gaining a second "Sort" key.
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it.key().compare(column, Qt::CaseInsensitive) == 0) {
            it.value() = value;
            return;
        }
    row.insert(column, value);
}

// Gives a null QVariant when no key matches, which CompletePartyRow reads as a row with no
// position.
QVariant field(const QVariantMap& row, const QString& column) {
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it.key().compare(column, Qt::CaseInsensitive) == 0) return it.value();
    return {};
}

}  // namespace

const PartySideRules& SideRules(PartySide side) {
    static const PartySideRules grantor{PartySide::Grantor, QStringLiteral("grantor"), QStringLiteral("GRANTOR"),
                                        QStringLiteral("Please enter a Grantor Name!")};
    static const PartySideRules grantee{PartySide::Grantee, QStringLiteral("grantee"), QStringLiteral("GRANTEE"),
                                        QStringLiteral("Please enter a Grantee Name!")};
    return side == PartySide::Grantor ? grantor : grantee;
}

PartyCompletion CompletePartyRow(PartySide side, const QString& editedText, bool lookupPressed,
                                 const PartyBoxes& boxes, int rowsHeld, QVariantMap& row) {
    // Whitespace alone counts as empty.
    const bool empty = editedText.trimmed().isEmpty();
    // Returns before the boxes are checked, so the row is left untouched.
    if (empty && lookupPressed) return PartyCompletion::AwaitLookup;
    // A row is never written without its document's number and type.
    if (boxes.number.trimmed().isEmpty() || boxes.type.trimmed().isEmpty())
        return PartyCompletion::NumberOrTypeMissing;
    const QVariant sort = field(row, QStringLiteral("Sort"));
    // An existing position is kept; only a null or empty one takes the next, for example rowsHeld
    // 3 gives Sort 4.
    if (sort.isNull() || sort.toString().isEmpty()) setField(row, QStringLiteral("Sort"), rowsHeld + 1);
    setField(row, QStringLiteral("RNumber"), boxes.owner);
    setField(row, QStringLiteral("Type"), boxes.type);
    setField(row, QStringLiteral("Kind"), SideRules(side).kind);
    // The recording date as stored; a box that holds no date leaves the copy as it is.
    if (const auto recDate = BoxDateToIso(boxes.recDate, boxes.today))
        setField(row, QStringLiteral("RecDate"), recDate->isEmpty() ? QVariant() : QVariant(*recDate));
    setField(row, QStringLiteral("RBook"), boxes.book);
    setField(row, QStringLiteral("RPage"), boxes.page);
    // The row's fields are written even when the name is missing; the result only tells the caller
    // not to store it.
    return empty ? PartyCompletion::NameMissing : PartyCompletion::Completed;
}

void RenumberSide(DataControl& rows) {
    Database* db = rows.database();
    // With no database or no rows there is nothing to renumber, so no transaction is opened.
    if (!db || rows.rowCount() == 0) return;
    Transaction tx(*db);
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QVariant sort = rows.value(i, QStringLiteral("Sort"));
        // The stored value is compared as text, so only rows out of place are written; positions
        // 1, 3, 4 rewrite rows 2 and 3 to 2 and 3.
        if (!sort.isNull() && sort.toString() == QString::number(i + 1)) continue;
        rows.updateValue(i, QStringLiteral("Sort"), i + 1);
    }
    // The commit comes after every update, so all the new positions are stored together.
    tx.commit();
}

}  // namespace orv
