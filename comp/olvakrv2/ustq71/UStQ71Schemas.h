#pragma once

#include <memory>

#include "comp/olvakrv2/services/BaseResolverService.h"

namespace olva::ustq71 {

inline constexpr const char* kMainSchemaName = "dravel11_Q71_2022_extern.xsd";
inline constexpr const char* kSchemaVersionLabel = "USt (15.0-41.4-1)";

// Registers the three carried schemas of the data kind.
void registerSchemas(krv2::BaseResolverService& resolver);

// The resolver of this plug-in over the host handle, with its schemas.
std::unique_ptr<krv2::BaseResolverService> createSchemaResolver(plugin2::iface::IHostHandle* host);

}  // namespace olva::ustq71
