/*
 * Runs an accounts step through RetryWhileBusy; a database error becomes an exclamation box over
 * the window and a false result.
 */
#include "AccountStep.h"

#include "core/Busy.h"
#include "core/RunContext.h"

namespace orv {

bool AccountStep(QWidget* window, const std::function<void()>& work) {
    try {
        return RetryWhileBusy(window, work);
    } catch (const DbError& e) {
        MsgBox(e.description(), MsgButtons::OK, MsgIcon::Exclamation, QString(), window);
        return false;
    }
}

}  // namespace orv
