// A whole validation of a payload (see ValidationFuzzInput.h): reading,
// formal check, rules and writing back never crash, hang or throw.

#include <cstddef>
#include <cstdint>

#include <xercesc/util/PlatformUtils.hpp>

#include "testkit/ValidationFuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  xercesc::XMLPlatformUtils::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  krv_fuzz::validate(data, size);
  return 0;
}
