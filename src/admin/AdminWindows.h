#pragma once
// The supervisor's windows reach the rest of the program through the run's
// AppWindows; the program's main registers them at start.

namespace orv {

void RegisterAdminWindows();

}  // namespace orv
