/*
 * Checks the controller's builtins that work on lists of field values: membership, duplicates,
 * repeated entries, overlapping date ranges and predefined types. A test fills rows of /Erkl/Pos
 * through pos(), starts the run and then asks the controller. The answers have three values: true,
 * false, and a true that rests on a missing value or a filtered reference. Faulty values, which
 * failed the formal check, and numbers too large to represent follow rules of their own, so a "not
 * in" question is not simply the opposite of the "in" question.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "runtime/data/RepetitionNotUniqueErrorCache.h"
#include "tests/runtime/execution/ControllerFixture.h"
#include "tests/runtime/execution/VariantFixture.h"

using namespace dravelrules_51_0;
using namespace krv_test;

namespace {

using Refs = std::vector<FieldReference>;
using Texts = std::set<std::string>;

constexpr LogicValue T = LOGIC_TRUE;
// True with a reservation: the condition holds, but a missing value or an instance filter took
// part in it.
constexpr LogicValue E = LOGIC_TRUE_EMPTY;
constexpr LogicValue F = LOGIC_FALSE;

// State for calls whose references spell out their rows; a reference with -1 needs posZeile()
// instead.
const IterationState kAllg({-2, 1, 1, 1}, "");

// Lets every instance pass, so the values stay the same and a changed answer comes from the mere
// presence of a filter.
class AcceptAll : public InstanceFilter {
 public:
  bool accepts(const IterationState&) const override { return true; }
};
// References receive its address, so it lives at namespace scope and outlasts them.
const AcceptAll kFilter;

// A field of /Erkl/Pos in rows from..to.
FieldReference zeilen(const std::string& name, int from, int to, const InstanceFilter* filter = nullptr) {
  // Both ends of the row range are included: 3 to 5 covers three rows. A range whose end is below
  // its start, such as 3 to 2, names no instance.
  FieldReferenceBuilder b;
  b.setName(name).setRelative(true).setFirstIndex(-2).addIndex(1).addIndexRange(Interval(from, to)).addIndex(1);
  if (filter != nullptr) b.setInstanceFilter(filter);
  return b.build();
}
FieldReference betrag(int from, int to, const InstanceFilter* filter = nullptr) {
  return zeilen("Betrag", from, to, filter);
}

// Values of a field of /Erkl/Pos by row; an empty text leaves the row out.
void pos(Eingabe& eingabe, const std::string& feld, const std::vector<std::string>& werte) {
  // The vector counts from 0 and the rows from 1, so werte[0] lands in row 1. A row left out keeps
  // its number free: {"A", "", "B"} fills rows 1 and 3.
  for (std::size_t row = 0; row < werte.size(); ++row) {
    if (!werte[row].empty()) eingabe.add("/Erkl/Pos/" + feld, {1, static_cast<int>(row) + 1, 1}, werte[row]);
  }
}

RtInternalIdentifier betragIn(int row) { return RtInternalIdentifier("Betrag", {1, row, 1}); }
RtInternalIdentifier bezIn(int row) { return RtInternalIdentifier("Bez", {1, row, 1}); }

KRVNumberSet numbers(std::initializer_list<KRVRationalNumber> elements) { return KRVNumberSet(elements); }

}  // namespace

TEST(MembershipOfAField, FaultyValuesAndTheFormsOverTexts) {
  ControllerRun run;
  pos(run.eingabe, "Betrag", {"5", "x"});
  pos(run.eingabe, "Bez", {"A", ""});
  const MainValidatorController& c = run.start();
  // The set holds an empty number as well, which must not let the faulty "x" of row 2 count as a
  // member.
  const KRVNumberSet fiveEmpty = numbers({KRVRationalNumber("5"), KRVRationalNumber::emptyNumber()});
  const FieldReference bez = ref("Bez", {1, -1, 1});
  // A faulty or missing value answers F to both questions, so F for "in" does not imply T for "not
  // in". With an empty element in the set, a true "not in" is weakened to E.
  const struct {
    const char* label;
    LogicValue actual, expected;
  } cases[] = {
      {"faulty value in {5, empty}", c.numberIn(betragIn(2), fiveEmpty), F},
      {"faulty value not in {5, empty}", c.numberNotIn(betragIn(2), fiveEmpty), F},
      {"5 not in {5, empty}", c.numberNotIn(betragIn(1), fiveEmpty), F},
      {"A in {A, B}", c.stringIn(posZeile(1), bez, Texts{"A", "B"}), T},
      {"A in {B}", c.stringIn(posZeile(1), bez, Texts{"B"}), F},
      {"no value in {A}", c.stringIn(posZeile(2), bez, Texts{"A"}), F},
      {"A not in {B}", c.stringNotIn(posZeile(1), bez, Texts{"B"}), T},
      {"A not in {A}", c.stringNotIn(posZeile(1), bez, Texts{"A"}), F},
      {"A not in {B, empty}", c.stringNotIn(bezIn(1), KRVStringSet{makeString("B"), KRVString::emptyString()}), E},
      {"no value not in {B}", c.stringNotIn(posZeile(2), bez, Texts{"B"}), F},
  };
  for (const auto& k : cases) EXPECT_EQ(k.actual, k.expected) << k.label;
}

TEST(ValuesOfTwoLists, AllValuesIn) {
  // rows: 1, 2, 1, 2, 3, (none), x, 4
  ControllerRun run;
  // Row 6 stays without a value and row 7 holds a text that is no number, so a range across them
  // brings in a missing and a faulty value.
  pos(run.eingabe, "Betrag", {"1", "2", "1", "2", "3", "", "x", "4"});
  const MainValidatorController& c = run.start();
  // A missing value on either side turns T into E, while a faulty value on either side gives F
  // even if the remaining values match. Rows past the last recorded one act like missing values:
  // betrag(8, 99) finds only the 4 and answers E.
  const struct {
    const char* label;
    Refs a, b;
    LogicValue expected;
  } cases[] = {
      {"{1, 2} in {1, 2, 3}", {betrag(1, 2)}, {betrag(3, 5)}, T},
      {"B has a row without value", {betrag(1, 2)}, {betrag(3, 6)}, E},
      {"B has a faulty row", {betrag(1, 2)}, {betrag(3, 7)}, F},
      {"B has an instance filter", {betrag(1, 2)}, {betrag(3, 5, &kFilter)}, E},
      {"4 is not in B", {betrag(1, 2), betrag(8, 8)}, {betrag(3, 5)}, F},
      {"A has a row without value", {betrag(5, 6)}, {betrag(1, 5)}, E},
      {"A has a faulty row", {betrag(7, 7)}, {betrag(1, 5)}, F},
      {"A beyond the recorded rows", {betrag(8, 99)}, {betrag(8, 8)}, E},
      {"B beyond the recorded rows", {betrag(8, 8)}, {betrag(8, 99)}, E},
      {"empty A", {}, {betrag(1, 5)}, T},
      {"empty A, B with a row without value", {}, {betrag(3, 6)}, E},
  };
  // With an empty A nothing can be absent from B, so the answer is true; a row without value in B
  // still weakens it to E.
  for (const auto& k : cases) EXPECT_EQ(c.allValuesIn(kAllg, k.a, k.b), k.expected) << k.label;
}

TEST(ValuesOfTwoLists, SomeValueInAndSomeValueNotIn) {
  // rows: 1, 2, 1, 2, 3, (none), x, 4
  ControllerRun run;
  pos(run.eingabe, "Betrag", {"1", "2", "1", "2", "3", "", "x", "4"});
  const MainValidatorController& c = run.start();
  // Takes its row from the state, so posZeile(8) asks about the 4 and posZeile(1) about the 1.
  const FieldReference one = ref("Betrag", {1, -1, 1});
  // Both questions can be true at once: of {3, 4}, the 3 is in B and the 4 is not. Missing and
  // faulty values of A are passed over. A faulty row in B rules out "not in", because the 4 cannot
  // be shown to be absent, and a missing value in B weakens it to E.
  const struct {
    const char* label;
    Refs a, b;
    LogicValue in, notIn;
  } cases[] = {
      {"{1, 2} and {1, 2, 3}", {betrag(1, 2)}, {betrag(3, 5)}, T, F},
      {"{4} and {1, 2, 3}", {betrag(8, 8)}, {betrag(1, 5)}, F, T},
      {"{3, 4} and {1, 2, 3}", {betrag(5, 8)}, {betrag(1, 5)}, T, T},
      {"{4} and B with a row without value", {betrag(8, 8)}, {betrag(3, 6)}, F, E},
      {"{1} and filtered B", {betrag(1, 1)}, {betrag(3, 5, &kFilter)}, E, F},
      {"filtered {1, 4} and {1}", {betrag(1, 8, &kFilter)}, {betrag(1, 1)}, E, E},
      {"A without value", {betrag(6, 6)}, {betrag(1, 5)}, F, F},
      {"A faulty", {betrag(7, 7)}, {betrag(1, 5)}, F, F},
      {"{4} and B with a faulty row", {betrag(8, 8)}, {betrag(1, 7)}, F, F},
      {"B without value", {betrag(1, 2)}, {betrag(6, 6)}, F, E},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(c.someValueIn(kAllg, k.a, k.b), k.in) << k.label;
    EXPECT_EQ(c.someValueNotIn(kAllg, k.a, k.b), k.notIn) << k.label;
  }
  // One instance named through the state.
  EXPECT_EQ(c.someValueIn(posZeile(8), {one}, {betrag(1, 5)}), F);
  EXPECT_EQ(c.someValueNotIn(posZeile(8), {one}, {betrag(1, 5)}), T);
  EXPECT_EQ(c.someValueIn(posZeile(1), {one}, {betrag(3, 5)}), T);
}

TEST(ValuesOfTwoLists, SetsOfTextsAreReadAsNumbersForANumberField) {
  ControllerRun run;
  pos(run.eingabe, "Betrag", {"1", "2"});
  pos(run.eingabe, "Bez", {"1", "2"});
  const MainValidatorController& c = run.start();
  // Read as numbers, with either point or comma, these are 1 and 2 and match Betrag. Compared as
  // texts they differ from the "1" and "2" in Bez.
  const Texts decimals{"1.0", "2,00"};
  const Texts plain{"1", "2"};
  EXPECT_EQ(c.allValuesInSet(kAllg, {betrag(1, 2)}, decimals), T);
  EXPECT_EQ(c.allValuesInSet(kAllg, {zeilen("Bez", 1, 2)}, decimals), F);
  EXPECT_EQ(c.allValuesInSet(kAllg, {zeilen("Bez", 1, 2)}, plain), T);
  // "kein" is no number, but it does not spoil the match of 2 with "2.0".
  EXPECT_EQ(c.someValueInSet(kAllg, {betrag(1, 2)}, Texts{"2.0", "kein"}), T);
  EXPECT_EQ(c.someValueInSet(kAllg, {betrag(1, 2)}, Texts{}), F);
  EXPECT_EQ(c.someValueNotInSet(kAllg, {betrag(1, 2)}, Texts{"1.0", "2"}), F);
  // The field is a text field, so "1" and "1.0" are different and the 1 counts as not contained.
  EXPECT_EQ(c.someValueNotInSet(kAllg, {zeilen("Bez", 1, 2)}, Texts{"1.0", "2"}), T);
}

TEST(DuplicateValues, AFilteredReferenceFlagsTheRepeat) {
  ControllerRun run;
  pos(run.eingabe, "Betrag", {"10", "20", "10"});
  const MainValidatorController& c = run.start();
  // Rows 1 and 3 both hold 10. The filter weakens that answer to E, but it does not turn the F of
  // the next check into anything else.
  EXPECT_EQ(c.hasDuplicateValues(kAllg, {betrag(1, 3, &kFilter)}), E);
  EXPECT_EQ(c.hasDuplicateValues(kAllg, {betrag(1, 2, &kFilter)}), F);
}

TEST(DuplicateValues, NumbersCompareByValueTextsByBytes) {
  // A number format that admits decimals, so that "10,0" is a correct value of Betrag.
  static constexpr FormatParameterZahl kDezimal{false, true, false, 5, -1, 2, -1, -1, -1, -1, false, "", ""};
  VariantRun run("/Erkl/Pos/Betrag", kDezimal);
  pos(run.eingabe, "Betrag", {"10", "10,0"});
  pos(run.eingabe, "Bez", {"10", "10,0"});
  const MainValidatorController& c = run.start();
  // Without this the T below would mean little, since a formal error would make "10,0" a faulty
  // value.
  ASSERT_EQ(run.formal.getAnzahl(), 0);
  // 10 and 10,0 are the same number, but as texts in Bez they differ.
  EXPECT_EQ(c.hasDuplicateValues(kAllg, {betrag(1, 2)}), T);
  EXPECT_EQ(c.hasDuplicateValues(kAllg, {zeilen("Bez", 1, 2)}), F);
}

TEST(RepetitionNotUnique, EntriesEqualInTheListedFields) {
  // rows (Bez, Betrag): (A, 1), (B, 2), (A, 1), (none, none), (none, none), (C, none), (C, none), (B, 3)
  ControllerRun run;
  pos(run.eingabe, "Bez", {"A", "B", "A", "", "", "C", "C", "B"});
  pos(run.eingabe, "Betrag", {"1", "2", "1", "", "", "", "", "3"});
  const MainValidatorController& c = run.start();
  // Two rows repeat each other only if both fields agree: (B, 2) and (B, 3) do not.
  const Refs felder{ref("Bez", {1, -1, 1}), ref("Betrag", {1, -1, 1})};
  // One cache serves all eight rows: the first call evaluates the rows and the later ones look up
  // the result, so a cache must not be reused for other fields or other input.
  RepetitionNotUniqueErrorCache cache;
  // Rows 4 and 5 are equal but entirely empty, which is no repetition. Rows 6 and 7 share the C
  // and both lack a Betrag, which is one.
  const LogicValue expected[] = {T, F, T, F, F, T, T, F};
  for (int row = 1; row <= 8; ++row) {
    EXPECT_EQ(c.repetitionNotUnique(posZeile(row), felder, {2}, cache, -1), expected[row - 1]) << row;
    EXPECT_TRUE(cache.isEvaluated());
  }
}

TEST(RepetitionNotUnique, AFaultyFieldDropsTheEntryAndTheCacheIsFilledOnce) {
  ControllerRun run;
  pos(run.eingabe, "Bez", {"A", "A", "A"});
  pos(run.eingabe, "Betrag", {"1", "x", "1"});
  const MainValidatorController& c = run.start();
  const Refs felder{ref("Bez", {1, -1, 1}), ref("Betrag", {1, -1, 1})};
  RepetitionNotUniqueErrorCache cache;
  // Row 2 is asked first, so this call fills the cache for the other rows too. Its own entry (A,
  // x) is dropped, while rows 1 and 3 still form a pair.
  EXPECT_EQ(c.repetitionNotUnique(posZeile(2), felder, {2}, cache, -1), F);
  EXPECT_EQ(c.repetitionNotUnique(posZeile(1), felder, {2}, cache, -1), T);
  EXPECT_EQ(c.repetitionNotUnique(posZeile(3), felder, {2}, cache, -1), T);

  // A cache that was filled already is only looked up.
  RepetitionNotUniqueErrorCache filled;
  // Marked as evaluated but without entries: row 1 does repeat row 3, yet the answer is F because
  // nothing is computed again.
  filled.setEvaluated(true);
  EXPECT_EQ(c.repetitionNotUnique(posZeile(1), felder, {2}, filled, -1), F);
}

TEST(DateRanges, OverlapsAmongTheListAndWithOneRange) {
  static constexpr FormatParameterDatumBereich kBereich{"dd.MM.yyyy", true, "-", 0};
  // Both end dates belong to a range, so sharing 30.06.2022 is an overlap while starting on the
  // next day is not. In the fourth case ranges two and three share April, but the January range
  // meets neither, so the two answers differ.
  const struct {
    const char* label;
    std::vector<std::string> werte;
    LogicValue overlap;
    LogicValue firstOverlapsOthers;
  } cases[] = {
      {"touching ends", {"01.01.2022-30.06.2022", "30.06.2022-31.12.2022"}, T, T},
      {"consecutive", {"01.01.2022-30.06.2022", "01.07.2022-31.12.2022"}, F, F},
      {"a row without value between",
       {"01.01.2022-30.06.2022", "", "01.07.2022-31.12.2022", "01.03.2022-31.03.2022"}, T, T},
      {"second and third overlap", {"01.01.2022-31.01.2022", "01.03.2022-30.04.2022", "01.04.2022-31.05.2022"}, T, F},
      {"one range", {"01.01.2022-31.01.2022"}, F, F},
  };
  for (const auto& k : cases) {
    VariantRun run("/Erkl/Pos/Bez", kBereich);
    pos(run.eingabe, "Bez", k.werte);
    const MainValidatorController& c = run.start();
    // A range that failed the formal check would be a faulty value, so the input must pass before
    // the answers mean anything.
    ASSERT_EQ(run.formal.getAnzahl(), 0) << k.label;
    // Rows up to 99 are named although at most four are filled; unlike in allValuesIn, the missing
    // ones do not weaken the answer.
    EXPECT_EQ(c.dateRangesOverlap(kAllg, {zeilen("Bez", 1, 99)}), k.overlap) << k.label;
    // The list starts at row 2, because row 1 compared with itself would always overlap.
    EXPECT_EQ(c.dateRangeOverlapsAny(posZeile(1), ref("Bez", {1, -1, 1}), {zeilen("Bez", 2, 99)}),
              k.firstOverlapsOthers)
        << k.label;
  }
}

TEST(DateRanges, FiltersFlagTheAnswerAndAnEmptyFirstRangeOverlapsNothing) {
  static constexpr FormatParameterDatumBereich kBereich{"dd.MM.yyyy", true, "-", 0};
  VariantRun run("/Erkl/Pos/Bez", kBereich);
  pos(run.eingabe, "Bez", {"01.01.2022-30.06.2022", "30.06.2022-31.12.2022"});
  const MainValidatorController& c = run.start();
  // The ranges share 30.06.2022, and the filter makes the answer E instead of T.
  EXPECT_EQ(c.dateRangesOverlap(kAllg, {zeilen("Bez", 1, 2, &kFilter)}), E);
  EXPECT_EQ(c.dateRangesOverlap(kAllg, {}), F);
  EXPECT_EQ(c.dateRangeOverlapsAny(posZeile(1), ref("Bez", {1, -1, 1}), {zeilen("Bez", 2, 2, &kFilter)}), E);
  // Row 3 has no value, which counts as no overlap and not as an error.
  EXPECT_EQ(c.dateRangeOverlapsAny(posZeile(3), ref("Bez", {1, -1, 1}), {zeilen("Bez", 1, 2)}), F);
}

TEST(DateRanges, ValuesThatAreNoRangesAndFirstRangesWithoutInstanceRaise) {
  ControllerRun run;
  // Here Bez keeps its plain text format, so these words pass the formal check and fail only when
  // they are read as date ranges.
  pos(run.eingabe, "Bez", {"kein Bereich", "auch keiner"});
  const MainValidatorController& c = run.start();
  // Returns the message of a runtime error or "no error", so that one comparison checks both that
  // the call threw and what it said. Exceptions of other types pass through and fail the test.
  const auto errorOf = [](auto call) -> std::string {
    try {
      call();
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "no error";
  };
  EXPECT_EQ(errorOf([&] { c.dateRangesOverlap(kAllg, {zeilen("Bez", 1, 2)}); }),
            "Der Konstruktor DatumBereich darf nicht mit einem invaliden Datum aufgerufen werden.");
  // The first range names rows 3 to 2, so there is no instance to read. That is an error, unlike
  // an existing reference whose row merely has no value.
  EXPECT_EQ(errorOf([&] { c.dateRangeOverlapsAny(kAllg, zeilen("Bez", 3, 2), {zeilen("Bez", 1, 2)}); }),
            "NoSuchElement");
}

TEST(PredefinedTypes, AFieldsValueJudgedByATypesVerifier) {
  ControllerRun run;
  // The second number differs from the first in its last digit only, so its check digits no longer
  // fit.
  pos(run.eingabe, "Bez", {"DE89370400440532013000", "DE89370400440532013001", ""});
  const MainValidatorController& c = run.start();
  const FieldReference bez = ref("Bez", {1, -1, 1});
  // Row 3 has no value and therefore neither matches nor violates the type.
  const struct {
    int row;
    LogicValue matches, violates;
  } cases[] = {{1, T, F}, {2, F, T}, {3, F, F}};
  for (const auto& k : cases) {
    EXPECT_EQ(c.matchesPredefinedType(posZeile(k.row), bez, "IBAN"), k.matches) << k.row;
    EXPECT_EQ(c.violatesPredefinedType(posZeile(k.row), bez, "IBAN"), k.violates) << k.row;
  }
  // The type name is looked up only once there is a value to test; the same unknown name does no
  // harm for the empty row 3 below.
  EXPECT_THROW(c.matchesPredefinedType(posZeile(1), bez, "KeinTyp"), std::runtime_error);
  // A field without value is not tested, whatever the type.
  EXPECT_EQ(c.violatesPredefinedType(posZeile(3), bez, "KeinTyp"), F);
}

TEST(PredefinedTypes, AFaultyFieldIsNeitherValidNorInvalid) {
  ControllerRun run;
  pos(run.eingabe, "Betrag", {"x"});
  const MainValidatorController& c = run.start();
  // "x" is no number and so is faulty in Betrag; a rule about the type stays silent either way.
  EXPECT_EQ(c.matchesPredefinedType(posZeile(1), ref("Betrag", {1, -1, 1}), "IBAN"), F);
  EXPECT_EQ(c.violatesPredefinedType(posZeile(1), ref("Betrag", {1, -1, 1}), "IBAN"), F);
}

TEST(ValuesOfTwoLists, PreparedSetsOfB) {
  // rows: 1, 2, 1, 2, 3, (none), x, 4
  ControllerRun run;
  pos(run.eingabe, "Betrag", {"1", "2", "1", "2", "3", "", "x", "4"});
  pos(run.eingabe, "Bez", {"1", "2"});
  const MainValidatorController& c = run.start();
  // B comes prepared in two forms, as numbers and as texts. The texts use "1.0" on purpose, so
  // that the two ways of comparing give different answers for the value 1.
  const KRVNumberSet oneTwo = numbers({KRVRationalNumber("1"), KRVRationalNumber("2")});
  const Texts oneTwoTexts{"1.0", "2"};
  const struct {
    const char* label;
    Refs a;
    // bEmpty says that B had a missing value and weakens a true answer to E. numbers chooses the
    // set that is compared, whatever the type of A. failed says that B had a faulty value: it
    // makes "all in" and "some not in" F, while a match that was found still counts.
    bool bEmpty, numbers, failed;
    LogicValue all, some, someNot;
  } cases[] = {
      {"{1, 2} by number", {betrag(1, 2)}, false, true, false, T, T, F},
      {"{1, 2} by text: 1 is not 1.0", {betrag(1, 2)}, false, false, false, F, T, T},
      {"{1, 2} with B marked", {betrag(1, 2)}, true, true, false, E, E, F},
      {"B failed", {betrag(1, 2)}, false, true, true, F, T, F},
      {"{1, 2, 1, 2, 3}", {betrag(1, 5)}, false, true, false, F, T, T},
      {"{3} with B marked", {betrag(5, 5)}, true, true, false, F, F, E},
      {"A has a row without value", {betrag(1, 2), betrag(6, 6)}, false, true, false, E, T, F},
      {"A without value", {betrag(6, 6)}, false, true, false, E, F, F},
      {"A faulty", {betrag(7, 7)}, false, true, false, F, F, F},
      {"filtered A", {betrag(1, 8, &kFilter)}, false, true, false, F, E, E},
      {"text field A read as numbers by the switch", {zeilen("Bez", 1, 2)}, false, true, false, T, T, F},
      {"empty A", {}, false, true, false, T, F, F},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(c.allValuesIn(kAllg, k.a, oneTwo, oneTwoTexts, k.bEmpty, k.numbers, k.failed), k.all) << k.label;
    // This form takes no flag for a failed B, since a value found in the set stays found.
    EXPECT_EQ(c.someValueIn(kAllg, k.a, oneTwo, oneTwoTexts, k.bEmpty, k.numbers), k.some) << k.label;
    EXPECT_EQ(c.someValueNotIn(kAllg, k.a, oneTwo, oneTwoTexts, k.bEmpty, k.numbers, k.failed), k.someNot)
        << k.label;
  }
}

TEST(ValuesOfTwoLists, PreparedFormsAnswerAsTheFullForms) {
  // rows: 1, 2, 1, 2, 3, (none), x, 4
  ControllerRun run;
  pos(run.eingabe, "Betrag", {"1", "2", "1", "2", "3", "", "x", "4"});
  const MainValidatorController& c = run.start();
  // The lists of A cover plain values, a mix with missing and faulty rows, a value outside B, no
  // value at all, and a filtered reference.
  const Refs as[] = {{betrag(1, 2)}, {betrag(5, 8)}, {betrag(8, 8)}, {betrag(6, 6)}, {betrag(1, 8, &kFilter)}};
  // Each entry describes B twice, as references and as prepared texts with flags. Rows 3 to 5 are
  // just {1, 2, 3}; up to row 6 a missing value joins and sets bEmpty; rows 1 to 7 include the "x"
  // as well and set failed too.
  const struct {
    Refs b;
    Texts texts;
    bool bEmpty, failed;
  } bs[] = {
      {{betrag(3, 5)}, {"1", "2", "3"}, false, false},
      {{betrag(3, 6)}, {"1", "2", "3"}, true, false},
      {{betrag(1, 7)}, {"1", "2", "3"}, true, true},
  };
  for (const auto& b : bs) {
    KRVNumberSet numberSet;
    for (const std::string& text : b.texts) numberSet.insert(KRVRationalNumber(text));
    for (const Refs& a : as) {
      EXPECT_EQ(c.allValuesIn(kAllg, a, numberSet, b.texts, b.bEmpty, true, b.failed), c.allValuesIn(kAllg, a, b.b));
      // An A without any value, such as row 6 alone, is left out of this comparison.
      if (!c.noneFilled(kAllg, a)) {
        EXPECT_EQ(c.someValueNotIn(kAllg, a, numberSet, b.texts, b.bEmpty, true, b.failed),
                  c.someValueNotIn(kAllg, a, b.b));
      }
    }
  }
}

TEST(ValuesOfTwoLists, AnInvalidNumberIsNoMember) {
  // B is a text field holding a number beyond 64 bits; A's number field decides that B is read as numbers.
  ControllerRun run;
  pos(run.eingabe, "Betrag", {"5", "7"});
  pos(run.eingabe, "Bez", {"99999999999999999999", "7"});
  const MainValidatorController& c = run.start();
  const Refs five{betrag(1, 1)};
  // About 10 to the power of 20, above the signed 64-bit maximum of 9223372036854775807, so it
  // reads as an invalid number.
  const Texts beyond{"99999999999999999999"};
  // An invalid number equals nothing, not even itself, so {invalid} is not contained in {invalid}.
  // It is not treated as a faulty row either: 5 still counts as not contained in {invalid}, and 7
  // is still found beside it.
  const struct {
    const char* label;
    LogicValue actual, expected;
  } cases[] = {
      {"all of {5} in {invalid}", c.allValuesIn(kAllg, five, {zeilen("Bez", 1, 1)}), F},
      {"some of {5} in {invalid}", c.someValueIn(kAllg, five, {zeilen("Bez", 1, 1)}), F},
      {"some of {5} not in {invalid}", c.someValueNotIn(kAllg, five, {zeilen("Bez", 1, 1)}), T},
      {"all of {5} in the set {invalid}", c.allValuesInSet(kAllg, five, beyond), F},
      {"all of {5, 7} in {invalid, 7}", c.allValuesIn(kAllg, {betrag(1, 2)}, {zeilen("Bez", 1, 2)}), F},
      {"some of {7} in {invalid, 7}", c.someValueIn(kAllg, {betrag(2, 2)}, {zeilen("Bez", 1, 2)}), T},
      {"all of {invalid} in {invalid} by number",
       c.allValuesIn(kAllg, {zeilen("Bez", 1, 1)}, KRVNumberSet{KRVRationalNumber::invalidNumber()}, beyond, false,
                     true, false),
       F},
  };
  for (const auto& k : cases) EXPECT_EQ(k.actual, k.expected) << k.label;

  // An invalid element neither hides nor replaces a valid one of a set handed in.
  const KRVNumberSet withInvalid = numbers({KRVRationalNumber("99999999999999999999"), KRVRationalNumber("5")});
  // Both elements are kept, so the invalid number was not taken for equal to 5 on insertion.
  EXPECT_EQ(withInvalid.size(), 2u);
  EXPECT_EQ(c.numberIn(betragIn(1), withInvalid), T);
  EXPECT_EQ(c.numberNotIn(betragIn(1), withInvalid), F);
}

TEST(DuplicateValues, AnInvalidNumberRepeatsNothing) {
  // The number field first makes every value read as a number; the text field holds numbers beyond 64 bits.
  ControllerRun run;
  pos(run.eingabe, "Betrag", {"5", "5"});
  pos(run.eingabe, "Bez", {"99999999999999999999", "88888888888888888888"});
  const MainValidatorController& c = run.start();
  // The cases below only test something if the text really reads as an invalid number.
  ASSERT_TRUE(c.getNumber(bezIn(1)).isInvalid());
  // Row 3 has no value. Placed first in a list, it makes the values read as numbers without adding
  // a 5 that could repeat.
  const FieldReference none = betrag(3, 3);
  // Neither two different invalid texts nor the same one twice is a repeat. In 5, invalid, 5 the
  // invalid number is passed over and the two fives are still found.
  const struct {
    const char* label;
    Refs list;
    LogicValue expected;
  } cases[] = {
      {"valid then invalid", {betrag(1, 1), zeilen("Bez", 1, 1)}, F},
      {"invalid then valid", {none, zeilen("Bez", 1, 1), betrag(1, 1)}, F},
      {"two invalid", {none, zeilen("Bez", 1, 2)}, F},
      {"the same invalid text twice", {none, zeilen("Bez", 1, 1), zeilen("Bez", 1, 1)}, F},
      {"a repeat around an invalid", {betrag(1, 1), zeilen("Bez", 1, 1), betrag(2, 2)}, T},
  };
  for (const auto& k : cases) EXPECT_EQ(c.hasDuplicateValues(kAllg, k.list), k.expected) << k.label;
}
