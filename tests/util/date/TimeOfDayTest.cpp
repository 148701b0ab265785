/*
 * Checks the conversion of 100-nanosecond ticks counted from 1601 into Unix seconds and
 * microseconds, and brackets the current time between two readings of the system clock.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "util/date/TimeOfDay.h"

using namespace olva::util;

TEST(TimeOfDay, FileTimeToUnixTime) {
    const struct {
        std::uint64_t fileTime;
        std::int64_t seconds;
        std::int64_t microseconds;
    } cases[] = {
        {FILE_TIME_OF_UNIX_EPOCH, 0, 0},
        {FILE_TIME_OF_UNIX_EPOCH + 15000000, 1, 500000},
        {FILE_TIME_OF_UNIX_EPOCH + 9, 0, 0},  // below one microsecond
        {1640995200ULL * 10000000 + FILE_TIME_OF_UNIX_EPOCH + 1230, 1640995200, 123},  // 2022-01-01 UTC
        {FILE_TIME_OF_UNIX_EPOCH - 10, -1, 999999},
        {0, -11644473600, 0},  // 1601-01-01
    };
    // Ten ticks are one microsecond, so 15000000 ticks are 1.5 seconds. Before 1970 the seconds
    // round down to keep the microseconds positive: 10 ticks early is -1 second and 999999
    // microseconds.
    for (const auto& c : cases) {
        const UnixTime t = fileTimeToUnixTime(c.fileTime);
        EXPECT_EQ(t.seconds, c.seconds) << c.fileTime;
        EXPECT_EQ(t.microseconds, c.microseconds) << c.fileTime;
    }
}

TEST(TimeOfDay, NowFromTheSystemClock) {
    const std::time_t before = std::time(nullptr);
    // 9999 lies outside the values accepted below, so the call has to write both fields.
    TimeZoneSetting zone{9999, 9999};
    const UnixTime now = getTimeOfDay(&zone);
    const std::time_t after = std::time(nullptr);
    EXPECT_GE(now.seconds, before);
    EXPECT_LE(now.seconds, after);
    EXPECT_GE(now.microseconds, 0);
    EXPECT_LT(now.microseconds, 1000000);
    EXPECT_LE(zone.minutesWest < 0 ? -zone.minutesWest : zone.minutesWest, 14 * 60);
    EXPECT_TRUE(zone.daylightSaving == 0 || zone.daylightSaving == 1);
    EXPECT_GE(getTimeOfDay().seconds, now.seconds);
}
