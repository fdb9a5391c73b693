#pragma once
// A read or write of the accounts from a window.
#include <functional>

class QWidget;

namespace orv {

// Runs `work`; a database held by another workstation waits as the clerk
// decides (Retry, Cancel). False when the step was left or failed: the
// clerk is told why, and the step's transaction stored nothing.
bool AccountStep(QWidget* window, const std::function<void()>& work);

}  // namespace orv
