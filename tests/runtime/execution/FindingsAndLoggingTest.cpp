/*
 * Checks how findings are collected and how log lines are written. Findings go in through one
 * method per kind or through addFinding, which picks the method from a number, and are read back
 * in call order. For logging, a ValidationLogger wraps a recording logger that keeps each written
 * line and each level query, so the tests see both what was written and what was asked. Durations
 * use a clock that the tests set by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/data/DatenImpl.h"
#include "runtime/formal/ErgebnisFacade.h"
#include "runtime/foundation/LogGuards.h"
#include "runtime/foundation/ValidationLogger.h"
#include "tests/fixtures/RecordingLogger.h"

using namespace dravelrules_51_0;
using krv_test::RecordingLogger;
using Lines = std::vector<std::string>;

namespace {
// Shared by the timing tests, so each of them sets it before starting a timer instead of relying
// on an earlier value.
std::int64_t fakeNow = 0;
std::int64_t fakeClock() { return fakeNow; }
}  // namespace

TEST(ErgebnisFacadeEntries, KeepCallOrderAndKinds) {
  ErgebnisFacade ergebnis;
  const RtExternalIdentifier id("E3001401", {1}, -2);
  ergebnis.addFehler("formalePruefung", "87", id, "m1");
  ergebnis.addHinweis("/USt2A/Allg/R", "30011", id, "m2");
  ergebnis.addFehler("/USt2A/Allg/R", "30012", RtExternalIdentifier("X", {2}, 3), "m3");
  ergebnis.addInfo("/p", "1", id, "m4");
  EXPECT_EQ(ergebnis.getAnzahl(), 4);
  // The filter text does not narrow the count here: the answer is 4 although only two of the
  // entries are errors.
  EXPECT_EQ(ergebnis.getAnzahlMitFilter("Fehler"), 4);
  const auto& e = ergebnis.getEintraege();
  ASSERT_EQ(e.size(), 4u);
  // The stored kind is 0 for an error, 1 for a hint and 2 for an info.
  EXPECT_EQ(e[0].art, 0);
  EXPECT_EQ(e[1].art, 1);
  EXPECT_EQ(e[2].art, 0);
  EXPECT_EQ(e[3].art, 2);
  EXPECT_EQ(e[0].regelPfad, "formalePruefung");
  EXPECT_EQ(e[0].regelNummer, "87");
  EXPECT_EQ(e[1].meldung, "m2");
  EXPECT_EQ(e[2].identifier, RtExternalIdentifier("X", {2}, 3));
}

namespace {

// Records which of the three entry points a finding came through.
class EntryPoints : public IErgebnis {
 public:
  void addInfo(const std::string& p, const std::string& n, const IIdentifier& id, const std::string& m) override {
    record("Info", p, n, id, m);
  }
  void addHinweis(const std::string& p, const std::string& n, const IIdentifier& id, const std::string& m) override {
    record("Hinweis", p, n, id, m);
  }
  void addFehler(const std::string& p, const std::string& n, const IIdentifier& id, const std::string& m) override {
    record("Fehler", p, n, id, m);
  }
  // Counts the calls of all three kinds together.
  int getAnzahl() const override { return static_cast<int>(lines.size()); }
  Lines lines;

 private:
  void record(const char* kind, const std::string& p, const std::string& n, const IIdentifier& id,
              const std::string& m) {
    // Kind, path, number, field name and message go into one line, so an argument passed on in the
    // wrong position shows up in the comparison.
    lines.push_back(std::string(kind) + " " + p + " " + n + " " + id.getName() + " " + m);
  }
};

}  // namespace

TEST(ErgebnisFindings, AFindingGoesThroughTheEntryPointOfItsKind) {
  EntryPoints points;
  ErgebnisFacade facade;
  const RtExternalIdentifier id("/Erkl/F", {1}, -2);
  // 7 and -1 lie outside the known kinds 0 to 2 on either side; both are treated as info.
  for (const int art : {0, 1, 2, 7, -1}) {
    points.addFinding(art, "/R", "30001", id, "m" + std::to_string(art));
    facade.addFinding(art, "/R", "30001", id, "m" + std::to_string(art));
  }
  EXPECT_EQ(points.lines, (Lines{"Fehler /R 30001 /Erkl/F m0", "Hinweis /R 30001 /Erkl/F m1", "Info /R 30001 /Erkl/F m2",
                                 "Info /R 30001 /Erkl/F m7", "Info /R 30001 /Erkl/F m-1"}));
  const auto& e = facade.getEintraege();
  ASSERT_EQ(e.size(), 5u);
  // The facade stores the kind it was routed to, not the number passed in: 7 and -1 are both kept
  // as 2.
  const int arten[] = {0, 1, 2, 2, 2};
  for (std::size_t i = 0; i < e.size(); ++i) {
    EXPECT_EQ(e[i].art, arten[i]);
    EXPECT_EQ(e[i].regelPfad, "/R");
    EXPECT_EQ(e[i].regelNummer, "30001");
    EXPECT_EQ(e[i].identifier, id);
  }
  EXPECT_EQ(e[4].meldung, "m-1");
}

TEST(ValidationLoggerTrace, WritesRuleLinesOnlyWhenTraceIsEnabled) {
  RecordingLogger inner;
  ValidationLogger logger(inner);
  const DatenImpl daten;
  logger.logRegelNichtAusgewertet("/USt2A/R1", "Grund.");
  logger.logRegelFeuert("/USt2A/R1", RtExternalIdentifier("USt2A/F", {1, 2}, -2), daten);
  logger.logRegelWirdGeprueft("R1");
  EXPECT_EQ(inner.lines, (Lines{"info: Regel </USt2A/R1> wird nicht ausgewertet. Grund.",
                                "info: Regel '/USt2A/R1' feuert fuer '/[]/USt2A[1]/F[2]'",
                                "trace: Regel 'R1' wird geprueft."}));
  // One query per call, and the trace level is asked even for the two lines that are written as
  // info.
  EXPECT_EQ(inner.queries, (Lines{"isTraceEnabled", "isTraceEnabled", "isTraceEnabled"}));

  RecordingLogger quiet(true);
  // Only trace is switched off, the other levels stay on; that the info lines vanish too shows
  // that trace alone decides.
  quiet.trace = false;
  ValidationLogger off(quiet);
  off.logRegelNichtAusgewertet("/R", "x");
  off.logRegelFeuert("/R", RtExternalIdentifier("F", {1}, -2), daten);
  off.logRegelWirdGeprueft("R");
  EXPECT_TRUE(quiet.lines.empty());
}

TEST(ValidationLoggerTiming, WritesRuleDurationsWithTheInstanceNumber) {
  RecordingLogger inner;
  ValidationLogger logger(inner, &fakeClock);
  fakeNow = 5'000'000;
  const std::int64_t start = logger.startTimer();
  EXPECT_EQ(start, 5'000'000);
  // The difference is 42'999 clock units, and 42'999 / 1000 is cut to 42 microseconds; rounding
  // would give 43.
  fakeNow = 5'042'999;
  // The instance number appears in brackets unless it is 1: 2 gives "(2)", 1 gives the bare name
  // and 0 gives "(0)".
  logger.logRuleDuration("mvk_USt_30070", 2, start);
  logger.logRuleDuration("mvk_USt_30070", 1, start);
  logger.logRuleDuration("mvk_USt_10001", 0, start);
  logger.logDuration("Formale Pruefung", start);
  EXPECT_EQ(inner.lines, (Lines{"trace: mvk_USt_30070(2): 42 microsec", "trace: mvk_USt_30070: 42 microsec",
                                "trace: mvk_USt_10001(0): 42 microsec", "trace: Formale Pruefung: 42 microsec"}));
}

TEST(ValidationLoggerTiming, NoClockAndNoLinesWithoutTrace) {
  LoggerImpl silent;
  ValidationLogger logger(silent, &fakeClock);
  fakeNow = 77;
  // The clock stands at 77, so the 0 shows that its value is not used when trace is off.
  EXPECT_EQ(logger.startTimer(), 0);
  RecordingLogger quiet(true);
  quiet.trace = false;
  ValidationLogger off(quiet, &fakeClock);
  EXPECT_EQ(off.startTimer(), 0);
  // A start of 0 is what startTimer() returned; without trace no duration is written from it.
  off.logDuration("x", 0);
  off.logRuleDuration("mvk_R", 2, 0);
  EXPECT_TRUE(quiet.lines.empty());
  EXPECT_EQ(&off.getLogger(), &quiet);
}

TEST(ValidationLoggerForwarding, PassesWritesAndQueriesThrough) {
  // All levels are off, yet the six writes below arrive: the plain log methods forward without
  // asking for the level.
  RecordingLogger inner(false);
  ValidationLogger logger(inner);
  logger.logDebug("d");
  logger.logInfo("i");
  logger.logTrace("t");
  logger.logWarning("w");
  logger.logError("e");
  logger.logFatal("f");
  EXPECT_EQ(inner.lines, (Lines{"debug: d", "info: i", "trace: t", "warning: w", "error: e", "fatal: f"}));
  // With one level on and the rest off, a query forwarded to the wrong method would give a wrong
  // answer here.
  inner.warning = true;
  EXPECT_EQ(logger.getTraceLevel(), 0);
  EXPECT_FALSE(logger.isDebugEnabled());
  EXPECT_FALSE(logger.isTraceEnabled());
  EXPECT_FALSE(logger.isInfoEnabled());
  EXPECT_TRUE(logger.isWarningEnabled());
  EXPECT_FALSE(logger.isErrorEnabled());
}

// Guard and query mostly differ in name: wantsInfo asks isDebugEnabled and wantsFatal asks
// isErrorEnabled, while wantsTrace asks the query of its own level.
TEST(LogGuardPairs, AskTheQueryOnePositionAhead) {
  struct Case {
    bool (*guard)(RecordingLogger&);
    const char* query;
  };
  const Case cases[] = {
      {&wantsDebug<RecordingLogger>, "getTraceLevel"},    {&wantsInfo<RecordingLogger>, "isDebugEnabled"},
      {&wantsTrace<RecordingLogger>, "isTraceEnabled"},   {&wantsWarning<RecordingLogger>, "isInfoEnabled"},
      {&wantsError<RecordingLogger>, "isWarningEnabled"}, {&wantsFatal<RecordingLogger>, "isErrorEnabled"},
  };
  for (const auto& c : cases) {
    // A new logger for each guard, so that the recorded queries hold just the single one this
    // guard made.
    RecordingLogger logger;
    EXPECT_TRUE(c.guard(logger));
    EXPECT_EQ(logger.queries, Lines{c.query});
  }
  LoggerImpl silent;
  // The first and the last guard both answer no for a logger with nothing enabled.
  EXPECT_FALSE(wantsDebug(silent));
  EXPECT_FALSE(wantsFatal(silent));
}
