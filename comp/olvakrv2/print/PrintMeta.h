#pragma once

#include <string>

#include "runtime/meta/IMetaContainer.h"
#include "runtime/meta/IMetaDatenartVZApp.h"
#include "runtime/meta/IMetaFeld.h"
#include "runtime/meta/MetaWertTypen.h"

// Typed reads of meta properties for the print support. A property that is
// absent, unknown to the entity or of another type reads as absent.
namespace olva::krv2::printmeta {

// The value of the key, or null.
template <class T>
const T* wert(const dravelrules_51_0::IMetaEntity& entity, const std::string& key) {
  try {
    return boost::any_cast<T>(&entity.getWert(key));
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Empty when absent.
std::string text(const dravelrules_51_0::IMetaEntity& entity, const std::string& key);
// Integer properties (held as int or long); false when absent.
bool integer(const dravelrules_51_0::IMetaEntity& entity, const std::string& key, int& value);

// The field of a path or unique name, or null (also when the meta data fail).
const dravelrules_51_0::IMetaFeld* feld(const dravelrules_51_0::IMetaDatenartVZApp& meta, const std::string& name);
// The container of a path, or null.
const dravelrules_51_0::IMetaContainer* container(const dravelrules_51_0::IMetaDatenartVZApp& meta,
                                                  const std::string& pfad);

}  // namespace olva::krv2::printmeta
