#include "runtime/formal/ErgebnisFacade.h"

namespace dravelrules_51_0 {

void ErgebnisFacade::add(int art, const std::string& regelPfad, const std::string& regelNummer,
                         const IIdentifier& identifier, const std::string& meldung) {
  eintraege_.push_back({regelNummer, art, regelPfad, meldung, RtExternalIdentifier(identifier)});
}

void ErgebnisFacade::addInfo(const std::string& regelPfad, const std::string& regelNummer,
                             const IIdentifier& identifier, const std::string& meldung) {
  add(ErgebnisEintrag::INFO, regelPfad, regelNummer, identifier, meldung);
}

void ErgebnisFacade::addHinweis(const std::string& regelPfad, const std::string& regelNummer,
                                const IIdentifier& identifier, const std::string& meldung) {
  add(ErgebnisEintrag::HINWEIS, regelPfad, regelNummer, identifier, meldung);
}

void ErgebnisFacade::addFehler(const std::string& regelPfad, const std::string& regelNummer,
                               const IIdentifier& identifier, const std::string& meldung) {
  add(ErgebnisEintrag::FEHLER, regelPfad, regelNummer, identifier, meldung);
}

int ErgebnisFacade::getAnzahlMitFilter(const std::string& /*filter*/) const { return static_cast<int>(eintraege_.size()); }

}  // namespace dravelrules_51_0
