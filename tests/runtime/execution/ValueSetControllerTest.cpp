// The value-set tests and conversions of the rule context over stored values:
// a formally faulty value is never a member, a missing one never a number.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "runtime/data/IterationState.h"
#include "tests/runtime/execution/ControllerFixture.h"

using namespace dravelrules_51_0;
using namespace krv_test;

namespace {

// The position from which most tests resolve their references. The repetition test builds its own
// states instead, because there the third index has to change with the row.
const IterationState kAllg({-2, 1, 1, 1}, "");

// Stores its values and then starts the run, so a test can use the context at once. Betrag has
// rows 1 and 2; row 3 is left out and serves as the missing value.
struct ValueRun : ControllerRun {
  ValueRun() {
    eingabe.add("/Erkl/Allg/Name", {1, 1, 1}, "15.08.2022")
        .add("/Erkl/Allg/Ort", {1, 1, 1}, " Bonn")  // faulty: leading blank
        .add("/Erkl/Pos/Betrag", {1, 1, 1}, "5")
        .add("/Erkl/Pos/Betrag", {1, 2, 1}, "12");
    start();
  }
};

FieldReference betrag(int row) { return ref("Betrag", {1, row, 1}); }

KRVRationalNumber num(const char* t) { return KRVRationalNumber(t); }

}  // namespace

TEST(ControllerValueSets, MembershipOfStoredValues) {
  ValueRun run;
  const MainValidatorController& c = *run.context;
  const KRVNumberSet fiveSeven{num("5"), num("7")};
  // 12 is not 6, so the empty element is what turns the answer into LOGIC_TRUE_EMPTY. For the
  // missing row the same set gives false: a missing value does not match the empty element, and it
  // does not count as "not in" either.
  const KRVNumberSet sixEmpty{num("6"), KRVRationalNumber::emptyNumber()};
  const KRVStringSet names{KRVString("15.08.2022", false, false)};
  const KRVStringSet otherOrEmpty{KRVString("x", false, false), KRVString::emptyString()};
  struct Case {
    const char* name;
    LogicValue actual;
    LogicValue expected;
  };
  // The last two rows ask about the faulty place from both sides. The text " Bonn" stands
  // literally in the set of the last row and the answer is still false, so the formal fault
  // decides and not the comparison.
  const Case cases[] = {
      {"5 in {5, 7}", c.numberIn(kAllg, betrag(1), fiveSeven), LOGIC_TRUE},
      {"12 in {5, 7}", c.numberIn(kAllg, betrag(2), fiveSeven), LOGIC_FALSE},
      {"missing row in {5, 7}", c.numberIn(kAllg, betrag(3), fiveSeven), LOGIC_FALSE},
      {"12 not in {6, empty}", c.numberNotIn(kAllg, betrag(2), sixEmpty), LOGIC_TRUE_EMPTY},
      {"missing row not in {6, empty}", c.numberNotIn(kAllg, betrag(3), sixEmpty), LOGIC_FALSE},
      {"name in its set", c.stringIn(kAllg, ref("Name", {1, 1, 1}), names), LOGIC_TRUE},
      {"name not in {x, empty}", c.stringNotIn(kAllg, ref("Name", {1, 1, 1}), otherOrEmpty), LOGIC_TRUE_EMPTY},
      {"faulty place in {x, empty}", c.stringNotIn(kAllg, ref("Ort", {1, 1, 1}), otherOrEmpty), LOGIC_FALSE},
      {"faulty place in { Bonn}", c.stringIn(kAllg, ref("Ort", {1, 1, 1}), KRVStringSet{KRVString(" Bonn", false, false)}),
       LOGIC_FALSE},
  };
  for (const auto& k : cases) EXPECT_EQ(k.actual, k.expected) << k.name;
}

