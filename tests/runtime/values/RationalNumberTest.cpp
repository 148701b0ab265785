/*
 * Checks an exact fraction of two 64-bit integers: reading it from text, calculating, comparing,
 * rounding and writing it out. Each result is either exact or marked invalid, and the invalid
 * state passes through later arithmetic and makes comparisons false. Fractions are normally
 * reduced with a positive denominator, but a zero keeps the denominator it arose with, so many
 * expected texts look like "0/100". Most tests are tables whose rows are turned into text by frac,
 * which makes both the value and its stored form part of the check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/values/RationalNumber.h"

using dravelrules_51_0::DivisionByZero;
using dravelrules_51_0::RationalNumber;

namespace {
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
// The magnitude of kMin is 2^63, one more than kMax, so negating it leaves the range. Many
// overflow rows rest on this.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Asks for validity first, because toFractionString gives the text "Ungueltiger Wert" for an
// invalid number.
std::string frac(const RationalNumber& r) { return r.isInvalid() ? "invalid" : r.toFractionString(); }
}  // namespace

TEST(RationalNumberReading, DecimalTexts) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Reading is lenient: other characters are skipped, a minus anywhere makes the number negative,
  // and a text without digits gives 0. The first dot or comma starts the decimals and later ones
  // are ignored, so "1.234,56" is 1.23456, that is 123456/100000, reduced to 3858/3125. Too many
  // digits, before or after the separator, give an invalid number.
  const Case cases[] = {
      {"0.19", "19/100"},  {"0,5", "1/2"},      {"-", "0"},         {"1.234,56", "3858/3125"},
      {"abc", "0"},        {"12abc3", "123"},   {"12-", "-12"},     {"", "0"},
      {"+7 ", "7"},        {"0,00", "0/100"},   {"-0.25", "-1/4"},  {"9223372036854775807", "9223372036854775807"},
      {"9223372036854775808", "invalid"},       {"0.0000000000000000001", "invalid"},
      {"12345678901234567890123", "invalid"},   {"-9223372036854775807", "-9223372036854775807"},
  };
  for (const auto& c : cases) EXPECT_EQ(frac(RationalNumber(c.text)), c.expected) << "'" << c.text << "'";
}

// Texts short enough that no part can overflow read as the same texts behind
// enough blanks to be read with every step checked.
TEST(RationalNumberReading, ShortTextsReadAsLongOnes) {
  const char* const texts[] = {"999999999999999999", "-99999999999999999", "0,0000000000000001", "-0.000000000000001",
                               "99999999,999999999", "1.000.000,00",       "12-34,5",            "-0",
                               "0,000000000000000",  "123456789012345678", "9.9999999999999999"};
  // A fixed seed gives the same texts in each run, so a failure can be repeated. The unsigned
  // multiplication may wrap, which is well defined.
  std::uint64_t seed = 12345;
  std::vector<std::string> all(std::begin(texts), std::end(texts));
  for (int i = 0; i < 2000; ++i) {
    std::string text;
    // Lengths run through 1 to 18, the longest text whose digits fit in 64 bits whatever they are.
    const std::size_t length = 1 + i % 18;
    for (std::size_t k = 0; k < length; ++k) {
      seed = seed * 6364136223846793005u + 1442695040888963407u;
      const unsigned pick = static_cast<unsigned>(seed >> 59);  // 0 ... 31
      // Of 32 picks, 24 give digits, 3 a comma, 2 a dot, 2 a minus and 1 a letter, so repeated
      // separators and misplaced signs occur often.
      text += pick < 24 ? static_cast<char>('0' + pick % 10) : pick < 27 ? ',' : pick < 29 ? '.' : pick < 31 ? '-' : 'x';
    }
    all.push_back(text);
  }
  for (const std::string& text : all) {
    // Guards the premise: a longer text would take the checked path in both readings and compare
    // it with itself.
    ASSERT_LE(text.size(), 18u) << text;
    const RationalNumber shortRead(text);
    // The 19 blanks are skipped as characters but push the length past 18.
    const RationalNumber longRead(std::string(19, ' ') + text);
    EXPECT_EQ(shortRead.isInvalid(), longRead.isInvalid()) << text;
    EXPECT_EQ(shortRead.getZaehler(), longRead.getZaehler()) << text;
    EXPECT_EQ(shortRead.getNenner(), longRead.getNenner()) << text;
  }
  EXPECT_EQ(frac(RationalNumber("999999999999999999")), "999999999999999999");
  EXPECT_EQ(frac(RationalNumber("0,0000000000000001")), "1/10000000000000000");
}

// A decimal text reads as its digits over the power of ten, reduced as
// division reduces it (a zero keeps the power as its denominator).
TEST(RationalNumberReading, DecimalTextsAreReducedAsDivisionReducesThem) {
  std::int64_t power = 1;
  // The power grows together with the number of decimals, so it is 10^decimals in each round.
  for (int decimals = 0; decimals <= 7; ++decimals, power *= 10) {
    for (std::int64_t digits : {1LL, 2LL, 5LL, 8LL, 10LL, 25LL, 40LL, 125LL, 640LL, 1000LL, 3125LL, 4976155LL, 8104900LL,
                                99999LL, 1048576LL, 390625LL, 7000000LL, 922337203685477LL}) {
      std::string text = std::to_string(digits);
      if (decimals > 0) {
        // Pads with zeros so that a digit stands before the comma: 5 with 3 decimals becomes
        // "0005" and then "0,005". The maximum is taken on int, since a negative count cast to
        // size_t would be huge.
        text.insert(0, static_cast<std::size_t>(std::max(0, decimals + 1 - static_cast<int>(text.size()))), '0');
        text.insert(text.size() - static_cast<std::size_t>(decimals), ",");
      }
      for (const std::string& signedText : {text, "-" + text}) {
        const RationalNumber read(signedText);
        const RationalNumber divided = RationalNumber(signedText[0] == '-' ? -digits : digits) / RationalNumber(power);
        EXPECT_EQ(read.getZaehler(), divided.getZaehler()) << signedText;
        EXPECT_EQ(read.getNenner(), divided.getNenner()) << signedText;
        EXPECT_TRUE(read.isGekuerzt()) << signedText;
      }
    }
    // A zero is not reduced: "0,000" keeps the denominator 1000, and a plain "0" has 1.
    EXPECT_EQ(RationalNumber(decimals == 0 ? std::string("0") : "0," + std::string(static_cast<std::size_t>(decimals), '0'))
                  .getNenner(),
              power);
  }
}

// The sign moves to the numerator, a denominator of 1 is left out of the text, and a zero
// denominator makes the number invalid instead of throwing. The unsigned 4294967295 must not turn
// into -1.
TEST(RationalNumberConstruction, NormalisesSignAndZeroDenominator) {
  EXPECT_EQ(frac(RationalNumber(6, 4)), "3/2");
  EXPECT_EQ(frac(RationalNumber(1, -2)), "-1/2");
  EXPECT_EQ(frac(RationalNumber(5, 1)), "5");
  EXPECT_TRUE(RationalNumber(5, 0).isInvalid());
  EXPECT_TRUE(RationalNumber(0, 0).isInvalid());
  EXPECT_EQ(frac(RationalNumber(4294967295u)), "4294967295");
  EXPECT_EQ(frac(RationalNumber(kMin)), std::to_string(kMin));
}

TEST(RationalNumberArithmetic, ExactResults) {
  struct Case {
    RationalNumber result;
    const char* expected;
  };
  const RationalNumber third(1, 3), sixth(1, 6), half(1, 2);
  // Zero results show which denominator was used: equal ones are kept in a sum, and products
  // multiply them, as in 0/100 * 19/100 = 0/10000. An invalid operand on either side makes the
  // result invalid.
  const Case cases[] = {
      {third + sixth, "1/2"},
      {third * 3, "1"},
      {half - half, "0/2"},  // a zero numerator keeps its denominator
      {RationalNumber(2, 3) / RationalNumber(4, 9), "3/2"},
      {RationalNumber(-1, 2).reciprocal(), "-2"},
      {-RationalNumber(3, 4), "-3/4"},
      {RationalNumber(-3, 4).abs(), "3/4"},
      {RationalNumber("0,00") * RationalNumber("0.19"), "0/10000"},
      {RationalNumber(0, 5) / RationalNumber(7, 3), "0/35"},  // zero numerator: no division by gcd 0
      {RationalNumber(5) / 0, "invalid"},
      {RationalNumber(0, 3).reciprocal(), "invalid"},
      {RationalNumber(5, 0) + 1, "invalid"},
      {RationalNumber(1) - RationalNumber(5, 0), "invalid"},
  };
  for (const auto& c : cases) EXPECT_EQ(frac(c.result), c.expected);
}

// Each step works on the result of the one before: 1/4 + 1/4 = 1/2, times 4 is 2, divided by 1/3
// is 6, minus 7 is -1.
TEST(RationalNumberArithmetic, InPlaceFormsChangeTheNumber) {
  RationalNumber r(1, 4);
  r += RationalNumber(1, 4);
  EXPECT_EQ(frac(r), "1/2");
  r *= 4;
  EXPECT_EQ(frac(r), "2");
  r /= RationalNumber(1, 3);
  EXPECT_EQ(frac(r), "6");
  r -= 7;
  EXPECT_EQ(frac(r), "-1");
}

TEST(RationalNumberOverflow, GivesInvalidNeverWraps) {
  const RationalNumber big(kMax);
  const RationalNumber min(kMin);
  struct Case {
    RationalNumber result;
    // Owns its text, unlike the const char* in other tables, because one row builds its value with
    // std::to_string.
    std::string expected;
  };
  // Results that fit must still come out near the limit. min / min is 1 although the magnitude of
  // min does not fit as a positive number, while 1 / min would need the denominator 2^63 and is
  // invalid. In the last row the first product, kMax/3, fits, and the second one overflows.
  const Case cases[] = {
      {big * big, "invalid"},
      {RationalNumber(kMax - 1) * 2, "invalid"},
      {big + 1, "invalid"},                       // equal denominators
      {RationalNumber(kMax) + RationalNumber(1, 2), "invalid"},
      {min - 1, "invalid"},
      {-min, "invalid"},
      {min.abs(), "invalid"},
      {min.reciprocal(), "invalid"},              // the denominator would be 2^63
      {min / -1, "invalid"},
      {min / 2, "-4611686018427387904"},
      {min / min, "1"},
      {min / RationalNumber(kMin / 2), "2"},
      {RationalNumber(1) / min, "invalid"},
      {RationalNumber(-1) / min, "invalid"},
      {min * RationalNumber(1, 2), "-4611686018427387904"},
      {(min + 1) * -1, std::to_string(kMax)},
      {RationalNumber(1, 3) * RationalNumber(kMax) * RationalNumber(kMax), "invalid"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(frac(cases[i].result), cases[i].expected) << "case " << i;
  // gcd returns an unsigned value, since 2^63 fits there but not in the signed type. It gives 0 as
  // soon as the first argument is 0, so callers must not divide by it unchecked.
  EXPECT_EQ(RationalNumber::gcd(kMin, kMin), 9223372036854775808u);
  EXPECT_EQ(RationalNumber::gcd(kMin, 6), 2u);
  EXPECT_EQ(RationalNumber::gcd(0, 6), 0u);
  EXPECT_EQ(RationalNumber::gcd(-12, 18), 6u);
}

// The range of the unreduced result decides, even where the reduced
// fraction would fit.
TEST(RationalNumberOverflow, RangeOfTheUnreducedResultComesFirst) {
  const RationalNumber a = RationalNumber(std::int64_t{9223372036854775804}) / 3;
  const RationalNumber b = RationalNumber(std::int64_t{9223372036854775805}) / 3;
  // Makes sure that neither fraction was reduced; otherwise the sum could fit and the next check
  // would test something else.
  ASSERT_EQ(frac(a), "9223372036854775804/3");
  ASSERT_EQ(frac(b), "9223372036854775805/3");
  EXPECT_EQ(frac(a + b), "invalid");  // 18446744073709551609/3, reduced 6148914691236517203
  EXPECT_EQ(frac(-a - b), "invalid");
  const RationalNumber sixth = RationalNumber(std::int64_t{9223372036854775787}) / 6;
  const RationalNumber third = RationalNumber(std::int64_t{4611686018427387884}) / 3;
  // Over the common denominator 6, third counts as 9223372036854775768. The sum passes kMax, while
  // the difference below is just 19/6.
  EXPECT_EQ(frac(sixth + third), "invalid");  // 18446744073709551555/6, reduced 6148914691236517185/2
  EXPECT_EQ(frac(a - b), "-1/3");
  EXPECT_EQ(frac(sixth - third), "19/6");
}

TEST(RationalNumberRelations, AreExactAndFalseOnInvalid) {
  const RationalNumber a(1, 3), b(2, 6), c(1, 2);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  EXPECT_TRUE(a < c);
  EXPECT_TRUE(c > a);
  EXPECT_TRUE(a <= b);
  EXPECT_TRUE(a >= b);
  EXPECT_TRUE(RationalNumber("0,00") == 0);
  // Neighbours at the limit must stay distinct; as doubles both would round to 2^63.
  EXPECT_TRUE(RationalNumber(kMax - 1) < RationalNumber(kMax));
  EXPECT_TRUE(RationalNumber(kMin) < RationalNumber(kMin + 1));
  const RationalNumber invalid = RationalNumber(5) / 0;
  for (const RationalNumber& other : {RationalNumber(0), invalid}) {
    EXPECT_FALSE(invalid == other);
    // Even != is false with an invalid operand, so !(a == b) and a != b differ here. Code that
    // must notice an invalid number has to ask isInvalid.
    EXPECT_FALSE(invalid != other);
    EXPECT_FALSE(invalid < other);
    EXPECT_FALSE(invalid > other);
    EXPECT_FALSE(invalid <= other);
    EXPECT_FALSE(invalid >= other);
    EXPECT_FALSE(other >= invalid);
  }
}

TEST(RationalNumberRelations, AgreeWithCrossMultiplicationForEveryPairing) {
  // Shared and differing denominators, zeros that kept different denominators.
  const RationalNumber values[] = {RationalNumber(-3),    RationalNumber(-1, 2),     RationalNumber("0,00"),
                                   RationalNumber(0, 35), RationalNumber(0),         RationalNumber(1, 100),
                                   RationalNumber(1, 3),  RationalNumber(1, 2),      RationalNumber("0,50"),
                                   RationalNumber(kMax),  RationalNumber(kMin),      RationalNumber(kMax - 1)};
  for (const RationalNumber& a : values) {
    for (const RationalNumber& b : values) {
      // The product of two 64-bit values needs up to 128 bits. Cross-multiplying keeps the order
      // because valid denominators are positive; invalid numbers are left out, as their relations
      // are all false.
      const __int128 left = static_cast<__int128>(a.getZaehler()) * b.getNenner();
      const __int128 right = static_cast<__int128>(b.getZaehler()) * a.getNenner();
      const std::string pair = frac(a) + " vs " + frac(b);
      EXPECT_EQ(a == b, left == right) << pair;
      EXPECT_EQ(a != b, left != right) << pair;
      EXPECT_EQ(a < b, left < right) << pair;
      EXPECT_EQ(a > b, left > right) << pair;
      EXPECT_EQ(a <= b, left <= right) << pair;
      EXPECT_EQ(a >= b, left >= right) << pair;
    }
  }
}

TEST(RationalNumberRounding, KindsAndPlaces) {
  struct Case {
    const char* value;
    int places, kind;
    const char* expected;
  };
  // Kind 0 rounds halves away from zero, kind 1 upwards and kind 2 downwards, so -2.341 gives
  // -2.34 with kind 1 and -2.35 with kind 2. Kind 9 rounds 2.5 to 3, as kind 0 would. A value
  // rounded to zero keeps the scale as its denominator, 0/100, and a number with no excess
  // decimals stays as it is, even kMax.
  const Case cases[] = {
      {"2.345", 2, 0, "47/20"},   {"-2.345", 2, 0, "-47/20"}, {"-2.341", 2, 1, "-117/50"},
      {"-2.341", 2, 2, "-47/20"}, {"2.341", 2, 1, "47/20"},   {"2.341", 2, 2, "117/50"},
      {"-0.001", 2, 0, "0/100"},  {"0.005", 2, 0, "1/100"},   {"0.00499", 2, 0, "0/100"},
      {"-2.5", 0, 0, "-3"},       {"2.5", 0, 9, "3"},         {"2.4", 0, 0, "2"},
      {"2", 2, 1, "2"},           {"9223372036854775807", 2, 0, "9223372036854775807"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(frac(RationalNumber(c.value).runde(c.places, c.kind)), c.expected)
        << c.value << " places " << c.places << " kind " << c.kind;
  }
  // 1/2 needs no rounding at 25 places and comes back unchanged, so the scale that is too large
  // does not matter, unlike for 1/3.
  EXPECT_EQ(frac(RationalNumber(1, 2).runde(25, 0)), "1/2");
  EXPECT_TRUE(RationalNumber(1, 3).runde(25, 0).isInvalid());  // 10^25 does not fit
  EXPECT_TRUE((RationalNumber(1) / 0).runde(2, 0).isInvalid());
  EXPECT_THROW(RationalNumber(1).runde(-1, 0), std::runtime_error);
}

TEST(RationalNumberText, DecimalForms) {
  struct Case {
    RationalNumber value;
    int places, kind;
    const char* expected;
  };
  // The text form is not bound to 64 bits: 20 places work although 10^20 does not fit. Decimals
  // are padded with zeros, a value rounded to zero loses its minus, and kind 1 lifts the last
  // digit of 1/7 from 7 to 8.
  const Case cases[] = {
      {RationalNumber(1, 3), 2, 0, "0,33"},  {RationalNumber(-1, 3), 2, 0, "-0,33"},
      {RationalNumber(7, 2), 0, 0, "4"},     {RationalNumber(-1, 1000), 2, 0, "0,00"},
      {RationalNumber(1234567, 100), 1, 0, "12345,7"}, {RationalNumber(5), 3, 0, "5,000"},
      {RationalNumber(1, 3), 20, 0, "0,33333333333333333333"},
      {RationalNumber(2, 3), 20, 0, "0,66666666666666666667"},
      {RationalNumber(5) / 0, 2, 0, "Ungueltiger Wert"},
      {RationalNumber(kMin), 2, 0, "-9223372036854775808,00"},
      {RationalNumber(kMax), 2, 0, "9223372036854775807,00"},      // scaled beyond 64 bits
      {RationalNumber(kMax) / 7, 1, 0, "1317624576693539401,0"},
      {RationalNumber(kMax) / 1000, 18, 0, "9223372036854775,807000000000000000"},
      {RationalNumber(1, 7), 18, 1, "0,142857142857142858"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.toString(c.places, c.kind), c.expected);
  EXPECT_EQ((RationalNumber(5) / 0).toFractionString(), "Ungueltiger Wert");
  try {
    (void)RationalNumber(1).toString(-1, 0);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "Fehlerhafter Aufruf: die Methode RationalNumber::toString darf nicht mit einem negativen Wert fuer "
                 "'kommastellen' aufgerufen werden.");
  }
}

TEST(RationalNumberInteger, TruncatesOrThrows) {
  // Cuts towards zero, so -3.5 gives -3 and not -4.
  EXPECT_EQ(RationalNumber(-7, 2).toInt64(), -3);
  EXPECT_EQ(RationalNumber(7, 2).toInt64(), 3);
  EXPECT_EQ(RationalNumber(kMin).toInt64(), kMin);
  try {
    (void)RationalNumber(5, 0).toInt64();
    FAIL();
  } catch (const DivisionByZero& e) {
    // An invalid number keeps its parts, so the message can show 5 and 0. Here invalidity throws,
    // because an integer has no way to carry it.
    EXPECT_STREQ(e.what(), "In Class RationalNumber. [Zaehler=5, Nenner=0, Gekuerzt=1, WertUngueltig=1]");
  }
}
