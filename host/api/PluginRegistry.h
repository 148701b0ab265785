/*
 * Keeps the versions and services a plug-in hands over through IPluginRegistry, for the host to
 * read through const accessors. LoadedPlugin::initialize passes the registry to the plug-in's
 * entry function, so reading makes sense only after that call.
 */
#pragma once

#include <string>
#include <vector>

#include "host/iface/Services.h"

namespace olva::subhost {

struct Registration {
  int kind;
  std::string getterName;
  std::string pluginName;
  plugin2::iface::InformationMap information;
};

// Records what a plug-in registers from its entry function.
class PluginRegistry final : public plugin2::iface::IPluginRegistry {
 public:
  void setVersions(const std::string& productVersion, const std::string& fileVersion,
                   const std::string& interfaceVersion) override;
  void registerService(int kind, const std::string& getterName, const std::string& pluginName,
                       const plugin2::iface::InformationMap& information) override;

  // Empty until setVersions is called, then product, file and interface version in this order.
  const std::vector<std::string>& versions() const { return versions_; }
  const std::vector<Registration>& registrations() const { return registrations_; }
  // The first registration of a kind, or null.
  const Registration* find(int kind) const;

 private:
  std::vector<std::string> versions_;
  // Growth can move the elements, so a pointer from find holds only until the next
  // registerService.
  std::vector<Registration> registrations_;
};

}  // namespace olva::subhost
