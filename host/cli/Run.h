#pragma once

#include <iosfwd>

#include "host/cli/DocumentCheck.h"
#include "host/cli/Options.h"

namespace olva::subhost {

// Applies the settings, loads the plug-in, and checks every transfer
// document given; without documents, shows what the plug-in registers and
// creates each registered service. Results go to out, the host's own
// warnings and errors to err, the JSON report of "--json -" to json.
// Answers the exit code.
int run(const Options& options, std::ostream& out, std::ostream& err, std::ostream& json);
inline int run(const Options& options, std::ostream& out, std::ostream& err) { return run(options, out, err, out); }

}  // namespace olva::subhost
