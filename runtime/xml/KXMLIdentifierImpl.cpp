/*
 * Compares identifiers by path and repetition indices; equality also needs index vectors of one
 * length, while the order looks at their common prefix, so /A/B with [1] and with [1,2] are
 * unequal though neither is less.
 */
#include "runtime/xml/KXMLIdentifierImpl.h"

#include <algorithm>

namespace dravelrules_51_0 {

bool operator==(const KXMLIdentifierImpl& a, const KXMLIdentifierImpl& b) {
  return a.name_ == b.name_ && a.indices_ == b.indices_ && a.getFirstIndex() == b.getFirstIndex();
}

bool operator<(const KXMLIdentifierImpl& a, const KXMLIdentifierImpl& b) {
  if (a.name_ != b.name_) return a.name_ < b.name_;
  const std::size_t common = std::min(a.indices_.size(), b.indices_.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (a.indices_[i] != b.indices_[i]) return a.indices_[i] < b.indices_[i];
  }
  return a.getFirstIndex() < b.getFirstIndex();
}

}  // namespace dravelrules_51_0
