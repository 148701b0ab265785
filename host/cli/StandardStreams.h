#pragma once

#include "host/cli/Options.h"

namespace olva::subhost {

// Outputs named by the file or pipe standard output or standard error
// already write to ("--json /dev/stdout > bericht"): a second descriptor on
// that file would write over the text report at its own offset. The JSON
// report to standard output's file goes to standard output itself ("--json
// -", the text report then to standard error); any other such output is
// refused. Character devices (a terminal, /dev/null) are left alone.
// Throws std::invalid_argument with a message for the user.
void routeStandardStreams(Options& options);

}  // namespace olva::subhost
