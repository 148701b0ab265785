/*
 * Checks what scope traces, built lines and constant texts hand to the substitute host's logger:
 * their text, their level and their order. A line goes out when its temporary ends, so anything
 * logged while it is being built comes before it. The last two tests take the logger and the
 * filter away from the host to pin down what happens without them.
 */
#include <gtest/gtest.h>

#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <stdexcept>

#include "comp/olvakrv2/HostLogging.h"
#include "host/api/SubstituteHost.h"
#include "tests/fixtures/SubstituteHostTest.h"

namespace olva::krv2 {
namespace {

using subhost::LoggedLine;
using subhost::SubstituteHost;

using HostLoggingTest = SubstituteHostTest;

// The trace stands in a block of its own, because its exit line is written by the destructor and
// has to exist before the lines are read.
TEST_F(HostLoggingTest, ScopeTraceWritesEntryAndExitAtItsLevel) {
  { ScopeTrace trace(kLogDetail, "olva::krv2::readXml"); }
  const auto logged = lines();
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[0].level, 1);
  EXPECT_EQ(logged[0].text, "{{ Einstieg >>olva::krv2::readXml<<");
  EXPECT_EQ(logged[1].level, 1);
  EXPECT_EQ(logged[1].text, "}} Ausstieg >>olva::krv2::readXml<<");
}

// Unwinding destroys the trace before the handler runs, so the exit line is there without any code
// in the catch block.
TEST_F(HostLoggingTest, ScopeTraceWritesExitWhenLeftByAnException) {
  try {
    ScopeTrace trace(kLogProgress, "scope");
    throw std::runtime_error("x");
  } catch (const std::runtime_error&) {
  }
  const auto logged = lines();
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[1].text, "}} Ausstieg >>scope<<");
  EXPECT_EQ(logged[1].level, 2);
}

// A trace within a line being built, and one after it, write their texts
// whole, and the line its own.
TEST_F(HostLoggingTest, TracesWithinAndAfterALineBeingBuiltKeepEveryText) {
  const auto traced = [] {
    ScopeTrace trace(kLogDetail, "innen");
    return "Wert";
  };
  // The operands of << are evaluated from left to right, so "vorher " is already in the line when
  // the trace runs. Its two lines come out first, and the outer line follows whole at the end of
  // the statement.
  LogLine(kLogError) << "vorher " << traced() << " nachher";
  { ScopeTrace trace(kLogProgress, "danach"); }
  const auto logged = lines();
  ASSERT_EQ(logged.size(), 5u);
  EXPECT_EQ(logged[0].text, "{{ Einstieg >>innen<<");
  EXPECT_EQ(logged[1].text, "}} Ausstieg >>innen<<");
  EXPECT_EQ(logged[2].text, "vorher Wert nachher");
  EXPECT_EQ(logged[2].level, 4);
  EXPECT_EQ(logged[3].text, "{{ Einstieg >>danach<<");
  EXPECT_EQ(logged[4].text, "}} Ausstieg >>danach<<");
  EXPECT_EQ(logged[4].level, 2);
}

// Constant texts go out in the thread's line buffer: within a line being
// built they use a text of their own, and each line keeps its text and level.
TEST_F(HostLoggingTest, ConstantTextsWithinAndAfterALineBeingBuiltKeepEveryText) {
  const auto inner = [] {
    // If this text used the buffer of the line in progress, "vorher " would be lost or mixed into
    // it.
    hostLog(kLogWarning, "Ein konstanter Text, laenger als der kurze Puffer einer Zeichenkette");
    return 7;
  };
  LogLine(kLogError) << "vorher " << inner() << " nachher";
  // Runs after the outer line is finished and shows that neither its text nor its level 4 sticks
  // to the next one.
  hostLog(kLogDetail, "danach");
  const auto logged = lines();
  ASSERT_EQ(logged.size(), 3u);
  EXPECT_EQ(logged[0].text, "Ein konstanter Text, laenger als der kurze Puffer einer Zeichenkette");
  EXPECT_EQ(logged[0].level, 3);
  EXPECT_EQ(logged[1].text, "vorher 7 nachher");
  EXPECT_EQ(logged[1].level, 4);
  EXPECT_EQ(logged[2].text, "danach");
  EXPECT_EQ(logged[2].level, 1);
}

TEST_F(HostLoggingTest, LogLineUsesTheClassicLocaleWhateverTheGlobalOne) {
  struct Grouping : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits, so a stream using the global locale would write 1.234.567.
    std::string do_grouping() const override { return "\3"; }
  };
  // The locale takes over the facet and deletes it with its last reference, so the bare new needs
  // no delete.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Grouping));
  LogLine(kLogError) << "Nutzdatenliste mit " << 1234567 << " Nutzdatensaetzen";
  // Restored before the assertions, so that a failing ASSERT cannot leave the grouping in place
  // for later tests.
  std::locale::global(previous);
  const auto logged = lines();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].level, 4);
  EXPECT_EQ(logged[0].text, "Nutzdatenliste mit 1234567 Nutzdatensaetzen");
}

// Every kind of value reads as a stream in the classic locale writes it.
TEST_F(HostLoggingTest, LogLineWritesValuesAsAClassicStream) {
  enum Art { kErste, kZweite };
  const std::string text = "Text";
  const std::string_view view = "Sicht";
  const char* const none = nullptr;
  std::ostringstream expected;
  expected.imbue(std::locale::classic());
  // Sends the same values to the reference stream and to a line, so the expected text need not be
  // written out by hand.
  const auto both = [&](auto&&... values) {
    (expected << ... << values);
    (LogLine(kLogError) << ... << values);
  };
  both("a", text, view, 'c', static_cast<unsigned char>('u'), static_cast<signed char>('s'), true, false, -42,
       std::size_t{18446744073709551615u}, static_cast<short>(-7), 2.5, 1e20, kZweite, static_cast<long long>(-1));
  // A null text ends the line early: as in a stream that has gone bad, neither " nachher " nor the
  // 1 is written.
  LogLine(kLogError) << "vorher " << none << " nachher " << 1;
  const auto logged = lines();
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[0].text, expected.str());
  EXPECT_EQ(logged[1].text, "vorher ");
}

TEST_F(HostLoggingTest, WithoutLoggerNothingIsLoggedAndNothingFails) {
  // hostLogger then returns null, and each of the three ways to log has to cope with that
  // silently.
  SubstituteHost::instance().withholdObject(plugin2::iface::kFactoryLogger);
  EXPECT_EQ(hostLogger(), nullptr);
  { ScopeTrace trace(kLogDetail, "scope"); }
  hostLog(kLogError, "verloren");
  LogLine(kLogError) << "auch verloren";
  EXPECT_TRUE(lines().empty());
}

TEST_F(HostLoggingTest, FilterDecidesWhichLevelsAreWanted) {
  // Level 2 is the lowest one let through, so detail with 1 is refused and progress with 2 is
  // wanted.
  SubstituteHost::instance().log().setMinimumLevel(2);
  EXPECT_FALSE(hostLogWants(kLogDetail));
  EXPECT_TRUE(hostLogWants(kLogProgress));
  SubstituteHost::instance().withholdObject(plugin2::iface::kFactoryLogFilter);
  EXPECT_EQ(hostLogFilter(), nullptr);
  // Without a filter each level counts as wanted, even the one refused a moment ago.
  EXPECT_TRUE(hostLogWants(kLogDetail));
}

}  // namespace
}  // namespace olva::krv2
