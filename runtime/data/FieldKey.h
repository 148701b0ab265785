#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <vector>

#include "runtime/data/PositionIndex.h"

namespace dravelrules_51_0 {

// A field or group instance inside the runtime as a small value: the node of
// the data kind's store layout (a field or a container), the first index and
// one index per repetition level. Indices are full 32-bit values, so every
// index a reader accepts fits (also those above a group's limit, which the
// formal check reports). Slots beyond the level count stay 0, so that keys
// compare and hash as plain integers.
struct FieldKey {
  static constexpr std::size_t kMaxLevels = 8;

  std::int32_t node = -1;
  std::int32_t first = -2;
  std::int32_t levels = 0;
  std::array<std::int32_t, kMaxLevels> index{};

  FieldKey() = default;
  FieldKey(int node, int first, std::span<const int> indices);

  std::span<const std::int32_t> indices() const { return {index.data(), static_cast<std::size_t>(levels)}; }
  // std::length_error for more than kMaxLevels values; the key is then unchanged.
  void assign(std::span<const int> indices);
  void push(int value) {
    if (levels >= static_cast<std::int32_t>(kMaxLevels)) throwTooDeep();
    index[static_cast<std::size_t>(levels++)] = value;
  }
  int last() const { return levels == 0 ? -1 : index[static_cast<std::size_t>(levels - 1)]; }
  std::vector<int> indexVector() const { return {index.begin(), index.begin() + levels}; }

  // Over all slots at once, those beyond the levels 0: the products are
  // independent of each other instead of a chain of one per level.
  std::uint64_t hash() const {
    std::uint64_t words[kMaxLevels / 2];
    std::memcpy(words, index.data(), sizeof words);
    const std::uint64_t head = static_cast<std::uint64_t>(static_cast<std::uint32_t>(node)) << 32 |
                               static_cast<std::uint32_t>(first);
    const std::uint64_t h = head * kMix ^ (words[0] + static_cast<std::uint32_t>(levels)) * kMix1 ^
                            words[1] * kMix2 ^ words[2] * kMix3 ^ words[3] * kMix4;
    return h ^ (h >> 31);
  }
  // The hash of an instance named by any 32-bit name, first index and indices.
  static std::uint64_t hashOf(std::uint32_t name, std::int32_t first, std::span<const std::int32_t> indices) {
    std::uint64_t h = (static_cast<std::uint64_t>(name) << 32 | static_cast<std::uint32_t>(first)) * kMix;
    for (const std::int32_t i : indices) h = (h ^ static_cast<std::uint32_t>(i)) * kMix;
    return h ^ (h >> 31);
  }

  // The slots beyond the level count are 0 in every key: only those in use are compared.
  friend bool operator==(const FieldKey& a, const FieldKey& b) {
    if (a.node != b.node || a.first != b.first || a.levels != b.levels) return false;
    for (std::int32_t i = 0; i < a.levels; ++i) {
      if (a.index[static_cast<std::size_t>(i)] != b.index[static_cast<std::size_t>(i)]) return false;
    }
    return true;
  }
  // Within one node: fewer levels first, then the first index, then the
  // indices; the order of identifiers of one name.
  friend bool lessWithinNode(const FieldKey& a, const FieldKey& b) {
    if (a.levels != b.levels) return a.levels < b.levels;
    if (a.first != b.first) return a.first < b.first;
    for (std::int32_t i = 0; i < a.levels; ++i) {
      const std::size_t k = static_cast<std::size_t>(i);
      if (a.index[k] != b.index[k]) return a.index[k] < b.index[k];
    }
    return false;
  }

  static constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;
  static constexpr std::uint64_t kMix1 = 0xC2B2AE3D27D4EB4Full;
  static constexpr std::uint64_t kMix2 = 0x165667B19E3779F9ull;
  static constexpr std::uint64_t kMix3 = 0xD6E8FEB86659FD93ull;
  static constexpr std::uint64_t kMix4 = 0xFF51AFD7ED558CCDull;

 private:
  // Into the first slots; at most kMaxLevels values. A jump into straight
  // copies: the few levels of a key cost no loop set-up.
  void copyIndices(std::span<const int> indices) {
    const int* from = indices.data();
    switch (indices.size()) {
      case 8: index[7] = from[7]; [[fallthrough]];
      case 7: index[6] = from[6]; [[fallthrough]];
      case 6: index[5] = from[5]; [[fallthrough]];
      case 5: index[4] = from[4]; [[fallthrough]];
      case 4: index[3] = from[3]; [[fallthrough]];
      case 3: index[2] = from[2]; [[fallthrough]];
      case 2: index[1] = from[1]; [[fallthrough]];
      case 1: index[0] = from[0]; [[fallthrough]];
      default: break;
    }
  }
  [[noreturn]] static void throwTooDeep() { throw std::length_error("FieldKey: more than 8 repetition levels"); }
};

inline FieldKey::FieldKey(int node_, int first_, std::span<const int> indices) : node(node_), first(first_) {
  if (indices.size() > kMaxLevels) throwTooDeep();
  levels = static_cast<std::int32_t>(indices.size());
  copyIndices(indices);
}

inline void FieldKey::assign(std::span<const int> indices) {
  if (indices.size() > kMaxLevels) throwTooDeep();
  levels = static_cast<std::int32_t>(indices.size());
  index.fill(0);
  copyIndices(indices);
}

// Keys in insertion order with a hash index over them: no heap block per
// key; positions stay valid.
class FieldKeyIndex {
 public:
  static constexpr std::uint32_t npos = PositionIndex::npos;

  std::uint32_t find(const FieldKey& key) const {
    return index_.find(key.hash(), [&](std::uint32_t position) { return keys_[position] == key; });
  }
  bool contains(const FieldKey& key) const { return find(key) != npos; }
  // The key's position; the key is appended when it is new (second: true).
  std::pair<std::uint32_t, bool> insert(const FieldKey& key) {
    const auto found = index_.insert(key.hash(), static_cast<std::uint32_t>(index_.size()),
                                     [&](std::uint32_t position) { return keys_[position] == key; });
    if (found.second) keys_.push_back(key);
    return found;
  }

  std::size_t size() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }
  // See PositionIndex::prefetch.
  void prefetch() const { index_.prefetch(); }
  void reserve(std::size_t count) {
    keys_.reserve(count);
    index_.reserve(count);
  }
  const FieldKey& key(std::uint32_t position) const { return keys_[position]; }
  const std::vector<FieldKey>& keys() const { return keys_; }
  void clear() {
    keys_.clear();
    index_.clear();
  }

 private:
  std::vector<FieldKey> keys_;
  PositionIndex index_;
};

}  // namespace dravelrules_51_0
