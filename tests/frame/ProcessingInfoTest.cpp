/*
 * Covers the pairs of key and value that describe how the plug-in processes data, and the two
 * classes that answer from them. DataProcessingInfo searches a given list and falls back to
 * defaults, while ProcessingInfoService is filled pair by pair and then asked. In both, the first
 * value given for a key wins.
 */
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>

#include "comp/olvakrv2/services/DataProcessingInfo.h"
#include "comp/olvakrv2/services/ProcessingInfoService.h"

namespace olva::krv2 {
namespace {

// A handle that tells when the service destroyed it.
class WatchedHandle final : public plugin2::iface::IHostHandle {
 public:
  explicit WatchedHandle(bool& destroyed) : destroyed_(destroyed) {}
  ~WatchedHandle() override { destroyed_ = true; }

 private:
  // Refers to a flag of the test, which must outlive the handle because the destructor writes to
  // it.
  bool& destroyed_;
};

TEST(ProcessingInfo, PluginListStartsWithBetaAndHasNoBlockOrReceiverKeys) {
  ASSERT_EQ(PROCESSING_INFO_LIST.size(), 10u);
  EXPECT_EQ(PROCESSING_INFO_LIST.front(), (std::pair<std::string, std::string>{"isBetaVersion", "false"}));
  EXPECT_EQ(PROCESSING_INFO_LIST.back(), (std::pair<std::string, std::string>{"validateXmlFull", "true"}));
  const DataProcessingInfo info(PROCESSING_INFO_LIST);
  // Both values are defaults, since the list has neither key: one block, and receiver 'F'.
  EXPECT_EQ(info.getMaxNutzdatenbloecke(), 1);
  EXPECT_EQ(info.getValidReceiver(), 'F');
}

TEST(ProcessingInfo, GivenBetaPairIsReplacedByTheFixedOne) {
  // The given pair is dropped and not merely outranked: three pairs go in and three come out, with
  // the fixed one in front and the others in their old order.
  const auto list = buildProcessingInfoList({{"a", "1"}, {"isBetaVersion", "true"}, {"b", "2"}});
  EXPECT_EQ(list, (ProcessingInfoList{{"isBetaVersion", "false"}, {"a", "1"}, {"b", "2"}}));
}

TEST(ProcessingInfo, LookupsTakeTheFirstPairOfAKey) {
  const DataProcessingInfo info({{"allowMultipleData", "5"},
                                 {"allowMultipleData", "7"},
                                 {"validReceiver", "L"},
                                 {"validReceiver", "C"},
                                 {"leer", ""},
                                 {"minus", "-3"}});
  EXPECT_EQ(info.getMaxNutzdatenbloecke(), 5);
  EXPECT_EQ(info.getValidReceiver(), 'L');
  const struct {
    const char* key;
    int value;
    // An empty text, "-3" and "L" all count as not found and give 0 without an exception. The
    // typed query below is stricter and throws on "zwei".
    bool found;
  } cases[] = {{"allowMultipleData", 5, true}, {"fehlt", 0, false}, {"leer", 0, false}, {"minus", 0, false},
               {"validReceiver", 0, false}};
  for (const auto& c : cases) {
    // Starts as the opposite of what is expected, so a call that leaves it untouched is noticed.
    bool found = !c.found;
    EXPECT_EQ(info.getIntValue(c.key, found), c.value) << c.key;
    EXPECT_EQ(found, c.found) << c.key;
  }
  EXPECT_EQ(DataProcessingInfo(ProcessingInfoList{{"validReceiver", ""}}).getValidReceiver(), 'F');
  EXPECT_THROW(DataProcessingInfo(ProcessingInfoList{{"allowMultipleData", "zwei"}}).getMaxNutzdatenbloecke(), boost::bad_lexical_cast);
}

TEST(ProcessingInfo, ServiceKeepsTheFirstValueAndDestroysItsHandle) {
  bool destroyed = false;
  {
    // The service takes over the raw pointer and deletes the handle when this block ends.
    ProcessingInfoService service(new WatchedHandle(destroyed));
    for (const auto& [key, value] : PROCESSING_INFO_LIST) service.setValue(key, value);
    // A failed lookup must leave the caller's text as it was.
    std::string value = "unberuehrt";
    EXPECT_FALSE(service.getValue("allowMultipleData", value));
    EXPECT_EQ(value, "unberuehrt");
    // Has no effect: the list has already set this key to "true", and that value stays.
    service.setValue("allowPrinting", "false");
    ASSERT_TRUE(service.getValue("allowPrinting", value));
    EXPECT_EQ(value, "true");
    ASSERT_TRUE(service.getValue("allowFirstPagePrinting", value));
    EXPECT_EQ(value, "false");
    service.setValue("neu", "1");
    ASSERT_TRUE(service.getValue("neu", value));
    EXPECT_EQ(value, "1");
    EXPECT_NE(service.getHost(), nullptr);
    EXPECT_FALSE(destroyed);
  }
  EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace olva::krv2
