/*
 * Builds, shifts, compares and takes apart Boost time points, and lifts these operations to
 * KRVDate and KRVRationalNumber. Failure travels as not_a_date_time: makeDate, makeTime and
 * addToDateTime return it for values out of range. The functions on KRV types settle absent
 * operands first, then combine the empty flags and compute on the values. Whole years and months
 * are counted by shifting the earlier point with addToDateTime, so differences follow the same
 * end-of-month handling as additions.
 */
#include "runtime/values/DateArithmetic.h"

#include <stdexcept>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "runtime/values/GermanTime.h"

namespace dravelrules_51_0::RtDateUtil {

using boost::gregorian::date;
using boost::posix_time::ptime;
using boost::posix_time::time_duration;

namespace {

const ptime kNoTime(boost::date_time::not_a_date_time);

// Beyond these counts every result leaves the years 1400 to 9999.
std::int64_t unitLimit(int unit) {
  // The calendar spans 8,600 years, which is 103,200 months or about 3.14 million days, so each
  // limit lies above the longest possible shift. The finer units follow from the day limit:
  // 4,000,000 * 24 = 96,000,000 hours, then times 60 for minutes and again for seconds.
  switch (unit) {
    case UNIT_YEARS:
      return 10'000;
    case UNIT_MONTHS:
      return 120'000;
    case UNIT_DAYS:
      return 4'000'000;
    case UNIT_HOURS:
      return 96'000'000;
    case UNIT_MINUTES:
      return 5'760'000'000;
    default:
      return 345'600'000'000;
  }
}

ptime shifted(const ptime& t, std::int64_t n, int unit) {
  switch (unit) {
    case UNIT_YEARS:
      return t + boost::gregorian::years(static_cast<int>(n));
    case UNIT_MONTHS: {
      ptime r = t + boost::gregorian::months(static_cast<int>(n));
      // Boost moves a month's last day to the last day of the target month, so 30 April plus one
      // month gives 31 May. The loop steps back to the starting day, here 30 May. A shorter target
      // month needs no step: 31 January lands on the end of February.
      const int startDay = t.date().day();
      while (r.date().day() > startDay) r -= boost::gregorian::days(1);
      return r;
    }
    case UNIT_DAYS:
      return t + boost::posix_time::hours(24 * n);
    case UNIT_HOURS:
      return t + boost::posix_time::hours(n);
    case UNIT_MINUTES:
      return t + boost::posix_time::minutes(n);
    default:
      return t + boost::posix_time::seconds(n);
  }
}

std::int64_t wholeYears(const ptime& a, const ptime& b);

// Whole months from a to b for a <= b.
std::int64_t wholeMonthsForward(const ptime& a, const ptime& b) {
  // Starting from the whole years keeps the loop short. From 15 January 2020 to 14 March 2021 it
  // starts at 12, accepts 13 (15 February) and stops before 14 (15 March).
  std::int64_t g = 12 * wholeYears(a, b);
  while (addToDateTime(a, g + 1, UNIT_MONTHS) <= b) ++g;
  return g;
}

std::int64_t wholeYears(const ptime& a, const ptime& b) {
  if (b < a) return -wholeYears(b, a);
  std::int64_t y = b.date().year() - a.date().year();
  // The plain year difference is one too high while the anniversary is still ahead: 1 July 2020 to
  // 30 June 2023 gives 3, then 2.
  if (b < addToDateTime(a, y, UNIT_YEARS)) --y;
  return y;
}

std::int64_t difference(const ptime& a, const ptime& b, int unit) {
  const std::int64_t us = (b - a).total_microseconds();
  switch (unit) {
    case UNIT_YEARS:
      return wholeYears(a, b);
    case UNIT_MONTHS:
      return b < a ? -wholeMonthsForward(b, a) : wholeMonthsForward(a, b);
    case UNIT_DAYS:
      // Integer division cuts toward zero, so 36 hours are 1 day and -36 hours are -1 day.
      return us / 3'600'000'000 / 24;
    case UNIT_HOURS:
      return us / 1'000'000 / 3'600;
    case UNIT_MINUTES:
      return us / 1'000'000 / 60;
    default:
      return us / 1'000'000;
  }
}

int daysInMonth(int month, int year, bool yearKnown) {
  static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be 1 to 12, as it indexes the table. With an unknown year February has 28 days.
  return kLengths[month - 1] + ((month == 2 && yearKnown && isLeapYear(year)) ? 1 : 0);
}

// A number of `width` digits at `pos`; -1 when a character is not a digit.
int digitsAt(const std::string& value, std::size_t pos, std::size_t width) {
  int n = 0;
  for (std::size_t i = pos; i < pos + width; ++i) {
    // Running past the end of the text counts as a non-digit too.
    if (i >= value.size() || value[i] < '0' || value[i] > '9') return -1;
    n = n * 10 + (value[i] - '0');
  }
  return n;
}

}  // namespace

int isLeapYear(int year) { return (year % 400 == 0 || (year % 4 == 0 && year % 100 != 0)) ? 1 : 0; }

ptime makeDate(int day, int month, int year) {
  // The month is tested before daysInMonth runs; the short-circuit keeps a bad month from indexing
  // outside its table.
  if (month < 1 || month > 12 || year < 1400 || year > 9999 || day < 1 || day > daysInMonth(month, year, true)) {
    return kNoTime;
  }
  return ptime(date(year, month, day));
}

ptime makeTime(int hours, int minutes, int seconds) {
  if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) return kNoTime;
  // The date is only a carrier for the time of day; combineDateAndTime drops it.
  return ptime(date(1970, 1, 1), time_duration(hours, minutes, seconds));
}

