/*
 * Keeps ReferenzIds in an ordered map from identifier to text.
 */
#include "comp/olvakrv2/data/KRVRabeDaten.h"

namespace olva::krv2 {

std::string KRVRabeDaten::getReferenzId(const dravelrules_51_0::IIdentifier& identifier) const {
  KRVIdentifier::checkIndices(identifier.getIndices());
  const auto it = referenzIds_.find(identifier);
  return it == referenzIds_.end() ? std::string() : it->second;
}

void KRVRabeDaten::setReferenzId(const dravelrules_51_0::IIdentifier& identifier, const std::string& referenzId) {
  // A second text for the same identifier replaces the first.
  referenzIds_.insert_or_assign(KRVIdentifier(identifier), referenzId);
}

// The iterator walks the live map, so neither clearReferenzIds() nor this object's end may precede
// its last use.
KRVRabeDatenIterator* KRVRabeDaten::createIterator() const { return new KRVRabeDatenIterator(referenzIds_); }

}  // namespace olva::krv2
