/*
 * Announces the plugin to the host's registry: versions first, then one getter name per service,
 * all under the same plugin name and with information read once from the validator.
 */
#include "comp/olvakrv2/ustq71/PluginRegistration.h"

#include "comp/olvakrv2/ustq71/PluginInformation.h"
#include "util/Version.h"

namespace olva::ustq71 {
namespace iface = plugin2::iface;

bool registerPlugin(iface::IPluginRegistry& registry, const dravelrules_51_0::IKRValidator& validator) {
  registry.setVersions(kProductVersion, kFileVersion, util::hostInterfaceVersionText());
  iface::InformationMap information = pluginInformation(validator);
  registry.registerService(iface::kServiceSelectList, kSelectListGetter, PLUGIN_NAME, information);
  registry.registerService(iface::kServiceProcessingInfo, kProcessingInfoGetter, PLUGIN_NAME, information);
  registry.registerService(iface::kServiceSchemaResolver, kSchemaResolverGetter, PLUGIN_NAME, information);
  // Must stay below the first three registrations; moved up, the template entry would be passed
  // along with those services too.
  addDruckvorlageInformation(information);
  registry.registerService(iface::kServiceDataProcessing, kDataProcessingGetter, PLUGIN_NAME, information);
  return true;
}

}  // namespace olva::ustq71
