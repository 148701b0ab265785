#include "host/api/PluginLoader.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>

#include "host/api/SystemErrorText.h"

namespace olva::subhost {
namespace {

std::string loadFailure(const std::string& path, const char* reason) {
  const std::string subject = "Das Plug-in '" + path + "' kann nicht geladen werden";
  const std::string systemText = reason != nullptr ? std::string(" (Meldung des Systems: ") + reason + ")" : "";
  // A name without a separator is searched for by the loader, not a path.
  if (path.find('/') == std::string::npos)
    return subject + systemText + ". Geben Sie mit --plugin den Pfad der Bibliothek an, etwa ./" + path + ".";
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    return subject + ": " + systemErrorText(errno) + ". Geben Sie mit --plugin den Pfad der Bibliothek (.so) an.";
  if (S_ISDIR(info.st_mode)) return subject + ": ist ein Verzeichnis. Geben Sie mit --plugin die Bibliothek (.so) an.";
  return subject + "; es ist keine ladbare Bibliothek für dieses System" + systemText + ".";
}

}  // namespace

// The library stays mapped until the process ends, as a host keeps its
// plug-ins: what a plug-in keeps for the process must not lose its code.
LoadedPlugin::LoadedPlugin(const std::string& path)
    : path_(path), handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {
  if (handle_ == nullptr) {
    throw PluginError(loadFailure(path, dlerror()));
  }
}

LoadedPlugin::~LoadedPlugin() { dlclose(handle_); }

void* LoadedPlugin::findSymbol(const std::string& name) const {
  dlerror();
  return dlsym(handle_, name.c_str());
}

void* LoadedPlugin::symbol(const std::string& name) const {
  void* address = findSymbol(name);
  if (address == nullptr)
    throw PluginError("Das Plug-in '" + path_ + "' exportiert '" + name +
                      "' nicht; ist es ein Plug-in für diesen Host?");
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
