#include "Busy.h"

#include <QApplication>

#include "RunContext.h"

namespace orv {

QString DataFolderBusyText() {
    return QStringLiteral("The data folder is busy at another workstation, which is writing to the database "
                          "at this moment.\r\n\r\nRetry tries again. Cancel leaves it for now; nothing of it "
                          "has been saved.");
}

bool AskRetryWhenBusy(QWidget* parent) {
    return MsgBox(DataFolderBusyText(), MsgButtons::RetryCancel, MsgIcon::Exclamation, kAppTitle, parent) ==
           MsgResult::Retry;
}

bool RetryWhileBusy(QWidget* parent, const std::function<void()>& work) {
    for (;;) {
        try {
            BusyPointer busy;
            work();
            return true;
        } catch (const DbError& e) {
            if (e.kind() != DbError::Kind::Busy) throw;
        }
        if (!AskRetryWhenBusy(parent)) return false;
    }
}

BusyPointer::BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }

BusyPointer::~BusyPointer() { end(); }

void BusyPointer::end() {
    if (on_) QApplication::restoreOverrideCursor();
    on_ = false;
}

}  // namespace orv
