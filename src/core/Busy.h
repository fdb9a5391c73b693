#pragma once
// A database that another workstation holds longer than the wait: the
// clerk is told that the data folder is busy and chooses to try again or to
// leave the command, which then writes nothing. It never ends the program
// and is never reported as another error.
#include <QString>
#include <functional>

class QWidget;

namespace orv {

// The text of the message (with the buttons Retry and Cancel).
QString DataFolderBusyText();

// Asks the clerk; true for Retry.
bool AskRetryWhenBusy(QWidget* parent);

// How often a run that no one watches tries work that meets a busy
// database (each try waits RunContext::busyWaitMs for the lock) before it
// gives up.
inline constexpr int kUnattendedBusyTries = 3;

// Runs `work` with the hourglass showing, again while the database is busy
// and the clerk answers Retry. False when the clerk cancelled; any other
// error goes to the caller. In a run that no one watches nobody is asked:
// the work is tried kUnattendedBusyTries times, then a busy DbError that
// names the locked database (LockedDatabaseText) goes to the caller.
bool RetryWhileBusy(QWidget* parent, const std::function<void()>& work);

// As RetryWhileBusy, for work that must either be done or fail: a Cancel
// is thrown as a busy DbError.
void RetryWhileBusyOrFail(QWidget* parent, const std::function<void()>& work);

// The database stayed locked through every try of a run that no one
// watches: which file, how often and how long it was waited for, and the
// database's own words.
QString LockedDatabaseText(const QString& databaseFile, int tries, int waitMs, const QString& detail);

// The hourglass while a command waits for the database; every way out of
// the command ends it.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    void end();

private:
    bool on_ = true;
};

}  // namespace orv
