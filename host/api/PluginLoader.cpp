#include "host/api/PluginLoader.h"

#include <dlfcn.h>

namespace olva::subhost {

// The library stays mapped until the process ends, as a host keeps its
// plug-ins: what a plug-in keeps for the process must not lose its code.
LoadedPlugin::LoadedPlugin(const std::string& path)
    : path_(path), handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {
  if (handle_ == nullptr) {
    const char* reason = dlerror();
    throw PluginError("Plug-in kann nicht geladen werden: " + path + (reason ? std::string(": ") + reason : ""));
  }
}

LoadedPlugin::~LoadedPlugin() { dlclose(handle_); }

void* LoadedPlugin::symbol(const std::string& name) const {
  dlerror();
  void* address = dlsym(handle_, name.c_str());
  if (address == nullptr) throw PluginError("Plug-in " + path_ + " exportiert " + name + " nicht");
  return address;
}

bool LoadedPlugin::initialize(PluginRegistry& registry) {
  const auto entry = reinterpret_cast<plugin2::iface::InitializeEntry>(symbol(plugin2::iface::kInitializeEntryName));
  return entry(&registry);
}

std::vector<int> LoadedPlugin::types() {
  const auto entry = reinterpret_cast<plugin2::iface::GetTypesEntry>(symbol(plugin2::iface::kGetTypesEntryName));
  std::vector<int> kinds;
  entry(&kinds);
  return kinds;
}

}  // namespace olva::subhost
