#pragma once
// The instrument codes the instrument box accepts: the Instrument column of
// the instrument table, compared as the database compares the column.
#include <QString>

namespace orv {

class Database;

inline const QString kUnknownInstrumentMessage = QStringLiteral("Please Enter a Valid Instrument Type");

// True when a row of the instrument table holds `code`. Throws DbError.
bool InstrumentListed(Database& db, const QString& code);

}  // namespace orv
