/*
 * Reads the system clock as seconds and microseconds since 1970, passing through 100-nanosecond
 * file time so that both public functions share one conversion.
 */
#include "util/date/TimeOfDay.h"

#include <chrono>
#include <ctime>

namespace olva::util {

namespace {

constexpr std::int64_t MICROSECONDS_PER_SECOND = 1000000;

const TimeZoneSetting& zoneSetting() {
    static const TimeZoneSetting setting = [] {
        ::tzset();
        return TimeZoneSetting{static_cast<int>(::timezone / 60), ::daylight};
    }();
    return setting;
}

}  // namespace

UnixTime getTimeOfDay(TimeZoneSetting* zone) {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const std::int64_t ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(
                                   sinceEpoch)
                                   .count();
    if (zone) *zone = zoneSetting();
    return fileTimeToUnixTime(std::uint64_t(ticks + FILE_TIME_OF_UNIX_EPOCH));
}

UnixTime fileTimeToUnixTime(std::uint64_t fileTime) {
    // Signed arithmetic, so that a value before 1970 does not wrap around.
    const std::int64_t microseconds = (std::int64_t(fileTime) - FILE_TIME_OF_UNIX_EPOCH) / 10;
    std::int64_t seconds = microseconds / MICROSECONDS_PER_SECOND;
    std::int64_t rest = microseconds % MICROSECONDS_PER_SECOND;
    // Division truncates toward zero, so one microsecond before 1970 gives 0 and -1; borrowing a
    // second turns this into -1 and 999,999.
    if (rest < 0) {
        rest += MICROSECONDS_PER_SECOND;
        --seconds;
    }
    return UnixTime{seconds, rest};
}

}  // namespace olva::util
