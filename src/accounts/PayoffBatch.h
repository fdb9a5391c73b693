#pragma once
// The payoff run: every charging customer's unpaid documents paid from its
// balance, with a dated log in the data folder's `logs`.
#include <QDateTime>
#include <QString>

#include "core/BatchLog.h"

namespace orv {

// The log of the run's day: "<data folder>/logs/Payoff Log mm-dd-yyyy.txt".
QString PayoffLogPath(const QString& dataPath, const QDate& day);

// Runs on the run's connection and data folder (opened here when closed).
// False when a customer could not be paid, or the database is refused
// (locked, damaged, another schema version: nothing paid), each logged as
// "> Error: ", or when the log could not be written: then the causes go to
// the standard error, and a log that cannot take its first lines stops the
// run before anything is read.
bool RunPayoffBatch();

}  // namespace orv
