#pragma once

#include <array>
#include <set>
#include <span>
#include <vector>

#include "runtime/data/FieldKey.h"
#include "runtime/data/RtInternalIdentifier.h"

namespace dravelrules_51_0 {

// Which index prefixes exist among the stored instances: the prefixes of
// length i + 1, the first index followed by the first i repetition indices.
// -4 at a position stands for any value there. The instances of an attached
// list of keys (the data store's) are split into prefixes only when a prefix
// of that length is first asked for.
class IndexContext {
 public:
  static constexpr int kAnyValue = -4;

  void registerIdentifier(const RtInternalIdentifier& identifier);
  // Keys whose first index and indices are instances (their nodes are not
  // looked at); the list may grow, and must outlive the context.
  void attachInstances(const std::vector<FieldKey>* instances) { instances_ = instances; }
  bool contains(const std::vector<int>& prefix) { return containsKey(prefix); }
  // Whether a prefix exists; for level l >= 0 any value is accepted at
  // position l + 1 unless that is the prefix's last position.
  bool exists(const std::vector<int>& prefix, int level) { return existsPrefix(prefix, level); }
  bool existsPrefix(std::span<const int> prefix, int level);

 private:
  static constexpr std::size_t kMaxPrefix = FieldKey::kMaxLevels + 1;

  static FieldKey prefixKey(const FieldKey& instance, std::size_t length);
  void insertPrefixes(const FieldKey& instance);
  // Takes in the attached instances' level counts and, for one length, their prefixes.
  void countLevels();
  void complete(std::size_t length);
  // Whether an attached instance not yet split for that length has the prefix.
  bool attachedHasPrefix(const FieldKey& prefix, std::size_t length) const;
  bool containsKey(std::span<const int> prefix);
  void addWildcardEntries(std::size_t position);

  // Prefixes as keys: first = element 0, indices = elements 1 ...
  FieldKeyIndex prefixes_;
  const std::vector<FieldKey>* instances_ = nullptr;
  std::size_t counted_ = 0;
  std::array<std::size_t, kMaxPrefix + 1> completed_{};
  // The first questions of a length are answered by a scan of the attached
  // instances; splitting them all pays only when more follow.
  static constexpr int kScansBeforeSplitting = 4;
  std::array<int, kMaxPrefix + 1> scans_{};
  // The longest prefix registered.
  std::size_t levelCount_ = 0;
  std::set<int> wildcardPositions_;
};

}  // namespace dravelrules_51_0
