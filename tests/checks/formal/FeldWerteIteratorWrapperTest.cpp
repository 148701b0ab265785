/*
 * Walks field values through the logging wrapper and checks both the values and the lines written.
 * The loop follows the usual order of isValid, current and advance, and creating the wrapper as
 * well as each current and advance leaves a trace line. Asking for the current element past the
 * end throws, and the logger receives the same text as the exception.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "runtime/formal/FeldWerteIteratorWrapper.h"
#include "runtime/data/DatenImpl.h"
#include "tests/fixtures/RecordingLogger.h"

using namespace dravelrules_51_0;
using krv_test::RecordingLogger;

namespace {

// Also correct when s is shorter than p: compare then takes what there is and reports a
// difference.
bool startsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }

}  // namespace

TEST(FeldWerteIteratorWrapperWalk, VisitsEveryValueAndTracesEachStep) {
  DatenImpl daten;
  daten.addWert(RtExternalIdentifier("A", {1}), "1");
  daten.addWert(RtExternalIdentifier("B", {1}), "2");
  RecordingLogger logger;
  FeldWerteIteratorWrapper walk(&logger, daten.createIterator());

  std::string names;
  for (; walk.isValid(); walk.advance()) {
    names += walk.current().getName();
  }
  EXPECT_EQ(names, "AB");
  // One line for the creation plus two for each of the two values, current and advance: 1 + 2 * 2
  // = 5.
  ASSERT_EQ(logger.lines.size(), 5u);
  EXPECT_TRUE(startsWith(logger.lines[0], "trace: Neuer FeldWerteIteratorWrapper fuer iterator @0x"));
  EXPECT_TRUE(startsWith(logger.lines[1], "trace: Aktuelles Element des FeldWerteIterators @0x")) << logger.lines[1];
  EXPECT_NE(logger.lines[1].find(" liefert <0x"), std::string::npos);
  EXPECT_TRUE(startsWith(logger.lines[2], "trace: FeldWerteIterator @0x"));
  EXPECT_NE(logger.lines[2].find(" wird weitergeschaltet."), std::string::npos);
}

TEST(FeldWerteIteratorWrapperWalk, CurrentPastTheEndThrowsAndLogs) {
  DatenImpl daten;
  RecordingLogger logger;
  FeldWerteIteratorWrapper walk(&logger, daten.createIterator());
  // Drops the line written by the constructor, so that only the error remains to be counted.
  logger.lines.clear();
  try {
    walk.current();
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    // The text contains an address that changes from run to run, so only its fixed parts are
    // compared, and then the log line with the whole of it.
    const std::string what = e.what();
    EXPECT_TRUE(startsWith(what, "Es wird versucht das aktuelle Element fuer den FeldWerteIterator @0x"));
    EXPECT_NE(what.find(" abzufragen, aber dieser iterator ist nicht gueltig."), std::string::npos);
    ASSERT_EQ(logger.lines.size(), 1u);
    EXPECT_EQ(logger.lines[0], "error: " + what);
  }

  // Without a logger nothing is written and the error still comes.
  FeldWerteIteratorWrapper silent(nullptr, daten.createIterator());
  EXPECT_THROW(silent.current(), std::runtime_error);

  // A logger that is present but switched off records neither the trace nor the error, and the
  // exception still comes.
  RecordingLogger quiet(false);
  FeldWerteIteratorWrapper untraced(&quiet, daten.createIterator());
  EXPECT_THROW(untraced.current(), std::runtime_error);
  EXPECT_TRUE(quiet.lines.empty());
}
