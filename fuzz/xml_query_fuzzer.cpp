// Feeds arbitrary bytes to the XML query reader (see XmlQueryFuzzInput.h).
// Reading errors are recorded in the result sets, never thrown.

#include <cstddef>
#include <cstdint>
#include <string>

#include <xercesc/util/PlatformUtils.hpp>

#include "testkit/XmlQueryFuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  xercesc::XMLPlatformUtils::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krv_fuzz::exercise(reinterpret_cast<const char*>(data), static_cast<std::int32_t>(size));
  return 0;
}
