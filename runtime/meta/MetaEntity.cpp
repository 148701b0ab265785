/*
 * Shared helpers for the metadata entities: the error for unknown keys, the common empty value and
 * the reading of a single text parameter, on which the annotation lookup is built.
 */
#include "runtime/meta/MetaEntity.h"

namespace dravelrules_51_0 {

namespace {
const char* const ANNOTATION_ANZAHL_FEHLER = "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 1 sein";
}

SchluesselNichtDefiniertException::SchluesselNichtDefiniertException(const std::string& key, const IMetaEntity* entity)
    : std::runtime_error("Unbekannter Schluessel '" + key + "' beim Zugriff auf die Metadatenschnittstelle."),
      key_(key),
      entity_(entity) {}

const MetaWert& leererWert() {
  static const MetaWert leer;
  return leer;
}

const std::string& einzigerTextParameter(const MetaParameter& parameter, const char* anzahlFehler,
                                         const std::string& erwartet) {
  if (parameter.size() != 1) throw std::runtime_error(anzahlFehler);
  // The pointer form of any_cast gives null on another type, where the reference form would throw
  // its own error. A const char* does not count as text here.
  const std::string* text = boost::any_cast<std::string>(&parameter.front());
  if (text == nullptr) {
    throw std::runtime_error("Falscher Datentyp fuer Parameter (erwartet: std::string als " + erwartet + ").");
  }
  // Refers into the caller's parameter list and must not outlive it.
  return *text;
}

MetaWert annotationAus(const MetaWert& annotationen, const MetaParameter& parameter) {
  const std::string& annotationKey = einzigerTextParameter(parameter, ANNOTATION_ANZAHL_FEHLER, "Annotation key");
  const AnnotationMap* map = boost::any_cast<AnnotationMap>(&annotationen);
  // Covers entities without annotations, whose answer is empty.
  if (map == nullptr) return MetaWert();
  auto it = map->find(annotationKey);
  return it == map->end() ? MetaWert() : MetaWert(it->second);
}

}  // namespace dravelrules_51_0
