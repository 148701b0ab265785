// Every seed of the plug-in fuzz target and every input it once found runs
// through the plug-in's read, process and write without an internal error
// where none may be.

#include <gtest/gtest.h>

#include "testkit/PluginFuzzInput.h"
#include "host/api/PluginLoader.h"
#include "tests/fixtures/FuzzInputs.h"
#include "tests/fixtures/SubstituteHostTest.h"
#include "tests/fixtures/XercesEnvironment.h"

namespace {

using namespace olva::subhost;
namespace iface = olva::plugin2::iface;

class PluginFuzzInputs : public SubstituteHostTest {};

TEST_F(PluginFuzzInputs, RunWithoutInternalErrors) {
  LoadedPlugin plugin(KRV_PLUGIN);
  PluginRegistry registry;
  ASSERT_TRUE(plugin.initialize(registry));
  const Registration* registration = registry.find(iface::kServiceDataProcessing);
  ASSERT_NE(registration, nullptr);
  auto service = plugin.createService<iface::IDravelDataProcessingService>(registration->getterName);
  ASSERT_TRUE(service);

  const auto files = krv_test::fuzzInputs("plugin");
  ASSERT_FALSE(files.empty());
  int written = 0;
  for (const auto& file : files) {
    const std::vector<std::uint8_t> bytes = krv_test::fileBytes(file);
    const krv_fuzz::PluginOutcome outcome = krv_fuzz::runTransfer(*service, bytes.data(), bytes.size());
    EXPECT_TRUE(krv_fuzz::soundOutcome(outcome))
        << file << ": " << outcome.read << " " << outcome.processed << " " << outcome.written;
    written += outcome.written == 0 ? 1 : 0;
  }
  EXPECT_GT(written, 0);
}

}  // namespace
