#pragma once

#include <cstdint>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

// Today and the current time in German local time (CET, and CEST from the
// last Sunday of March 01:00 UTC to the last Sunday of October 01:00 UTC).
namespace dravelrules_51_0::RtDateUtil {

// Whole seconds since the epoch (UTC).
using UtcClock = std::int64_t (*)();

// Replaces the system clock, for instance in tests; null restores it.
void setUtcClock(UtcClock clock);

boost::posix_time::ptime germanTimeOf(const boost::posix_time::ptime& utc);
boost::gregorian::date germanDateOf(const boost::posix_time::ptime& utc);
// The clock's current time in German local time, to the second.
boost::posix_time::ptime todayInGermanTime();
boost::gregorian::date todayDate();
int currentYear();
// The four-digit year ending in yy that is not after the current year.
int expandTwoDigitYear(int yy);

}  // namespace dravelrules_51_0::RtDateUtil
