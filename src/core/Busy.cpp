/*
 * Carries out the busy-database handling. A retry loop reruns the work under an hourglass and asks
 * the clerk after each busy failure. When unattended, it retries a fixed count instead and then
 * throws a busy DbError carrying LockedDatabaseText's summary. RetryWhileBusyOrFail turns a cancel
 * into that same kind of error.
 */
#include "Busy.h"

#include <QApplication>
#include <QFileInfo>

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
    for (int tries = 1;; ++tries) {
        try {
            // Made inside the try, so the hourglass ends before the clerk is asked or the error
            // leaves.
            BusyPointer busy;
            work();
            return true;
        } catch (const DbError& e) {
            if (e.kind() != DbError::Kind::Busy) throw;
            const RunContext& r = run();
            if (r.unattended) {
                // With kUnattendedBusyTries at 3, tries 1 and 2 continue; the third throws and
                // reports 3 tries.
                if (tries < kUnattendedBusyTries) continue;
                throw DbError(e.number(), LockedDatabaseText(r.cnData.fileName(), tries, r.busyWaitMs, e.description()),
                              DbError::Kind::Busy);
            }
        }
        if (!AskRetryWhenBusy(parent)) return false;
    }
}

void RetryWhileBusyOrFail(QWidget* parent, const std::function<void()>& work) {
    if (!RetryWhileBusy(parent, work))
        throw DbError(5, QStringLiteral("Left while the data folder was busy at another workstation."),
                      DbError::Kind::Busy);
}

QString LockedDatabaseText(const QString& databaseFile, int tries, int waitMs, const QString& detail) {
    const QString name = databaseFile.isEmpty() ? QStringLiteral("the database") : QFileInfo(databaseFile).fileName();
    // A wait of 10000 ms reads as "10 s"; 2500 reads as "2500 ms".
    const QString wait = waitMs % 1000 == 0 ? QStringLiteral("%1 s").arg(waitMs / 1000)
                                            : QStringLiteral("%1 ms").arg(waitMs);
    return QStringLiteral("%1 stayed locked by another workstation: tried %2 times, waiting %3 for the lock each "
                          "time (%4).")
        .arg(name)
        .arg(tries)
        .arg(wait, detail);
}

BusyPointer::BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }

BusyPointer::~BusyPointer() { end(); }

void BusyPointer::end() {
    // on_ lets end() run more than once: an early end and the destructor restore the cursor only
    // once.
    if (on_) QApplication::restoreOverrideCursor();
    on_ = false;
}

}  // namespace orv
