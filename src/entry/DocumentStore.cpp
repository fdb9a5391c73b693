#include "DocumentStore.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include "core/Helpers.h"
#include "core/RunContext.h"
#include "entry/Numbering.h"
#include "platform/Database.h"
#include "platform/Money.h"
#include "platform/Text.h"

namespace orv {

MsgResult Notice::show(QWidget* parent) const { return MsgBox(text, MsgButtons::OK, icon, title, parent); }

// ---- Box texts and stored values -------------------------------------------

namespace {

const QString kEmptyDateMask = QStringLiteral("__/__/____");
const QString kEmptyTimeMask = QStringLiteral("__:__ __");


}  // namespace

std::optional<QString> BoxDateToIso(const QString& box) {
    const QString t = box.trimmed();
    if (t.isEmpty() || box == kEmptyDateMask) return QString();
    for (const char* f : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid()) return d.toString(Qt::ISODate);
    }
    if (RunContext::hasCurrent()) {
        const QString n = NormalizeDate(t);
        const QDate d = QDate::fromString(n, QStringLiteral("MM/dd/yyyy"));
        if (d.isValid()) return d.toString(Qt::ISODate);
    }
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

QString IsoDateToBox(const QString& iso) {
    QDate d = QDate::fromString(iso.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString IsoTimeToBox(const QString& iso) {
    QString t = iso.trimmed();
    if (t.size() > 8 && t.contains(' ')) t = t.section(' ', -1);   // a date and time: the time part
    QTime tm = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
    if (!tm.isValid()) tm = QTime::fromString(t, QStringLiteral("HH:mm"));
    return tm.isValid() ? QLocale::c().toString(tm, QStringLiteral("hh:mm AP")) : QString();
}

// ---- Save ---------------------------------------------------------------

namespace {

struct Col {
    QString name;
    QVariant value;
};

// Null for an empty box (no value), else the text.
QVariant nullable(const QString& iso) { return iso.isEmpty() ? QVariant() : QVariant(iso); }


SaveResult refused(const QString& text, std::optional<QString> title, EntryField focus) {
    SaveResult r;
    r.status = SaveResult::Status::Refused;
    r.notice = {text, MsgIcon::Exclamation, std::move(title)};
    r.focus = focus;
    return r;
}

// The document row's columns in the order the save sets them. A value that
// its column cannot take is left out, so that the column keeps what it held
// (Null in a new row).
QList<Col> documentColumns(const DocumentRecord& r, const QString& number, SaveMode mode, const QString& group,
                           const SaveOptions& opt) {
    QList<Col> c;
    c << Col{"RNumber", number};
    if (const auto d = BoxDateToIso(r.docDate)) c << Col{"Date", nullable(*d)};
    c << Col{"Type", r.type};
    if (mode == SaveMode::New) c << Col{"DocCreator", opt.userName};
    c << Col{"Group", group};
    c << Col{"Department", opt.department};
    if (const auto d = BoxDateToIso(r.recDate)) c << Col{"RecDate", nullable(*d)};
    if (const auto t = BoxTimeToIso(r.recTime)) c << Col{"Time", nullable(*t)};
    {
        bool ok = false;
        const int pages = r.pages.trimmed().toInt(&ok);
        if (ok) c << Col{"Pages", pages};
    }
    if (Val(r.paid) == 0)
        c << Col{"Paid", Money().toColumn()};
    else if (const auto m = Money::parse(r.paid))
        c << Col{"Paid", m->toColumn()};
    for (int i = 0; i < 10; ++i)
        if (const auto m = Money::parse(r.charges[i])) c << Col{QStringLiteral("Charge%1").arg(i + 1), m->toColumn()};
    c << Col{"ReceivedFrom", r.receivedFrom};
    if (!r.custId.isEmpty()) {
        bool ok = false;
        const qlonglong id = r.custId.trimmed().toLongLong(&ok);
        if (ok) c << Col{"CustID", id};
    }
    c << Col{"exempt", r.exempt ? 1 : 0};
    c << Col{"Charged", r.charged ? 1 : 0};
    c << Col{"ReturnTo", r.returnTo} << Col{"Add1", r.add1} << Col{"Add2", r.add2} << Col{"Add3", r.add3};
    if (const auto d = BoxDateToIso(r.returned)) c << Col{"Returned", nullable(*d)};
    c << Col{"Notes", r.notes} << Col{"UCCDesc", r.uccDesc};
    if (const auto m = Money::parse(r.consider)) c << Col{"Consider", m->toColumn()};
    c << Col{"frombook", r.fromBook} << Col{"frompage", r.fromPage};
    c << Col{"fromnumber", r.fromNumber.isEmpty() ? QVariant() : QVariant(r.fromNumber)};
    c << Col{"RBook", r.rBook} << Col{"RPage", r.rPage};
    c << Col{"FileNo", r.fileNo.trimmed().isEmpty() ? QStringLiteral(" ") : r.fileNo};
    c << Col{"ReleasedBy", r.releasedBy};
    if (mode == SaveMode::Update) c << Col{"CngSent", QStringLiteral("C")};
    return c;
}

void writeDocClasses(Database& db, const QString& number, const QList<int>& ids) {
    db.exec(QStringLiteral("DELETE FROM DocumentClasses WHERE RNumber = ?"), {number});
    for (int id : ids)
        db.exec(QStringLiteral("INSERT INTO DocumentClasses (ClassID, RNumber) VALUES (?, ?)"), {id, number});
}

const QString kOutOfSequence =
    QStringLiteral("RecordNumber is out of sequence, Update LastRecord in Options Table?");

}  // namespace

SaveResult SaveDocument(Database& db, DocumentRecord& rec, SaveMode mode, const SaveOptions& opt) {
    // The four checks, in order; nothing is written when one fails.
    if (!BoxDateToIso(rec.docDate)) return refused(QStringLiteral("Please Enter a Valid Date"), QString(), EntryField::TextDate);
    if (rec.type.isEmpty())
        return refused(QStringLiteral("Please Enter a Valid Instrument or add this to your Instrument Table"), QString(),
                       EntryField::ListType);
    const QString number = rec.rNumber.trimmed();
    if (number.isEmpty())
        return refused(QStringLiteral("Please Enter a Receiving Number"), QStringLiteral("Title"), EntryField::TextRNumber);

    SaveResult result;
    try {
        const Row inst = db.first(QStringLiteral("SELECT \"Group\" FROM instrument WHERE Instrument = ? LIMIT 1"), {rec.type});
        if (inst.isEmpty()) {
            SaveResult r = refused(QStringLiteral("Please Enter a Valid Instrument Type"), QString(), EntryField::None);
            r.openInstrumentLookup = true;
            return r;
        }
        const QString group = text(inst, QStringLiteral("Group"));

        // What the window shows after the save: empty amounts read "0", an
        // empty return-to block takes the customer block.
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
        const QList<Col> cols = documentColumns(shown, number, mode, group, opt);

        // The out-of-sequence question is asked outside the write lock; the
        // LASTRECORD row is read again under the lock and the question asked
        // anew when another workstation moved it meanwhile.
        const bool addNext = mode == SaveMode::New && ReadAddNext(db);
        std::optional<QString> answeredFor;   // the OptAmt the clerk's answer was about
        bool answerYes = false;
        for (int attempt = 0;; ++attempt) {
            LastRecordRow last;
            bool advance = false;
            // The last number is read before the number's existence, so that
            // a number another workstation has just saved is refused here
            // and not taken for one out of sequence.
            if (addNext) last = FindLastRecord(db, opt.department);
            if (mode == SaveMode::New &&
                db.first(QStringLiteral("SELECT 1 FROM document WHERE RNumber = ? LIMIT 1"), {number}).count() > 0) {
                result.status = SaveResult::Status::AlreadyExists;
                result.notice = {QStringLiteral("Document already exists!"), MsgIcon::Exclamation, QString()};
                result.focus = EntryField::TextRNumber;
                return result;
            }
            if (addNext) {
                if (last.found) {
                    const bool inSequence =
                        !last.amountNull && NumberValue(number) - 1 == NumberValue(last.amount);
                    if (inSequence) {
                        advance = true;
                    } else {
                        if (!answeredFor || *answeredFor != last.amount) {
                            answerYes = opt.confirmOutOfSequence
                                            ? opt.confirmOutOfSequence(kOutOfSequence)
                                            : MsgBox(kOutOfSequence, MsgButtons::YesNo) == MsgResult::Yes;
                            answeredFor = last.amount;
                        }
                        advance = answerYes;
                    }
                }
            }

            Transaction tx(db);
            if (addNext) {
                const LastRecordRow now = FindLastRecord(db, opt.department);
                if (now.found != last.found || now.rowId != last.rowId || now.amount != last.amount ||
                    now.amountNull != last.amountNull) {
                    if (attempt < 5) continue;   // moved meanwhile: decide again
                }
            }
            qint64 rowId = 0;
            if (mode == SaveMode::New) {
                if (db.first(QStringLiteral("SELECT 1 FROM document WHERE RNumber = ? LIMIT 1"), {number}).count() > 0) {
                    result.status = SaveResult::Status::AlreadyExists;
                    result.notice = {QStringLiteral("Document already exists!"), MsgIcon::Exclamation, QString()};
                    result.focus = EntryField::TextRNumber;
                    return result;
                }
            } else {
                const Row found = db.first(QStringLiteral("SELECT rowid FROM document WHERE RNumber = ? LIMIT 1"), {number});
                if (found.isEmpty()) {
                    result.status = SaveResult::Status::NotFound;
                    result.notice = {QStringLiteral("Document Not Found"), MsgIcon::Exclamation, QString()};
                    return result;
                }
                rowId = found.value(0).toLongLong();
            }
            if (advance) {
                db.exec(QStringLiteral("UPDATE options SET OptAmt = ? WHERE rowid = ?"), {number, last.rowId});
                result.lastRecordAdvanced = true;
            }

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
            } else {
                QStringList sets;
                for (const QString& n : names) sets << n + QStringLiteral(" = ?");
                values << rowId;
                db.exec(QStringLiteral("UPDATE document SET %1 WHERE rowid = ?").arg(sets.join(',')), values);
            }

            // Every party row of the number takes the document's recording
            // date (when the box holds one), type, book and page.
            const auto recDate = BoxDateToIso(shown.recDate);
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
            writeDocClasses(db, number, shown.classIds);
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
        SaveResult r;
        // Only a number that is now taken is reported as taken; any other
        // refusal (a constraint or trigger of the table) is the error itself.
        bool taken = false;
        if (e.kind() == DbError::Kind::Constraint && mode == SaveMode::New) {
            try {
                taken = db.first(QStringLiteral("SELECT 1 FROM document WHERE RNumber = ? LIMIT 1"), {number}).count() > 0;
            } catch (const DbError&) {
                taken = true;
            }
        }
        if (taken) {
            r.status = SaveResult::Status::AlreadyExists;
            r.notice = {QStringLiteral("Document already exists!"), MsgIcon::Exclamation, QString()};
            r.focus = EntryField::TextRNumber;
            return r;
        }
        r.status = SaveResult::Status::Failed;
        r.notice = {QStringLiteral("The document was not saved: ") + QString::number(e.number()) + " - " +
                        e.description(),
                    MsgIcon::Critical, std::nullopt};
        return r;
    }
}

// ---- Load ---------------------------------------------------------------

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

QString amountText(const QVariant& v) { return v.isNull() ? QString() : Money::fromColumn(v).toString2(); }

QList<PartyRow> readParties(Database& db, const char* table, const QString& number) {
    QList<PartyRow> out;
    for (const Row& r : db.select(QStringLiteral("SELECT rowid, Name, Type, Kind, Sort, RecDate, RBook, RPage FROM %1 "
                                                 "WHERE RNumber = ? ORDER BY Sort, rowid")
                                      .arg(QLatin1String(table)),
                                  {number}))
        out << PartyRow{r.value(0).toLongLong(),
                        text(r, "Name"),
                        text(r, "Type"),
                        text(r, "Kind"),
                        r.value(4).toInt(),
                        IsoDateToBox(text(r, "RecDate")),
                        text(r, "RBook"),
                        text(r, "RPage")};
    return out;
}

}  // namespace

LoadResult LoadDocument(Database& db, const QString& boxText, bool readOnlyUser) {
    LoadResult res;
    if (boxText.isEmpty()) return res;
    res.number = RTrim(boxText);
    const QString& number = res.number;

    const Row d = db.first(QStringLiteral("SELECT * FROM document WHERE RNumber = ? LIMIT 1"), {number});
    if (d.isEmpty()) {
        res.status = LoadResult::Status::NotFound;
        res.notice = {QStringLiteral("Document not found!"), MsgIcon::None, std::nullopt};
        return res;
    }
    DocumentRecord& r = res.record;
    r.rNumber = text(d, "RNumber");
    r.type = text(d, "Type");
    if (readOnlyUser) {
        const Row inst = db.first(QStringLiteral("SELECT RestrictView FROM instrument WHERE Instrument = ? LIMIT 1"), {r.type});
        if (!inst.isEmpty() && text(inst, "RestrictView") == QLatin1String("YES")) {
            res.status = LoadResult::Status::Restricted;
            res.notice = {QStringLiteral("This Document is restricted!"), MsgIcon::None, std::nullopt};
            ReadDocClasses(db, number.trimmed(), r.classIds, r.classNames);
            return res;
        }
    }
    r.docDate = IsoDateToBox(text(d, "Date"));
    const QString recDate = text(d, "RecDate");
    r.recDate = recDate.isEmpty() ? QString() : IsoDateToBox(recDate);
    r.recTime = IsoTimeToBox(text(d, "Time"));
    r.pages = text(d, "Pages");
    r.returnTo = text(d, "ReturnTo");
    r.add1 = text(d, "Add1");
    r.add2 = text(d, "Add2");
    r.add3 = text(d, "Add3");
    r.custId = text(d, "CustID");
    Money total;
    for (int i = 0; i < 10; ++i) {
        const QVariant v = d.value(QStringLiteral("Charge%1").arg(i + 1));
        r.charges[i] = amountText(v);
        r.chargeChecked[i] = !v.isNull() && v.toLongLong() != 0;
        total += Money::fromColumn(v);
    }
    r.total = total.toString2();
    r.paid = amountText(d.value("Paid"));
    r.exempt = d.value("exempt").toLongLong() != 0;
    r.charged = d.value("Charged").toLongLong() != 0;
    r.receivedFrom = text(d, "ReceivedFrom");
    r.returned = IsoDateToBox(text(d, "Returned"));
    r.notes = text(d, "Notes");
    r.uccDesc = text(d, "UCCDesc");
    const QVariant consider = d.value("Consider");
    r.consider = consider.isNull() ? QString() : NumberText(double(Money::fromColumn(consider).units()) / 10000.0);
    r.fromBook = text(d, "frombook");
    r.fromPage = text(d, "frompage");
    r.fromNumber = text(d, "fromnumber");
    r.rBook = text(d, "RBook");
    r.rPage = text(d, "RPage");
    r.fileNo = text(d, "FileNo");
    r.releasedBy = text(d, "ReleasedBy");
    r.cngSent = text(d, "CngSent");
    r.department = text(d, "Department");
    r.docCreator = text(d, "DocCreator");
    r.group = text(d, "Group");

    // The customer block: the customer whose number the document holds.
    bool ok = false;
    const qlonglong custId = r.custId.trimmed().toLongLong(&ok);
    const Row c = db.first(QStringLiteral("SELECT Name, Add1, Add2, Add3, CustCrg FROM address WHERE CustID = ? LIMIT 1"),
                           {ok ? custId : 0});
    if (!c.isEmpty()) {
        r.custName = text(c, "Name");
        r.custAdd1 = text(c, "Add1");
        r.custAdd2 = text(c, "Add2");
        r.custAdd3 = text(c, "Add3");
        r.custCrg = c.value("CustCrg").toLongLong() != 0;
    }

    r.grantors = readParties(db, "grantor", number);
    r.grantees = readParties(db, "grantee", number);
    for (const Row& x : db.select(QStringLiteral("SELECT rowid, RelateToBook, RelateToPage, RelateToNumber, RBook, RPage "
                                                 "FROM relateto WHERE RNumber = ? ORDER BY RelateToNumber, rowid"),
                                  {number}))
        r.relations << RelateRow{x.value(0).toLongLong(), text(x, "RelateToBook"), text(x, "RelateToPage"),
                                 text(x, "RelateToNumber"), text(x, "RBook"), text(x, "RPage")};
    for (const Row& x : db.select(QStringLiteral("SELECT rowid, City, Subdivision, Lot, Block, Twp, Rge, Sec, Legal, "
                                                 "LegalLong, CoS, Geo, Pin, Sort FROM location WHERE RNumber = ? "
                                                 "ORDER BY Sort, rowid"),
                                  {number}))
        r.locations << LocationRow{x.value(0).toLongLong(), text(x, "City"),  text(x, "Subdivision"),
                                   text(x, "Lot"),          text(x, "Block"), text(x, "Twp"),
                                   text(x, "Rge"),          text(x, "Sec"),   text(x, "Legal"),
                                   text(x, "LegalLong"),    text(x, "CoS"),   text(x, "Geo"),
                                   text(x, "Pin"),          x.value(13).toInt()};
    ReadDocClasses(db, number.trimmed(), r.classIds, r.classNames);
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

namespace {

const char* const kChildTables[] = {"grantor", "grantee", "relateto", "location", "image"};

// Giving up a number, with or without the window's own list: the one place
// that deletes the child rows of an unsaved number.
int abandon(Database& db, const QString& number, const WrittenRows* written) {
    Transaction tx(db);
    int n = 0;
    if (written) {
        // The rowid names the row; the number it still carries makes sure it
        // is the same row and not a later one that took a freed rowid.
        for (const WrittenRow& r : written->rows())
            for (const char* table : kChildTables)
                if (r.table.compare(QLatin1String(table), Qt::CaseInsensitive) == 0)
                    n += db.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ? AND RNumber = ? COLLATE BINARY")
                                     .arg(QLatin1String(table)),
                                 {r.rowId, r.number});
    } else {
        if (db.first(QStringLiteral("SELECT 1 FROM document WHERE RNumber = ? LIMIT 1"), {number}).count() > 0) return -1;
        for (const char* table : kChildTables)
            n += db.exec(
                QStringLiteral("DELETE FROM %1 WHERE RNumber = ? AND RNumber = ? COLLATE BINARY").arg(QLatin1String(table)),
                {number, number});
    }
    tx.commit();
    return n;
}

}  // namespace

bool WrittenRows::isChildTable(const QString& table) {
    for (const char* t : kChildTables)
        if (table.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return true;
    return false;
}

void WrittenRows::add(const QString& table, qint64 rowId, const QString& number) {
    if (!isChildTable(table)) return;
    remove(table, rowId);
    rows_ << WrittenRow{table.toLower(), rowId, number};
}

void WrittenRows::remove(const QString& table, qint64 rowId) {
    rows_.removeIf([&](const WrittenRow& r) {
        return r.rowId == rowId && r.table.compare(table, Qt::CaseInsensitive) == 0;
    });
}

void WrittenRows::renumber(const QString& table, qint64 rowId, const QString& number) {
    for (WrittenRow& r : rows_)
        if (r.rowId == rowId && r.table.compare(table, Qt::CaseInsensitive) == 0) r.number = number;
}

int AbandonNumber(Database& db, const QString& number) { return abandon(db, number, nullptr); }

int AbandonNumber(Database& db, const WrittenRows& written) { return abandon(db, QString(), &written); }

}  // namespace orv
