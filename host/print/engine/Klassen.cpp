#include "host/print/engine/Klassen.h"

#include "host/print/Components.h"
#include "host/print/PrintElements.h"
#include "host/print/engine/HostKlassen.h"

namespace olva::print2::engine {

Klassen::Klassen(const ObjectFactory& plugin) : plugin_(plugin) { registriereHostKlassen(host_); }

BaseIntrusivePtr<BaseObject> Klassen::erzeuge(const std::string& name) const {
  auto objekt = plugin_.create(name);
  return objekt ? objekt : host_.create(name);
}

void Klassen::pruefe(const Seitenbeschreibung& seitenbeschreibung) const {
  for (const auto& [name, art] : seitenbeschreibung.klassen()) {
    const auto objekt = erzeuge(name);
    bool passt = false;
    const char* erwartet = "";
    switch (art) {
      case Klassenart::Renderer:
        passt = dynamic_cast<XMLConfigComponent*>(objekt.get()) != nullptr;
        erwartet = "eine Komponente";
        break;
      case Klassenart::Attendant:
        passt = dynamic_cast<IteratorAttendant*>(objekt.get()) != nullptr;
        erwartet = "ein IteratorAttendant";
        break;
      case Klassenart::Fixierung:
        passt = dynamic_cast<FormatFixationExternalClass*>(objekt.get()) != nullptr;
        erwartet = "eine Fixierungsklasse";
        break;
      case Klassenart::Bedingung:
        passt = dynamic_cast<FormatConditionalAssignmentPredicate*>(objekt.get()) != nullptr;
        erwartet = "eine Bedingung";
        break;
      case Klassenart::Druckelement:
        passt = dynamic_cast<XMLHaruBasePlaceable*>(objekt.get()) != nullptr;
        erwartet = "ein Druckelement";
        break;
    }
    if (!objekt) throw SeitenbeschreibungFehler("Die Klasse " + name + " ist nicht bekannt", __FILE__, __LINE__);
    if (!passt) throw SeitenbeschreibungFehler("Die Klasse " + name + " ist nicht " + erwartet, __FILE__, __LINE__);
  }
}

}  // namespace olva::print2::engine
