#pragma once
// The program itself started by a test.
#include <QString>

#include "TestRun.h"

namespace orv::test {

// Starts the program in the run's data folder with one command-line switch
// and no display at all (the run's main database closed meanwhile); gives
// its exit status (-1 when it crashed or did not end) and puts what it
// wrote to stderr into `err`.
int RunProgramWithoutDisplay(TestRun& t, const QString& commandSwitch, QString* err);

}  // namespace orv::test
