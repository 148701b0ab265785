#include "comp/olvakrv2/data/FieldStore.h"

#include <algorithm>
#include <cstdint>

namespace olva::krv2 {
namespace {

// Room taken at the first value, so that a block grows in few steps.
constexpr std::size_t kFirstCapacity = 16;

}  // namespace

std::pair<std::size_t, bool> FieldStore::place(const IdentifierParts& parts) const {
  const IdentifierLess less;
  const auto rank = std::partition_point(order_.begin(), order_.end(),
                                         [&](std::uint32_t entry) { return less(entries_[entry].first, parts); });
  return {static_cast<std::size_t>(rank - order_.begin()), rank != order_.end() && !less(parts, entries_[*rank].first)};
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
  const auto [rank, found] = place(IdentifierParts(identifier));
  return found ? &at(rank) : nullptr;
}

void FieldStore::insertAt(std::size_t rank, KRVIdentifier identifier, std::string value) {
  if (entries_.empty()) {
    entries_.reserve(kFirstCapacity);
    order_.reserve(kFirstCapacity);
  }
  const auto at = order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(rank),
                                static_cast<std::uint32_t>(entries_.size()));
  try {
    entries_.emplace_back(std::move(identifier), std::move(value));
  } catch (...) {
    order_.erase(at);
    throw;
  }
}

void FieldStore::clear() {
  entries_.clear();
  order_.clear();
}

}  // namespace olva::krv2
