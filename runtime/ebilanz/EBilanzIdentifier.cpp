/*
 * Translates field identifiers between host names and generated names while the indices stay as
 * they are. The map searches by host form and makes the generated-form object on the first
 * request; later requests with equal name, indices and first index get that same object.
 */
#include "runtime/ebilanz/EBilanzIdentifier.h"

#include <algorithm>

#include "runtime/ebilanz/EBilanzNamen.h"

namespace dravelrules_51_0 {

EBilanzExternalIdentifier::EBilanzExternalIdentifier(const IIdentifier& other)
    : name_(EBilanzNamen::toHostForm(other.getName())),
      indices_(other.getIndices()),
      firstIndex_(other.getFirstIndex()) {}

bool EBilanzIdentifierOrder::operator()(const IIdentifier& a, const IIdentifier& b) const {
  if (const int c = a.getName().compare(b.getName()); c != 0) return c < 0;
  const std::vector<int>& x = a.getIndices();
  const std::vector<int>& y = b.getIndices();
  if (x != y) return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end());
  return a.getFirstIndex() < b.getFirstIndex();
}

EBilanzIdentifier::EBilanzIdentifier(const IIdentifier& other)
    : name_(EBilanzNamen::toGeneratedForm(other.getName())), hostForm_(other) {}

const EBilanzIdentifier& EBilanzIdentifierMap::wrap(const IIdentifier& identifier) {
  // Returned as it is, even a clone this map does not hold, so its address need not be that of a
  // stored object.
  if (const auto* generated = dynamic_cast<const EBilanzIdentifier*>(&identifier)) return *generated;
  EBilanzExternalIdentifier key(identifier);
  auto found = identifiers_.find(key);
  if (found == identifiers_.end()) found = identifiers_.emplace(std::move(key), EBilanzIdentifier(identifier)).first;
  return found->second;
}

void EBilanzIdentifierMap::wrapAll(const std::vector<const IIdentifier*>& identifiers,
                                   std::set<const IIdentifier*>& out) {
  // Entries must not be null. Equal host identifiers share one wrapper and so enter the set once.
  for (const IIdentifier* identifier : identifiers) out.insert(&wrap(*identifier));
}

}  // namespace dravelrules_51_0
