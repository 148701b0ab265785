/*
 * Builds the key and text pairs that describe the plugin to the host, mostly from validator
 * properties. A property that is missing, refused, empty or of another type simply leaves its
 * entry out, so the map can be built whatever the validator knows.
 */
#include "comp/olvakrv2/ustq71/PluginInformation.h"

namespace olva::ustq71 {
namespace {

constexpr const char* kDruckvorlageName = "2022_q71.xml";
constexpr const char* kDruckvorlageVersion = "15.0";

// The property as a non-empty text; null otherwise (also for a key the
// validator refuses).
const std::string* textProperty(const boost::any& value) {
  // The result points into the given value, so the caller must keep that value alive while using
  // the text, as addText does with its local.
  const std::string* text = boost::any_cast<std::string>(&value);
  return text != nullptr && !text->empty() ? text : nullptr;
}

boost::any property(const dravelrules_51_0::IKRValidator& validator, const std::string& key) {
  try {
    return validator.getProperty(key);
  } catch (const std::exception&) {
    return boost::any();
  }
}

void addText(plugin2::iface::InformationMap& information, const std::string& key,
             const dravelrules_51_0::IKRValidator& validator, const std::string& propertyKey) {
  const boost::any value = property(validator, propertyKey);
  if (const std::string* text = textProperty(value)) information.emplace(key, *text);
}

}  // namespace

plugin2::iface::InformationMap pluginInformation(const dravelrules_51_0::IKRValidator& validator) {
  plugin2::iface::InformationMap information;
  addText(information, "Label-Information", validator, "Version");
  addText(information, "Branch-Information", validator, "BranchUrsprung");
  addText(information, "Datenart", validator, "Datenart");
  const boost::any vzBasiert = property(validator, "VZbasiert");
  // Without a bool here neither the tax year nor the application version is entered.
  if (const bool* basiert = boost::any_cast<bool>(&vzBasiert)) {
    if (*basiert) {
      addText(information, "Veranlagungszeitraum", validator, "VZ");
    } else {
      addText(information, "Version", validator, "AppVersion");
    }
  }
  information.emplace("KRV Runtime-Version", "51_0");
  return information;
}

void addDruckvorlageInformation(plugin2::iface::InformationMap& information) {
  // Yields "2022_q71.xml*15.0"; the assignment replaces an entry already present, unlike the
  // emplace calls above.
  information["Druckvorlage-Information"] = std::string(kDruckvorlageName) + "*" + kDruckvorlageVersion;
}

}  // namespace olva::ustq71
