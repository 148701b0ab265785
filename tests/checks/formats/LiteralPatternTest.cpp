/*
 * Compares LiteralPattern with the regular expression engine, which serves as the reference for
 * patterns made of plain alternatives. Patterns outside that form must yield no LiteralPattern, so
 * that a caller can fall back to the engine.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/checks/formats/LiteralPattern.h"
#include "runtime/values/RegexMatcher.h"
#include "runtime/values/RegexPattern.h"

using dravelrules_51_0::LiteralPattern;

TEST(LiteralPattern, AnswersAsTheRegularExpressionDoes) {
  // "ab|abc" and "abc|ab" must both accept "abc": the whole value counts, whatever the order of
  // the alternatives.
  const char* const patterns[] = {"S|O", "50", "J", "ab|abc", "abc|ab", "X1|x1|2022"};
  // The explicit length keeps the NUL in "S\0"; built from a plain literal it would collapse to
  // "S" and match.
  const std::string values[] = {"",    "S",    "O",     "SO",   "S|O",   "s",       " S",    "S\n",
                                "50",  "500",  "5",     "ab",   "abc",   "abcd",    "a",     "J",
                                "j",   "X1",   "x1",    "2022", "20222", "\xC3",    "S\xC3", std::string("S\0", 2),
                                "\xD9\xA1"};
  for (const char* pattern : patterns) {
    const auto literal = LiteralPattern::of(pattern);
    ASSERT_TRUE(literal.has_value()) << pattern;
    const dravelrules_51_0::RegexPattern regex{std::string(pattern)};
    for (const std::string& value : values) {
      dravelrules_51_0::RegexMatcher matcher(regex, value);
      EXPECT_EQ(literal->matches(value), matcher.matches()) << pattern << " '" << value << "'";
    }
  }
}

TEST(LiteralPattern, OtherPatternsGoToTheRegularExpression) {
  for (const char* pattern : {"", "|", "S|", "|S", "S||O", "[0-9]", "a.b", "a b", "(S|O)", "S|O*", "S?", "\xC3\xA4",
                              "\\d", "a-b", "^S$"}) {
    EXPECT_FALSE(LiteralPattern::of(pattern).has_value()) << pattern;
  }
}
