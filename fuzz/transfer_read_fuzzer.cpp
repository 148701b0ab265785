// The frame's reading of a transfer document (see TransferReadFuzzInput.h):
// reading the payloads in the pass over the document must give what reading
// each payload copied out on its own gives.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <xercesc/util/PlatformUtils.hpp>

#include "testkit/TransferReadFuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  xercesc::XMLPlatformUtils::Initialize();
  auto& host = olva::subhost::SubstituteHost::instance();
  host.settings().setAssignment("host.log.datei=/dev/null");
  host.applySettings();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string difference = krv_fuzz::singlePassDifference(data, size);
  if (difference.empty()) return 0;
  std::fprintf(stderr, "%s\n", difference.c_str());
  std::abort();
}
