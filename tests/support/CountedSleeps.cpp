/*
 * Puts a copy of SQLite's default file layer in place as the new default, the same except for its
 * sleep call; a shared flag then decides whether each sleep is taken or only added to a
 * microsecond total.
 */
#include "CountedSleeps.h"

#include <atomic>
#include <sqlite3.h>

namespace orv::test {

namespace {

std::atomic<bool> counting{false};
std::atomic<qint64> askedMicroseconds{0};

sqlite3_vfs* plainLayer = nullptr;
sqlite3_vfs countingLayer{};

int sleepOrCount(sqlite3_vfs*, int microseconds) {
    // Outside a CountedSleeps the call goes to the layer that was the default before the copy was
    // registered.
    if (!counting) return plainLayer->xSleep(plainLayer, microseconds);
    askedMicroseconds += microseconds;
    return microseconds;
}

void install() {
    // Installs once only: a later call would find the counting layer as the default and lose the
    // plain one.
    if (plainLayer) return;
    plainLayer = sqlite3_vfs_find(nullptr);
    countingLayer = *plainLayer;
    countingLayer.zName = "orv-counted-sleeps";
    countingLayer.xSleep = &sleepOrCount;
    sqlite3_vfs_register(&countingLayer, 1);
}

}  // namespace

CountedSleeps::CountedSleeps() {
    install();
    restart();
    counting = true;
}

CountedSleeps::~CountedSleeps() { counting = false; }

void CountedSleeps::restart() { askedMicroseconds = 0; }

qint64 CountedSleeps::milliseconds() const { return askedMicroseconds / 1000; }

}  // namespace orv::test
