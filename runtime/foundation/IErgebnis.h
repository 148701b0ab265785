#pragma once

#include <string>

#include "runtime/foundation/IIdentifier.h"

namespace dravelrules_51_0 {

// Receives the findings of a run. The rule path is the reporting rule's path
// ("formalePruefung" for formal errors), the rule number its number as text.
class IErgebnis {
 public:
  virtual ~IErgebnis() = default;
  virtual void addInfo(const std::string& regelPfad, const std::string& regelNummer, const IIdentifier& identifier,
                       const std::string& meldung) = 0;
  virtual void addHinweis(const std::string& regelPfad, const std::string& regelNummer, const IIdentifier& identifier,
                          const std::string& meldung) = 0;
  virtual void addFehler(const std::string& regelPfad, const std::string& regelNummer, const IIdentifier& identifier,
                         const std::string& meldung) = 0;
  virtual int getAnzahl() const = 0;
};

}  // namespace dravelrules_51_0
