#pragma once

#include <array>
#include <bitset>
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
  bool existsPrefix(std::span<const int> prefix, int level) {
    bool answer = false;
    if (level < 0 && heldChildValue(prefix, answer)) return answer;
    return existsPrefixAsked(prefix, level);
  }

 private:
  static constexpr std::size_t kMaxPrefix = FieldKey::kMaxLevels + 1;

  bool existsPrefixAsked(std::span<const int> prefix, int level);
  static FieldKey prefixKey(const FieldKey& instance, std::size_t length);
  void insertPrefixes(const FieldKey& instance);
  // Takes in the attached instances' level counts and, for one length, their prefixes.
  void countLevels();
  void complete(std::size_t length);
  // Whether an attached instance not yet split for that length has the prefix.
  bool attachedHasPrefix(const FieldKey& prefix, std::size_t length) const;
  bool containsKey(std::span<const int> prefix);
  void addWildcardEntries(std::size_t position);
  void insertExtra(const FieldKey& prefix);

  // A walk asks for the prefixes of one parent (all values but the last)
  // value after value: a question about a parent takes the last values of
  // all its prefixes in one scan, which answers the following questions
  // without a lookup while no prefix is added.
  struct ChildValues {
    static constexpr int kValues = 1024;
    std::size_t length = 0;  // of the prefixes answered; 0 none
    std::array<int, kMaxPrefix> parent{};
    std::size_t instances = 0;  // sizes of the attached list and of extras_ scanned
    std::size_t extras = 0;
    std::bitset<kValues> present;
  };
  // Whether the held values answer for the prefix (answer: whether it exists).
  bool answeredByChildValues(std::span<const int> prefix, bool& answer);
  void takeChildValues(std::span<const int> prefix);
  // The same answer inline when the held values are the prefix's parent's
  // (a walk counting on one level asks so value after value).
  bool heldChildValue(std::span<const int> prefix, bool& answer) const {
    const std::size_t length = prefix.size();
    if (length < 2 || children_.length != length) return false;
    const int value = prefix.back();
    if (value < 0 || value >= ChildValues::kValues) return false;
    if (children_.instances != (instances_ == nullptr ? 0 : instances_->size()) || children_.extras != extras_.size()) {
      return false;
    }
    for (std::size_t i = 0; i + 1 < length; ++i) {
      if (prefix[i] != children_.parent[i]) return false;
    }
    answer = children_.present.test(static_cast<std::size_t>(value));
    return true;
  }
  // Scans per length are limited: walks over many parents use the split prefixes.
  static constexpr int kChildScans = 8;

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
  // The prefixes of prefixes_ that no attached instance gave (registered identifiers, wildcards).
  std::vector<FieldKey> extras_;
  ChildValues children_;
  std::array<int, kMaxPrefix + 1> childScans_{};
};

}  // namespace dravelrules_51_0
