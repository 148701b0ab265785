#pragma once

#include <string>

namespace olva::subhost {

// A short German description of a system error number ("keine Berechtigung").
std::string systemErrorText(int errorNumber);

}  // namespace olva::subhost
