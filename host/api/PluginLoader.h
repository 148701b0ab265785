#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/api/PluginRegistry.h"
#include "host/api/SubstituteHost.h"
#include "host/iface/Services.h"

namespace olva::subhost {

class PluginError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A plug-in library loaded with dlopen; released when destroyed (it stays
// mapped until the process ends), so every
// service it handed out must be destroyed before.
class LoadedPlugin {
 public:
  // Throws PluginError when the library cannot be loaded.
  explicit LoadedPlugin(const std::string& path);
  ~LoadedPlugin();
  LoadedPlugin(const LoadedPlugin&) = delete;
  LoadedPlugin& operator=(const LoadedPlugin&) = delete;

  // Calls the entry function; throws PluginError when the plug-in has none.
  bool initialize(PluginRegistry& registry);
  // The kinds from the plug-in's type list; throws PluginError without it.
  std::vector<int> types();

  // The address of an exported symbol, or null when the plug-in has none.
  void* findSymbol(const std::string& name) const;

  // Calls the getter of that name with a fresh host handle. The service owns
  // the handle. Throws PluginError when there is no such export.
  template <class Service>
  std::unique_ptr<Service> createService(const std::string& getterName) {
    const auto getter = reinterpret_cast<plugin2::iface::ServiceGetter<Service>>(symbol(getterName));
    return std::unique_ptr<Service>(getter(new HostHandle));
  }

 private:
  void* symbol(const std::string& name) const;

  std::string path_;
  void* handle_;
};

}  // namespace olva::subhost
