/*
 * Builds the single table of document fields that DocumentFields() hands out, each entry pairing a
 * box name and column with a function that reaches the matching DocumentRecord member. The helpers
 * below make plain function pointers per member, so the table stays a list of aggregates that
 * DocumentBoxes and the document store walk in order. Every reader and writer sees the fields in
 * exactly the order build() appends them.
 */
#include "DocumentFields.h"

#include <utility>

namespace orv {

namespace {

// Each instantiation is its own plain function bound to one member, which lets DocumentField hold
// an ordinary function pointer rather than a pointer to member. For charge and toggle, N indexes a
// ten-element array, so it must stay within 0..9.
template <QString DocumentRecord::*M> QString* txt(DocumentRecord& r) { return &(r.*M); }
template <bool DocumentRecord::*M> bool* flg(DocumentRecord& r) { return &(r.*M); }
template <int N> QString* charge(DocumentRecord& r) { return &r.charges[N]; }
template <int N> bool* toggle(DocumentRecord& r) { return &r.chargeChecked[N]; }

using K = FieldKind;
using S = SaveRule;

// Text fields get no flag accessor, so isFlag() is false for them and textOf is the accessor to
// use.
DocumentField textField(const char* box, const char* column, K kind, S save, unsigned clear,
                   QString* (*member)(DocumentRecord&)) {
    return {box, column, kind, save, clear, false, member, nullptr};
}
// Marks a copy so the fee lines, not the general show loop, put it on screen.
DocumentField fee(DocumentField f) {
    f.fee = true;
    return f;
}
// A flag has no text accessor, so textOf must never be called on it.
DocumentField flag(const char* box, const char* column, S save, unsigned clear, bool* (*member)(DocumentRecord&)) {
    return {box, column, K::Flag, save, clear, false, nullptr, member};
}

// The fold appends one field per N in sequence order: N=0 gives "Charge1", and so on. The box name
// doubles as the column name.
template <int... N> void addFeeAmounts(QList<DocumentField>& f, std::integer_sequence<int, N...>) {
    static const char* const boxes[] = {"Charge1", "Charge2", "Charge3", "Charge4", "Charge5",
                                        "Charge6", "Charge7", "Charge8", "Charge9", "Charge10"};
    (f.append(fee(textField(boxes[N], boxes[N], K::Amount, S::AsTyped, ClearAlways, &charge<N>))), ...);
}
// Toggles have no column and are NotSaved: the load derives them from whether the stored amount is
// non-zero.
template <int... N> void addFeeToggles(QList<DocumentField>& f, std::integer_sequence<int, N...>) {
    static const char* const boxes[] = {"CrgChk1", "CrgChk2", "CrgChk3", "CrgChk4", "CrgChk5",
                                        "CrgChk6", "CrgChk7", "CrgChk8", "CrgChk9", "CrgChk10"};
    (f.append(fee(flag(boxes[N], nullptr, S::NotSaved, ClearAlways, &toggle<N>))), ...);
}

// A null box means the window never shows the field, and a null column means it is never loaded or
// saved. The two-line checkWidths test only covers Text fields that have both a box and a column.
QList<DocumentField> build() {
    using R = DocumentRecord;
    QList<DocumentField> f;
    f << textField("ListType", "Type", K::Text, S::AsTyped, ClearAlways, &txt<&R::type>)
      << textField("TextDate", "Date", K::Date, S::AsTyped, ClearAlways, &txt<&R::docDate>)
      << textField("TextRecDate", "RecDate", K::Date, S::AsTyped, ClearAlways, &txt<&R::recDate>)
      << textField("TextPages", "Pages", K::Whole, S::AsTyped, ClearAlways, &txt<&R::pages>)
      << textField("ReceivedFrom", "ReceivedFrom", K::Text, S::AsTyped, ClearOnAdd, &txt<&R::receivedFrom>)
      << textField("TextReturn", "ReturnTo", K::Text, S::AsTyped, ClearAlways, &txt<&R::returnTo>)
      << textField("TextAdd1", "Add1", K::Text, S::AsTyped, ClearAlways, &txt<&R::add1>)
      << textField("TextAdd2", "Add2", K::Text, S::AsTyped, ClearAlways, &txt<&R::add2>)
      << textField("TextAdd3", "Add3", K::Text, S::AsTyped, ClearAlways, &txt<&R::add3>)
      << textField("CustId", "CustID", K::Whole, S::AsTyped, ClearAlways, &txt<&R::custId>)
      << textField("custName", nullptr, K::Text, S::NotSaved, ClearAlways, &txt<&R::custName>)
      << flag("chkCustCrg", nullptr, S::NotSaved, ClearAlways, &flg<&R::custCrg>)
      << textField("custAdd1", nullptr, K::Text, S::NotSaved, ClearAlways, &txt<&R::custAdd1>)
      << textField("custAdd2", nullptr, K::Text, S::NotSaved, ClearAlways, &txt<&R::custAdd2>)
      << textField("custAdd3", nullptr, K::Text, S::NotSaved, ClearAlways, &txt<&R::custAdd3>)
      << textField("TextNotes", "Notes", K::Text, S::AsTyped, ClearAlways, &txt<&R::notes>)
      // Add empties the time only while "Time" is ticked; the window decides that.
      << textField("TextTime", "Time", K::Time, S::AsTyped, ClearOnFld, &txt<&R::recTime>)
      << fee(textField("TextPaid", "Paid", K::Amount, S::ZeroIfNoValue, ClearAlways, &txt<&R::paid>));
    // The sequence runs 0..9, matching the ten names in each helper's array. A larger count would
    // index past those arrays.
    addFeeAmounts(f, std::make_integer_sequence<int, 10>());
    addFeeToggles(f, std::make_integer_sequence<int, 10>());
    f << fee(flag("chkExempt", "exempt", S::AsTyped, ClearAlways, &flg<&R::exempt>))
      << fee(flag("chkCrg", "Charged", S::AsTyped, ClearAlways, &flg<&R::charged>))
      << fee(textField("TextTotal", nullptr, K::Amount, S::NotSaved, ClearAlways, &txt<&R::total>))
      << textField("RtnDate", "Returned", K::Date, S::AsTyped, ClearAlways, &txt<&R::returned>)
      << textField("UCCDesc", "UCCDesc", K::Text, S::AsTyped, ClearAlways, &txt<&R::uccDesc>)
      << textField("Consider", "Consider", K::Plain, S::AsTyped, ClearAlways, &txt<&R::consider>)
      << textField("FromBook", "frombook", K::Text, S::AsTyped, ClearAlways, &txt<&R::fromBook>)
      << textField("FromPage", "frompage", K::Text, S::AsTyped, ClearAlways, &txt<&R::fromPage>)
      << textField("FromNumber", "fromnumber", K::Text, S::NullIfEmpty, ClearAlways, &txt<&R::fromNumber>)
      << textField("FileNo", "FileNo", K::Text, S::BlankIfEmpty, ClearAlways, &txt<&R::fileNo>)
      << textField("ReleasedBy", "ReleasedBy", K::Text, S::AsTyped, ClearAlways, &txt<&R::releasedBy>)
      << textField("RBook", "RBook", K::Text, S::AsTyped, ClearNever, &txt<&R::rBook>)
      << textField("RPage", "RPage", K::Text, S::AsTyped, ClearNever, &txt<&R::rPage>)
      // Columns the window never shows: the save sets them from who saves.
      << textField(nullptr, "CngSent", K::Text, S::NotSaved, ClearNever, &txt<&R::cngSent>)
      << textField(nullptr, "Department", K::Text, S::NotSaved, ClearNever, &txt<&R::department>)
      << textField(nullptr, "DocCreator", K::Text, S::NotSaved, ClearNever, &txt<&R::docCreator>)
      << textField(nullptr, "Group", K::Text, S::NotSaved, ClearNever, &txt<&R::group>);
    return f;
}

}  // namespace

// The function-local static is built on the first call, with initialization that is thread-safe
// since C++11. Later calls return that same list, so the field pointers stay valid for the whole
// run.
const QList<DocumentField>& DocumentFields() {
    static const QList<DocumentField> fields = build();
    return fields;
}

}  // namespace orv
