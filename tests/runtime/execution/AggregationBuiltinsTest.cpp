/*
 * Tests the functions that fold many field instances into one result: sums, extremes, first
 * values, counts and products. betraege() enters amounts into a run, start() then yields the
 * controller, and zeilen() names the rows to fold. expectNumber() compares the number together
 * with its flags, because a result also tells whether it is absent and in which direction missing
 * values could shift it. The last test calls the free fold functions on given values, without a
 * run.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/execution/AggregationOf.h"
#include "tests/runtime/execution/ControllerFixture.h"

using namespace dravelrules_51_0;
using namespace krv_test;

namespace {

using Refs = std::vector<FieldReference>;

// The position from which the relative references of these tests are resolved.
const IterationState kAllg({-2, 1, 1, 1}, "");

// Betrag (an amount without sign) in rows from..to of /Erkl/Pos.
FieldReference zeilen(int from, int to, const InstanceFilter* filter = nullptr) {
  FieldReferenceBuilder b;
  // Only the middle index varies: zeilen(1, 3) covers the index lists 1,1,1 and 1,2,1 and 1,3,1.
  // Both bounds are included.
  b.setName("Betrag").setRelative(true).setFirstIndex(-2).addIndex(1).addIndexRange(Interval(from, to)).addIndex(1);
  if (filter != nullptr) b.setInstanceFilter(filter);
  return b.build();
}

class AcceptAll : public InstanceFilter {
 public:
  // Lets everything through, so a filter of this kind cannot change a value, only the flags.
  bool accepts(const IterationState&) const override { return true; }
};

// Betrag in the given rows; an empty text leaves the row out.
void betraege(ControllerRun& run, const std::vector<std::string>& werte) {
  for (std::size_t row = 0; row < werte.size(); ++row) {
    // Rows count from 1 while the vector counts from 0. A row left out is still within the
    // recorded rows if a later one has a value.
    if (!werte[row].empty()) run.eingabe.add("/Erkl/Pos/Betrag", {1, static_cast<int>(row) + 1, 1}, werte[row]);
  }
}

// emptyAbove means that missing values could make the result greater, emptyBelow that they could
// make it smaller. Both can be set at once.
struct Flags {
  bool absent, emptyAbove, emptyBelow;
};

void expectNumber(const KRVRationalNumber& actual, int value, Flags flags, const std::string& label) {
  EXPECT_EQ(actual.getRationalNumber(), RationalNumber(value)) << label;
  EXPECT_EQ(actual.isAbsent(), flags.absent) << label;
  EXPECT_EQ(actual.emptyAbove(), flags.emptyAbove) << label;
  EXPECT_EQ(actual.emptyBelow(), flags.emptyBelow) << label;
}

constexpr Flags kExact{false, false, false};
constexpr Flags kMaybeMore{false, true, false};
constexpr Flags kMaybeLess{false, false, true};
constexpr Flags kBoth{false, true, true};

}  // namespace

// A missing amount can only raise a sum of unsigned amounts, so 10 + 20 with an empty third row is
// 30, maybe more. With no value at all, the sum is 0 and open both ways. One faulty row makes the
// whole sum absent with value 0, not the 30 of the other two. A filter opens both directions even
// if it rejects nothing.
TEST(Summe, FlagsMissingAmountsAndRefusesFaultyOnes) {
  struct Case {
    std::vector<std::string> werte;
    Refs refs;
    int value;
    Flags flags;
    const char* label;
  };
  static const AcceptAll filter;
  const Case cases[] = {
      {{"10", "20"}, {}, 0, kExact, "empty list"},
      {{"10", "20"}, {zeilen(1, 2)}, 30, kExact, "two amounts"},
      {{"10", "20", ""}, {zeilen(1, 3)}, 30, kMaybeMore, "one row without value"},
      {{"10", "20"}, {zeilen(1, 99)}, 30, kMaybeMore, "rows beyond the recorded ones"},
      {{"", "", "5"}, {zeilen(1, 2)}, 0, kBoth, "no row with a value"},
      {{"10", "x", "20"}, {zeilen(1, 3)}, 0, {true, false, false}, "a faulty row"},
      {{"10", "20"}, {zeilen(1, 2, &filter)}, 30, kBoth, "an instance filter"},
      {{"10", "20", "30"}, {zeilen(1, 1), zeilen(3, 3)}, 40, kExact, "two references"},
  };
  for (const Case& c : cases) {
    // Each case needs its own run, since the amounts must be entered before start().
    ControllerRun run;
    betraege(run, c.werte);
    const MainValidatorController& context = run.start();
    expectNumber(context.summe(kAllg, c.refs), c.value, c.flags, c.label);
  }
}

// The same gap works in opposite directions: beside a 5, an unknown row could raise the maximum
// but lower the minimum. Rows 3 and 4 are both filled, so their results are exact, and the entered
// 0 counts as a real value.
TEST(ExtremesAndFirstValues, OverRowsWithAndWithoutValues) {
  ControllerRun run;
  betraege(run, {"5", "", "0", "7"});
  const MainValidatorController& context = run.start();
  expectNumber(context.maxWert(kAllg, {zeilen(1, 2)}), 5, kMaybeMore, "max of 5 and nothing");
  expectNumber(context.minWert(kAllg, {zeilen(1, 2)}), 5, kMaybeLess, "min of 5 and nothing");
  expectNumber(context.minWert(kAllg, {zeilen(3, 4)}), 0, kExact, "min of 0 and 7");
  expectNumber(context.maxWert(kAllg, {zeilen(3, 4)}), 7, kExact, "max of 0 and 7");
  // Row 2 has no value, so the result is the 0 of row 3, marked because an earlier row was
  // skipped.
  expectNumber(context.firstNumber(kAllg, {zeilen(2, 4)}), 0, kMaybeLess, "first after a row without value");
  EXPECT_EQ(context.firstString(kAllg, {zeilen(1, 4)}).getText(), "5");
  EXPECT_TRUE(context.firstString(kAllg, {zeilen(2, 2)}).isEmpty());
  EXPECT_EQ(context.firstString(kAllg, {zeilen(2, 2)}).getText(), "");
  // A date fold without references has no value, whereas number folds give 0.
  EXPECT_FALSE(context.maxDatum(kAllg, {}).hasValue());
}

// Rows 1 to 5 hold 5, 7, 5, nothing and 100. Any range that includes row 4 gives a count that may
// be too low, so those results carry the maybe-more flag.
TEST(Counting, FilledValuesDistinctValuesAndIndices) {
  ControllerRun run;
  betraege(run, {"5", "7", "5", "", "100"});
  const MainValidatorController& context = run.start();
  expectNumber(context.numberOfDifferentStrings(kAllg, {zeilen(1, 3)}), 2, kExact, "5, 7, 5");
  expectNumber(context.numberOfDifferentStrings(kAllg, {zeilen(1, 4)}), 2, kMaybeMore, "5, 7, 5 and nothing");
  // 5, 7 and 100 are distinct; the second 5 adds nothing.
  expectNumber(context.numberOfDifferentNumbers(kAllg, {zeilen(1, 5)}), 3, kMaybeMore, "numbers");

  expectNumber(context.countFilled(kAllg, {}), 0, kExact, "count of no reference");
  expectNumber(context.countFilled(kAllg, {zeilen(1, 3)}), 3, kExact, "three of three");
  expectNumber(context.countFilled(kAllg, {zeilen(1, 5)}), 4, kMaybeMore, "four of five");

  expectNumber(context.countNumber(kAllg, {zeilen(1, 5)}, KRVRationalNumber("5")), 2, kMaybeMore, "count of 5");
  // Numbers are compared by value, so the entered "5" in rows 1 and 3 matches 5.00.
  expectNumber(context.countNumber(kAllg, {zeilen(1, 3)}, KRVRationalNumber("5.00")), 2, kExact, "count of 5.00");
  expectNumber(context.countValue(kAllg, {zeilen(1, 3)}, "7"), 1, kExact, "count of the text 7");
  expectNumber(context.countValue(kAllg, {}, "7"), 0, kExact, "count in no reference");

  // the innermost index of these instances is the field's own level: 1 throughout
  expectNumber(context.maxFilledIndex(kAllg, {zeilen(1, 5)}), 1, kExact, "one row per entry");

  // the entries 1..9 of /Erkl/Pos (narrowed to the five recorded), each with its own Betrag
  std::map<FieldReference, Refs> gruppen;
  FieldReferenceBuilder row;
  // Index 0 stands where zeilen() has its range; the row comes from the group's key. Four of the
  // five rows have a Betrag, which gives the expected 4.
  row.setName("Betrag").setRelative(true).setFirstIndex(-2).addIndex(1).addIndex(0).addIndex(1);
  gruppen[zeilen(1, 9)] = {row.build()};
  expectNumber(context.countFilledGrouped(kAllg, gruppen), 4, kMaybeMore, "rows with a filled Betrag");
}

// Here the rows lie on the field's own innermost level, so the values are stored directly in the
// data store after start() instead of through the input.
TEST(Counting, MaxFilledIndexOverTheRowsOfAField) {
  ControllerRun run;
  const MainValidatorController& context = run.start();
  DataStore& store = run.command->getDataStore();
  store.storeValue(RtInternalIdentifier("Betrag", {1, 1, 1}), "4", "4");
  store.storeValue(RtInternalIdentifier("Betrag", {1, 1, 3}), "9", "9");
  FieldReferenceBuilder rows;
  rows.setName("Betrag").setRelative(true).setFirstIndex(-2).addIndex(1).addIndex(1);
  // Each reference extends its own copy of the builder, so the shared beginning in rows stays
  // unchanged.
  const FieldReference upTo4 = FieldReferenceBuilder(rows).addIndexRange(Interval(1, 4)).build();
  const FieldReference upTo3 = FieldReferenceBuilder(rows).addIndexRange(Interval(1, 3)).build();
  expectNumber(context.maxFilledIndex(kAllg, {upTo4}), 3, kMaybeMore, "rows 1 and 3 filled, row 4 last");
  // Row 2 is empty, yet the result is exact: a gap below the highest filled row cannot change the
  // maximum. In the check above, the empty row 4 could.
  expectNumber(context.maxFilledIndex(kAllg, {upTo3}), 3, kExact, "the last row filled");
  expectNumber(context.maxFilledIndex(kAllg, {}), 0, kExact, "no reference");
}

// A faulty value is not treated like a missing one. The "x" in row 2 makes every one of these
// results absent, although row 1 alone would give a number.
TEST(Counting, AFaultyInstanceGivesTheAbsentCount) {
  ControllerRun run;
  betraege(run, {"5", "x", "7"});  // row 3 makes row 2 one of the recorded rows
  const MainValidatorController& context = run.start();
  for (const KRVRationalNumber& count :
       {context.countFilled(kAllg, {zeilen(1, 2)}), context.countNumber(kAllg, {zeilen(1, 2)}, KRVRationalNumber("5")),
        context.maxFilledIndex(kAllg, {zeilen(1, 2)}), context.sumOfProducts(kAllg, {zeilen(1, 2)}),
        context.numberOfDifferentNumbers(kAllg, {zeilen(1, 2)})}) {
    EXPECT_TRUE(count.isAbsent());
  }
}

TEST(SumOfProducts, PairsTheFirstAndTheLastReference) {
  ControllerRun run;
  betraege(run, {"2", "3", "10", "20"});
  const MainValidatorController& context = run.start();
  expectNumber(context.sumOfProducts(kAllg, {zeilen(1, 2), zeilen(3, 4)}), 80, kExact, "2*10 + 3*20");
  // A single reference is both the first and the last, so it is paired with itself: 2*2 + 3*3 =
  // 13.
  expectNumber(context.sumOfProducts(kAllg, {zeilen(1, 2)}), 13, kExact, "squares");
  // Only 2*10 is formed. The 3 has no partner and is dropped without a flag, so the result still
  // counts as exact.
  expectNumber(context.sumOfProducts(kAllg, {zeilen(1, 2), zeilen(3, 3)}), 20, kExact, "the shorter walk ends it");
  expectNumber(context.sumOfProducts(kAllg, {}), 0, kExact, "no reference");
}

// Without values, the number folds give an exact 0, while the date fold gives a result that has no
// value and is not marked empty either; the two states are distinct.
TEST(FoldsOfGivenValues, EmptyInputsGiveNeutralResults) {
  expectNumber(maxWertOf({}), 0, kExact, "max of nothing");
  expectNumber(minWertOf({}), 0, kExact, "min of nothing");
  expectNumber(maxWertOf({KRVRationalNumber("3"), KRVRationalNumber("-8")}), 3, kExact, "max");
  expectNumber(minWertOf({KRVRationalNumber("3"), KRVRationalNumber("-8")}), -8, kExact, "min");
  EXPECT_FALSE(maxDatumOf({}).hasValue());
  EXPECT_FALSE(maxDatumOf({}).isEmpty());
  const KRVDate early(boost::posix_time::ptime(boost::gregorian::date(2021, 1, 1)), false, false);
  const KRVDate late(boost::posix_time::ptime(boost::gregorian::date(2022, 1, 1)), false, false);
  EXPECT_EQ(maxDatumOf({early, late}), late);
  // The inputs are swapped against the line above, so in both checks the answer is the second
  // element and returning the first would fail.
  EXPECT_EQ(minDatumOf({late, early}), early);
}
