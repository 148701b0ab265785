/*
 * Hands the embedded, compressed XML schemas to a resolver, which can then serve them by file
 * name. The factory function creates the resolver with the main schema's name and registers the
 * schemas before anyone else sees it.
 */
#include "comp/olvakrv2/ustq71/UStQ71Schemas.h"

#include <cstdint>

#include "embedded/schema_dravel11_q71_2022_extern.h"
#include "embedded/schema_q71_2022.h"
#include "embedded/schema_q71_2022_nutzdaten.h"

namespace olva::ustq71 {
namespace {

namespace e = krv_embedded;

// Sizes are those of the carried data, computed when it was embedded.
std::uint32_t size32(std::size_t size) { return static_cast<std::uint32_t>(size); }

}  // namespace

void registerSchemas(krv2::BaseResolverService& resolver) {
  // The four lists belong together by position. A new schema needs an entry at the same place in
  // each of them, and before the null pointer here, which only this list carries.
  const unsigned char* const data[] = {e::schema_q71_2022_nutzdaten, e::schema_dravel11_q71_2022_extern,
                                       e::schema_q71_2022, nullptr};
  // The second name must stay equal to kMainSchemaName, under which the resolver is created.
  const char* const names[] = {"Q71-2022-Nutzdaten.xsd", "dravel11_Q71_2022_extern.xsd", "Q71-2022.xsd"};
  const std::uint32_t compressed[] = {size32(e::schema_q71_2022_nutzdaten_size),
                                      size32(e::schema_dravel11_q71_2022_extern_size),
                                      size32(e::schema_q71_2022_size)};
  const std::uint32_t uncompressed[] = {size32(e::schema_q71_2022_nutzdaten_raw_size),
                                        size32(e::schema_dravel11_q71_2022_extern_raw_size),
                                        size32(e::schema_q71_2022_raw_size)};
  resolver.registerSchemas(data, names, compressed, uncompressed);
}

std::unique_ptr<krv2::BaseResolverService> createSchemaResolver(plugin2::iface::IHostHandle* host) {
  auto resolver = std::make_unique<krv2::BaseResolverService>(host, kMainSchemaName, nullptr, kSchemaVersionLabel);
  registerSchemas(*resolver);
  return resolver;
}

}  // namespace olva::ustq71
