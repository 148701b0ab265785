#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/print/FormatState.h"
#include "host/print/engine/Bedingungen.h"
#include "host/print/engine/Ersetzung.h"
#include "host/print/engine/Kanal.h"
#include "host/print/engine/Klassen.h"
#include "host/print/engine/Layout.h"
#include "host/print/engine/Seitenbeschreibung.h"

#pragma GCC visibility push(default)

namespace olva::print2::engine {

// Lays out the templates of the page description: chooses among the
// alternatives of a conditional template, creates each print element
// through the object factories by the class registered for its element
// name, hands it its attributes with the variables substituted, lets it
// render and sets what it rendered as a row.
//
// A print element with the attribute nurMitWerten="ja" is left out when a
// variable its texts name is unset or empty.
class Vorlagen : public Kanal {
 public:
  Vorlagen(const Seitenbeschreibung& seitenbeschreibung, const Klassen& klassen, Bedingungen& bedingungen,
           const Ersetzung& ersetzung, const Schriftmetrik& metrik, std::vector<std::string>& protokoll);

  // The row of the template in the context of the store; none when no
  // alternative of a conditional template holds.
  std::optional<Zeile> zeile(const std::string& name, const FormatStateVariables* speicher);

  void fuegeVorlageEin(const std::string& name, DruckZeile& zeile) override;

 private:
  // Renders the template's elements into the row; the chosen vorlage, or null.
  const PageNode* rendere(const std::string& name, DruckZeile& ziel);

  const Seitenbeschreibung& seitenbeschreibung_;
  const Klassen& klassen_;
  Bedingungen& bedingungen_;
  const Ersetzung& ersetzung_;
  std::vector<std::string>& protokoll_;
  const FormatStateVariables* speicher_ = nullptr;
  int tiefe_ = 0;
};

}  // namespace olva::print2::engine

#pragma GCC visibility pop
