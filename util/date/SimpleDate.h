#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace olva::util {

// True for years from 1 on that are divisible by 4, and not by 100 unless by 400.
bool isLeapYear(int year);

constexpr std::int64_t MILLISECONDS_PER_DAY = 86400000;

// A calendar date (proleptic Gregorian) without time zone, calculated through its day number:
// 1 January of the year 1 has day number 1. Setters store any value unchecked; a month
// outside 1 to 12 counts the months before it as none (below 1) or all twelve (above 12).
class SimpleDate {
public:
    static constexpr const char* SEPARATOR = ".";

    SimpleDate(int year, int month, int day);
    // Today's local date.
    SimpleDate();
    virtual ~SimpleDate();
    SimpleDate(const SimpleDate&) = default;
    SimpleDate& operator=(const SimpleDate&) = default;

    int getYear() const { return year_; }
    int getMonth() const { return month_; }
    int getDay() const { return day_; }
    void setYear(int year) { year_ = year; }
    void setMonth(int month) { month_ = month; }
    void setDay(int day) { day_ = day; }

    bool operator==(const SimpleDate& other) const { return dayNumber() == other.dayNumber(); }
    auto operator<=>(const SimpleDate& other) const { return dayNumber() <=> other.dayNumber(); }

    std::int64_t dayNumber() const;
    int dayOfYear() const;

    SimpleDate& addDays(int days);
    SimpleDate& subtractDays(int days);
    SimpleDate& operator+=(int days) { return addDays(days); }
    SimpleDate& operator-=(int days) { return subtractDays(days); }
    SimpleDate operator+(int days) const { return SimpleDate(*this).addDays(days); }
    SimpleDate operator-(int days) const { return SimpleDate(*this).subtractDays(days); }

    // Moves the date by the other date's day number (the three ints are taken as a date).
    SimpleDate& operator+=(const SimpleDate& other);
    SimpleDate& operator-=(const SimpleDate& other);
    SimpleDate operator+(const SimpleDate& other) const { return SimpleDate(*this) += other; }
    SimpleDate operator-(const SimpleDate& other) const { return SimpleDate(*this) -= other; }
    SimpleDate& add(int years, int months, int days);
    SimpleDate& subtract(int years, int months, int days);

    // The date of the day that holds the timestamp (milliseconds, truncated to whole days).
    void setFromDayNumber(std::int64_t timestampMilliseconds);

    // dd.mm.yyyy
    std::string toString() const;
    // Day, month and year separated by points; raises boost::bad_lexical_cast for a part that
    // is not a number, and then leaves the date unchanged.
    void parse(const std::string& text);
    // Replaces %C %d %D %e %F %m %y %Y.
    std::string format(const std::string& pattern) const;

private:
    void moveToDay(std::int64_t dayNumber);

    int year_;
    int month_;
    int day_;
};

}  // namespace olva::util
