/*
 * Moves the Options window's settings between the database and an OptionsValues struct.
 * LoadOptions reads the departments first, then scans the options rows and routes each one by its
 * upper-cased OptDesc: through a table of text members, a table of check members, or a few keys
 * handled by hand. It then reads the Pref values. StoreOptions writes the settings back inside one
 * Transaction and checks each department's last number against the value that was read, so it does
 * not overwrite a change made elsewhere. NumberSetting, BookStep and InsertTag are text helpers
 * the window uses around these two calls.
 */
#include "OptionsData.h"

#include <QDir>
#include <algorithm>
#include <functional>
#include <map>

#include "core/Helpers.h"
#include "core/Settings.h"
#include "platform/Text.h"

namespace orv {

namespace {

// yesNo writes exactly these upper-case words, which the isYes tests and the "!= kNo" tests below
// read back whatever their case.
const QString kYes = QStringLiteral("YES");
const QString kNo = QStringLiteral("NO");
QString yesNo(bool on) { return on ? kYes : kNo; }

// The tests of the check boxes.
bool isYes(const QString& v) { return v.toUpper() == kYes; }
// Same test after Trim, so a stored value with blanks around YES counts here but not in isYes.
bool isTrimmedYes(const QString& v) { return Trim(v).toUpper() == kYes; }

// Which column holds a text setting: Val is OptVal, Amt is OptAmt. StoreOptions's amt and val
// lambdas must write each key to the same column, or the value is not read back.
enum class Column { Val, Amt };

}  // namespace

// When the folder does not exist, only the built-in codes are returned. File names keep their
// ".txt" ending, so a stored choice has to match the full file name to be found.
QStringList LabelTypes(const QString& labelsFolder) {
    QStringList types;
    for (int i = 1; i <= 15; ++i)
        if (i != 8) types << QString::number(i);
    for (int i = 31; i <= 34; ++i) types << QString::number(i);
    for (int i = 110; i <= 113; ++i) types << QString::number(i);
    types << QStringList{"12pg", "13pg", "14pg", "14-1", "14-2", "16pg", "17pg",
                         "18pg", "19",   "20pg", "36",   "12b",  "41",   "42"};
    // An empty labelsFolder makes QDir refer to the current directory.
    const QDir dir(labelsFolder);
    if (dir.exists()) {
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
            if (name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) types << name;
    }
    return types;
}

// Starts from the OptionsValues defaults, so a setting with no row, or with a NULL in its column,
// keeps its default (for example zoom "5" and autoIncrement true).
OptionsLoad LoadOptions(Database& db, const QStringList& labelTypes) {
    OptionsLoad load;
    OptionsValues& v = load.values;
    // Departments come in rowid order with an empty lastDoc and rowid 0; a LASTRECORD row fills
    // these in later during the scan.
    for (const Row& r : db.select(QStringLiteral("SELECT Department FROM Department ORDER BY rowid"))) {
        DepartmentNumber d;
        d.department = text(r, QStringLiteral("Department"));
        v.departments << d;
    }

    using Text = QString OptionsValues::*;
    using Check = bool OptionsValues::*;
    struct TextKey { Column col; Text box; };
    // Looked up with the upper-cased OptDesc, so every key here must be upper case.
    const std::map<QString, TextKey> texts{
        {"CLERK", {Column::Amt, &OptionsValues::clerk}},
        {"COUNTYSEAT", {Column::Amt, &OptionsValues::countySeat}},
        {"COUNTYADD1", {Column::Amt, &OptionsValues::address1}},
        {"COUNTYADD2", {Column::Amt, &OptionsValues::address2}},
        {"COUNTYADD3", {Column::Amt, &OptionsValues::address3}},
        {"OFFICENAME", {Column::Amt, &OptionsValues::officeName}},
        {"GRIDLBL1", {Column::Val, &OptionsValues::custom1}},
        {"GRIDLBL2", {Column::Val, &OptionsValues::custom2}},
        {"GRIDLBL3", {Column::Val, &OptionsValues::custom3}},
        {"PRINTERLIEN", {Column::Val, &OptionsValues::lien}},
        {"PRINTERFEE", {Column::Val, &OptionsValues::fee}},
        {"PRINTERIMAGE", {Column::Val, &OptionsValues::image}},
        {"PRINTERRECEIPT", {Column::Val, &OptionsValues::receipt}},
        {"PRINTERLOCATE", {Column::Val, &OptionsValues::locate}},
        {"PRINTFILE", {Column::Val, &OptionsValues::fileReports}},
        {"PRINTERRTN", {Column::Val, &OptionsValues::returnLabel}},
        {"PRINTERLABEL", {Column::Val, &OptionsValues::label1}},
        {"PRINTERLABEL2", {Column::Val, &OptionsValues::label2}},
        {"IMAGEZOOM", {Column::Val, &OptionsValues::zoom}},
        {"RLENGTH", {Column::Amt, &OptionsValues::recNumLength}},
        {"TWPLEN", {Column::Val, &OptionsValues::twpLength}},
        {"RGELEN", {Column::Val, &OptionsValues::rgeLength}},
        {"VALIDATED", {Column::Amt, &OptionsValues::validated}},
    };
    struct CheckKey { Check box; std::function<bool(const QString&)> test; };
    // Only OptVal is tested for these keys. USEWINDOWPOS alone accepts blanks around YES.
    const std::map<QString, CheckKey> checks{
        {"PAY", {&OptionsValues::pay, isYes}},
        {"USEWINDOWPOS", {&OptionsValues::rememberWindowPos, isTrimmedYes}},
        {"ADDNEXT", {&OptionsValues::autoIncrement, isYes}},
        {"WEBEXPORT", {&OptionsValues::webExport, isYes}},
    };

    // An empty stored layout leaves the choice untouched. A layout the list lacks clears the
    // choice and is recorded. For example, a stored "99" that is not in labelTypes gives docLabel1
    // "" and missingLabels ["99"], which lets the window report it.
    auto chooseLabel = [&](const QString& stored, QString& choice) {
        if (stored.isEmpty()) return;
        if (labelTypes.contains(stored)) choice = stored;
        else {
            choice.clear();
            load.missingLabels << stored;
        }
    };

    // Rows come in rowid order, so when a key appears twice the later row's value is the one kept.
    db.scan(QStringLiteral("SELECT rowid, OptDesc, OptVal, OptAmt FROM options ORDER BY rowid"), {},
            [&](const QSqlQuery& q) {
                // Columns are 0 rowid, 1 OptDesc, 2 OptVal and 3 OptAmt, as listed in the SELECT.
                const QString key = q.value(1).toString().toUpper();
                const QVariant val = q.value(2), amt = q.value(3);
                if (auto t = texts.find(key); t != texts.end()) {
                    const QVariant& x = t->second.col == Column::Val ? val : amt;
                    // A NULL keeps the default, but an empty string does overwrite it.
                    if (!x.isNull()) v.*(t->second.box) = x.toString();
                } else if (auto c = checks.find(key); c != checks.end()) {
                    if (!val.isNull()) v.*(c->second.box) = c->second.test(val.toString());
                } else if (key == QLatin1String("LASTRECORD")) {
                    // A LASTRECORD row needs both the department name (OptVal) and the number
                    // (OptAmt), otherwise it is ignored.
                    if (val.isNull() || amt.isNull()) return;
                    for (DepartmentNumber& d : v.departments) {
                        // Matches the first loaded department whose name is equal apart from
                        // letter case. A row with no matching department is dropped.
                        if (d.department.compare(val.toString(), Qt::CaseInsensitive) != 0) continue;
                        // lastDocRead keeps the number as read. StoreOptions compares both the
                        // edited cell and the stored row against it.
                        d.lastDoc = d.lastDocRead = amt.toString();
                        d.rowid = q.value(0).toLongLong();
                        break;
                    }
                } else if (key == QLatin1String("AFBOOK")) {
                    // AFBOOK splits over both columns, the step in OptAmt and the on/off flag in
                    // OptVal, matching the single WriteOption in StoreOptions.
                    if (!amt.isNull()) v.bookStep = amt.toString();
                    if (!val.isNull()) v.autoBook = isYes(val.toString());
                } else if (key == QLatin1String("DOCLABEL")) {
                    // The label choices live in OptAmt, unlike the printer settings.
                    if (!amt.isNull()) chooseLabel(amt.toString(), v.docLabel1);
                } else if (key == QLatin1String("DOCLABEL2")) {
                    if (!amt.isNull()) chooseLabel(amt.toString(), v.docLabel2);
                }
            });

    // Any value except NO, a blank one included, turns the prefix on.
    v.useTrsPrefix = ReadPref(db, QStringLiteral("UseTRPrefix")).toUpper() != kNo;
    v.axEnabled = isYes(ReadPref(db, QStringLiteral("AX_ENABLED")));
    v.autoRecTime = isTrimmedYes(ReadPref(db, QStringLiteral("AUTORECTIME")));
    v.autoDocDate = isTrimmedYes(ReadPref(db, QStringLiteral("AUTODOCDATE")));
    // The same inverted test, after Trim: only a value that trims to NO turns this off.
    v.allowRestrictedPrint = Trim(ReadPref(db, QStringLiteral("ALLOWRESTRICTEDPRINT"))).toUpper() != kNo;
    v.keepTogether = isTrimmedYes(ReadPref(db, QStringLiteral("KeepTogether_FREdit")));
    // Kept exactly as stored, with no trimming or case change.
    v.legalFormat = ReadPref(db, QStringLiteral("PT55LEGALFORMAT"));
    return load;
}

// Zero, negatives and values Val reads as 0 all give the empty text. So a box holding "0" is
// stored as empty, not as "0".
QString NumberSetting(const QString& text) {
    const double n = Val(text);
    return n > 0 ? NumberText(n) : QString();
}

// The blank test comes before Val, so that a blank box and a box holding "0" end differently.
QString BookStep(bool enabled, const QString& text) {
    if (!enabled || Trim(text).isEmpty()) return QString();
    const double n = Val(text);
    return n < 0 ? QString() : NumberText(n);
}

// Strictly above 10: "10" gives false and "11" gives true.
bool LongDocNumber(const QString& recNumLength) { return Val(recNumLength) > 10; }

// amt writes the value to OptAmt with an empty OptVal, val does the reverse, and pref goes to the
// Pref table. Each key's column must match the Column in LoadOptions. If a write throws before
// commit, the Transaction is abandoned.
OptionsSaved StoreOptions(Database& db, const OptionsValues& v, bool& useWindowPos) {
    OptionsSaved saved;
    Transaction tx(db);
    auto amt = [&](const char* key, const QString& value) { WriteOption(db, QString::fromLatin1(key), QString(), value); };
    auto val = [&](const char* key, const QString& value) { WriteOption(db, QString::fromLatin1(key), value, QString()); };
    auto pref = [&](const char* key, const QString& value) { WritePref(db, QString::fromLatin1(key), value); };

    amt("CLERK", v.clerk);
    amt("COUNTYSEAT", v.countySeat);
    amt("OFFICENAME", v.officeName);
    amt("COUNTYADD1", v.address1);
    amt("COUNTYADD2", v.address2);
    amt("COUNTYADD3", v.address3);
    val("GRIDLBL1", v.custom1);
    val("GRIDLBL2", v.custom2);
    val("GRIDLBL3", v.custom3);
    val("PRINTERLABEL", v.label1);
    val("PRINTERLABEL2", v.label2);
    val("PRINTERLIEN", v.lien);
    val("PRINTERRTN", v.returnLabel);
    val("PRINTFILE", v.fileReports);
    val("PRINTERIMAGE", v.image);
    val("PRINTERRECEIPT", v.receipt);
    val("PRINTERLOCATE", v.locate);
    val("PRINTERFEE", v.fee);
    pref("ALLOWRESTRICTEDPRINT", yesNo(v.allowRestrictedPrint));
    val("PAY", yesNo(v.pay));
    val("IMAGEZOOM", NumberSetting(v.zoom));
    pref("UseTRPrefix", yesNo(v.useTrsPrefix));
    val("USEWINDOWPOS", yesNo(v.rememberWindowPos));
    // Set in the middle of the sequence, so if a later write throws, the caller's flag has already
    // changed.
    useWindowPos = v.rememberWindowPos;
    pref("AUTORECTIME", yesNo(v.autoRecTime));
    pref("AUTODOCDATE", yesNo(v.autoDocDate));
    pref("KeepTogether_FREdit", yesNo(v.keepTogether));
    amt("RLENGTH", NumberSetting(v.recNumLength));
    val("TWPLEN", NumberSetting(v.twpLength));
    val("RGELEN", NumberSetting(v.rgeLength));
    val("ADDNEXT", yesNo(v.autoIncrement));
    // Both columns are written in one row: the flag to OptVal and the step to OptAmt.
    WriteOption(db, QStringLiteral("AFBOOK"), yesNo(v.autoBook), BookStep(v.autoBook, v.bookStep));
    amt("DOCLABEL", v.docLabel1);
    amt("DOCLABEL2", v.docLabel2);
    val("WEBEXPORT", yesNo(v.webExport));
    amt("VALIDATED", v.validated);
    pref("AX_ENABLED", yesNo(v.axEnabled));

    // A last number is written only where the supervisor changed it and
    // nobody advanced it meanwhile: the entry window's saves move it on.
    for (const DepartmentNumber& d : v.departments) {
        // With a known rowid, it re-reads that exact row and checks that it still belongs to the
        // department. Without one, it takes the department's earliest LASTRECORD row.
        const Row now = d.rowid ? db.first(QStringLiteral("SELECT OptAmt FROM options WHERE rowid = ? AND "
                                                          "OptDesc = 'LASTRECORD' AND OptVal = ?"),
                                           {d.rowid, d.department})
                                : db.first(QStringLiteral("SELECT OptAmt FROM options WHERE OptDesc = 'LASTRECORD' "
                                                          "AND OptVal = ? ORDER BY rowid LIMIT 1"),
                                           {d.department});
        // A department with no row at load and still none now gets a new row with its current
        // cell. There is nothing to compare against.
        if (d.rowid == 0 && now.isEmpty()) {
            db.exec(QStringLiteral("INSERT INTO options (OptDesc, OptVal, OptAmt) VALUES ('LASTRECORD', ?, ?)"),
                    {d.department, EmptyIfNull(d.lastDoc)});
            continue;
        }
        // An unchanged or cleared cell writes nothing, so a blank cell never erases a stored
        // number.
        if (d.lastDoc == d.lastDocRead || d.lastDoc.isEmpty()) continue;
        // Leaves the row alone when it has changed since it was read. For example, read "100",
        // typed "150", and another save stored "101": 101 differs from 100, so the department is
        // reported. A row that appeared after a load that found none counts the same way.
        if (d.rowid == 0 || now.isEmpty() || text(now, QStringLiteral("OptAmt")) != d.lastDocRead) {
            saved.departmentsLeft << d.department;
            continue;
        }
        // Updates by rowid, the row just checked inside this transaction.
        db.exec(QStringLiteral("UPDATE options SET OptAmt = ? WHERE rowid = ?"), {d.lastDoc, d.rowid});
    }
    // Written after the department loop but still inside the transaction.
    pref("PT55LEGALFORMAT", v.legalFormat);
    tx.commit();
    return saved;
}

// The caret is clamped into the text first. Example: text "AB CD", caret 2, tag "X" gives the left
// side "AB" and the right side "CD", joined "AB X CD" (7 characters against 5), and caret 2+7-5 =
// 4, just after the tag.
TagInserted InsertTag(const QString& text, int caret, const QString& tag) {
    const int n = int(text.size());
    const int p = std::clamp(caret, 0, n);
    const QString joined = Trim(Trim(text.left(p)) + QLatin1Char(' ') + tag + QLatin1Char(' ') + Trim(text.mid(p)));
    TagInserted r;
    r.text = joined;
    // The caret moves by the change in length. The clamp matters when trimming removes more than
    // the tag adds: text "A    ", caret 0, tag "X" gives "X A" and 0+3-5 = -2, clamped to 0.
    r.caret = std::clamp(p + int(joined.size()) - n, 0, int(joined.size()));
    return r;
}

}  // namespace orv
