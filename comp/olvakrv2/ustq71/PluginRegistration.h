#pragma once

#include "host/iface/Services.h"
#include "runtime/execution/IKRValidator.h"

namespace olva::ustq71 {

inline constexpr const char* PLUGIN_NAME = "USt_2022";
inline constexpr const char* kSelectListGetter = "olva_plugin_get_selectlistservice_ust_q71";
inline constexpr const char* kProcessingInfoGetter = "olva_plugin_get_processinginformation_service_ust_q71";
inline constexpr const char* kSchemaResolverGetter = "olva_plugin_get_schema_resolver_service_ust_q71";
inline constexpr const char* kDataProcessingGetter = "olva_plugin_get_dataprocessing_service_ust_q71";
inline constexpr const char* kProductVersion = "41, 4, 2, 0";
inline constexpr const char* kFileVersion = "2025, 41, 4, 2";

// Announces the versions and registers the four services over the validator:
// select list, processing information, schema resolver, then the data
// processing with the print template's information.
bool registerPlugin(plugin2::iface::IPluginRegistry& registry, const dravelrules_51_0::IKRValidator& validator);

}  // namespace olva::ustq71
