#include "comp/olvakrv2/print/PrintMeta.h"

#include "runtime/meta/MetaKeys.h"

namespace olva::krv2::printmeta {

using namespace dravelrules_51_0;

std::string text(const IMetaEntity& entity, const std::string& key) {
  const std::string* value = wert<std::string>(entity, key);
  return value == nullptr ? std::string() : *value;
}

bool integer(const IMetaEntity& entity, const std::string& key, int& value) {
  if (const int* i = wert<int>(entity, key)) {
    value = *i;
    return true;
  }
  if (const long* l = wert<long>(entity, key)) {
    value = static_cast<int>(*l);
    return true;
  }
  return false;
}

namespace {

template <class T>
const T* lookup(const IMetaDatenartVZApp& meta, const std::string& key, const std::string& parameter) {
  try {
    const MetaWert found = meta.getWertParams(key, {MetaWert(parameter)});
    const T* const* entity = boost::any_cast<const T*>(&found);
    return entity == nullptr ? nullptr : *entity;
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

const IMetaFeld* feld(const IMetaDatenartVZApp& meta, const std::string& name) {
  return lookup<IMetaFeld>(meta, KEY_MetaFeld, name);
}

const IMetaContainer* container(const IMetaDatenartVZApp& meta, const std::string& pfad) {
  return lookup<IMetaContainer>(meta, KEY_MetaContainer, pfad);
}

}  // namespace olva::krv2::printmeta
