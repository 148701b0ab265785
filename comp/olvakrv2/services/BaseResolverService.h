#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "comp/olvakrv2/services/BasePluginService.h"
#include "host/iface/Services.h"

namespace olva::krv2 {

// Hands out the data kind's XML schemas by name as zlib streams with both
// sizes (service kind 7).
class BaseResolverService final : public BasePluginService<plugin2::iface::ISchemaResolverService> {
 public:
  // A schema given by a function that fills both sizes and answers the data.
  struct ResolverEntry {
    const char* name;
    const unsigned char* (*resolve)(std::uint32_t& uncompressedSize, std::uint32_t& compressedSize);
  };

  // Names and label may be null: none.
  BaseResolverService(plugin2::iface::IHostHandle* host, const char* mainSchemaName, const char* secondSchemaName,
                      const char* versionLabel);
  // No names; the entries are tried first, in table order.
  BaseResolverService(plugin2::iface::IHostHandle* host, const ResolverEntry* entries, std::size_t count);

  bool getMainSchemaName(std::string& name) const override;
  bool getSecondSchemaName(std::string& name) const override;
  // Exact, case-sensitive names; the uncompressed size is 0 for an unknown one.
  bool resolve(const std::string& name, const unsigned char*& data, std::uint32_t& uncompressedSize,
               std::uint32_t& compressedSize) const override;
  // "NN" without a label.
  std::string getVersionLabel() const override;
  std::string getDefaultText() const override { return std::string(); }

  // Parallel tables, read until the data table holds null; a name registered
  // before keeps its schema.
  void registerSchemas(const unsigned char* const* data, const char* const* names, const std::uint32_t* compressed,
                       const std::uint32_t* uncompressed);

 private:
  struct Schema {
    const unsigned char* data;
    std::uint32_t compressedSize;
    std::uint32_t uncompressedSize;
  };

  std::map<std::string, Schema> schemas_;
  std::vector<ResolverEntry> entries_;
  std::optional<std::string> mainSchemaName_;
  std::optional<std::string> secondSchemaName_;
  std::optional<std::string> versionLabel_;
};

}  // namespace olva::krv2
