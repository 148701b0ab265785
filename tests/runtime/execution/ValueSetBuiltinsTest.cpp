/*
 * Checks set membership of numbers and strings and the equality of value records against tables of
 * expected answers. The membership answers are computed while a table is built, the record
 * comparisons inside the loop, and a failing row prints its case name. Besides true and false, the
 * tables expect LOGIC_TRUE_EMPTY where an answer holds but an empty element or an unfilled pair
 * took part in it.
 */
#include <gtest/gtest.h>

#include "runtime/execution/ValueSetBuiltins.h"

using namespace dravelrules_51_0;

namespace {

KRVRationalNumber num(const char* t) { return KRVRationalNumber(t); }
KRVString text(const char* t) { return KRVString(t, false, false); }

}  // namespace

TEST(NumberSetBuiltins, MembershipAndItsFlaggedElements) {
  const KRVNumberSet fiveSeven{num("5"), num("7")};
  const KRVNumberSet fiveEmpty{num("5"), KRVRationalNumber::emptyNumber()};
  // The flagged element carries 9, so the probe 6 matches neither number. The false expected for
  // "6 not in" therefore comes from the flag.
  const KRVNumberSet withAbsent{num("5"), KRVRationalNumber(9, true, false, false, false)};
  // Carries the same 5 that is searched for, so the expected false shows that the flags outweigh
  // an equal number.
  const KRVNumberSet flaggedFive{KRVRationalNumber(5, false, true, true, false)};
  struct Case {
    const char* name;
    LogicValue actual;
    LogicValue expected;
  };
  // Probes are given as text, and 5,0 with a decimal comma has to equal 5. An empty probe fails
  // both "in" and "not in", so neither answer may be derived by negating the other.
  const Case cases[] = {
      {"5 in {5, 7}", numberIn("5", fiveSeven), LOGIC_TRUE},
      {"5,0 in {5, 7}", numberIn("5,0", fiveSeven), LOGIC_TRUE},
      {"6 in {5, 7}", numberIn("6", fiveSeven), LOGIC_FALSE},
      {"no value in {5, 7}", numberIn("", fiveSeven), LOGIC_FALSE},
      {"5 in {empty-flagged 5}", numberIn("5", flaggedFive), LOGIC_FALSE},
      {"6 not in {5, 7}", numberNotIn("6", fiveSeven), LOGIC_TRUE},
      {"7 not in {5, 7}", numberNotIn("7", fiveSeven), LOGIC_FALSE},
      {"6 not in {5, empty}", numberNotIn("6", fiveEmpty), LOGIC_TRUE_EMPTY},
      {"5 not in {5, empty}", numberNotIn("5", fiveEmpty), LOGIC_FALSE},
      {"6 not in {5, absent}", numberNotIn("6", withAbsent), LOGIC_FALSE},
      {"no value not in {5, 7}", numberNotIn("", fiveSeven), LOGIC_FALSE},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(StringSetBuiltins, MembershipAndTheWalkThatStops) {
  const KRVStringSet b{text("B")};
  // B differs from the probe A, so the second element decides: empty weakens true to
  // LOGIC_TRUE_EMPTY, absent turns it into false.
  const KRVStringSet bEmpty{text("B"), KRVString::emptyString()};
  const KRVStringSet bAbsent{text("B"), KRVString::absentString()};
  const KRVStringSet a{text("A")};
  const std::set<std::string> plain{"A", "C"};
  struct Case {
    const char* name;
    LogicValue actual;
    LogicValue expected;
  };
  const Case cases[] = {
      {"A in {A}", stringIn(text("A"), a), LOGIC_TRUE},
      {"A in {B}", stringIn(text("A"), b), LOGIC_FALSE},
      {"empty in {A}", stringIn(KRVString::emptyString(), a), LOGIC_FALSE},
      {"A in texts {A, C}", stringIn(text("A"), plain), LOGIC_TRUE},
      {"A not in {B}", stringNotIn(text("A"), b), LOGIC_TRUE},
      {"A not in {B, empty}", stringNotIn(text("A"), bEmpty), LOGIC_TRUE_EMPTY},
      {"A not in {B, absent}", stringNotIn(text("A"), bAbsent), LOGIC_FALSE},
      {"A not in {A}", stringNotIn(text("A"), a), LOGIC_FALSE},
      {"absent not in {B}", stringNotIn(KRVString::absentString(), b), LOGIC_FALSE},
      {"B not in texts {A, C}", stringNotIn(text("B"), plain), LOGIC_TRUE},
      {"C not in texts {A, C}", stringNotIn(text("C"), plain), LOGIC_FALSE},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(ValueRecordEquality, FilledPairsMustAgreeAndOneMustBeFilled) {
  // Each pair joins a value with a flag telling whether it is filled.
  auto record = [](std::vector<std::pair<std::string, bool>> texts,
                   std::vector<std::pair<KRVRationalNumber, bool>> numbers) {
    return ValueRecord{std::move(texts), std::move(numbers)};
  };
  const KRVRationalNumber zero(0, false, false, false, false);
  const ValueRecord a1 = record({{"A", true}}, {{num("1"), true}});
  struct Case {
    const char* name;
    ValueRecord left;
    ValueRecord right;
    LogicValue expected;
  };
  // In (A, 1) and (A, -) the texts agree, but 1 faces an unfilled number, so the records differ.
  // In (-, -) both sides agree on nothing filled, which is not enough for equality. 10 and 10.0
  // are compared as numbers, while a and A stay different texts.
  const Case cases[] = {
      {"(A, 1) and (A, 1)", a1, a1, LOGIC_TRUE},
      {"(A, 1) and (B, 2)", a1, record({{"B", true}}, {{num("2"), true}}), LOGIC_FALSE},
      {"(A, 10) and (A, 10.0)", record({{"A", true}}, {{num("10"), true}}),
       record({{"A", true}}, {{num("10.0"), true}}), LOGIC_TRUE},
      {"(A, -) and (A, -)", record({{"A", true}}, {{zero, false}}), record({{"A", true}}, {{zero, false}}),
       LOGIC_TRUE_EMPTY},
      {"(A, 1) and (A, -)", a1, record({{"A", true}}, {{zero, false}}), LOGIC_FALSE},
      {"(-, -) and (-, -)", record({{"", false}}, {{zero, false}}), record({{"", false}}, {{zero, false}}),
       LOGIC_FALSE},
      {"empty record", ValueRecord{}, a1, LOGIC_FALSE},
      {"texts differ in case", record({{"a", true}}, {}), record({{"A", true}}, {}), LOGIC_FALSE},
  };
  for (const auto& c : cases) EXPECT_EQ(recordsEqual(c.left, c.right), c.expected) << c.name;
}
