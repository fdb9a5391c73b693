#pragma once
// Every feature folder's windows and batch runs connected to the run in
// force: the program's main does it before the start, and the tests that
// drive the whole program do it the same way, so that each command of a
// window reaches the real window it opens.

namespace orv {

void RegisterProgramWindows();

}  // namespace orv
