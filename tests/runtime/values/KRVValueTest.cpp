/*
 * Checks the flagged number, string and date types and the three-valued logic that number
 * comparisons feed. Beside its content a value can be absent or empty, and an empty number also
 * records whether the real figure might lie above or below the stored one. Arithmetic carries
 * these flags along, and a comparison uses them to tell a certain truth from one that rests on an
 * empty field. Tables reduce the flags to short letter strings for comparison. Further tests cover
 * invalid numbers, rejected operator codes and the strict order that std::set needs.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "runtime/values/INumberFormatInfo.h"
#include "runtime/values/KRVDate.h"
#include "runtime/values/KRVRationalNumber.h"
#include "runtime/values/KRVString.h"
#include "runtime/values/LogicValue.h"
#include "runtime/values/ValueComparison.h"

using namespace dravelrules_51_0;
using boost::posix_time::ptime;

namespace {

ptime at(int y, int m, int d) { return ptime(boost::gregorian::date(y, m, d)); }

struct NumberFormat : INumberFormatInfo {
  explicit NumberFormat(bool sign) : sign(sign) {}
  bool isNumberFormat() const override { return true; }
  bool isSignAllowed() const override { return sign; }
  bool sign;
};
// Overrides nothing and so shows the interface's defaults; it can be instantiated because the
// interface has no pure virtual functions.
struct OtherFormat : INumberFormatInfo {};

// File-wide, so the addresses handed to the number constructor stay valid throughout the tests.
const NumberFormat kUnsigned(false);
const NumberFormat kSigned(true);

KRVRationalNumber num(const char* text) { return KRVRationalNumber(text); }
KRVRationalNumber emptyField(const INumberFormatInfo* format) { return KRVRationalNumber(KRVString::emptyString(), format); }

LogicValue compare(int op, const KRVRationalNumber& a, const KRVRationalNumber& b) {
  // Starts at -1, a value logicAnd rejects as invalid, so a comparison that leaves r unwritten
  // cannot pass for a real result.
  LogicValue r = -1;
  compareRationalNumbers(r, op, a, b);
  return r;
}

// Flags as a compact text: A absent, U emptyAbove, D emptyBelow, N noValue.
std::string flags(const KRVRationalNumber& v) {
  // The order of the checks fixes the order of the letters, and expected strings must follow it.
  // An empty string means that no flag is set and a value is present.
  std::string s;
  if (v.isAbsent()) s += 'A';
  if (v.emptyAbove()) s += 'U';
  if (v.emptyBelow()) s += 'D';
  if (!v.hasValue()) s += 'N';
  return s;
}

}  // namespace

// Under an unsigned format an empty field can only hide a larger number than 0, hence U alone.
// Where a negative number is possible, or the format is null or not numeric, both U and D are set.
TEST(KRVRationalNumberConversion, EmptyFieldFlagsFollowTheFormat) {
  struct Case {
    const char* name;
    KRVRationalNumber value;
    const char* expectedFlags;
  };
  const OtherFormat other;
  const Case cases[] = {
      {"unsigned number", emptyField(&kUnsigned), "UN"},
      {"signed number", emptyField(&kSigned), "UDN"},
      {"other format", emptyField(&other), "UDN"},
      {"no format", emptyField(nullptr), "UDN"},
      {"absent", KRVRationalNumber(KRVString::absentString(), &kUnsigned), "AN"},
      {"present", KRVRationalNumber(KRVString("12,5", false, false), &kUnsigned), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(flags(c.value), c.expectedFlags) << c.name;
  // The comma is read as the decimal separator, and the number is held as an exact fraction: 12,5
  // is 25/2.
  EXPECT_EQ(KRVRationalNumber(KRVString("12,5", false, false), &kUnsigned).getRationalNumber(), RationalNumber(25, 2));
  EXPECT_EQ(flags(KRVRationalNumber::emptyNumber()), "UDN");
  // absentNumber carries A alone, while a number built from an absent string also has N. An
  // invalid number shows no letter at all, so isInvalid has to be asked separately.
  EXPECT_EQ(flags(KRVRationalNumber::absentNumber()), "A");
  EXPECT_TRUE(KRVRationalNumber::invalidNumber().isInvalid());
  EXPECT_EQ(flags(KRVRationalNumber::invalidNumber()), "");
}

// An empty number counts as 0, and its flags say where the real figure might lie. 5 > 0 holds, but
// an unsigned empty field might hide 7, so the result is LOGIC_TRUE_EMPTY. Unsigned empty > -1
// holds whatever the field hides and is LOGIC_TRUE; a signed one might hide -2 and is again
// LOGIC_TRUE_EMPTY.
TEST(KRVRationalNumberCompare, EmptyOperandsMakeRelationsUncertain) {
  struct Case {
    const char* name;
    int op;
    KRVRationalNumber a, b;
    LogicValue expected;
  };
  const KRVRationalNumber eu = emptyField(&kUnsigned);
  const KRVRationalNumber es = emptyField(&kSigned);
  const KRVRationalNumber absent = KRVRationalNumber::absentNumber();
  // Tolerance operators are true when the two numbers differ by more than the tolerance. With
  // tolerance 10, 110 against 100 is false because the gap is exactly 10, while 110.01 and 89.99
  // are true.
  const Case cases[] = {
      {"5 > unsigned empty", OP_GREATER, num("5"), eu, LOGIC_TRUE_EMPTY},
      {"unsigned empty < 5", OP_LESS, eu, num("5"), LOGIC_TRUE_EMPTY},
      {"unsigned empty > -1", OP_GREATER, eu, num("-1"), LOGIC_TRUE},
      {"signed empty > -1", OP_GREATER, es, num("-1"), LOGIC_TRUE_EMPTY},
      {"two empties ==", OP_EQUAL, es, es, LOGIC_TRUE_EMPTY},
      {"two empties !=", OP_NOT_EQUAL, es, es, LOGIC_FALSE},
      {"unsigned empty != 3", OP_NOT_EQUAL, eu, num("3"), LOGIC_TRUE_EMPTY},
      {"unsigned empty != -3", OP_NOT_EQUAL, eu, num("-3"), LOGIC_TRUE},
      {"3 >= 3", OP_GREATER_EQUAL, num("3"), num("3"), LOGIC_TRUE},
      {"3 <= 2", OP_LESS_EQUAL, num("3"), num("2"), LOGIC_FALSE},
      {"0 <= unsigned empty", OP_LESS_EQUAL, num("0"), eu, LOGIC_TRUE},
      {"tolerance 10 equal to it", OP_TOLERANCE_10, num("110"), num("100"), LOGIC_FALSE},
      {"tolerance 10 above it", OP_TOLERANCE_10, num("110.01"), num("100"), LOGIC_TRUE},
      {"tolerance 10 below", OP_TOLERANCE_10, num("89.99"), num("100"), LOGIC_TRUE},
      {"tolerance 5", OP_TOLERANCE_5, num("5.5"), num("0"), LOGIC_TRUE},
      {"tolerance 2 exact", OP_TOLERANCE_2, num("2"), num("0"), LOGIC_FALSE},
      {"tolerance 1 with empty", OP_TOLERANCE_1, eu, num("2"), LOGIC_TRUE_EMPTY},
      {"absent, code 3", OP_EQUAL, absent, num("0"), LOGIC_FALSE},
      {"absent, code 6", 6, absent, num("0"), LOGIC_FALSE},
      {"absent, code 7", 7, num("0"), absent, LOGIC_FALSE},
      {"absent, code 99", 99, absent, absent, LOGIC_FALSE},
      {"invalid, code 99", 99, num("1").divide(num("0")), num("0"), LOGIC_FALSE},
      {"invalid ==", OP_EQUAL, num("1").divide(num("0")), num("0"), LOGIC_FALSE},
      {"invalid !=", OP_NOT_EQUAL, num("1").divide(num("0")), num("0"), LOGIC_FALSE},
  };
  // Rows with absent or invalid operands expect LOGIC_FALSE even for codes 6, 7 and 99, so the
  // operands have to be examined before the code. The next test shows that 6 and 7 raise for plain
  // numbers.
  for (const auto& c : cases) EXPECT_EQ(compare(c.op, c.a, c.b), c.expected) << c.name;
}

TEST(KRVRationalNumberCompare, UnknownOperatorCodesRaise) {
  for (int op : {6, 7, 12, -1}) {
    try {
      compare(op, num("1"), num("2"));
      // Reached when nothing was thrown. FAIL returns from the test, so the codes after this one
      // are not tried.
      FAIL() << op;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <" + std::to_string(op) + ">");
    }
  }
}

// U and D say in which direction the true result might deviate, so an operation that reverses
// order swaps them: above * -2 and 100 - above both give D. In 6 / (2 + above) a larger divisor
// shrinks the quotient, giving D, while -6 gives U. Multiplying by a plain 0 clears the flags, as
// the product is 0 whatever the field hides.
TEST(KRVRationalNumberArithmetic, FlagsTravelThroughOperations) {
  struct Case {
    const char* name;
    KRVRationalNumber result;
    const char* expectedFlags;
  };
  // Adding two empty numbers keeps N, while adding 1, multiplying by 2 or rounding gives a result
  // that has a value but is still flagged UD.
  const KRVRationalNumber empty = KRVRationalNumber::emptyNumber();
  // Both hold 0 and differ in one flag: the real figure behind above might be larger, the one
  // behind below smaller.
  const KRVRationalNumber above(RationalNumber(0), false, true, false, false);
  const KRVRationalNumber below(RationalNumber(0), false, false, true, false);
  const KRVRationalNumber absent = KRVRationalNumber::absentNumber();
  // Flags also depend on whether the range can cross zero. 2+below may shrink toward 0 or pass -2,
  // so its absolute value is uncertain both ways, while that of -2+below can only grow. The
  // reciprocal of -2+above might change sign, hence UD. max(5, below) has no flags because below
  // is at most 0 and 5 wins regardless; min(above, 5) keeps U because it may rise from 0 to 5.
  const Case cases[] = {
      {"empty * 2", empty.multiply(num("2")), "UD"},
      {"empty * -2", empty.multiply(num("-2")), "UD"},
      {"empty * unflagged 0", empty.multiply(num("0")), ""},
      {"above * 2", above.multiply(num("2")), "U"},
      {"above * -2", above.multiply(num("-2")), "D"},
      {"above * above", above.multiply(above), "U"},
      {"above * below", above.multiply(below), "D"},
      {"100 - above", num("100").subtract(above), "D"},
      {"100 + above", num("100").add(above), "U"},
      {"absent + 1", absent.add(num("1")), "A"},
      {"empty + empty", empty.add(empty), "UDN"},
      {"empty + 1", empty.add(num("1")), "UD"},
      {"6 / above", num("6").divide(num("2").add(above)), "D"},
      {"-6 / above", num("-6").divide(num("2").add(above)), "U"},
      {"abs of 2+below", num("2").add(below).abs(), "UD"},
      {"abs of -2+above", num("-2").add(above).abs(), "UD"},
      {"abs of -2+below", num("-2").add(below).abs(), "U"},
      {"reciprocal of 2+above", num("2").add(above).reciprocal(), "D"},
      {"reciprocal of -2+above", num("-2").add(above).reciprocal(), "UD"},
      {"max(above, 5)", above.max(num("5")), "U"},
      {"max(5, below)", num("5").max(below), ""},
      {"min(5, below)", num("5").min(below), "D"},
      {"min(above, 5)", above.min(num("5")), "U"},
      {"round of empty", empty.round(2), "UD"},
  };
  for (const auto& c : cases) EXPECT_EQ(flags(c.result), c.expectedFlags) << c.name;
}

TEST(KRVRationalNumberArithmetic, NumbersAndInvalidResults) {
  // Exact fractions make this precisely 19, with no binary rounding error.
  EXPECT_EQ(num("0.19").multiply(num("100")).getRationalNumber(), RationalNumber(19));
  EXPECT_EQ(num("7").max(num("3")).getRationalNumber(), RationalNumber(7));
  EXPECT_EQ(num("7").min(num("3")).getRationalNumber(), RationalNumber(3));
  EXPECT_EQ(num("2.345").round(2).getRationalNumber(), RationalNumber(47, 20));
  // Up and down follow the number line, not the magnitude: -2.341 goes up to -2.34, which is
  // -117/50, and down to -2.35, which is -47/20. toInt64 below cuts toward zero instead, so -7.5
  // becomes -7.
  EXPECT_EQ(num("-2.341").roundUp(2).getRationalNumber(), RationalNumber(-117, 50));
  EXPECT_EQ(num("-2.341").roundDown(2).getRationalNumber(), RationalNumber(-47, 20));
  EXPECT_EQ(num("-7.5").toInt64(), -7);
  const KRVRationalNumber invalid = num("5").divide(num("0"));
  EXPECT_TRUE(invalid.isInvalid());
  EXPECT_FALSE(invalid.isNegative());
  EXPECT_FALSE(invalid.isPositive());
  // An invalid number that kept its numerator has no sign either.
  const KRVRationalNumber keptNumerator(RationalNumber(5, 0), false, false, false, false);
  EXPECT_FALSE(keptNumerator.isPositive());
  EXPECT_FALSE(keptNumerator.isNegative());
  EXPECT_TRUE(num("-0,5").isNegative());
  EXPECT_TRUE(num("0,5").isPositive());
  EXPECT_FALSE(num("0,00").isPositive() || num("0,00").isNegative());
  // An invalid operand spoils the result on either side, and max and min do not fall back to the
  // other operand. The reciprocal of 0 becomes invalid too.
  for (const KRVRationalNumber& r : {invalid.add(num("1")), num("1").subtract(invalid), invalid.multiply(num("2")),
                                     num("1").divide(invalid), invalid.max(num("1")), num("1").min(invalid),
                                     invalid.round(2), invalid.abs(), num("0").reciprocal()}) {
    EXPECT_TRUE(r.isInvalid());
  }
  // An int64 cannot express an invalid number, so the conversion throws.
  EXPECT_THROW(invalid.toInt64(), DivisionByZero);
  // An empty divisor counts as 0, which makes the quotient invalid rather than merely flagged.
  EXPECT_TRUE(num("1").divide(KRVRationalNumber::emptyNumber()).isInvalid());
}

// With LOGIC_TRUE ranked highest, then LOGIC_TRUE_EMPTY, then LOGIC_FALSE, logicOr returns the
// higher operand and logicAnd the lower. LOGIC_TRUE_EMPTY thus survives an and with LOGIC_TRUE but
// gives way to it in an or.
TEST(LogicValueOperators, FollowTheTruthTables) {
  struct Case {
    LogicValue left, right, expectedOr, expectedAnd;
  };
  const Case cases[] = {
      {LOGIC_TRUE, LOGIC_TRUE, LOGIC_TRUE, LOGIC_TRUE},
      {LOGIC_FALSE, LOGIC_TRUE, LOGIC_TRUE, LOGIC_FALSE},
      {LOGIC_TRUE_EMPTY, LOGIC_TRUE, LOGIC_TRUE, LOGIC_TRUE_EMPTY},
      {LOGIC_TRUE, LOGIC_TRUE_EMPTY, LOGIC_TRUE, LOGIC_TRUE_EMPTY},
      {LOGIC_FALSE, LOGIC_TRUE_EMPTY, LOGIC_TRUE_EMPTY, LOGIC_FALSE},
      {LOGIC_TRUE_EMPTY, LOGIC_TRUE_EMPTY, LOGIC_TRUE_EMPTY, LOGIC_TRUE_EMPTY},
      {LOGIC_TRUE, LOGIC_FALSE, LOGIC_TRUE, LOGIC_FALSE},
      {LOGIC_FALSE, LOGIC_FALSE, LOGIC_FALSE, LOGIC_FALSE},
      {7, LOGIC_FALSE, 7, LOGIC_FALSE},  // the left operand is not validated
  };
  for (const auto& c : cases) {
    EXPECT_EQ(logicOr(c.left, c.right), c.expectedOr) << c.left << " or " << c.right;
    EXPECT_EQ(logicAnd(c.left, c.right), c.expectedAnd) << c.left << " and " << c.right;
  }
  // The right operand is validated even where the left already settles the result: logicOr throws
  // although LOGIC_TRUE on the left would be enough.
  for (LogicValue bad : {3, -1}) {
    try {
      logicAnd(LOGIC_TRUE, bad);
      FAIL();
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Invalid validation result type.");
    }
    EXPECT_THROW(logicOr(LOGIC_TRUE, bad), std::invalid_argument);
  }
}

// An empty text makes even != false, so != is not simply the negation of ==.
TEST(StringValues, ComparisonsAndConcatenation) {
  EXPECT_TRUE(compareStringValues(OP_EQUAL, "a", "a"));
  EXPECT_FALSE(compareStringValues(OP_EQUAL, "a", "b"));
  EXPECT_TRUE(compareStringValues(OP_NOT_EQUAL, "a", "b"));
  EXPECT_FALSE(compareStringValues(OP_NOT_EQUAL, "", "b"));
  EXPECT_FALSE(compareStringValues(OP_GREATER, "", "b"));  // empty: false before the code is checked
  EXPECT_FALSE(compareStringValues(99, "a", ""));
  struct Case {
    int op;
    std::string message;
  };
  // Messages are compared in full. The one for an unknown operator ends with a newline here and
  // for dates, but not for numbers.
  const Case errors[] = {
      {OP_GREATER, "Fehlerhafte Codeerzeugung: Bei Strings sind nur die Vergleichsoperatoren '==' und '!=' erlaubt."},
      {OP_LESS_EQUAL, "Fehlerhafte Codeerzeugung: Bei Strings sind nur die Vergleichsoperatoren '==' und '!=' erlaubt."},
      {OP_TOLERANCE_1, "Fehlerhafte Codeerzeugung: Aufruf eines ToleranzVergleichs mit Stringparametern"},
      {6, "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <6>\n"},
  };
  for (const auto& c : errors) {
    try {
      compareStringValues(c.op, "a", "b");
      FAIL() << c.op;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  const KRVString a("ab", false, false);
  const KRVString absent = KRVString::absentString();
  const KRVString empty = KRVString::emptyString();
  EXPECT_EQ(a.concat(KRVString("c", false, false)).getText(), "abc");
  // A concatenation is empty when both sides are empty, and any text on one side clears the flag.
  // An absent side makes the result absent.
  EXPECT_TRUE(empty.concat(empty).isEmpty());
  EXPECT_FALSE(empty.concat(a).isEmpty());
  EXPECT_TRUE(a.concat(absent).isAbsent());
  EXPECT_TRUE(empty.concat("").isEmpty());
  EXPECT_FALSE(empty.concat("x").isEmpty());
  EXPECT_TRUE(absent.concat("x").isAbsent());
  EXPECT_FALSE(empty.hasValue());
  EXPECT_TRUE(a < KRVString("b", false, false));
  EXPECT_TRUE(a == KRVString("ab", true, true));  // texts only
}

TEST(DateValues, LaterEarlierAndComparison) {
  const ptime t1 = at(2022, 3, 1);
  const ptime t2 = at(2022, 4, 1);
  const KRVDate d1(t1, false, false), d2(t2, false, false);
  const KRVDate& empty = KRVDate::emptyDate();
  EXPECT_EQ(d1.later(d2).getTime(), t2);
  EXPECT_EQ(d1.earlier(d2).getTime(), t1);
  // The empty date brings no time of its own, so the result takes d1's time but still carries the
  // empty flag.
  const KRVDate emptyLater = empty.later(d1);
  EXPECT_EQ(emptyLater.getTime(), t1);
  EXPECT_TRUE(emptyLater.isEmpty());
  EXPECT_FALSE(emptyLater.isAbsent());
  EXPECT_TRUE(d1.later(KRVDate::absentDate()).isAbsent());
  // Neither side has a time, so there is nothing to choose and the result has no value.
  EXPECT_FALSE(empty.earlier(KRVDate::unsetDate()).hasValue());
  EXPECT_TRUE(d1.asEmpty().isEmpty());
  EXPECT_EQ(d1.asEmpty().getTime(), t1);

  EXPECT_TRUE(compareDateValues(OP_LESS, t1, t2));
  EXPECT_TRUE(compareDateValues(OP_GREATER_EQUAL, t1, t1));
  // Two missing times do not compare as equal here, unlike KRVDate's own equality, which the next
  // test uses to match two unset dates.
  EXPECT_FALSE(compareDateValues(OP_EQUAL, KRVDate::unsetDate().getTime(), KRVDate::unsetDate().getTime()));
  try {
    // Tolerance operators work for numbers; for dates they count as unknown.
    compareDateValues(OP_TOLERANCE_10, t1, t2);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Fehlerhafte Codeerzeugung: Unbekannter Vergleichsoperator <8>\n");
  }
}

TEST(DateValues, OrderIsStrictForSets) {
  const KRVDate d1(at(2022, 3, 1), false, false);
  const KRVDate d2(at(2022, 4, 1), false, false);
  // Eight entries go in, with d1 and the unset date given twice, so six remain. Flags take part in
  // the order: d1.asEmpty() has the same time as d1 and is still a separate element.
  const std::set<KRVDate> distinct{d2, KRVDate::unsetDate(), d1, KRVDate::emptyDate(), d1, KRVDate::absentDate(),
                                   KRVDate::unsetDate(), d1.asEmpty()};
  EXPECT_EQ(distinct.size(), 6u);
  EXPECT_EQ(*distinct.begin(), KRVDate::unsetDate());
  EXPECT_TRUE(d1 < d2);
  EXPECT_TRUE(d1 < d1.asEmpty());
  // A set treats two elements as the same when neither is less than the other, so a date must not
  // be less than itself.
  EXPECT_FALSE(d1 < d1);
}
