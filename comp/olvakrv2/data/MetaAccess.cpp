/*
 * Reads fields, containers and text properties from meta data, through the typed model where there
 * is one and otherwise through generic values that are cast.
 */
#include "comp/olvakrv2/data/MetaAccess.h"

#include "runtime/meta/MetaDatenartVZApp.h"

namespace olva::krv2 {
namespace rt = dravelrules_51_0;

namespace {

template <class Entity>
const Entity* entityOf(const rt::MetaWert& wert) {
  // An empty value means not found and gives null; a value of another type throws
  // boost::bad_any_cast.
  return wert.empty() ? nullptr : boost::any_cast<const Entity*>(wert);
}

}  // namespace

const rt::IMetaFeld* metaFeld(const rt::IMetaDatenartVZApp& meta, const std::string& nameOderPfad) {
  if (const rt::MetaDatenartVZApp* model = meta.getTypedModel()) return model->getFeldByNameOderPfad(nameOderPfad);
  return entityOf<rt::IMetaFeld>(meta.getWertParams(rt::KEY_MetaFeld, {rt::MetaWert(nameOderPfad)}));
}

const rt::IMetaContainer* metaContainer(const rt::IMetaDatenartVZApp& meta, const std::string& pfad) {
  if (const rt::MetaDatenartVZApp* model = meta.getTypedModel()) return model->getContainerByPfad(pfad);
  return entityOf<rt::IMetaContainer>(meta.getWertParams(rt::KEY_MetaContainer, {rt::MetaWert(pfad)}));
}

const std::string& metaText(const rt::IMetaEntity& entity, const std::string& key) {
  // The reference points into the entity's own value, so it must not outlive that value.
  return boost::any_cast<const std::string&>(entity.getWert(key));
}

const std::string* metaTextOrNull(const rt::IMetaEntity& entity, const std::string& key) {
  // Casting the address gives null on a mismatch instead of throwing.
  return boost::any_cast<std::string>(&entity.getWert(key));
}

}  // namespace olva::krv2
