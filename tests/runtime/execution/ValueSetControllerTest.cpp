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

const IterationState kAllg({-2, 1, 1, 1}, "");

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
  const KRVNumberSet sixEmpty{num("6"), KRVRationalNumber::emptyNumber()};
  const KRVStringSet names{KRVString("15.08.2022", false, false)};
  const KRVStringSet otherOrEmpty{KRVString("x", false, false), KRVString::emptyString()};
  struct Case {
    const char* name;
    LogicValue actual;
    LogicValue expected;
  };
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
  const RtInternalIdentifier row2 = resolveIdentifier(kAllg, betrag(2));
  EXPECT_EQ(c.runden(row2, 0).getRationalNumber(), RationalNumber(12));
  EXPECT_EQ(c.betrag(kAllg, betrag(1)).getRationalNumber(), RationalNumber(5));
  const KRVRationalNumber missing = c.abrunden(resolveIdentifier(kAllg, betrag(3)), 2);
  EXPECT_TRUE(missing.isEmpty());
  EXPECT_TRUE(missing.hasValue());  // rounding clears noValue
  // A date without year takes the year of the meta data.
  const KRVDate parsed = c.parseDate("31.12.", "dd.MM.");
  ASSERT_TRUE(parsed.hasValue());
  EXPECT_EQ(parsed.getTime().date().month(), 12);
  EXPECT_EQ(parsed.getTime().date().year(), testMeta().getVZJahr());
  const KRVDate fromField = c.getDateWithPattern(resolveIdentifier(kAllg, ref("Name", {1, 1, 1})), true, "dd.MM.yyyy");
  EXPECT_EQ(fromField.getTime().date(), boost::gregorian::date(2022, 8, 15));
  EXPECT_TRUE(c.getDateWithPattern(resolveIdentifier(kAllg, ref("Ort", {1, 1, 1})), true, "dd.MM.yyyy").isAbsent());
}

namespace {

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
    ControllerRun run;
    for (std::size_t i = 0; i < k.betraege.size(); ++i) {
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
  const Case cases[] = {
      {"DE02120300000000202051", LOGIC_TRUE, LOGIC_FALSE},
      {"DE02120300000000202052", LOGIC_FALSE, LOGIC_TRUE},
      {nullptr, LOGIC_FALSE, LOGIC_FALSE},
  };
  for (const Case& k : cases) {
    ControllerRun run;
    if (k.value != nullptr) run.eingabe.add("/Erkl/Allg/Name", {1, 1, 1}, k.value);
    run.eingabe.add("/Erkl/Allg/Ort", {1, 1, 1}, " DE02120300000000202051");  // faulty: leading blank
    const MainValidatorController& c = run.start();
    const FieldReference name = ref("Name", {1, 1, 1});
    EXPECT_EQ(c.matchesPredefinedType(kAllg, name, "IBAN"), k.matches) << (k.value ? k.value : "none");
    EXPECT_EQ(c.violatesPredefinedType(kAllg, name, "IBAN"), k.violates) << (k.value ? k.value : "none");
    EXPECT_EQ(c.matchesPredefinedType(kAllg, ref("Ort", {1, 1, 1}), "IBAN"), LOGIC_FALSE);
    EXPECT_EQ(c.violatesPredefinedType(kAllg, ref("Ort", {1, 1, 1}), "IBAN"), LOGIC_FALSE);
    if (k.value != nullptr) {
      EXPECT_ANY_THROW(c.matchesPredefinedType(kAllg, name, "KeinTyp"));
    }
  }
}
