#pragma once
// SQLite's busy handler waits for a lock by asking its file layer to sleep
// between tries. While a CountedSleeps lives, the file layer of connections
// opened after it was first made only adds up the sleeps asked of it and
// returns at once: a test tells how long a statement would have waited for
// another workstation's lock without waiting. Otherwise the layer sleeps.
#include <QtGlobal>

namespace orv::test {

class CountedSleeps {
public:
    // Puts the counting layer in place as the default file layer (once; it
    // stays for the rest of the process) and starts counting from zero.
    CountedSleeps();
    ~CountedSleeps();
    CountedSleeps(const CountedSleeps&) = delete;
    CountedSleeps& operator=(const CountedSleeps&) = delete;

    void restart();
    // The sleeps asked since the start or the last restart.
    qint64 milliseconds() const;
};

}  // namespace orv::test
