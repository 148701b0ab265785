#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace olva::util {

// A time of day without time zone, calculated through its milliseconds of the day. Setters
// store any value unchecked; a second or minute outside 0 to 59 or an hour outside 0 to 23
// counts as 0 in the calculations, the millisecond counts as it is.
class SimpleTime {
public:
    static constexpr const char* SEPARATOR = ":";

    SimpleTime(int hour, int minute, int second, int millisecond);
    // The current local time of day.
    SimpleTime();
    virtual ~SimpleTime();
    SimpleTime(const SimpleTime&) = default;
    SimpleTime& operator=(const SimpleTime&) = default;

    int getHour() const { return hour_; }
    int getMinute() const { return minute_; }
    int getSecond() const { return second_; }
    int getMillisecond() const { return millisecond_; }
    void setHour(int hour) { hour_ = hour; }
    void setMinute(int minute) { minute_ = minute; }
    void setSecond(int second) { second_ = second; }
    void setMillisecond(int millisecond) { millisecond_ = millisecond; }

    bool operator==(const SimpleTime& other) const { return millisecondsOfDay() == other.millisecondsOfDay(); }
    auto operator<=>(const SimpleTime& other) const { return millisecondsOfDay() <=> other.millisecondsOfDay(); }

    std::int64_t millisecondsOfDay() const;
    int secondsOfDay() const;

    // Moves the time forward and returns the carried whole days.
    int add(int hours, int minutes, int seconds, int milliseconds);
    // The time becomes the distance to the given time of day (within a day); returns the signed whole days.
    int subtract(int hours, int minutes, int seconds, int milliseconds);
    SimpleTime& operator+=(const SimpleTime& other);
    SimpleTime& operator-=(const SimpleTime& other);
    SimpleTime operator+(const SimpleTime& other) const { return SimpleTime(*this) += other; }
    SimpleTime operator-(const SimpleTime& other) const { return SimpleTime(*this) -= other; }

    // A value outside one day gives 00:00:00.000.
    void setFromMilliseconds(std::int64_t milliseconds);
    void setFromSeconds(int seconds);

    // hh:mm:ss
    std::string toString() const;
    // hh:mm:ss read from the right, millisecond 0; raises boost::bad_lexical_cast for a part
    // that is not a number, and then leaves the time unchanged.
    void parse(const std::string& text);
    // Replaces %H %I %M %p %r %R %S %T %X.
    std::string format(const std::string& pattern) const;

private:
    int hourOnTwelveHourClock() const;
    const char* marker() const;

    int millisecond_;
    int second_;
    int minute_;
    int hour_;
};

}  // namespace olva::util
