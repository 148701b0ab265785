/*
 * Pins down the calendar arithmetic of SimpleDate, which rests on a day number that counts 1
 * January of year 1 as 1. Moves, comparisons and triples are expected to go through that number,
 * and Boost's Gregorian calendar is the independent reference for it. Results are mostly compared
 * as the text of ymd, because dates with different fields can be equal. Formatting and parsing
 * have their own tables of patterns and inputs.
 */
#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/lexical_cast.hpp>

#include "util/date/SimpleDate.h"

using olva::util::SimpleDate;

namespace {

// Shows the stored fields without padding, as in 2022-3-7. Comparing with == would hide a date
// left unnormalised, because 32 January equals 1 February there.
std::string ymd(const SimpleDate& date) {
    return std::to_string(date.getYear()) + "-" + std::to_string(date.getMonth()) + "-" + std::to_string(date.getDay());
}

}  // namespace

TEST(SimpleDate, LeapYears) {
    const struct {
        int year;
        bool leap;
    } cases[] = {{2000, true}, {1900, false}, {2100, false}, {2024, true}, {2023, false},
                 {4, true},    {1, false},    {0, false},    {-4, false}, {-400, false}};
    // Years 0, -4 and -400 are expected to be ordinary although 4 divides them, so divisibility
    // alone does not decide.
    for (const auto& c : cases) EXPECT_EQ(olva::util::isLeapYear(c.year), c.leap) << c.year;
}

TEST(SimpleDate, DayNumbers) {
    EXPECT_EQ(SimpleDate(1, 1, 1).dayNumber(), 1);
    EXPECT_EQ(SimpleDate(1, 12, 31).dayNumber(), 365);
    // 1999 full years give 1999 * 365 = 729635 days plus 499 - 19 + 4 = 484 leap days, and 1
    // January adds 1.
    EXPECT_EQ(SimpleDate(2000, 1, 1).dayNumber(), 730120);
    // The triples of add and subtract go through the same formula.
    EXPECT_EQ(SimpleDate(1, 1, 10).dayNumber(), 10);
    EXPECT_EQ(SimpleDate(0, 0, 10).dayNumber(), 10 - 365);
}

// From the year 1400 on the day number is the proleptic Gregorian ordinal, and converting a
// day number back gives the date again.
TEST(SimpleDate, DayNumberIsTheGregorianOrdinal) {
    const long julianDayOfYearOne = boost::gregorian::date(1400, 1, 1).julian_day() - SimpleDate(1400, 1, 1).dayNumber();
    EXPECT_EQ(julianDayOfYearOne, 1721425);
    const boost::gregorian::date last(9999, 12, 31);
    // Boost dates run from 1400 to 9999, so the loop stops 37 days early to keep the last
    // increment inside that range.
    for (boost::gregorian::date d(1400, 1, 1); d <= last - boost::gregorian::days(37); d += boost::gregorian::days(37)) {
        const SimpleDate date(d.year(), d.month(), d.day());
        ASSERT_EQ(date.dayNumber() + julianDayOfYearOne, d.julian_day()) << d;
        ASSERT_EQ(date.dayOfYear(), d.day_of_year()) << d;
        SimpleDate back(0, 0, 0);
        // Despite its name the setter takes milliseconds. The extra 12345 are less than a day and
        // must not move the date.
        back.setFromDayNumber(date.dayNumber() * olva::util::MILLISECONDS_PER_DAY + 12345);
        ASSERT_EQ(ymd(back), ymd(date)) << d;
    }
    SimpleDate first(0, 0, 0);
    first.setFromDayNumber(olva::util::MILLISECONDS_PER_DAY);
    EXPECT_EQ(ymd(first), "1-1-1");
}

TEST(SimpleDate, MovingByDays) {
    const struct {
        SimpleDate from;
        int days;
        const char* to;
    } cases[] = {
        {{2022, 1, 31}, 1, "2022-2-1"},  {{2024, 2, 28}, 1, "2024-2-29"}, {{2021, 12, 31}, 1, "2022-1-1"},
        {{2100, 3, 1}, -1, "2100-2-28"}, {{2000, 3, 1}, -1, "2000-2-29"}, {{2022, 6, 15}, 365, "2023-6-15"},
        {{2022, 6, 15}, 0, "2022-6-15"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ymd(c.from + c.days), c.to) << ymd(c.from) << " + " << c.days;
        EXPECT_EQ(ymd(c.from - (-c.days)), c.to);
        SimpleDate moved = c.from;
        moved += c.days;
        EXPECT_EQ(ymd(moved), c.to);
        moved -= c.days;
        EXPECT_EQ(ymd(moved), ymd(c.from));
        // The chain returns to the start only if addDays hands back the object itself; with a
        // copy, moved would keep the added days.
        moved.addDays(c.days).subtractDays(c.days);
        EXPECT_EQ(ymd(moved), ymd(c.from));
    }
}

