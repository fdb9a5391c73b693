#include "DocumentFields.h"

#include <utility>

namespace orv {

namespace {

template <QString DocumentRecord::*M> QString* txt(DocumentRecord& r) { return &(r.*M); }
template <bool DocumentRecord::*M> bool* flg(DocumentRecord& r) { return &(r.*M); }
template <int N> QString* charge(DocumentRecord& r) { return &r.charges[N]; }
template <int N> bool* toggle(DocumentRecord& r) { return &r.chargeChecked[N]; }

using K = FieldKind;
using S = SaveRule;

DocumentField text(const char* box, const char* column, K kind, S save, unsigned clear,
                   QString* (*member)(DocumentRecord&)) {
    return {box, column, kind, save, clear, false, member, nullptr};
}
DocumentField fee(DocumentField f) {
    f.fee = true;
    return f;
}
DocumentField flag(const char* box, const char* column, S save, unsigned clear, bool* (*member)(DocumentRecord&)) {
    return {box, column, K::Flag, save, clear, false, nullptr, member};
}

template <int... N> void addFeeAmounts(QList<DocumentField>& f, std::integer_sequence<int, N...>) {
    static const char* const boxes[] = {"Charge1", "Charge2", "Charge3", "Charge4", "Charge5",
                                        "Charge6", "Charge7", "Charge8", "Charge9", "Charge10"};
    (f.append(fee(text(boxes[N], boxes[N], K::Amount, S::AsTyped, ClearAlways, &charge<N>))), ...);
}
template <int... N> void addFeeToggles(QList<DocumentField>& f, std::integer_sequence<int, N...>) {
    static const char* const boxes[] = {"CrgChk1", "CrgChk2", "CrgChk3", "CrgChk4", "CrgChk5",
                                        "CrgChk6", "CrgChk7", "CrgChk8", "CrgChk9", "CrgChk10"};
    (f.append(fee(flag(boxes[N], nullptr, S::NotSaved, ClearAlways, &toggle<N>))), ...);
}

QList<DocumentField> build() {
    using R = DocumentRecord;
    QList<DocumentField> f;
    f << text("ListType", "Type", K::Text, S::AsTyped, ClearAlways, &txt<&R::type>)
      << text("TextDate", "Date", K::Date, S::AsTyped, ClearAlways, &txt<&R::docDate>)
      << text("TextRecDate", "RecDate", K::Date, S::AsTyped, ClearAlways, &txt<&R::recDate>)
      << text("TextPages", "Pages", K::Whole, S::AsTyped, ClearAlways, &txt<&R::pages>)
      << text("ReceivedFrom", "ReceivedFrom", K::Text, S::AsTyped, ClearOnAdd, &txt<&R::receivedFrom>)
      << text("TextReturn", "ReturnTo", K::Text, S::AsTyped, ClearAlways, &txt<&R::returnTo>)
      << text("TextAdd1", "Add1", K::Text, S::AsTyped, ClearAlways, &txt<&R::add1>)
      << text("TextAdd2", "Add2", K::Text, S::AsTyped, ClearAlways, &txt<&R::add2>)
      << text("TextAdd3", "Add3", K::Text, S::AsTyped, ClearAlways, &txt<&R::add3>)
      << text("CustId", "CustID", K::Whole, S::AsTyped, ClearAlways, &txt<&R::custId>)
      << text("custName", nullptr, K::Text, S::NotSaved, ClearAlways, &txt<&R::custName>)
      << flag("chkCustCrg", nullptr, S::NotSaved, ClearAlways, &flg<&R::custCrg>)
      << text("custAdd1", nullptr, K::Text, S::NotSaved, ClearAlways, &txt<&R::custAdd1>)
      << text("custAdd2", nullptr, K::Text, S::NotSaved, ClearAlways, &txt<&R::custAdd2>)
      << text("custAdd3", nullptr, K::Text, S::NotSaved, ClearAlways, &txt<&R::custAdd3>)
      << text("TextNotes", "Notes", K::Text, S::AsTyped, ClearAlways, &txt<&R::notes>)
      // Add empties the time only while "Time" is ticked; the window decides that.
      << text("TextTime", "Time", K::Time, S::AsTyped, ClearOnFld, &txt<&R::recTime>)
      << fee(text("TextPaid", "Paid", K::Amount, S::ZeroIfNoValue, ClearAlways, &txt<&R::paid>));
    addFeeAmounts(f, std::make_integer_sequence<int, 10>());
    addFeeToggles(f, std::make_integer_sequence<int, 10>());
    f << fee(flag("chkExempt", "exempt", S::AsTyped, ClearAlways, &flg<&R::exempt>))
      << fee(flag("chkCrg", "Charged", S::AsTyped, ClearAlways, &flg<&R::charged>))
      << fee(text("TextTotal", nullptr, K::Amount, S::NotSaved, ClearAlways, &txt<&R::total>))
      << text("RtnDate", "Returned", K::Date, S::AsTyped, ClearAlways, &txt<&R::returned>)
      << text("UCCDesc", "UCCDesc", K::Text, S::AsTyped, ClearAlways, &txt<&R::uccDesc>)
      << text("Consider", "Consider", K::Plain, S::AsTyped, ClearAlways, &txt<&R::consider>)
      << text("FromBook", "frombook", K::Text, S::AsTyped, ClearAlways, &txt<&R::fromBook>)
      << text("FromPage", "frompage", K::Text, S::AsTyped, ClearAlways, &txt<&R::fromPage>)
      << text("FromNumber", "fromnumber", K::Text, S::NullIfEmpty, ClearAlways, &txt<&R::fromNumber>)
      << text("FileNo", "FileNo", K::Text, S::BlankIfEmpty, ClearAlways, &txt<&R::fileNo>)
      << text("ReleasedBy", "ReleasedBy", K::Text, S::AsTyped, ClearAlways, &txt<&R::releasedBy>)
      << text("RBook", "RBook", K::Text, S::AsTyped, ClearNever, &txt<&R::rBook>)
      << text("RPage", "RPage", K::Text, S::AsTyped, ClearNever, &txt<&R::rPage>)
      // Columns the window never shows: the save sets them from who saves.
      << text(nullptr, "CngSent", K::Text, S::NotSaved, ClearNever, &txt<&R::cngSent>)
      << text(nullptr, "Department", K::Text, S::NotSaved, ClearNever, &txt<&R::department>)
      << text(nullptr, "DocCreator", K::Text, S::NotSaved, ClearNever, &txt<&R::docCreator>)
      << text(nullptr, "Group", K::Text, S::NotSaved, ClearNever, &txt<&R::group>);
    return f;
}

}  // namespace

const QList<DocumentField>& DocumentFields() {
    static const QList<DocumentField> fields = build();
    return fields;
}

}  // namespace orv
