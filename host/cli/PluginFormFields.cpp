/*
 * Answers questions about a form from the meta model of a validator that the plug-in creates.
 * Opening checks the registered data kind and year, resolves the two exported functions and
 * fetches the meta data; each failure on the way gives null. The resulting object owns the
 * validator and releases it when destroyed. Its queries look up an entity by name and turn a
 * missing entity, a value of another type or a standard exception into an empty or false answer.
 */
#include "host/cli/PluginFormFields.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "host/cli/ValidatorExports.h"
#include "runtime/meta/IMetaContainer.h"
#include "runtime/meta/IMetaFeld.h"
#include "runtime/meta/MetaKeys.h"

namespace olva::subhost {
namespace {

namespace rt = dravelrules_51_0;

// The first registration that has the key wins. The result points into the registry and is valid
// only as long as that entry is.
const std::string* information(const PluginRegistry& registry, const std::string& key) {
  for (const Registration& r : registry.registrations()) {
    const auto it = r.information.find(key);
    if (it != r.information.end()) return &it->second;
  }
  return nullptr;
}

class MetaFormFields final : public FormFields {
 public:
  MetaFormFields(const Validator* validator, ReleaseKRValidator release, const rt::IMetaDatenartVZApp& meta)
      : validator_(validator), release_(release), meta_(meta) {}
  ~MetaFormFields() override { release_(validator_); }
  // A copy would release the same validator a second time.
  MetaFormFields(const MetaFormFields&) = delete;
  MetaFormFields& operator=(const MetaFormFields&) = delete;

  std::string zeile(const std::string& pfad) const override {
    const std::string zeile = text(feld(pfad), rt::KEY_VordruckZeilennummer);
    // Line number "0" counts as no line number, so callers see an empty text for it.
    return zeile == "0" ? std::string() : zeile;
  }

  std::string kennzahl(const std::string& pfad, const std::vector<int>& indizes) const override {
    const rt::IMetaFeld* meta = feld(pfad);
    if (meta == nullptr) return {};
    try {
      return meta->getKennzahl(indizes, "");
    } catch (const std::exception&) {
      return {};
    }
  }

  std::string pfadZumNamen(const std::string& name) const override { return text(feld(name), rt::KEY_PfadName); }

  bool istGruppe(const std::string& pfad) const override { return container(pfad) != nullptr; }

  bool istWiederholbar(const std::string& pfad) const override {
    const rt::IMetaContainer* meta = container(pfad);
    if (meta == nullptr) return false;
    try {
      // The pointer form of any_cast gives null instead of throwing when the type differs. It
      // wants exactly long: a stored int would also count as not repeatable.
      const long* maxIndex = boost::any_cast<long>(&meta->getWert(rt::KEY_MaxIndex));
      return maxIndex != nullptr && *maxIndex > 1;
    } catch (const std::exception&) {
      return false;
    }
  }

 private:
  template <class Entity>
  const Entity* lookup(const std::string& key, const std::string& name) const {
    try {
      const rt::MetaWert wert = meta_.getWertParams(key, {rt::MetaWert(name)});
      // The stored type must be exactly a pointer to const Entity. The pointer itself is copied
      // out on return, as wert ends with this block.
      const Entity* const* entity = boost::any_cast<const Entity*>(&wert);
      return entity != nullptr ? *entity : nullptr;
    } catch (const std::exception&) {
      return nullptr;
    }
  }
  const rt::IMetaFeld* feld(const std::string& name) const { return lookup<rt::IMetaFeld>(rt::KEY_MetaFeld, name); }
  const rt::IMetaContainer* container(const std::string& pfad) const {
    return lookup<rt::IMetaContainer>(rt::KEY_MetaContainer, pfad);
  }
  static std::string text(const rt::IMetaEntity* entity, const std::string& key) {
    if (entity == nullptr) return {};
    try {
      const std::string* value = boost::any_cast<std::string>(&entity->getWert(key));
      return value != nullptr ? *value : std::string();
    } catch (const std::exception&) {
      return {};
    }
  }

  const Validator* validator_;
  ReleaseKRValidator release_;
  const rt::IMetaDatenartVZApp& meta_;
};

}  // namespace

std::unique_ptr<FormFields> openPluginFormFields(const LoadedPlugin& plugin, const PluginRegistry& registry) {
  const std::string* datenart = information(registry, "Datenart");
  const std::string* jahr = information(registry, "Veranlagungszeitraum");
  if (datenart == nullptr || jahr == nullptr) return nullptr;
  // Data kind "Abc" and year "2020" give "olva_abc_2020" after lowering.
  std::string space = "olva_" + *datenart + "_" + *jahr;
  // Taking unsigned char matters, since tolower is undefined for negative values other than EOF.
  std::transform(space.begin(), space.end(), space.begin(), [](unsigned char c) { return std::tolower(c); });
  if (space != kValidatorNamespace) return nullptr;
  const auto create = reinterpret_cast<ErzeugeKRValidator>(plugin.findSymbol(kErzeugeKRValidatorSymbol));
  const auto release = reinterpret_cast<ReleaseKRValidator>(plugin.findSymbol(kReleaseKRValidatorSymbol));
  if (create == nullptr || release == nullptr) return nullptr;
  const Validator* validator = create();
  if (validator == nullptr) return nullptr;
  try {
    // Called through the interface: the host has no part of the validator's implementation.
    // getMetaDatenartVZApp is not const, though it changes nothing one can see.
    rt::IKRValidator* const interface = const_cast<Validator*>(validator);
    // From here the new object owns the validator, so the release below is reached only when there
    // is no meta data or an exception was thrown.
    if (const rt::IMetaDatenartVZApp* meta = interface->getMetaDatenartVZApp())
      return std::make_unique<MetaFormFields>(validator, release, *meta);
  } catch (const std::exception&) {
  }
  release(validator);
  return nullptr;
}

}  // namespace olva::subhost
