#pragma once
// The payoff run: every charging customer's unpaid documents paid from its
// balance, with a dated log in the data folder's `logs`.
#include <QDateTime>
#include <QString>

#include "core/BatchLog.h"

namespace orv {

// The log of the run's day: "<data folder>/logs/Payoff Log mm-dd-yyyy.txt".
QString PayoffLogPath(const QString& dataPath, const QDate& day);

// Runs on the run's connection and data folder. False when a customer
// could not be paid (logged as "> Error: ") or the log could not be written.
bool RunPayoffBatch();

}  // namespace orv
