/*
 * Feeds series of numbers, dates and texts into the combiners and checks the one result with its
 * flags. A combiner takes values through add or addEmpty and can be asked by getResult at any
 * point, also between additions. For numbers, an empty instance does not change the value but
 * marks the direction in which it could have moved the result: emptyAbove for higher, emptyBelow
 * for lower. Passing true to getResult marks the result as empty even if no empty instance was
 * added, though the text combiner still returns its text.
 */
#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian.hpp>

#include <string>
#include <vector>

#include "runtime/checks/formats/IFormatDefinition.h"
#include "runtime/execution/Combiners.h"
#include "runtime/meta/IMetaDataValidierung.h"
#include "tests/fixtures/TestDatenart.h"

namespace krv = dravelrules_51_0;
using krv::KRVDate;
using krv::KRVRationalNumber;
using krv::KRVString;
using krv::NumberCombiner;

namespace {

// Filled by position in the expectations, in the order absent, above, below.
struct Flags {
  bool absent, emptyAbove, emptyBelow;
};

void expectNumber(const KRVRationalNumber& actual, const char* value, Flags flags, const std::string& label) {
  // Compares the bare rational numbers, so that value and flags fail separately and the label
  // names the case.
  EXPECT_EQ(actual.getRationalNumber(), KRVRationalNumber(value).getRationalNumber()) << label;
  EXPECT_EQ(actual.isAbsent(), flags.absent) << label;
  EXPECT_EQ(actual.emptyAbove(), flags.emptyAbove) << label;
  EXPECT_EQ(actual.emptyBelow(), flags.emptyBelow) << label;
}

// The fixture's amount formats: Betrag without sign, Summe with one.
const krv::IFormatDefinition* format(const char* field) {
  return krv_test::testDatenart().getMetaDataValidierung().getFormatDefinition(field);
}

const KRVRationalNumber& empty() { return KRVRationalNumber::emptyNumber(); }
KRVRationalNumber number(const char* text) { return KRVRationalNumber(text); }

template <class C>
KRVRationalNumber fold(const std::vector<KRVRationalNumber>& values, const krv::IFormatDefinition* fieldFormat,
                       bool marked = false) {
  // A fresh combiner for each call, so flags from one expectation cannot leak into the next.
  C combiner;
  for (const KRVRationalNumber& value : values) combiner.add(value, fieldFormat, true);
  return combiner.getResult(marked);
}

KRVDate date(int year, int month, int day) {
  return KRVDate(boost::posix_time::ptime(boost::gregorian::date(year, month, day)), false, false);
}

}  // namespace

TEST(NumberCombiners, EmptyInstancesFlagTheDirectionTheyCouldMoveTheResult) {
  using Summe = NumberCombiner::SummeCombiner;
  using Max = NumberCombiner::MaxWertCombiner;
  using Min = NumberCombiner::MinWertCombiner;
  using First = NumberCombiner::FirstValueCombinerNumber;
  // The next line dereferences the format, and the expected flags of the sums rest on Betrag being
  // unsigned and Summe signed. ASSERT stops here if the fixture no longer fits.
  ASSERT_NE(format("Betrag"), nullptr);
  ASSERT_FALSE(format("Betrag")->isSignAllowed());
  ASSERT_TRUE(format("Summe")->isSignAllowed());

  // An unsigned amount can only raise the sum, so only emptyAbove is set. With a signed format, or
  // with none, the missing amount could move it either way and both flags are set.
  expectNumber(fold<Summe>({number("10"), number("20"), empty()}, format("Betrag")), "30", {false, true, false},
               "sum, unsigned amount");
  expectNumber(fold<Summe>({number("10"), number("20"), empty()}, format("Summe")), "30", {false, true, true},
               "sum, signed amount");
  expectNumber(fold<Summe>({number("10"), empty()}, nullptr), "10", {false, true, true}, "sum, no format");
  // With nothing but empties both flags are set, although the format is unsigned.
  expectNumber(fold<Summe>({empty(), empty()}, format("Betrag")), "0", {false, true, true}, "sum of nothing");
  expectNumber(fold<Summe>({number("10"), number("20")}, format("Betrag")), "30", {false, false, false}, "sum");
  expectNumber(fold<Summe>({number("10")}, format("Betrag"), true), "10", {false, true, true}, "sum, marked");
  // No instance at all is not the same as empty ones: the sum is a plain 0 without flags.
  expectNumber(fold<Summe>({}, format("Betrag")), "0", {false, false, false}, "sum of no instance");

  // A missing value could only raise a maximum and only lower a minimum, whatever the sign rule.
  expectNumber(fold<Max>({number("5"), empty()}, format("Summe")), "5", {false, true, false}, "max");
  expectNumber(fold<Min>({number("5"), empty()}, format("Summe")), "5", {false, false, true}, "min");
  // Guards the start value: 0 must survive as a real minimum and not be taken for "nothing yet",
  // and the maximum of -3 and -7 must not come out as 0.
  expectNumber(fold<Min>({number("0"), number("7")}, format("Summe")), "0", {false, false, false}, "min with 0");
  expectNumber(fold<Max>({number("-3"), number("-7")}, nullptr), "-3", {false, false, false}, "max of negatives");

  // The first value wins and the later 9 is ignored.
  expectNumber(fold<First>({number("4"), number("9")}, nullptr), "4", {false, false, false}, "first");
  // the empty seen before any value leaves its downward flag
  expectNumber(fold<First>({empty(), number("9")}, nullptr), "9", {false, false, true}, "first after an empty");
  expectNumber(fold<First>({empty()}, nullptr), "0", {false, true, true}, "first of nothing");

  NumberCombiner::SummeCombiner summe;
  EXPECT_TRUE(summe.absentResult().isAbsent());
}

