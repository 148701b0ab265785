#pragma once

#include <array>
#include <set>
#include <vector>

#include "runtime/data/FieldKey.h"
#include "runtime/data/RtInternalIdentifier.h"

namespace dravelrules_51_0 {

// Which index prefixes exist among the stored instances: the prefixes of
// length i + 1, the first index followed by the first i repetition indices.
// -4 at a position stands for any value there. Instances handed in with
// registerLater are split into prefixes only when a prefix of that length is
// first asked for.
class IndexContext {
 public:
  static constexpr int kAnyValue = -4;

  void registerIdentifier(const RtInternalIdentifier& identifier);
  // The key's first index and indices; its node is not looked at.
  void registerLater(const FieldKey& instance);
  bool contains(const std::vector<int>& prefix);
  // Whether a prefix exists; for level l >= 0 any value is accepted at
  // position l + 1 unless that is the prefix's last position.
  bool exists(const std::vector<int>& prefix, int level);

 private:
  static constexpr std::size_t kMaxPrefix = FieldKey::kMaxLevels + 1;

  static FieldKey prefixKey(const FieldKey& instance, std::size_t length);
  void insertPrefixes(const FieldKey& instance);
  // Makes every registered instance's prefix of that length present.
  void complete(std::size_t length);
  bool containsKey(const std::vector<int>& prefix);
  void addWildcardEntries(std::size_t position);

  // Prefixes as keys: first = element 0, indices = elements 1 ...
  FieldKeyIndex prefixes_;
  std::vector<FieldKey> instances_;
  std::array<std::size_t, kMaxPrefix + 1> completed_{};
  // The longest prefix registered.
  std::size_t levelCount_ = 0;
  std::set<int> wildcardPositions_;
};

}  // namespace dravelrules_51_0
