/*
 * Feeds small inputs through the formal check and then asks the resulting rule context about
 * presence, values, dates and sections. Most tests fill an Eingabe, call start and query the
 * controller it returns; PredicateRun does both steps in its constructor. Input and mode must be
 * complete before start, because the formal check runs inside it and decides which fields count as
 * faulty. The expected results keep three states apart: a value, no value (empty) and a faulty
 * value (absent), and two kinds of true, LOGIC_TRUE and LOGIC_TRUE_EMPTY.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "runtime/data/IterationState.h"
#include "tests/fixtures/TestTabellen.h"
#include "tests/runtime/execution/ControllerFixture.h"

using namespace dravelrules_51_0;
using namespace krv_test;

namespace {

using Refs = std::vector<FieldReference>;

// Handed to the presence predicates together with each field list. Its leading -2 is the same
// first index that the hand-built references below set.
const IterationState kAllg({-2, 1, 1, 1}, "");

FieldReference name() { return ref("Name", {1, 1, 1}); }
FieldReference ort() { return ref("Ort", {1, 1, 1}); }
// Telefon sits one level deeper, in Kontakt, so it needs four indices where its neighbours need
// three.
FieldReference telefon() { return ref("Telefon", {1, 1, 1, 1}); }
FieldReference kleinunt() { return ref("Kleinunt", {1, 1, 1}); }

// Betrag in rows from..to of /Erkl/Pos.
FieldReference betragZeilen(int from, int to, const InstanceFilter* filter = nullptr) {
  // The row is the second index and the one that varies; the indices around it stay at 1. A range
  // with from greater than to is allowed and gives a reference that yields no instance, as with
  // (3, 2).
  FieldReferenceBuilder b;
  b.setName("Betrag").setRelative(true).setFirstIndex(-2).addIndex(1).addIndexRange(Interval(from, to)).addIndex(1);
  // The filter is passed by address, and the callers keep theirs in locals that outlive the
  // reference. Without one the builder is left untouched, which matters because a set filter alone
  // changes results.
  if (filter != nullptr) b.setInstanceFilter(filter);
  return b.build();
}

// Gives the same answer for each instance, so a test can tell the effect of having a filter from
// the effect of what it drops.
class Filter : public InstanceFilter {
 public:
  explicit Filter(bool accept) : accept_(accept) {}
  bool accepts(const IterationState&) const override { return accept_; }

 private:
  bool accept_;
};

// Filled by position, here in evaluate and in the case table. The members share one type, so a
// changed order would compile and silently mix up the predicates.
struct Predicates {
  LogicValue allFilled, allEmpty, anyFilled, anyEmpty, partlyFilled;
};

Predicates evaluate(const MainValidatorController& c, const Refs& refs) {
  return {c.allFilled(kAllg, refs), c.allEmpty(kAllg, refs), c.anyFilled(kAllg, refs), c.anyEmpty(kAllg, refs),
          c.partlyFilled(kAllg, refs)};
}

// Compares member by member with the predicate's name in the message; EXPECT lets the remaining
// ones run after a failure.
void expectPredicates(const Predicates& got, const Predicates& want, const std::string& label) {
  EXPECT_EQ(got.allFilled, want.allFilled) << label << " allFilled";
  EXPECT_EQ(got.allEmpty, want.allEmpty) << label << " allEmpty";
  EXPECT_EQ(got.anyFilled, want.anyFilled) << label << " anyFilled";
  EXPECT_EQ(got.anyEmpty, want.anyEmpty) << label << " anyEmpty";
  EXPECT_EQ(got.partlyFilled, want.partlyFilled) << label << " partlyFilled";
}

// E is a true of its own: EXPECT_EQ treats it as different from T, so the tables pin down which
// kind of true comes back.
constexpr LogicValue T = LOGIC_TRUE, E = LOGIC_TRUE_EMPTY, F = LOGIC_FALSE;

struct PredicateRun : ControllerRun {
  // Leaves Telefon and Kleinunt without a value and fills two Betrag rows, so filled, empty and
  // faulty fields are available to each test that uses it.
  PredicateRun() {
    eingabe.add("/Erkl/Allg/Name", {1, 1, 1}, "Muster")
        .add("/Erkl/Allg/Ort", {1, 1, 1}, " Bonn")        // faulty
        .add("/Erkl/Allg/Summe", {1, 1, 1}, "12")         // faulty
        .add("/Erkl/Allg/Bestaetigt", {1, 1, 1}, "X")
        .add("/Erkl/Pos/Betrag", {1, 1, 1}, "10")
        .add("/Erkl/Pos/Betrag", {1, 2, 1}, "20");
    // Has to stay last, since fields added after the formal check would not have been checked. The
    // tests reach the returned controller through context.
    start();
  }
};

}  // namespace

// A faulty field counts neither as filled nor as empty, so two faulty ones make even allFilled and
// allEmpty false together. A list without members makes both of these true, allEmpty in its E
// form.
TEST(BuiltinPresence, PredicatesOverFilledEmptyAndFaultyFields) {
  PredicateRun run;
  const MainValidatorController& c = *run.context;
  const FieldReference bestaetigt = ref("Bestaetigt", {1, 1, 1});
  const FieldReference summe = ref("Summe", {1, 1, 1});
  // The predicates that find a missing value answer E, not T: name() with telefon() gives
  // anyFilled T, but anyEmpty and partlyFilled E. The empty domain row must equal the result for
  // name() alone, otherwise the range without rows would have been counted as empty.
  const struct {
    const char* label;
    Refs refs;
    Predicates want;
  } cases[] = {
      {"empty list", {}, {T, E, F, F, F}},
      {"all faulty", {ort(), summe}, {F, F, F, F, F}},
      {"none has a value", {telefon(), kleinunt()}, {F, E, F, E, F}},
      {"one filled, one without value", {name(), telefon()}, {F, F, T, E, E}},
      {"all filled", {name(), bestaetigt}, {T, F, T, F, F}},
      // Rows 3 to 5 have no value: the plain walk of allFilled and anyEmpty visits them.
      {"rows 1 to 5 of which 1 and 2 filled", {betragZeilen(1, 5)}, {F, F, T, E, E}},
      // A walk that yields nothing is passed over.
      {"empty domain", {betragZeilen(3, 2), name()}, {T, F, T, F, F}},
  };
  for (const auto& x : cases) {
    expectPredicates(evaluate(c, x.refs), x.want, x.label);
  }
}

// A filter on a range lowers T to E even when it accepts each row. The third check, the same range
// without a filter, stays T and proves that the filter is the cause.
TEST(BuiltinPresence, InstanceFiltersTurnTrueIntoTrueOnEmpty) {
  PredicateRun run;
  const MainValidatorController& c = *run.context;
  const Filter keines(false), alle(true);
  EXPECT_EQ(c.allFilled(kAllg, {betragZeilen(1, 2, &keines), name()}), E);
  EXPECT_EQ(c.allFilled(kAllg, {betragZeilen(1, 2, &alle), name()}), E);
  EXPECT_EQ(c.allFilled(kAllg, {betragZeilen(1, 2), name()}), T);
  EXPECT_EQ(c.anyFilled(kAllg, {betragZeilen(1, 2, &alle)}), E);
  // With both rows rejected nothing filled is left, so the answer is a plain false and not E.
  EXPECT_EQ(c.anyFilled(kAllg, {betragZeilen(1, 2, &keines)}), F);
  // A single-instance reference stays true.
  FieldReferenceBuilder b;
  // Its indices are fixed numbers, not a range, and it carries the accepting filter that gave E
  // above.
  const FieldReference nameMitFilter =
      b.setName("Name").setRelative(true).setFirstIndex(-2).addIndex(1).addIndex(1).addIndex(1).setInstanceFilter(&alle).build();
  EXPECT_EQ(c.anyFilled(kAllg, {nameMitFilter}), T);
  // Both rows pass, so the count is two; the filter still turns the result into E.
  EXPECT_EQ(c.moreThanOneFilled(kAllg, {betragZeilen(1, 2, &alle)}), E);
}

// Instances are counted over the whole list: two fields with one value each weigh the same as one
// range with two filled rows.
TEST(BuiltinPresence, CountingPredicatesCountAcrossReferences) {
  PredicateRun run;
  const MainValidatorController& c = *run.context;
  const FieldReference bestaetigt = ref("Bestaetigt", {1, 1, 1});
  // notExactlyOneFilled is T from two values on, F at exactly one, and at zero E unless a faulty
  // field is in the list. So telefon() with ort() gives F, while telefon() with kleinunt() gives
  // E. noneFilled is true in both, as a faulty field does not count as filled.
  const struct {
    const char* label;
    Refs refs;
    LogicValue moreThanOne, notExactlyOne;
    bool none;
  } cases[] = {
      {"empty list", {}, F, E, true},
      {"none filled", {telefon(), ort()}, F, F, true},
      {"none filled, no faulty one", {telefon(), kleinunt()}, F, E, true},
      {"one filled", {name(), telefon()}, F, F, false},
      {"one in each of two references", {name(), bestaetigt}, T, T, false},
      {"two rows of one reference", {betragZeilen(1, 5)}, T, T, false},
  };
  for (const auto& x : cases) {
    EXPECT_EQ(c.moreThanOneFilled(kAllg, x.refs), x.moreThanOne) << x.label;
    EXPECT_EQ(c.notExactlyOneFilled(kAllg, x.refs), x.notExactlyOne) << x.label;
    EXPECT_EQ(c.noneFilled(kAllg, x.refs), x.none) << x.label;
  }
}

// Follows the three states through the typed getters: a faulty ID reads as absent, a field not in
// the input as empty but not absent, and text that is no number as an unflagged zero.
TEST(BuiltinValues, StringsNumbersAndSubstrings) {
  ControllerRun run;
  run.eingabe.add("/Erkl/Allg/Name", {1, 1, 1}, "ABCDEF")
      .add("/Erkl/Allg/Ort", {1, 1, 1}, "abc")
      .add("/Erkl/Allg/Kontakt/Telefon", {1, 1, 1, 1}, "12 3")
      .add("/Erkl/Pos/Bez", {1, 1, 1}, "0042xx")
      .add("/Erkl/Pos/Bez", {1, 2, 1}, "12a4")
      .add("/Erkl/Pos/Bez", {1, 3, 1}, "123456789012345678901234")
      .add("/Vorsatz/ID", {1, 1}, " x");  // faulty
  MainValidatorController& c = run.start();
  const RtInternalIdentifier nameId("Name", {1, 1, 1}), idId("ID", {1, 1});

  EXPECT_EQ(c.getString(nameId).getText(), "ABCDEF");
  EXPECT_TRUE(c.getString(idId).isAbsent());
  const KRVString missing = c.getString(RtInternalIdentifier("Kleinunt", {1, 1, 1}));
  EXPECT_TRUE(missing.isEmpty());
  EXPECT_FALSE(missing.isAbsent());

  // Letters give a real 0, so a rule cannot tell this from a field that holds 0.
  const KRVRationalNumber abc = c.getNumber(RtInternalIdentifier("Ort", {1, 1, 1}));
  EXPECT_EQ(abc, KRVRationalNumber("0"));
  EXPECT_FALSE(abc.isAbsent() || abc.isEmpty() || abc.isInvalid());
  // The blank inside "12 3" is skipped, which gives 123.
  EXPECT_EQ(c.getNumber(RtInternalIdentifier("Telefon", {1, 1, 1, 1})), KRVRationalNumber("123"));
  EXPECT_TRUE(c.getNumber(idId).isAbsent());
  // Beyond 64 bits a text reads as the invalid number.
  EXPECT_TRUE(c.getNumber(RtInternalIdentifier("Bez", {1, 3, 1})).isInvalid());

  // Positions start at 0 and the end is exclusive: 2 to 4 of ABCDEF is CD. An end beyond the
  // length of 6 is not clipped to CDEF but gives an empty text.
  EXPECT_EQ(c.getSubstring(nameId, 2, 4).getText(), "CD");
  EXPECT_EQ(c.getSubstring(nameId, 2, 7).getText(), "");
  EXPECT_TRUE(c.getSubstring(idId, 0, 2).isAbsent());
  // Leading zeros are dropped, 0042 becoming 42. One letter in the range, as in 12a4, or an empty
  // range such as 2 to 2 gives 0.
  EXPECT_EQ(c.getNumberFromSubstring(RtInternalIdentifier("Bez", {1, 1, 1}), 0, 4), KRVRationalNumber("42"));
  EXPECT_EQ(c.getNumberFromSubstring(RtInternalIdentifier("Bez", {1, 2, 1}), 0, 4), KRVRationalNumber("0"));
  EXPECT_EQ(c.getNumberFromSubstring(RtInternalIdentifier("Bez", {1, 1, 1}), 2, 2), KRVRationalNumber("0"));
  EXPECT_EQ(c.getLength(nameId), KRVRationalNumber("6"));
}

TEST(BuiltinValues, DatesFromFieldsAndTheReferenceTime) {
  ControllerRun run;
  // Set before start, which builds the command from this mode.
  run.modus.referenzZeit = boost::posix_time::time_from_string("2022-07-01 12:34:56");
  run.eingabe.add("/Vorsatz/Datum", {1, 1}, "15.03.2022");
  MainValidatorController& c = run.start();
  using boost::posix_time::time_from_string;
  EXPECT_EQ(c.getDate(RtInternalIdentifier("Datum", {1, 1})).getTime(), time_from_string("2022-03-15 00:00:00"));
  // today cuts the reference time down to midnight, while getReferenzZeit keeps 12:34:56. The meta
  // date follows neither and stays at 1 January.
  EXPECT_EQ(c.today().getTime(), time_from_string("2022-07-01 00:00:00"));
  EXPECT_EQ(c.getReferenzZeit().getTime(), time_from_string("2022-07-01 12:34:56"));
  EXPECT_EQ(c.getMetaDatum().getTime(), time_from_string("2022-01-01 00:00:00"));
  // Not a date field: no date; a date field without value: empty.
  EXPECT_FALSE(c.getDate(RtInternalIdentifier("Name", {1, 1, 1})).hasValue());
  EXPECT_FALSE(c.getDate(RtInternalIdentifier("Name", {1, 1, 1})).isEmpty());
}

TEST(BuiltinSections, PresenceCountsAndRowOrder) {
  PredicateRun run;
  MainValidatorController& c = *run.context;
  // PredicateRun fills one Erkl and no Vorsatz. Hence 0 and 1 as second argument find the section,
  // and 2 does not.
  EXPECT_EQ(c.existsSection("Erkl", 0, 0), LOGIC_TRUE);
  EXPECT_EQ(c.existsSection("Erkl", 1, 0), LOGIC_TRUE);
  EXPECT_EQ(c.existsSection("Erkl", 2, 0), LOGIC_FALSE);
  EXPECT_EQ(c.existsSection("Erkl", 0, -2), LOGIC_TRUE);
  EXPECT_EQ(c.existsSection("Vorsatz", 0, 0), LOGIC_FALSE);
  EXPECT_EQ(c.sectionAbsent("Erkl", 1, 0, FieldReference()), LOGIC_FALSE);
  // A missing section is reported as E, not as T.
  EXPECT_EQ(c.sectionAbsent("Vorsatz", 1, -2, FieldReference()), LOGIC_TRUE_EMPTY);
  EXPECT_EQ(c.getSectionCount(1), 2);   // rows of /Erkl/Pos
  EXPECT_EQ(c.getSectionCount(7), 1);   // beyond the recorded levels
  // The count is 1, yet it is flagged as possibly too low.
  EXPECT_EQ(c.countSectionOccurrences("Erkl", -2), KRVRationalNumber("1"));
  EXPECT_TRUE(c.countSectionOccurrences("Erkl", -2).emptyAbove());

  // The row position holds -1 here; the row being judged comes from posZeile.
  const Refs betrag{ref("Betrag", {1, -1, 1})};
  EXPECT_EQ(c.zeilenNichtAufsteigend(posZeile(1), betrag), LOGIC_FALSE);
  EXPECT_EQ(c.zeilenNichtAufsteigend(posZeile(2), betrag), LOGIC_FALSE);  // row 1 holds a value
  // Rows 1 and 2 are filled and 3 to 5 are not: no gap between filled rows, but true only in its E
  // form.
  EXPECT_EQ(c.filledRowsContiguous(kAllg, {betragZeilen(1, 5)}), LOGIC_TRUE_EMPTY);
}

// Row 3 is the sole filled one, so rows 1 and 2 form a gap before it. That makes the row-order
// rule fire and contiguity fail, the reverse of the test above.
TEST(BuiltinSections, RowFilledAfterAnEmptyRow) {
  ControllerRun run;
  run.eingabe.add("/Erkl/Pos/Betrag", {1, 3, 1}, "30");
  MainValidatorController& c = run.start();
  const Refs betrag{ref("Betrag", {1, -1, 1})};
  EXPECT_EQ(c.zeilenNichtAufsteigend(posZeile(3), betrag), LOGIC_TRUE_EMPTY);
  EXPECT_EQ(c.filledRowsContiguous(kAllg, {betragZeilen(1, 5)}), LOGIC_FALSE);
}

// Wires up the command and controller by hand, because ControllerRun is tied to the shared
// testMeta and this test needs Datum in another format.
TEST(BuiltinValues, DateRangeStartAndEnd) {
  // Datum becomes a range of two days of the year.
  static const FormatParameterDatumBereich BEREICH{"dd.MM", true, "-", 0};
  TestTabellen tabellen;
  // Type and parameter are changed together and before build, so the metadata sees a matching
  // pair.
  tabellen.feld("/Vorsatz/Datum").formatTyp = FormatParameterDatumBereich::formatTyp;
  tabellen.feld("/Vorsatz/Datum").formatParameter = &BEREICH;
  MetaDatenartVZApp app = tabellen.build();
  app.getMetaDataValidierung().setZulaessigeZeichen(
      ZulaessigeZeichen(testZulaessigeZeichen().begin(), testZulaessigeZeichen().end()));
  app.getMetaDataValidierung().setZulaessigeZeichenfolgen(TrieNode());
  // Refers into app, which therefore has to outlive the command and the controller.
  const IMetaDataValidierung& meta = app.getMetaDataValidierung();

  Eingabe e;
  e.add("/Vorsatz/Datum", {1, 1}, "01.03-15.04");
  ErgebnisFacade ergebnis;
  RecordingLogger logger(false);
  HandValidator regeln;
  ValidationCommand command(regeln, ValidierungsModus(), meta, logger);
  command.getDataStore().setDaten(&e.daten);
  command.checkFormal(ergebnis);
  // ASSERT, because a finding on Datum would make the range checks below pointless.
  ASSERT_EQ(ergebnis.getAnzahl(), 0);
  MainValidatorController c(ergebnis, command.getDataStore(), command.getValidationLogger(), command.getModus(), meta,
                            command);
  using boost::posix_time::time_from_string;
  const RtInternalIdentifier datum("Datum", {1, 1});
  // The text has no year, and 2022 is filled in. The end is midnight at the start of 15 April, not
  // the end of that day.
  EXPECT_EQ(c.getDateRangeStart(datum).getTime(), time_from_string("2022-03-01 00:00:00"));
  EXPECT_EQ(c.getDateRangeEnd(datum).getTime(), time_from_string("2022-04-15 00:00:00"));
  // Instance 2 is not in the input, so the result has no time but is flagged empty.
  const KRVDate leer = c.getDateRangeStart(RtInternalIdentifier("Datum", {1, 2}));
  EXPECT_FALSE(leer.hasValue());
  EXPECT_TRUE(leer.isEmpty());
  // A field that is no date range gives no date.
  EXPECT_FALSE(c.getDateRangeEnd(RtInternalIdentifier("Name", {1, 1, 1})).hasValue());
}

TEST(BuiltinValues, ValueFilledAndValueEmpty) {
  const struct {
    const char* label;
    // A reference keeps the derived value whole, where a copy would be cut down to KRVValue. A
    // temporary bound in the braces lives as long as the array.
    const KRVValue& value;
    LogicValue filled, empty;
  } cases[] = {
      {"text", makeString("a"), T, F},
      {"empty text", KRVString::emptyString(), F, E},
      {"absent text", KRVString::absentString(), F, F},
      {"date without time and flags", KRVDate::unsetDate(), F, T},
      {"empty number", KRVRationalNumber::emptyNumber(), F, E},
      {"number", KRVRationalNumber("0"), T, F},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(valueFilled(c.value), c.filled) << c.label;
    EXPECT_EQ(valueEmpty(c.value), c.empty) << c.label;
  }
}
