#pragma once
// The office's settings stores of the main database: options (two values
// per key) and Pref (one value per key), and the printers chosen by option.
#include <QString>

#include "platform/Database.h"

class QWidget;

namespace orv {

bool SetOption(const QString& key, const QString& value, const QString& amount);
// value and amount receive OptVal and OptAmt; a Null column leaves its
// output as it was; no row empties both.
bool GetOption(const QString& key, QString& value, QString& amount);
QString GetPref(const QString& key);
bool SetPref(const QString& key, const QString& value);
bool SelectPrinter(const QString& key);
QString GetPrinterName(const QString& key);

// The same writes on a given connection (inside a caller's transaction):
// the key's oldest row is written, a missing key is added; a Pref value is
// cut to its first 200 characters.
void WriteOption(Database& db, const QString& key, const QString& value, const QString& amount);
void WritePref(Database& db, const QString& key, const QString& value);
// The Pref value of a key on a given connection, "" when missing.
QString ReadPref(const Database& db, const QString& key);

// The options row of a key (columns rowid, OptVal, OptAmt): where a key has
// two rows the oldest answers. An empty record when the key has no row.
Row OptionRow(const Database& db, const QString& key);

// Convenience readers used throughout the program.
QString OptionValue(const QString& key);    // OptVal, "" when missing
QString OptionAmount(const QString& key);   // OptAmt, "" when missing

// A window's place kept in Pref under "WP_" + computer + "_" + user + "_" +
// `tag` + L, T, W and H, in twips (platform/Screen's measure).
struct WindowPosition {
    qint64 left = 0, top = 0, width = 0, height = 0;
    qint64 sum() const { return left + top + width + height; }
};
// Each part 0 when its stored value is not a whole number.
WindowPosition ReadWindowPosition(const QString& tag);
void PlaceWindow(QWidget* w, const WindowPosition& p);
void StoreWindowPosition(const QWidget* w, const QString& tag);

}  // namespace orv
