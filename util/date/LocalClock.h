#pragma once

#include <ctime>

namespace olva::util {

// Source of the current local time for the date and time classes. Tests install their own.
class LocalClock {
public:
    virtual ~LocalClock();
    // The broken-down local time of the current second.
    virtual std::tm localTime() const;
    // The millisecond part of the current time, from a reading of its own.
    virtual int millisecond() const;
};

// The installed clock; the system clock unless a test installed another.
const LocalClock& localClock();

// Installs a clock that must outlive its use (null restores the system clock); returns the
// previously installed one, null for the system clock.
const LocalClock* setLocalClock(const LocalClock* clock);

}  // namespace olva::util
