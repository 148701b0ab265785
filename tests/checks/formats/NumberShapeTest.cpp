// The number shape against the patterns it stands for: every short text over
// digits, signs, both separators and bytes of other characters is answered as
// the compiled pattern answers it, and a number as zero as its value is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/values/RegexMatcher.h"
#include "runtime/values/RegexPattern.h"
#include "runtime/checks/formats/NumberShape.h"
#include "runtime/values/RationalNumber.h"

namespace {

using dravelrules_51_0::isIntegerOfAtMost;
using dravelrules_51_0::NumberShape;
using dravelrules_51_0::RationalNumber;
using dravelrules_51_0::RegexMatcher;
using dravelrules_51_0::RegexPattern;

bool matches(const RegexPattern& pattern, const std::string& text) {
  RegexMatcher matcher(pattern, text);
  return matcher.matches();
}

// Every text of up to five of these: digits, both signs, both separators,
// "ä", its first byte alone (invalid UTF-8) and NUL.
std::vector<std::string> shortTexts() {
  const std::string pieces[] = {"0", "1", "+", "-", ",", ".", "\xC3\xA4", "\xC3", std::string(1, '\0')};
  std::vector<std::string> texts{""};
  for (std::size_t begin = 0, length = 0; length < 5; ++length) {
    const std::size_t end = texts.size();
    for (std::size_t i = begin; i < end; ++i) {
      for (const std::string& piece : pieces) texts.push_back(texts[i] + piece);
    }
    begin = end;
  }
  return texts;
}

TEST(NumberShape, AnswersAsTheNumberPatterns) {
  const std::vector<std::string> texts = shortTexts();
  for (const char separator : {'.', ','}) {
    const std::string sep = separator == '.' ? "\\." : ",";
    const RegexPattern plus("[+][0-9]+(" + sep + "[0-9]+)?");
    const RegexPattern number("[-]?[0-9]+(" + sep + "[0-9]+)?");
    struct Decimals {
      int d, m;
      RegexPattern exact, optional, range;
    };
    std::vector<Decimals> decimals;
    for (const auto& [d, m] : {std::pair{1, 1}, {2, 2}, {1, 2}, {0, 1}, {0, 2}}) {
      const std::string ds = std::to_string(d), ms = std::to_string(m);
      decimals.push_back({d, m, RegexPattern("[-]?[0-9]+" + sep + "[0-9]{" + ds + "}"),
                          RegexPattern("[-]?[0-9]+(" + sep + "[0-9]{0," + ms + "})?"),
                          RegexPattern("[-]?[0-9]+" + sep + "[0-9]{" + ds + "," + ms + "}")});
    }
    for (const std::string& text : texts) {
      const NumberShape shape(text, separator);
      ASSERT_EQ(shape.isPlusNumber(), matches(plus, text)) << '"' << text << "\" " << separator;
      ASSERT_EQ(shape.isNumber(), matches(number, text)) << '"' << text << "\" " << separator;
      if (shape.isNumber()) {
        ASSERT_EQ(shape.hasOnlyZeros(), RationalNumber(text) == 0) << '"' << text << '"';
      }
      for (const Decimals& p : decimals) {
        ASSERT_EQ(shape.hasOptionalDecimals(p.m), matches(p.optional, text)) << '"' << text << "\" " << p.m;
        if (p.d == 0) continue;
        ASSERT_EQ(shape.hasExactDecimals(p.d), matches(p.exact, text)) << '"' << text << "\" " << p.d;
        ASSERT_EQ(shape.hasDecimalsBetween(p.d, p.m), matches(p.range, text)) << '"' << text << "\" " << p.d << p.m;
      }
    }
  }
}

TEST(NumberShape, DigitsBeforeTheSeparatorAsTheirPattern) {
  const std::vector<std::string> texts = shortTexts();
  for (const int k : {1, 2, 4}) {
    const RegexPattern pattern("[-]?[0-9]{1," + std::to_string(k) + "}");
    for (const std::string& text : texts) {
      ASSERT_EQ(isIntegerOfAtMost(text, k), matches(pattern, text)) << '"' << text << "\" " << k;
    }
  }
  // No digit pattern for k = 0: nothing passes.
  EXPECT_FALSE(isIntegerOfAtMost("1", 0));
  EXPECT_FALSE(isIntegerOfAtMost("", 0));
}

}  // namespace
