/*
 * Creates objects by class name from two factories and tests whether the classes a page
 * description names fit their use. The test makes one object per name and asks a table of type
 * checks, chosen by Klassenart, whether it has the expected base; the object is then dropped.
 */
#include "host/print/engine/Klassen.h"

#include <map>

#include "host/print/Components.h"
#include "host/print/PrintElements.h"
#include "host/print/engine/HostKlassen.h"

namespace olva::print2::engine {

Klassen::Klassen(const ObjectFactory& plugin) : plugin_(plugin) { registriereHostKlassen(host_); }

BaseIntrusivePtr<BaseObject> Klassen::erzeuge(const std::string& name) const {
  // A plug-in class hides a host class of the same name: the host factory is asked only when this
  // gives null.
  auto objekt = plugin_.create(name);
  return objekt ? objekt : host_.create(name);
}

namespace {

template <class T>
bool ist(const BaseObject* objekt) {
  return dynamic_cast<const T*>(objekt) != nullptr;
}

struct Art {
  bool (*passt)(const BaseObject*);
  const char* erwartet;
};

const Art& artDer(Klassenart art) {
  static const std::map<Klassenart, Art> arten{
      {Klassenart::Renderer, {ist<XMLConfigComponent>, "eine Komponente"}},
      {Klassenart::Attendant, {ist<IteratorAttendant>, "ein IteratorAttendant"}},
      {Klassenart::Fixierung, {ist<FormatFixationExternalClass>, "eine Fixierungsklasse"}},
      {Klassenart::Bedingung, {ist<FormatConditionalAssignmentPredicate>, "eine Bedingung"}},
      {Klassenart::Druckelement, {ist<XMLHaruBasePlaceable>, "ein Druckelement"}},
  };
  // A kind without a row above makes at() throw std::out_of_range, so a new Klassenart needs its
  // entry here.
  return arten.at(art);
}

}  // namespace

void Klassen::pruefe(const Seitenbeschreibung& seitenbeschreibung) const {
  for (const auto& [name, art] : seitenbeschreibung.klassen()) {
    const auto objekt = erzeuge(name);
    if (!objekt) throw SeitenbeschreibungFehler("Die Klasse " + name + " ist nicht bekannt", __FILE__, __LINE__);
    if (!artDer(art).passt(objekt.get())) {
      throw SeitenbeschreibungFehler("Die Klasse " + name + " ist nicht " + artDer(art).erwartet, __FILE__, __LINE__);
    }
  }
}

}  // namespace olva::print2::engine
