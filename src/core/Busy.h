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

// Runs `work` with the hourglass showing, again while the database is busy
// and the clerk answers Retry. False when the clerk cancelled; any other
// error goes to the caller.
bool RetryWhileBusy(QWidget* parent, const std::function<void()>& work);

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
