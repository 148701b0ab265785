#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "tests/util/LocaleScope.h"
#include "util/Conversions.h"

using namespace olva::util;

// Adds nothing to the fixture, but gives the suite its own name to instantiate.
class Conversions : public UnderGlobalLocale {};
INSTANTIATE_FOR_BOTH_LOCALES(Conversions);

TEST_P(Conversions, NumbersToText) {
  EXPECT_EQ(toString(-42), "-42");
  // The German locale groups digits by three, so a plain stream would write 1.234.567 here.
  EXPECT_EQ(toString(1234567), "1234567");
  EXPECT_EQ(toString(4294967295u), "4294967295");
  EXPECT_EQ(toString(-1234567L), "-1234567");
  EXPECT_EQ(toString(1234567UL), "1234567");
  EXPECT_EQ(toString(std::int16_t{-32768}), "-32768");
  EXPECT_EQ(toString(std::uint16_t{65535}), "65535");
  // The smallest value is written as a subtraction because 9223372036854775808 does not fit a long
  // long literal.
  EXPECT_EQ(toString(-9223372036854775807LL - 1), "-9223372036854775808");
  EXPECT_EQ(toString(18446744073709551615ULL), "18446744073709551615");
  // The German test locale names its truth values wahr and falsch, so this also shows that those
  // names are not used.
  EXPECT_EQ(toString(true), "true");
  EXPECT_EQ(toString(false), "false");
  EXPECT_EQ(toString(1.5f), "1,5");
  // The expected texts fit four significant digits for float and thirteen for double, so
  // 1234.5678f rounds to 1235 while 1234567.5 keeps its fraction.
  EXPECT_EQ(toString(1234.5678f), "1235");
  EXPECT_EQ(toString(0.1), "0,1");
  EXPECT_EQ(toString(1234567.5), "1234567,5");
  EXPECT_EQ(toString(0.12345678901234567), "0,1234567890123");
  EXPECT_EQ(toString(1e20), "1e+20");
  const int x = 0;
  EXPECT_EQ(toString(static_cast<const void*>(&x)).substr(0, 2), "0x");
}

TEST_P(Conversions, HexTexts) {
  // The width follows the argument's type, not its value: two digits for 8 bits, four for 16 and
  // sixteen for unsigned long long. An unsigned long is expected to give eight.
  EXPECT_EQ(toHexString(std::uint16_t{255}, true), "00FF");
  EXPECT_EQ(toHexString(std::uint16_t{255}, false), "00ff");
  EXPECT_EQ(toHexString(std::uint8_t{10}, false), "0a");
  EXPECT_EQ(toHexString(1ULL, false), "0000000000000001");
  EXPECT_EQ(toHexString(0xABCDu, true), "0000ABCD");
  EXPECT_EQ(toHexString(0xABCDUL, false), "0000abcd");
}

TEST_P(Conversions, TruthValues) {
  for (const char* yes : {"true", "TRUE", "Yes", "ja", "OK", "1"}) EXPECT_TRUE(parseBool(yes)) << yes;
  for (const char* no : {"false", "No", "NEIN", "0"}) EXPECT_FALSE(parseBool(no)) << no;
  // Case is ignored but blanks are not trimmed, and an unknown word raises an error instead of
  // counting as false.
  for (const char* bad : {"2", "", " ja", "ja ", "y", "wahr"}) EXPECT_THROW(parseBool(bad), boost::bad_lexical_cast) << bad;
  EXPECT_TRUE(parseBoolOrDefault("", true));
  EXPECT_FALSE(parseBoolOrDefault("nein", true));
}

