/*
 * Checks that the logger hands texts to the host log with a prefix and a level per method, and
 * that it takes its trace level from the host's settings. The settings are put in place before a
 * logger is built.
 */
#include <gtest/gtest.h>

#include "comp/olvakrv2/adapters/KrvLoggerAdapter.h"
#include "host/api/SubstituteHost.h"
#include "tests/fixtures/SubstituteHostTest.h"

namespace olva::krv2 {
namespace {

using subhost::SubstituteHost;

class KrvLoggerAdapterTest : public SubstituteHostTest {
 protected:
  subhost::HostHandle host_;
};

TEST_F(KrvLoggerAdapterTest, TextsGetThePrefixAndTheirLevel) {
  KrvLoggerAdapter logger(&host_);
  logger.logDebug("d");
  logger.logInfo("i");
  logger.logTrace("t");
  logger.logWarning("w");
  logger.logError("e");
  logger.logFatal("f");
  std::vector<std::string> lines;
  // Level and text are joined so that one comparison covers both and the order. Debug and info
  // share level 1, error and fatal share level 4.
  for (const auto& l : SubstituteHost::instance().log().takeRecording())
    lines.push_back(std::to_string(l.level) + ":" + l.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"1:KRV  d", "1:KRV  i", "0:KRV  t", "3:KRV  w", "4:KRV  e", "4:KRV  f"}));
  EXPECT_TRUE(logger.isDebugEnabled() && logger.isInfoEnabled() && logger.isWarningEnabled() &&
              logger.isErrorEnabled());
}

// An absent key, "0" and the non-numeric "viel" all give level 0, which means tracing is off; "3"
// gives 3 and turns it on.
TEST_F(KrvLoggerAdapterTest, TraceLevelComesFromTheSettings) {
  const struct {
    const char* value;  // null: key absent
    int level;
  } cases[] = {{nullptr, 0}, {"0", 0}, {"3", 3}, {"viel", 0}};
  for (const auto& c : cases) {
    SubstituteHost::instance().reset();
    if (c.value) SubstituteHost::instance().settings().set(kTraceLevelSetting, c.value);
    KrvLoggerAdapter logger(&host_);
    EXPECT_EQ(logger.getTraceLevel(), c.level) << (c.value ? c.value : "(absent)");
    EXPECT_EQ(logger.isTraceEnabled(), c.level != 0);
  }
  // The key is set to "3" first, so a level of 0 can only come from the withheld settings object
  // and not from a missing key.
  SubstituteHost::instance().settings().set(kTraceLevelSetting, "3");
  SubstituteHost::instance().withholdObject(plugin2::iface::kFactorySettings);
  KrvLoggerAdapter withoutSettings(&host_);
  EXPECT_EQ(withoutSettings.getTraceLevel(), 0);
  EXPECT_FALSE(withoutSettings.isTraceEnabled());
}

}  // namespace
}  // namespace olva::krv2
