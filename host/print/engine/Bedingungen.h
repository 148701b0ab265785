#pragma once

#include <string>
#include <vector>

#include "host/print/FormatState.h"
#include "host/print/engine/Klassen.h"
#include "host/print/engine/Seitenbeschreibung.h"

#pragma GCC visibility push(default)

namespace olva::print2::engine {

// Decides the conditional templates: a "bedingtevorlage" stands for the
// template of its first alternative whose conditions all hold. Each
// condition is a new object of the class its "auswerten" names, created
// through the object factories, with the attributes of its "bedingung"
// element as parameters ("negiert" among them), evaluated in the current
// state.
class Bedingungen {
 public:
  Bedingungen(const Seitenbeschreibung& seitenbeschreibung, const Klassen& klassen, FormatState& state,
              std::vector<std::string>& protokoll)
      : seitenbeschreibung_(seitenbeschreibung), klassen_(klassen), state_(state), protokoll_(protokoll) {}

  bool erfuellt(const AttributeMap& bedingung);
  // The "vorlage" the name stands for now; null when no alternative holds.
  // Throws PrintException for conditional templates that lead in a circle.
  const PageNode* waehle(const std::string& name);

 private:
  const Seitenbeschreibung& seitenbeschreibung_;
  const Klassen& klassen_;
  FormatState& state_;
  std::vector<std::string>& protokoll_;
};

}  // namespace olva::print2::engine

#pragma GCC visibility pop
