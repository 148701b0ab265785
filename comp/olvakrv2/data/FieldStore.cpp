#include "comp/olvakrv2/data/FieldStore.h"

#include <algorithm>
#include <string_view>

#include "util/TextHash.h"

namespace olva::krv2 {
namespace {

using dravelrules_51_0::PositionIndex;

// Room taken at the first value, so that a block grows in few steps.
constexpr std::size_t kFirstCapacity = 64;
constexpr std::size_t kFirstText = 1024;
// A block that outgrows the kept list mostly holds some hundred values: room
// for them at once saves moving the entries at each step.
constexpr std::size_t kIndexedCapacity = 512;
// Unused text beyond this and beyond half the text is given back.
constexpr std::size_t kUnusedText = 4096;
constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;

std::uint64_t hashOf(std::uint64_t nameHash, const IdentifierParts& parts) {
  std::uint64_t h = (nameHash ^ static_cast<std::uint32_t>(parts.firstIndex)) * kMix;
  for (const int index : parts.indices) h = (h ^ static_cast<std::uint32_t>(index)) * kMix;
  return h ^ (h >> 31);
}

// The pooled name's hash is kept with it.
std::uint64_t nameHashOf(std::string_view name, const IdentifierPool::Name* pooled) {
  return pooled != nullptr ? pooled->hash : util::textHash(name);
}

// A pooled name's texts lie in one place: mostly equal without a comparison.
bool sameName(std::string_view a, std::string_view b) {
  return (a.data() == b.data() && a.size() == b.size()) || a == b;
}

bool sameIdentifier(const KRVIdentifier& identifier, const IdentifierParts& parts) {
  const std::vector<int>& indices = identifier.getIndices();
  return identifier.getFirstIndex() == parts.firstIndex && sameName(identifier.getName(), parts.name) &&
         std::equal(indices.begin(), indices.end(), parts.indices.begin(), parts.indices.end());
}

// For an insert into an index that holds no equal entry.
constexpr auto kNoneEqual = [](std::uint32_t) { return false; };

// The first rank in [0, size) where before answers false (size if none), for
// a before true on a prefix of ranks. The search gallops out from the hint.
template <class Before>
std::size_t rankFrom(std::size_t hint, std::size_t size, Before&& before) {
  hint = std::min(hint, size);
  std::size_t lo = hint;
  std::size_t hi = hint;
  if (hint > 0 && !before(hint - 1)) {
    hi = hint - 1;
    lo = 0;
    for (std::size_t step = 1; step <= hi; step *= 2) {
      if (before(hi - step)) {
        lo = hi - step + 1;
        break;
      }
      hi -= step;
    }
  } else {
    for (std::size_t step = 1; hi < size && before(hi); step *= 2) {
      lo = hi + 1;
      hi = std::min(hi + step, size);
    }
  }
  // The rank lies in [lo, hi].
  while (lo < hi) {
    const std::size_t middle = lo + (hi - lo) / 2;
    if (before(middle))
      lo = middle + 1;
    else
      hi = middle;
  }
  return lo;
}

// Fewer new entries than 1 in this many are put into place in a walk's list;
// more, and the list is built again.
constexpr std::size_t kFewNew = 32;

}  // namespace

std::uint32_t FieldStore::positionOf(std::uint64_t hash, const IdentifierParts& parts) const {
  return index_.find(hash, [&](std::uint32_t at) { return sameIdentifier(entries_[at].identifier, parts); });
}

std::pair<std::size_t, bool> FieldStore::rankOf(const IdentifierParts& parts) const {
  // The search asks at the rank it answers unless that is the end: an equal
  // entry, which can only lie there, is seen on the way.
  std::size_t equalAt = order_.size();
  const std::size_t rank = rankFrom(nextRank_, order_.size(), [&](std::size_t r) {
    const KRVIdentifier& stored = entries_[order_[r]].identifier;
    // Pooled names of other orders decide without the name's and the
    // indices' texts, which lie elsewhere (as IdentifierLess::compare).
    const std::uint64_t storedOrder = stored.nameOrder();
    if (storedOrder != 0 && parts.order != 0 && storedOrder != parts.order) return storedOrder < parts.order;
    const int order = IdentifierLess::compare(IdentifierLess::parts(stored), parts);
    if (order == 0) equalAt = r;
    return order < 0;
  });
  return {rank, rank == equalAt && rank != order_.size()};
}

FieldStore::Place FieldStore::place(const IdentifierParts& parts, const IdentifierPool::Name* pooled) {
  if (!indexed()) {
    const auto [rank, found] = rankOf(parts);
    return {found ? &entries_[order_[rank]] : nullptr, rank, 0, 0};
  }
  const std::uint64_t nameHash = nameHashOf(parts.name, pooled);
  const std::uint64_t hash = hashOf(nameHash, parts);
  const std::uint32_t at = positionOf(hash, parts);
  return {at == PositionIndex::npos ? nullptr : &entries_[at], 0, nameHash, hash};
}

const FieldStore::Entry* FieldStore::find(const dravelrules_51_0::IIdentifier& identifier) const {
  // The identifiers a walk over this store hands out are found without a search.
  if (!entries_.empty()) {
    const auto first = reinterpret_cast<std::uintptr_t>(
        static_cast<const dravelrules_51_0::IIdentifier*>(&entries_.front().identifier));
    const auto asked = reinterpret_cast<std::uintptr_t>(&identifier);
    if (asked >= first && (asked - first) % sizeof(Entry) == 0 && (asked - first) / sizeof(Entry) < entries_.size())
      return &entries_[(asked - first) / sizeof(Entry)];
  }
  const IdentifierParts parts(identifier);
  if (!indexed()) {
    const auto [rank, found] = rankOf(parts);
    return found ? &entries_[order_[rank]] : nullptr;
  }
  const std::uint32_t at = positionOf(hashOf(util::textHash(parts.name), parts), parts);
  return at == PositionIndex::npos ? nullptr : &entries_[at];
}

void FieldStore::insert(const Place& place, const IdentifierParts& identifier, std::string_view value,
                        const IdentifierPool::Name* pooled) {
  if (entries_.empty()) {
    entries_.reserve(kFirstCapacity);
    order_.reserve(kFirstCapacity);
    text_.reserve(kFirstText);
  }
  if (indexed()) {
    insertIndexed(place.nameHash, place.hash, identifier, value, pooled);
    return;
  }
  if (entries_.size() < kSortedEntries) {
    insertSorted(place.rank, identifier, value, pooled);
    return;
  }
  buildIndex();
  const std::uint64_t nameHash = nameHashOf(identifier.name, pooled);
  insertIndexed(nameHash, hashOf(nameHash, identifier), identifier, value, pooled);
}

void FieldStore::insertSorted(std::size_t rank, const IdentifierParts& identifier, std::string_view value,
                              const IdentifierPool::Name* pooled) {
  const auto at = static_cast<std::uint32_t>(entries_.size());
  if (order_.size() == order_.capacity()) order_.reserve(std::max(2 * order_.size(), kFirstCapacity));
  const std::size_t offset = text_.size();
  text_.append(value);
  try {
    entries_.emplace_back(identifier, pooled, lastIndicesFor(identifier.indices), offset, value.size(), 0);
  } catch (...) {
    text_.resize(offset);
    throw;
  }
  order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(rank), at);
  nextRank_ = rank + 1;
}

