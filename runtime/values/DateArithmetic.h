#pragma once

#include <cstdint>
#include <string>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "runtime/values/KRVDate.h"
#include "runtime/values/KRVRationalNumber.h"

// Date construction and arithmetic of the rules. Results that would leave the
// years 1400 to 9999 are dates without time (not-a-date-time), never errors.
namespace dravelrules_51_0::RtDateUtil {

// Unit codes of the generated rules; any other code means seconds.
enum DateUnit : int { UNIT_YEARS = 1, UNIT_MONTHS = 2, UNIT_DAYS = 5, UNIT_HOURS = 11, UNIT_MINUTES = 12, UNIT_SECONDS = 13 };

int isLeapYear(int year);
// That date at 00:00; not-a-date-time when out of range.
boost::posix_time::ptime makeDate(int day, int month, int year);
// 1970-01-01 at that time; not-a-date-time when out of range.
boost::posix_time::ptime makeTime(int hours, int minutes, int seconds);
boost::posix_time::ptime combineDateAndTime(const boost::posix_time::ptime& date, const boost::posix_time::ptime& time);
boost::gregorian::date endOfMonth(const boost::gregorian::date& d);

// Years and months keep the day of the month where the target month has it,
// else its last day (January 31 + 1 month = end of February; April 30 + 1
// month = May 30).
boost::posix_time::ptime addToDateTime(const boost::posix_time::ptime& t, std::int64_t n, int unit);
KRVDate addToDate(const KRVDate& d, const KRVRationalNumber& n, int unit);
// b - a in whole units, truncated towards zero.
KRVRationalNumber dateDifference(const KRVDate& a, const KRVDate& b, int unit);
KRVRationalNumber dateComponent(const KRVDate& d, int unit);

// Tokens "dd", "MM", "yyyy" or "yy" at fixed positions of the value.
bool isValidDate(const std::string& value, const std::string& pattern);

}  // namespace dravelrules_51_0::RtDateUtil
