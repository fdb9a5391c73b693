/*
 * Works out the recording number, book and first page that Add proposes, and checks a number the
 * clerk types for a new document. ReadNumberingInputs gathers the LASTRECORD, RLENGTH and AFBOOK
 * option rows and the last document. ProposeNumber turns them into a proposal, and ProposeAdd adds
 * the existence check, the county rule and the ADDNEXT switch. For a typed number,
 * ReadTypedNumberInputs feeds PlanTypedNumberCheck, and CheckTypedNumber asks the planned
 * questions in order through the caller's callback. WholeNumber keeps digits as text so long
 * numbers count on without rounding.
 */
#include "Numbering.h"

#include <limits>

#include "core/Helpers.h"
#include "core/Settings.h"
#include "platform/Database.h"

namespace orv {

namespace {
// Joins the two lines of each typed-number question.
const QString kCR = QStringLiteral("\r");
}

// Takes the sign off, drops the fraction and strips leading zeros, so "-007.5" reads as digits
// "7", negative. A number that is all zeros keeps the default "0" and is not negative, so "-0"
// equals zero.
WholeNumber WholeNumber::read(const QString& text) {
    QString number = LeadingNumberText(text);
    WholeNumber w;
    if (number.isEmpty()) return w;
    const bool negative = number.front() == '-';
    if (negative || number.front() == '+') number.remove(0, 1);
    number = number.section('.', 0, 0);   // only the whole part counts
    while (number.startsWith('0')) number.remove(0, 1);
    if (!number.isEmpty()) {
        w.digits_ = number;
        w.negative_ = negative;
    }
    return w;
}

namespace {
// Adds one to the size of a number written as digits without leading zeros.
QString plusOne(QString d) {
    // Carries from the right: "199" becomes "200", and "99" turns to "00" and then gets a leading
    // "1" to make "100".
    for (qsizetype i = d.size() - 1; i >= 0; --i) {
        if (d[i] != '9') {
            d[i] = QChar(d[i].unicode() + 1);
            return d;
        }
        d[i] = '0';
    }
    return '1' + d;
}
// Takes one from the size of a number that is at least 1.
QString minusOne(QString d) {
    // Borrows from the right, then trims leading zeros: "100" becomes "099" and then "99". The
    // loop keeps one digit, so "1" gives "0".
    for (qsizetype i = d.size() - 1; i >= 0; --i) {
        if (d[i] != '0') {
            d[i] = QChar(d[i].unicode() - 1);
            break;
        }
        d[i] = '9';
    }
    while (d.size() > 1 && d.front() == '0') d.remove(0, 1);
    return d;
}
}  // namespace

WholeNumber WholeNumber::next() const {
    WholeNumber w;
    if (!negative_) {
        w.digits_ = plusOne(digits_);
    } else {
        // A negative number steps toward zero. Next of -1 is "0" with the sign cleared, so it
        // compares equal to read("0").
        w.digits_ = minusOne(digits_);
        w.negative_ = w.digits_ != QLatin1String("0");
    }
    return w;
}

qint64 WholeNumber::toInt64() const {
    // More than 18 digits may not fit a qint64, so the value is capped at half the maximum.
    // ProposeNumber adds two such values, and two capped values still sum without overflow.
    constexpr qint64 kEnd = std::numeric_limits<qint64>::max() / 2;
    if (digits_.size() > 18) return negative_ ? -kEnd : kEnd;
    const qint64 v = digits_.toLongLong();
    return negative_ ? -v : v;
}

qint64 NumberValue(const QString& text) { return WholeNumber::read(text).toInt64(); }

bool FollowsNumber(const QString& number, const QString& last) {
    // Compares values, not texts, so "0042" follows "41" whatever the widths.
    return WholeNumber::read(last).next() == WholeNumber::read(number);
}

NumberProposal ProposeNumber(const NumberingInputs& in) {
    NumberProposal p;
    WholeNumber next;
    // Without a last document, only the LASTRECORD amount counts and no book or page is proposed.
    // An empty amount reads as zero, so the proposal is "1".
    if (!in.haveLastDocument) {
        next = WholeNumber::read(in.lastNumber).next();
    } else {
        p.book = in.lastDocBook;
        const bool stepGiven = !in.afBookStep.isEmpty();
        // The first page follows the last document's: its page plus the
        // step, or plus its page count when no step is set. A last document
        // without a page (or without a count to add) proposes no page.
        if (!in.lastDocPage.trimmed().isEmpty() && (stepGiven || !in.lastDocPages.trimmed().isEmpty())) {
            const qint64 add = stepGiven ? NumberValue(in.afBookStep) : NumberValue(in.lastDocPages);
            // For example, page "0012" with no step and pages "3" gives 15, and the page becomes
            // "0015". A negative sum is made positive.
            const qint64 page = std::llabs(add + NumberValue(in.lastDocPage));
            p.nextPage = QString::number(page);
            if (p.nextPage.size() > 4)
                p.pageTooLong = true;
            else
                p.page = (QStringLiteral("0000") + p.nextPage).right(4);
        }
        next = WholeNumber::read(in.lastDocNumber).next();
        // The page is worked out first and then thrown away with the book when AFBOOK is missing
        // or "NO". The page flag goes too, so no page notice is shown.
        if (!in.haveAfBook || in.afBookValue == QLatin1String("NO")) {
            p.book.clear();
            p.page.clear();
            p.pageTooLong = false;
        }
    }
    p.nextNumber = next.digits();
    // For example, length 6 and digits "42" give "000042". Only ten zeros are ever added, so a
    // length above ten plus the digits gives a shorter number.
    if (in.length <= 0 || p.nextNumber.size() > in.length) {
        p.numberTooLong = true;
    } else {
        // Zero-padded on the left with at most ten zeros.
        const QString padded = QStringLiteral("0000000000") + p.nextNumber;
        p.number = padded.right(std::min<qsizetype>(in.length, padded.size()));
    }
    return p;
}

LastRecordRow FindLastRecord(Database& db, const QString& department) {
    // An empty department matches only a row whose OptVal is null or empty. Among duplicate rows,
    // the lowest rowid wins.
    const Row r = department.isEmpty()
                      ? db.first(QStringLiteral("SELECT rowid, OptAmt FROM options WHERE OptDesc = 'LASTRECORD' "
                                                "AND (OptVal IS NULL OR OptVal = '') ORDER BY rowid LIMIT 1"))
                      : db.first(QStringLiteral("SELECT rowid, OptAmt FROM options WHERE OptDesc = 'LASTRECORD' "
                                                "AND OptVal = ? ORDER BY rowid LIMIT 1"),
                                 {department});
    LastRecordRow row;
    if (r.isEmpty()) return row;
    row.found = true;
    row.rowId = r.value(0).toLongLong();
    // Kept apart from the text because the typed check counts a null amount as out of sequence.
    row.amountNull = r.value(1).isNull();
    row.amount = text(r, QStringLiteral("OptAmt"));
    return row;
}

int ReadRecordLength(Database& db) {
    const Row r = OptionRow(db, QStringLiteral("RLENGTH"));
    if (r.isEmpty()) return 6;
    // Clamped so that a huge option value still fits in an int.
    return static_cast<int>(std::clamp<qint64>(NumberValue(text(r, QStringLiteral("OptAmt"))), -1000000, 1000000));
}

bool ReadAddNext(Database& db) {
    const Row r = OptionRow(db, QStringLiteral("ADDNEXT"));
    // A missing row leaves the sequence on.
    return r.isEmpty() || text(r, QStringLiteral("OptVal")) != QLatin1String("NO");
}

NumberingInputs ReadNumberingInputs(Database& db, const QString& department) {
    NumberingInputs in;
    const LastRecordRow last = FindLastRecord(db, department);
    Row doc;
    // The document is looked up by the LASTRECORD number exactly. If no document has that number,
    // haveLastDocument stays false and the proposal uses only the number.
    if (last.found) {
        in.lastNumber = last.amount;
        doc = db.first(QStringLiteral("SELECT RNumber, RBook, RPage, Pages FROM document WHERE RNumber = ? LIMIT 1"),
                       {last.amount});
    } else if (!department.isEmpty()) {
        // Without a LASTRECORD row, the highest number in the department is used, or the highest
        // of all when there is no department.
        doc = db.first(QStringLiteral("SELECT RNumber, RBook, RPage, Pages FROM document WHERE Department = ? "
                                      "ORDER BY RNumber DESC LIMIT 1"),
                       {department});
    } else {
        doc = db.first(QStringLiteral("SELECT RNumber, RBook, RPage, Pages FROM document ORDER BY RNumber DESC LIMIT 1"));
    }
    if (!doc.isEmpty()) {
        in.haveLastDocument = true;
        in.lastDocNumber = text(doc, QStringLiteral("RNumber"));
        in.lastDocBook = text(doc, QStringLiteral("RBook"));
        in.lastDocPage = text(doc, QStringLiteral("RPage"));
        in.lastDocPages = text(doc, QStringLiteral("Pages"));
    }
    in.length = ReadRecordLength(db);
    const Row af = OptionRow(db, QStringLiteral("AFBOOK"));
    if (!af.isEmpty()) {
        in.haveAfBook = true;
        in.afBookValue = text(af, QStringLiteral("OptVal"));
        in.afBookStep = text(af, QStringLiteral("OptAmt"));
    }
    return in;
}

QStringList ProposalNotices(const NumberProposal& p, int length) {
    QStringList notices;
    if (p.numberTooLong)
        notices << QStringLiteral("The next recording number %1 does not fit in %2 characters. "
                                  "Please type the number.")
                       .arg(p.nextNumber)
                       .arg(length);
    if (p.pageTooLong)
        notices << QStringLiteral("The next page %1 does not fit in 4 digits. Please type the page.").arg(p.nextPage);
    return notices;
}

bool NumberSaved(Database& db, const QString& number) {
    return db.first(QStringLiteral("SELECT 1 FROM document WHERE RNumber = ? LIMIT 1"), {number}).count() > 0;
}

AddProposal ProposeAdd(Database& db, const QString& department, const QString& countyName) {
    const NumberingInputs in = ReadNumberingInputs(db, department);
    const NumberProposal p = ProposeNumber(in);
    AddProposal a;
    if (in.haveLastDocument) a.lastDocNumber = in.lastDocNumber;
    a.book = p.book;
    a.page = p.page;
    a.notices = ProposalNotices(p, in.length);
    // Checked only when a number fitted. Returning here skips the county and ADDNEXT rules, and
    // the number stays empty.
    if (!p.number.isEmpty() && NumberSaved(db, p.number)) {
        a.notices << QStringLiteral("Document ") + p.number + QStringLiteral(" already exists!");
        a.exists = true;
        a.focusNumber = true;
        return a;
    }
    a.number = p.number;
    a.focusNumber = p.numberTooLong;
    // Only the number is left to the clerk; the book, page and notices stay.
    if (countyName == QLatin1String("VARDEN COUNTY")) a.number.clear();
    if (!ReadAddNext(db)) {
        a.number.clear();
        a.focusNumber = true;
    }
    return a;
}

TypedNumberInputs ReadTypedNumberInputs(Database& db, const QString& number, const QString& department) {
    TypedNumberInputs in;
    in.sequenceOn = ReadAddNext(db);
    in.exists = NumberSaved(db, number);
    // A saved number needs no more reads; the other fields keep their defaults, which the plan
    // never looks at.
    if (in.exists) return in;
    const LastRecordRow last = FindLastRecord(db, department);
    in.haveLastRecord = last.found;
    in.lastNumber = last.amount;
    in.lastNumberNull = last.amountNull;
    in.length = ReadRecordLength(db);
    return in;
}

TypedNumberPlan PlanTypedNumberCheck(const QString& number, const TypedNumberInputs& in) {
    TypedNumberPlan plan;
    if (in.exists) {
        plan.existsMessage = QStringLiteral("Document already exists!");
        return plan;
    }
    // Without a LASTRECORD row, neither the length nor the sequence is questioned.
    if (!in.haveLastRecord) return plan;
    if (in.length != number.size()) {
        // A positive length gets a leading blank where a negative one shows its minus sign, so 6
        // reads as " 6".
        const QString digits = in.length < 0 ? QString::number(in.length) : ' ' + QString::number(in.length);
        plan.lengthQuestion =
            QStringLiteral("Record Length should be ") + digits + QStringLiteral(" Characters!") + kCR +
            QStringLiteral("Change RecordNumber?");
    }
    // With the sequence on, a null last number is always out of sequence.
    if (in.sequenceOn && (in.lastNumberNull || !FollowsNumber(number, in.lastNumber)))
        plan.sequenceQuestion = QStringLiteral("Record Number is out of sequence!") + kCR +
                                QStringLiteral("Change RecordNumber?");
    return plan;
}

TypedNumberOutcome CheckTypedNumber(Database& db, const QString& number, const QString& department,
                                    const AskFn& ask) {
    const TypedNumberPlan plan = PlanTypedNumberCheck(number, ReadTypedNumberInputs(db, number, department));
    if (!plan.existsMessage.isEmpty()) {
        ask(plan.existsMessage, MsgButtons::OK);
        return TypedNumberOutcome::Exists;
    }
    // Answering No to the length question goes on to the sequence question. There, No keeps the
    // number and empties the book and page.
    if (!plan.lengthQuestion.isEmpty() && ask(plan.lengthQuestion, MsgButtons::YesNo) == MsgResult::Yes)
        return TypedNumberOutcome::ChangeNumber;
    if (!plan.sequenceQuestion.isEmpty())
        return ask(plan.sequenceQuestion, MsgButtons::YesNo) == MsgResult::Yes ? TypedNumberOutcome::ChangeNumber
                                                                               : TypedNumberOutcome::ClearBookPage;
    return TypedNumberOutcome::Accepted;
}

}  // namespace orv
