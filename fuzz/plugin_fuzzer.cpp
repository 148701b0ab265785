// The plug-in libtobrik_2022.so on a transfer document (see
// PluginFuzzInput.h), loaded and called as the substitute host does. No
// operation may crash, hang or leak, or end in an internal error where
// krv_fuzz::soundOutcome allows none.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <xercesc/util/PlatformUtils.hpp>

#include "testkit/PluginFuzzInput.h"
#include "host/api/PluginLoader.h"

namespace {

struct Plugin {
  olva::subhost::LoadedPlugin library{KRV_PLUGIN};
  std::unique_ptr<olva::plugin2::iface::IDravelDataProcessingService> service;
};

Plugin* plugin = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  xercesc::XMLPlatformUtils::Initialize();
  auto& host = olva::subhost::SubstituteHost::instance();
  // KRV_FUZZ_LOG names a file for the host's log when an input is looked into.
  const char* log = std::getenv("KRV_FUZZ_LOG");
  host.settings().setAssignment(std::string("host.log.datei=") + (log != nullptr ? log : "/dev/null"));
  host.applySettings();
  plugin = new Plugin;
  olva::subhost::PluginRegistry registry;
  if (!plugin->library.initialize(registry)) std::abort();
  const olva::subhost::Registration* registration = registry.find(olva::plugin2::iface::kServiceDataProcessing);
  if (registration == nullptr) std::abort();
  plugin->service = plugin->library.createService<olva::plugin2::iface::IDravelDataProcessingService>(registration->getterName);
  if (!plugin->service) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const krv_fuzz::PluginOutcome outcome = krv_fuzz::runTransfer(*plugin->service, data, size);
  if (!krv_fuzz::soundOutcome(outcome)) std::abort();
  return 0;
}
