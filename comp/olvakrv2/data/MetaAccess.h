#pragma once

#include <string>

#include "runtime/meta/IMetaContainer.h"
#include "runtime/meta/IMetaDatenartVZApp.h"
#include "runtime/meta/IMetaFeld.h"
#include "runtime/meta/MetaKeys.h"

namespace olva::krv2 {

// The field of that unique name or path; null when the meta data know none.
// Errors of the meta data pass.
const dravelrules_51_0::IMetaFeld* metaFeld(const dravelrules_51_0::IMetaDatenartVZApp& meta,
                                            const std::string& nameOderPfad);
// The container of that path; null when there is none.
const dravelrules_51_0::IMetaContainer* metaContainer(const dravelrules_51_0::IMetaDatenartVZApp& meta,
                                                      const std::string& pfad);

// A text property; boost::bad_any_cast when it is missing or no text.
const std::string& metaText(const dravelrules_51_0::IMetaEntity& entity, const std::string& key);
// A text property, or null when it is missing or no text.
const std::string* metaTextOrNull(const dravelrules_51_0::IMetaEntity& entity, const std::string& key);

// A list property held by value or through a pointer; null when it is
// missing or of another type.
template <class List>
const List* metaListOrNull(const dravelrules_51_0::IMetaEntity& entity, const std::string& key) {
  const dravelrules_51_0::MetaWert& wert = entity.getWert(key);
  if (const List* list = boost::any_cast<List>(&wert)) return list;
  if (const List* const* list = boost::any_cast<const List*>(&wert)) return *list;
  return nullptr;
}

// True when the entity carries the annotation.
template <class Entity>
bool hasAnnotation(const Entity& entity, const std::string& name) {
  return !entity.getWertParams(dravelrules_51_0::KEY_Annotation, {dravelrules_51_0::MetaWert(name)}).empty();
}

}  // namespace olva::krv2
