#pragma once

#include <cstdint>

namespace olva::util {

// Seconds and microseconds since 1970-01-01 00:00 UTC; the microseconds lie in 0 to 999,999.
struct UnixTime {
    std::int64_t seconds;
    std::int64_t microseconds;
};

// The local time-zone setting of the run-time library.
struct TimeZoneSetting {
    int minutesWest;      // minutes west of UTC
    int daylightSaving;   // non-zero when the zone has daylight-saving rules
};

// System time in 100-nanosecond units since 1601-01-01 00:00 UTC.
constexpr std::int64_t FILE_TIME_OF_UNIX_EPOCH = 116444736000000000;

// The current time; fills the zone setting when one is given (the setting is read once).
UnixTime getTimeOfDay(TimeZoneSetting* zone = nullptr);

// The time of a system time value; values before 1970 give negative seconds.
UnixTime fileTimeToUnixTime(std::uint64_t fileTime);

}  // namespace olva::util
