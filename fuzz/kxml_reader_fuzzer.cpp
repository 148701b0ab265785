// Feeds arbitrary bytes to the kXML reader (see KxmlFuzzInput.h). A read
// either succeeds or ends with the reader's documented errors.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <xercesc/util/PlatformUtils.hpp>

#include "testkit/KxmlFuzzInput.h"
#include "runtime/foundation/DravelRulesException.h"
#include "testkit/KxmlTargets.h"

using namespace dravelrules_51_0;

namespace {

// Wants every debug text, so the trace lines and the dump are built.
class Logger : public LoggerImpl {
 public:
  int getTraceLevel() override { return 1; }
  bool isInfoEnabled() override { return true; }
  bool isWarningEnabled() override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  xercesc::XMLPlatformUtils::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const KXMLReader reader = krv_fuzz::readerFor(data[0]);
  const std::string payload = krv_fuzz::payloadOf(data, size);
  krv_test::SteuerungsInformation control;
  krv_test::ListDaten values;
  krv_test::ListDaten aliases;
  krv_test::RabeDaten rabe;
  Logger logger;
  std::vector<XMLReadError> errors;
  try {
    reader.read(payload, XMLReadTargets{&control, &values, nullptr, &aliases, &rabe}, &logger, errors);
  } catch (const XMLException&) {
  } catch (const std::runtime_error&) {
    if (!payload.empty()) throw;  // only the empty payload is refused this way
  }
  return 0;
}
