#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "runtime/values/RegexPattern.h"

namespace dravelrules_51_0 {

// A date text and its date pattern (such as "dd.MM.yyyy").
struct DatumMitMuster {
  std::string value;
  std::string pattern;
};

// Pattern letter (d, M, y, H, m, s) to its number.
using DatePartMap = std::map<char, std::uint16_t>;

}  // namespace dravelrules_51_0

// Parsing and formatting dates by pattern. Every character of a pattern that
// is not one of y, d, M, H, m, s is a separator ("'T'" stands for "T").
namespace dravelrules_51_0::RtDateUtil {

RegexPattern datePatternToRegex(const std::string& pattern);
// The separator characters in pattern order.
std::string stripDatePatternLetters(const std::string& pattern);
std::vector<char> datePartOrder(const std::string& pattern);
std::vector<std::uint16_t> matchDatePartValues(const std::string& value, const std::string& pattern);
// Empty when the value does not fit the pattern.
DatePartMap parseDateParts(const std::string& value, const std::string& pattern);
bool hasDatumParts(const DatumMitMuster& date);
// Missing parts default to day 1, month 1, year 1970, time 00:00:00; the date
// library's range errors pass.
boost::posix_time::ptime makeDateTimeFromParts(const DatePartMap& parts);
boost::posix_time::ptime parseDateLenient(const DatumMitMuster& date);
// Raises std::runtime_error "ParserFehler - ..." when the value does not fit
// or its numbers are out of range.
boost::posix_time::ptime parseDateStrict(const DatumMitMuster& date);
std::string formatDateByPattern(const boost::posix_time::ptime& t, const std::string& pattern);

// The first character that is not d, M or y; empty when there is none.
std::string datePatternSeparator(const std::string& pattern);
void syncTrailingSeparator(DatumMitMuster& date);
// Appends separator and year unless the pattern has y or H:
// (31.12, "dd.MM") with 2022 becomes (31.12.2022, "dd.MM.yyyy").
void appendYearToDate(DatumMitMuster& date, int year);
bool isDayMonthWithoutYear(const std::string& pattern);
void completeDatePattern(DatumMitMuster& date, const std::string& pattern, bool sync, int year);
// Not-a-date-time on any error.
boost::posix_time::ptime parseWithYear(DatumMitMuster date, int year);
std::string withoutLeadingZeros(const std::string& pattern);
std::string withLeadingZeros(const std::string& pattern);
std::string dayToken(bool zerosOptional);
std::string monthToken(bool zerosOptional);

}  // namespace dravelrules_51_0::RtDateUtil
