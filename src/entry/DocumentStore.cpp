#include "DocumentStore.h"

#include <QDate>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QLocale>
#include <QTime>

#include "core/FieldWidths.h"
#include "core/Helpers.h"
#include "entry/DocumentFields.h"
#include "entry/FeeLines.h"
#include "entry/Numbering.h"
#include "platform/Database.h"
#include "platform/Money.h"
#include "platform/Text.h"

namespace orv {

// ---- Box texts and stored values -------------------------------------------

namespace {
const QString kEmptyDateMask = QStringLiteral("__/__/____");
const QString kEmptyTimeMask = QStringLiteral("__:__ __");
}  // namespace

std::optional<QString> BoxDateToIso(const QString& box, const QDate& today) {
    const QString t = box.trimmed();
    if (t.isEmpty() || box == kEmptyDateMask) return QString();
    for (const char* f : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid()) return d.toString(Qt::ISODate);
    }
    const QString n = NormalizeDate(t, today.isValid() ? std::optional<int>(today.year()) : std::nullopt);
    const QDate d = QDate::fromString(n, QStringLiteral("MM/dd/yyyy"));
    if (d.isValid()) return d.toString(Qt::ISODate);
    return std::nullopt;
}

std::optional<QString> BoxTimeToIso(const QString& box) {
    const QString t = box.trimmed().toUpper();
    if (t.isEmpty() || box == kEmptyTimeMask) return QString();
    const QLocale c = QLocale::c();
    for (const char* f : {"hh:mm AP", "h:mm AP", "hh:mm:ss AP", "h:mm:ss AP", "hh:mmAP", "h:mmAP", "HH:mm",
                          "H:mm", "HH:mm:ss"}) {
        const QTime tm = c.toTime(t, QLatin1String(f));
        if (tm.isValid()) return tm.toString(QStringLiteral("HH:mm:ss"));
    }
    return std::nullopt;
}

