/*
 * Drives the controller as a rule would: a rule is begun with its path and kind, then it adds
 * findings, asks an application condition or reports a formal error. The tests read the outcome
 * from the result list, the recorded log lines and the state of the field. Conditions are played
 * by a small class that answers or throws on demand and remembers its arguments.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "runtime/foundation/DravelRulesException.h"
#include "runtime/execution/IApplikationsBed.h"
#include "tests/fixtures/FrameErgebnisFake.h"
#include "tests/runtime/execution/ControllerFixture.h"

using namespace dravelrules_51_0;
using namespace krv_test;

namespace {

// Answers a fixed verdict, or throws, and records what it was handed.
class Bedingung : public IApplikationsBed {
 public:
  enum Verhalten { WAHR, FALSCH, STANDARD_FEHLER, ANDERER_FEHLER };
  explicit Bedingung(Verhalten v) : verhalten(v) {}

  bool evaluate(const IDaten&, const IIdentifier& identifier, std::set<RtExternalIdentifier>&,
                const std::set<const IIdentifier*>& fehlerhafte, ILogger&) override {
    // Copies are kept, since the references and pointers belong to the caller and are read by the
    // test only after the call.
    gefragt = RtExternalIdentifier(identifier);
    for (const IIdentifier* f : fehlerhafte) fehlerhafteNamen.insert(f->getName());
    switch (verhalten) {
      case WAHR: return true;
      case FALSCH: return false;
      case STANDARD_FEHLER: throw std::logic_error("kaputt");
      // An int is not a std::exception, so this takes the controller's path for unknown
      // exceptions.
      default: throw 42;
    }
  }

  Verhalten verhalten;
  RtExternalIdentifier gefragt{"", {}};
  std::set<std::string> fehlerhafteNamen;
};

}  // namespace

TEST(MainValidatorControllerFindings, KindRoutesTheFindingAndTracesIt) {
  const struct {
    int art;
    int expectedArt;
    const char* trace;
  } cases[] = {{0, 0, "debug: Fuege Fehler ein"},
               {1, 1, "debug: Fuege Hinweis ein"},
               {2, 2, "debug: Fuege Info ein"},
               {7, 2, "debug: Fuege Info ein"}};
  for (const auto& c : cases) {
    // A new run for each kind, so the expected entry is the only one in the list.
    ControllerRun run;
    run.eingabe.add("/Erkl/Allg/Name", {1, 1, 1}, "Muster");
    MainValidatorController& ctx = run.start();
    // Levels are switched on and old lines dropped only after start(), so the comparison sees just
    // what the rule itself logs.
    run.logger.setAll(true);
    run.logger.lines.clear();
    ctx.beginRegel("/Erkl/Allg/Name_Regel", &c.art, false);
    ctx.addErgebnis("Name", IterationState({-2, 1, 1, 1}, ""), "30001", "Text");
    ASSERT_EQ(run.ergebnis.getEintraege().size(), 1u);
    const auto& e = run.ergebnis.getEintraege()[0];
    // The unknown kind 7 is stored as 2, an info, and is traced as one.
    EXPECT_EQ(e.art, c.expectedArt) << c.art;
    EXPECT_EQ(e.regelPfad, "/Erkl/Allg/Name_Regel");
    EXPECT_EQ(e.identifier, RtExternalIdentifier("/Erkl/Allg/Name", {1, 1, 1}));
    const std::string text = run.eingabe.text("/Erkl/Allg/Name", {1, 1, 1});
    // The order is fixed: first the line for adding the finding, then the one for the rule that
    // fires.
    EXPECT_EQ(run.logger.lines, (std::vector<std::string>{
                                    c.trace, "info: Regel '/Erkl/Allg/Name_Regel' feuert fuer '" + text + "'"}));
  }
}

TEST(MainValidatorControllerFindings, ARuleListedTwiceReportsTwiceAndHintsDoNotCountInTheFrame) {
  ControllerRun run;
  FrameErgebnisFake frame;
  MainValidatorController& ctx = run.start(&frame);
  const int hinweis = 1;
  // Path, field and number are the same both times, so merging equal findings would leave one
  // instead of two.
  for (int i = 0; i < 2; ++i) {
    ctx.beginRegel("/Erkl/Allg/Ort_Hinweis", &hinweis, false);
    ctx.addErgebnis("Ort", IterationState({-2, 1, 1, 1}, ""), "20001", "Ort fehlt");
  }
  EXPECT_EQ(frame.weitergegeben.size(), 2u);
  // Both hints were passed on to the frame, but its count stays at 0.
  EXPECT_EQ(frame.getAnzahl(), 0);
}

TEST(MainValidatorControllerConditions, AnswersTheConditionsVerdict) {
  ControllerRun run;
  // The leading blank makes this value formally faulty, which is what puts Ort among the faulty
  // fields handed to the condition below.
  run.eingabe.add("/Erkl/Allg/Ort", {1, 1, 1}, " Bonn");
  MainValidatorController& ctx = run.start();
  Bedingung wahr(Bedingung::WAHR), falsch(Bedingung::FALSCH);
  // Conditions are registered by name as pointers to local objects, which therefore have to
  // outlive the calls below.
  run.command->getDataStore().setApplikationsBedingungen({{"W", &wahr}, {"F", &falsch}});
  const RtInternalIdentifier betrag("Betrag", {1, 2, 1});
  EXPECT_EQ(ctx.checkApplikationsbedingung("W", betrag), LOGIC_TRUE);
  EXPECT_EQ(ctx.checkApplikationsbedingung("F", betrag), LOGIC_FALSE);
  // The condition gets the full external path, although the rule asked with the short name
  // "Betrag".
  EXPECT_EQ(wahr.gefragt, RtExternalIdentifier("/Erkl/Pos/Betrag", {1, 2, 1}));
  EXPECT_EQ(wahr.fehlerhafteNamen, (std::set<std::string>{"/Erkl/Allg/Ort"}));
}

TEST(MainValidatorControllerConditions, MissingOrFailingConditionsGiveValidatorExceptions) {
  const struct {
    const char* name;
    Bedingung::Verhalten verhalten;
    const char* meldung;
    bool logged;
  } cases[] = {
      {"Fehlt", Bedingung::WAHR, "Applikationsbedingung 'Fehlt' für Regel '/Erkl/R' fehlt", false},
      {"A", Bedingung::STANDARD_FEHLER, "Applikationsbedingung 'A' in Regel '/Erkl/R' wirft Exception: 'kaputt'.", true},
      {"A", Bedingung::ANDERER_FEHLER, "Applikationsbedingung 'A' in Regel '/Erkl/R' wirft unbekannte Exception", true},
  };
  // Only "A" is registered, so "Fehlt" is not found and its behaviour plays no part. The two
  // others tell a standard exception, whose text is quoted in the message, from one of unknown
  // type.
  for (const auto& c : cases) {
    ControllerRun run;
    MainValidatorController& ctx = run.start();
    Bedingung bedingung(c.verhalten);
    run.command->getDataStore().setApplikationsBedingungen({{"A", &bedingung}});
    const int art = 0;
    ctx.beginRegel("/Erkl/R", &art, false);
    run.logger.setAll(true);
    run.logger.lines.clear();
    try {
      ctx.checkApplikationsbedingung(c.name, RtInternalIdentifier("Name", {1, 1, 1}));
      FAIL() << c.meldung;
    } catch (const ValidatorException& e) {
      EXPECT_STREQ(e.what(), c.meldung);
      // Whatever the cause, the exception also names the application, its version and the data
      // kind.
      EXPECT_EQ(e.getAnwendung(), "Olva");
      EXPECT_EQ(e.getVersion(), "2022");
      EXPECT_EQ(e.getDatenart(), "T01");
    }
    // A condition that throws is logged once before the error is passed on; a missing one is only
    // raised.
    EXPECT_EQ(run.logger.lines.size(), c.logged ? 1u : 0u) << c.meldung;
  }
}

TEST(MainValidatorControllerFormalErrors, ARuleReportsAFormalErrorAndTheFieldBecomesFaulty) {
  ControllerRun run;
  run.eingabe.add("/Erkl/Allg/Ort", {1, 1, 1}, "Bonn");
  MainValidatorController& ctx = run.start();
  const RtInternalIdentifier ort("Ort", {1, 1, 1});
  // State 0 before the report and 2 after it, with the data unchanged, so the change comes from
  // reportFormalError() alone.
  EXPECT_EQ(ctx.getFieldState(ort, false), 0);
  EXPECT_EQ(ctx.getFormalFehlertext("Ort", 85), "Bitte geben Sie den Ort an.");

  ctx.reportFormalError("Ort", IterationState({-2, 1, 1, 1}, ""), "mandatoryField", 87);
  ASSERT_EQ(run.ergebnis.getEintraege().size(), 1u);
  const auto& e = run.ergebnis.getEintraege()[0];
  EXPECT_EQ(e.regelPfad, "formalePruefung");
  EXPECT_EQ(e.regelNummer, "mandatoryField");
  const std::string text = run.eingabe.text("/Erkl/Allg/Ort", {1, 1, 1});
  // The message still quotes 'Bonn', so the value is available while the text is made.
  EXPECT_EQ(e.meldung, "Sie haben angegeben, dass Sie Angaben für 'Bonn' machen möchten, haben aber außer der Angabe im "
                       "Feld '$" + text + "$' keine weiteren Angaben getätigt.");
  EXPECT_EQ(ctx.getFieldState(ort, false), 2);
  // Once faulty, the field reads as absent for rules, although "Bonn" is still in the data.
  EXPECT_TRUE(ctx.getString(ort).isAbsent());
}
