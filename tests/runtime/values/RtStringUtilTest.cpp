/*
 * Checks the string helpers: splitting and joining, replacing, trimming, yes-or-no questions, case
 * changes, path prefixes and number conversion. The helpers are free functions that return new
 * values, except split, which appends to a list owned by the caller. Much of the weight lies on
 * edge cases such as empty texts, missing matches and numbers out of range.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/values/RtStringUtil.h"

namespace RSU = dravelrules_51_0::RtStringUtil;
using Pieces = std::vector<std::string>;

TEST(RtStringUtilSplit, KeepsEmptyPieces) {
  struct Case {
    std::string text;
    char sep;
    Pieces expected;
  };
  // A text with n separators gives n + 1 pieces, so ";" gives two empty ones and an empty text
  // gives one, not none.
  const Case cases[] = {
      {"1;2;3", ';', {"1", "2", "3"}}, {";", ';', {"", ""}},       {"a,,b", ',', {"a", "", "b"}},
      {",a", ',', {"", "a"}},          {"a,", ',', {"a", ""}},      {"", ',', {""}},
      {"abc", ',', {"abc"}},
  };
  for (const auto& c : cases) {
    // Must be new for each row, since split does not clear the list.
    Pieces out;
    RSU::split(c.text, c.sep, out);
    EXPECT_EQ(out, c.expected) << "text '" << c.text << "'";
  }
}

TEST(RtStringUtilSplit, AppendsToTheGivenList) {
  Pieces out{"x"};
  RSU::split("a;b", ';', out);
  EXPECT_EQ(out, (Pieces{"x", "a", "b"}));
}

TEST(RtStringUtilJoin, SeparatesNeighboursOnly) {
  EXPECT_EQ(RSU::join({"a", "b", "c"}, ", "), "a, b, c");
  EXPECT_EQ(RSU::join({"a", "b"}, '/'), "a/b");
  EXPECT_EQ(RSU::join({"a"}, ", "), "a");
  EXPECT_EQ(RSU::join({}, ", "), "");
}

TEST(RtStringUtilReplace, ReplacesLeftToRightWithoutOverlap) {
  // The match at index 0 becomes "b" and the search goes on behind it, where a single "a" is left.
  EXPECT_EQ(RSU::replaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(RSU::replaceAll("$F$ und $F$", "$F$", "Feld"), "Feld und Feld");
  EXPECT_EQ(RSU::replaceAll("abc", "x", "y"), "abc");
  // An empty search text would match at every position, so it leaves the text unchanged.
  EXPECT_EQ(RSU::replaceAll("abc", "", "y"), "abc");
  // The second argument is a set of characters, each replaced by the whole third argument.
  EXPECT_EQ(RSU::replaceChars("a-b/c", "-/", "::"), "a::b::c");
  EXPECT_EQ(RSU::replaceChar("a.b.c", '.', ','), "a,b,c");
}

TEST(RtStringUtilTrim, RemovesCharactersOfTheSet) {
  struct Case {
    std::string text, set, both, left, right;
  };
  // Characters of the set inside the text stay: the x between a and b survives.
  const Case cases[] = {
      {"xxaxbxx", "x", "axb", "axbxx", "xxaxb"},
      {"xxx", "x", "", "", ""},
      {"", "x", "", "", ""},
      {"abc", "x", "abc", "abc", "abc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RSU::trim(c.text, c.set), c.both) << c.text;
    EXPECT_EQ(RSU::trimLeft(c.text, c.set), c.left) << c.text;
    EXPECT_EQ(RSU::trimRight(c.text, c.set), c.right) << c.text;
  }
  EXPECT_EQ(RSU::trimWhitespace(" \tx \r\n"), "x");
  EXPECT_EQ(RSU::trimWhitespace("   "), "");
}

TEST(RtStringUtilPredicates, AnswerAsDescribed) {
  EXPECT_TRUE(RSU::isBlank(""));
  EXPECT_TRUE(RSU::isBlank("  \t\t\n\r"));
  // Trimming blanks leaves "\t \t", and trimming tabs leaves one inner blank that is not trimmed
  // again.
  EXPECT_FALSE(RSU::isBlank(" \t \t "));  // one trim per character kind
  EXPECT_FALSE(RSU::isBlank(" x "));
  EXPECT_TRUE(RSU::isNullOrEmpty(""));
  // The word "null" in lower case counts as empty too.
  EXPECT_TRUE(RSU::isNullOrEmpty("null"));
  EXPECT_FALSE(RSU::isNullOrEmpty("NULL"));
  EXPECT_TRUE(RSU::startsWith("abc", ""));
  EXPECT_TRUE(RSU::startsWith("abc", "ab"));
  EXPECT_FALSE(RSU::startsWith("ab", "abc"));
  EXPECT_FALSE(RSU::endsWith("c", "abc"));
  EXPECT_TRUE(RSU::endsWith("abc", "bc"));
  EXPECT_TRUE(RSU::startsWithBlank("\tx"));
  EXPECT_FALSE(RSU::startsWithBlank(""));
  EXPECT_TRUE(RSU::endsWithBlank("x "));
  EXPECT_FALSE(RSU::endsWithBlank("x"));
  EXPECT_EQ(RSU::countChar("a/b/c", '/'), 2u);
}

TEST(RtStringUtilCase, ConvertsAsciiLettersOnly) {
  EXPECT_EQ(RSU::toLower("DE"), "de");
  // The two bytes are the UTF-8 form of a capital umlaut; they must pass unchanged or the
  // character would break.
  EXPECT_EQ(RSU::toLower("\xC3\x84Z"), "\xC3\x84z");
  EXPECT_EQ(RSU::lowerFirst("ABC"), "aBC");
  EXPECT_EQ(RSU::lowerFirst(""), "");
  EXPECT_EQ(RSU::prependChar('/', "A"), "/A");
  EXPECT_EQ(RSU::stripFirstAndLast("[x]"), "x");
  // A single character counts as both first and last, so nothing remains.
  EXPECT_EQ(RSU::stripFirstAndLast("x"), "");
}

TEST(RtStringUtilPathPrefix, CutsAtTheLevelsSlash) {
  // Level 0 cuts before the second slash and level 1 before the third. If there is no such slash,
  // the whole path comes back.
  EXPECT_EQ(RSU::pathPrefix("/A/B/C", 0), "/A");
  EXPECT_EQ(RSU::pathPrefix("/A/B/C", 1), "/A/B");
  EXPECT_EQ(RSU::pathPrefix("/A/B/C", 5), "/A/B/C");
}

TEST(RtStringUtilNumbers, ReadsLikeStrtolWith32BitLong) {
  struct Case {
    std::string text;
    std::int32_t expected;
  };
  // Leading white space and one sign are accepted, and reading stops at the first other character.
  // Without a digit right after the sign the result is 0. Values out of range stop at the 32-bit
  // limits, even with more digits than 64 bits hold.
  const Case cases[] = {
      {" 42abc", 42},
      {"-7", -7},
      {"abc", 0},
      {"", 0},
      {"+5", 5},
      {"\t\n 12", 12},
      {"- 3", 0},
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"-2147483649", -2147483647 - 1},
      {"99999999999999999999999", 2147483647},
  };
  for (const auto& c : cases) EXPECT_EQ(RSU::toLong(c.text), c.expected) << "'" << c.text << "'";
  EXPECT_EQ(RSU::intToString(-1234567), "-1234567");
}
