#pragma once
// The rows of the grantor and grantee grids: how a row the clerk types (or
// picks) is completed from the document boxes, and how a side is numbered
// again after a delete. No widgets: the window hands in what its boxes hold
// and applies the outcome (messages, focus).
#include <QDate>
#include <QString>
#include <QVariantMap>

namespace orv {

class DataControl;

enum class PartySide { Grantor, Grantee };

// What differs between the two sides.
struct PartySideRules {
    PartySide side;
    QString table;         // "grantor", "grantee"
    QString kind;          // the Kind column: "GRANTOR", "GRANTEE"
    QString nameMessage;   // an empty name refused
};
const PartySideRules& SideRules(PartySide side);

// The message of a row committed without a document number or instrument type.
inline const QString kPartyNumberTypeMessage = QStringLiteral("Please Enter a Valid Document Number and Type");

// What the document boxes hold when a party cell is committed.
struct PartyBoxes {
    QString number;    // TextRNumber
    QString owner;     // the number the row is written under (the entry key of a new document)
    QString type;      // ListType
    QString recDate;   // TextRecDate, as shown
    QString book;      // RBook
    QString page;      // RPage
    QDate today;       // the year of a recording date typed without one
};

enum class PartyCompletion {
    AwaitLookup,           // an empty cell while the side's lookup button is pressed: nothing done
    NumberOrTypeMissing,   // nothing filled in
    NameMissing,           // the row filled in, but the edited cell is empty: not to be written
    Completed,             // the row is ready to be written
};

// Completes a party row before its edited cell is committed. `row` holds the
// row's values with the edit in them (column names as the record source
// gives them); `editedText` is the text of the edited cell; `rowsHeld` the
// number of rows of this side the grid holds for the document. A row
// without a position gets the next one; the number, type, side and the
// copies of the recording date, book and page are written on every commit.
PartyCompletion CompletePartyRow(PartySide side, const QString& editedText, bool lookupPressed,
                                 const PartyBoxes& boxes, int rowsHeld, QVariantMap& row);

// Gives the rows that `rows` holds the positions 1, 2, 3 ... in the order it
// holds them (by position for a loaded document), in one transaction: a
// database that refuses leaves every position as it was. Throws DbError.
void RenumberSide(DataControl& rows);

}  // namespace orv
