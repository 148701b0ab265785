#pragma once

#include <set>
#include <stdexcept>
#include <string>

#include "runtime/meta/IMetaEntity.h"
#include "runtime/meta/TextMap.h"

namespace dravelrules_51_0 {

class MetaEntity;

// A key that the entity does not accept.
class SchluesselNichtDefiniertException : public std::runtime_error {
 public:
  SchluesselNichtDefiniertException(const std::string& key, const MetaEntity* entity);
  const std::string& getKey() const { return key_; }
  const MetaEntity* getEntity() const { return entity_; }

 private:
  std::string key_;
  const MetaEntity* entity_;
};

// The property bag embedded by every meta object. The accepted keys are a
// set shared by all entities of one kind and must outlive the bag.
class MetaEntity : public IMetaEntity {
 public:
  explicit MetaEntity(const std::set<std::string>& acceptedKeys) : acceptedKeys_(&acceptedKeys) {}

  const std::set<std::string>& getAttributes() const override { return *acceptedKeys_; }
  std::string getName() const override;
  const MetaWert& getWert(const std::string& key) const override;

  void setWert(const std::string& key, MetaWert value);
  void checkKey(const std::string& key) const;

  // The parameterised "Annotation": one text parameter, the annotation key;
  // its value as text, or the empty value when the entity has no such
  // annotation.
  MetaWert getAnnotation(const std::string& key, const MetaParameter& parameter) const;

  // The answer for an accepted key without value.
  static const MetaWert& leererWert();

 private:
  const std::set<std::string>* acceptedKeys_;
  TextMap<MetaWert> values_;
};

// Reads a parameter list of exactly one text; the runtime errors name what
// the text was expected to be (e.g. "Feldpfad").
const std::string& einzigerTextParameter(const MetaParameter& parameter, const char* anzahlFehler,
                                         const std::string& erwartet);

}  // namespace dravelrules_51_0