TEST(DateCombiners, LaterEarlierAndTheFirstDate) {
  krv::DateCombiner::MaxValueCombiner latest;
  krv::DateCombiner::MinValueCombiner earliest;
  // The earliest date comes second, so taking the first or the last one would fail.
  for (const KRVDate& d : {date(2022, 3, 1), date(2021, 5, 1), date(2022, 1, 1)}) {
    latest.add(d, nullptr, true);
    earliest.add(d, nullptr, true);
  }
  EXPECT_EQ(latest.getResult(false), date(2022, 3, 1));
  EXPECT_EQ(earliest.getResult(false), date(2021, 5, 1));
  // Added after a result was read: the combiner goes on, and the new result turns empty.
  earliest.addEmpty(nullptr);
  EXPECT_TRUE(earliest.getResult(false).isEmpty());
  EXPECT_TRUE(latest.getResult(true).isEmpty());
  // Without any date there is no value, unlike a sum, which starts at 0.
  EXPECT_FALSE(krv::DateCombiner::MaxValueCombiner().getResult(false).hasValue());

  krv::FirstValueCombinerDate first;
  // An empty date does not take the first place. The search goes on to 30 June, but the result
  // keeps the empty flag.
  first.add(KRVDate::emptyDate(), nullptr, true);
  first.add(date(2022, 6, 30), nullptr, true);
  first.add(date(2020, 1, 1), nullptr, true);
  const KRVDate found = first.getResult(false);
  EXPECT_EQ(found.getTime(), date(2022, 6, 30).getTime());
  EXPECT_TRUE(found.isEmpty());
  EXPECT_FALSE(found.isAbsent());

  krv::FirstValueCombinerDate none;
  none.addEmpty(nullptr);
  EXPECT_TRUE(none.getResult(false).isEmpty());
  EXPECT_FALSE(none.getResult(false).hasValue());
  krv::FirstValueCombinerDate absent;
  // An absent date, in contrast, makes the result absent.
  absent.add(KRVDate::absentDate(), nullptr, true);
  EXPECT_TRUE(absent.getResult(false).isAbsent());
}

TEST(FirstValueCombinerString, TheFirstNonEmptyText) {
  krv::FirstValueCombinerString first;
  first.add(KRVString::emptyString(), nullptr, true);
  // Empty until a text arrives; B then stays, even after C and with a marked result.
  EXPECT_TRUE(first.getResult(false).isEmpty());
  first.add(KRVString("B", false, false), nullptr, true);
  first.add(KRVString("C", false, false), nullptr, true);
  EXPECT_EQ(first.getResult(true).getText(), "B");
  EXPECT_TRUE(first.absentResult().isAbsent());
}

TEST(NumberOfDifferentValuesCombiner, CountsDistinctValuesAndFlagsEmptyOnes) {
  krv::NumberOfDifferentValuesCombiner<KRVString> strings;
  // The repeated A counts once, giving 2.
  for (const char* text : {"A", "B", "A"}) strings.add(KRVString(text, false, false), nullptr, true);
  expectNumber(strings.getResult(false), "2", {false, false, false}, "A, B, A");
  strings.addEmpty(nullptr);
  // The missing text might be a third value but can never take one away, so only emptyAbove is
  // set.
  expectNumber(strings.getResult(false), "2", {false, true, false}, "A, B, A and an empty");
  expectNumber(strings.getResult(true), "2", {false, true, true}, "marked");

  krv::NumberOfDifferentValuesCombiner<KRVRationalNumber> numbers;
  // Compared as numbers, not as text: 100 and 100.00 are one value, 50 the second.
  for (const char* text : {"100", "100.00", "50"}) numbers.add(number(text), nullptr, true);
  expectNumber(numbers.getResult(false), "2", {false, false, false}, "100, 100.00, 50");

  krv::NumberOfDifferentValuesCombiner<KRVDate> dates;
  dates.add(date(2022, 1, 1), nullptr, true);
  dates.add(date(2022, 1, 1), nullptr, true);
  dates.add(KRVDate::unsetDate(), nullptr, true);  // no value: counts as empty
  expectNumber(dates.getResult(false), "1", {false, true, false}, "dates");
}