void FieldStore::buildIndex() {
  try {
    entries_.reserve(std::max(entries_.capacity(), kIndexedCapacity));
    index_.reserve(entries_.capacity());
    groupIndex_.reserve(entries_.size());
    groups_.reserve(entries_.size());
    groupOrder_.reserve(entries_.size());
  } catch (...) {
    index_ = PositionIndex();
    groupIndex_ = PositionIndex();
    throw;
  }
  // No more throws: the rooms were taken. The list is in order, so that the
  // entries of one name follow each other, the names in order.
  std::uint64_t nameHash = 0;
  for (const std::uint32_t at : order_) {
    Entry& entry = entries_[at];
    const IdentifierParts parts = IdentifierLess::parts(entry.identifier);
    if (groups_.empty() || !sameName(nameOf(static_cast<std::uint32_t>(groups_.size() - 1)), parts.name)) {
      nameHash = nameHashOf(parts.name, entry.pooled);
      const auto group = static_cast<std::uint32_t>(groups_.size());
      groups_.push_back(Group{at, 0, 0, entry.pooled});
      groupIndex_.insert(nameHash, group, kNoneEqual);
      groupOrder_.push_back(group);
    }
    entry.group = static_cast<std::uint32_t>(groups_.size() - 1);
    ++groups_.back().count;
    index_.insert(hashOf(nameHash, parts), at, kNoneEqual);
  }
  nextGroupRank_ = groupOrder_.size();
}

void FieldStore::insertIndexed(std::uint64_t nameHash, std::uint64_t hash,
                               const IdentifierParts& identifier, std::string_view value,
                               const IdentifierPool::Name* pooled) {
  const auto at = static_cast<std::uint32_t>(entries_.size());
  const std::string_view name = identifier.name;
  auto group = groupIndex_.find(nameHash, [&](std::uint32_t g) { return holds(groups_[g], name, pooled); });
  const bool newGroup = group == PositionIndex::npos;
  // Room first: then what changes the store either fails leaving it as it
  // was, or cannot fail.
  index_.reserve(std::max(entries_.capacity(), entries_.size() + 1));
  if (newGroup) {
    groupIndex_.reserve(std::max(groups_.capacity(), groups_.size() + 1));
    if (groupOrder_.size() == groupOrder_.capacity()) groupOrder_.reserve(2 * groupOrder_.size());
  }
  const std::size_t offset = text_.size();
  text_.append(value);
  try {
    const std::vector<int>* indices = lastIndicesFor(identifier.indices);
    if (newGroup)
      entries_.emplace_back(identifier, pooled, indices, offset, value.size(),
                            static_cast<std::uint32_t>(groups_.size()));
    else
      entries_.emplace_back(identifier, entries_[groups_[group].first].pooled, indices, offset, value.size(), group);
    if (newGroup) group = addGroup(nameHash, name, at);
  } catch (...) {
    if (entries_.size() > at) entries_.pop_back();
    text_.resize(offset);
    throw;
  }
  ++groups_[group].count;
  index_.insert(hash, at, kNoneEqual);
  stale_ = true;
}

