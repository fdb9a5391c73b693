#pragma once
// The office's settings stores of the main database: options (two values
// per key) and Pref (one value per key), and the printers chosen by option.
#include <QString>

#include "platform/Database.h"

namespace orv {

bool SetOption(const QString& key, const QString& value, const QString& amount);
// value and amount receive OptVal and OptAmt; a Null column leaves its
// output as it was; no row empties both.
bool GetOption(const QString& key, QString& value, QString& amount);
QString GetPref(const QString& key);
bool SetPref(const QString& key, const QString& value);
bool SelectPrinter(const QString& key);
QString GetPrinterName(const QString& key);

// The options row of a key (columns rowid, OptVal, OptAmt): where a key has
// two rows the oldest answers. An empty record when the key has no row.
Row OptionRow(const Database& db, const QString& key);

// Convenience readers used throughout the program.
QString OptionValue(const QString& key);    // OptVal, "" when missing
QString OptionAmount(const QString& key);   // OptAmt, "" when missing

}  // namespace orv
