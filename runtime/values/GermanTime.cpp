/*
 * Converts UTC to German local time and derives today's date and year from it. The current time
 * comes from one replaceable clock function held in an atomic pointer; todayInGermanTime reads it,
 * and todayDate, currentYear and expandTwoDigitYear build on that, so a replaced clock reaches
 * them all.
 */
#include "runtime/values/GermanTime.h"

#include <atomic>
#include <chrono>

#include <boost/date_time/gregorian/gregorian.hpp>

namespace dravelrules_51_0::RtDateUtil {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::ptime;

namespace {

std::int64_t systemUtcSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::atomic<UtcClock> activeClock{&systemUtcSeconds};

date lastSundayOf(int year, int month) {
  using LastSunday = boost::gregorian::last_day_of_the_week_in_month;
  return LastSunday(boost::date_time::Sunday, static_cast<unsigned short>(month))
      .get_date(static_cast<unsigned short>(year));
}

}  // namespace

void setUtcClock(UtcClock clock) { activeClock.store(clock != nullptr ? clock : &systemUtcSeconds); }

ptime germanTimeOf(const ptime& utc) {
  if (utc.is_special()) return utc;
  const int year = utc.date().year();
  const ptime summerStart(lastSundayOf(year, 3), hours(1));
  const ptime summerEnd(lastSundayOf(year, 10), hours(1));
  // Compared in UTC, start included and end excluded. On the last Sunday of October, 00:30 and
  // 01:30 UTC both become 02:30 local time.
  const bool summer = utc >= summerStart && utc < summerEnd;
  return utc + hours(summer ? 2 : 1);
}

date germanDateOf(const ptime& utc) { return germanTimeOf(utc).date(); }

ptime todayInGermanTime() {
  const ptime utc = ptime(date(1970, 1, 1)) + boost::posix_time::seconds(activeClock.load()());
  return germanTimeOf(utc);
}

date todayDate() { return todayInGermanTime().date(); }

int currentYear() { return todayDate().year(); }

// In 2024, 24 gives 2024, while 25 first gives 2025, which is later and so becomes 1925.
int expandTwoDigitYear(int yy) {
  const int c = currentYear();
  const int y = yy + (c / 100) * 100;
  return y > c ? y - 100 : y;
}

}  // namespace dravelrules_51_0::RtDateUtil