TEST(ControllerValueSets, ConversionsOfStoredValues) {
  ValueRun run;
  const MainValidatorController& c = *run.context;
  // The rounding and date calls take an identifier that is already resolved, whereas betrag takes
  // the state and the reference as they are.
  const RtInternalIdentifier row2 = resolveIdentifier(kAllg, betrag(2));
  EXPECT_EQ(c.runden(row2, 0).getRationalNumber(), RationalNumber(12));
  EXPECT_EQ(c.betrag(kAllg, betrag(1)).getRationalNumber(), RationalNumber(5));
  // Row 3 was not stored. Rounding it must give an empty number and must not throw.
  const KRVRationalNumber missing = c.abrunden(resolveIdentifier(kAllg, betrag(3)), 2);
  EXPECT_TRUE(missing.isEmpty());
  EXPECT_TRUE(missing.hasValue());  // rounding clears noValue
  // A date without year takes the year of the meta data.
  const KRVDate parsed = c.parseDate("31.12.", "dd.MM.");
  // Stops the test here if parsing failed, since the next lines read the date out of the result.
  ASSERT_TRUE(parsed.hasValue());
  EXPECT_EQ(parsed.getTime().date().month(), 12);
  EXPECT_EQ(parsed.getTime().date().year(), testMeta().getVZJahr());
  const KRVDate fromField = c.getDateWithPattern(resolveIdentifier(kAllg, ref("Name", {1, 1, 1})), true, "dd.MM.yyyy");
  EXPECT_EQ(fromField.getTime().date(), boost::gregorian::date(2022, 8, 15));
  // A formally faulty field gives an absent date, not an exception.
  EXPECT_TRUE(c.getDateWithPattern(resolveIdentifier(kAllg, ref("Ort", {1, 1, 1})), true, "dd.MM.yyyy").isAbsent());
}

namespace {

// Builds a relative reference over several rows with both ends included: rows("Betrag", 1, 3)
// covers the indices {1, 1, 1} to {1, 3, 1}. The calls add the indices level by level, so the
// range has to be the second one.
FieldReference rows(const char* name, int from, int to) {
  FieldReferenceBuilder b;
  b.setName(name).setRelative(true).setFirstIndex(-2).addIndex(1).addIndexRange(Interval(from, to)).addIndex(1);
  return b.build();
}

}  // namespace

TEST(ControllerValueSets, DuplicateValuesAmongTheRows) {
  struct Case {
    const char* name;
    std::vector<std::string> betraege;
    std::vector<std::string> bezeichnungen;
    std::vector<FieldReference> refs;
    LogicValue expected;
  };
  // The references are walked as given and a row may be met twice: rows 1 to 2 plus row 2 read 10,
  // 20, 20, which counts as a duplicate although each amount is stored once. Rows without a value
  // do not repeat anything, and an empty reference list gives false even though the data hold 10
  // twice.
  const Case cases[] = {
      {"10, 20, 10", {"10", "20", "10"}, {}, {rows("Betrag", 1, 3)}, LOGIC_TRUE},
      {"10, 20", {"10", "20"}, {}, {rows("Betrag", 1, 3)}, LOGIC_FALSE},
      {"10 and a row without value", {"10", ""}, {}, {rows("Betrag", 1, 3)}, LOGIC_FALSE},
      {"a single reference repeats a row", {"10", "20"}, {}, {rows("Betrag", 1, 2), ref("Betrag", {1, 2, 1})},
       LOGIC_TRUE},
      {"A, B, A", {}, {"A", "B", "A"}, {rows("Bez", 1, 3)}, LOGIC_TRUE},
      {"A, a", {}, {"A", "a"}, {rows("Bez", 1, 3)}, LOGIC_FALSE},
      {"empty list", {"10", "10"}, {}, {}, LOGIC_FALSE},
  };
  for (const Case& k : cases) {
    // A fresh run for each case keeps rows of the previous case out of the data.
    ControllerRun run;
    for (std::size_t i = 0; i < k.betraege.size(); ++i) {
      // Rows count from 1, the vector from 0. An empty text stores no value, so {"10", ""} fills
      // row 1 and leaves row 2 missing.
      if (!k.betraege[i].empty()) run.eingabe.add("/Erkl/Pos/Betrag", {1, static_cast<int>(i) + 1, 1}, k.betraege[i]);
    }
    for (std::size_t i = 0; i < k.bezeichnungen.size(); ++i) {
      run.eingabe.add("/Erkl/Pos/Bez", {1, static_cast<int>(i) + 1, 1}, k.bezeichnungen[i]);
    }
    const MainValidatorController& c = run.start();
    EXPECT_EQ(c.hasDuplicateValues(kAllg, k.refs), k.expected) << k.name;
  }
}

