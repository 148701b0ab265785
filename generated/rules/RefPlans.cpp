#include "generated/rules/RefPlans.h"

#include <algorithm>

#include "generated/rules/StoreSlotCache.h"
#include "runtime/data/IndexConstants.h"

namespace olva_q71_2022::rules {

namespace {

using dravelrules_51_0::FieldKey;
namespace IndexConstants = dravelrules_51_0::IndexConstants;

// The key of a reference to one fixed instance; false for any other reference.
bool fixedKey(const RuleTable& table, const FieldRef& ref, FieldKey& key) {
  if (ref.firstIndex == IndexConstants::kOpen || ref.levelCount > FieldKey::kMaxLevels) return false;
  key.node = ref.node;
  key.first = ref.firstIndex;
  for (const IndexRange& level : table.levels.subspan(ref.levelBegin, ref.levelCount)) {
    if (level.from != level.to || level.from == IndexConstants::kOpen) return false;
    key.push(level.from);
  }
  return true;
}

}  // namespace

RefPlans::RefPlans(const RuleTable& table, std::size_t slotLimit)
    : table_(&table), slots_(table.refs.size(), kNoSlot) {
  for (std::size_t position = 0; position < table.refs.size(); ++position) {
    FieldKey key;
    if (!fixedKey(table, table.refs[position], key)) continue;
    const auto same = std::find(keys_.begin(), keys_.end(), key);
    if (same != keys_.end()) {
      slots_[position] = static_cast<std::int16_t>(same - keys_.begin());
    } else if (keys_.size() < slotLimit) {
      slots_[position] = static_cast<std::int16_t>(keys_.size());
      keys_.push_back(key);
    }
  }
}

const RefPlans& RefPlans::ofRuleTable() {
  static const RefPlans plans(ruleTable(), StoreSlotCache::kSlots);
  return plans;
}

}  // namespace olva_q71_2022::rules
