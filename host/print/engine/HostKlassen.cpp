/*
 * Makes the host's classes available to the object factory by name. Each registration pairs a text
 * with a small allocator that builds one concrete type, so the factory can create objects without
 * knowing their classes.
 */
#include "host/print/engine/HostKlassen.h"

#include "host/print/engine/HostBedingungen.h"
#include "host/print/engine/HostElemente.h"

namespace olva::print2::engine {

namespace {

// One allocator type arises per registered class; T needs a constructor without arguments and must
// derive from BaseObject.
template <class T>
class HostAllocator : public ObjectAllocatorBase {
 public:
  // A fresh object on each call, handed out as a raw pointer that the caller has to take charge
  // of.
  BaseObject* createInstance() const override { return new T(); }
};

template <class T>
void registriere(ObjectFactory& factory, const char* name) {
  // Ownership of the allocator moves to the factory.
  factory.registerClass(name, std::make_unique<HostAllocator<T>>());
}

}  // namespace

// The text, not the C++ type, is the lookup key, so renaming a class must not change it unless the
// names used for lookup change too. For print elements it equals the name their constructor passes
// to XMLHaruElement.
void registriereHostKlassen(ObjectFactory& factory) {
  registriere<FormatTemplateRendererIndexed>(factory, "FormatTemplateRendererIndexed");
  registriere<Bedingung_istWahr>(factory, "Bedingung_istWahr");
  registriere<Bedingung_istGesetzt>(factory, "Bedingung_istGesetzt");
  registriere<Bedingung_variablenWert>(factory, "Bedingung_variablenWert");
  registriere<Bedingung_arithmetisch>(factory, "Bedingung_arithmetisch");
  registriere<XMLHaruDruckText>(factory, "XMLHaruDruckText");
  registriere<XMLHaruDruckTextFrei>(factory, "XMLHaruDruckTextFrei");
  registriere<XMLHaruDruckZeile>(factory, "XMLHaruDruckZeile");
  registriere<XMLHaruLaufdatenbereich>(factory, "XMLHaruLaufdatenbereich");
  registriere<XMLHaruDruckRechteck>(factory, "XMLHaruDruckRechteck");
  registriere<XMLHaruDruckLinie>(factory, "XMLHaruDruckLinie");
  registriere<XMLHaruDruckTrennlinie>(factory, "XMLHaruDruckTrennlinie");
  registriere<XMLHaruErstelleDokument>(factory, "XMLHaruErstelleDokument");
  registriere<XMLHaruTabellenZeile>(factory, "XMLHaruTabellenZeile");
  registriere<XMLHaruDruckSpalte>(factory, "XMLHaruDruckSpalte");
  registriere<XMLHaruDruckSpalteDef>(factory, "XMLHaruDruckSpalteDef");
}

}  // namespace olva::print2::engine
