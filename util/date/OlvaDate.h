#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "util/date/SimpleDate.h"
#include "util/date/SimpleTime.h"

namespace olva::util {

// A date and a time of day without time zone.
class OlvaDate : public SimpleDate, public SimpleTime {
public:
    struct TimeSpan {
        bool positive;  // the first date is not earlier than the second
        int days;
        int hours;
        int seconds;
        int minutes;
        int milliseconds;
    };

    // Now: the time part is read first, the date part second.
    OlvaDate();
    OlvaDate(const OlvaDate& other) = default;
    OlvaDate& operator=(const OlvaDate& other) = default;
    // The date form, a blank and the time form (midnight when there is no time); raises
    // boost::bad_lexical_cast for a part that is not a number.
    explicit OlvaDate(const std::string& text);
    ~OlvaDate() override;

    bool operator==(const OlvaDate& other) const { return timestamp() == other.timestamp(); }
    auto operator<=>(const OlvaDate& other) const { return timestamp() <=> other.timestamp(); }

    // Day number times milliseconds per day plus the milliseconds of the day.
    std::int64_t timestamp() const;
    // Raises boost::numeric::bad_numeric_cast for spans beyond the 32-bit day count.
    TimeSpan difference(const OlvaDate& other) const;

    // The date part moved by days; the time unchanged.
    OlvaDate& operator+=(int days);
    OlvaDate& operator-=(int days);
    OlvaDate operator+(int days) const { return OlvaDate(*this) += days; }
    OlvaDate operator-(int days) const { return OlvaDate(*this) -= days; }

    OlvaDate& add(int years, int months, int days, int hours, int minutes, int seconds, int milliseconds);
    OlvaDate& subtract(int years, int months, int days, int hours, int minutes, int seconds, int milliseconds);

    // The time form, a blank, the date form.
    std::string toString() const;
    // Replaces %c, then the time codes, then the date codes.
    std::string format(const std::string& pattern) const;

    // Reads yyyyMMddHHmmss (fields not reached stay 0, millisecond 0); false, with the date
    // unchanged, for a text that ends before the first field.
    static bool parseCompact(const std::string& text, OlvaDate& date);
};

}  // namespace olva::util
