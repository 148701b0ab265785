#include "comp/olvakrv2/data/KRVRabeDaten.h"

#include <stdexcept>

namespace olva::krv2 {

std::string KRVRabeDaten::getReferenzId(const dravelrules_51_0::IIdentifier& identifier) const {
  KRVIdentifier::checkIndices(identifier.getIndices());
  const auto it = referenzIds_.find(identifier);
  return it == referenzIds_.end() ? std::string() : it->second;
}

void KRVRabeDaten::setReferenzId(const dravelrules_51_0::IIdentifier& identifier, const std::string& referenzId) {
  referenzIds_.insert_or_assign(KRVIdentifier(identifier), referenzId);
}

KRVRabeDatenIterator* KRVRabeDaten::createIterator() const { return new KRVRabeDatenIterator(referenzIds_); }

void KRVRabeDatenIterator::next() {
  if (current_ != end_) ++current_;
}

const KRVIdentifier& KRVRabeDatenIterator::getIdentifier() const {
  if (current_ == end_) throw std::out_of_range("Der Iterator steht hinter dem letzten Eintrag");
  return current_->first;
}

std::string KRVRabeDatenIterator::getReferenzId() const {
  if (current_ == end_) throw std::out_of_range("Der Iterator steht hinter dem letzten Eintrag");
  return current_->second;
}

}  // namespace olva::krv2
