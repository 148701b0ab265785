#include <gtest/gtest.h>

#include <xercesc/util/PlatformUtils.hpp>

namespace {

// The host initialises the parser; the tests do it themselves.
class XercesEnvironment : public testing::Environment {
 public:
  void SetUp() override { xercesc::XMLPlatformUtils::Initialize(); }
  void TearDown() override { xercesc::XMLPlatformUtils::Terminate(); }
};

const testing::Environment* const xercesEnvironment = testing::AddGlobalTestEnvironment(new XercesEnvironment);

}  // namespace
