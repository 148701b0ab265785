/*
 * Checks date arithmetic on boost ptime values and on the flagged KRVDate and KRVRationalNumber
 * types: German local time, building dates from parts, adding and subtracting units, components,
 * pattern validity and range overlap. Most tests walk a table of cases and print the inputs on
 * failure. Tests that depend on the current time first install a clock that reports one file-wide
 * variable, and uninstall it when the scope ends. The ptime functions signal failure with
 * not_a_date_time, the KRVDate ones with a result that has no value but is not absent.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "runtime/foundation/ILogger.h"
#include "runtime/values/DateArithmetic.h"
#include "runtime/values/DatumBereich.h"
#include "runtime/values/GermanTime.h"

using namespace dravelrules_51_0;
using namespace dravelrules_51_0::RtDateUtil;
using boost::gregorian::date;
using boost::posix_time::ptime;
using boost::posix_time::time_duration;

namespace {

ptime at(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) { return ptime(date(y, m, d), time_duration(hh, mm, ss)); }

std::int64_t secondsSinceEpoch(const ptime& utc) { return (utc - ptime(date(1970, 1, 1))).total_seconds(); }

// pinnedClock takes no arguments, so the instant it reports has to live outside it. Two pins alive
// at once would share this value.
std::int64_t pinnedSeconds = 0;
std::int64_t pinnedClock() { return pinnedSeconds; }

// Pins the clock to one UTC instant for the test's lifetime.
class PinnedClock {
 public:
  explicit PinnedClock(const ptime& utc) {
    pinnedSeconds = secondsSinceEpoch(utc);
    setUtcClock(&pinnedClock);
  }
  // Without this, pinnedClock would stay installed for later tests in the same process.
  ~PinnedClock() { setUtcClock(nullptr); }
};

KRVDate day(int y, int m, int d) { return KRVDate(at(y, m, d), false, false); }
KRVRationalNumber n(int v) { return KRVRationalNumber(v, false, false, false, false); }
std::int64_t value(const KRVRationalNumber& r) { return r.toInt64(); }

}  // namespace

// Germany is one hour ahead of UTC in winter and two in summer. In March 01:59:59 is followed by
// 03:00:00; in October 02:59:59 is followed by 02:00:00, so that local hour occurs twice. The
// other rows cross or just miss midnight, where the German date can differ from the UTC date.
TEST(GermanLocalTime, SwitchesAtOneOClockUtc) {
  struct Case {
    ptime utc;
    ptime german;
  };
  const Case cases[] = {
      {at(2022, 3, 27, 0, 59, 59), at(2022, 3, 27, 1, 59, 59)},  // last Sunday of March
      {at(2022, 3, 27, 1, 0, 0), at(2022, 3, 27, 3, 0, 0)},
      {at(2022, 10, 30, 0, 59, 59), at(2022, 10, 30, 2, 59, 59)},  // last Sunday of October
      {at(2022, 10, 30, 1, 0, 0), at(2022, 10, 30, 2, 0, 0)},
      {at(2022, 1, 15, 23, 30, 0), at(2022, 1, 16, 0, 30, 0)},
      {at(2022, 7, 15, 23, 30, 0), at(2022, 7, 16, 1, 30, 0)},
      {at(2022, 7, 15, 22, 30, 0), at(2022, 7, 16, 0, 30, 0)},
      {at(2022, 1, 15, 22, 30, 0), at(2022, 1, 15, 23, 30, 0)},
      {at(2021, 12, 31, 23, 0, 0), at(2022, 1, 1, 0, 0, 0)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(germanTimeOf(c.utc), c.german) << c.utc;
    EXPECT_EQ(germanDateOf(c.utc), c.german.date()) << c.utc;
  }
}

TEST(GermanLocalTime, TodayComesFromTheInjectedClock) {
  {
    const PinnedClock pin(at(2022, 7, 15, 22, 30, 0));
    EXPECT_EQ(todayInGermanTime(), at(2022, 7, 16, 0, 30, 0));
    EXPECT_EQ(todayDate(), date(2022, 7, 16));
  }
  const PinnedClock pin(at(2026, 6, 1, 12, 0, 0));
  EXPECT_EQ(currentYear(), 2026);
  // The century depends on the clock, hence the pin: in 2026, 26 becomes 2026, but 27 would lie in
  // the future and becomes 1927.
  EXPECT_EQ(expandTwoDigitYear(26), 2026);
  EXPECT_EQ(expandTwoDigitYear(27), 1927);
  EXPECT_EQ(expandTwoDigitYear(0), 2000);
}

// makeDate takes day, month, year, the reverse of at. Bad parts give not_a_date_time instead of an
// exception; 1399 and 10000 lie just outside boost's calendar range of 1400 to 9999.
TEST(DateConstruction, RejectsOutOfRangeParts) {
  EXPECT_EQ(makeDate(29, 2, 2020), at(2020, 2, 29));
  EXPECT_EQ(makeTime(23, 59, 59), at(1970, 1, 1, 23, 59, 59));
  for (const ptime& t : {makeDate(29, 2, 2021), makeDate(0, 1, 2020), makeDate(1, 13, 2020), makeDate(1, 1, 1399),
                         makeDate(1, 1, 10000), makeTime(24, 0, 0), makeTime(0, 60, 0), makeTime(0, 0, 60)}) {
    EXPECT_TRUE(t.is_not_a_date_time());
  }
  EXPECT_EQ(combineDateAndTime(at(2022, 5, 1), at(1970, 1, 1, 13, 14, 15)), at(2022, 5, 1, 13, 14, 15));
  EXPECT_TRUE(combineDateAndTime(at(2022, 5, 1), ptime()).is_not_a_date_time());
  EXPECT_EQ(endOfMonth(date(2024, 2, 3)), date(2024, 2, 29));
  EXPECT_EQ(isLeapYear(2000), 1);
  EXPECT_EQ(isLeapYear(1900), 0);
  EXPECT_EQ(isLeapYear(2024), 1);
}

// Months keep the day and shorten it when the target month is too short: 31 January gives 28
// February, yet 30 April gives 30 May, not 31. Years carry the end of February along: 28 February
// 2019 gives 29 February 2020.
TEST(DateArithmeticAdd, MonthsAndYearsKeepTheDayOrSnapToMonthEnd) {
  struct Case {
    ptime start;
    std::int64_t n;
    int unit;
    ptime expected;
  };
  const Case cases[] = {
      {at(2021, 1, 31), 1, UNIT_MONTHS, at(2021, 2, 28)},
      {at(2020, 1, 31), 1, UNIT_MONTHS, at(2020, 2, 29)},
      {at(2021, 4, 30), 1, UNIT_MONTHS, at(2021, 5, 30)},
      {at(2021, 3, 31), -1, UNIT_MONTHS, at(2021, 2, 28)},
      {at(2021, 1, 15, 10, 0, 0), 13, UNIT_MONTHS, at(2022, 2, 15, 10, 0, 0)},
      {at(2000, 2, 29), 1, UNIT_YEARS, at(2001, 2, 28)},
      {at(2019, 2, 28), 1, UNIT_YEARS, at(2020, 2, 29)},
      {at(2021, 3, 1), 2, UNIT_DAYS, at(2021, 3, 3)},
      {at(2021, 3, 1), 5, UNIT_HOURS, at(2021, 3, 1, 5, 0, 0)},
      {at(2021, 3, 1), 90, UNIT_MINUTES, at(2021, 3, 1, 1, 30, 0)},
      {at(2021, 3, 1), 61, UNIT_SECONDS, at(2021, 3, 1, 0, 1, 1)},
      {at(2021, 3, 1), 61, 42, at(2021, 3, 1, 0, 1, 1)},  // unknown codes mean seconds
  };
  for (const auto& c : cases) EXPECT_EQ(addToDateTime(c.start, c.n, c.unit), c.expected) << c.start << " + " << c.n;
}

// Covers steps just past either end of the calendar, a start that is already not_a_date_time, and
// huge counts. 9e18 is close to the 64-bit limit of about 9.22e18, so converting that many days to
// seconds would overflow.
TEST(DateArithmeticAdd, LeavingTheCalendarGivesADateWithoutTime) {
  struct Case {
    ptime start;
    std::int64_t n;
    int unit;
  };
  const Case cases[] = {
      {at(9999, 12, 31), 1, UNIT_DAYS},          {at(9999, 6, 1), 1, UNIT_YEARS},
      {at(1400, 1, 1), -1, UNIT_MONTHS},         {at(1400, 1, 1), -1, UNIT_SECONDS},
      {at(2022, 1, 1), 5'000'000'000, UNIT_YEARS}, {at(2022, 1, 1), -9'000'000'000'000'000'000, UNIT_SECONDS},
      {at(2022, 1, 1), 9'000'000'000'000'000'000, UNIT_DAYS}, {ptime(), 1, UNIT_DAYS},
  };
  for (const auto& c : cases) EXPECT_TRUE(addToDateTime(c.start, c.n, c.unit).is_not_a_date_time()) << c.n;

  const KRVDate result = addToDate(day(9999, 12, 31), n(1), UNIT_DAYS);
  EXPECT_FALSE(result.hasValue());
  EXPECT_FALSE(result.isAbsent());
}

TEST(DateArithmeticAdd, KRVDateFlags) {
  const KRVDate sum = addToDate(day(2021, 1, 31), KRVRationalNumber("1.9"), UNIT_MONTHS);  // integer part
  EXPECT_EQ(sum.getTime(), at(2021, 2, 28));
  EXPECT_FALSE(sum.isEmpty());
  // Absence of either operand makes the sum absent. An empty count instead leaves the date as it
  // was, as if 0 were added, and marks the result empty.
  EXPECT_TRUE(addToDate(KRVDate::absentDate(), n(1), UNIT_DAYS).isAbsent());
  EXPECT_TRUE(addToDate(day(2021, 1, 1), KRVRationalNumber::absentNumber(), UNIT_DAYS).isAbsent());
  const KRVDate withEmpty = addToDate(day(2021, 1, 1), KRVRationalNumber::emptyNumber(), UNIT_DAYS);
  EXPECT_TRUE(withEmpty.isEmpty());
  EXPECT_EQ(withEmpty.getTime(), at(2021, 1, 1));
  const KRVDate invalid = addToDate(day(2021, 1, 1), KRVRationalNumber("1").divide(KRVRationalNumber("0")), UNIT_DAYS);
  EXPECT_FALSE(invalid.hasValue());
  EXPECT_FALSE(invalid.isAbsent());
}

// Counts from a to b and truncates toward zero, so swapping the dates flips the sign. 15 January
// 2020 to 14 March 2022 is one day short of 26 months, giving 25. From 1 March back to 27 February
// 23:00 is 25 hours, giving -1 day, not -2. A day the target month lacks is reached at its end: 31
// January to 28 February is a full month.
TEST(DateArithmeticDifference, WholeUnitsTruncated) {
  struct Case {
    ptime a, b;
    int unit;
    std::int64_t expected;
  };
  const Case cases[] = {
      {at(2000, 2, 29), at(2001, 2, 28), UNIT_YEARS, 1},  {at(2001, 2, 28), at(2000, 2, 29), UNIT_YEARS, -1},
      {at(2020, 3, 1), at(2021, 2, 28), UNIT_YEARS, 0},   {at(2021, 2, 28), at(2020, 3, 1), UNIT_YEARS, 0},
      {at(2000, 1, 1), at(2022, 12, 31), UNIT_YEARS, 22}, {at(2021, 1, 31), at(2021, 2, 28), UNIT_MONTHS, 1},
      {at(2021, 1, 31), at(2021, 2, 27), UNIT_MONTHS, 0}, {at(2021, 2, 27), at(2021, 1, 31), UNIT_MONTHS, 0},
      {at(2020, 1, 15), at(2022, 3, 14), UNIT_MONTHS, 25}, {at(2022, 3, 14), at(2020, 1, 15), UNIT_MONTHS, -25},
      {at(2021, 3, 1, 12, 0, 0), at(2021, 3, 2, 11, 59, 0), UNIT_DAYS, 0},
      {at(2021, 3, 1), at(2021, 2, 27, 23, 0, 0), UNIT_DAYS, -1},
      {at(2021, 3, 1), at(2021, 3, 1, 5, 59, 59), UNIT_HOURS, 5},
      {at(2021, 3, 1), at(2021, 3, 1, 0, 1, 59), UNIT_MINUTES, 1},
      {at(2021, 3, 1), at(2021, 3, 1, 0, 1, 59), UNIT_SECONDS, 119},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(value(dateDifference(KRVDate(c.a, false, false), KRVDate(c.b, false, false), c.unit)), c.expected)
        << c.a << " to " << c.b << " unit " << c.unit;
  }
}

// emptyDate gives a difference of 0 with both empty flags set. asEmpty keeps the time, so 1 to 11
// January still gives 10, flagged empty.
TEST(DateArithmeticDifference, FlagsOfAbsentAndEmptyDates) {
  EXPECT_TRUE(dateDifference(KRVDate::absentDate(), day(2021, 1, 1), UNIT_DAYS).isAbsent());
  const KRVRationalNumber withEmpty = dateDifference(KRVDate::emptyDate(), day(2021, 1, 1), UNIT_DAYS);
  EXPECT_TRUE(withEmpty.emptyAbove());
  EXPECT_TRUE(withEmpty.emptyBelow());
  EXPECT_EQ(value(withEmpty), 0);
  const KRVRationalNumber emptyWithTime = dateDifference(day(2021, 1, 1).asEmpty(), day(2021, 1, 11), UNIT_DAYS);
  EXPECT_EQ(value(emptyWithTime), 10);
  EXPECT_TRUE(emptyWithTime.isEmpty());
}

TEST(DateArithmeticComponent, PartsOfTheDateTime) {
  const KRVDate d(at(2022, 7, 16, 13, 45, 30), false, false);
  // Code 99 yields the seconds, just like UNIT_SECONDS.
  const std::pair<int, std::int64_t> cases[] = {{UNIT_YEARS, 2022}, {UNIT_MONTHS, 7},   {UNIT_DAYS, 16},
                                                {UNIT_HOURS, 13},   {UNIT_MINUTES, 45}, {UNIT_SECONDS, 30}, {99, 30}};
  for (const auto& [unit, expected] : cases) EXPECT_EQ(value(dateComponent(d, unit)), expected) << unit;
  const KRVRationalNumber empty = dateComponent(KRVDate::emptyDate(), UNIT_YEARS);
  EXPECT_EQ(value(empty), 0);
  EXPECT_TRUE(empty.emptyAbove() && empty.emptyBelow());
  EXPECT_TRUE(dateComponent(KRVDate::absentDate(), UNIT_YEARS).isAbsent());
}

TEST(DateValidity, FixedPositionPatterns) {
  // Keeps the outcome independent of the year of the run. 2022 is no leap year, and the dd.MM rows
  // expect 29.02 to be refused and 28.02 accepted.
  const PinnedClock pin(at(2022, 6, 1));
  struct Case {
    const char* value;
    const char* pattern;
    bool expected;
  };
  // Positions are fixed, so 1.2.2020 fails for want of leading zeros. 290200 means 29 February
  // 2000, a leap day; 290201 would fall in 2001, which has none. Month with year, or a year alone,
  // is enough, but a day alone is not.
  const Case cases[] = {
      {"29.02.2021", "dd.MM.yyyy", false}, {"29.02.2020", "dd.MM.yyyy", true}, {"31.04.2020", "dd.MM.yyyy", false},
      {"1.2.2020", "dd.MM.yyyy", false},   {"31.12.2020", "dd.MM.yyyy", true}, {"3x.12.2020", "dd.MM.yyyy", false},
      {"00.12.2020", "dd.MM.yyyy", false}, {"01.13.2020", "dd.MM.yyyy", false}, {"290200", "ddMMyy", true},
      {"290201", "ddMMyy", false},         {"12.2020", "MM.yyyy", true},       {"13.2020", "MM.yyyy", false},
      {"2020", "yyyy", true},              {"29.02", "dd.MM", false},          {"28.02", "dd.MM", true},
      {"15", "dd", false},                 {"ab", "xx", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isValidDate(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
}

// Ends are inclusive, so a shared 30 June counts from either side. A range whose end precedes its
// start can be built, but it is invalid and does not overlap firstHalf, although those dates lie
// between its ends.
TEST(DateRange, OverlapCountsTouchingEnds) {
  LoggerImpl inner;
  ValidationLogger logger(inner);
  const DatumBereich firstHalf(at(2021, 1, 1), at(2021, 6, 30), logger);
  const DatumBereich secondHalf(at(2021, 6, 30), at(2021, 12, 31), logger);
  const DatumBereich later(at(2022, 1, 1), at(2022, 2, 1), logger);
  const DatumBereich reversed(at(2021, 12, 31), at(2021, 1, 1), logger);
  EXPECT_TRUE(firstHalf.overlaps(secondHalf));
  EXPECT_TRUE(secondHalf.overlaps(firstHalf));
  EXPECT_FALSE(firstHalf.overlaps(later));
  EXPECT_FALSE(reversed.isValid());
  EXPECT_FALSE(reversed.overlaps(firstHalf));
  EXPECT_TRUE(later.overlapsAny({firstHalf, DatumBereich(at(2022, 2, 1), at(2022, 3, 1), logger)}));
  EXPECT_FALSE(later.overlapsAny({}));
  try {
    DatumBereich(ptime(), at(2021, 1, 1), logger);
    // Ends the test if the constructor accepts a missing start, so the message check cannot be
    // skipped unnoticed.
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Der Konstruktor DatumBereich darf nicht mit einem invaliden Datum aufgerufen werden.");
  }
}
