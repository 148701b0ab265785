/*
 * Checks how date patterns such as dd.MM.yyyy become regexes, split a value into numbered parts,
 * and serve to parse, format and complete dates. A value travels with its pattern in
 * DatumMitMuster, which the completion functions change in place, so the tests examine both fields
 * afterwards. Strict parsing reports failure by exception, while other functions return an empty
 * part map, a default date or not_a_date_time. Helpers turn part maps and exceptions into strings
 * so that whole results can be compared at once.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "runtime/values/RegexMatcher.h"
#include "runtime/values/DatePattern.h"

using namespace dravelrules_51_0;
using namespace dravelrules_51_0::RtDateUtil;
using boost::gregorian::date;
using boost::posix_time::ptime;
using boost::posix_time::time_duration;

namespace {
ptime at(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) { return ptime(date(y, m, d), time_duration(hh, mm, ss)); }

// Parts appear in map order, which the expected strings give as ASCII order with capitals first,
// as in H13 M1 d5 m14 s15 y2022.
std::string partsText(const DatePartMap& parts) {
  std::string s;
  for (const auto& [letter, number] : parts) s += std::string(1, letter) + std::to_string(number) + " ";
  return s;
}

bool regexMatches(const std::string& pattern, const std::string& value) {
  const RegexPattern regex = datePatternToRegex(pattern);
  RegexMatcher m(regex, value);
  return m.matches();
}

std::string strictError(const std::string& value, const std::string& pattern) {
  try {
    parseDateStrict({value, pattern});
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  // Differs from the expected messages, so a value that parses by mistake fails the comparison.
  return "no error";
}
}  // namespace

TEST(DatePatternRegex, SeparatorsBecomeOneGroupEach) {
  EXPECT_TRUE(regexMatches("dd.MM.yyyy", "31.12.2022"));
  EXPECT_TRUE(regexMatches("dd.MM.yyyy", "31-12-2022"));  // any character; the separator check comes later
  // dd demands two digits, whereas the single d and M in the next check accept one.
  EXPECT_FALSE(regexMatches("dd.MM.yyyy", "3.12.2022"));
  EXPECT_TRUE(regexMatches("d.M.yyyy", "3.1.2022"));
  EXPECT_TRUE(regexMatches("yyyy-MM-dd'T'HH:mm:ss", "2022-01-05T13:14:15"));
  // "." twice in the pattern: each is wrapped once, not the dots of the inserted groups again
  EXPECT_EQ(stripDatePatternLetters("dd..MM"), "..");
  EXPECT_TRUE(regexMatches("dd..MM", "01..02"));
  EXPECT_FALSE(regexMatches("dd..MM", "01...02"));
  // The quotes are dropped and the T between them is kept like a separator.
  EXPECT_EQ(stripDatePatternLetters("yyyy-MM-dd'T'HH:mm:ss"), "--T::");
}

// A repeated letter is listed once, at its first position. Case matters: M and m are separate
// entries.
TEST(DatePatternOrder, LettersByPosition) {
  EXPECT_EQ(datePartOrder("yyyy"), std::vector<char>{'y'});
  EXPECT_EQ(datePartOrder("dd.MM.yyyy"), (std::vector<char>{'d', 'M', 'y'}));
  EXPECT_EQ(datePartOrder("yyyy-MM-dd'T'HH:mm:ss"), (std::vector<char>{'y', 'M', 'd', 'H', 'm', 's'}));
  EXPECT_EQ(datePartOrder("M/d"), (std::vector<char>{'M', 'd'}));
  EXPECT_TRUE(datePartOrder("xx").empty());
}

TEST(DatePatternParts, ValuesThatFitAndThatDoNot) {
  struct Case {
    const char* value;
    const char* pattern;
    const char* expected;
  };
  // An empty result covers each kind of misfit. 31.12.22 yields nothing under dd.MM.yy, so
  // two-digit years are not split here. Leading zeros vanish, as parts are numbers: 05 becomes d5.
  const Case cases[] = {
      {"31.12.2022", "dd.MM.yyyy", "M12 d31 y2022 "},
      {"31-12-2022", "dd.MM.yyyy", ""},  // separator mismatch
      {"3.1.2022", "d.M.yyyy", "M1 d3 y2022 "},
      {"3.1.2022", "dd.MM.yyyy", ""},
      {"2022", "yyyy", "y2022 "},
      {"31.12", "dd.MM", "M12 d31 "},
      {"2022-01-05T13:14:15", "yyyy-MM-dd'T'HH:mm:ss", "H13 M1 d5 m14 s15 y2022 "},
      {"31.12.22", "dd.MM.yy", ""},
      {"", "dd.MM.yyyy", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(partsText(parseDateParts(c.value, c.pattern)), c.expected) << c.value;
  EXPECT_TRUE(hasDatumParts({"31.12.2022", "dd.MM.yyyy"}));
  EXPECT_FALSE(hasDatumParts({"31/12/2022", "dd.MM.yyyy"}));
}

TEST(DatePatternParsing, StrictAndLenient) {
  EXPECT_EQ(parseDateStrict({"29.02.2024", "dd.MM.yyyy"}), at(2024, 2, 29));
  // Parts the pattern lacks take their first value, here 1 January at midnight.
  EXPECT_EQ(parseDateStrict({"2022", "yyyy"}), at(2022, 1, 1));
  EXPECT_EQ(parseDateStrict({"2022-01-05T13:14:15", "yyyy-MM-dd'T'HH:mm:ss"}), at(2022, 1, 5, 13, 14, 15));
  // This message means that the value was split but its parts form no real date or time; the
  // datumPartsList message further down means that splitting itself failed.
  EXPECT_EQ(strictError("31.02.2022", "dd.MM.yyyy"),
            "ParserFehler - Die einzelnen Werte fuer Tag, Monat, Jahr, Stunde, Minute und Sekunde sind ungueltig.");
  EXPECT_EQ(strictError("29.02.2023", "dd.MM.yyyy"),
            "ParserFehler - Die einzelnen Werte fuer Tag, Monat, Jahr, Stunde, Minute und Sekunde sind ungueltig.");
  EXPECT_EQ(strictError("01.01.1399", "dd.MM.yyyy"),
            "ParserFehler - Die einzelnen Werte fuer Tag, Monat, Jahr, Stunde, Minute und Sekunde sind ungueltig.");
  EXPECT_EQ(strictError("2022-01-05T24:00:00", "yyyy-MM-dd'T'HH:mm:ss"),
            "ParserFehler - Die einzelnen Werte fuer Tag, Monat, Jahr, Stunde, Minute und Sekunde sind ungueltig.");
  EXPECT_EQ(strictError("31-12-2022", "dd.MM.yyyy"),
            "ParserFehler - es konnte keine \"datumPartsList\" aufgebaut werden.");
  // Lenient parsing forgives only a value that cannot be split, which becomes 1970-01-01. One that
  // splits into an impossible date such as 31 February still throws.
  EXPECT_THROW(parseDateLenient({"31.02.2022", "dd.MM.yyyy"}), std::out_of_range);
  EXPECT_EQ(parseDateLenient({"garbage", "dd.MM.yyyy"}), at(1970, 1, 1));
}

TEST(DatePatternFormatting, TwoDigitPartsAndTrailingSeparator) {
  struct Case {
    ptime t;
    const char* pattern;
    const char* expected;
  };
  // Day and month get two digits even where the pattern has one letter, so d.M.yyyy gives
  // 05.01.2022. The xx row has no date letters and writes day, month and year unpadded.
  const Case cases[] = {
      {at(2022, 1, 5), "d.M.yyyy", "05.01.2022"},
      {at(2022, 1, 5), "dd.MM.", "05.01."},
      {at(2022, 1, 5), "dd.MM.yyyy", "05.01.2022"},
      {at(2022, 1, 5, 3, 4, 5), "yyyy-MM-dd'T'HH:mm:ss", "2022-01-05T03:04:05"},
      {at(2022, 1, 5), "xx", "5x1x2022x"},  // ends with its last separator
      {at(2022, 1, 5), "", "512022"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatDateByPattern(c.t, c.pattern), c.expected) << c.pattern;
}

TEST(DatePatternCompletion, SeparatorsAndYears) {
  struct Case {
    DatumMitMuster input;
    DatumMitMuster expected;
  };
  // A trailing separator is reused, not doubled: 31.12 and 31.12. both become 31.12.2022. A date
  // that already has a year keeps it.
  DatumMitMuster d{"31.12", "dd.MM"};
  appendYearToDate(d, 2022);
  EXPECT_EQ(d.value, "31.12.2022");
  EXPECT_EQ(d.pattern, "dd.MM.yyyy");
  DatumMitMuster trailing{"31.12.", "dd.MM."};
  appendYearToDate(trailing, 2022);
  EXPECT_EQ(trailing.value, "31.12.2022");
  EXPECT_EQ(trailing.pattern, "dd.MM.yyyy");
  DatumMitMuster withYear{"31.12.2021", "dd.MM.yyyy"};
  appendYearToDate(withYear, 2022);
  EXPECT_EQ(withYear.value, "31.12.2021");

  // Works in both directions: whichever of value and pattern lacks the trailing separator receives
  // it.
  DatumMitMuster sync{"31.12.", "dd.MM"};
  syncTrailingSeparator(sync);
  EXPECT_EQ(sync.pattern, "dd.MM.");
  EXPECT_EQ(sync.value, "31.12.");
  DatumMitMuster syncValue{"31.12", "dd.MM."};
  syncTrailingSeparator(syncValue);
  EXPECT_EQ(syncValue.value, "31.12.");

  // The value ends in a dot that the pattern lacks, yet both must end up with a single dot before
  // the year.
  DatumMitMuster completed{"31.12.", "dd.MM"};
  completeDatePattern(completed, "dd.MM", true, 2023);
  EXPECT_EQ(completed.value, "31.12.2023");
  EXPECT_EQ(completed.pattern, "dd.MM.yyyy");

  // The supplied year decides whether 29 February exists; in 2023 the result is not_a_date_time,
  // without an exception.
  EXPECT_EQ(parseWithYear({"29.02", "dd.MM"}, 2024), at(2024, 2, 29));
  EXPECT_TRUE(parseWithYear({"29.02", "dd.MM"}, 2023).is_not_a_date_time());
  EXPECT_TRUE(isDayMonthWithoutYear("dd.MM"));
  EXPECT_FALSE(isDayMonthWithoutYear("dd.MM.yyyy"));
  EXPECT_EQ(datePatternSeparator("ddMMyyyy"), "");
  EXPECT_EQ(datePatternSeparator("yyyy-MM"), "-");
}

TEST(DatePatternVariants, LeadingZeroTokens) {
  EXPECT_EQ(withoutLeadingZeros("dd.MM.yyyy"), "d.M.yyyy");
  EXPECT_EQ(withLeadingZeros("d.M.yyyy"), "dd.MM.yyyy");
  // A pattern that is already padded stays as it is: dd must not grow to dddd.
  EXPECT_EQ(withLeadingZeros("dd.MM.yyyy"), "dd.MM.yyyy");
  // The argument true asks for the form without leading zeros.
  EXPECT_EQ(dayToken(true), "d");
  EXPECT_EQ(dayToken(false), "dd");
  EXPECT_EQ(monthToken(true), "M");
  EXPECT_EQ(monthToken(false), "MM");
}
