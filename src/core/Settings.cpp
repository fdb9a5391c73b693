/*
 * Reads and writes the options and Pref settings tables of the main database, and builds printer
 * choice and stored window positions on top of them. Every lookup runs a query that returns the
 * oldest row of a key, so writes update that same row and insert only when the key has none. The
 * run-wide wrappers pass run().cnData. A window position is four Pref keys built from the run's
 * computer name, user name and a tag, holding twips that Screen converts to and from pixels.
 */
#include "Settings.h"

#include "RunContext.h"

#include <QWidget>

#include "core/Helpers.h"
#include "platform/Screen.h"
#include "platform/Text.h"

namespace orv {

namespace {
// Where a key is duplicated, the oldest row (lowest rowid) answers, so the
// answer does not change from one call to the next.
const QString kOptionRow =
    QStringLiteral("SELECT rowid, OptVal, OptAmt FROM options WHERE OptDesc = ? ORDER BY rowid LIMIT 1");
const QString kPrefRow =
    QStringLiteral("SELECT rowid, Prefval1 FROM Pref WHERE Pref = ? ORDER BY rowid LIMIT 1");
// Applied with left() before EmptyIfNull, so a 250-character value stores its first 200.
constexpr int kPrefWidth = 200;
}  // namespace

Row OptionRow(const Database& db, const QString& key) { return db.first(kOptionRow, {key}); }

void WriteOption(Database& db, const QString& key, const QString& value, const QString& amount) {
    // The update matches by rowid, so only the oldest row of a duplicated key changes; later rows
    // keep their old values.
    const Row r = OptionRow(db, key);
    if (r.isEmpty())
        db.exec(QStringLiteral("INSERT INTO options (OptDesc, OptVal, OptAmt) VALUES (?, ?, ?)"),
                {key, EmptyIfNull(value), EmptyIfNull(amount)});
    else
        db.exec(QStringLiteral("UPDATE options SET OptVal = ?, OptAmt = ? WHERE rowid = ?"),
                {EmptyIfNull(value), EmptyIfNull(amount), r.value(0)});
}

bool SetOption(const QString& key, const QString& value, const QString& amount) {
    WriteOption(run().cnData, key, value, amount);
    // Always returns true; it has no failure result of its own.
    return true;
}

bool GetOption(const QString& key, QString& value, QString& amount) {
    const Row r = OptionRow(run().cnData, key);
    if (r.isEmpty()) {
        value.clear();
        amount.clear();
        return true;
    }
    // Read by position in kOptionRow's select list: 1 is OptVal, 2 is OptAmt.
    if (!r.value(1).isNull()) value = r.value(1).toString();
    if (!r.value(2).isNull()) amount = r.value(2).toString();
    return true;
}

QString ReadPref(const Database& db, const QString& key) {
    const Row r = db.first(kPrefRow, {key});
    return r.isEmpty() ? QString() : text(r, QStringLiteral("Prefval1"));
}

QString GetPref(const QString& key) { return ReadPref(run().cnData, key); }

void WritePref(Database& db, const QString& key, const QString& value) {
    const QString v = EmptyIfNull(value.left(kPrefWidth));
    const Row r = db.first(kPrefRow, {key});
    if (r.isEmpty())
        db.exec(QStringLiteral("INSERT INTO Pref (Pref, Prefval1) VALUES (?, ?)"), {key, v});
    else
        db.exec(QStringLiteral("UPDATE Pref SET Prefval1 = ? WHERE rowid = ?"), {v, r.value(0)});
}

bool SetPref(const QString& key, const QString& value) {
    WritePref(run().cnData, key, value);
    return true;
}

bool SelectPrinter(const QString& key) {
    const Row r = OptionRow(run().cnData, key);
    if (r.isEmpty()) return false;
    // The match ignores case: an option value "office laser" selects a printer listed as "Office
    // Laser", and the printer's own spelling is what gets passed on.
    const QString wanted = text(r, QStringLiteral("OptVal")).toUpper();
    if (wanted.isEmpty()) return false;
    for (const QString& p : run().printers->printers()) {
        if (p.toUpper() == wanted) {
            run().printers->setCurrentPrinter(p);
            return true;
        }
    }
    return false;
}

QString GetPrinterName(const QString& key) {
    const Row r = OptionRow(run().cnData, key);
    // Only a missing key falls back to the current printer; a present key with an empty value
    // returns "".
    if (r.isEmpty()) return run().printers->currentPrinter();
    return text(r, QStringLiteral("OptVal")).trimmed();
}

QString OptionValue(const QString& key) {
    QString v, a;
    GetOption(key, v, a);
    return v;
}

QString OptionAmount(const QString& key) {
    QString v, a;
    GetOption(key, v, a);
    return a;
}

// ---------------------------------------------------------------- window positions

namespace {
QString positionKey(const QString& tag, QChar part) {
    // Tag "Main" with part 'L' on computer PC1 for user user1 gives "WP_PC1_user1_MainL".
    return QStringLiteral("WP_") + run().sComputerName + '_' + run().sWinUser + '_' + tag + part;
}

// A stored position value as a whole number; 0 when it is not one.
qint64 wholeNumber(const QString& text) {
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    // Values outside int's range become 0 before rounding, which the int casts in PlaceWindow rely
    // on.
    if (!ok || d > 2147483647.0 || d < -2147483648.0) return 0;
    return RoundHalfEven(d);
}
}  // namespace

WindowPosition ReadWindowPosition(const QString& tag) {
    WindowPosition p;
    p.left = wholeNumber(GetPref(positionKey(tag, 'L')));
    p.top = wholeNumber(GetPref(positionKey(tag, 'T')));
    p.width = wholeNumber(GetPref(positionKey(tag, 'W')));
    p.height = wholeNumber(GetPref(positionKey(tag, 'H')));
    return p;
}

// A window never stored reads as four zeros, whose sum() is 0.
void PlaceWindow(QWidget* w, const WindowPosition& p) {
    w->move(Screen::point(int(p.left), int(p.top)));
    w->resize(Screen::size(int(p.width), int(p.height)));
}

void StoreWindowPosition(const QWidget* w, const QString& tag) {
    // Four separate Pref writes; each stores whole twips from the window's current pixel geometry.
    SetPref(positionKey(tag, 'L'), QString::number(Screen::twips(w->x())));
    SetPref(positionKey(tag, 'T'), QString::number(Screen::twips(w->y())));
    SetPref(positionKey(tag, 'W'), QString::number(Screen::twips(w->width())));
    SetPref(positionKey(tag, 'H'), QString::number(Screen::twips(w->height())));
}

}  // namespace orv
