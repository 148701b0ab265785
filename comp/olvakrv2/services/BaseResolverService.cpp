/*
 * Looks up compressed schemas by name in two sources: a table of functions passed to one
 * constructor, and a map filled by registerSchemas. The function table is searched first, so it
 * wins when both know a name. Schema bytes are handed out as pointers and never copied, so the
 * registered data must stay alive as long as the service is used.
 */
#include "comp/olvakrv2/services/BaseResolverService.h"

namespace olva::krv2 {

namespace {

// Keeps a null pointer apart from an empty text, since building a std::string from null is not
// allowed.
std::optional<std::string> textOrNone(const char* text) {
  return text == nullptr ? std::nullopt : std::optional<std::string>(text);
}

// Leaves out untouched when there is no name.
bool copyName(const std::optional<std::string>& name, std::string& out) {
  if (!name) return false;
  out = *name;
  return true;
}

}  // namespace

BaseResolverService::BaseResolverService(plugin2::iface::IHostHandle* host, const char* mainSchemaName,
                                         const char* secondSchemaName, const char* versionLabel)
    : BasePluginService(host),
      mainSchemaName_(textOrNone(mainSchemaName)),
      secondSchemaName_(textOrNone(secondSchemaName)),
      versionLabel_(textOrNone(versionLabel)) {}

// The entries are copied, but the name pointers inside them are not, so the texts must outlive the
// service.
BaseResolverService::BaseResolverService(plugin2::iface::IHostHandle* host, const ResolverEntry* entries,
                                         std::size_t count)
    : BasePluginService(host), entries_(entries, entries + count) {}

bool BaseResolverService::getMainSchemaName(std::string& name) const { return copyName(mainSchemaName_, name); }

bool BaseResolverService::getSecondSchemaName(std::string& name) const { return copyName(secondSchemaName_, name); }

bool BaseResolverService::resolve(const std::string& name, const unsigned char*& data,
                                  std::uint32_t& uncompressedSize, std::uint32_t& compressedSize) const {
  // For an unknown name this is the only output written; data and compressedSize keep the caller's
  // values.
  uncompressedSize = 0;
  for (const ResolverEntry& entry : entries_) {
    // Entries with a null name are skipped, as comparing a std::string with null is undefined.
    if (entry.name != nullptr && name == entry.name) {
      data = entry.resolve(uncompressedSize, compressedSize);
      return true;
    }
  }
  const auto found = schemas_.find(name);
  if (found == schemas_.end()) return false;
  data = found->second.data;
  compressedSize = found->second.compressedSize;
  uncompressedSize = found->second.uncompressedSize;
  return true;
}

std::string BaseResolverService::getVersionLabel() const { return versionLabel_.value_or("NN"); }

void BaseResolverService::registerSchemas(const unsigned char* const* data, const char* const* names,
                                          const std::uint32_t* compressed, const std::uint32_t* uncompressed) {
  // Only the data table needs a closing null. The other three must hold a usable entry for each
  // index before it, and a name must not be null because it becomes a std::string key.
  for (std::size_t i = 0; data[i] != nullptr; ++i) {
    schemas_.emplace(names[i], Schema{data[i], compressed[i], uncompressed[i]});
  }
}

}  // namespace olva::krv2
