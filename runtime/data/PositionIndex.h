#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace dravelrules_51_0 {

// An open-addressing hash index over the positions 0, 1, 2 ... of a table
// that the caller keeps: the caller hands in an entry's hash and tells
// whether the entry at a position is the one sought. No heap block per entry.
class PositionIndex {
 public:
  static constexpr std::uint32_t npos = 0xFFFFFFFFu;

  template <class IsAt>
  std::uint32_t find(std::uint64_t hash, IsAt&& isAt) const {
    if (count_ == 0) return npos;
    const std::size_t mask = slots_.size() - 1;
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t i = tag >> shift_;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.position == 0) return npos;
      if (slot.tag == tag && isAt(slot.position - 1)) return slot.position - 1;
    }
  }

  // The position of the entry found, or position (which the caller then
  // appends to its table) with true.
  template <class IsAt>
  std::pair<std::uint32_t, bool> insert(std::uint64_t hash, std::uint32_t position, IsAt&& isAt) {
    if (2 * (count_ + 1) > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t i = tag >> shift_;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.position == 0) {
        slot = Slot{position + 1, tag};
        ++count_;
        return {position, true};
      }
      if (slot.tag == tag && isAt(slot.position - 1)) return {slot.position - 1, false};
    }
  }

  std::size_t size() const { return count_; }
  // Asks for the slots ahead of a burst of inserts or lookups: their cache
  // misses then overlap instead of stalling one probe after the other.
  void prefetch() const {
    const auto* at = reinterpret_cast<const char*>(slots_.data());
    const std::size_t bytes = slots_.size() * sizeof(Slot);
    for (std::size_t offset = 0; offset < bytes; offset += kLineBytes) __builtin_prefetch(at + offset);
  }
  // Room for that many positions without growing.
  void reserve(std::size_t count) {
    if (2 * count <= slots_.size()) return;
    std::size_t size = slots_.empty() ? kFirstSize : slots_.size();
    while (2 * count > size) size *= 2;
    rehash(size);
  }
  void clear() {
    // A line of slots per step: the sizes are powers of two from kFirstSize.
    Slot* const slots = slots_.data();
    for (std::size_t i = 0; i < slots_.size(); i += kSlotsPerLine) {
      for (std::size_t j = 0; j < kSlotsPerLine; ++j) slots[i + j] = Slot{};
    }
    count_ = 0;
  }

 private:
  struct Slot {
    std::uint32_t position = 0;  // position + 1; 0 empty
    std::uint32_t tag = 0;       // the upper half of the hash
  };

  static constexpr std::size_t kFirstSize = 64;
  static constexpr std::size_t kLineBytes = 64;
  static constexpr std::size_t kSlotsPerLine = kLineBytes / sizeof(Slot);
  static_assert(kFirstSize % kSlotsPerLine == 0);

  // Out of line: the inserts that need no room stay short.
  [[gnu::noinline, gnu::cold]] void grow() { rehash(slots_.empty() ? kFirstSize : 2 * slots_.size()); }
  // A power of two. Should the room not be had, the index stays as it was.
  void rehash(std::size_t size) {
    std::vector<Slot> grown(size, Slot{});
    unsigned shift = 32;
    for (std::size_t n = size; n > 1; n >>= 1) --shift;
    const std::size_t mask = size - 1;
    for (const Slot& slot : slots_) {
      if (slot.position == 0) continue;
      std::size_t i = slot.tag >> shift;
      while (grown[i].position != 0) i = (i + 1) & mask;
      grown[i] = slot;
    }
    slots_.swap(grown);
    shift_ = shift;
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
  unsigned shift_ = 32;
};

}  // namespace dravelrules_51_0
