/*
 * Compares DigitPattern with the regular expression engine: for the patterns it accepts, both must
 * give the same answer on every listed value. Patterns of another shape must yield an empty
 * optional from of().
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/checks/formats/DigitPattern.h"
#include "runtime/values/RegexMatcher.h"
#include "runtime/values/RegexPattern.h"

using dravelrules_51_0::DigitPattern;

TEST(DigitPattern, AnswersAsTheRegularExpressionDoes) {
  const char* const patterns[] = {"[0-9]+", "\\d+", "[0-9]{5}", "[0-9]{1}", "[0-9]{12}"};
  // Aims at inputs where a digit loop and an expression could part: a line end after the digits, a
  // non-ASCII digit (U+0661), a cut-off sequence. The split literals keep "\0" and "\xA4" from
  // swallowing the digits that follow, and the length 5 keeps the bytes after the NUL.
  const std::string values[] = {"",        "0",         "12345",        "1234",      "123456", "007",
                                "12a45",   " 12345",    "12345\n",      "1234\n",    "+1",     "1.5",
                                "\xD9\xA1", "1\xC3",    "\xC3\xA4" "1", std::string("12\0" "45", 5),
                                std::string(12, '9'), std::string(20000, '7')};
  for (const char* pattern : patterns) {
    const auto digits = DigitPattern::of(pattern);
    ASSERT_TRUE(digits.has_value()) << pattern;
    const dravelrules_51_0::RegexPattern regex{std::string(pattern)};
    for (const std::string& value : values) {
      dravelrules_51_0::RegexMatcher matcher(regex, value);
      EXPECT_EQ(digits->matches(value), matcher.matches()) << pattern << " '" << value << "'";
    }
  }
}

// Holds near misses too: {12} is accepted above, but {0}, {05} and {1000} are not.
TEST(DigitPattern, OtherPatternsGoToTheRegularExpression) {
  for (const char* pattern : {"", "[0-9]*", "[0-9]{0}", "[0-9]{05}", "[0-9]{1000}", "[0-9]{2,3}", "[0-9]{x}",
                              "[0-9]+[0-9. -]*", "([A-Z]|[0-9]){3}", "\\d*", "[0-9]"}) {
    EXPECT_FALSE(DigitPattern::of(pattern).has_value()) << pattern;
  }
}
