/*
 * Checks SimpleTime as a count of milliseconds within a day. Adding and subtracting return whole
 * days and leave the remainder in the object, while the operators give just the remainder. Fields
 * are kept as given, so a component out of range loses its weight only when the count is formed.
 * Most results are read back through format, with hmsx showing all four fields.
 */
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>

#include "util/date/SimpleTime.h"

using olva::util::SimpleTime;

namespace {

std::string hmsx(const SimpleTime& t) { return t.format("%H:%M:%S.%X"); }

}  // namespace

TEST(SimpleTime, MillisecondsOfTheDay) {
    const struct {
        SimpleTime time;
        std::int64_t milliseconds;
        int seconds;
    } cases[] = {
        {{0, 0, 0, 0}, 0, 0},
        {{23, 59, 59, 999}, 86399999, 86399},
        {{1, 2, 3, 4}, 3723004, 3723},
        {{24, 60, 60, 5}, 5, 0},           // components beyond their range count as 0
        {{-1, -1, -1, 7}, 7, 0},           // so do negative ones
        {{0, 0, 0, 1500}, 1500, 0},        // the millisecond counts as it is
    };
    // 1:02:03.004 is 3600000 + 120000 + 3000 + 4 = 3723004 milliseconds, and the seconds drop the
    // last three digits.
    for (const auto& c : cases) {
        EXPECT_EQ(c.time.millisecondsOfDay(), c.milliseconds);
        EXPECT_EQ(c.time.secondsOfDay(), c.seconds);
    }
}

TEST(SimpleTime, AddCarriesWholeDays) {
    SimpleTime t(23, 30, 0, 0);
    EXPECT_EQ(t.add(1, 0, 0, 0), 1);
    EXPECT_EQ(hmsx(t), "00:30:00.000");
    EXPECT_EQ(t.add(25, 0, 0, 0), 0);  // an hour of 24 or more adds nothing
    EXPECT_EQ(hmsx(t), "00:30:00.000");
    // 59:59 and 1001 milliseconds make one hour and 1 millisecond, so the carry has to run from
    // the milliseconds up to the hour.
    EXPECT_EQ(t.add(0, 59, 59, 1001), 0);
    EXPECT_EQ(hmsx(t), "01:30:00.001");
    SimpleTime sum = SimpleTime(12, 0, 0, 0) + SimpleTime(13, 0, 0, 0);
    EXPECT_EQ(hmsx(sum), "01:00:00.000");
}

TEST(SimpleTime, SubtractLeavesTheDistance) {
    SimpleTime t(1, 0, 0, 0);
    // 1:00 minus 2:00 is -1 hour. The object keeps the size without the sign, and the return value
    // counts full days, so it is 0.
    EXPECT_EQ(t.subtract(2, 0, 0, 0), 0);
    EXPECT_EQ(hmsx(t), "01:00:00.000");
    SimpleTime u(10, 0, 0, 0);
    EXPECT_EQ(u.subtract(0, 30, 0, 0), 0);
    EXPECT_EQ(hmsx(u), "09:30:00.000");
    SimpleTime v(0, 0, 0, 0);
    // The day count does carry the sign: minus 2 days and 5 milliseconds returns -2 and leaves 5
    // milliseconds.
    EXPECT_EQ(v.subtract(0, 0, 0, 2 * 86400000 + 5), -2);
    EXPECT_EQ(hmsx(v), "00:00:00.005");
    SimpleTime w(0, 0, 0, 3 * 86400000);
    EXPECT_EQ(w.subtract(0, 0, 0, 0), 3);
    EXPECT_EQ(hmsx(SimpleTime(5, 0, 0, 0) - SimpleTime(2, 0, 0, 0)), "03:00:00.000");
}

TEST(SimpleTime, SetFromMillisecondsAndSeconds) {
    SimpleTime t(1, 2, 3, 4);
    t.setFromMilliseconds(86400000);
    EXPECT_EQ(hmsx(t), "00:00:00.000");
    t.setFromMilliseconds(-1);
    EXPECT_EQ(hmsx(t), "00:00:00.000");
    t.setFromMilliseconds(86399999);
    EXPECT_EQ(hmsx(t), "23:59:59.999");
    // The 999 milliseconds of the previous time must be cleared by a value in whole seconds.
    t.setFromSeconds(3723);
    EXPECT_EQ(hmsx(t), "01:02:03.000");
    t.setFromSeconds(86400);
    EXPECT_EQ(hmsx(t), "00:00:00.000");
}

TEST(SimpleTime, Comparisons) {
    const SimpleTime a(10, 0, 0, 0), b(10, 0, 0, 1);
    EXPECT_TRUE(a < b && a <= b && b > a && b >= a && a != b);
    EXPECT_TRUE(SimpleTime(0, 0, 1, 0) == SimpleTime(0, 0, 0, 1000));
}

TEST(SimpleTime, TwelveHourClock) {
    const struct {
        int hour;
        const char* hourText;
        const char* marker;
    } cases[] = {{0, "12", "pm"}, {1, "01", "am"}, {11, "11", "am"}, {12, "12", "am"}, {13, "01", "pm"}, {23, "11", "pm"}};
    for (const auto& c : cases) {
        const SimpleTime t(c.hour, 5, 6, 0);
        EXPECT_EQ(t.format("%I %p"), std::string(c.hourText) + " " + c.marker) << c.hour;
        EXPECT_EQ(t.format("%r"), std::string(c.hourText) + ":05:06 " + c.marker) << c.hour;
    }
}

TEST(SimpleTime, TextForms) {
    const SimpleTime t(9, 5, 7, 42);
    EXPECT_EQ(t.toString(), "09:05:07");
    const struct {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"%H:%M:%S", "09:05:07"}, {"%T", "09:05:07"}, {"%R", "09:05"}, {"%X", "042"}, {"%h %Z %", "%h %Z %"},
    };
    // Unknown letters and a lone % at the end are copied unchanged. %X is the millisecond padded
    // to three digits.
    for (const auto& c : cases) EXPECT_EQ(t.format(c.pattern), c.text) << c.pattern;
    // The hour is printed as stored, with the sign before the padded digits, although it would
    // count as 0 in the milliseconds.
    EXPECT_EQ(SimpleTime(-7, 0, 0, 0).toString(), "-07:00:00");
}

TEST(SimpleTime, Parse) {
    SimpleTime t(0, 0, 0, 9);
    t.parse("23:58:57");
    EXPECT_EQ(hmsx(t), "23:58:57.000");
    t.parse("5:06:07");
    EXPECT_EQ(hmsx(t), "05:06:07.000");
    t.parse("T123:04:05");  // only the last two characters before the minute are the hour
    EXPECT_EQ(hmsx(t), "23:04:05.000");
    // In 12:30:4x hour and minute are valid before the second fails, so the time may change only
    // after the last conversion.
    for (const char* bad : {"", "12:30", "aa:bb:cc", "12:30:4x"}) {
        EXPECT_THROW(t.parse(bad), boost::bad_lexical_cast) << bad;
        EXPECT_EQ(hmsx(t), "23:04:05.000") << bad;
    }
}
