#include "Numbering.h"

#include <cmath>

#include "core/Helpers.h"
#include "core/RunContext.h"
#include "core/Settings.h"
#include "platform/Database.h"

namespace orv {

namespace {
const QString kCR = QStringLiteral("\r");
}

qint64 NumberValue(const QString& text) {
    const double v = Val(text);
    if (!std::isfinite(v)) return 0;
    if (v >= 9.2e18) return std::numeric_limits<qint64>::max() / 2;
    if (v <= -9.2e18) return -std::numeric_limits<qint64>::max() / 2;
    return static_cast<qint64>(v);
}

NumberProposal ProposeNumber(const NumberingInputs& in) {
    NumberProposal p;
    qint64 next = 0;
    if (!in.haveLastDocument) {
        next = NumberValue(in.lastNumber) + 1;
    } else {
        p.book = in.lastDocBook;
        const bool stepGiven = !in.afBookStep.isEmpty();
        // The first page follows the last document's: its page plus the
        // step, or plus its page count when no step is set. A last document
        // without a page (or without a count to add) proposes no page.
        if (!in.lastDocPage.trimmed().isEmpty() && (stepGiven || !in.lastDocPages.trimmed().isEmpty())) {
            const qint64 add = stepGiven ? NumberValue(in.afBookStep) : NumberValue(in.lastDocPages);
            const qint64 page = std::llabs(add + NumberValue(in.lastDocPage));
            p.nextPage = QString::number(page);
            if (p.nextPage.size() > 4)
                p.pageTooLong = true;
            else
                p.page = (QStringLiteral("0000") + p.nextPage).right(4);
        }
        next = NumberValue(in.lastDocNumber) + 1;
        if (!in.haveAfBook || in.afBookValue == QLatin1String("NO")) {
            p.book.clear();
            p.page.clear();
            p.pageTooLong = false;
        }
    }
    p.nextNumber = QString::number(std::llabs(next));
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
    row.amountNull = r.value(1).isNull();
    row.amount = text(r, QStringLiteral("OptAmt"));
    return row;
}

int ReadRecordLength(Database& db) {
    const Row r = OptionRow(db, QStringLiteral("RLENGTH"));
    if (r.isEmpty()) return 6;
    return static_cast<int>(std::clamp<qint64>(NumberValue(text(r, QStringLiteral("OptAmt"))), -1000000, 1000000));
}

bool ReadAddNext(Database& db) {
    const Row r = OptionRow(db, QStringLiteral("ADDNEXT"));
    return r.isEmpty() || text(r, QStringLiteral("OptVal")) != QLatin1String("NO");
}

NumberingInputs ReadNumberingInputs(Database& db, const QString& department) {
    NumberingInputs in;
    const LastRecordRow last = FindLastRecord(db, department);
    Row doc;
    if (last.found) {
        in.lastNumber = last.amount;
        doc = db.first(QStringLiteral("SELECT RNumber, RBook, RPage, Pages FROM document WHERE RNumber = ? LIMIT 1"),
                       {last.amount});
    } else if (!department.isEmpty()) {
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

AddProposal ProposeAdd(Database& db, const QString& department, const QString& countyName) {
    const NumberingInputs in = ReadNumberingInputs(db, department);
    const NumberProposal p = ProposeNumber(in);
    AddProposal a;
    a.book = p.book;
    a.page = p.page;
    if (p.numberTooLong)
        a.notices << QStringLiteral("The next recording number %1 does not fit in %2 characters. "
                                    "Please type the number.")
                         .arg(p.nextNumber)
                         .arg(in.length);
    if (p.pageTooLong)
        a.notices << QStringLiteral("The next page %1 does not fit in 4 digits. Please type the page.").arg(p.nextPage);
    if (!p.number.isEmpty() &&
        db.first(QStringLiteral("SELECT 1 FROM document WHERE RNumber = ? LIMIT 1"), {p.number}).count() > 0) {
        a.notices << QStringLiteral("Document ") + p.number + QStringLiteral(" already exists!");
        a.exists = true;
        a.focusNumber = true;
        return a;
    }
    a.number = p.number;
    a.focusNumber = p.numberTooLong;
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
    in.exists = db.first(QStringLiteral("SELECT 1 FROM document WHERE RNumber = ? LIMIT 1"), {number}).count() > 0;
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
    if (!in.haveLastRecord) return plan;
    if (in.length != number.size()) {
        const QString digits = in.length < 0 ? QString::number(in.length) : ' ' + QString::number(in.length);
        plan.lengthQuestion =
            QStringLiteral("Record Length should be ") + digits + QStringLiteral(" Characters!") + kCR +
            QStringLiteral("Change RecordNumber?");
    }
    if (in.sequenceOn && (in.lastNumberNull || NumberValue(in.lastNumber) + 1 != NumberValue(number)))
        plan.sequenceQuestion = QStringLiteral("Record Number is out of sequence!") + kCR +
                                QStringLiteral("Change RecordNumber?");
    return plan;
}

MsgResult AskThroughDialogs(const QString& text, MsgButtons buttons) { return MsgBox(text, buttons); }

TypedNumberOutcome CheckTypedNumber(Database& db, const QString& number, const QString& department,
                                    const AskFn& askFn) {
    const AskFn ask = askFn ? askFn : AskFn(AskThroughDialogs);
    const TypedNumberPlan plan = PlanTypedNumberCheck(number, ReadTypedNumberInputs(db, number, department));
    if (!plan.existsMessage.isEmpty()) {
        ask(plan.existsMessage, MsgButtons::OK);
        return TypedNumberOutcome::Exists;
    }
    if (!plan.lengthQuestion.isEmpty() && ask(plan.lengthQuestion, MsgButtons::YesNo) == MsgResult::Yes)
        return TypedNumberOutcome::ChangeNumber;
    if (!plan.sequenceQuestion.isEmpty())
        return ask(plan.sequenceQuestion, MsgButtons::YesNo) == MsgResult::Yes ? TypedNumberOutcome::ChangeNumber
                                                                               : TypedNumberOutcome::ClearBookPage;
    return TypedNumberOutcome::Accepted;
}

}  // namespace orv
