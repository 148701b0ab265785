/*
 * Defines one ordering for stored identifiers and borrowed views alike, since operator< delegates
 * to ExternalIdentifierLess.
 */
#include "runtime/data/RtExternalIdentifier.h"

namespace dravelrules_51_0 {

bool operator<(const RtExternalIdentifier& a, const RtExternalIdentifier& b) {
  return ExternalIdentifierLess()(a, b);
}

bool ExternalIdentifierLess::operator()(const IIdentifier& a, const IIdentifier& b) const {
  if (const int byName = a.getName().compare(b.getName()); byName != 0) return byName < 0;
  if (a.getFirstIndex() != b.getFirstIndex()) return a.getFirstIndex() < b.getFirstIndex();
  // An index list that is a prefix of the other sorts first.
  return a.getIndices() < b.getIndices();
}

}  // namespace dravelrules_51_0
