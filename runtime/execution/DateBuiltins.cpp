/*
 * Implements the date functions of the rules on top of the date arithmetic and pattern helpers.
 * Parts, additions and differences differ only in the unit passed on. The functions that build
 * dates settle absent inputs first, then compute a time, and finally attach the empty flag, so a
 * date can be flagged and still have a time. Reading a text comes in two forms: parseDate turns
 * failures into the unset date, while toDateWithPattern lets them reach the rule.
 */
#include "runtime/execution/DateBuiltins.h"

#include <limits>
#include <stdexcept>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "runtime/values/DateArithmetic.h"
#include "runtime/values/DatePattern.h"
#include "runtime/values/PartialDate.h"

namespace dravelrules_51_0 {

namespace {

using boost::posix_time::ptime;
using namespace RtDateUtil;

// The time of a date that could not be formed; flags are carried separately in KRVDate.
const ptime kNoTime(boost::date_time::not_a_date_time);

bool restsOnEmpty(const KRVRationalNumber& n) { return n.emptyAbove() || n.emptyBelow(); }

// The integer part as an int; values beyond int can name no date part.
int datePartOf(const KRVRationalNumber& n) {
  const std::int64_t value = n.toInt64();
  // The check precedes the cast, which could otherwise turn a huge number into a plausible part.
  // The -1 returned is not 0, so it passes the zero tests of the callers and is left to makeDate
  // or makeTime to reject.
  if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) return -1;
  return static_cast<int>(value);
}

}  // namespace

KRVRationalNumber getYear(const KRVDate& date) { return dateComponent(date, UNIT_YEARS); }
KRVRationalNumber getMonth(const KRVDate& date) { return dateComponent(date, UNIT_MONTHS); }
KRVRationalNumber getDay(const KRVDate& date) { return dateComponent(date, UNIT_DAYS); }
KRVRationalNumber getHour(const KRVDate& date) { return dateComponent(date, UNIT_HOURS); }
KRVRationalNumber getMinute(const KRVDate& date) { return dateComponent(date, UNIT_MINUTES); }
KRVRationalNumber getSecond(const KRVDate& date) { return dateComponent(date, UNIT_SECONDS); }

KRVRationalNumber getQuarter(const KRVDate& date) {
  const KRVRationalNumber month = getMonth(date);
  const std::int64_t m = month.toInt64();
  // Month 5 gives (5 - 1) / 3 + 1 = 2 and month 12 gives 4. Month 0 needs its own case: -1 / 3
  // truncates to 0, which would report quarter 1 for a date without time.
  const int quarter = m == 0 ? 0 : static_cast<int>((m - 1) / 3 + 1);
  return KRVRationalNumber(quarter, month.isAbsent(), month.emptyAbove(), month.emptyBelow(), false);
}

KRVDate addYears(const KRVDate& date, const KRVRationalNumber& amount) { return addToDate(date, amount, UNIT_YEARS); }
KRVDate addMonths(const KRVDate& date, const KRVRationalNumber& amount) { return addToDate(date, amount, UNIT_MONTHS); }
KRVDate addDays(const KRVDate& date, const KRVRationalNumber& amount) { return addToDate(date, amount, UNIT_DAYS); }
KRVDate addHours(const KRVDate& date, const KRVRationalNumber& amount) { return addToDate(date, amount, UNIT_HOURS); }
KRVDate addMinutes(const KRVDate& date, const KRVRationalNumber& amount) {
  return addToDate(date, amount, UNIT_MINUTES);
}
KRVDate addSeconds(const KRVDate& date, const KRVRationalNumber& amount) {
  return addToDate(date, amount, UNIT_SECONDS);
}

KRVRationalNumber yearsBetween(const KRVDate& a, const KRVDate& b) { return dateDifference(a, b, UNIT_YEARS); }
KRVRationalNumber monthsBetween(const KRVDate& a, const KRVDate& b) { return dateDifference(a, b, UNIT_MONTHS); }
KRVRationalNumber daysBetween(const KRVDate& a, const KRVDate& b) { return dateDifference(a, b, UNIT_DAYS); }
KRVRationalNumber hoursBetween(const KRVDate& a, const KRVDate& b) { return dateDifference(a, b, UNIT_HOURS); }
KRVRationalNumber minutesBetween(const KRVDate& a, const KRVDate& b) { return dateDifference(a, b, UNIT_MINUTES); }
KRVRationalNumber secondsBetween(const KRVDate& a, const KRVDate& b) { return dateDifference(a, b, UNIT_SECONDS); }

KRVDate dateWithTime(const KRVDate& date, const KRVDate& time) {
  // Absence wins over emptiness, and no time is combined for it.
  if (date.isAbsent() || time.isAbsent()) return KRVDate::absentDate();
  return KRVDate(combineDateAndTime(date.getTime(), time.getTime()), date.isEmpty() || time.isEmpty(), false);
}

KRVDate datePart(const KRVDate& date) {
  // A date without value goes back unchanged, so its flags survive and no day is taken from a
  // missing time.
  if (!date.hasValue()) return date;
  return KRVDate(ptime(date.getTime().date()), date.isEmpty(), date.isAbsent());
}

