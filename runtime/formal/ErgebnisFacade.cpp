#include "runtime/formal/ErgebnisFacade.h"

#include <utility>

namespace dravelrules_51_0 {

void ErgebnisFacade::add(int art, std::string regelPfad, std::string regelNummer, const IIdentifier& identifier,
                         std::string meldung) {
  eintraege_.push_back(
      {std::move(regelNummer), art, std::move(regelPfad), std::move(meldung), RtExternalIdentifier(identifier)});
}

void ErgebnisFacade::addFinding(int art, std::string_view regelPfad, std::string_view regelNummer,
                                const IIdentifier& identifier, std::string&& meldung) {
  const int kind = art == ErgebnisEintrag::FEHLER || art == ErgebnisEintrag::HINWEIS ? art : ErgebnisEintrag::INFO;
  add(kind, std::string(regelPfad), std::string(regelNummer), identifier, std::move(meldung));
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
