// The substitute host program: loads a plug-in the way the host library does
// and runs transfer documents through it.
#include <exception>
#include <iostream>
#include <xercesc/util/PlatformUtils.hpp>

#include "host/cli/ErrorTexts.h"
#include "host/cli/Run.h"
#include "host/cli/StandardStreams.h"
#include "host/cli/Versions.h"

namespace {

// The host initialises Xerces-C++ for its plug-ins.
class XercesSession {
 public:
  XercesSession() { xercesc::XMLPlatformUtils::Initialize(); }
  ~XercesSession() { xercesc::XMLPlatformUtils::Terminate(); }
  XercesSession(const XercesSession&) = delete;
  XercesSession& operator=(const XercesSession&) = delete;
};

// The results must reach their reader completely, like every other output.
int checkedOutput(int exitCode) {
  std::cout.flush();
  if (std::cout) return exitCode;
  std::cerr << "olva_subhost: Die Ergebnisse konnten nicht vollständig auf die Standardausgabe geschrieben werden.\n";
  return olva::subhost::kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace olva::subhost;
  Options options;
  try {
    options = parseOptions(argc, argv);
    routeStandardStreams(options);
  } catch (const std::invalid_argument& e) {
    std::cerr << "olva_subhost: " << e.what() << ".\nAlle Optionen nennt olva_subhost --help.\n";
    return kExitUsage;
  }
  if (options.help) {
    std::cout << usage();
    return checkedOutput(kExitOk);
  }
  if (options.version) {
    std::cout << hostVersionLine();
    if (options.plugin.empty()) return checkedOutput(kExitOk);
  }
  // With the JSON report on standard output, the text report goes to standard error.
  std::ostream& report = options.jsonReport == kStandardOutput ? std::cerr : std::cout;
  int exitCode = kExitFailure;
  try {
    XercesSession xerces;
    exitCode = run(options, report, std::cerr, std::cout);
  } catch (const std::exception& e) {
    std::cerr << "olva_subhost: " << germanText(e) << '\n';
  } catch (...) {
    std::cerr << "olva_subhost: unerwarteter Fehler ohne Beschreibung\n";
  }
  return checkedOutput(exitCode);
}
