#pragma once
// The one table of a document's fields: for each, the entry window's box
// (by objectName), the DocumentRecord member that carries its value, the
// document column it is stored in and how the value is read, shown, cleared
// and saved. The window reads and shows its boxes through this table, the
// document store loads and saves the document row through it, so a field is
// named once.
#include <QList>
#include <QString>

#include "entry/DocumentRecord.h"

namespace orv {

enum class FieldKind {
    Text,     // as typed and stored
    Date,     // box "mm/dd/yyyy", column ISO date; an empty box is Null
    Time,     // box "hh:mm AM", column ISO time; an empty box is Null
    Whole,    // a whole number
    Amount,   // money shown with two decimals ("12.50")
    Plain,    // money shown in its shortest form ("125000.5")
    Flag,     // a check box or toggle, stored as 0 or 1
};

// How the save stores the value beyond its kind.
enum class SaveRule {
    AsTyped,
    NullIfEmpty,    // an empty box is Null
    BlankIfEmpty,   // a box holding only blanks is stored as one blank
    ZeroIfNoValue,  // a box that reads as no amount (empty, "0.00", text) stores 0
    NotSaved,       // shown and read, never written to the document row
};

// Which blanking of the window empties the box.
enum ClearOn : unsigned {
    ClearNever = 0,
    ClearOnAdd = 1,   // Add's blanking of a new document
    ClearOnFld = 2,   // fldClear
    ClearAlways = ClearOnAdd | ClearOnFld,
};

struct DocumentField {
    const char* box;      // objectName of the window's box; nullptr: not shown
    const char* column;   // document column; nullptr: not a column of the row
    FieldKind kind;
    SaveRule save;
    unsigned clear;       // ClearOn flags
    bool fee;             // a fee line, the exemption, the charge, the total or the paid
                          // amount: shown by the fee lines, in their own order
    QString* (*text)(DocumentRecord&);   // the record's text member, or nullptr
    bool* (*flag)(DocumentRecord&);      // the record's flag member, or nullptr

    QString& textOf(DocumentRecord& r) const { return *text(r); }
    const QString& textOf(const DocumentRecord& r) const { return *text(const_cast<DocumentRecord&>(r)); }
    bool& flagOf(DocumentRecord& r) const { return *flag(r); }
    bool flagOf(const DocumentRecord& r) const { return *flag(const_cast<DocumentRecord&>(r)); }
    bool isFlag() const { return flag != nullptr; }
};

// Every field of a document but its number, in the order the window blanks
// and shows them (a fee line's toggle before its amount).
const QList<DocumentField>& DocumentFields();

}  // namespace orv
