#pragma once
// Which occurrences hold a value, for the state slots (RefPlans) whose key
// takes one repetition index from the state: one scan over the stored keys
// answers every occurrence of such a field, so that a rule iterating a
// repeated group asks the store nothing per occurrence. Lives for one run
// over one data store, which the rules do not change.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "generated/rules/RefPlans.h"
#include "runtime/data/DataStore.h"
#include "runtime/data/FieldKey.h"
#include "runtime/execution/BuiltinAlgorithms.h"

namespace olva_q71_2022::rules {

class StatePresence {
 public:
  static constexpr std::size_t kValues = 1024;
  // The scan answers from the first occurrence on: one pass over the stored
  // keys costs less than the lookups of a few occurrences (measured on the
  // forms' samples and on a return of 99 represented businesses).
  static constexpr int kScanFrom = 1;

  StatePresence(const RefPlans& plans, const dravelrules_51_0::DataStore& store) : plans_(plans), store_(store) {}

  // Whether a value is stored for state slot slotCount() + i at an occurrence
  // (its one open repetition index), kScanFrom <= occurrence < kValues.
  bool stored(std::size_t i, int occurrence) {
    if (!scanned_) scan();
    const auto value = static_cast<std::size_t>(occurrence);
    return (present_[i][value / 64] >> (value % 64) & 1u) != 0;
  }
  // Whether a value is stored for range slot r at an occurrence, 0 <= occurrence < RefPlans::kRangeValues.
  bool storedInRange(std::size_t r, int occurrence) { return stored(rangeBits(r), occurrence); }
  // The text stored for range slot r at an occurrence where storedInRange.
  std::string_view rangeText(std::size_t r, int occurrence) const {
    const auto row = static_cast<std::size_t>(rows_[rangeBits(r)]);
    return store_.storedTextAt(positions_[row][static_cast<std::size_t>(occurrence)]);
  }

 private:
  [[gnu::noinline]] void scan() {
    scanned_ = true;
    // Only the plans' state and range slots are asked for; a range slot has
    // its state slot's bits, or slot kStateSlots + r (rangeBits).
    for (std::size_t i = 0; i < plans_.stateSlotCount(); ++i) present_[i].fill(0);
    rows_.fill(-1);
    for (std::size_t r = 0; r < plans_.rangeSlotCount(); ++r) {
      present_[RefPlans::kStateSlots + r].fill(0);
      if (rows_[rangeBits(r)] < 0) rows_[rangeBits(r)] = static_cast<std::int8_t>(r);
    }
    std::array<std::size_t, kSlots> slots{};
    std::array<std::int32_t, kSlots> nodes{};
    std::size_t count = 0;
    std::int32_t lowest = 0;
    std::int32_t highest = -1;
    const auto take = [&](std::size_t i, const RefPlans::StateKey& key) {
      if (key.openCount != 1 || key.open[0] == 0 || !store_.holdsValuesOf(key.fixed.node)) return;
      slots[count] = i;
      nodes[count] = key.fixed.node;
      lowest = count == 0 ? key.fixed.node : std::min(lowest, key.fixed.node);
      highest = count == 0 ? key.fixed.node : std::max(highest, key.fixed.node);
      ++count;
    };
    for (std::size_t i = 0; i < plans_.stateSlotCount(); ++i) take(i, plans_.stateKey(i));
    for (std::size_t r = 0; r < plans_.rangeSlotCount(); ++r) {
      if (plans_.rangeAlias(r) == RefPlans::kNoSlot) take(RefPlans::kStateSlots + r, plans_.rangeKey(r));
    }
    // The fields of one group lie close together in the layout: most keys fail the range test.
    const std::vector<dravelrules_51_0::FieldKey>& stored = store_.getStoredKeys();
    for (std::size_t position = 0; position < stored.size(); ++position) {
      const dravelrules_51_0::FieldKey& instance = stored[position];
      if (instance.node < lowest || instance.node > highest) continue;
      for (std::size_t n = 0; n < count; ++n) {
        if (instance.node == nodes[n]) note(slots[n], instance, position);
      }
    }
  }
  // Sets the occurrence of a stored key of the slot's node when the key is the slot's at that occurrence.
  void note(std::size_t i, const dravelrules_51_0::FieldKey& stored, std::size_t position) {
    const RefPlans::StateKey& key =
        i >= RefPlans::kStateSlots ? plans_.rangeKey(i - RefPlans::kStateSlots) : plans_.stateKey(i);
    const std::size_t open = key.open[0] - 1u;
    if (stored.levels != key.fixed.levels || stored.first != key.fixed.first) return;
    const int value = stored.index[open];
    if (value < 0 || value >= static_cast<int>(kValues)) return;
    for (std::size_t k = 0; k < static_cast<std::size_t>(stored.levels); ++k) {
      if (k != open && stored.index[k] != key.fixed.index[k]) return;
    }
    present_[i][static_cast<std::size_t>(value) / 64] |= std::uint64_t{1} << (value % 64);
    if (rows_[i] >= 0 && value < RefPlans::kRangeValues) {
      positions_[static_cast<std::size_t>(rows_[i])][static_cast<std::size_t>(value)] = static_cast<std::uint32_t>(position);
    }
  }
  // The bits of range slot r: its state slot's when their keys are the same.
  std::size_t rangeBits(std::size_t r) const {
    const std::int16_t alias = plans_.rangeAlias(r);
    return alias != RefPlans::kNoSlot ? static_cast<std::size_t>(alias) : RefPlans::kStateSlots + r;
  }

  const RefPlans& plans_;
  const dravelrules_51_0::DataStore& store_;
  bool scanned_ = false;
  // By state slot, then range slot, one bit per occurrence; zeroed by the
  // scan (those of the plans' slots), so that a run without one pays nothing.
  static constexpr std::size_t kSlots = RefPlans::kStateSlots + RefPlans::kRangeSlots;
  using Bits = std::array<std::uint64_t, kValues / 64>;
  std::array<Bits, kSlots> present_;
  // By slot, the row of positions_ of the range slots with its bits (-1:
  // none), and by row and occurrence the position of the stored key where
  // its bit is set (the bits and positions of one key are the same).
  std::array<std::int8_t, kSlots> rows_;
  std::array<std::array<std::uint32_t, RefPlans::kRangeValues>, RefPlans::kRangeSlots> positions_;
};

// The presence predicates of BuiltinAlgorithms.h over state slots at an
// occurrence that StatePresence answers for, in a store without faulty
// instances (every instance is usable there).
struct PresenceAccess {
  StatePresence& presence;
  int occurrence;
  std::size_t first;  // the first state slot

  static constexpr bool filtered(std::size_t) { return false; }
  template <class Decisive>
  bool findInstance(std::size_t slot, dravelrules_51_0::Walk, Decisive&& decisive) const {
    return decisive(slot);
  }
  int fieldState(std::size_t slot, bool) const { return presence.stored(slot - first, occurrence) ? 0 : 1; }
};

}  // namespace olva_q71_2022::rules
