#pragma once

#include <string>

#include "runtime/values/KRVDate.h"
#include "runtime/values/KRVRationalNumber.h"
#include "runtime/values/KRVString.h"

// Date parts, date arithmetic and dates made from numbers or texts, as the
// generated rules call them.
namespace dravelrules_51_0 {

KRVRationalNumber getYear(const KRVDate& date);
KRVRationalNumber getMonth(const KRVDate& date);
KRVRationalNumber getDay(const KRVDate& date);
KRVRationalNumber getHour(const KRVDate& date);
KRVRationalNumber getMinute(const KRVDate& date);
KRVRationalNumber getSecond(const KRVDate& date);
// 1 to 4; 0 for a date without time. Flags of the month, noValue clear.
KRVRationalNumber getQuarter(const KRVDate& date);

KRVDate addYears(const KRVDate& date, const KRVRationalNumber& amount);
KRVDate addMonths(const KRVDate& date, const KRVRationalNumber& amount);
KRVDate addDays(const KRVDate& date, const KRVRationalNumber& amount);
KRVDate addHours(const KRVDate& date, const KRVRationalNumber& amount);
KRVDate addMinutes(const KRVDate& date, const KRVRationalNumber& amount);
KRVDate addSeconds(const KRVDate& date, const KRVRationalNumber& amount);

// b - a in whole units.
KRVRationalNumber yearsBetween(const KRVDate& a, const KRVDate& b);
KRVRationalNumber monthsBetween(const KRVDate& a, const KRVDate& b);
KRVRationalNumber daysBetween(const KRVDate& a, const KRVDate& b);
KRVRationalNumber hoursBetween(const KRVDate& a, const KRVDate& b);
KRVRationalNumber minutesBetween(const KRVDate& a, const KRVDate& b);
KRVRationalNumber secondsBetween(const KRVDate& a, const KRVDate& b);

// The day of date at the time of day of time.
KRVDate dateWithTime(const KRVDate& date, const KRVDate& time);
// The date at 00:00, and 1970-01-01 at the date's time, flags kept.
KRVDate datePart(const KRVDate& date);
KRVDate timePart(const KRVDate& date);

// Dates from numbers: absent when a number is absent, empty when one rests
// on an empty field; a zero or impossible part gives a date without time.
// An invalid number raises DivisionByZero.
KRVDate dateFromParts(const KRVRationalNumber& day, const KRVRationalNumber& month, const KRVRationalNumber& year);
KRVDate dateFromCenturyParts(const KRVRationalNumber& day, const KRVRationalNumber& month,
                             const KRVRationalNumber& century, const KRVRationalNumber& yearOfCentury);
KRVDate timeFromParts(const KRVRationalNumber& hours, const KRVRationalNumber& minutes,
                      const KRVRationalNumber& seconds);

// A pattern without a year reads the text in the given year. An empty text
// gives the unset date; an unreadable one a date without time; never flagged.
KRVDate parseDate(const std::string& text, const std::string& pattern, int yearWithoutYear);

// A partially known date completed to the start (boundary false) or the end
// (true) of its unknown parts. An empty or absent value keeps its flags; an
// unknown year gives the absent date. A failing parse raises
// std::runtime_error, so it stays with the calling rule.
KRVDate toDateWithPattern(const KRVString& value, bool boundary, const std::string& pattern);

}  // namespace dravelrules_51_0
