#pragma once

#include <string>

namespace dravelrules_51_0 {

// Outcome of converting a value between display form and internal form.
struct KonvertierungsErgebnis {
  std::string wert;        // the converted value
  std::string fehlertext;  // empty when the conversion succeeded

  bool isFehlerfrei() const { return fehlertext.empty(); }
};

}  // namespace dravelrules_51_0
