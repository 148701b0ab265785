/*
 * Does clock arithmetic by turning hour, minute, second and millisecond into milliseconds of the
 * day and back. add() and subtract() reduce their result to less than a day, let
 * setFromMilliseconds() write the fields and return the whole days for a caller that also keeps a
 * date. Out-of-range fields are left out of the calculations but are still stored and printed as
 * they are.
 */
#include "util/date/SimpleTime.h"

#include "util/CodePointText.h"
#include "util/StringUtil.h"
#include "util/date/DateText.h"
#include "util/date/LocalClock.h"
#include "util/date/SimpleDate.h"

namespace olva::util {

namespace {

constexpr std::int64_t MILLISECONDS_PER_HOUR = 3600000;
constexpr std::int64_t MILLISECONDS_PER_MINUTE = 60000;
constexpr std::int64_t MILLISECONDS_PER_SECOND = 1000;

// A component at or above its limit, or negative, counts as 0.
std::int64_t counted(int value, unsigned limit) { return static_cast<unsigned>(value) < limit ? value : 0; }

// Seen as unsigned, a negative value becomes huge and fails the same limit test as one that is too
// large. 25:10:70 therefore counts as 0 + 600 + 0 = 600 seconds.
std::int64_t secondsOf(int hour, int minute, int second) {
    return counted(second, 60) + 60 * counted(minute, 60) + 3600 * counted(hour, 24);
}

// The millisecond has no limit here, so 1500 adds a second and a half and a negative value lowers
// the result.
std::int64_t millisecondsOf(int hour, int minute, int second, int millisecond) {
    return millisecond + MILLISECONDS_PER_SECOND * secondsOf(hour, minute, second);
}

}  // namespace

SimpleTime::SimpleTime(int hour, int minute, int second, int millisecond)
    : millisecond_(millisecond), second_(second), minute_(minute), hour_(hour) {}

SimpleTime::SimpleTime() {
    const LocalClock& clock = localClock();
    // One reading supplies hour, minute and second together; separate readings could mix 10:59 and
    // 11:00 into 10:00.
    const std::tm local = clock.localTime();
    hour_ = local.tm_hour;
    minute_ = local.tm_min;
    second_ = local.tm_sec;
    millisecond_ = clock.millisecond();
}

SimpleTime::~SimpleTime() = default;

std::int64_t SimpleTime::millisecondsOfDay() const { return millisecondsOf(hour_, minute_, second_, millisecond_); }

int SimpleTime::secondsOfDay() const { return int(secondsOf(hour_, minute_, second_)); }

// 23:30 plus 1 hour totals 88,200,000 milliseconds, which leaves 00:30 and returns 1. The
// arguments follow the same limits as the fields, so 24 hours add nothing.
int SimpleTime::add(int hours, int minutes, int seconds, int milliseconds) {
    const std::int64_t total = millisecondsOfDay() + millisecondsOf(hours, minutes, seconds, milliseconds);
    setFromMilliseconds(total % MILLISECONDS_PER_DAY);
    return int(total / MILLISECONDS_PER_DAY);
}

// Stores the size of the difference, not a clock time moved back: 10:00 minus 12:30 leaves 02:30
// and returns 0, just as 12:30 minus 10:00 does.
int SimpleTime::subtract(int hours, int minutes, int seconds, int milliseconds) {
    const std::int64_t difference = millisecondsOfDay() - millisecondsOf(hours, minutes, seconds, milliseconds);
    const std::int64_t distance = difference < 0 ? -difference : difference;
    setFromMilliseconds(distance % MILLISECONDS_PER_DAY);
    const int days = int(distance / MILLISECONDS_PER_DAY);
    return difference < 0 ? -days : days;
}

SimpleTime& SimpleTime::operator+=(const SimpleTime& other) {
    // The carried days are dropped, so the clock wraps: 23:00 plus 02:00 is 01:00.
    add(other.hour_, other.minute_, other.second_, other.millisecond_);
    return *this;
}

SimpleTime& SimpleTime::operator-=(const SimpleTime& other) {
    subtract(other.hour_, other.minute_, other.second_, other.millisecond_);
    return *this;
}

// Each remainder strips the larger units before the division: 45,296,789 becomes 12:34:56 and 789
// milliseconds.
void SimpleTime::setFromMilliseconds(std::int64_t x) {
    if (x < 0 || x >= MILLISECONDS_PER_DAY) x = 0;
    hour_ = int(x / MILLISECONDS_PER_HOUR);
    minute_ = int(x % MILLISECONDS_PER_HOUR / MILLISECONDS_PER_MINUTE);
    second_ = int(x % MILLISECONDS_PER_MINUTE / MILLISECONDS_PER_SECOND);
    millisecond_ = int(x % MILLISECONDS_PER_SECOND);
}

void SimpleTime::setFromSeconds(int seconds) {
    // Widening before the multiplication lets a large count of seconds reach the range check
    // instead of overflowing an int.
    setFromMilliseconds(std::int64_t(seconds) * MILLISECONDS_PER_SECOND);
    millisecond_ = 0;
}

// The millisecond is not written, so parsing this text again gives the time with millisecond 0.
std::string SimpleTime::toString() const {
    return datetext::padded(hour_, 2) + SEPARATOR + datetext::padded(minute_, 2) + SEPARATOR +
           datetext::padded(second_, 2);
}

void SimpleTime::parse(const std::string& text) {
    std::string rest = text;
    const std::string secondText = utf8str::takeAfterLast(rest, SEPARATOR);
    const std::string minuteText = utf8str::takeAfterLast(rest, SEPARATOR);
    // Whatever remains in rest after the hour is taken is not looked at.
    const std::string hourText = utf8str::takeLast(rest, 2);
    const int second = datetext::toInt(secondText);
    const int minute = datetext::toInt(minuteText);
    const int hour = datetext::toInt(hourText);
    hour_ = hour;
    minute_ = minute;
    second_ = second;
    millisecond_ = 0;
}

// Maps 0 to 12 and 13 to 23 onto 1 to 11; other values, including out-of-range ones, pass
// unchanged.
int SimpleTime::hourOnTwelveHourClock() const {
    if (hour_ == 0) return 12;
    return hour_ >= 13 && hour_ <= 23 ? hour_ - 12 : hour_;
}

const char* SimpleTime::marker() const { return hour_ >= 1 && hour_ <= 12 ? "am" : "pm"; }

std::string SimpleTime::format(const std::string& pattern) const {
    const std::string twelveHourForm = datetext::padded(hourOnTwelveHourClock(), 2) + SEPARATOR +
                                       datetext::padded(minute_, 2) + SEPARATOR + datetext::padded(second_, 2) +
                                       " " + marker();
    const std::string shortForm = datetext::padded(hour_, 2) + SEPARATOR + datetext::padded(minute_, 2);
    // The replacements tell codes apart by letter case, as with %r and %R, and a new code must
    // also be unused in SimpleDate::format(), which OlvaDate runs on this result. Unlike in
    // strftime, %X is the millisecond.
    std::string out = replaceAll(pattern, "%H", datetext::padded(hour_, 2));
    out = replaceAll(out, "%I", datetext::padded(hourOnTwelveHourClock(), 2));
    out = replaceAll(out, "%M", datetext::padded(minute_, 2));
    out = replaceAll(out, "%p", marker());
    out = replaceAll(out, "%r", twelveHourForm);
    out = replaceAll(out, "%R", shortForm);
    out = replaceAll(out, "%S", datetext::padded(second_, 2));
    out = replaceAll(out, "%T", toString());
    return replaceAll(out, "%X", datetext::padded(millisecond_, 3));
}

}  // namespace olva::util
