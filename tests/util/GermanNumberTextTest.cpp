/*
 * Covers the handling of numbers written in the German way, as texts and as values. The first
 * tests classify and reshape texts without converting them: signs, padding, leading zeros and
 * group separators. The later ones format and parse values, partly under both global locales. In
 * these cases, text that cannot be read gives zero instead of an exception, so a caller that must
 * tell "abc" from "0" has to check the text first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/util/LocaleScope.h"
#include "util/GermanNumberText.h"

using namespace olva::util;

TEST(GermanNumberTests, IntegerAndDecimal) {
  struct Case {
    const char* text;
    bool integer, decimal, twoDecimals;
  };
  // Neither test includes the other. "+ 12" is an integer but not a decimal, because only
  // isInteger allows a blank after the sign, while "-" and "," pass as decimals without any digit.
  // hasTwoDecimals wants exactly two digits after the comma.
  const Case cases[] = {
      {"1,5", false, true, false},     {" -3 ", true, true, false},   {"1,2,3", false, false, false},
      {"1.5", false, false, false},    {"+12", true, true, false},    {"12,0", false, true, false},
      {"", false, false, false},       {"  ", false, false, false},   {"-", false, true, false},
      {",", false, true, false},       {"12,34", false, true, true},  {",34", false, true, true},
      {"-1,34", false, true, true},    {"+ 12", true, false, false},  {"12a", false, false, false},
      {"1 2", false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isInteger(c.text), c.integer) << '"' << c.text << '"';
    EXPECT_EQ(isDecimal(c.text), c.decimal) << '"' << c.text << '"';
    EXPECT_EQ(hasTwoDecimals(c.text), c.twoDecimals) << '"' << c.text << '"';
  }
  // An empty text has no character that could fail, so callers that need at least one digit must
  // check for that themselves.
  EXPECT_TRUE(allDigits(""));
  EXPECT_TRUE(allDigits("0123"));
  EXPECT_FALSE(allDigits("12 "));
}

TEST(GermanNumberTests, TrueTexts) {
  for (const char* yes : {"true", "YES", "Ja", "oK", "1"}) EXPECT_TRUE(isTrueText(yes)) << yes;
  // Unlike parseBool, an unknown text is simply not true, and nothing is thrown.
  for (const char* no : {"", "0", "nein", " ja", "01", "j"}) EXPECT_FALSE(isTrueText(no)) << no;
}

TEST(GermanNumberForms, SignsAndPadding) {
  struct Case {
    const char* text;
    const char *stripped, *unsignedText, *signedText;
  };
  // Blanks go on both sides of the sign, and leading zeros stay. When no digits remain, stripSign
  // returns an empty text while the other two supply "0", so "-" becomes "-0" in the signed form.
  // A plus sign is never written back.
  const Case cases[] = {
      {"+5", "5", "5", "5"},        {" - 7", "7", "7", "-7"}, {"", "", "0", "0"},
      {"-", "", "0", "-0"},         {" 12 ", "12", "12", "12"}, {"-0012", "0012", "0012", "-0012"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stripSign(c.text), c.stripped) << c.text;
    EXPECT_EQ(unsignedPart(c.text), c.unsignedText) << c.text;
    EXPECT_EQ(signedNumberText(c.text), c.signedText) << c.text;
  }
  // The width counts digits only; the minus sign comes on top.
  EXPECT_EQ(signedZeroPadded("-7", 2), "-07");
  EXPECT_EQ(signedZeroPadded("7", 3), "007");
  EXPECT_EQ(zeroPadded("", 2), "00");
  // zeroPadded drops the sign and does not cut a number that is longer than the width.
  EXPECT_EQ(zeroPadded("-123", 2), "123");
}

TEST(GermanNumberForms, Normalising) {
  struct Case {
    const char *text, *decimalSign, *numberText;
  };
  // The two functions treat zeros in opposite ways. normalizeDecimalSign adds a missing zero
  // before the comma and keeps surplus ones, so ",5" becomes "0,5" and "00,5" stays.
  // normalizeNumberText removes surplus zeros but adds none before a comma, so "00,5" becomes
  // "0,5" and ",5" stays. An empty text becomes "0" only in the second.
  const Case cases[] = {
      {"-,5", "-0,5", "-,5"},     {"-", "-0", "-0"},      {"", "", "0"},         {"007", "007", "7"},
      {"000", "000", "0"},        {"00,5", "00,5", "0,5"}, {"-0", "-0", "-0"},    {",5", "0,5", ",5"},
      {" +1,5 ", "1,5", "1,5"},   {"-007,50", "-007,50", "-7,50"},              {"- 3", "-3", "-3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(normalizeDecimalSign(c.text), c.decimalSign) << c.text;
    EXPECT_EQ(normalizeNumberText(c.text), c.numberText) << c.text;
  }
}

TEST(GermanNumberForms, ThousandsSeparators) {
  struct Case {
    const char *text, *grouped;
  };
  // Only the digits before the first comma are grouped, so "1,2,3456" stays as it is. Anything in
  // front of a sign is lost: "x-1234" gives "-1.234".
  const Case cases[] = {
      {"1234567,89", "1.234.567,89"}, {"+1234,5", "+1.234,5"}, {"-1234", "-1.234"}, {"123", "123"},
      {"", ""},                       {"1234", "1.234"},       {"123456", "123.456"}, {"x-1234", "-1.234"},
      {"1,2,3456", "1,2,3456"},
  };
  for (const Case& c : cases) EXPECT_EQ(insertThousandsSeparators(c.text), c.grouped) << c.text;
}

class GermanNumberReading : public UnderGlobalLocale {};
INSTANTIATE_FOR_BOTH_LOCALES(GermanNumberReading);

TEST_P(GermanNumberReading, FormattingIgnoresTheLocale) {
  EXPECT_EQ(formatGermanDecimal(1234.5, 2), "1234,50");
  EXPECT_EQ(formatGermanDecimal(-0.125, 1), "-0,1");
  EXPECT_EQ(formatGermanDecimal(1234567.0, 0), "1234567");
  // Far beyond the 251 characters a fixed buffer would hold: written in full.
  const std::string huge = formatGermanDecimal(1e300, 2);
  // 1e300 has 301 digits before the comma; the comma and two decimals make 304.
  EXPECT_EQ(huge.size(), 304u);
  EXPECT_EQ(huge.substr(0, 4), "1000");
  EXPECT_EQ(huge.substr(huge.size() - 3), ",00");
  // This function does follow the global locale, in contrast to the formatting above.
  EXPECT_EQ(localeDecimalPoint(), german() ? "," : ".");
}

TEST_P(GermanNumberReading, Parsing) {
  struct Case {
    const char* text;
    double number;
    std::int64_t integer;
  };
  // The integer form drops the decimals without rounding, so "-12,9" gives -12. A point is not
  // accepted at all: "1.5" gives 0 in both forms.
  const Case cases[] = {
      {"-12,9", -12.9, -12},     {"abc", 0, 0},     {"1,5", 1.5, 1},   {" +42 ", 42, 42},
      {"-,5", -0.5, 0},          {",", 0, 0},       {"1.5", 0, 0},     {"", 0, 0},
      {"12345678901234567890", 12345678901234567890.0, 0},  // 64-bit overflow gives 0
      {"-9223372036854775808", -9223372036854775808.0, std::numeric_limits<std::int64_t>::min()},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(parseGermanDouble(c.text), c.number) << c.text;
    EXPECT_EQ(parseGermanInt64(c.text), c.integer) << c.text;
  }
  EXPECT_FLOAT_EQ(parseGermanFloat("2,25"), 2.25f);
  const std::string big = "1" + std::string(60, '0');
  // 1 followed by 60 zeros fits a double but exceeds the float range, so the result is infinity
  // with the sign kept, not zero.
  EXPECT_EQ(parseGermanFloat(big), std::numeric_limits<float>::infinity());
  EXPECT_EQ(parseGermanFloat("-" + big), -std::numeric_limits<float>::infinity());
}

// A plain TEST, so it runs once and without the fixture's change of locale.
TEST(GermanNumberReading, CConversionsAndDigitSum) {
  struct Case {
    const char* text;
    int value;
  };
  // Reading skips leading blanks and stops at the first character that is not a digit, so "  -7x"
  // gives -7. A value outside the 32-bit range gives 0 and is not clamped to the limit; toLong
  // keeps to the same range.
  const Case cases[] = {{"12", 12},          {"  -7x", -7},        {"+3", 3},    {"abc", 0},  {"", 0},
                        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"2147483648", 0},
                        {"99999999999999999999", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(toInt(c.text), c.value) << c.text;
    EXPECT_EQ(toLong(c.text), c.value) << c.text;
  }
  // The sum is 1 + 2 + 3 + 4; the minus sign, the letter and both bytes of the UTF-8 character are
  // skipped. The literal is split because a hex escape would otherwise take the final 4 as another
  // of its digits.
  EXPECT_EQ(digitSum("12-3a\xC3\xA4" "4"), 10);
  EXPECT_EQ(digitSum(""), 0);
}
