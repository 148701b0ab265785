// Feeds arbitrary bytes to the XML query reader over a transfer-document
// query tree and reads every result back. Reading errors are recorded in the
// result set, never thrown.

#include <cstddef>
#include <cstdint>
#include <string>

#include <xercesc/util/PlatformUtils.hpp>

#include "fuzz/XmlQueryFuzzInput.h"

using namespace olva::util::xml;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  xercesc::XMLPlatformUtils::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const XmlQuery query = krv_fuzz::transferQuery();
  const XmlResultSet set =
      XmlResultSet::read(reinterpret_cast<const char*>(data), static_cast<std::int32_t>(size), query);
  krv_fuzz::readAll(set);
  return 0;
}
