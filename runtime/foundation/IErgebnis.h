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
    addByKind(art, std::string(regelPfad), std::string(regelNummer), identifier, meldung);
  }

 protected:
  // addFehler, addHinweis or addInfo as addFinding names them.
  void addByKind(int art, const std::string& regelPfad, const std::string& regelNummer, const IIdentifier& identifier,
                 const std::string& meldung) {
    switch (art) {
      case 0:
        addFehler(regelPfad, regelNummer, identifier, meldung);
        break;
      case 1:
        addHinweis(regelPfad, regelNummer, identifier, meldung);
        break;
      default:
        addInfo(regelPfad, regelNummer, identifier, meldung);
        break;
    }
  }
};

}  // namespace dravelrules_51_0