TEST(ControllerValueSets, StoredValuesAgainstAPredefinedType) {
  struct Case {
    const char* value;  // nullptr: the field holds nothing
    LogicValue matches;
    LogicValue violates;
  };
  // The second number differs from the first in its last digit, which breaks the IBAN checksum. A
  // missing value neither matches nor violates the type, so both answers are false and one is not
  // the negation of the other.
  const Case cases[] = {
      {"DE02120300000000202051", LOGIC_TRUE, LOGIC_FALSE},
      {"DE02120300000000202052", LOGIC_FALSE, LOGIC_TRUE},
      {nullptr, LOGIC_FALSE, LOGIC_FALSE},
  };
  for (const Case& k : cases) {
    ControllerRun run;
    if (k.value != nullptr) run.eingabe.add("/Erkl/Allg/Name", {1, 1, 1}, k.value);
    // Apart from the blank this is the valid number from the table. Both false answers below
    // therefore come from the formal fault and not from the type check.
    run.eingabe.add("/Erkl/Allg/Ort", {1, 1, 1}, " DE02120300000000202051");  // faulty: leading blank
    const MainValidatorController& c = run.start();
    const FieldReference name = ref("Name", {1, 1, 1});
    EXPECT_EQ(c.matchesPredefinedType(kAllg, name, "IBAN"), k.matches) << (k.value ? k.value : "none");
    EXPECT_EQ(c.violatesPredefinedType(kAllg, name, "IBAN"), k.violates) << (k.value ? k.value : "none");
    EXPECT_EQ(c.matchesPredefinedType(kAllg, ref("Ort", {1, 1, 1}), "IBAN"), LOGIC_FALSE);
    EXPECT_EQ(c.violatesPredefinedType(kAllg, ref("Ort", {1, 1, 1}), "IBAN"), LOGIC_FALSE);
    // The unknown type name is tried with a stored value; for the missing one no expectation is
    // set.
    if (k.value != nullptr) {
      EXPECT_ANY_THROW(c.matchesPredefinedType(kAllg, name, "KeinTyp"));
    }
  }
}

TEST(ControllerValueSets, ValuesOfOneListAmongThoseOfAnother) {
  struct Case {
    const char* name;
    std::vector<std::string> betraege;  // rows 1..n; an empty text leaves the row out
    LogicValue allIn;
    LogicValue someIn;
    LogicValue someNotIn;
  };
  // A = rows 1..2, B = rows 3 up to the last row (a B beyond the rows the data
  // hold is narrowed, and a narrowed B makes a holding answer rest on empty).
  const Case cases[] = {
      {"A {1, 2}, B {1, 2, 3}", {"1", "2", "1", "2", "3"}, LOGIC_TRUE, LOGIC_TRUE, LOGIC_FALSE},
      {"B with a row without value", {"1", "2", "1", "2", "3", "", "5"}, LOGIC_TRUE_EMPTY, LOGIC_TRUE, LOGIC_FALSE},
      {"A {5, 4}, B with a row without value", {"5", "4", "1", "2", "3", "", "5"}, LOGIC_FALSE, LOGIC_TRUE,
       LOGIC_TRUE_EMPTY},
      {"A {4, 2}", {"4", "2", "1", "2", "3"}, LOGIC_FALSE, LOGIC_TRUE, LOGIC_TRUE},
      {"A {4, 5}", {"4", "5", "1", "2", "3"}, LOGIC_FALSE, LOGIC_FALSE, LOGIC_TRUE},
      {"A without values", {"", "", "1", "2", "3"}, LOGIC_TRUE_EMPTY, LOGIC_FALSE, LOGIC_FALSE},
  };
  for (const Case& k : cases) {
    ControllerRun run;
    for (std::size_t i = 0; i < k.betraege.size(); ++i) {
      if (!k.betraege[i].empty()) run.eingabe.add("/Erkl/Pos/Betrag", {1, static_cast<int>(i) + 1, 1}, k.betraege[i]);
    }
    const MainValidatorController& c = run.start();
    const std::vector<FieldReference> a{rows("Betrag", 1, 2)};
    // The upper end is the size of the vector, and the last text of each case is filled, so B ends
    // at a stored row and is not narrowed. A gap such as row 6 then remains the sole source of an
    // empty answer from B.
    const std::vector<FieldReference> b{rows("Betrag", 3, static_cast<int>(k.betraege.size()))};
    EXPECT_EQ(c.allValuesIn(kAllg, a, b), k.allIn) << k.name;
    EXPECT_EQ(c.someValueIn(kAllg, a, b), k.someIn) << k.name;
    EXPECT_EQ(c.someValueNotIn(kAllg, a, b), k.someNotIn) << k.name;
  }
}

