#pragma once

#include <string>
#include <string_view>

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
  // One finding of kind art (0 Fehler, 1 Hinweis, any other value Info), as
  // addFehler, addHinweis or addInfo; a receiver may take the message over.
  virtual void addFinding(int art, std::string_view regelPfad, std::string_view regelNummer,
                          const IIdentifier& identifier, std::string&& meldung) {
    const std::string pfad(regelPfad);
    const std::string nummer(regelNummer);
    switch (art) {
      case 0:
        addFehler(pfad, nummer, identifier, meldung);
        break;
      case 1:
        addHinweis(pfad, nummer, identifier, meldung);
        break;
      default:
        addInfo(pfad, nummer, identifier, meldung);
        break;
    }
  }
};

}  // namespace dravelrules_51_0
