#pragma once

#include <memory>

#include "host/api/PluginLoader.h"
#include "host/api/PluginRegistry.h"
#include "host/cli/FormFields.h"

namespace olva::subhost {

// The form of the plug-in's data kind, read through the meta model of the
// validator the plug-in exports. Its factory is found by the data kind and
// year the plug-in registers ("Datenart", "Veranlagungszeitraum"). Null when
// the plug-in exports no such validator or its meta data cannot be had.
std::unique_ptr<FormFields> openPluginFormFields(const LoadedPlugin& plugin, const PluginRegistry& registry);

}  // namespace olva::subhost
