#pragma once
// Recording numbers of new documents: the next number, book and first page
// that Add proposes for a department, and the check of a number the clerk
// types for a new document. The rule is computed once, in ProposeNumber,
// from inputs that the readers below gather from the database.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/Dialogs.h"

namespace orv {
class Database;

// A text read as a number the way the office's numbers are read: from its
// start, blanks skipped, an optional sign, digits (blanks between them
// ignored), up to the first character that cannot continue them; 0 for an
// empty or non-numeric text. Only the whole part counts. The digits are kept
// exactly, however many there are (a recording number may have 20), so
// that numbers compare and count on without rounding.
class WholeNumber {
public:
    WholeNumber() = default;
    static WholeNumber read(const QString& text);
    // One more.
    WholeNumber next() const;
    // The digits of its size, without leading zeros ("0" for zero).
    const QString& digits() const { return digits_; }
    bool negative() const { return negative_; }
    // The value when it fits, else the nearest end of the range.
    qint64 toInt64() const;
    bool operator==(const WholeNumber&) const = default;

private:
    QString digits_ = QStringLiteral("0");
    bool negative_ = false;
};

// WholeNumber::read(text).toInt64(): for small counts (pages, lengths, steps).
qint64 NumberValue(const QString& text);

// True when `number` is the one after `last`, as whole numbers.
bool FollowsNumber(const QString& number, const QString& last);

// ---- The proposal of Add --------------------------------------------------

struct NumberingInputs {
    // OptAmt of the department's LASTRECORD row; empty without a row.
    QString lastNumber;
    // The document that holds the last number (or, without a LASTRECORD row,
    // the department's last document in number order), when there is one.
    bool haveLastDocument = false;
    QString lastDocNumber;
    QString lastDocBook;
    QString lastDocPage;
    QString lastDocPages;
    int length = 6;              // RLENGTH, 6 without a row
    bool haveAfBook = false;     // an AFBOOK row exists
    QString afBookValue;         // its OptVal: exactly "NO" proposes no book and page
    QString afBookStep;          // its OptAmt: the page step; empty: the last document's pages
};

struct NumberProposal {
    QString number;          // zero-padded to the length; empty when it does not fit
    QString book;
    QString page;            // four digits; empty when it does not fit
    bool numberTooLong = false;
    bool pageTooLong = false;
    QString nextNumber;      // the next number's digits (for the clerk's message)
    QString nextPage;        // the next page's digits
};

// The next number, book and first page. A number or page that needs more
// characters than its width is not cut: it is left empty and flagged.
NumberProposal ProposeNumber(const NumberingInputs& in);

// The clerk's messages about a proposal whose number or page does not fit
// its width (`length`: the number's), in the order to show them.
QStringList ProposalNotices(const NumberProposal& p, int length);
// True when a saved document holds `number`.
bool NumberSaved(Database& db, const QString& number);

// The department's LASTRECORD row. A user without a department has the row
// whose OptVal is empty; no other department's row is ever taken.
struct LastRecordRow {
    bool found = false;
    qint64 rowId = 0;
    QString amount;          // OptAmt as text
    bool amountNull = false;
};
LastRecordRow FindLastRecord(Database& db, const QString& department);
int ReadRecordLength(Database& db);              // RLENGTH's OptAmt as a number; 6 without a row
// The ADDNEXT switch: false only when its OptVal is exactly "NO".
bool ReadAddNext(Database& db);
NumberingInputs ReadNumberingInputs(Database& db, const QString& department);

struct AddProposal {
    QString number;          // for TextRNumber ("" leaves the box empty)
    QString book;            // for RBook
    QString page;            // for RPage
    bool focusNumber = false;    // focus TextRNumber, else TextDate
    // The proposed number is saved already: show the notice, empty the
    // number box, give it the focus and end the Add.
    bool exists = false;
    QStringList notices;     // messages to show in order (OK, program title)
    QString lastDocNumber;   // the document that holds the last number ("" when none)
};
// Add's proposal for a department, with the county rule ("VARDEN COUNTY"
// always leaves the number to the clerk) and the ADDNEXT switch.
AddProposal ProposeAdd(Database& db, const QString& department, const QString& countyName);

// ---- The check of a typed new number -------------------------------------

struct TypedNumberInputs {
    bool exists = false;          // a document has the number
    bool haveLastRecord = false;  // the department has a LASTRECORD row
    QString lastNumber;
    bool lastNumberNull = false;
    int length = 6;
    bool sequenceOn = true;       // ADDNEXT is not exactly "NO"
};
TypedNumberInputs ReadTypedNumberInputs(Database& db, const QString& number, const QString& department);

// What the window must say or ask, in this order; an empty text means
// nothing to say at that step.
struct TypedNumberPlan {
    QString existsMessage;      // OK box; then empty the box, enable TextDate, focus the box, stop
    QString lengthQuestion;     // Yes/No; Yes: focus the box and stop
    QString sequenceQuestion;   // Yes/No; Yes: focus the box; No: empty RBook and RPage
};
TypedNumberPlan PlanTypedNumberCheck(const QString& number, const TypedNumberInputs& in);

enum class TypedNumberOutcome {
    Accepted,        // nothing to do
    Exists,          // empty the number box, enable TextDate, focus the number box
    ChangeNumber,    // focus the number box
    ClearBookPage,   // empty RBook and RPage; the number stays
};
// Asks the plan's questions through ask.
using AskFn = std::function<MsgResult(const QString& text, MsgButtons buttons)>;
TypedNumberOutcome CheckTypedNumber(Database& db, const QString& number, const QString& department,
                                    const AskFn& ask);

}  // namespace orv