ptime combineDateAndTime(const ptime& dateOf, const ptime& timeOf) {
  if (dateOf.is_not_a_date_time() || timeOf.is_not_a_date_time()) return kNoTime;
  return ptime(dateOf.date(), timeOf.time_of_day());
}

date endOfMonth(const date& d) { return d.end_of_month(); }

ptime addToDateTime(const ptime& t, std::int64_t n, int unit) {
  // The limit must be tested before shifted, which narrows years and months to int and multiplies
  // days by 24.
  if (t.is_special() || n > unitLimit(unit) || n < -unitLimit(unit)) return kNoTime;
  try {
    const ptime r = shifted(t, n, unit);
    const int year = r.date().year();  // throws once the day lies outside the calendar
    return (year < 1400 || year > 9999) ? kNoTime : r;
  } catch (const std::out_of_range&) {
    return kNoTime;
  }
}

KRVDate addToDate(const KRVDate& d, const KRVRationalNumber& n, int unit) {
  if (d.isAbsent() || n.isAbsent()) return KRVDate::absentDate();
  const bool empty = d.isEmpty() || n.emptyAbove() || n.emptyBelow();
  const ptime time = (!d.hasValue() || n.isInvalid()) ? kNoTime : addToDateTime(d.getTime(), n.toInt64(), unit);
  return KRVDate(time, empty, false);
}

KRVRationalNumber dateDifference(const KRVDate& a, const KRVDate& b, int unit) {
  if (a.isAbsent() || b.isAbsent()) return KRVRationalNumber::absentNumber();
  const bool empty = a.isEmpty() || b.isEmpty();
  // Without both values the difference is 0, and the empty flags tell it apart from a real 0 when
  // an operand is empty.
  const std::int64_t value = (a.hasValue() && b.hasValue()) ? difference(a.getTime(), b.getTime(), unit) : 0;
  return KRVRationalNumber(RationalNumber(value), false, empty, empty, false);
}

KRVRationalNumber dateComponent(const KRVDate& d, int unit) {
  if (d.isAbsent()) return KRVRationalNumber::absentNumber();
  std::int64_t value = 0;
  if (d.hasValue()) {
    const ptime& t = d.getTime();
    const time_duration tod = t.time_of_day();
    switch (unit) {
      case UNIT_YEARS:
        value = t.date().year();
        break;
      case UNIT_MONTHS:
        value = t.date().month();
        break;
      case UNIT_DAYS:
        value = t.date().day();
        break;
      case UNIT_HOURS:
        value = tod.hours();
        break;
      case UNIT_MINUTES:
        value = tod.minutes() % 60;
        break;
      default:
        value = tod.seconds() % 60;
    }
  }
  return KRVRationalNumber(RationalNumber(value), false, d.isEmpty(), d.isEmpty(), false);
}

bool isValidDate(const std::string& value, const std::string& pattern) {
  // Equal lengths let positions found in the pattern be used directly in the value.
  if (value.size() != pattern.size()) return false;
  const std::size_t dayPos = pattern.find("dd");
  const std::size_t monthPos = pattern.find("MM");
  // The four-letter form is searched first, because "yy" would also match inside "yyyy".
  std::size_t yearPos = pattern.find("yyyy");
  std::size_t yearWidth = 4;
  if (yearPos == std::string::npos) {
    yearPos = pattern.find("yy");
    yearWidth = 2;
  }
  const bool hasDay = dayPos != std::string::npos;
  const bool hasMonth = monthPos != std::string::npos;
  const bool hasYear = yearPos != std::string::npos;
  if (!hasDay && !hasMonth && !hasYear) return false;

  const int day = hasDay ? digitsAt(value, dayPos, 2) : 0;
  const int month = hasMonth ? digitsAt(value, monthPos, 2) : 0;
  int year = hasYear ? digitsAt(value, yearPos, yearWidth) : 0;
  if (day < 0 || month < 0 || year < 0) return false;
  if (hasYear && yearWidth == 2) year = expandTwoDigitYear(year);

  if (hasMonth && (month < 1 || month > 12)) return false;
  // A pattern without a day is settled by the month check alone, while a day without a month is
  // rejected because its upper bound is unknown.
  if (!hasDay) return true;
  if (!hasMonth) return false;
  // For the pattern "dd.MM.yyyy", "29.02.2024" passes and "29.02.2023" fails; for "dd.MM", "29.02"
  // fails as no year is known.
  return day >= 1 && day <= daysInMonth(month, year, hasYear);
}

}  // namespace dravelrules_51_0::RtDateUtil
