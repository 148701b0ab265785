#include "runtime/data/IndexContext.h"

namespace dravelrules_51_0 {

void IndexContext::registerIdentifier(const RtInternalIdentifier& identifier) {
  const std::vector<int>& indices = identifier.getIndices();
  if (levels_.size() < indices.size() + 1) levels_.resize(indices.size() + 1);
  prefixBuffer_.clear();
  prefixBuffer_.push_back(identifier.getFirstIndex());
  levels_[0].insert(prefixBuffer_);
  for (std::size_t i = 0; i < indices.size(); ++i) {
    prefixBuffer_.push_back(indices[i]);
    levels_[i + 1].insert(prefixBuffer_);
  }
}

bool IndexContext::contains(const std::vector<int>& prefix) const {
  if (prefix.empty() || levels_.size() < prefix.size()) return false;
  return levels_[prefix.size() - 1].count(prefix) != 0;
}

bool IndexContext::exists(const std::vector<int>& prefix, int level) {
  if (level < 0) return contains(prefix);
  const auto position = static_cast<std::size_t>(level) + 1;
  if (wildcardPositions_.insert(static_cast<int>(position)).second) addWildcardEntries(position);
  // No wildcard when the position is the prefix's last one or beyond it.
  if (position + 1 >= prefix.size()) return contains(prefix);
  patternBuffer_.assign(prefix.begin(), prefix.end());
  patternBuffer_[position] = kAnyValue;
  return contains(patternBuffer_);
}

void IndexContext::addWildcardEntries(std::size_t position) {
  for (std::size_t level = position; level < levels_.size(); ++level) {
    // Collect first: inserting into the set being walked may rehash it.
    std::vector<std::vector<int>> wildcards;
    wildcards.reserve(levels_[level].size());
    for (const std::vector<int>& prefix : levels_[level]) {
      std::vector<int> copy(prefix);
      copy[position] = kAnyValue;
      wildcards.push_back(std::move(copy));
    }
    levels_[level].insert(wildcards.begin(), wildcards.end());
  }
}

}  // namespace dravelrules_51_0
