#pragma once

// A small data kind for the kXML writer and the round trip:
//
//   /USt2A                      Allg, Pos
//     /USt2A/Allg               Name, Ort, Intern (transient)
//     /USt2A/Pos        (99)    Betrag, Bez, Unter
//       /USt2A/Pos/Unter        Wert
//   /Anhaenge
//     /Anhaenge/Anhaenge
//       /Anhaenge/Anhaenge/Beleg (99)  Datei
//     /Anhaenge/Beleg   (99)    Datei

#include <memory>

#include "runtime/meta/MetaDatenartVZApp.h"

namespace krv_test {

struct KxmlWriterKopf {
  const char* dvlNamespace = "";
  bool rootGroupLevelAsRoot = false;
  const char* schemaVersion = "2.0";
  bool rabe = false;
  bool a12dv = true;
};

std::unique_ptr<dravelrules_51_0::MetaDatenartVZApp> kxmlWriterDatenart(const KxmlWriterKopf& kopf = {});

}  // namespace krv_test
