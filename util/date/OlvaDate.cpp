/*
 * Joins a calendar date and a time of day into one moment that can be compared, subtracted, moved
 * and printed. Comparison and difference() reduce both parts to a single millisecond count, while
 * add() works on the parts themselves, the time first so that its whole days can be handed on to
 * the date. The text constructor reads the date before the time but toString() writes the time
 * first, so the two forms are not interchangeable.
 */
#include "util/date/OlvaDate.h"

#include <boost/numeric/conversion/cast.hpp>
#include <cstdio>

#include "util/StringUtil.h"

namespace olva::util {

namespace {

// Timestamps of dates far outside the calendar wrap around instead of overflowing.
std::int64_t wrappingTimestamp(std::int64_t dayNumber, std::int64_t millisecondsOfDay) {
    // Unsigned arithmetic wraps modulo 2^64, where signed overflow would be undefined: the year
    // 2147483647 gives about 6.8e19 milliseconds, beyond the signed limit of about 9.2e18.
    return std::int64_t(std::uint64_t(dayNumber) * std::uint64_t(MILLISECONDS_PER_DAY) +
                        std::uint64_t(millisecondsOfDay));
}

}  // namespace

OlvaDate::OlvaDate() : SimpleDate(0, 0, 0), SimpleTime(0, 0, 0, 0) {
    // The bases are constructed date first, so both start as zeros and the clock is read here, in
    // the intended order.
    SimpleTime::operator=(SimpleTime());
    SimpleDate::operator=(SimpleDate());
}

OlvaDate::OlvaDate(const std::string& text) : SimpleDate(0, 0, 0), SimpleTime(0, 0, 0, 0) {
    std::string datePart, timePart;
    splitAtFirst(" ", text, datePart, timePart);
    SimpleDate::parse(datePart);
    SimpleTime::parse(timePart.empty() ? std::string("00:00:00") : timePart);
}

OlvaDate::~OlvaDate() = default;

std::int64_t OlvaDate::timestamp() const { return wrappingTimestamp(dayNumber(), millisecondsOfDay()); }

OlvaDate::TimeSpan OlvaDate::difference(const OlvaDate& other) const {
    const std::int64_t d = std::int64_t(std::uint64_t(timestamp()) - std::uint64_t(other.timestamp()));
    // Negating as unsigned also yields the magnitude of the smallest signed value. A distance of
    // 90,000,000 splits into 1 day and 3,600,000 milliseconds, which is 1 hour.
    const std::uint64_t distance = d < 0 ? std::uint64_t(0) - std::uint64_t(d) : std::uint64_t(d);
    // Filled by name, because TimeSpan declares seconds before minutes.
    TimeSpan span{};
    span.positive = d >= 0;
    span.days = boost::numeric_cast<int>(distance / std::uint64_t(MILLISECONDS_PER_DAY));
    SimpleTime remainder(0, 0, 0, 0);
    remainder.setFromMilliseconds(std::int64_t(distance % std::uint64_t(MILLISECONDS_PER_DAY)));
    span.hours = remainder.getHour();
    span.minutes = remainder.getMinute();
    span.seconds = remainder.getSecond();
    span.milliseconds = remainder.getMillisecond();
    return span;
}

OlvaDate& OlvaDate::operator+=(int days) {
    addDays(days);
    return *this;
}

OlvaDate& OlvaDate::operator-=(int days) {
    subtractDays(days);
    return *this;
}

OlvaDate& OlvaDate::add(int years, int months, int days, int hours, int minutes, int seconds, int milliseconds) {
    // 23:00 plus 2 hours leaves 01:00 and carries 1, which joins the day count below.
    const int carried = SimpleTime::add(hours, minutes, seconds, milliseconds);
    SimpleDate::add(years, months, days + carried);
    return *this;
}

OlvaDate& OlvaDate::subtract(int years, int months, int days, int hours, int minutes, int seconds,
                             int milliseconds) {
    const int returned = SimpleTime::subtract(hours, minutes, seconds, milliseconds);
    SimpleDate::subtract(years, months, days - returned);
    return *this;
}

std::string OlvaDate::toString() const { return SimpleTime::toString() + " " + SimpleDate::toString(); }

std::string OlvaDate::format(const std::string& pattern) const {
    return SimpleDate::format(SimpleTime::format(replaceAll(pattern, "%c", toString())));
}

bool OlvaDate::parseCompact(const std::string& text, OlvaDate& date) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The widths cut the digits: 20240229 gives 2024, 2 and 29, and the time fields keep their
    // initial 0.
    if (std::sscanf(text.c_str(), "%4d%2d%2d%2d%2d%2d", &year, &month, &day, &hour, &minute, &second) == EOF) {
        return false;
    }
    date.setYear(year);
    date.setMonth(month);
    date.setDay(day);
    date.setHour(hour);
    date.setMinute(minute);
    date.setSecond(second);
    date.setMillisecond(0);
    return true;
}

}  // namespace olva::util