TEST_P(Conversions, SignedIntegers) {
  struct Case {
    const char* text;
    bool ok;
    long long value;
  };
  const Case cases[] = {
      {"12", true, 12},  {"+12", true, 12},  {"-12", true, -12},  {" 12", false, 0},   {"12 ", false, 0},
      {"1,2", false, 0}, {"1.234", false, 0}, {"", false, 0},    {"+", false, 0},     {"+-1", false, 0},
      {"2147483647", true, 2147483647},     {"-2147483648", true, -2147483648LL},   {"2147483648", false, 0},
      {"0x10", false, 0},
  };
  for (const Case& c : cases) {
    // No valid case has the value 99, so the fallback cannot be mistaken for a parsed number.
    EXPECT_EQ(toIntOrDefault(c.text, 99), c.ok ? c.value : 99) << c.text;
    EXPECT_EQ(toLongOrDefault(c.text, 99L), c.ok ? c.value : 99) << c.text;  // 32-bit long range
  }
  EXPECT_EQ(toLongLong("-9223372036854775808"), std::numeric_limits<long long>::min());
  EXPECT_EQ(toLongLong("+2147483648"), 2147483648LL);
  EXPECT_THROW(toLongLong("9223372036854775808"), boost::bad_lexical_cast);
  EXPECT_THROW(toLongLong("1 "), boost::bad_lexical_cast);
  EXPECT_EQ(toLongLongOrDefault("x", -1), -1);
}

TEST_P(Conversions, UnsignedIntegers) {
  EXPECT_EQ(parseUnsigned("42"), 42u);
  EXPECT_EQ(parseUnsigned("+42"), 42u);
  EXPECT_EQ(parseUnsigned("4294967295"), 4294967295u);
  EXPECT_EQ(parseUnsigned<unsigned long>("4294967295"), 4294967295UL);
  // boost::lexical_cast accepts a minus sign for unsigned types and wraps the value, so "-1" would
  // become the maximum without a separate sign check. "1.000" must fail even where the global
  // locale has "." as its group separator.
  for (const char* bad : {"-1", "  -1", " 42", "4294967296", "", "1.000"}) {
    EXPECT_THROW(parseUnsigned(bad), boost::bad_lexical_cast) << bad;
    EXPECT_THROW(parseUnsigned<unsigned long>(bad), boost::bad_lexical_cast) << bad;
  }
  EXPECT_NO_THROW(rejectNegativeSign("\t-1"));  // only blanks are skipped
  EXPECT_THROW(rejectNegativeSign("   -"), boost::bad_lexical_cast);
  // The sign alone decides: "-0" would fit the type, yet it is refused and the fallback 7 comes
  // back.
  EXPECT_EQ(parseUnsignedOrDefault("-0", 7u), 7u);
  EXPECT_EQ(parseUnsignedOrDefault("8", 7UL), 8UL);
}

TEST_P(Conversions, FloatingTexts) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // Outer blanks are dropped, and either comma or point may mark the decimals, but not both:
  // "1.234,5" is refused, not read as 1234.5. A lone minus sign counts as negative zero.
  const Case cases[] = {
      {" 1,5 ", true, 1.5},  {",5", true, 0.5},    {"-", true, -0.0},   {"1.5", true, 1.5},   {"+2,25", true, 2.25},
      {"1e3", true, 1000},   {"1.234,5", false, 0}, {"", false, 0},      {"1e", false, 0},     {"1,5x", false, 0},
      {"1 5", false, 0},     {"--1", false, 0},
  };
  for (const Case& c : cases) {
    if (c.ok) {
      EXPECT_DOUBLE_EQ(toDouble(c.text), c.value) << c.text;
      EXPECT_FLOAT_EQ(toFloat(c.text), static_cast<float>(c.value)) << c.text;
    } else {
      EXPECT_THROW(toDouble(c.text), boost::bad_lexical_cast) << c.text;
      EXPECT_THROW(toFloat(c.text), boost::bad_lexical_cast) << c.text;
      EXPECT_EQ(toDoubleOrDefault(c.text, 7.0), 7.0) << c.text;
      EXPECT_EQ(toFloatOrDefault(c.text, 7.0f), 7.0f) << c.text;
    }
  }
  // EXPECT_DOUBLE_EQ treats 0.0 and -0.0 as equal, so the sign needs its own check.
  EXPECT_TRUE(std::signbit(toDouble("-")));
}

TEST_P(Conversions, StreamReading) {
  EXPECT_DOUBLE_EQ(fromString<double>("1.25"), 1.25);
  EXPECT_FLOAT_EQ(fromString<float>("-2.5"), -2.5f);
  for (const char* bad : {"", ".5", " 1", "1.5 ", "1,5", "abc"}) {
    EXPECT_THROW(fromString<double>(bad), boost::bad_lexical_cast) << bad;
  }
}
