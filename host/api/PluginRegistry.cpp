/*
 * Copies what a plug-in reports about itself into vectors, so that nothing depends on the caller's
 * strings afterwards; look-up is a linear scan in registration order.
 */
#include "host/api/PluginRegistry.h"

namespace olva::subhost {

void PluginRegistry::setVersions(const std::string& productVersion, const std::string& fileVersion,
                                 const std::string& interfaceVersion) {
  // A repeated call replaces all three texts.
  versions_ = {productVersion, fileVersion, interfaceVersion};
}

void PluginRegistry::registerService(int kind, const std::string& getterName, const std::string& pluginName,
                                     const plugin2::iface::InformationMap& information) {
  // A kind registered twice is kept twice; find answers the earlier one.
  registrations_.push_back({kind, getterName, pluginName, information});
}

const Registration* PluginRegistry::find(int kind) const {
  for (const Registration& r : registrations_)
    if (r.kind == kind) return &r;
  return nullptr;
}

}  // namespace olva::subhost
