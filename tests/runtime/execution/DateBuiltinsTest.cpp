/*
 * Checks the builtins that take dates apart, shift and measure them, build them from numbers or
 * text, and round numbers. Results are mostly turned into text by the two describe overloads, so
 * one comparison covers value and flags and a failure prints both. Impossible parts usually give a
 * date without time rather than an error; the exceptions are an invalid number in dateFromParts
 * and an impossible day in toDateWithPattern, which throw. Empty and absent flags of the inputs
 * carry over to the result.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "runtime/execution/DateBuiltins.h"
#include "runtime/execution/NumberBuiltins.h"

using namespace dravelrules_51_0;
using boost::posix_time::ptime;
using boost::posix_time::time_duration;

namespace {

ptime at(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
  return ptime(boost::gregorian::date(y, m, d), time_duration(h, min, s));
}
const ptime kNoTime(boost::date_time::not_a_date_time);

KRVRationalNumber num(const char* t) { return KRVRationalNumber(t); }
KRVRationalNumber n(int v) { return KRVRationalNumber(v, false, false, false, false); }
// Flagged as empty but still holding the number v, which lets a test see whether a builtin uses
// it.
KRVRationalNumber emptyN(int v) { return KRVRationalNumber(v, false, true, true, false); }

// Date and flags as one text: the time (or "none"), E empty, A absent.
std::string describe(const KRVDate& d) {
  // to_simple_string is called only with a time present; the flags follow in a fixed order, since
  // the texts are compared literally.
  std::string s = d.hasValue() ? boost::posix_time::to_simple_string(d.getTime()) : "none";
  if (d.isEmpty()) s += " E";
  if (d.isAbsent()) s += " A";
  return s;
}

std::string describe(const KRVRationalNumber& v) {
  // The exact fraction is printed, so rounding errors cannot hide. Flags come after a blank, which
  // the rounding test relies on.
  std::string s = v.getRationalNumber().toFractionString();
  if (v.isAbsent()) s += " A";
  if (v.isEmpty()) s += " E";
  if (!v.hasValue()) s += " N";
  return s;
}

}  // namespace

TEST(DatePartBuiltins, PartsAndQuarterOfADate) {
  const KRVDate d(at(2022, 8, 15, 13, 45, 7), false, false);
  EXPECT_EQ(describe(getYear(d)), "2022");
  EXPECT_EQ(describe(getMonth(d)), "8");
  EXPECT_EQ(describe(getDay(d)), "15");
  EXPECT_EQ(describe(getHour(d)), "13");
  EXPECT_EQ(describe(getMinute(d)), "45");
  EXPECT_EQ(describe(getSecond(d)), "7");
  struct Case {
    KRVDate date;
    const char* quarter;
  };
  // 31 March and 1 April sit on either side of a quarter's edge. A date without time gives quarter
  // 0 and passes its flag on; one with a time and the empty flag keeps the real quarter, "4 E".
  const Case cases[] = {
      {d, "3"},
      {KRVDate(at(2022, 1, 1), false, false), "1"},
      {KRVDate(at(2022, 3, 31), false, false), "1"},
      {KRVDate(at(2022, 4, 1), false, false), "2"},
      {KRVDate(at(2022, 12, 31), true, false), "4 E"},
      {KRVDate::emptyDate(), "0 E"},
      {KRVDate::absentDate(), "0 A"},
  };
  for (const auto& c : cases) EXPECT_EQ(describe(getQuarter(c.date)), c.quarter) << describe(c.date);
}

TEST(DateArithmeticBuiltins, AddAndDifferenceByUnit) {
  const KRVDate d(at(2022, 1, 31, 10), false, false);
  EXPECT_EQ(describe(addYears(d, n(1))), describe(KRVDate(at(2023, 1, 31, 10), false, false)));
  // February 2022 has no day 31, so the result is cut to the 28th; the hour stays at 10.
  EXPECT_EQ(describe(addMonths(d, n(1))), describe(KRVDate(at(2022, 2, 28, 10), false, false)));
  EXPECT_EQ(describe(addDays(d, n(1))), describe(KRVDate(at(2022, 2, 1, 10), false, false)));
  // 10 plus 14 hours is 24, which rolls over to 0:00 on the next day. Negative amounts go
  // backwards, as the minute step shows.
  EXPECT_EQ(describe(addHours(d, n(14))), describe(KRVDate(at(2022, 2, 1, 0), false, false)));
  EXPECT_EQ(describe(addMinutes(d, n(-1))), describe(KRVDate(at(2022, 1, 31, 9, 59), false, false)));
  EXPECT_EQ(describe(addSeconds(d, n(61))), describe(KRVDate(at(2022, 1, 31, 10, 1, 1), false, false)));
  const KRVDate later(at(2023, 3, 1, 11), false, false);
  // Only completed units count. From 31 January 2022, 10:00, to 1 March 2023, 11:00, are 365 + 29
  // = 394 days, so 394 * 24 + 1 = 9457 hours and 567420 minutes. With the later date first the
  // result is negative.
  EXPECT_EQ(describe(yearsBetween(d, later)), "1");
  EXPECT_EQ(describe(monthsBetween(d, later)), "13");
  EXPECT_EQ(describe(daysBetween(d, later)), "394");
  EXPECT_EQ(describe(hoursBetween(d, later)), "9457");
  EXPECT_EQ(describe(minutesBetween(later, d)), "-567420");
  EXPECT_EQ(describe(secondsBetween(d, KRVDate(at(2022, 1, 31, 10, 0, 5), false, false))), "5");
}

TEST(NumberBuiltins, RoundingKindsAndMagnitude) {
  struct Case {
    KRVRationalNumber actual;
    const char* expected;
  };
  // runden takes halves away from zero: 2.345 becomes 2.35 and -2.345 becomes -2.35. aufrunden
  // moves towards the larger number, so -2.349 gives -2.34, and abrunden towards the smaller, so
  // -2.341 gives -2.35.
  const Case cases[] = {
      {runden(num("2.345"), 2), "2.35"},      {runden(num("-2.345"), 2), "-2.35"},
      {runden(num("2.344"), 2), "2.34"},      {aufrunden(num("2.341"), 2), "2.35"},
      {aufrunden(num("-2.349"), 2), "-2.34"}, {abrunden(num("-2.341"), 2), "-2.35"},
      {abrunden(num("2.349"), 2), "2.34"},    {betrag(num("-7.5")), "7.5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.actual.getRationalNumber(), RationalNumber(c.expected)) << c.expected;
    // No blank in the text means that no flag was set.
    EXPECT_EQ(describe(c.actual).find(' '), std::string::npos) << c.expected;
  }
  EXPECT_EQ(describe(runden(KRVRationalNumber::emptyNumber(), 0)), "0 E");
}

TEST(DatesFromNumbers, ZeroOrImpossiblePartsGiveNoTime) {
  struct Case {
    const char* name;
    KRVDate actual;
    std::string expected;
  };
  // 4294967297 is 2^32 + 1 and would become day 1 if cut to 32 bits, so it must be rejected first.
  // The huge century times 100 is 9223372036854775800, just inside 64 bits, yet no usable year. An
  // empty month with a number still gives a date, flagged E, whereas an empty year of century or
  // empty minutes leave no time. Pure times are placed on 1 January 1970.
  const Case cases[] = {
      {"valid", dateFromParts(n(15), n(8), n(2022)), describe(KRVDate(at(2022, 8, 15), false, false))},
      {"31 February", dateFromParts(n(31), n(2), n(2022)), "none"},
      {"day 0", dateFromParts(n(0), n(1), n(2022)), "none"},
      {"day beyond int", dateFromParts(num("4294967297"), n(1), n(2022)), "none"},
      {"absent day", dateFromParts(KRVRationalNumber::absentNumber(), n(1), n(2022)), "none A"},
      {"empty month", dateFromParts(n(1), emptyN(1), n(2022)), describe(KRVDate(at(2022, 1, 1), true, false))},
      {"century", dateFromCenturyParts(n(1), n(2), n(20), n(22)), describe(KRVDate(at(2022, 2, 1), false, false))},
      {"century 0", dateFromCenturyParts(n(1), n(2), n(0), n(22)), "none"},
      {"empty year of century", dateFromCenturyParts(n(1), n(2), n(20), emptyN(22)), "none E"},
      {"huge century", dateFromCenturyParts(n(1), n(2), num("92233720368547758"), n(0)), "none"},
      {"time", timeFromParts(n(13), n(5), n(9)), describe(KRVDate(at(1970, 1, 1, 13, 5, 9), false, false))},
      {"hour 24", timeFromParts(n(24), n(0), n(0)), "none"},
      {"empty minutes", timeFromParts(n(1), emptyN(0), n(0)), "none E"},
      {"absent seconds", timeFromParts(n(1), n(0), KRVRationalNumber::absentNumber()), "none A"},
  };
  for (const auto& c : cases) EXPECT_EQ(describe(c.actual), c.expected) << c.name;
  // An invalid number is not treated like an impossible day: it throws.
  EXPECT_THROW(dateFromParts(KRVRationalNumber::invalidNumber(), n(1), n(2022)), DivisionByZero);
}

TEST(DateAndTimeParts, SplitAndJoinKeepFlags) {
  // Flagged empty from the start, so both halves have to show the flag as well as their part of
  // the time.
  const KRVDate stamp(at(2022, 8, 15, 13, 45, 7), true, false);
  EXPECT_EQ(describe(datePart(stamp)), describe(KRVDate(at(2022, 8, 15), true, false)));
  EXPECT_EQ(describe(timePart(stamp)), describe(KRVDate(at(1970, 1, 1, 13, 45, 7), true, false)));
  EXPECT_EQ(describe(datePart(KRVDate::absentDate())), "none A");
  EXPECT_EQ(describe(timePart(KRVDate::emptyDate())), "none E");

  const KRVDate day(at(2022, 8, 15), false, false);
  const KRVDate time(at(1970, 1, 1, 8, 30), false, false);
  EXPECT_EQ(describe(dateWithTime(day, time)), describe(KRVDate(at(2022, 8, 15, 8, 30), false, false)));
  // asEmpty keeps 8:30, so the joined date is complete but empty. If either half lacks a time, the
  // result has none and takes over that half's flag.
  EXPECT_EQ(describe(dateWithTime(day, time.asEmpty())), describe(KRVDate(at(2022, 8, 15, 8, 30), true, false)));
  EXPECT_EQ(describe(dateWithTime(day, KRVDate::absentDate())), "none A");
  EXPECT_EQ(describe(dateWithTime(KRVDate::emptyDate(), time)), "none E");
}

TEST(ParseDateBuiltin, EmptyTextGivesTheUnsetDate) {
  // An empty text gives neither time nor flag, the same as text that cannot be parsed or a day
  // that does not exist.
  EXPECT_EQ(describe(parseDate("", "dd.MM.yyyy", 2022)), "none");
  EXPECT_EQ(describe(parseDate("15.08.2021", "dd.MM.yyyy", 2022)), describe(KRVDate(at(2021, 8, 15), false, false)));
  // The year argument is used only when the pattern has none: 15.08.2021 above stays in 2021.
  EXPECT_EQ(describe(parseDate("15.08.", "dd.MM.", 2022)), describe(KRVDate(at(2022, 8, 15), false, false)));
  EXPECT_EQ(describe(parseDate("31.02.2022", "dd.MM.yyyy", 2022)), "none");
  EXPECT_EQ(describe(parseDate("kein Datum", "dd.MM.yyyy", 2022)), "none");
}

TEST(ToDateWithPatternBuiltin, CompletesUnknownPartsToTheBoundary) {
  struct Case {
    const char* name;
    KRVString value;
    bool boundary;
    std::string expected;
  };
  // 00 stands for an unknown part. With boundary false it becomes the first day, with true the
  // last: 00.08. ends on the 31st, 00.00. on 31 December. An unknown year cannot be completed and
  // makes the date absent.
  const Case cases[] = {
      {"known", KRVString("15.08.2022", false, false), false, describe(KRVDate(at(2022, 8, 15), false, false))},
      {"day unknown, start", KRVString("00.08.2022", false, false), false,
       describe(KRVDate(at(2022, 8, 1), false, false))},
      {"day unknown, end", KRVString("00.08.2022", false, false), true,
       describe(KRVDate(at(2022, 8, 31), false, false))},
      {"month and day unknown, end", KRVString("00.00.2022", false, false), true,
       describe(KRVDate(at(2022, 12, 31), false, false))},
      {"year unknown", KRVString("15.08.0000", false, false), false, "none A"},
      {"empty", KRVString::emptyString(), false, "none E"},
      {"absent", KRVString::absentString(), true, "none A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(describe(toDateWithPattern(c.value, c.boundary, "dd.MM.yyyy")), c.expected) << c.name;
  }
}

TEST(ToDateWithPatternBuiltin, CalendarErrorsStayWithTheRule) {
  // A rule's handler catches std::runtime_error only: the date library's range
  // error of an impossible day must arrive as one.
  try {
    // parseDate returns no date for this same day; here the error must come out. FAIL is reached
    // only if the call returns, and an exception of another type would leave the handler below
    // unused and fail the test.
    toDateWithPattern(KRVString("31.02.2022", false, false), false, "dd.MM.yyyy");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()), "");
  }
}
