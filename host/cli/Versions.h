#pragma once

#include <string>

#include "host/api/PluginRegistry.h"

namespace olva::subhost {

// What --version prints: the substitute host's line, and the versions the
// plug-in registered, each labelled.
std::string hostVersionLine();
std::string pluginVersionLine(const std::string& path, const PluginRegistry& registry);

}  // namespace olva::subhost
