#pragma once
// The payoff run: every charging customer's unpaid documents paid from its
// balance, with a dated log in the data folder's `logs`.
#include <QDateTime>
#include <QString>

namespace orv {

// The log of the run's day: "<data folder>/logs/Payoff Log mm-dd-yyyy.txt".
QString PayoffLogPath(const QString& dataPath, const QDate& day);
// A date and time in the general form: 6/14/2011 9:05:07 AM.
QString GeneralDateTime(const QDateTime& t);

// Runs on the run's connection and data folder. False when a customer
// could not be paid (logged as "> Error: ") or the log could not be written.
bool RunPayoffBatch();

}  // namespace orv