TEST(SimpleDate, MovingByATripleUsesItsDayNumber) {
    SimpleDate date(2022, 3, 1);
    date.add(1, 1, 10);
    EXPECT_EQ(ymd(date), "2022-3-11");
    date.add(0, 0, 10);  // day number 10 - 365
    EXPECT_EQ(ymd(date), ymd(SimpleDate(2022, 3, 11) - 355));
    // Taking away a negative day number moves forward, here by 355 days, and so undoes the add
    // above.
    date.subtract(0, 0, 10);
    EXPECT_EQ(ymd(date), "2022-3-11");
    EXPECT_EQ(ymd(SimpleDate(2022, 3, 1) + SimpleDate(1, 1, 2)), "2022-3-3");
    EXPECT_EQ(ymd(SimpleDate(2022, 3, 3) - SimpleDate(1, 1, 2)), "2022-3-1");
}

TEST(SimpleDate, Comparisons) {
    const SimpleDate a(2022, 12, 31), b(2023, 1, 1);
    EXPECT_TRUE(a < b && a <= b && b > a && b >= a && a != b);
    EXPECT_TRUE(a == SimpleDate(2022, 12, 31));
    // Equal day numbers compare equal even when the fields differ.
    EXPECT_TRUE(SimpleDate(2022, 1, 32) == SimpleDate(2022, 2, 1));
}

TEST(SimpleDate, MonthsOutsideTheYearStayDefined) {
    EXPECT_EQ(SimpleDate(2022, 0, 5).dayNumber(), SimpleDate(2022, 1, 5).dayNumber());
    // Months past December count as twelve full months, so 13 and 99 both land 365 days after 1
    // January 2022.
    EXPECT_EQ(SimpleDate(2022, 13, 1).dayNumber(), SimpleDate(2023, 1, 1).dayNumber());
    EXPECT_EQ(SimpleDate(2022, 99, 1).dayNumber(), SimpleDate(2023, 1, 1).dayNumber());
    SimpleDate early(1, 1, 1);
    early -= 1000;  // before the calendar: some date, no failure
    EXPECT_EQ(early.dayNumber(), 1 - 1000);
}

TEST(SimpleDate, TextForms) {
    const SimpleDate date(2022, 3, 7);
    EXPECT_EQ(date.toString(), "07.03.2022");
    EXPECT_EQ(SimpleDate(33, 11, 25).toString(), "25.11.0033");
    EXPECT_EQ(SimpleDate(12345, 1, 1).toString(), "01.01.12345");
    const struct {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"%d.%m.%Y", "07.03.2022"}, {"%e", "3"},       {"%C", "20"},         {"%y", "22"},
        {"%D", "07.03.22"},         {"%F", "07.03.2022"}, {"%Y%%d%Q", "2022%07%Q"}, {"", ""},
    };
    // %% is no escape: the first sign stays as text and the second opens %d, which gives %07. An
    // unknown letter such as %Q is copied. %e is the month without padding, unlike strftime, where
    // it is the day.
    for (const auto& c : cases) EXPECT_EQ(date.format(c.pattern), c.text) << c.pattern;
}

TEST(SimpleDate, Parse) {
    SimpleDate date(1, 1, 1);
    date.parse("31.12.2022");
    EXPECT_EQ(ymd(date), "2022-12-31");
    date.parse("1.2.3");
    EXPECT_EQ(ymd(date), "3-2-1");
    // lexical_cast accepts only a complete number, so the trailing blank fails. In 31.xx.2022 the
    // day is valid before the month fails, hence no field may be stored until all three are
    // converted.
    for (const char* bad : {"", "31.12", "31.xx.2022", "31.12.2022 ", "a.b.c"}) {
        EXPECT_THROW(date.parse(bad), boost::bad_lexical_cast) << bad;
        EXPECT_EQ(ymd(date), "3-2-1") << bad;
    }
}
