#pragma once
// A step of a window's load or close that fails in the database is passed
// over; the next step runs.
#include "platform/Database.h"

namespace orv {

template <class F> void SkipFailedStep(F&& f) {
    try {
        f();
    } catch (const DbError&) {
    }
}

}  // namespace orv
