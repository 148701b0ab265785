#include "comp/olvakrv2/data/FieldStore.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace olva::krv2 {
namespace {

// Room taken at the first value, so that a block grows in few steps.
constexpr std::size_t kFirstCapacity = 64;
constexpr std::size_t kFirstText = 1024;
// Unused text beyond this and beyond half the text is given back.
constexpr std::size_t kUnusedText = 4096;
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
  const std::size_t size = order_.size();
  // The entry at the rank comes before the identifier: true for a prefix of ranks.
  const auto before = [&](std::size_t rank) { return less(entries_[order_[rank]].identifier, parts); };
  const std::size_t next = std::min(nextRank_, size);
  // The rank lies in [lo, hi]; the search gallops from where the last
  // entry went, as values come in an order close to the identifier order.
  std::size_t lo = 0;
  std::size_t hi = size;
  if (next > 0 && !before(next - 1)) {
    hi = next - 1;
    for (std::size_t step = 1;; step *= 2) {
      if (hi < step) break;
      if (before(hi - step)) {
        lo = hi - step + 1;
        break;
      }
      hi -= step;
    }
  } else if (next == size || less(parts, entries_[order_[next]].identifier)) {
    return {next, false};
  } else {
    lo = next;
    std::size_t bound = next;
    for (std::size_t step = 1; bound < size && before(bound); step *= 2) {
      lo = bound + 1;
      bound += step;
    }
    hi = std::min(bound, size);
  }
  const auto rank = static_cast<std::size_t>(
      std::partition_point(order_.begin() + static_cast<std::ptrdiff_t>(lo),
                           order_.begin() + static_cast<std::ptrdiff_t>(hi),
                           [&](std::uint32_t entry) { return less(entries_[entry].identifier, parts); }) -
      order_.begin());
  return {rank, rank != size && !less(parts, entries_[order_[rank]].identifier)};
}

std::uint32_t FieldStore::positionOf(const IdentifierParts& parts) const {
  return index_.find(hashOf(parts), [&](std::uint32_t at) { return sameIdentifier(entries_[at].identifier, parts); });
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
        static_cast<const dravelrules_51_0::IIdentifier*>(&entries_.front().identifier));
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
  index_.insert(hashOf(partsOf(entries_[position].identifier)), position, [](std::uint32_t) { return false; });
}

void FieldStore::insertAt(const Place& place, const dravelrules_51_0::IIdentifier& identifier, std::string_view value) {
  if (entries_.empty()) {
    entries_.reserve(kFirstCapacity);
    order_.reserve(kFirstCapacity);
    text_.reserve(kFirstText);
  }
  const auto at = static_cast<std::uint32_t>(entries_.size());
  const bool wasIndexed = indexed();
  const std::size_t offset = text_.size();
  text_.append(value);
  try {
    entries_.emplace_back(identifier, offset, value.size());
  } catch (...) {
    text_.resize(offset);
    throw;
  }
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
    text_.resize(offset);
    throw;
  }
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

const std::vector<std::uint32_t>& FieldStore::mergeOrder() const {
  const std::size_t sorted = order_.size();
  const IdentifierLess less;
  const auto before = [&](std::uint32_t a, std::uint32_t b) { return less(entries_[a].identifier, entries_[b].identifier); };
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
  text_.clear();
  unused_ = 0;
  order_.clear();
  nextRank_ = 0;
  merging_ = false;
  index_ = dravelrules_51_0::PositionIndex();
}

}  // namespace olva::krv2
