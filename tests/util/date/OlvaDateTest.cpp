/*
 * Checks a date with time of day down to the millisecond: reading the clock, comparing, moving,
 * formatting and parsing. The current time comes from a replaceable clock, so a scripted one can
 * make "now" predictable. Comparison and difference work on one count of milliseconds, while
 * setters and getters work on the single fields. Most tests build a date from seven values and
 * compare the formatted text of all fields, so a change in an unexpected field is noticed.
 */
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <boost/numeric/conversion/cast.hpp>
#include <vector>

#include "util/date/LocalClock.h"
#include "util/date/OlvaDate.h"

using olva::util::OlvaDate;

namespace {

// The default constructor reads the clock, so each of the seven fields has to be overwritten; one
// left out would carry the current time into the test. Values are passed on unchecked, and some
// tests rely on that, for example with 1000 milliseconds.
OlvaDate at(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    OlvaDate date;
    date.setYear(year);
    date.setMonth(month);
    date.setDay(day);
    date.setHour(hour);
    date.setMinute(minute);
    date.setSecond(second);
    date.setMillisecond(millisecond);
    return date;
}

std::string full(const OlvaDate& date) { return date.format("%Y-%m-%d %H:%M:%S.%X"); }

// Hands out its readings in turn and records which were asked for.
class ScriptedClock : public olva::util::LocalClock {
public:
    explicit ScriptedClock(std::vector<std::tm> readings, int millisecond)
        : readings_(std::move(readings)), millisecond_(millisecond) {}
    // The index wraps around, so with two readings the third call gets the first one again. The
    // counters are mutable because the clock interface is const.
    std::tm localTime() const override { return readings_.at(next_++ % readings_.size()); }
    int millisecond() const override {
        ++millisecondReads_;
        return millisecond_;
    }
    mutable std::size_t next_ = 0;
    mutable int millisecondReads_ = 0;

private:
    std::vector<std::tm> readings_;
    int millisecond_;
};

// std::tm counts years from 1900 and months from 0, so December 2022 is stored as 122 and 11.
std::tm reading(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// Installs a clock for the length of a scope and puts the previous one back in the destructor,
// also when a test returns early. It keeps no copy of the clock, so it must be declared after the
// clock and is then destroyed before it.
class ClockScope {
public:
    explicit ClockScope(const olva::util::LocalClock& clock) : previous_(olva::util::setLocalClock(&clock)) {}
    ~ClockScope() { olva::util::setLocalClock(previous_); }

private:
    const olva::util::LocalClock* previous_;
};

}  // namespace

TEST(OlvaDate, NowReadsTheTimeFirstAndTheDateSecond) {
    // The readings straddle midnight: each part takes its own.
    const ScriptedClock clock({reading(2022, 12, 31, 23, 59, 59), reading(2023, 1, 1, 0, 0, 0)}, 250);
    ClockScope scope(clock);
    const OlvaDate now;
    // The time 23:59:59 comes from the first reading and the date 2023-01-01 from the second,
    // which gives a moment that neither reading holds.
    EXPECT_EQ(full(now), "2023-01-01 23:59:59.250");
    EXPECT_EQ(clock.next_, 2u);
    EXPECT_EQ(clock.millisecondReads_, 1);

    // The clock is asked a third and a fourth time from here on: the date takes the first reading
    // again and the time of day the second.
    const olva::util::SimpleDate today;
    EXPECT_EQ(today.toString(), "31.12.2022");
    const olva::util::SimpleTime timeOfDay;
    EXPECT_EQ(timeOfDay.format("%T.%X"), "00:00:00.250");
}

TEST(OlvaDate, SystemClockGivesAPlausibleNow) {
    const OlvaDate now;
    EXPECT_GE(now.getYear(), 2020);
    EXPECT_GE(now.getMonth(), 1);
    EXPECT_LE(now.getMonth(), 12);
    EXPECT_GE(now.getMillisecond(), 0);
    EXPECT_LT(now.getMillisecond(), 1000);
}

TEST(OlvaDate, TimestampAndComparisons) {
    const OlvaDate a = at(2000, 1, 1, 0, 0, 0, 1);
    // 730120 is the day number of 1 January 2000, counted with 1 January of the year 1 as day 1.
    // It is multiplied by the 86400000 milliseconds of a day.
    EXPECT_EQ(a.timestamp(), 730120LL * 86400000 + 1);
    const OlvaDate b = at(1999, 12, 31, 23, 59, 59, 999);
    EXPECT_TRUE(b < a && b <= a && a > b && a >= b && a != b);
    // Equality compares the timestamps, so 1000 milliseconds equal one second although the fields
    // differ.
    EXPECT_TRUE(at(2000, 1, 1, 0, 0, 0, 1000) == at(2000, 1, 1, 0, 0, 1, 0));
    const OlvaDate copy(a);
    EXPECT_EQ(full(copy), full(a));
}

TEST(OlvaDate, Difference) {
    const OlvaDate newYear = at(2022, 1, 1, 0, 0, 0, 0);
    const OlvaDate justBefore = at(2021, 12, 31, 23, 59, 59, 500);
    // Year, month, day and time all differ here, yet the span is 500 milliseconds, because it is
    // split from the total and not taken field by field.
    const OlvaDate::TimeSpan forward = newYear.difference(justBefore);
    EXPECT_TRUE(forward.positive);
    EXPECT_EQ(forward.days, 0);
    EXPECT_EQ(forward.hours, 0);
    EXPECT_EQ(forward.minutes, 0);
    EXPECT_EQ(forward.seconds, 0);
    EXPECT_EQ(forward.milliseconds, 500);
    const OlvaDate::TimeSpan backward = justBefore.difference(newYear);
    // The direction is in the flag alone; the parts stay positive in both directions. Equal dates
    // count as positive, as checked further down.
    EXPECT_FALSE(backward.positive);
    EXPECT_EQ(backward.milliseconds, 500);

    const OlvaDate::TimeSpan span = at(2022, 3, 4, 5, 6, 7, 8).difference(at(2022, 3, 1, 1, 1, 1, 1));
    EXPECT_TRUE(span.positive);
    EXPECT_EQ(span.days, 3);
    EXPECT_EQ(span.hours, 4);
    EXPECT_EQ(span.minutes, 5);
    EXPECT_EQ(span.seconds, 6);
    EXPECT_EQ(span.milliseconds, 7);
    EXPECT_TRUE(newYear.difference(newYear).positive);

    // The distance is about 3.65 billion days, more than a 32-bit int holds, so the checked
    // conversion throws instead of wrapping.
    EXPECT_THROW(at(9999999, 1, 1, 0, 0, 0, 0).difference(at(1, 1, 1, 0, 0, 0, 0)), boost::numeric::bad_numeric_cast);
}

TEST(OlvaDate, MovingByDaysKeepsTheTime) {
    OlvaDate date = at(2024, 2, 28, 13, 14, 15, 16);
    EXPECT_EQ(full(date + 1), "2024-02-29 13:14:15.016");
    // 28 February is day 31 + 28 = 59 of the year, so going back 59 days lands on the last day of
    // the year before.
    EXPECT_EQ(full(date - 59), "2023-12-31 13:14:15.016");
    date += 2;
    EXPECT_EQ(full(date), "2024-03-01 13:14:15.016");
    date -= 2;
    EXPECT_EQ(full(date), "2024-02-28 13:14:15.016");
}

TEST(OlvaDate, AddAndSubtractSevenValues) {
    // The carried day joins the day of the triple (1, 1, 0), whose day number is then 1.
    OlvaDate date = at(2022, 12, 31, 23, 30, 0, 0);
    // 23:30 plus one hour gives 00:30 and carries one day. The triple thus turns from (1, 1, 0)
    // into (1, 1, 1), and the date moves by one day. A caller who wants to add n days and no more
    // passes (1, 1, n), as the next call does with 10.
    date.add(1, 1, 0, 1, 0, 0, 0);
    EXPECT_EQ(full(date), "2023-01-01 00:30:00.000");
    date.add(1, 1, 10, 0, 0, 0, 0);
    EXPECT_EQ(full(date), "2023-01-11 00:30:00.000");
    date.subtract(1, 1, 10, 0, 30, 0, 0);
    EXPECT_EQ(full(date), "2023-01-01 00:00:00.000");
    // The date triple (0, 0, 0) has the day number -365.
    date.add(0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(full(date), "2022-01-01 00:00:00.000");
}

TEST(OlvaDate, FormatAndText) {
    const OlvaDate date = at(2022, 12, 31, 23, 58, 58, 7);
    EXPECT_EQ(date.format("%d.%m.%Y"), "31.12.2022");
    EXPECT_EQ(date.format("%H:%M:%S"), "23:58:58");
    EXPECT_EQ(date.format("%c"), "23:58:58 31.12.2022");
    // Some letters differ from strftime: %e is the month and %X the milliseconds with three
    // digits.
    EXPECT_EQ(date.format("%e/%y %X %D"), "12/22 007 31.12.22");
    EXPECT_EQ(date.toString(), "23:58:58 31.12.2022");
}

TEST(OlvaDate, ConstructFromText) {
    EXPECT_EQ(full(OlvaDate("31.12.2022 23:58:58")), "2022-12-31 23:58:58.000");
    // A missing time of day means midnight, not the current time.
    EXPECT_EQ(full(OlvaDate("1.2.2022")), "2022-02-01 00:00:00.000");
    EXPECT_THROW(OlvaDate("31.12.2022 23:xx:58"), boost::bad_lexical_cast);
    // The date has to come first; the same parts in reverse order fail in the number conversion.
    EXPECT_THROW(OlvaDate("23:58:58 31.12.2022"), boost::bad_lexical_cast);
}

TEST(OlvaDate, ParseCompact) {
    OlvaDate date = at(2000, 1, 2, 3, 4, 5, 6);
    EXPECT_TRUE(OlvaDate::parseCompact("20221231235858", date));
    // The digits run from year to second. The milliseconds cannot be given, so the old value 6 is
    // reset to 0.
    EXPECT_EQ(full(date), "2022-12-31 23:58:58.000");
    EXPECT_EQ(date.format("%d.%m.%Y %H:%M:%S"), "31.12.2022 23:58:58");

    for (const char* empty : {"", "   "}) {
        OlvaDate kept = at(2000, 1, 2, 3, 4, 5, 6);
        // Empty or blank text returns false and leaves the date as it was, so a caller can keep a
        // default in it.
        EXPECT_FALSE(OlvaDate::parseCompact(empty, kept)) << '"' << empty << '"';
        EXPECT_EQ(full(kept), "2000-01-02 03:04:05.006");
    }

    // Parts missing at the end become 0, the month and day included, so a true result does not
    // promise a calendar date. Digits after the fourteenth are ignored: the trailing 99 changes
    // nothing.
    const struct {
        const char* text;
        int year, month, day, hour, minute, second;
    } partial[] = {
        {"2022", 2022, 0, 0, 0, 0, 0},
        {"202212", 2022, 12, 0, 0, 0, 0},
        {"2022123123", 2022, 12, 31, 23, 0, 0},
        {"2022123123585899", 2022, 12, 31, 23, 58, 58},
    };
    for (const auto& c : partial) {
        OlvaDate d = at(2000, 1, 2, 3, 4, 5, 6);
        EXPECT_TRUE(OlvaDate::parseCompact(c.text, d)) << c.text;
        EXPECT_EQ(d.getYear(), c.year) << c.text;
        EXPECT_EQ(d.getMonth(), c.month) << c.text;
        EXPECT_EQ(d.getDay(), c.day) << c.text;
        EXPECT_EQ(d.getHour(), c.hour) << c.text;
        EXPECT_EQ(d.getMinute(), c.minute) << c.text;
        EXPECT_EQ(d.getSecond(), c.second) << c.text;
        EXPECT_EQ(d.getMillisecond(), 0) << c.text;
    }
}
