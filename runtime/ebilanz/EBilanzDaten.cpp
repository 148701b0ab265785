/*
 * Adapters between the runtime and the host that swap only the identifier on the way. Calls
 * towards the host carry the host form given by the shared identifier map, and identifiers coming
 * from the host's iterator are wrapped by that same map. Values, rule paths, rule numbers and
 * messages pass unchanged.
 */
#include "runtime/ebilanz/EBilanzDaten.h"

#include <stdexcept>

namespace dravelrules_51_0 {

std::string EBilanzDaten::getWert(const IIdentifier& identifier) const {
  return host_.getWert(identifiers_.hostFormOf(identifier));
}

std::string EBilanzDaten::toText(const IIdentifier& identifier) const {
  return host_.toText(identifiers_.hostFormOf(identifier));
}

// The iterator keeps a reference to this adapter, which must outlive it.
IDatenIterator* EBilanzDaten::createIterator() const { return new EBilanzDatenIterator(*this, host_.createIterator()); }

void EBilanzDaten::addWert(const IIdentifier& /*identifier*/, const std::string& /*value*/) {
  throw std::runtime_error("EBilanzDaten::addWert(): not allowed");
}

const IIdentifier& EBilanzDatenIterator::getIdentifier() const {
  // The wrapper of a host identifier is stored in the map, so the reference does not depend on the
  // iterator's position.
  return daten_.getIdentifierMap().wrap(host_->getIdentifier());
}

void EBilanzErgebnis::addInfo(const std::string& regelPfad, const std::string& regelNummer,
                              const IIdentifier& identifier, const std::string& meldung) {
  host_.addInfo(regelPfad, regelNummer, identifiers_.hostFormOf(identifier), meldung);
}

void EBilanzErgebnis::addHinweis(const std::string& regelPfad, const std::string& regelNummer,
                                 const IIdentifier& identifier, const std::string& meldung) {
  host_.addHinweis(regelPfad, regelNummer, identifiers_.hostFormOf(identifier), meldung);
}

void EBilanzErgebnis::addFehler(const std::string& regelPfad, const std::string& regelNummer,
                                const IIdentifier& identifier, const std::string& meldung) {
  host_.addFehler(regelPfad, regelNummer, identifiers_.hostFormOf(identifier), meldung);
}

}  // namespace dravelrules_51_0
