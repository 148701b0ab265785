// The substitute host program: loads a plug-in the way the host library does
// and runs a transfer document through it.
#include <xercesc/util/PlatformUtils.hpp>

#include <exception>
#include <iostream>

#include "host/cli/Run.h"

namespace {

// The host initialises Xerces-C++ for its plug-ins.
class XercesSession {
 public:
  XercesSession() { xercesc::XMLPlatformUtils::Initialize(); }
  ~XercesSession() { xercesc::XMLPlatformUtils::Terminate(); }
  XercesSession(const XercesSession&) = delete;
  XercesSession& operator=(const XercesSession&) = delete;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace olva::subhost;
  Options options;
  try {
    options = parseOptions(argc, argv);
  } catch (const std::invalid_argument& e) {
    std::cerr << e.what() << '\n' << kUsage;
    return kExitUsage;
  }
  if (options.help) {
    std::cout << kUsage;
    return kExitOk;
  }
  try {
    XercesSession xerces;
    return run(options, std::cout);
  } catch (const std::exception& e) {
    std::cerr << "olva_subhost: " << e.what() << '\n';
    return kExitFailure;
  } catch (...) {
    std::cerr << "olva_subhost: unerwarteter Fehler\n";
    return kExitFailure;
  }
}
