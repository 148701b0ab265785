/*
 * Supplies local time and milliseconds through a replaceable clock: localClock returns the one
 * installed by setLocalClock, or the system clock while the pointer is null. The pointer is not
 * owned, so an installed clock must outlive its use.
 */
#include "util/date/LocalClock.h"

#include <atomic>
#include <chrono>

namespace olva::util {

namespace {

std::atomic<const LocalClock*> installedClock{nullptr};

}  // namespace

LocalClock::~LocalClock() = default;

std::tm LocalClock::localTime() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

int LocalClock::millisecond() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000);
}

const LocalClock& localClock() {
    static const LocalClock systemClock;
    const LocalClock* installed = installedClock.load();
    return installed ? *installed : systemClock;
}

// Returns the previously installed pointer, so a caller can put it back later.
const LocalClock* setLocalClock(const LocalClock* clock) { return installedClock.exchange(clock); }

}  // namespace olva::util
