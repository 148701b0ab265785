/*
 * Fills the print framework's object factory with the plug-in's attendants and conditions, each
 * under a text name. Every entry holds an allocator for one class, which creates a fresh object
 * whenever the factory asks for that name, so nothing is instantiated during registration itself.
 */
#include "comp/olvakrv2/print/Druckklassen.h"

#include "comp/olvakrv2/print/attendants/BlockVariableAttendant.h"
#include "comp/olvakrv2/print/attendants/PropertyPublisherAttendant.h"
#include "comp/olvakrv2/print/expressions/Bedingungen.h"
#include "comp/olvakrv2/print/ustq71/UStQ71GenericIteratorAttendant.h"
#include "comp/olvakrv2/print/ustq71/UStQ71Vorbereitung.h"
#include "comp/olvakrv2/print/ustq71/XMLHaruDruckUStQ71Bearbeitungshinweis.h"

namespace olva::print2 {

// The names are plain strings and not derived from the types, so renaming a class leaves its
// registered name unchanged. They carry no namespace: ustq71::UStQ71Vorbereitung is entered as
// "UStQ71Vorbereitung", and a class of the same name from another namespace would need a different
// string.
void registriereDruckklassen(ObjectFactory& factory) {
  // A class listed here must derive from BaseObject and have a default constructor, because its
  // allocator returns new T() as a BaseObject pointer.
  registerAllocator<PropertyPublisherAttendant>(factory, "PropertyPublisherAttendant");
  registerAllocator<ustq71::UStQ71GenericIteratorAttendant>(factory, "UStQ71GenericIteratorAttendant");
  registerAllocator<ErklIteratorAttendant>(factory, "ErklIteratorAttendant");
  registerAllocator<ustq71::UStQ71Vorbereitung>(factory, "UStQ71Vorbereitung");
  registerAllocator<ustq71::XMLHaruDruckUStQ71Bearbeitungshinweis>(factory, "XMLHaruDruckUStQ71Bearbeitungshinweis");
  registerAllocator<Bedingung_nichtFuerFABestimmt>(factory, "Bedingung_nichtFuerFABestimmt");
  registerAllocator<Bedingung_istVorschau>(factory, "Bedingung_istVorschau");
  registerAllocator<Bedingung_hatKennzahl_istSachbereichswechsel>(factory, "Bedingung_hatKennzahl_istSachbereichswechsel");
  registerAllocator<Bedingung_hatKennzahl_istErstesFeld>(factory, "Bedingung_hatKennzahl_istErstesFeld");
  registerAllocator<Bedingung_hatKennzahl_keinSachbereichswechsel>(factory,
                                                                   "Bedingung_hatKennzahl_keinSachbereichswechsel");
  registerAllocator<Bedingung_hatMZI_1>(factory, "Bedingung_hatMZI_1");
  registerAllocator<Bedingung_hatMZI_1_istSachbereichswechsel>(factory, "Bedingung_hatMZI_1_istSachbereichswechsel");
  registerAllocator<Bedingung_hatUSB>(factory, "Bedingung_hatUSB");
  registerAllocator<Bedingung_hatUSB_hatKennzahl>(factory, "Bedingung_hatUSB_hatKennzahl");
  registerAllocator<Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel>(
      factory, "Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel");
  registerAllocator<Bedingung_mitSendAuthVersendet>(factory, "Bedingung_mitSendAuthVersendet");
  registerAllocator<Bedingung_istFZDoderKEeU>(factory, "Bedingung_istFZDoderKEeU");
  registerAllocator<BlockVariableAttendant>(factory, "BlockVariableAttendant");
  registerAllocator<Bedingung_hatHilfsspalte>(factory, "Bedingung_hatHilfsspalte");
  registerAllocator<Bedingung_hatKennzahl>(factory, "Bedingung_hatKennzahl");
}

}  // namespace olva::print2
