#pragma once

#include <stdexcept>
#include <string>

#include "runtime/meta/IMetaEntity.h"

namespace dravelrules_51_0 {

// A key that the entity does not accept.
class SchluesselNichtDefiniertException : public std::runtime_error {
 public:
  SchluesselNichtDefiniertException(const std::string& key, const IMetaEntity* entity);
  const std::string& getKey() const { return key_; }
  const IMetaEntity* getEntity() const { return entity_; }

 private:
  std::string key_;
  const IMetaEntity* entity_;
};

// The answer for an accepted key without value.
const MetaWert& leererWert();

// Reads a parameter list of exactly one text; the runtime errors name what
// the text was expected to be (e.g. "Feldpfad").
const std::string& einzigerTextParameter(const MetaParameter& parameter, const char* anzahlFehler,
                                         const std::string& erwartet);

// The parameterised "Annotation": one text parameter, the annotation key; its
// value as text, or the empty value when the entity's annotations (its answer
// to "Annotation") have no such key.
MetaWert annotationAus(const MetaWert& annotationen, const MetaParameter& parameter);

}  // namespace dravelrules_51_0
