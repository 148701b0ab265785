#pragma once

#include <set>
#include <unordered_set>
#include <vector>

#include "runtime/data/IdentifierHash.h"
#include "runtime/data/RtInternalIdentifier.h"

namespace dravelrules_51_0 {

// Which index prefixes exist among the stored instances. Level i holds the
// prefixes of length i + 1: the first index followed by the first i
// repetition indices. -4 at a position stands for any value there.
class IndexContext {
 public:
  static constexpr int kAnyValue = -4;

  void registerIdentifier(const RtInternalIdentifier& identifier);
  bool contains(const std::vector<int>& prefix) const;
  // Whether a prefix exists; for level l >= 0 any value is accepted at
  // position l + 1 unless that is the prefix's last position.
  bool exists(const std::vector<int>& prefix, int level);

 private:
  using PrefixSet = std::unordered_set<std::vector<int>, IdentifierHash::IndexVectorHash>;

  void addWildcardEntries(std::size_t position);

  std::vector<PrefixSet> levels_;
  std::set<int> wildcardPositions_;
  // Reused while registering and while testing with a wildcard.
  std::vector<int> prefixBuffer_;
  std::vector<int> patternBuffer_;
};

}  // namespace dravelrules_51_0
