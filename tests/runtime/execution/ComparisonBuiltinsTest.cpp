/*
 * Checks the comparison and pattern builtins, which take an operator code, two operands and answer
 * with a LogicValue. Operands are looked at before the code: if one is unusable the answer is
 * false, even for a code that would otherwise raise an error. Which codes are known depends on the
 * operand type, and an unknown one ends in a std::runtime_error whose text the tests compare in
 * full. Equality with an empty operand can be LOGIC_TRUE_EMPTY for numbers and dates, but for
 * texts an empty operand fails both == and !=.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "runtime/execution/ComparisonBuiltins.h"
#include "runtime/values/INumberFormatInfo.h"

using namespace dravelrules_51_0;
using boost::posix_time::ptime;

namespace {

// The least a format must say for an empty number: it is numeric and has no sign.
struct UnsignedFormat : INumberFormatInfo {
  bool isNumberFormat() const override { return true; }
  bool isSignAllowed() const override { return false; }
};
const UnsignedFormat kUnsigned;

KRVRationalNumber num(const char* text) { return KRVRationalNumber(text); }
// Carries the unsigned format, so its missing value is known not to be negative.
KRVRationalNumber emptyField() { return KRVRationalNumber(KRVString::emptyString(), &kUnsigned); }
KRVString text(const char* t) { return KRVString(t, false, false); }

ptime at(int y, int m, int d) { return ptime(boost::gregorian::date(y, m, d)); }
// Time and flags are independent, so a date can be empty or absent and still hold a time.
KRVDate date(int y, int m, int d, bool empty = false, bool absent = false) { return KRVDate(at(y, m, d), empty, absent); }

// Returns the message, or an empty string if nothing was thrown. Exceptions of other kinds pass
// through and fail the test, which also pins down the error type.
std::string errorOf(auto call) {
  try {
    call();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(CompareNumbersBuiltin, ToleranceCodesFireOnlyBeyondTheirTolerance) {
  struct Case {
    int op;
    const char* a;
    const char* b;
    LogicValue expected;
  };
  // The rows sit on both sides of each limit, which itself still passes as equal enough: with code
  // 8, 110 against 100 is false and 110.01 true. The difference counts in both directions, as 0
  // against 10.01 shows. Code 11 on -1 and 0.5 sees a distance of 1.5, beyond its 1.
  const Case cases[] = {
      {8, "110", "100", LOGIC_FALSE},    {8, "110.01", "100", LOGIC_TRUE}, {8, "0", "10", LOGIC_FALSE},
      {8, "0", "10.01", LOGIC_TRUE},     {9, "95", "100", LOGIC_FALSE},    {9, "94.99", "100", LOGIC_TRUE},
      {10, "102", "100", LOGIC_FALSE},   {10, "102.01", "100", LOGIC_TRUE}, {11, "100", "101", LOGIC_FALSE},
      {11, "100", "101.01", LOGIC_TRUE}, {11, "-1", "0.5", LOGIC_TRUE},   {0, "2", "1", LOGIC_TRUE},
      {0, "1", "1", LOGIC_FALSE},        {1, "1", "2", LOGIC_TRUE},       {2, "1", "2", LOGIC_TRUE},
      {3, "1.0", "1", LOGIC_TRUE},       {4, "1", "1", LOGIC_TRUE},       {5, "2", "1", LOGIC_FALSE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compareNumbers(c.op, num(c.a), num(c.b)), c.expected) << c.op << " " << c.a << " " << c.b;
  }
}

TEST(CompareNumbersBuiltin, UnusableOperandsFailBeforeTheCodeIsLookedAt) {
  // Mixes known codes with unknown ones such as 6 and 99: with an absent or invalid operand none
  // of them may throw.
  for (int op : {0, 3, 6, 7, 11, 99}) {
    EXPECT_EQ(compareNumbers(op, KRVRationalNumber::absentNumber(), num("1")), LOGIC_FALSE) << op;
    EXPECT_EQ(compareNumbers(op, num("1"), KRVRationalNumber::invalidNumber()), LOGIC_FALSE) << op;
  }
  // Two empty fields count as equal, but only as LOGIC_TRUE_EMPTY; the opposite code is then a
  // plain false. The third check compares 5 with an empty field, and the missing value makes its
  // true an E-type one too.
  EXPECT_EQ(compareNumbers(3, emptyField(), emptyField()), LOGIC_TRUE_EMPTY);
  EXPECT_EQ(compareNumbers(1, emptyField(), emptyField()), LOGIC_FALSE);
  EXPECT_EQ(compareNumbers(0, num("5"), emptyField()), LOGIC_TRUE_EMPTY);
  for (int op : {6, 7, -1}) {
    // The same unknown codes do throw once both operands are usable. The number message has no
    // line break at its end, unlike the one for dates.
    EXPECT_EQ(errorOf([&] { compareNumbers(op, num("1"), num("2")); }),
              "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <" + std::to_string(op) + ">");
  }
}

TEST(CompareDatesBuiltin, TimesAreComparedFirstThenTheFlags) {
  struct Case {
    const char* name;
    int op;
    KRVDate a;
    KRVDate b;
    LogicValue expected;
  };
  // A time is needed on both sides: without one the result is false, also for code 7. With times
  // present, empty lowers a true to LOGIC_TRUE_EMPTY and absent turns it into false.
  const Case cases[] = {
      {"later", 0, date(2022, 2, 1), date(2022, 1, 1), LOGIC_TRUE},
      {"not later", 0, date(2022, 1, 1), date(2022, 1, 1), LOGIC_FALSE},
      {"equal, one empty with a time", 3, date(2022, 1, 1, true), date(2022, 1, 1), LOGIC_TRUE_EMPTY},
      {"empty without time", 3, KRVDate::emptyDate(), KRVDate::emptyDate(), LOGIC_FALSE},
      {"absent constant", 3, KRVDate::absentDate(), date(2022, 1, 1), LOGIC_FALSE},
      {"absent with a time", 3, date(2022, 1, 1, false, true), date(2022, 1, 1), LOGIC_FALSE},
      {"unknown code, no time", 7, KRVDate::absentDate(), date(2022, 1, 1), LOGIC_FALSE},
  };
  for (const auto& c : cases) EXPECT_EQ(compareDates(c.op, c.a, c.b), c.expected) << c.name;

  const std::string code7 = "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <7>\n";
  EXPECT_EQ(errorOf([] { compareDates(7, date(2022, 1, 1), date(2022, 1, 1)); }), code7);
  // Both dates hold a time, so the code is reached and rejected although one of them is absent.
  EXPECT_EQ(errorOf([] { compareDates(7, date(2022, 1, 1, true, true), date(2022, 1, 1, true)); }), code7);
  // 11 is a tolerance code for numbers but unknown for dates.
  EXPECT_EQ(errorOf([] { compareDates(11, date(2022, 1, 1), date(2022, 1, 1)); }),
            "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <11>\n");
}

TEST(CompareStringBuiltins, OnlyEqualAndNotEqualOnTextsWithValue) {
  const KRVString empty = KRVString::emptyString();
  const KRVString absent = KRVString::absentString();
  struct Case {
    const char* name;
    LogicValue actual;
    LogicValue expected;
  };
  // The calls run while the table is built, so an unexpected exception would end the test before
  // the loop. An empty text fails even !=, and code 0 on an empty field is false, though it throws
  // on a filled one.
  const Case cases[] = {
      {"equal", compareString(3, text("2"), "2"), LOGIC_TRUE},
      {"equal fails", compareString(3, text("2"), "1"), LOGIC_FALSE},
      {"differ", compareString(1, text("2"), "1"), LOGIC_TRUE},
      {"empty field, ==", compareString(3, empty, ""), LOGIC_FALSE},
      {"empty field, !=", compareString(1, empty, "x"), LOGIC_FALSE},
      {"absent field", compareString(1, absent, "x"), LOGIC_FALSE},
      {"empty literal", compareString(1, text("a"), ""), LOGIC_FALSE},
      {"empty field, code 0", compareString(0, empty, "x"), LOGIC_FALSE},
      {"text with string", compareTextWithString(1, "a", text("b")), LOGIC_TRUE},
      {"text with empty string", compareTextWithString(1, "a", empty), LOGIC_FALSE},
      {"strings", compareStrings(3, text("a"), text("a")), LOGIC_TRUE},
      {"strings, one absent", compareStrings(1, text("a"), absent), LOGIC_FALSE},
      {"texts", compareTexts(3, "a", "a"), LOGIC_TRUE},
      {"bytewise", compareTexts(3, "a", "A"), LOGIC_FALSE},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;

  EXPECT_EQ(errorOf([] { compareString(0, text("a"), "b"); }),
            "Fehlerhafte Codeerzeugung: Bei Strings sind nur die Vergleichsoperatoren '==' und '!=' erlaubt.");
  // Tolerance codes get a message of their own, apart from ordering codes and unknown ones.
  EXPECT_EQ(errorOf([] { compareStrings(8, text("a"), text("b")); }),
            "Fehlerhafte Codeerzeugung: Aufruf eines ToleranzVergleichs mit Stringparametern");
  EXPECT_EQ(errorOf([] { compareTextWithString(6, "a", text("b")); }),
            "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <6>\n");
}

TEST(MatchesPatternBuiltin, WholeTextMatchOrMismatch) {
  struct Case {
    KRVString value;
    int op;
    LogicValue expected;
  };
  // Code 3 asks for a match, 12 for a mismatch. 123456 contains five digits in a row but is a
  // mismatch, since the pattern must cover the whole text.
  const Case cases[] = {
      {text("12345"), 3, LOGIC_TRUE},   {text("12345"), 12, LOGIC_FALSE}, {text("123456"), 12, LOGIC_TRUE},
      {text("123456"), 3, LOGIC_FALSE}, {text("x12345"), 0, LOGIC_FALSE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(matchesPattern(c.op, c.value, "[0-9]{5}"), c.expected) << c.value.getText() << " " << c.op;
  }
  // Without a value neither code is true, so a mismatch is not reported for an empty field, and
  // even .* does not match an absent one.
  for (int op : {0, 3, 12}) {
    EXPECT_EQ(matchesPattern(op, KRVString::emptyString(), "[0-9]{5}"), LOGIC_FALSE) << op;
    EXPECT_EQ(matchesPattern(op, KRVString::absentString(), ".*"), LOGIC_FALSE) << op;
  }
  // A pattern that cannot be compiled surfaces as a std::runtime_error naming it.
  EXPECT_EQ(errorOf([] { matchesPattern(3, text("a"), "("); }), "Pattern ( nicht valide");
}
