/*
 * Covers numbered occurrences of a top-level group, where the number used by the host data and the
 * internal one can differ. Each test allows up to five occurrences of /Erkl, enters values under
 * host numbers and runs the formal check, which has to come before the controller is asked. The
 * tests then look at which number a finding carries, at gaps in the host numbers, at numbers out
 * of range, and at group numbers that clash.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/data/DataStore.h"
#include "runtime/formal/ErgebnisFacade.h"
#include "runtime/execution/ValidationCommand.h"
#include "tests/fixtures/RecordingLogger.h"
#include "tests/fixtures/TestTabellen.h"
#include "tests/runtime/execution/RunFixture.h"

using namespace dravelrules_51_0;
using namespace krv_test;

namespace {

// The test data kind with up to five numbered occurrences of /Erkl (a leading index).
struct MitUsb {
  // Must stand before app, whose initialiser changes these tables and builds from them.
  TestTabellen tabellen;
  MetaDatenartVZApp app;
  // With a group-number field, occurrences are numbered by its values.
  explicit MitUsb(const char* gruppenNummernFeld = "") : app(build(tabellen, gruppenNummernFeld)) {
    app.getMetaDataValidierung().setZulaessigeZeichen(
        ZulaessigeZeichen(testZulaessigeZeichen().begin(), testZulaessigeZeichen().end()));
    app.getMetaDataValidierung().setZulaessigeZeichenfolgen(TrieNode());
  }
  static MetaDatenartVZApp build(TestTabellen& t, const char* gruppenNummernFeld) {
    // Changed before build(), as the metadata is made from the tables at that point.
    t.containerAt("/Erkl").maxUsb = 5;
    t.containerAt("/Erkl").usbIndexFeld = gruppenNummernFeld;
    return t.build();
  }
  const IMetaDataValidierung& meta() const { return app.getMetaDataValidierung(); }
};

// The command and the controller are held by pointer because they can only be created once the
// values are entered, and they come last so that they are destroyed before what they refer to.
struct UsbRun {
  MitUsb art;
  Eingabe eingabe;
  ErgebnisFacade ergebnis;
  RecordingLogger logger{false};
  HandValidator regeln;
  std::unique_ptr<ValidationCommand> command;
  std::unique_ptr<MainValidatorController> context;

  explicit UsbRun(const std::vector<int>& hostNummern) {
    // Each occurrence gets one value that names its host number, such as "N3" for 3, so a message
    // shows which occurrence was read.
    for (int n : hostNummern) eingabe.add("/Erkl/Allg/Name", {1, 1, 1}, "N" + std::to_string(n), n);
    command = std::make_unique<ValidationCommand>(regeln, ValidierungsModus(), art.meta(), logger);
    // The data have to be set before checkFormal(), which reads them, and the controller is
    // created on the checked store.
    command->getDataStore().setDaten(&eingabe.daten);
    command->checkFormal(ergebnis);
    context = std::make_unique<MainValidatorController>(ergebnis, command->getDataStore(),
                                                        command->getValidationLogger(), command->getModus(),
                                                        art.meta(), *command);
  }
};

}  // namespace

TEST(LeadingIndex, FindingsCarryTheInternalNumberUnlessTheRuleKeepsTheHostOne) {
  UsbRun run({3});
  ASSERT_EQ(run.ergebnis.getAnzahl(), 0);
  // Host occurrence 3 is the first one met: internally 1.
  const IterationState erste({1, 1, 1, 1}, "");
  const int fehler = 0;
  // With false as the last argument the finding carries the internal number 1, with true the host
  // number 3.
  run.context->beginRegel("/Erkl/Allg/Name_R", &fehler, false);
  // $#Usb$ becomes the host number and the .Wert$ form the value; a reference without .Wert stays
  // between dollar signs but is written out as the full path.
  run.context->addErgebnis("Name", erste, "1", "Vordruck $#Usb$: $Name@1@1@1@1.Wert$ in $Name@1@1@1@1$");
  run.context->beginRegel("/Erkl/Allg/Name_R", &fehler, true);
  run.context->addErgebnis("Name", erste, "2", "$Name@1@1@1@1$");
  const auto& e = run.ergebnis.getEintraege();
  ASSERT_EQ(e.size(), 2u);
  // Both numbers meet in one message: the form is called 3, while the field reference carries the
  // internal 1.
  EXPECT_EQ(e[0].meldung, "Vordruck 3: N3 in $" + run.eingabe.text("/Erkl/Allg/Name", {1, 1, 1}, 1) + "$");
  EXPECT_EQ(e[0].identifier, RtExternalIdentifier("/Erkl/Allg/Name", {1, 1, 1}, 1));
  EXPECT_EQ(e[1].identifier, RtExternalIdentifier("/Erkl/Allg/Name", {1, 1, 1}, 3));
  EXPECT_EQ(e[1].meldung, "$" + run.eingabe.text("/Erkl/Allg/Name", {1, 1, 1}, 3) + "$");
}

TEST(LeadingIndex, SectionNumbersHaveGapsByTheHostNumbers) {
  const struct {
    std::vector<int> host;
    LogicValue gaps;
  } cases[] = {{{1, 2, 3}, LOGIC_FALSE}, {{1, 3}, LOGIC_TRUE_EMPTY}, {{2}, LOGIC_TRUE_EMPTY}};
  // {1, 3} lacks 2 and {2} lacks 1, so a single occurrence has a gap too unless it is number 1.
  // The answer for a gap is LOGIC_TRUE_EMPTY, not LOGIC_TRUE.
  for (const auto& c : cases) {
    UsbRun run(c.host);
    EXPECT_EQ(run.context->sectionNumbersHaveGaps("Erkl"), c.gaps) << c.host.size();
    // No value was entered for Vorsatz, so there is no number that could leave a gap.
    EXPECT_EQ(run.context->sectionNumbersHaveGaps("Vorsatz"), LOGIC_FALSE);
    // This counts the occurrences and not the highest number: {1, 3} gives 2.
    EXPECT_EQ(run.context->getTopLevelCount(), static_cast<int>(c.host.size()));
  }
}

TEST(LeadingIndex, MissingOrExcessLeadingIndexIsAFormalError) {
  MitUsb art;
  Eingabe e;
  // One fault per value: no number at all, 0 below the first, 6 above the limit of 5, and a number
  // on Vorsatz, which was not given any occurrences. The findings are expected in this same order.
  e.add("/Erkl/Allg/Name", {1, 1, 1}, "a")
      .add("/Erkl/Allg/Ort", {1, 1, 1}, "b", 0)
      .add("/Erkl/Allg/Summe", {1, 1, 1}, "1,00", 6)
      .add("/Vorsatz/Art", {1, 1}, "1", 1);
  ErgebnisFacade ergebnis;
  RecordingLogger logger(false);
  HandValidator regeln;
  ValidationCommand command(regeln, ValidierungsModus(), art.meta(), logger);
  command.getDataStore().setDaten(&e.daten);
  command.checkFormal(ergebnis);
  std::vector<std::string> keys;
  for (const auto& x : ergebnis.getEintraege()) keys.push_back(x.regelNummer);
  EXPECT_EQ(keys, (std::vector<std::string>{"keinUsbAngegeben", "zuKleinerUsb", "zuGrosserUsb",
                                            "usbAngegebenBeiMaxUsbNull"}));
}

TEST(LeadingIndex, ConflictingGroupNumbersStopRulesThatNeedThem) {
  const struct {
    const char* zweiteNummer;
    bool valid;
  } cases[] = {{"2", true}, {"1", false}};
  // The two occurrences carry the group numbers 1 and 2 in the valid case; in the other both carry
  // 1, so the number no longer tells them apart.
  for (const auto& c : cases) {
    MitUsb art("/Erkl/Allg/Kontakt/Telefon");
    Eingabe e;
    e.add("/Erkl/Allg/Kontakt/Telefon", {1, 1, 1, 1}, "1", 1).add("/Erkl/Allg/Kontakt/Telefon", {1, 1, 1, 1},
                                                                  c.zweiteNummer, 2);
    ErgebnisFacade ergebnis;
    RecordingLogger logger(false);
    logger.trace = true;
    HandValidator regeln;
    ValidationCommand command(regeln, ValidierungsModus(), art.meta(), logger);
    command.getDataStore().setDaten(&e.daten);
    command.checkFormal(ergebnis);
    MainValidatorController context(ergebnis, command.getDataStore(), command.getValidationLogger(),
                                    command.getModus(), art.meta(), command);
    const int fehler = 0;
    // The path set here is the one named in the log line when the rule is skipped.
    context.beginRegel("/Erkl/R", &fehler, false);
    // Drops the lines of the formal check, so that only those of the query below are compared.
    logger.lines.clear();
    EXPECT_EQ(context.usbIndexFieldsValid(), c.valid) << c.zweiteNummer;
    const std::vector<std::string> expected =
        c.valid ? std::vector<std::string>{}
                : std::vector<std::string>{"info: Regel </Erkl/R> wird nicht ausgewertet. Regel wird nicht "
                                           "ausgewertet, da nicht alle USB Index Felder korrekt angegeben sind."};
    EXPECT_EQ(logger.lines, expected);
  }
}
