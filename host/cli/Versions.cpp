/*
 * Builds the --version lines as strings ending in a newline, so that callers can stream them
 * unchanged.
 */
#include "host/cli/Versions.h"

namespace olva::subhost {
namespace {

// The version of the host interface (host/iface) the substitute host implements.
constexpr const char* kHostInterfaceVersion = "39.2.0.0";

}  // namespace

std::string hostVersionLine() {
  return std::string("olva_subhost (Ersatz-Host): Host-Schnittstelle ") + kHostInterfaceVersion + '\n';
}

std::string pluginVersionLine(const std::string& path, const PluginRegistry& registry) {
  const auto& versions = registry.versions();
  // The name comes from the first registration. Without one, it is dropped together with its
  // space: "Plug-in (x.so): ".
  const std::string name = registry.registrations().empty() ? std::string() : registry.registrations()[0].pluginName;
  std::string line = "Plug-in " + (name.empty() ? std::string() : name + " ") + "(" + path + "): ";
  // Guards the three indices below; any other count is reported as no versions.
  if (versions.size() != 3) return line + "keine Versionen gemeldet\n";
  return line + "Produktversion " + versions[0] + "; Dateiversion " + versions[1] + "; Host-Schnittstelle " +
         versions[2] + '\n';
}

}  // namespace olva::subhost
