#pragma once
// The references of a rule table that name one fixed instance (no level taken
// from the state, no level over several occurrences), with their field keys
// built once. Equal keys share one slot, so that a run looks each instance up
// in the store at most once (StoreSlotCache).

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "generated/rules/RuleTable.h"
#include "runtime/data/FieldKey.h"

namespace olva_q71_2022::rules {

class RefPlans {
 public:
  static constexpr std::int16_t kNoSlot = -1;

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
  };
  const NodeSlots& nodeSlots(std::size_t node) const { return nodeSlots_[node]; }
  const dravelrules_51_0::FieldKey& key(std::int16_t slot) const { return keys_[static_cast<std::size_t>(slot)]; }
  std::size_t slotCount() const { return keys_.size(); }

 private:
  const RuleTable* table_;
  std::vector<std::int16_t> slots_;  // by reference position
  std::vector<std::int16_t> listSlots_;  // by position in the table's refLists
  std::vector<NodeSlots> nodeSlots_;  // by node
  std::vector<dravelrules_51_0::FieldKey> keys_;  // by slot
};

}  // namespace olva_q71_2022::rules
