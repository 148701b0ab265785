/*
 * Runs hand-written rules through ValidationCommand and checks which findings reach the
 * ErgebnisFacade, in which order, and what is logged. RuleRun holds the input, rules, sink, logger
 * and mode of one run; a test changes them first and then calls execute(). The command checks the
 * input formally, may stop there depending on the mode, and otherwise initialises the rule set and
 * runs the rules of the chosen kind. Findings stay in the sink even when a run ends with an
 * exception.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/formal/ErgebnisFacade.h"
#include "runtime/execution/ValidationCommand.h"
#include "tests/fixtures/RecordingLogger.h"
#include "tests/runtime/execution/RunFixture.h"

using namespace dravelrules_51_0;
using namespace krv_test;

namespace {

// Text that precedes an error's own message when handleRegelException turns the error into a
// finding.
const char* const kAuswertungsFehler = "Es trat ein Fehler beim Auswerten der Datenprüfung auf: ";

// The parts of a sink entry that the tests compare, copied out so that they can be checked one by
// one.
struct Finding {
  std::string regelNummer;
  int art;
  std::string regelPfad;
  std::string meldung;
  RtExternalIdentifier identifier;
};

// Keeps the sink's order, on which the tests of rule order depend.
std::vector<Finding> findings(const ErgebnisFacade& e) {
  std::vector<Finding> out;
  for (const auto& x : e.getEintraege()) out.push_back({x.regelNummer, x.art, x.regelPfad, x.meldung, x.identifier});
  return out;
}

// Reports every row of /Erkl/Pos whose Betrag exceeds 100.
HandRegel betragZuHoch() {
  return {"/Erkl/Pos/Betrag_Hoch", 0, [](MainValidatorController& c) {
            // The -1 leaves the row to the state, so one reference serves all five rows. With
            // RuleRun's input 150, 20 and 300, rows 1 and 3 are reported; rows 4 and 5 have no
            // value and give no finding.
            const FieldReference betrag = ref("Betrag", {1, -1, 1});
            for (int row = 1; row <= 5; ++row) {
              const IterationState s = posZeile(row);
              if (c.getNumber(s, betrag) > KRVRationalNumber("100")) {
                // The message is resolved against the same state s: "$#1$" is the second level,
                // the row, and "e" reads the value of that row.
                c.addErgebnis("Betrag", s, "10001", "Betrag in Zeile $#1$ zu hoch: $Betrag@-2@1@e@1.Wert$");
              }
            }
          }};
}

// Reports rows 1 and 2, then fails in row 3 with an error of the given kind.
template <class Error>
HandRegel brichtAbInZeile3(const std::string& nummer) {
  // Only std::runtime_error is caught here. With std::invalid_argument, which is a
  // std::logic_error, the exception leaves the rule and ends the run, while the findings of rows 1
  // and 2 are already in the sink.
  return {"/Erkl/Pos/Betrag_" + nummer, 0, [nummer](MainValidatorController& c) {
            try {
              for (int row = 1; row <= 5; ++row) {
                // The "$x$" looks like a placeholder and shows whether the error's text is wrongly
                // resolved as a message.
                if (row == 3) throw Error("Wert $x$ in Zeile 3 unlesbar");
                c.addErgebnis("Betrag", posZeile(row), nummer, "Zeile $#1$");
              }
            } catch (const std::runtime_error& e) {
              // The state is that of row 1, not of the failing row 3, so the finding about the
              // error is attached to row 1.
              c.handleRegelException("Betrag", posZeile(1), nummer, e);
            }
          }};
}

// A Hinweis when the Ort is missing.
HandRegel ortFehlt() {
  return {"/Erkl/Allg/Ort_Fehlt", 1, [](MainValidatorController& c) {
            const IterationState s({-2, 1, 1, 1}, "");
            // Anything but LOGIC_FALSE counts as fulfilled, so LOGIC_TRUE_EMPTY also leads to the
            // finding.
            if (c.allEmpty(s, {ref("Ort", {1, 1, 1})}) != LOGIC_FALSE) {
              // Without ".Wert" the token yields the field's descriptive text, still enclosed in
              // "$" signs, and not its value.
              c.addErgebnis("Ort", s, "20001", "Bitte $Ort@-2@1@1@1$ angeben.");
            }
          }};
}

// Everything one run needs. Findings and log lines pile up in the sink and the logger, so the
// tests take a fresh object for each case.
struct RuleRun {
  Eingabe eingabe;
  HandValidator regeln;
  ErgebnisFacade ergebnis;
  RecordingLogger logger{false};
  ValidierungsModus modus;

  // The default input and rules give six findings: two from betragZuHoch, three from the rule that
  // breaks off, and one from ortFehlt, since no Ort is entered.
  RuleRun() {
    eingabe.add("/Erkl/Allg/Name", {1, 1, 1}, "Muster")
        .add("/Erkl/Pos/Betrag", {1, 1, 1}, "150")
        .add("/Erkl/Pos/Betrag", {1, 2, 1}, "20")
        .add("/Erkl/Pos/Betrag", {1, 3, 1}, "300");
    regeln.regeln = {betragZuHoch(), brichtAbInZeile3<std::runtime_error>("10002"), ortFehlt()};
  }
  void execute() {
    // The command is built only now, so changes a test made to the rules, the mode or the logger
    // take effect.
    ValidationCommand command(regeln, modus, testMeta(), logger);
    command.execute(eingabe.daten, {}, ergebnis);
  }
  std::string betrag(int row) const { return eingabe.text("/Erkl/Pos/Betrag", {1, row, 1}); }
};

}  // namespace

TEST(ValidationRun, FindingsArriveInRuleAndStateOrder) {
  RuleRun run;
  run.execute();
  const auto got = findings(run.ergebnis);
  // This must be an ASSERT: the loop below runs to got.size() and would read past the expected
  // table if there were more findings.
  ASSERT_EQ(got.size(), 6u);
  const RtExternalIdentifier zeile1("/Erkl/Pos/Betrag", {1, 1, 1}), zeile2("/Erkl/Pos/Betrag", {1, 2, 1}),
      zeile3("/Erkl/Pos/Betrag", {1, 3, 1});
  const struct {
    const char* nummer;
    int art;
    const char* pfad;
    std::string meldung;
    RtExternalIdentifier id;
  } expected[] = {
      {"10001", 0, "/Erkl/Pos/Betrag_Hoch", "Betrag in Zeile 1 zu hoch: 150", zeile1},
      {"10001", 0, "/Erkl/Pos/Betrag_Hoch", "Betrag in Zeile 3 zu hoch: 300", zeile3},
      {"10002", 0, "/Erkl/Pos/Betrag_10002", "Zeile 1", zeile1},
      {"10002", 0, "/Erkl/Pos/Betrag_10002", "Zeile 2", zeile2},
      // The error's own "$" stays literal; the finding sits at the rule's first state.
      {"10002", 0, "/Erkl/Pos/Betrag_10002", std::string(kAuswertungsFehler) + "Wert $x$ in Zeile 3 unlesbar", zeile1},
      {"20001", 1, "/Erkl/Allg/Ort_Fehlt", "Bitte $" + run.eingabe.text("/Erkl/Allg/Ort", {1, 1, 1}) + "$ angeben.",
       RtExternalIdentifier("/Erkl/Allg/Ort", {1, 1, 1})},
  };
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].regelNummer, expected[i].nummer) << i;
    EXPECT_EQ(got[i].art, expected[i].art) << i;
    EXPECT_EQ(got[i].regelPfad, expected[i].pfad) << i;
    EXPECT_EQ(got[i].meldung, expected[i].meldung) << i;
    EXPECT_EQ(got[i].identifier, expected[i].id) << i;
  }
  EXPECT_EQ(run.regeln.initCalls, 1);
}

TEST(ValidationRun, RuleKindSelectsTheRules) {
  // Kind 2 is accepted but runs no rule, and kind 3 runs the Fehler rules before the Hinweis
  // rules. A number appears once per finding, so 10002 shows up three times: rows 1 and 2 and the
  // error.
  const struct {
    int regelart;
    std::vector<std::string> nummern;
  } cases[] = {
      {0, {"10001", "10001", "10002", "10002", "10002"}},
      {1, {"20001"}},
      {2, {}},
      {3, {"10001", "10001", "10002", "10002", "10002", "20001"}},
  };
  for (const auto& c : cases) {
    RuleRun run;
    run.modus.regelart = c.regelart;
    run.execute();
    std::vector<std::string> nummern;
    for (const auto& f : findings(run.ergebnis)) nummern.push_back(f.regelNummer);
    EXPECT_EQ(nummern, c.nummern) << "regelart " << c.regelart;
  }
}

TEST(ValidationRun, InvalidArgumentEndsTheRunOfTheRules) {
  RuleRun run;
  // The failing rule stands first, so a finding numbered 10001 would reveal that the run went on
  // after the exception.
  run.regeln.regeln = {brichtAbInZeile3<std::invalid_argument>("10003"), betragZuHoch()};
  EXPECT_THROW(run.execute(), std::invalid_argument);
  // What came before the error stays; the next rule does not run.
  std::vector<std::string> meldungen;
  for (const auto& f : findings(run.ergebnis)) meldungen.push_back(f.meldung);
  EXPECT_EQ(meldungen, (std::vector<std::string>{"Zeile 1", "Zeile 2"}));
}

TEST(ValidationRun, UnsupportedRuleKindIsRefusedWithoutAnyFinding) {
  RuleRun run;
  // The leading blank breaks the format of Ort.
  run.eingabe.add("/Erkl/Allg/Ort", {1, 1, 1}, " Bonn");  // a formal error
  // Kind 4 reaches the default branch of HandValidator, which throws. By then initRules has been
  // called, hence the count of 1 below.
  run.modus.regelart = 4;
  try {
    run.execute();
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Regelart 4 wird nicht unterstuetzt.");
  }
  // Formal errors reach the sink only while the Fehler rules run.
  EXPECT_EQ(run.ergebnis.getAnzahl(), 0);
  EXPECT_EQ(run.regeln.initCalls, 1);
}

TEST(ValidationRun, FormalModeDecidesWhetherTheRulesRun) {
  // Mode 0 stops after the formal check, and mode 1 goes on only if nothing was found. Mode 2 goes
  // on despite formal errors, and an unknown mode such as 7 behaves the same way.
  const struct {
    int modus;
    bool formalError;
    bool rulesRun;
    const char* line;  // written at info with debug logging
  } cases[] = {
      {0, false, false, "Ende der Plausibilitaetspruefung, da nur formale Pruefung."},
      {0, true, false, "Ende der Plausibilitaetspruefung, da nur formale Pruefung."},
      {1, false, true, nullptr},
      {1, true, false, "Ende der Plausibilitaetspruefung, da Fehlern in der formalen Pruefung"},
      {2, true, true, nullptr},
      {7, true, true, nullptr},
  };
  for (const auto& c : cases) {
    RuleRun run;
    run.logger.setAll(false);
    run.logger.debug = true;
    run.modus.formalePruefungModus = c.modus;
    if (c.formalError) run.eingabe.add("/Erkl/Allg/Ort", {1, 1, 1}, " Bonn");
    run.execute();
    EXPECT_EQ(run.regeln.initCalls, c.rulesRun ? 1 : 0) << c.modus << "/" << c.formalError;
    const auto& lines = run.logger.lines;
    // The start line belongs to the rules, so it has to be missing whenever the run stops after
    // the formal check.
    const bool hasStart = std::find(lines.begin(), lines.end(), "info: Starte alleRegeln") != lines.end();
    EXPECT_EQ(hasStart, c.rulesRun);
    if (c.line != nullptr) {
      EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("info: ") + c.line), lines.end()) << c.line;
    }
  }
}

TEST(ValidationRun, FormalModeOneCountsEveryFindingInTheSink) {
  // A finding that was there before the run stops the rules too.
  RuleRun run;
  run.modus.formalePruefungModus = 1;
  // The input itself is formally correct, so this earlier entry alone can stop the run.
  run.ergebnis.addFehler("frueher", "1", RtExternalIdentifier("X", {1}), "");
  run.execute();
  EXPECT_EQ(run.regeln.initCalls, 0);
}

TEST(ValidationRun, StartLineIsWrittenWhateverTheLogSettingsAndTracingTimesTheRun) {
  RuleRun quiet;
  quiet.execute();
  EXPECT_EQ(quiet.logger.lines, (std::vector<std::string>{"info: Starte alleRegeln"}));

  RuleRun traced;
  traced.logger.setAll(false);
  traced.logger.trace = true;
  // Without rules the run has no findings, but the timing must still be the last line written.
  traced.regeln.regeln.clear();
  traced.execute();
  ASSERT_FALSE(traced.logger.lines.empty());
  const std::string& last = traced.logger.lines.back();
  // The measured time differs from run to run, so only the start of the line and its unit are
  // compared.
  EXPECT_EQ(last.rfind("trace: Die Validierung der neuen Schnittstelle benoetigt : ", 0), 0u) << last;
  EXPECT_EQ(last.substr(last.size() - 9), " microsec");
}
