/*
 * Does calendar arithmetic by turning year, month and day into a running day number and back.
 * Comparisons and moves go through dayNumber(), and moveToDay() writes the resulting fields.
 * Parsing and the setters store values unchecked, so a day such as 32 stays in the fields, and is
 * printed, until a move normalises it.
 */
#include "util/date/SimpleDate.h"

#include "util/CodePointText.h"
#include "util/StringUtil.h"
#include "util/date/DateText.h"
#include "util/date/LocalClock.h"

namespace olva::util {

namespace {

constexpr int MONTH_LENGTHS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The table holds common-year lengths, so the leap day is added from March on: before March 2024
// lie 31 + 28 + 1 = 60 days. The bound of 12 keeps the index inside the table for larger months.
std::int64_t daysOfMonthsBefore(int year, int month) {
    std::int64_t days = 0;
    for (int m = 1; m < month && m <= 12; ++m) days += MONTH_LENGTHS[m - 1];
    if (month > 2 && isLeapYear(year)) ++days;
    return days;
}

// For 1 January 2024, before is 2023: 1 + 0 + 738395 + 505 - 20 + 5 = 738886.
std::int64_t dayNumberOf(std::int64_t year, int month, std::int64_t day) {
    const std::int64_t before = year - 1;  // divisions truncate toward zero
    return day + daysOfMonthsBefore(int(year), month) + 365 * before + before / 4 - before / 100 + before / 400;
}

}  // namespace

bool isLeapYear(int year) { return year >= 1 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

SimpleDate::SimpleDate(int year, int month, int day) : year_(year), month_(month), day_(day) {}

SimpleDate::SimpleDate() {
    const std::tm local = localClock().localTime();
    // In std::tm the year counts from 1900 and the month from 0, so 2024 arrives as 124 and
    // January as 0.
    year_ = local.tm_year + 1900;
    month_ = local.tm_mon + 1;
    day_ = local.tm_mday;
}

SimpleDate::~SimpleDate() = default;

std::int64_t SimpleDate::dayNumber() const { return dayNumberOf(year_, month_, day_); }

int SimpleDate::dayOfYear() const { return int(daysOfMonthsBefore(year_, month_)) + day_; }

// The sum is formed in 64 bits. Even a move by 0 normalises the fields: 32 January becomes 1
// February.
SimpleDate& SimpleDate::addDays(int days) {
    moveToDay(dayNumber() + days);
    return *this;
}

SimpleDate& SimpleDate::subtractDays(int days) {
    moveToDay(dayNumber() - days);
    return *this;
}

SimpleDate& SimpleDate::operator+=(const SimpleDate& other) {
    moveToDay(dayNumber() + other.dayNumber());
    return *this;
}

SimpleDate& SimpleDate::operator-=(const SimpleDate& other) {
    moveToDay(dayNumber() - other.dayNumber());
    return *this;
}

// The three values become a day number as a date, not field-by-field steps: 1, 1, 5 has day number
// 5 and moves the date five days.
SimpleDate& SimpleDate::add(int years, int months, int days) { return *this += SimpleDate(years, months, days); }

SimpleDate& SimpleDate::subtract(int years, int months, int days) { return *this -= SimpleDate(years, months, days); }

void SimpleDate::setFromDayNumber(std::int64_t timestampMilliseconds) {
    moveToDay(timestampMilliseconds / MILLISECONDS_PER_DAY);
}

// Inverse of dayNumberOf(). For 738945 the estimate gives the year 2024, which starts at 738886;
// March starts at 738946, too late, and February at 738917, so the result is 29 February.
void SimpleDate::moveToDay(std::int64_t n) {
    // Estimate the year from the mean Gregorian year, then correct it; the day number of
    // 1 January grows strictly with the year, also before the year 1.
    std::int64_t year = n * 400 / 146097 + 1;
    while (dayNumberOf(year, 1, 1) > n) --year;
    while (dayNumberOf(year + 1, 1, 1) <= n) ++year;
    // Searching down from December finds the last month that starts on or before n; January needs
    // no test because the year already fits.
    int month = 12;
    while (month > 1 && dayNumberOf(year, month, 1) > n) --month;
    year_ = int(year);
    month_ = month;
    day_ = int(n - dayNumberOf(year, month, 1) + 1);
}

std::string SimpleDate::toString() const {
    return datetext::padded(day_, 2) + SEPARATOR + datetext::padded(month_, 2) + SEPARATOR + datetext::padded(year_, 4);
}

void SimpleDate::parse(const std::string& text) {
    std::string rest = text;
    const std::string dayText = utf8str::nextToken(rest, SEPARATOR);
    const std::string monthText = utf8str::nextToken(rest, SEPARATOR);
    // Converting all three parts before storing the first keeps a failed conversion from leaving a
    // half-changed date.
    const int day = datetext::toInt(dayText);
    const int month = datetext::toInt(monthText);
    const int year = datetext::toInt(rest);
    day_ = day;
    month_ = month;
    year_ = year;
}

std::string SimpleDate::format(const std::string& pattern) const {
    const std::string shortForm =
        datetext::padded(day_, 2) + SEPARATOR + datetext::padded(month_, 2) + SEPARATOR + datetext::padded(year_ % 100, 2);
    // Some codes differ from strftime: %e is the month padded to width 1, and %F is dd.mm.yyyy.
    std::string out = replaceAll(pattern, "%C", datetext::padded(year_ / 100, 2));
    out = replaceAll(out, "%d", datetext::padded(day_, 2));
    out = replaceAll(out, "%D", shortForm);
    out = replaceAll(out, "%e", datetext::padded(month_, 1));
    out = replaceAll(out, "%F", toString());
    out = replaceAll(out, "%m", datetext::padded(month_, 2));
    out = replaceAll(out, "%y", datetext::padded(year_ % 100, 2));
    return replaceAll(out, "%Y", datetext::padded(year_, 4));
}

}  // namespace olva::util
