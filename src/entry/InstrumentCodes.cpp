/*
 * Answers whether an instrument code appears in the instrument table's Instrument column.
 */
#include "InstrumentCodes.h"

#include "platform/Database.h"

namespace orv {

bool InstrumentListed(Database& db, const QString& code) {
    return !db.first(QStringLiteral("SELECT Instrument FROM instrument WHERE Instrument = ? LIMIT 1"), {code}).isEmpty();
}

}  // namespace orv
