#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "host/print/Variables.h"

#pragma GCC visibility push(default)

namespace olva::print2::engine {

// Replaces "${name}" in the texts of the page description by the variables
// of the layout. Only texts of the page description are templates: the
// value of a variable is inserted as it is, unless the variable holds a
// text the page description itself gave it (a global text or a
// textvariable such as "k_titel" = "Umsatzsteuererklärung
// ${export.meta.veranlagungszeitraum}"), which is replaced in turn, to a
// fixed depth. A field value or a print variable that holds "${...}" is
// therefore printed as it is.
class Ersetzung {
 public:
  struct Ergebnis {
    std::string text;
    // False when a variable named in the text is unset or empty.
    bool vollstaendig = true;
  };

  // The page description sets the variable to this text.
  void merkeVorlagentext(const std::string& name, const std::string& text);

  Ergebnis ersetze(const std::string& text, const FormatStateVariables* speicher) const;

 private:
  void ersetze(const std::string& text, const FormatStateVariables* speicher, int tiefe, Ergebnis& ergebnis) const;
  bool istVorlagentext(const std::string& name, const std::string& wert) const;

  std::unordered_map<std::string, std::unordered_set<std::string>> vorlagentexte_;
};

}  // namespace olva::print2::engine

#pragma GCC visibility pop