KRVDate timePart(const KRVDate& date) {
  if (!date.hasValue()) return date;
  const auto tod = date.getTime().time_of_day();
  // The fixed day makes two results differ only by their time of day. Rebuilding from hours,
  // minutes and seconds drops fractions of a second.
  const ptime time(boost::gregorian::date(1970, 1, 1),
                   boost::posix_time::time_duration(tod.hours(), tod.minutes(), tod.seconds()));
  return KRVDate(time, date.isEmpty(), date.isAbsent());
}

KRVDate dateFromParts(const KRVRationalNumber& day, const KRVRationalNumber& month, const KRVRationalNumber& year) {
  if (day.isAbsent() || month.isAbsent() || year.isAbsent()) return KRVDate::absentDate();
  const int d = datePartOf(day);
  const int m = datePartOf(month);
  const int y = datePartOf(year);
  // A zero part never reaches makeDate. The empty flag is worked out independently, so a date with
  // non-zero parts keeps its time even when one part rests on an empty field.
  const ptime time = (d != 0 && m != 0 && y != 0) ? makeDate(d, m, y) : kNoTime;
  return KRVDate(time, restsOnEmpty(day) || restsOnEmpty(month) || restsOnEmpty(year), false);
}

KRVDate dateFromCenturyParts(const KRVRationalNumber& day, const KRVRationalNumber& month,
                             const KRVRationalNumber& century, const KRVRationalNumber& yearOfCentury) {
  if (day.isAbsent() || month.isAbsent() || century.isAbsent() || yearOfCentury.isAbsent()) {
    return KRVDate::absentDate();
  }
  const int d = datePartOf(day);
  const int m = datePartOf(month);
  // Century and year stay 64 bits wide until their range is checked; datePartOf would replace an
  // oversized value with -1, which could then enter the year calculation.
  const std::int64_t c = century.toInt64();
  const std::int64_t y = yearOfCentury.toInt64();
  ptime time = kNoTime;
  // A year of century of 0 is valid, as 20 and 0 give 2000, so it is tested for emptiness instead
  // of for zero.
  if (d != 0 && m != 0 && c != 0 && !restsOnEmpty(yearOfCentury)) {
    // Far outside the calendar either way; keeps the product in range.
    const bool representable = c > -100000 && c < 100000 && y > -100000 && y < 100000;
    // 20 and 24 give 20 * 100 + 24 = 2024. Within the bounds the result is at most 10099998 in
    // magnitude, which fits an int.
    if (representable) time = makeDate(d, m, static_cast<int>(c * 100 + y));
  }
  const bool empty = restsOnEmpty(day) || restsOnEmpty(month) || restsOnEmpty(century) || restsOnEmpty(yearOfCentury);
  return KRVDate(time, empty, false);
}

KRVDate timeFromParts(const KRVRationalNumber& hours, const KRVRationalNumber& minutes,
                      const KRVRationalNumber& seconds) {
  if (hours.isAbsent() || minutes.isAbsent() || seconds.isAbsent()) return KRVDate::absentDate();
  const bool empty = restsOnEmpty(hours) || restsOnEmpty(minutes) || restsOnEmpty(seconds);
  // Zero is a proper hour, minute or second, so 0, 0, 0 means midnight and only an empty part
  // suppresses the time. This differs from dateFromParts, where an empty part only sets the flag.
  const ptime time = empty ? kNoTime : makeTime(datePartOf(hours), datePartOf(minutes), datePartOf(seconds));
  return KRVDate(time, empty, false);
}

KRVDate parseDate(const std::string& text, const std::string& pattern, int yearWithoutYear) {
  if (text.empty()) return KRVDate::unsetDate();
  DatumMitMuster date{text, pattern};
  try {
    // Done before the parts are checked, so that check sees the date with the year already
    // supplied. Both steps sit inside the try, and any standard exception they raise ends in the
    // unset date.
    appendYearToDate(date, yearWithoutYear);
    // The lenient parse reads a text the pattern rejects as 1970-01-01.
    if (!hasDatumParts(date)) return KRVDate::unsetDate();
    return KRVDate(parseDateLenient(date), false, false);
  } catch (const std::exception&) {
    return KRVDate::unsetDate();
  }
}

KRVDate toDateWithPattern(const KRVString& value, bool boundary, const std::string& pattern) {
  if (value.isEmpty() || value.isAbsent() || !value.hasValue()) {
    return KRVDate(kNoTime, value.isEmpty(), value.isAbsent());
  }
  DatumMitMuster date{value.getText(), pattern};
  // Answered before completePartial, so only texts with a known year are completed.
  if (isPartUnknown(date, DatumsTeil::jahr())) return KRVDate::absentDate();
  // The flag is inverted because DatumsGrenze::of takes true for the start. With the day unknown
  // in February 2023, boundary false gives 1 February and true gives 28 February.
  completePartial(date, DatumsGrenze::of(!boundary));
  try {
    return KRVDate(parseDateLenient(date), false, false);
  } catch (const std::runtime_error&) {
    // This handler has to stand before the one for std::exception, which would otherwise catch
    // these errors too and rebuild them, losing their concrete type.
    throw;
  } catch (const std::exception& e) {
    // The date library's range errors: the rule reports them as its own.
    throw std::runtime_error(e.what());
  }
}

}  // namespace dravelrules_51_0
