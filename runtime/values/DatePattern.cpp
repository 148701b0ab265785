/*
 * Turns dates into text and text into dates by way of a pattern. For parsing, datePartOrder lists
 * the part letters by position, matchDatePartValues pulls the numbers out of the value with a
 * regular expression, and parseDateParts pairs the two lists by index. A mismatch comes back as an
 * empty map, which the strict parse reports and the lenient one fills with defaults. Helpers such
 * as appendYearToDate change value and pattern together beforehand, so that both keep the same
 * shape.
 */
#include "runtime/values/DatePattern.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <boost/date_time/gregorian/gregorian.hpp>

#include "runtime/values/RegexMatcher.h"
#include "runtime/values/RegexPatternCache.h"
#include "runtime/values/DateArithmetic.h"
#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0::RtDateUtil {

using boost::posix_time::ptime;

namespace {

bool isPatternLetter(char c) { return c == 'y' || c == 'd' || c == 'M' || c == 'H' || c == 'm' || c == 's'; }

// Without this the two quotes would count as separators of their own: "dd'T'HH" has the one
// separator T, not three.
std::string withLiteralT(const std::string& pattern) { return RtStringUtil::replaceAll(pattern, "'T'", "T"); }

bool isAllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool contains(const std::string& text, char c) { return text.find(c) != std::string::npos; }

std::string twoDigits(long n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// An absent part is -1 and passes. Without a month a day may go up to 31, and without a year
// February has 28 days, so 29.02 alone is refused while 29.02.2024 passes.
bool partsAreValid(const DatePartMap& parts) {
  const auto get = [&](char letter) -> int {
    const auto found = parts.find(letter);
    return found == parts.end() ? -1 : found->second;
  };
  const int day = get('d'), month = get('M'), year = get('y'), hour = get('H'), minute = get('m'), second = get('s');
  // Must come before the length table is read, which is indexed with month - 1.
  if (month != -1 && (month < 1 || month > 12)) return false;
  if (day != -1) {
    int length = 31;
    if (month != -1) {
      static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
      length = kLengths[month - 1] + ((month == 2 && year != -1 && isLeapYear(year)) ? 1 : 0);
    }
    if (day < 1 || day > length) return false;
  }
  if (year != -1 && (year < 1400 || year > 9999)) return false;
  return hour < 24 && minute < 60 && second < 60;
}

}  // namespace

RegexPattern datePatternToRegex(const std::string& pattern) {
  // One pass over the characters, so the dot of an inserted "(.)" is never wrapped again.
  std::string expression;
  for (char c : withLiteralT(pattern)) {
    if (isPatternLetter(c)) {
      expression.push_back(c);
    } else {
      // Any character is let through here; matchDatePartValues compares it with the real separator
      // afterwards, so characters special to expressions need no escaping.
      expression.append("(.)");
    }
  }
  static const std::pair<const char*, const char*> kTokens[] = {
      {"MM", "([0-1][0-9])"}, {"M", "([0-1]?[0-9])"}, {"dd", "([0-3][0-9])"}, {"d", "([0-3]?[0-9])"},
      {"yyyy", "([0-9]{4})"}, {"HH", "([0-2][0-9])"}, {"mm", "([0-5][0-9])"}, {"ss", "([0-5][0-9])"},
  };
  // "MM" goes before "M" and "dd" before "d", or a two-letter token would become two one-letter
  // groups. The inserted groups hold no pattern letters, so later rounds leave them alone. "dd.MM"
  // ends as "([0-3][0-9])(.)([0-1][0-9])".
  for (const auto& [token, regex] : kTokens) expression = RtStringUtil::replaceAll(expression, token, regex);
  return RegexPattern(expression);
}

std::string stripDatePatternLetters(const std::string& pattern) {
  std::string separators;
  for (char c : withLiteralT(pattern)) {
    if (!isPatternLetter(c)) separators.push_back(c);
  }
  return separators;
}

// Day and month are also found in their one-letter form, the others only as full tokens. A letter
// is listed once, so a repeated token yields more numbers than letters and parseDateParts then
// gives nothing. "MM/dd/yyyy" gives M, d, y.
std::vector<char> datePartOrder(const std::string& pattern) {
  if (pattern == "yyyy") return {'y'};
  const auto positionOf = [&](const char* token, char single) {
    std::size_t pos = pattern.find(token);
    if (pos == std::string::npos && single != 0) pos = pattern.find(single);
    return pos;
  };
  std::vector<std::pair<std::size_t, char>> found;
  const std::pair<std::size_t, char> candidates[] = {
      {positionOf("dd", 'd'), 'd'}, {positionOf("MM", 'M'), 'M'}, {positionOf("yyyy", 0), 'y'},
      {positionOf("HH", 0), 'H'},   {positionOf("mm", 0), 'm'},   {positionOf("ss", 0), 's'},
  };
  for (const auto& c : candidates) {
    if (c.first != std::string::npos) found.push_back(c);
  }
  std::sort(found.begin(), found.end());
  std::vector<char> order;
  for (const auto& f : found) order.push_back(f.second);
  return order;
}

std::vector<std::uint16_t> matchDatePartValues(const std::string& value, const std::string& pattern) {
  // Compiled once per date pattern: the formats and the display options bring only a few.
  static RegexPatternCache compiled([](std::string_view key) { return datePatternToRegex(std::string(key)); });
  RegexMatcher matcher(compiled.get(pattern), value);
  std::vector<std::uint16_t> numbers;
  if (!matcher.matches() || matcher.groupCount() <= 1) return numbers;
  const std::string separators = stripDatePatternLetters(pattern);
  std::size_t nextSeparator = 0;
  for (int g = 1; g < matcher.groupCount(); ++g) {
    const std::string group = matcher.getGroup(g);
    if (isAllDigits(group)) {
      // A token group has at most four digits, so the number fits 16 bits. A digit at a separator
      // position lands here too: "31512" against "dd.MM" gives 31, 5, 12, and parseDateParts drops
      // it for having three numbers to two letters.
      numbers.push_back(static_cast<std::uint16_t>(std::stoul(group)));
    } else if (nextSeparator < separators.size() && group.size() == 1 && group[0] == separators[nextSeparator]) {
      ++nextSeparator;
    } else {
      return {};
    }
  }
  return numbers;
}

DatePartMap parseDateParts(const std::string& value, const std::string& pattern) {
  const std::vector<char> order = datePartOrder(pattern);
  if (order.empty()) return {};
  const std::vector<std::uint16_t> numbers = matchDatePartValues(value, pattern);
  if (numbers.empty() || numbers.size() != order.size()) return {};
  DatePartMap parts;
  for (std::size_t i = 0; i < order.size(); ++i) parts[order[i]] = numbers[i];
  return parts;
}

bool hasDatumParts(const DatumMitMuster& date) { return !parseDateParts(date.value, date.pattern).empty(); }

// The date constructor raises for an impossible day such as February 30; time_duration makes no
// such range check on its numbers.
ptime makeDateTimeFromParts(const DatePartMap& parts) {
  const auto get = [&](char letter, int fallback) {
    const auto found = parts.find(letter);
    return found == parts.end() ? fallback : static_cast<int>(found->second);
  };
  const boost::gregorian::date day(static_cast<unsigned short>(get('y', 1970)), static_cast<unsigned short>(get('M', 1)),
                                   static_cast<unsigned short>(get('d', 1)));
  return ptime(day, boost::posix_time::time_duration(get('H', 0), get('m', 0), get('s', 0)));
}

// Text that does not fit has no parts and so becomes 1970-01-01 00:00 without an error;
// hasDatumParts tells the two cases apart.
ptime parseDateLenient(const DatumMitMuster& date) { return makeDateTimeFromParts(parseDateParts(date.value, date.pattern)); }

ptime parseDateStrict(const DatumMitMuster& date) {
  const DatePartMap parts = parseDateParts(date.value, date.pattern);
  // Checked first because partsAreValid accepts an empty map, which would then become 1970-01-01.
  if (parts.empty()) {
    throw std::runtime_error("ParserFehler - es konnte keine \"datumPartsList\" aufgebaut werden.");
  }
  if (!partsAreValid(parts)) {
    throw std::runtime_error(
        "ParserFehler - Die einzelnen Werte fuer Tag, Monat, Jahr, Stunde, Minute und Sekunde sind ungueltig.");
  }
  return makeDateTimeFromParts(parts);
}

std::string formatDateByPattern(const ptime& t, const std::string& pattern) {
  const std::vector<char> order = datePartOrder(pattern);
  const std::string separators = stripDatePatternLetters(pattern);
  const boost::gregorian::date d = t.date();
  const boost::posix_time::time_duration tod = t.time_of_day();
  std::string text;
  if (order.empty()) {
    const std::string sep = separators.empty() ? std::string() : separators.substr(0, 1);
    text = std::to_string(d.day()) + sep + std::to_string(d.month()) + sep + std::to_string(d.year());
  } else {
    for (std::size_t i = 0; i < order.size(); ++i) {
      switch (order[i]) {
        case 'd':
          text += twoDigits(d.day());
          break;
        case 'M':
          text += twoDigits(d.month());
          break;
        case 'y':
          text += std::to_string(d.year());
          break;
        case 'H':
          text += twoDigits(tod.hours());
          break;
        case 'm':
          text += twoDigits(tod.minutes());
          break;
        default:
          text += twoDigits(tod.seconds());
      }
      // Separator i follows part i, which counts on one separator character between neighbouring
      // parts.
      if (i + 1 < order.size() && i < separators.size()) text += separators[i];
    }
  }
  // The loop writes no separator after the last part, so a closing one is added here: 5 March with
  // "dd.MM." gives "05.03.".
  if (!separators.empty() && !pattern.empty() && pattern.back() == separators.back()) text += separators.back();
  return text;
}

std::string datePatternSeparator(const std::string& pattern) {
  for (char c : pattern) {
    if (c != 'd' && c != 'M' && c != 'y') return std::string(1, c);
  }
  return std::string();
}

// Parsing matches the whole value, so a closing separator on one side only would make it fail.
// "31.12." with "dd.MM" turns the pattern into "dd.MM."; "31.12" with "dd.MM." lengthens the
// value.
void syncTrailingSeparator(DatumMitMuster& date) {
  const std::string sep = datePatternSeparator(date.pattern);
  if (sep.empty()) return;
  const bool valueEnds = RtStringUtil::endsWith(date.value, sep);
  const bool patternEnds = RtStringUtil::endsWith(date.pattern, sep);
  if (valueEnds && !patternEnds) date.pattern += sep;
  if (patternEnds && !valueEnds) date.value += sep;
}

void appendYearToDate(DatumMitMuster& date, int year) {
  if (contains(date.pattern, 'y') || contains(date.pattern, 'H')) return;
  const std::string sep = datePatternSeparator(date.pattern);
  // Only the pattern is tested, and the value is taken to end likewise: "31.12." with "dd.MM"
  // would become "31.12..2022". Without a separator the year follows directly, so "3112" becomes
  // "31122022".
  if (!RtStringUtil::endsWith(date.pattern, sep)) {
    date.pattern += sep;
    date.value += sep;
  }
  date.pattern += "yyyy";
  date.value += std::to_string(year);
}

bool isDayMonthWithoutYear(const std::string& pattern) {
  return contains(pattern, 'd') && contains(pattern, 'M') && !contains(pattern, 'y');
}

// The separators are aligned first because appendYearToDate relies on both ends agreeing.
void completeDatePattern(DatumMitMuster& date, const std::string& pattern, bool sync, int year) {
  if (sync) syncTrailingSeparator(date);
  if (isDayMonthWithoutYear(pattern)) appendYearToDate(date, year);
}

// Works on its own copy, so the caller's date keeps its text. 29.02 with 2023 becomes 29.02.2023,
// which the date library refuses, and the catch gives not-a-date-time.
ptime parseWithYear(DatumMitMuster date, int year) {
  try {
    appendYearToDate(date, year);
    return parseDateLenient(date);
  } catch (const std::exception&) {
    return ptime(boost::date_time::not_a_date_time);
  }
}

// One-letter tokens match one or two digits, so "d.M.yyyy" takes 5.3.2022 as well as 05.03.2022.
std::string withoutLeadingZeros(const std::string& pattern) {
  return RtStringUtil::replaceAll(RtStringUtil::replaceAll(pattern, "dd", "d"), "MM", "M");
}

// A pattern already holding "dd" is left alone, since doubling each d would give "dddd"; the same
// goes for "MM".
std::string withLeadingZeros(const std::string& pattern) {
  std::string result = pattern;
  if (result.find("dd") == std::string::npos) result = RtStringUtil::replaceAll(result, "d", "dd");
  if (result.find("MM") == std::string::npos) result = RtStringUtil::replaceAll(result, "M", "MM");
  return result;
}

std::string dayToken(bool zerosOptional) { return zerosOptional ? "d" : "dd"; }

std::string monthToken(bool zerosOptional) { return zerosOptional ? "M" : "MM"; }

}  // namespace dravelrules_51_0::RtDateUtil
