#pragma once

#include "tests/fixtures/TestTabellen.h"

namespace krv_test {

// The test data kind with a container and a field whose generated names write
// the host's ":" and "." as "__co" and "__pt"; /Erkl/Pos names Bez its index field.
inline TestTabellen& mitEBilanzNamen(TestTabellen& tabellen) {
  tabellen.containerAt("/Erkl/Allg/Kontakt").pfad = "/Erkl/Allg/Kon__cotakt";
  dravelrules_51_0::MetaFeldDefinition& telefon = tabellen.feld("/Erkl/Allg/Kontakt/Telefon");
  telefon.pfadName = "/Erkl/Allg/Kon__cotakt/Tel__ptfon";
  telefon.uniqueName = "Tel__ptfon";
  tabellen.containerAt("/Erkl/Pos").indexFelder = "/Erkl/Pos/Bez";
  return tabellen;
}

}  // namespace krv_test
