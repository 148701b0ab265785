/*
 * Answers whether any known instance starts with a given prefix, that is, a first index followed
 * by some repetition indices. Registered identifiers are split into prefixes at once, while the
 * attached instances are read lazily, with counters marking how far each length has been
 * processed. A query first tries a bitmap of the values below one parent, then a limited number of
 * linear scans, and finally splits the instances into the prefix set. Since the counters only move
 * forward, instances may be appended but earlier ones must not change.
 */
#include "runtime/data/IndexContext.h"

#include <algorithm>

namespace dravelrules_51_0 {

// Length includes the first index and must lie between 1 and levels + 1: for first index 1 and
// indices {4, 7}, length 2 gives (1, 4). Node 0 lets instances of different fields share a prefix.
FieldKey IndexContext::prefixKey(const FieldKey& instance, std::size_t length) {
  FieldKey prefix;
  prefix.node = 0;
  prefix.first = instance.first;
  prefix.assign(instance.indices().first(length - 1));
  return prefix;
}

void IndexContext::insertExtra(const FieldKey& prefix) {
  // extras_ lists only new prefixes. One already in the set is either listed or comes from an
  // attached instance, so takeChildValues finds it both ways.
  if (prefixes_.insert(prefix).second) extras_.push_back(prefix);
}

void IndexContext::insertPrefixes(const FieldKey& instance) {
  // First index 1 with {4, 7} enters (1), (1, 4) and (1, 4, 7).
  for (std::size_t length = 1; length <= static_cast<std::size_t>(instance.levels) + 1; ++length) {
    insertExtra(prefixKey(instance, length));
  }
}

void IndexContext::registerIdentifier(const RtInternalIdentifier& identifier) {
  const std::vector<int>& indices = identifier.getIndices();
  if (indices.size() > FieldKey::kMaxLevels) return;  // deeper than any data kind the store takes
  const FieldKey instance(0, identifier.getFirstIndex(), indices);
  levelCount_ = std::max(levelCount_, indices.size() + 1);
  insertPrefixes(instance);
}

void IndexContext::countLevels() {
  if (instances_ == nullptr) return;
  for (; counted_ < instances_->size(); ++counted_) {
    levelCount_ = std::max(levelCount_, static_cast<std::size_t>((*instances_)[counted_].levels) + 1);
  }
}

// Splits for one length only and resumes where the previous call stopped. It bypasses insertExtra
// because these prefixes stay reachable through the instances; listing them as extras would also
// outdate the stored child values.
void IndexContext::complete(std::size_t length) {
  if (instances_ == nullptr) return;
  std::size_t& done = completed_[length];
  for (; done < instances_->size(); ++done) {
    const FieldKey& instance = (*instances_)[done];
    if (static_cast<std::size_t>(instance.levels) + 1 >= length) prefixes_.insert(prefixKey(instance, length));
  }
}

// Needs attached instances. It starts at completed_[length], as earlier instances already have
// their prefixes in the set, so the caller must check both.
bool IndexContext::attachedHasPrefix(const FieldKey& prefix, std::size_t length) const {
  const auto indices = static_cast<long>(length - 1);
  for (std::size_t i = completed_[length]; i < instances_->size(); ++i) {
    const FieldKey& instance = (*instances_)[i];
    if (instance.first == prefix.first && instance.levels >= indices &&
        std::equal(instance.index.begin(), instance.index.begin() + indices, prefix.index.begin())) {
      return true;
    }
  }
  return false;
}

bool IndexContext::containsKey(std::span<const int> prefix) {
  const std::size_t length = prefix.size();
  if (length == 0 || length > kMaxPrefix) return false;
  bool answer = false;
  // Also for a prefix longer than every registered one, which no child value
  // has: the levels need not be counted first.
  if (answeredByChildValues(prefix, answer)) return answer;
  countLevels();
  if (levelCount_ < length) return false;
  FieldKey key;
  key.node = 0;
  key.first = prefix.front();
  key.assign(prefix.subspan(1));
  // While instances remain unsplit, the first few queries of a length scan them instead of filling
  // the set. Both ways give the same answer; once the scans are used up, the split pays for itself
  // over later lookups.
  if (instances_ != nullptr && completed_[length] < instances_->size() && scans_[length] < kScansBeforeSplitting) {
    ++scans_[length];
    return prefixes_.contains(key) || attachedHasPrefix(key, length);
  }
  complete(length);
  return prefixes_.contains(key);
}

namespace {

// Position p of a prefix key: the first index, then the indices.
int valueAt(const FieldKey& key, std::size_t position) {
  return position == 0 ? key.first : key.index[position - 1];
}

// The key must have at least parent.size() - 1 levels, which callers check first.
bool hasParent(const FieldKey& key, std::span<const int> parent) {
  if (key.first != parent.front()) return false;
  for (std::size_t i = 1; i < parent.size(); ++i) {
    if (key.index[i - 1] != parent[i]) return false;
  }
  return true;
}

}  // namespace

// The return value says whether the question was answered; the result itself is in answer. Queries
// for (1, 4, 0), (1, 4, 1) and (1, 4, 2) need one scan for parent (1, 4), after which the last two
// just read a bit.
bool IndexContext::answeredByChildValues(std::span<const int> prefix, bool& answer) {
  const std::size_t length = prefix.size();
  const int value = prefix.back();
  if (length < 2 || value < 0 || value >= ChildValues::kValues) return false;
  const std::span<const int> parent = prefix.first(length - 1);
  const std::size_t instances = instances_ == nullptr ? 0 : instances_->size();
  // The two counts act as a version: a new instance or extra makes the stored bits stale.
  // Comparing the length first ensures that the parents compared are equally long.
  if (children_.length == length && children_.instances == instances && children_.extras == extras_.size() &&
      std::equal(parent.begin(), parent.end(), children_.parent.begin())) {
    answer = children_.present.test(static_cast<std::size_t>(value));
    return true;
  }
  // Reusing stored values costs nothing, but frequently changing parents use up the scans of this
  // length and leave the query to containsKey.
  if (childScans_[length] >= kChildScans) return false;
  ++childScans_[length];
  takeChildValues(prefix);
  answer = children_.present.test(static_cast<std::size_t>(value));
  return true;
}

// Every prefix of the length is an attached instance's (one of enough
// levels) or an extra: the scan needs no instance split.
void IndexContext::takeChildValues(std::span<const int> prefix) {
  const std::size_t length = prefix.size();
  const std::span<const int> parent = prefix.first(length - 1);
  ChildValues& c = children_;
  c.present.reset();
  const auto note = [&](const FieldKey& key) {
    // Values outside the bitmap can be dropped because answeredByChildValues declines queries for
    // them.
    const int v = valueAt(key, length - 1);
    if (v >= 0 && v < ChildValues::kValues) c.present.set(static_cast<std::size_t>(v));
  };
  if (instances_ != nullptr) {
    for (const FieldKey& instance : *instances_) {
      // A deeper instance counts too, since it contains the prefix. Extras below must have exactly
      // this length, as their shorter prefixes are present separately.
      if (static_cast<std::size_t>(instance.levels) + 1 >= length && hasParent(instance, parent)) note(instance);
    }
  }
  for (const FieldKey& extra : extras_) {
    if (static_cast<std::size_t>(extra.levels) + 1 == length && hasParent(extra, parent)) note(extra);
  }
  c.length = length;
  std::copy(parent.begin(), parent.end(), c.parent.begin());
  c.instances = instances_ == nullptr ? 0 : instances_->size();
  c.extras = extras_.size();
}

bool IndexContext::existsPrefixAsked(std::span<const int> prefix, int level) {
  if (level < 0) return containsKey(prefix);
  // Level 0 is the first repetition index, hence position 1. For level 0 the prefix (1, 4, 7) is
  // looked up as (1, any, 7), while (1, 4) is looked up unchanged.
  const auto position = static_cast<std::size_t>(level) + 1;
  // The wildcard entries have to be in place before the pattern is looked up, and are generated
  // once per position.
  if (wildcardPositions_.insert(static_cast<int>(position)).second) addWildcardEntries(position);
  // No wildcard when the position is the prefix's last one or beyond it.
  if (position + 1 >= prefix.size()) return containsKey(prefix);
  std::array<int, kMaxPrefix> pattern{};
  if (prefix.size() > kMaxPrefix) return false;
  std::copy(prefix.begin(), prefix.end(), pattern.begin());
  pattern[position] = kAnyValue;
  return containsKey(std::span<const int>(pattern.data(), prefix.size()));
}

void IndexContext::addWildcardEntries(std::size_t position) {
  countLevels();
  if (position >= levelCount_) return;
  // The attached instances must be split for each length that reaches the position, since the loop
  // below sees only what is in the set.
  for (std::size_t length = position + 1; length <= std::min(levelCount_, kMaxPrefix); ++length) complete(length);
  // Collect first: the index grows while the copies go in.
  std::vector<FieldKey> wildcards;
  for (const FieldKey& prefix : prefixes_.keys()) {
    // Prefixes ending before the position have nothing to replace. For position 1, (1) is skipped
    // and (1, 4, 7) yields (1, any, 7).
    if (static_cast<std::size_t>(prefix.levels) + 1 <= position) continue;
    FieldKey copy = prefix;
    if (position == 0) {
      copy.first = kAnyValue;
    } else {
      copy.index[position - 1] = kAnyValue;
    }
    wildcards.push_back(copy);
  }
  // Goes through insertExtra so that equal copies, as from (1, 4, 7) and (1, 5, 7), are stored
  // once and takeChildValues sees them.
  for (const FieldKey& wildcard : wildcards) insertExtra(wildcard);
}

}  // namespace dravelrules_51_0
