#pragma once
// The references of a rule table that name one fixed instance (no level taken
// from the state, no level over several occurrences), with their field keys
// built once. Equal keys share one slot, so that a run looks each instance up
// in the store at most once (StoreSlotCache). A reference that takes levels
// from the state and names one instance at each state has a state slot,
// numbered after the fixed ones: its key is built per state. A reference
// over every occurrence of one repeated level, all else fixed, has a range
// slot (numbered from 0 on its own).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "generated/rules/RuleTable.h"
#include "generated/rules/StoreSlotCache.h"
#include "runtime/data/FieldKey.h"

namespace olva_q71_2022::rules {

class RefPlans {
 public:
  static constexpr std::int16_t kNoSlot = -1;
  // State slots beyond it are not handed out.
  static constexpr std::size_t kStateSlots = 16;  // one bit each in NodeSlots::stateMask
  // Range slots beyond it are not handed out; a range slot's occurrences lie
  // below kRangeValues and are at most 100 (so that no walk over them takes
  // the store's index context).
  static constexpr std::size_t kRangeSlots = 4;
  static constexpr int kRangeValues = 128;

  // slotLimit: slots beyond it are not handed out (their references take the general path).
  RefPlans(const RuleTable& table, std::size_t slotLimit);

  // The plans of the form's own table, built on first use.
  static const RefPlans& ofRuleTable();

  const RuleTable& table() const { return *table_; }
  // The slot of the reference at that position of table().refs, or kNoSlot.
  std::int16_t slot(std::size_t refPosition) const { return slots_[refPosition]; }
  // The slots of a node's references (by its position in table().nodes),
  // and whether each of them has one.
  struct NodeSlots {
    std::span<const std::int16_t> slots;
    bool all;
    // The same for state slots; bit i of stateMask for state slot slotCount() + i.
    std::span<const std::int16_t> stateSlots;
    bool allState;
    std::uint16_t stateMask;
    // The state position every state slot of the node takes as its one open
    // repetition index, or 0 when they take other or more positions.
    std::uint8_t occurrencePosition;
    // The same for range slots.
    std::span<const std::int16_t> rangeSlots;
    bool allRange;
  };
  const NodeSlots& nodeSlots(std::size_t node) const { return nodeSlots_[node]; }
  const dravelrules_51_0::FieldKey& key(std::int16_t slot) const { return keys_[static_cast<std::size_t>(slot)]; }
  std::size_t slotCount() const { return keys_.size(); }
  const dravelrules_51_0::FieldKey* keys() const { return keys_.data(); }
  // The fixed slots by node, for a run's StoreSlotCache.
  FixedSlots fixedSlots() const { return {keys_.data(), keys_.size(), nodeBegins_, byNode_}; }
  // State slots are slotCount() ... slotCount() + stateSlotCount() - 1.
  std::size_t stateSlotCount() const { return stateKeys_.size(); }
  // The key of a state slot's reference: the state's index at each open position.
  struct StateKey {
    dravelrules_51_0::FieldKey fixed;  // the open positions 0
    // Positions taken from the state: 0 the first index, p > 0 index p - 1 (state level p).
    std::array<std::uint8_t, dravelrules_51_0::FieldKey::kMaxLevels + 1> open{};
    std::size_t openCount = 0;
    std::size_t levelsNeeded = 0;  // of the state

    // False when the state lacks a level the key takes.
    bool at(std::span<const int> state, dravelrules_51_0::FieldKey& key) const {
      if (state.size() < levelsNeeded) return false;
      key = fixed;
      for (std::size_t i = 0; i < openCount; ++i) {
        const std::uint8_t p = open[i];
        (p == 0 ? key.first : key.index[p - 1u]) = state[p];
      }
      return true;
    }
  };
  // By state slot - slotCount().
  const StateKey& stateKey(std::size_t i) const { return stateKeys_[i]; }
  // The key of a range slot: its one open position the repeated level, 0 in fixed.
  std::size_t rangeSlotCount() const { return rangeKeys_.size(); }
  const StateKey& rangeKey(std::size_t i) const { return rangeKeys_[i]; }
  // The state slot - slotCount() whose key is range slot i's, or kNoSlot.
  std::int16_t rangeAlias(std::size_t i) const { return rangeAliases_[i]; }

  // The first test of a rule's condition (the condition itself, or the first
  // part of an And after emptiness tests over fixed instances) when it is a
  // presence predicate over fixed instances that is false while the store
  // holds no value of one of its nodes (AllFilled) or of any of them (the
  // others): whatever else the store holds, the condition is then false, and
  // what runs before the test only reads. No nodes: the rule has no such test.
  struct FirstTest {
    NodeKind kind = NodeKind::And;
    std::span<const std::int32_t> nodes;
  };
  // By rule position in table().rules.
  const FirstTest& firstTest(std::size_t rule) const { return firstTests_[rule]; }

 private:
  std::uint8_t occurrencePosition(std::uint16_t stateMask) const;
  void planFirstTests();
  void indexSlotsByNode();

  const RuleTable* table_;
  std::vector<std::int16_t> slots_;  // by reference position
  std::vector<std::int16_t> stateSlots_;  // by reference position
  std::vector<std::int16_t> listSlots_;  // by position in the table's refLists
  std::vector<std::int16_t> listStateSlots_;
  std::vector<std::int16_t> listRangeSlots_;
  std::vector<NodeSlots> nodeSlots_;  // by node
  std::vector<dravelrules_51_0::FieldKey> keys_;  // by slot
  std::vector<std::uint16_t> nodeBegins_;  // see FixedSlots
  std::vector<std::int16_t> byNode_;
  std::vector<StateKey> stateKeys_;  // by state slot - slotCount()
  std::vector<StateKey> rangeKeys_;  // by range slot
  std::vector<std::int16_t> rangeAliases_;  // by range slot
  std::vector<std::uint16_t> rangeRefs_;  // by range slot, the position of its first reference
  std::vector<std::int32_t> testNodes_;  // the nodes of firstTests_, rule after rule
  std::vector<FirstTest> firstTests_;  // by rule
};

}  // namespace olva_q71_2022::rules
