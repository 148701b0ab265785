#pragma once

#include <iosfwd>

#include "host/cli/Options.h"

namespace olva::subhost {

// Exit codes of the program.
enum ExitCode : int { kExitOk = 0, kExitFindings = 1, kExitFailure = 2, kExitUsage = 64 };

// Loads the plug-in, shows what it registers, creates each registered
// service, and checks the transfer document when one is given.
int run(const Options& options, std::ostream& out);

}  // namespace olva::subhost
