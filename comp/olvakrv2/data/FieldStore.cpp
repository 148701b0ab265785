#include "comp/olvakrv2/data/FieldStore.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace olva::krv2 {
namespace {

// Room taken at the first value, so that a block grows in few steps.
constexpr std::size_t kFirstCapacity = 64;
constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;

std::uint64_t hashOf(const IdentifierParts& parts) {
  std::uint64_t h = (std::hash<std::string_view>{}(parts.name) ^ static_cast<std::uint32_t>(parts.firstIndex)) * kMix;
  for (const int index : parts.indices) h = (h ^ static_cast<std::uint32_t>(index)) * kMix;
  return h ^ (h >> 31);
}

IdentifierParts partsOf(const KRVIdentifier& identifier) {
  return {identifier.getName(), identifier.getFirstIndex(), identifier.getIndices()};
}

bool sameIdentifier(const KRVIdentifier& identifier, const IdentifierParts& parts) {
  const std::vector<int>& indices = identifier.getIndices();
  return identifier.getFirstIndex() == parts.firstIndex && identifier.getName() == parts.name &&
         std::equal(indices.begin(), indices.end(), parts.indices.begin(), parts.indices.end());
}

}  // namespace

std::pair<std::size_t, bool> FieldStore::rankOf(const IdentifierParts& parts) const {
  const IdentifierLess less;
  const std::size_t next = nextRank_;
  if (next <= order_.size() && (next == 0 || less(entries_[order_[next - 1]].first, parts)) &&
      (next == order_.size() || less(parts, entries_[order_[next]].first))) {
    return {next, false};
  }
  const auto rank = std::partition_point(order_.begin(), order_.end(),
                                         [&](std::uint32_t entry) { return less(entries_[entry].first, parts); });
  return {static_cast<std::size_t>(rank - order_.begin()), rank != order_.end() && !less(parts, entries_[*rank].first)};
}

std::uint32_t FieldStore::positionOf(const IdentifierParts& parts) const {
  return index_.find(hashOf(parts), [&](std::uint32_t at) { return sameIdentifier(entries_[at].first, parts); });
}

FieldStore::Place FieldStore::place(const IdentifierParts& parts) {
  if (indexed()) {
    const std::uint32_t at = positionOf(parts);
    return {at == dravelrules_51_0::PositionIndex::npos ? nullptr : &entries_[at], entries_.size()};
  }
  const auto [rank, found] = rankOf(parts);
  return {found ? &entries_[order_[rank]] : nullptr, rank};
}

const FieldStore::Entry* FieldStore::find(const dravelrules_51_0::IIdentifier& identifier) const {
  // The identifiers a walk over this store hands out are found without a search.
  if (!entries_.empty()) {
    const auto first = reinterpret_cast<std::uintptr_t>(
        static_cast<const dravelrules_51_0::IIdentifier*>(&entries_.front().first));
    const auto asked = reinterpret_cast<std::uintptr_t>(&identifier);
    if (asked >= first && (asked - first) % sizeof(Entry) == 0 && (asked - first) / sizeof(Entry) < entries_.size())
      return &entries_[(asked - first) / sizeof(Entry)];
  }
  const IdentifierParts parts(identifier);
  if (indexed()) {
    const std::uint32_t at = positionOf(parts);
    return at == dravelrules_51_0::PositionIndex::npos ? nullptr : &entries_[at];
  }
  const auto [rank, found] = rankOf(parts);
  return found ? &entries_[order_[rank]] : nullptr;
}

void FieldStore::index(std::uint32_t position) {
  // New to the index: no entry there is this one.
  index_.insert(hashOf(partsOf(entries_[position].first)), position, [](std::uint32_t) { return false; });
}

void FieldStore::insertAt(const Place& place, KRVIdentifier identifier, std::string value) {
  if (entries_.empty()) {
    entries_.reserve(kFirstCapacity);
    order_.reserve(kFirstCapacity);
  }
  const auto at = static_cast<std::uint32_t>(entries_.size());
  const bool wasIndexed = indexed();
  entries_.emplace_back(std::move(identifier), std::move(value));
  try {
    if (!wasIndexed && entries_.size() <= kSortedEntries) {
      order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(place.rank), at);
      nextRank_ = place.rank + 1;
      return;
    }
    if (!wasIndexed) index_.reserve(2 * kSortedEntries);
    for (std::uint32_t position = wasIndexed ? at : 0; position <= at; ++position) index(position);
    merging_ = true;
  } catch (...) {
    if (!wasIndexed) index_.clear();
    entries_.pop_back();
    throw;
  }
}

const std::vector<std::uint32_t>& FieldStore::mergeOrder() const {
  const std::size_t sorted = order_.size();
  const IdentifierLess less;
  const auto before = [&](std::uint32_t a, std::uint32_t b) { return less(entries_[a].first, entries_[b].first); };
  try {
    order_.reserve(entries_.size());
  } catch (...) {
    order_.resize(sorted);
    throw;
  }
  for (auto at = static_cast<std::uint32_t>(sorted); at < entries_.size(); ++at) order_.push_back(at);
  const auto middle = order_.begin() + static_cast<std::ptrdiff_t>(sorted);
  // Entries mostly come in identifier order: then the new ones only follow.
  if (!std::is_sorted(middle, order_.end(), before)) std::sort(middle, order_.end(), before);
  if (sorted > 0 && before(*middle, *(middle - 1))) std::inplace_merge(order_.begin(), middle, order_.end(), before);
  merging_ = false;
  return order_;
}

void FieldStore::clear() {
  entries_.clear();
  order_.clear();
  nextRank_ = 0;
  merging_ = false;
  index_ = dravelrules_51_0::PositionIndex();
}

}  // namespace olva::krv2
