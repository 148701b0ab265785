/*
 * Turns failed or throwing meta data lookups into empty, false or null results, so that print code
 * can test a value instead of catching exceptions.
 */
#include "comp/olvakrv2/print/PrintMeta.h"

#include "comp/olvakrv2/data/MetaAccess.h"
#include "runtime/meta/MetaKeys.h"

namespace olva::krv2::printmeta {

using namespace dravelrules_51_0;

std::string text(const IMetaEntity& entity, const std::string& key) {
  const std::string* value = wert<std::string>(entity, key);
  return value == nullptr ? std::string() : *value;
}

bool integer(const IMetaEntity& entity, const std::string& key, int& value) {
  // The stored type must match exactly, so int and long are tried in turn. On false, value keeps
  // what the caller put in.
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

const IMetaFeld* feld(const IMetaDatenartVZApp& meta, const std::string& name) {
  try {
    return metaFeld(meta, name);
  } catch (const std::exception&) {
    return nullptr;
  }
}

const IMetaContainer* container(const IMetaDatenartVZApp& meta, const std::string& pfad) {
  try {
    return metaContainer(meta, pfad);
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace olva::krv2::printmeta
