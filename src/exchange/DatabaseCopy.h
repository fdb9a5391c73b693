#pragma once
// A copy of a database file that stays sound while other workstations write
// to it: SQLite's online backup reads one consistent state of the source
// into a temporary file beside the target, which then takes the target's
// name. No connection of the program needs to close.
#include <QString>

namespace orv {

// False with the reason in `error` when the copy could not be made; the
// target is then left as it was.
bool CopyDatabaseFile(const QString& source, const QString& target, QString* error = nullptr,
                      int busyTimeoutMs = 10000);

}  // namespace orv
