#include "runtime/meta/MetaEntity.h"

namespace dravelrules_51_0 {

namespace {
const char* const ANNOTATION_ANZAHL_FEHLER = "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 1 sein";
}

SchluesselNichtDefiniertException::SchluesselNichtDefiniertException(const std::string& key, const MetaEntity* entity)
    : std::runtime_error("Unbekannter Schluessel '" + key + "' beim Zugriff auf die Metadatenschnittstelle."),
      key_(key),
      entity_(entity) {}

const MetaWert& MetaEntity::leererWert() {
  static const MetaWert leer;
  return leer;
}

std::string MetaEntity::getName() const {
  static const std::string name = "MetaEntity";
  return name;
}

const MetaWert& MetaEntity::getWert(const std::string& key) const {
  // Only accepted keys are ever stored, so a stored key needs no check.
  auto it = values_.find(key);
  if (it != values_.end()) return it->second;
  checkKey(key);
  return leererWert();
}

void MetaEntity::setWert(const std::string& key, MetaWert value) {
  checkKey(key);
  values_[key] = std::move(value);
}

void MetaEntity::checkKey(const std::string& key) const {
  if (acceptedKeys_->count(key) == 0) throw SchluesselNichtDefiniertException(key, this);
}

const std::string& einzigerTextParameter(const MetaParameter& parameter, const char* anzahlFehler,
                                         const std::string& erwartet) {
  if (parameter.size() != 1) throw std::runtime_error(anzahlFehler);
  const std::string* text = boost::any_cast<std::string>(&parameter.front());
  if (text == nullptr) {
    throw std::runtime_error("Falscher Datentyp fuer Parameter (erwartet: std::string als " + erwartet + ").");
  }
  return *text;
}

MetaWert MetaEntity::getAnnotation(const std::string& key, const MetaParameter& parameter) const {
  const std::string& annotationKey = einzigerTextParameter(parameter, ANNOTATION_ANZAHL_FEHLER, "Annotation key");
  const AnnotationMap* annotationen = boost::any_cast<AnnotationMap>(&getWert(key));
  if (annotationen == nullptr) return MetaWert();
  auto it = annotationen->find(annotationKey);
  return it == annotationen->end() ? MetaWert() : MetaWert(it->second);
}

}  // namespace dravelrules_51_0