TEST(ControllerValueSets, ValuesOfAListAmongGivenTexts) {
  ControllerRun run;
  run.eingabe.add("/Erkl/Pos/Bez", {1, 1, 1}, "A").add("/Erkl/Pos/Bez", {1, 2, 1}, "B");
  const MainValidatorController& c = run.start();
  const std::vector<FieldReference> a{rows("Bez", 1, 2)};
  EXPECT_EQ(c.allValuesInSet(kAllg, a, {"A", "B", "C"}), LOGIC_TRUE);
  EXPECT_EQ(c.allValuesInSet(kAllg, a, {"A"}), LOGIC_FALSE);
  // No references at all give plain LOGIC_TRUE, unlike references whose rows hold no value, for
  // which the previous test expects LOGIC_TRUE_EMPTY from allValuesIn.
  EXPECT_EQ(c.allValuesInSet(kAllg, {}, {"A"}), LOGIC_TRUE);
  EXPECT_EQ(c.someValueInSet(kAllg, a, {"B"}), LOGIC_TRUE);
  EXPECT_EQ(c.someValueInSet(kAllg, a, {}), LOGIC_FALSE);
  EXPECT_EQ(c.someValueNotInSet(kAllg, a, {"A", "B"}), LOGIC_FALSE);
  // The comparison respects case: A is not found in {a, B}, and this one value is enough.
  EXPECT_EQ(c.someValueNotInSet(kAllg, a, {"a", "B"}), LOGIC_TRUE);
}

TEST(ControllerValueSets, ANarrowedListMakesTheAnswerRestOnEmpty) {
  ControllerRun run;
  // Stores the amounts 1 to 4 in rows 1 to 4, so a range up to 4 fits the data and one up to 9
  // reaches beyond them.
  for (int row = 1; row <= 4; ++row) run.eingabe.add("/Erkl/Pos/Betrag", {1, row, 1}, std::to_string(row));
  const MainValidatorController& c = run.start();
  EXPECT_EQ(c.allValuesIn(kAllg, {rows("Betrag", 1, 1)}, {rows("Betrag", 1, 4)}), LOGIC_TRUE);
  // The value 1 is still found in B. The range end of 9 alone changes the answer from LOGIC_TRUE
  // to LOGIC_TRUE_EMPTY, and the next line shows the same for a narrowed A.
  EXPECT_EQ(c.allValuesIn(kAllg, {rows("Betrag", 1, 1)}, {rows("Betrag", 1, 9)}), LOGIC_TRUE_EMPTY);
  EXPECT_EQ(c.allValuesIn(kAllg, {rows("Betrag", 1, 9)}, {rows("Betrag", 1, 4)}), LOGIC_TRUE_EMPTY);
}

TEST(ControllerValueSets, RowsThatRepeatAnotherRow) {
  ControllerRun run;
  // Row 4 stores neither field. It has no filled value to agree on and is expected not to count as
  // a repetition.
  const std::vector<std::pair<std::string, std::string>> rowValues = {{"A", "1"}, {"B", "2"}, {"A", "1"}, {"", ""},
                                                                       {"C", ""}, {"C", ""}};
  for (std::size_t i = 0; i < rowValues.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    if (!rowValues[i].first.empty()) run.eingabe.add("/Erkl/Pos/Bez", {1, row, 1}, rowValues[i].first);
    if (!rowValues[i].second.empty()) run.eingabe.add("/Erkl/Pos/Betrag", {1, row, 1}, rowValues[i].second);
  }
  const MainValidatorController& c = run.start();
  // The row position holds -1, so the references name no fixed row; the row asked about comes from
  // the state passed with each call.
  const std::vector<FieldReference> fields{ref("Bez", {1, -1, 1}), ref("Betrag", {1, -1, 1})};
  // One cache serves all six calls. It has to be evaluated after the first, and the later rows
  // must still get their own answers from it.
  RepetitionNotUniqueErrorCache cache;
  // Rows 1 and 3 agree; 5 and 6 agree in their text and leave the amount empty.
  const LogicValue expected[] = {LOGIC_TRUE, LOGIC_FALSE, LOGIC_TRUE, LOGIC_FALSE, LOGIC_TRUE, LOGIC_TRUE};
  for (int row = 1; row <= 6; ++row) {
    const IterationState state({-2, 1, row, 1}, "");
    EXPECT_EQ(c.repetitionNotUnique(state, fields, {2}, cache, -1), expected[row - 1]) << row;
    EXPECT_TRUE(cache.isEvaluated());
  }
}