bool FieldStore::holds(const Group& group, std::string_view name, const IdentifierPool::Name* pooled) const {
  // The pool keeps one entry per text.
  if (group.pooled != nullptr && pooled != nullptr) return group.pooled == pooled;
  return sameName(entries_[group.first].identifier.getName(), name);
}

std::uint32_t FieldStore::addGroup(std::uint64_t nameHash, std::string_view name, std::uint32_t first) {
  const auto group = static_cast<std::uint32_t>(groups_.size());
  groups_.push_back(Group{first, 0, 0, entries_[first].pooled});
  // No more throws: the rooms were taken.
  groupIndex_.insert(nameHash, group, kNoneEqual);
  const KRVIdentifier& added = entries_[first].identifier;
  const std::size_t rank = rankFrom(nextGroupRank_, groupOrder_.size(), [&](std::size_t r) {
    const KRVIdentifier& other = entries_[groups_[groupOrder_[r]].first].identifier;
    // Pooled names by the pool's order.
    if (other.nameOrder() != 0 && added.nameOrder() != 0) return other.nameOrder() < added.nameOrder();
    return other.getName() < name;
  });
  groupOrder_.insert(groupOrder_.begin() + static_cast<std::ptrdiff_t>(rank), group);
  nextGroupRank_ = rank + 1;
  return group;
}

const std::vector<int>* FieldStore::lastIndicesFor(std::span<const int> indices) const {
  if (entries_.empty()) return nullptr;
  const std::vector<int>* last = entries_.back().identifier.pooledIndices();
  return last != nullptr && std::equal(last->begin(), last->end(), indices.begin(), indices.end()) ? last : nullptr;
}

void FieldStore::setValue(Entry& entry, std::string_view value) {
  if (value.size() <= entry.length) {
    std::char_traits<char>::move(text_.data() + entry.offset, value.data(), value.size());
    unused_ += entry.length - value.size();
    entry.length = value.size();
  } else {
    const std::size_t offset = text_.size();
    text_.append(value);
    unused_ += entry.length;
    entry.offset = offset;
    entry.length = value.size();
  }
  if (unused_ > kUnusedText && unused_ > text_.size() / 2) compact();
}

void FieldStore::compact() {
  std::string text;
  text.reserve(text_.size() - unused_);
  for (const Entry& entry : entries_) text.append(value(entry));
  std::size_t offset = 0;
  for (Entry& entry : entries_) {
    entry.offset = offset;
    offset += entry.length;
  }
  text_.swap(text);
  unused_ = 0;
}

void FieldStore::sortOrder() const {
  const std::size_t built = order_.size();
  if (built > 0 && (entries_.size() - built) * kFewNew <= entries_.size()) {
    if (order_.capacity() < entries_.size()) order_.reserve(entries_.capacity());
    for (auto at = static_cast<std::uint32_t>(built); at < entries_.size(); ++at) {
      const IdentifierParts parts = IdentifierLess::parts(entries_[at].identifier);
      const IdentifierLess less;
      const std::size_t rank =
          rankFrom(order_.size(), order_.size(), [&](std::size_t r) { return less(entries_[order_[r]].identifier, parts); });
      order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(rank), at);
    }
    stale_ = false;
    return;
  }
  order_.resize(entries_.size());
  // Each group's slice of the list, in name order; filled in the order of storing.
  std::uint32_t start = 0;
  for (const std::uint32_t group : groupOrder_) {
    groups_[group].end = start;
    start += groups_[group].count;
  }
  for (std::uint32_t at = 0; at < entries_.size(); ++at) order_[groups_[entries_[at].group].end++] = at;
  const auto before = [this](std::uint32_t a, std::uint32_t b) {
    return IdentifierLess::indicesBefore(IdentifierLess::parts(entries_[a].identifier),
                                         IdentifierLess::parts(entries_[b].identifier));
  };
  for (const std::uint32_t group : groupOrder_) {
    if (groups_[group].count < 2) continue;
    const auto end = order_.begin() + groups_[group].end;
    const auto begin = end - groups_[group].count;
    if (!std::is_sorted(begin, end, before)) std::sort(begin, end, before);
  }
  stale_ = false;
}

void FieldStore::clear() {
  entries_.clear();
  text_.clear();
  unused_ = 0;
  groups_.clear();
  index_ = PositionIndex();
  groupIndex_ = PositionIndex();
  groupOrder_.clear();
  nextGroupRank_ = 0;
  nextRank_ = 0;
  order_.clear();
  stale_ = false;
}

}  // namespace olva::krv2