namespace {

// The value of `count` ASCII digits at `at`; -1 when any is something else.
int digitsAt(QStringView s, qsizetype at, int count) {
    int v = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = s[at + i].unicode();
        if (c < u'0' || c > u'9') return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

void appendTwoDigits(QString& out, int v) {
    out += QChar(u'0' + v / 10);
    out += QChar(u'0' + v % 10);
}

}  // namespace

// A stored value comes as Qt reads it; the common forms ("2026-12-01",
// "14:05:00") are read and written here directly (a load shows several),
// anything else through QDate and QTime, with the same outcome.
QString IsoDateToBox(const QString& iso) {
    if (iso.size() >= 10 && iso[4] == u'-' && iso[7] == u'-') {
        const QStringView v(iso);
        const int y = digitsAt(v, 0, 4), m = digitsAt(v, 5, 2), d = digitsAt(v, 8, 2);
        if (y >= 1000 && m >= 0 && d >= 0) {
            if (!QDate::isValid(y, m, d)) return QString();
            QString out;
            out.reserve(10);
            appendTwoDigits(out, m);
            out += u'/';
            appendTwoDigits(out, d);
            out += u'/';
            out += QString::number(y);
            return out;
        }
    }
    QDate d = QDate::fromString(iso.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString IsoTimeToBox(const QString& iso) {
    if (iso.size() == 8 || iso.size() == 5) {
        const QStringView v(iso);
        const int h = digitsAt(v, 0, 2), m = digitsAt(v, 3, 2), s = iso.size() == 8 ? digitsAt(v, 6, 2) : 0;
        if (v[2] == u':' && (iso.size() == 5 || v[5] == u':') && h >= 0 && h < 24 && m >= 0 && m < 60 && s >= 0 &&
            s < 60) {
            QString out;
            out.reserve(8);
            appendTwoDigits(out, h % 12 == 0 ? 12 : h % 12);
            out += u':';
            appendTwoDigits(out, m);
            out += h < 12 ? QLatin1String(" AM") : QLatin1String(" PM");
            return out;
        }
    }
    QString t = iso.trimmed();
    if (t.size() > 8 && t.contains(' ')) t = t.section(' ', -1);   // a date and time: the time part
    QTime tm = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
    if (!tm.isValid()) tm = QTime::fromString(t, QStringLiteral("HH:mm"));
    return tm.isValid() ? QLocale::c().toString(tm, QStringLiteral("hh:mm AP")) : QString();
}

// ---- Record sources --------------------------------------------------------

QString DocumentSource() { return QStringLiteral("SELECT * FROM document WHERE RNumber = ? ORDER BY RNumber;"); }

QString FirstDocumentSource() { return QStringLiteral("SELECT * FROM document ORDER BY RNumber LIMIT 1;"); }

QString PartySource(const QString& table, RowOrder) {
    return QStringLiteral("SELECT * FROM %1 WHERE RNumber = ? ORDER BY Sort, rowid;")
        .arg(table == QLatin1String("grantee") ? QStringLiteral("grantee") : QStringLiteral("grantor"));
}

QString RelateSource() {
    return QStringLiteral("SELECT * FROM relateto WHERE RNumber = ? ORDER BY RelateToNumber, rowid;");
}

QString LocationSource(RowOrder order) {
    return QStringLiteral("SELECT * FROM location WHERE RNumber = ? ORDER BY %1;")
        .arg(order == RowOrder::Stored ? QStringLiteral("Sort, rowid") : QStringLiteral("subdivision"));
}

QString ImageSource() { return QStringLiteral("SELECT * FROM image WHERE RNumber = ? ORDER BY book;"); }
QString AddressSource() { return QStringLiteral("SELECT * FROM Address ORDER BY Name"); }
QString AddressLookupSource() { return QStringLiteral("SELECT * FROM address ORDER BY NAME  ;"); }
QString InstrumentLookupSource() { return QStringLiteral("SELECT * FROM instrument ORDER BY instrument;"); }

// ---- Marks and classes ------------------------------------------------------

bool RelatesFrom(Database& db, const QString& number) {
    // The column's own collation lets its index find the candidates; the
    // second comparison keeps only the exact number. Only a saved document
    // relates: the rows of one being entered elsewhere do not count.
    return !db.first(QStringLiteral("SELECT 1 FROM relateto WHERE RelateToNumber = ? "
                                    "AND RelateToNumber = ? COLLATE BINARY "
                                    "AND EXISTS (SELECT 1 FROM document WHERE document.RNumber = relateto.RNumber) "
                                    "LIMIT 1"),
                     {number, number})
                .isEmpty();
}

void ReadDocClasses(Database& db, const QString& number, QList<int>& ids, QString& names) {
    ids.clear();
    QStringList n;
    for (const Row& r : db.select(QStringLiteral("SELECT Classes.ClassID, Classes.ClassName FROM Classes INNER JOIN "
                                                 "DocumentClasses ON DocumentClasses.ClassID = Classes.ClassID "
                                                 "WHERE DocumentClasses.RNumber = ? ORDER BY ClassName"),
                                  {number})) {
        ids << r.value(0).toInt();
        n << text(r, QStringLiteral("ClassName"));
    }
    names = n.join(QStringLiteral(", "));
}

namespace {

// The marks of a number whose document row has been read already.
void readMarks(Database& db, const QString& number, ShownRows& shown) {
    shown.relatesFrom = RelatesFrom(db, number);
    ReadDocClasses(db, number.trimmed(), shown.classIds, shown.classNames);
}

// The party rows of a number (stamped or not) as the grids show them.
void readParties(Database& db, const QString& number, ShownRows& shown) {
    shown.grantors = ReadRowSet(db, PartySource(QStringLiteral("grantor"), RowOrder::Stored), {number});
    shown.grantees = ReadRowSet(db, PartySource(QStringLiteral("grantee"), RowOrder::Stored), {number});
}

// The child rows and marks of a number whose document row is read already.
void readRest(Database& db, const QString& number, ShownRows& shown) {
    readParties(db, number, shown);
    shown.relations = ReadRowSet(db, RelateSource(), {number});
    shown.locations = ReadRowSet(db, LocationSource(RowOrder::Stored), {number});
    readMarks(db, number, shown);
}

}  // namespace

ShownRows ReadMarks(Database& db, const QString& number) {
    ShownRows shown;
    shown.document = ReadRowSet(db, DocumentSource(), {number});
    readMarks(db, number, shown);
    return shown;
}

ShownRows ReadShownRows(Database& db, const QString& number) {
    ShownRows shown;
    shown.document = ReadRowSet(db, DocumentSource(), {number});
    readRest(db, number, shown);
    return shown;
}

bool AsksToRelease(Database& db, const QString& type, const QString& number) {
    if (type.isEmpty()) return false;
    const Row inst = db.first(QStringLiteral("SELECT Power FROM instrument WHERE Instrument = ? ORDER BY rowid LIMIT 1"),
                              {type});
    if (inst.isEmpty() || text(inst, QStringLiteral("Power")).toUpper() != QLatin1String("RELEASE")) return false;
    return db.first(QStringLiteral("SELECT 1 FROM document WHERE ReleasedBy = ? LIMIT 1"), {number}).isEmpty();
}

// ---- Save ---------------------------------------------------------------

namespace {

const QString kOutOfSequence =
    QStringLiteral("RecordNumber is out of sequence, Update LastRecord in Options Table?");

SaveResult refused(const QString& text, std::optional<QString> title, EntryField focus) {
    SaveResult r;
    r.status = SaveResult::Status::Refused;
    r.notice = {text, MsgIcon::Exclamation, std::move(title)};
    r.focus = focus;
    return r;
}

SaveResult alreadyExists() {
    SaveResult r;
    r.status = SaveResult::Status::AlreadyExists;
    r.notice = {QStringLiteral("Document already exists!"), MsgIcon::Exclamation, QString()};
    r.focus = EntryField::TextRNumber;
    return r;
}

bool numberTaken(Database& db, const QString& number) {
    return !db.first(QStringLiteral("SELECT 1 FROM document WHERE RNumber = ? LIMIT 1"), {number}).isEmpty();
}

// The first three checks, on what was typed alone.
std::optional<SaveResult> checkBoxes(const DocumentRecord& rec, const QDate& today) {
    if (!BoxDateToIso(rec.docDate, today))
        return refused(QStringLiteral("Please Enter a Valid Date"), QString(), EntryField::TextDate);
    if (rec.type.isEmpty())
        return refused(QStringLiteral("Please Enter a Valid Instrument or add this to your Instrument Table"), QString(),
                       EntryField::ListType);
    if (rec.rNumber.trimmed().isEmpty())
        return refused(QStringLiteral("Please Enter a Receiving Number"), QStringLiteral("Title"), EntryField::TextRNumber);
    // The amounts are stored exactly as shown: a box that holds no amount is
    // refused rather than stored as another number or left as it was.
    bool amountsRead = FeeLines::ReadAmount(rec.paid).has_value();
    for (const QString& c : rec.charges) amountsRead = amountsRead && FeeLines::ReadAmount(c).has_value();
    if (!amountsRead) return refused(kAmountRefused, QString(), EntryField::Amount);
    return std::nullopt;
}

// What the window shows after the save: empty amounts read "0", an empty
// return-to block takes the customer block.
DocumentRecord shownAfterSave(const DocumentRecord& rec) {
    DocumentRecord shown = rec;
    if (shown.paid.isEmpty()) shown.paid = QStringLiteral("0");
    for (QString& c : shown.charges)
        if (c.isEmpty()) c = QStringLiteral("0");
    if (shown.returnTo.isEmpty()) {
        shown.returnTo = shown.custName;
        shown.add1 = shown.custAdd1;
        shown.add2 = shown.custAdd2;
        shown.add3 = shown.custAdd3;
    }
    return shown;
}

struct Col {
    QString name;
    QVariant value;
};

// Null for an empty box (no value), else the text.
QVariant nullable(const QString& iso) { return iso.isEmpty() ? QVariant() : QVariant(iso); }

// A field's stored value; nullopt when its column cannot take what the box
// holds, so that the column keeps what it held (Null in a new row).
std::optional<QVariant> storedValue(const DocumentField& f, const DocumentRecord& r, const QDate& today) {
    if (f.isFlag()) return QVariant(f.flagOf(r) ? 1 : 0);
    const QString& v = f.textOf(r);
    switch (f.save) {
    case SaveRule::NullIfEmpty: return v.isEmpty() ? QVariant() : QVariant(v);
    case SaveRule::BlankIfEmpty: return QVariant(v.trimmed().isEmpty() ? QStringLiteral(" ") : v);
    case SaveRule::ZeroIfNoValue:
        if (FeeLines::ReadAmount(v).value_or(Money()) == Money()) return Money().toColumn();
        break;
    case SaveRule::AsTyped:
    case SaveRule::NotSaved: break;
    }
    switch (f.kind) {
    case FieldKind::Text: return QVariant(EmptyIfNull(v));
    case FieldKind::Date:
        if (const auto d = BoxDateToIso(v, today)) return nullable(*d);
        return std::nullopt;
    case FieldKind::Time:
        if (const auto t = BoxTimeToIso(v)) return nullable(*t);
        return std::nullopt;
    case FieldKind::Whole: {
        bool ok = false;
        const qlonglong n = v.trimmed().toLongLong(&ok);
        if (ok) return QVariant(n);
        return std::nullopt;
    }
    case FieldKind::Amount:
        if (const auto m = FeeLines::ReadAmount(v)) return m->toColumn();
        return std::nullopt;
    case FieldKind::Plain:
        if (const auto m = Money::parse(v)) return m->toColumn();
        return std::nullopt;
    case FieldKind::Flag: break;
    }
    return std::nullopt;
}

// The document row's columns as the save writes them.
QList<Col> documentColumns(const DocumentRecord& r, const QString& number, SaveMode mode, const QString& group,
                           const SaveOptions& opt) {
    QList<Col> c;
    c << Col{"RNumber", number};
    for (const DocumentField& f : DocumentFields()) {
        if (!f.column || f.save == SaveRule::NotSaved) continue;
        if (const auto v = storedValue(f, r, opt.today)) c << Col{QLatin1String(f.column), *v};
    }
    if (mode == SaveMode::New) c << Col{"DocCreator", opt.userName};
    c << Col{"Group", group} << Col{"Department", opt.department};
    if (mode == SaveMode::Update) c << Col{"CngSent", QStringLiteral("C")};
    return c;
}

// The advance of the department's LASTRECORD row, decided before the write
// lock (where the clerk may be asked) and checked again under it.
class SequenceDecision {
public:
    SequenceDecision(Database& db, SaveMode mode, const SaveOptions& opt)
        : db_(db), opt_(opt), on_(mode == SaveMode::New && ReadAddNext(db)) {}

    // Reads the row.
    void read() {
        if (on_) last_ = FindLastRecord(db_, opt_.department);
    }
    // Decides on the row read; asks the clerk when the number does not
    // follow it (once for each value the row had when asked).
    void decide(const QString& number) {
        advance_ = false;
        if (!on_ || !last_.found) return;
        if (!last_.amountNull && FollowsNumber(number, last_.amount)) {
            advance_ = true;
            return;
        }
        if (!answeredFor_ || *answeredFor_ != last_.amount) {
            answerYes_ = opt_.confirmOutOfSequence && opt_.confirmOutOfSequence(kOutOfSequence);
            answeredFor_ = last_.amount;
        }
        advance_ = answerYes_;
    }
    // Under the write lock: true when the row is as it was when decided.
    bool stillHolds() const {
        if (!on_) return true;
        const LastRecordRow now = FindLastRecord(db_, opt_.department);
        return now.found == last_.found && now.rowId == last_.rowId && now.amount == last_.amount &&
               now.amountNull == last_.amountNull;
    }
    // Under the write lock: moves the row to the number when so decided.
    bool write(const QString& number) {
        if (!advance_) return false;
        db_.exec(QStringLiteral("UPDATE options SET OptAmt = ? WHERE rowid = ?"), {number, last_.rowId});
        return true;
    }

private:
    Database& db_;
    const SaveOptions& opt_;
    bool on_;
    LastRecordRow last_;
    bool advance_ = false;
    std::optional<QString> answeredFor_;
    bool answerYes_ = false;
};

void writeDocumentRow(Database& db, const QList<Col>& cols, SaveMode mode, qint64 rowId) {
    Params values;
    QStringList names;
    for (const Col& c : cols) {
        names << db.dialect().quoteIdent(c.name);
        values << (c.value.typeId() == QMetaType::QString ? QVariant(EmptyIfNull(c.value.toString())) : c.value);
    }
    if (mode == SaveMode::New) {
        db.exec(QStringLiteral("INSERT INTO document (%1) VALUES (%2)")
                    .arg(names.join(','), QStringList(names.size(), QStringLiteral("?")).join(',')),
                values);
        return;
    }
    QStringList sets;
    for (const QString& n : names) sets << n + QStringLiteral(" = ?");
    values << rowId;
    db.exec(QStringLiteral("UPDATE document SET %1 WHERE rowid = ?").arg(sets.join(',')), values);
}

// Every party row of the number takes the document's recording date (when
// the box holds one), type, book and page.
void stampParties(Database& db, const DocumentRecord& shown, const QString& number, const QDate& today) {
    const auto recDate = BoxDateToIso(shown.recDate, today);
    for (const char* table : {"grantor", "grantee"}) {
        if (recDate && !recDate->isEmpty())
            db.exec(QStringLiteral("UPDATE %1 SET RecDate = ?, Type = ?, RBook = ?, RPage = ? WHERE RNumber = ?")
                        .arg(QLatin1String(table)),
                    {*recDate, EmptyIfNull(shown.type), EmptyIfNull(shown.rBook), EmptyIfNull(shown.rPage), number});
        else
            db.exec(QStringLiteral("UPDATE %1 SET Type = ?, RBook = ?, RPage = ? WHERE RNumber = ?")
                        .arg(QLatin1String(table)),
                    {EmptyIfNull(shown.type), EmptyIfNull(shown.rBook), EmptyIfNull(shown.rPage), number});
    }
}

void writeDocClasses(Database& db, const QString& number, const QList<int>& ids) {
    db.exec(QStringLiteral("DELETE FROM DocumentClasses WHERE RNumber = ?"), {number});
    for (int id : ids)
        db.exec(QStringLiteral("INSERT INTO DocumentClasses (ClassID, RNumber) VALUES (?, ?)"), {id, number});
}

// The export state changes when the document is sent; any other column
// that differs from what the window showed was changed by another workstation.
bool changedSince(const RowSet& shown, const RowSet& now) {
    if (shown.isEmpty()) return false;
    for (const QString& c : now.columns) {
        if (c.compare(QLatin1String("CngSent"), Qt::CaseInsensitive) == 0) continue;
        const QVariant a = shown.value(0, c), b = now.value(0, c);
        if (a.isNull() != b.isNull() || (!a.isNull() && a.toString() != b.toString())) return true;
    }
    return false;
}

SaveResult changedElsewhere() {
    SaveResult r;
    r.status = SaveResult::Status::Changed;
    r.notice = {QStringLiteral("This document was changed at another workstation after it was shown here, so your "
                               "changes were not saved.\r\rNote your changes, then type the number again and leave "
                               "the box to see the document as it is now, unlock it and make your changes again."),
                MsgIcon::Exclamation, std::nullopt};
    return r;
}

// The rows entered under the document's key become the saved document's.
void takeEnteredRows(Database& db, const QString& key, const QString& number) {
    for (const QString& table : ChildTables())
        db.exec(QStringLiteral("UPDATE %1 SET RNumber = ? WHERE RNumber = ? AND RNumber = ? COLLATE BINARY").arg(table),
                {number, key, key});
    // Release marks written while the document was entered.
    db.exec(QStringLiteral("UPDATE document SET ReleasedBy = ? WHERE ReleasedBy = ? AND ReleasedBy = ? COLLATE BINARY"),
            {number, key, key});
}

SaveResult failed(Database& db, const DbError& e, SaveMode mode, const QString& number) {
    // Only a number that is now taken is reported as taken; any other
    // refusal (a constraint or trigger of the table) is the error itself.
    bool taken = false;
    if (e.kind() == DbError::Kind::Constraint && mode == SaveMode::New) {
        try {
            taken = numberTaken(db, number);
        } catch (const DbError&) {
            taken = true;
        }
    }
    if (taken) return alreadyExists();
    SaveResult r;
    if (e.kind() == DbError::Kind::Busy) {
        r.status = SaveResult::Status::Busy;
        return r;
    }
    r.status = SaveResult::Status::Failed;
    r.notice = {QStringLiteral("The document was not saved: ") + QString::number(e.number()) + " - " + e.description(),
                MsgIcon::Critical, std::nullopt};
    return r;
}

}  // namespace

// A typed text longer than its column is refused before anything is written.
static std::optional<SaveResult> checkWidths(const DocumentRecord& rec) {
    QList<TypedValue> typed{{QStringLiteral("RNumber"), rec.rNumber.trimmed(), QStringLiteral("RNumber")}};
    for (const DocumentField& f : DocumentFields())
        if (f.box && f.column && f.text && f.kind == FieldKind::Text && f.save != SaveRule::NotSaved)
            typed.append({QLatin1String(f.column), f.textOf(rec), QLatin1String(f.column)});
    const QString refusal = WidthRefusal(QStringLiteral("document"), typed);
    if (refusal.isEmpty()) return std::nullopt;
    return refused(refusal + QStringLiteral(" The document was not saved."), QString(), EntryField::None);
}

SaveResult SaveDocument(Database& db, DocumentRecord& rec, SaveMode mode, const SaveOptions& opt) {
    if (auto refusal = checkBoxes(rec, opt.today)) return *refusal;
    if (auto refusal = checkWidths(rec)) return *refusal;
    const QString number = rec.rNumber.trimmed();
    try {
        // The reads before the write lock share one read transaction (one
        // lock and one look at the file); it ends before any question is
        // asked, so that no workstation waits for this clerk's answer.
        std::optional<Transaction> reading;
        if (!db.inTransaction()) reading.emplace(db, Transaction::Mode::Read);
        const Row inst = db.first(QStringLiteral("SELECT \"Group\" FROM instrument WHERE Instrument = ? LIMIT 1"), {rec.type});
        if (inst.isEmpty()) {
            SaveResult r = refused(QStringLiteral("Please Enter a Valid Instrument Type"), QString(), EntryField::None);
            r.openInstrumentLookup = true;
            return r;
        }
        const QString group = text(inst, QStringLiteral("Group"));
        DocumentRecord shown = shownAfterSave(rec);
        const QList<Col> cols = documentColumns(shown, number, mode, group, opt);

        SequenceDecision sequence(db, mode, opt);
        for (int attempt = 0;; ++attempt) {
            // The last number is read before the number's existence, so that
            // a number another workstation has just saved is refused here and
            // not taken for one out of sequence.
            if (!db.inTransaction()) reading.emplace(db, Transaction::Mode::Read);   // again after a retry
            sequence.read();
            const bool taken = mode == SaveMode::New && numberTaken(db, number);
            reading.reset();
            if (taken) return alreadyExists();
            sequence.decide(number);

            Transaction tx(db);
            // Moved by another workstation since the decision: decide again.
            if (!sequence.stillHolds() && attempt < 5) continue;
            qint64 rowId = 0;
            if (mode == SaveMode::New) {
                if (numberTaken(db, number)) return alreadyExists();
            } else {
                const RowSet found = ReadRowSet(db, DocumentSource(), {number});
                if (found.isEmpty()) {
                    SaveResult r;
                    r.status = SaveResult::Status::NotFound;
                    r.notice = {QStringLiteral("Document Not Found"), MsgIcon::Exclamation, QString()};
                    return r;
                }
                if (opt.shownRow && changedSince(*opt.shownRow, found)) return changedElsewhere();
                rowId = found.rowIds.value(0);
            }
            SaveResult result;
            result.lastRecordAdvanced = sequence.write(number);
            writeDocumentRow(db, cols, mode, rowId);
            if (mode == SaveMode::New && !opt.entryKey.isEmpty()) takeEnteredRows(db, opt.entryKey, number);
            stampParties(db, shown, number, opt.today);
            writeDocClasses(db, number, shown.classIds);
            // What the window shows afterwards, as the save left it.
            result.shown.document = ReadRowSet(db, DocumentSource(), {number});
            readRest(db, number, result.shown);
            tx.commit();

            shown.group = group;
            shown.department = opt.department;
            if (mode == SaveMode::New) shown.docCreator = opt.userName;
            if (mode == SaveMode::Update) shown.cngSent = QStringLiteral("C");
            rec = shown;
            result.status = SaveResult::Status::Saved;
            return result;
        }
    } catch (const DbError& e) {
        return failed(db, e, mode, number);
    }
}

// ---- Load ---------------------------------------------------------------

namespace {

QString amountText(const QVariant& v) { return v.isNull() ? QString() : Money::fromColumn(v).toString2(); }

// A stored value as its box shows it.
QString boxText(const DocumentField& f, const QVariant& v) {
    if (v.isNull()) return {};
    switch (f.kind) {
    case FieldKind::Date: return IsoDateToBox(v.toString());
    case FieldKind::Time: return IsoTimeToBox(v.toString());
    case FieldKind::Amount: return amountText(v);
    case FieldKind::Plain: return NumberText(double(Money::fromColumn(v).units()) / 10000.0);
    case FieldKind::Text:
    case FieldKind::Whole:
    case FieldKind::Flag: break;
    }
    return v.toString();
}

// The record's fields from the document row.
void readDocumentRow(const RowSet& d, DocumentRecord& r) {
    r.rNumber = d.text(0, QStringLiteral("RNumber"));
    for (const DocumentField& f : DocumentFields()) {
        if (!f.column) continue;
        const QVariant v = d.value(0, QLatin1String(f.column));
        if (f.isFlag()) f.flagOf(r) = v.toLongLong() != 0;
        else f.textOf(r) = boxText(f, v);
    }
    // A fee line is ticked when its stored amount is not 0.
    for (int i = 0; i < FeeLines::kCount; ++i)
        r.chargeChecked[i] = Money::fromColumn(d.value(0, QStringLiteral("Charge%1").arg(i + 1))) != Money();
    r.total = FeeLines::TotalText(FeeLines::Sum(r.charges));
}

// The customer block: the customer whose number the document holds.
void readCustomer(Database& db, DocumentRecord& r) {
    bool ok = false;
    const qlonglong custId = r.custId.trimmed().toLongLong(&ok);
    const Row c = db.first(QStringLiteral("SELECT Name, Add1, Add2, Add3, CustCrg FROM address WHERE CustID = ? LIMIT 1"),
                           {ok ? custId : 0});
    if (c.isEmpty()) return;
    r.custName = text(c, "Name");
    r.custAdd1 = text(c, "Add1");
    r.custAdd2 = text(c, "Add2");
    r.custAdd3 = text(c, "Add3");
    r.custCrg = c.value("CustCrg").toLongLong() != 0;
}

QList<PartyRow> partiesOf(const RowSet& s) {
    QList<PartyRow> out;
    for (int i = 0; i < s.size(); ++i)
        out << PartyRow{s.rowIds.value(i),          s.text(i, "Name"),  s.text(i, "Type"),  s.text(i, "Kind"),
                        s.value(i, "Sort").toInt(), IsoDateToBox(s.text(i, "RecDate")), s.text(i, "RBook"),
                        s.text(i, "RPage")};
    return out;
}

QList<RelateRow> relationsOf(const RowSet& s) {
    QList<RelateRow> out;
    for (int i = 0; i < s.size(); ++i)
        out << RelateRow{s.rowIds.value(i),        s.text(i, "RelateToBook"), s.text(i, "RelateToPage"),
                         s.text(i, "RelateToNumber"), s.text(i, "RBook"),   s.text(i, "RPage")};
    return out;
}

}  // namespace

QList<LocationRow> LocationRowsOf(const RowSet& s) {
    QList<LocationRow> out;
    for (int i = 0; i < s.size(); ++i)
        out << LocationRow{s.rowIds.value(i), s.text(i, "City"),  s.text(i, "Subdivision"), s.text(i, "Lot"),
                           s.text(i, "Block"), s.text(i, "Twp"), s.text(i, "Rge"),         s.text(i, "Sec"),
                           s.text(i, "Legal"), s.text(i, "LegalLong"), s.text(i, "CoS"),  s.text(i, "Geo"),
                           s.text(i, "Pin"),   s.value(i, "Sort").toInt()};
    return out;
}

LoadResult LoadDocument(Database& db, const QString& boxText, bool readOnlyUser) {
    LoadResult res;
    if (boxText.isEmpty()) return res;
    res.number = RTrim(boxText);
    const QString& number = res.number;
    ShownRows& shown = res.shown;

    // The document's tables are read in one read transaction: the file is
    // locked and checked for other workstations' changes once instead of at
    // every statement, and all of them are read as of one moment (a save made
    // meanwhile elsewhere shows whole or not at all).
    std::optional<Transaction> reading;
    if (!db.inTransaction()) reading.emplace(db, Transaction::Mode::Read);

    shown.document = ReadRowSet(db, DocumentSource(), {number});
    if (shown.document.isEmpty()) {
        res.status = LoadResult::Status::NotFound;
        res.notice = {QStringLiteral("Document not found!"), MsgIcon::None, std::nullopt};
        return res;
    }
    DocumentRecord& r = res.record;
    r.rNumber = shown.document.text(0, QStringLiteral("RNumber"));
    r.type = shown.document.text(0, QStringLiteral("Type"));
    if (readOnlyUser) {
        const Row inst = db.first(QStringLiteral("SELECT RestrictView FROM instrument WHERE Instrument = ? LIMIT 1"), {r.type});
        if (!inst.isEmpty() && text(inst, "RestrictView") == QLatin1String("YES")) {
            res.status = LoadResult::Status::Restricted;
            res.notice = {QStringLiteral("This Document is restricted!"), MsgIcon::None, std::nullopt};
            readMarks(db, number, shown);
            r.classIds = shown.classIds;
            r.classNames = shown.classNames;
            return res;
        }
    }
    readDocumentRow(shown.document, r);
    readCustomer(db, r);
    readRest(db, number, shown);
    r.grantors = partiesOf(shown.grantors);
    r.grantees = partiesOf(shown.grantees);
    r.relations = relationsOf(shown.relations);
    r.locations = LocationRowsOf(shown.locations);
    r.classIds = shown.classIds;
    r.classNames = shown.classNames;
    res.status = LoadResult::Status::Loaded;
    return res;
}

// ---- Location frame ------------------------------------------------------

LocationView ViewLocation(const QList<LocationRow>& rows, int position) {
    LocationView v;
    v.total = int(rows.size());
    if (rows.isEmpty()) return v;
    v.position = std::clamp(position, 1, v.total);
    v.minimum = 1;
    v.maximum = v.total;
    v.row = rows.at(v.position - 1);
    v.cells = Aliquot::LegalToCells(v.row.legal);
    return v;
}

// ---- Unlock and abandon ---------------------------------------------------

QString DocumentDepartment(Database& db, const QString& boxText) {
    const QString number = boxText.trimmed();
    if (number.isEmpty()) return {};
    return text(db.first(QStringLiteral("SELECT Department FROM document WHERE RNumber = ? LIMIT 1"), {number}),
                QStringLiteral("Department"))
        .trimmed();
}

DepartmentCheck CheckDepartment(Database& db, const QString& boxText, bool shownLocked, const QString& currentDept) {
    DepartmentCheck c;
    const QString department = DocumentDepartment(db, boxText);
    if (!shownLocked || department == currentDept) return c;
    c.allowed = false;
    c.notice = {QStringLiteral("You must be logged in as a member of the ") + department +
                    QStringLiteral(" department to edit this document."),
                MsgIcon::Information, std::nullopt};
    return c;
}

const QStringList& ChildTables() {
    static const QStringList tables = {"grantor", "grantee", "relateto", "location", "image"};
    return tables;
}

namespace {
constexpr int kKeyRandom = 4;
const QString kBase36 = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz");
}  // namespace

QString EntryKey::computerTag(const QString& computer) {
    // A stable hash of the name, in four base-36 characters.
    quint32 h = 2166136261u;
    for (QChar c : computer.toUpper()) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    QString tag;
    for (int i = 0; i < 4; ++i) {
        tag += kBase36.at(int(h % 36));
        h /= 36;
    }
    return tag;
}

EntryKey EntryKey::make(const QString& computer, qint64 processId) {
    EntryKey k;
    k.computer_ = computerTag(computer);
    k.pid_ = processId;
    QString random;
    for (int i = 0; i < kKeyRandom; ++i) random += kBase36.at(int(QRandomGenerator::global()->bounded(36)));
    k.text_ = QStringLiteral("~%1-%2-%3").arg(k.computer_, QString::number(processId, 36), random);
    return k;
}

std::optional<EntryKey> EntryKey::parse(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^~([0-9a-z]{4})-([0-9a-z]{1,9})-([0-9a-z]{4})$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    bool ok = false;
    EntryKey k;
    k.pid_ = m.captured(2).toLongLong(&ok, 36);
    if (!ok) return std::nullopt;
    k.computer_ = m.captured(1);
    k.text_ = text;
    return k;
}

int AbandonEntry(Database& db, const QString& key) {
    if (!EntryKey::parse(key)) return 0;
    Transaction tx(db);
    int n = 0;
    for (const QString& table : ChildTables())
        n += db.exec(QStringLiteral("DELETE FROM %1 WHERE RNumber = ? AND RNumber = ? COLLATE BINARY").arg(table),
                     {key, key});
    tx.commit();
    return n;
}

int RemoveAbandonedEntries(Database& db, const QString& computer, const std::function<bool(qint64)>& running) {
    const QString tag = EntryKey::computerTag(computer);
    // The keys of this computer's runs that have left rows.
    QStringList gone;
    for (const QString& table : ChildTables())
        for (const Row& r : db.select(QStringLiteral("SELECT DISTINCT RNumber FROM %1 WHERE RNumber LIKE ?")
                                          .arg(table),
                                      {QStringLiteral("~") + tag + QStringLiteral("-%")})) {
            const auto key = EntryKey::parse(text(r, QStringLiteral("RNumber")));
            if (key && key->computer() == tag && !gone.contains(key->text()) && !running(key->processId()))
                gone << key->text();
        }
    // Release marks left by a run that ended before its document was saved.
    for (const Row& r : db.select(QStringLiteral("SELECT DISTINCT ReleasedBy FROM document WHERE ReleasedBy LIKE ?"),
                                  {QStringLiteral("~") + tag + QStringLiteral("-%")})) {
        const auto key = EntryKey::parse(text(r, QStringLiteral("ReleasedBy")));
        if (key && key->computer() == tag && !gone.contains(key->text()) && !running(key->processId()))
            gone << key->text();
    }
    int n = 0;
    for (const QString& key : gone) {
        Transaction tx(db);
        // A saved document never carries a key; should one, its rows stay.
        if (!db.first(QStringLiteral("SELECT 1 FROM document WHERE RNumber = ? LIMIT 1"), {key}).isEmpty()) continue;
        for (const QString& table : ChildTables())
            n += db.exec(QStringLiteral("DELETE FROM %1 WHERE RNumber = ? AND RNumber = ? COLLATE BINARY").arg(table),
                         {key, key});
        db.exec(QStringLiteral("UPDATE document SET ReleasedBy = '' WHERE ReleasedBy = ? AND ReleasedBy = ? COLLATE BINARY"),
                {key, key});
        tx.commit();
    }
    return n;
}

}  // namespace orv
