// Overlapping date ranges among the rows of a repeated date-range field.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/data/IterationState.h"
#include "tests/fixtures/TestTabellen.h"
#include "tests/runtime/execution/ControllerFixture.h"

using namespace dravelrules_51_0;
using namespace krv_test;

namespace {

// The rows built by rows() are relative and are resolved against this state; its leading -2 is the
// first index that rows() sets as well.
const IterationState kErkl({-2, 1, 1, 1}, "");

// The test tables with the rows' Bez as a range of two dates.
TestTabellen rangeTables() {
  // Static because the tables keep only its address and are returned by value, so it has to
  // outlive this call.
  static const FormatParameterDatumBereich BEREICH{"dd.MM.yyyy", true, "-", 0};
  TestTabellen tabellen;
  tabellen.feld("/Erkl/Pos/Bez").formatTyp = FormatParameterDatumBereich::formatTyp;
  tabellen.feld("/Erkl/Pos/Bez").formatParameter = &BEREICH;
  return tabellen;
}

// Member order matters: app is built from tabellen, so it must follow it, and command and context
// come last so that they are destroyed before the data, results and logger they were given.
struct RangeRun {
  explicit RangeRun(const std::vector<std::string>& ranges) {
    app.getMetaDataValidierung().setZulaessigeZeichen(
        ZulaessigeZeichen(testZulaessigeZeichen().begin(), testZulaessigeZeichen().end()));
    app.getMetaDataValidierung().setZulaessigeZeichenfolgen(TrieNode());
    for (std::size_t i = 0; i < ranges.size(); ++i) {
      // An empty string leaves its row without a value but still uses up the row number, so {"a",
      // "", "b"} fills rows 1 and 3.
      if (!ranges[i].empty()) eingabe.add("/Erkl/Pos/Bez", {1, static_cast<int>(i) + 1, 1}, ranges[i]);
    }
    const IMetaDataValidierung& meta = app.getMetaDataValidierung();
    command = std::make_unique<ValidationCommand>(regeln, ValidierungsModus(), meta, logger);
    command->getDataStore().setDaten(&eingabe.daten);
    command->checkFormal(formal);
    context = std::make_unique<MainValidatorController>(ergebnis, command->getDataStore(),
                                                        command->getValidationLogger(), command->getModus(), meta,
                                                        *command);
  }

  TestTabellen tabellen = rangeTables();
  MetaDatenartVZApp app = tabellen.build();
  Eingabe eingabe;
  ErgebnisFacade formal;
  ErgebnisFacade ergebnis;
  RecordingLogger logger{false};
  HandValidator regeln;
  std::unique_ptr<ValidationCommand> command;
  std::unique_ptr<MainValidatorController> context;
};

// The range sits in the second index, the one RangeRun counts up per row; the indices around it
// stay 1.
FieldReference rows(int from, int to) {
  FieldReferenceBuilder b;
  b.setName("Bez").setRelative(true).setFirstIndex(-2).addIndex(1).addIndexRange(Interval(from, to)).addIndex(1);
  return b.build();
}

}  // namespace

TEST(DateRangeOverlap, TouchingEndsOverlap) {
  struct Case {
    std::vector<std::string> ranges;
    LogicValue expected;
  };
  const Case cases[] = {
      {{"01.01.2022-30.06.2022", "30.06.2022-31.12.2022"}, LOGIC_TRUE},
      {{"01.01.2022-30.06.2022", "01.07.2022-31.12.2022"}, LOGIC_FALSE},
      {{"01.01.2022-30.06.2022", "", "01.03.2022-31.03.2022"}, LOGIC_TRUE},
      {{"01.01.2022-30.06.2022"}, LOGIC_FALSE},
  };
  // In the first case both ranges contain 30.06.2022, which is enough; in the second the next
  // range starts one day later. In the third, March lies within the first range although row 2
  // between them is empty. A single range has no partner to overlap with.
  for (const Case& c : cases) {
    RangeRun run(c.ranges);
    // A range rejected by the formal check could make LOGIC_FALSE come out for the wrong reason,
    // so this has to hold first.
    ASSERT_EQ(run.formal.getAnzahl(), 0) << c.ranges.front();
    // rows(1, 5) reaches beyond the three rows filled at most; rows without a value add no
    // overlap.
    EXPECT_EQ(run.context->dateRangesOverlap(kErkl, {rows(1, 5)}), c.expected) << c.ranges.back();
    EXPECT_EQ(run.context->dateRangesOverlap(kErkl, {}), LOGIC_FALSE);
  }
}

TEST(DateRangeOverlap, OneRangeAgainstTheOthers) {
  RangeRun run({"01.01.2022-30.06.2022", "01.07.2022-31.07.2022", "15.07.2022-31.12.2022"});
  ASSERT_EQ(run.formal.getAnzahl(), 0);
  const MainValidatorController& c = *run.context;
  // Row 1 ends on 30.06. and row 2 starts on 01.07., so they do not meet; rows 2 and 3 share
  // 15.07. to 31.07.
  EXPECT_EQ(c.dateRangeOverlapsAny(kErkl, rows(1, 1), {rows(2, 3)}), LOGIC_FALSE);
  EXPECT_EQ(c.dateRangeOverlapsAny(kErkl, rows(2, 2), {rows(3, 3)}), LOGIC_TRUE);
  EXPECT_EQ(c.dateRangeOverlapsAny(kErkl, rows(4, 4), {rows(1, 3)}), LOGIC_FALSE);  // no value in row 4
}
