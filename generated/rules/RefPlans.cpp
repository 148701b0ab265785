/*
 * Sorts the references of a rule table into fixed, state and range slots and projects these onto
 * reference lists and nodes. The constructor works in a set order: fixed slots first, because
 * state slots are numbered after them, then range slots with their aliases, then lists, nodes,
 * first tests and the index by node. The spans in nodeSlots_ and firstTests_ point into vectors of
 * the same object, so these must not grow once the spans are taken.
 */
#include "generated/rules/RefPlans.h"

#include <algorithm>
#include <map>

#include "generated/rules/StoreSlotCache.h"
#include "runtime/data/IndexConstants.h"

namespace olva_q71_2022::rules {

namespace {

using dravelrules_51_0::FieldKey;
namespace IndexConstants = dravelrules_51_0::IndexConstants;

// The key of a reference to one fixed instance; false for any other reference.
bool fixedKey(const RuleTable& table, const FieldRef& ref, FieldKey& key) {
  // The level limit also bounds the pushes below. On false the key may be half filled, so callers
  // pass a fresh one for each reference.
  if (ref.firstIndex == IndexConstants::kOpen || ref.levelCount > FieldKey::kMaxLevels) return false;
  key.node = ref.node;
  key.first = ref.firstIndex;
  for (const IndexRange& level : table.levels.subspan(ref.levelBegin, ref.levelCount)) {
    // A level 2 to 2 adds index 2; a level 1 to 3 or an open one ends the attempt.
    if (level.from != level.to || level.from == IndexConstants::kOpen) return false;
    key.push(level.from);
  }
  return true;
}

// The key of a reference that names one instance at each state and takes
// some level from it; false for any other reference.
bool stateKeyOf(const RuleTable& table, const FieldRef& ref, RefPlans::StateKey& key) {
  if (ref.levelCount > FieldKey::kMaxLevels) return false;
  // Positions are taken in rising order, so levelsNeeded ends as the highest one plus 1. With a
  // fixed first index and the levels open, 2, open, the result is open = {1, 3}, levelsNeeded = 4
  // and the fixed indices 0, 2, 0.
  const auto take = [&](std::size_t position) {
    key.open[key.openCount++] = static_cast<std::uint8_t>(position);
    key.levelsNeeded = position + 1;
  };
  key.fixed.node = ref.node;
  key.fixed.first = ref.firstIndex == IndexConstants::kOpen ? 0 : ref.firstIndex;
  if (ref.firstIndex == IndexConstants::kOpen) take(0);
  std::size_t position = 1;
  for (const IndexRange& level : table.levels.subspan(ref.levelBegin, ref.levelCount)) {
    if (level.from != level.to) return false;
    key.fixed.push(level.from == IndexConstants::kOpen ? 0 : level.from);
    if (level.from == IndexConstants::kOpen) take(position);
    ++position;
  }
  // Without an open position the reference is a fixed one, which fixedKey handles.
  return key.openCount > 0;
}

// The key of a reference over every occurrence of one repeated level, all
// other levels and the first index fixed; false for any other reference.
bool rangeKeyOf(const RuleTable& table, const FieldRef& ref, RefPlans::StateKey& key) {
  if (ref.firstIndex == IndexConstants::kOpen || ref.levelCount > FieldKey::kMaxLevels) return false;
  key.fixed.node = ref.node;
  key.fixed.first = ref.firstIndex;
  std::size_t position = 1;
  for (const IndexRange& level : table.levels.subspan(ref.levelBegin, ref.levelCount)) {
    if (level.from == IndexConstants::kOpen || level.to == IndexConstants::kOpen) return false;
    if (level.from == level.to) {
      key.fixed.push(level.from);
    } else {
      // Refuses a second repeated level, a negative start, an end outside kRangeValues and more
      // than 100 occurrences: 1 to 100 passes, 1 to 101 does not.
      if (key.openCount != 0 || level.from < 0 || level.to >= RefPlans::kRangeValues || level.to - level.from >= 100) {
        return false;
      }
      key.fixed.push(0);
      key.open[key.openCount++] = static_cast<std::uint8_t>(position);
    }
    ++position;
  }
  return key.openCount == 1;
}

}  // namespace

RefPlans::RefPlans(const RuleTable& table, std::size_t slotLimit)
    : table_(&table), slots_(table.refs.size(), kNoSlot), stateSlots_(table.refs.size(), kNoSlot) {
  // The node decides first; lessWithinNode only orders keys of the same node.
  const auto before = [](const FieldKey& a, const FieldKey& b) {
    return a.node != b.node ? a.node < b.node : lessWithinNode(a, b);
  };
  std::map<FieldKey, std::int16_t, decltype(before)> slotOfKey(before);
  for (std::size_t position = 0; position < table.refs.size(); ++position) {
    FieldKey key;
    if (!fixedKey(table, table.refs[position], key)) continue;
    // A known key is reused even when the limit is reached. References A, B, A get slots 0, 1, 0
    // with a limit of 2, and 0, kNoSlot, 0 with a limit of 1.
    if (const auto same = slotOfKey.find(key); same != slotOfKey.end()) {
      slots_[position] = same->second;
    } else if (keys_.size() < slotLimit) {
      slots_[position] = static_cast<std::int16_t>(keys_.size());
      slotOfKey.emplace(key, slots_[position]);
      keys_.push_back(key);
    }
  }
  // Needs its own pass: the numbers start at keys_.size(), which must be final. With 40 fixed keys
  // the first state slot is 40. Equal state keys are not merged, and both kinds together stay
  // within slotLimit.
  for (std::size_t position = 0; position < table.refs.size(); ++position) {
    StateKey key;
    if (!stateKeyOf(table, table.refs[position], key) || keys_.size() + stateKeys_.size() >= slotLimit ||
        stateKeys_.size() >= kStateSlots) {
      continue;
    }
    stateSlots_[position] = static_cast<std::int16_t>(keys_.size() + stateKeys_.size());
    stateKeys_.push_back(key);
  }
  std::vector<std::int16_t> rangeSlots(table.refs.size(), kNoSlot);
  for (std::size_t position = 0; position < table.refs.size(); ++position) {
    const FieldRef& ref = table.refs[position];
    StateKey key;
    if (!rangeKeyOf(table, ref, key)) continue;
    // One slot per reference as the built-ins walk it: the same key, levels and kind of node.
    const auto same = std::find_if(rangeRefs_.begin(), rangeRefs_.end(), [&](std::uint16_t other) {
      const FieldRef& o = table.refs[other];
      // Comparing the StateKeys would not do: they hold 0 at the repeated level, so 1 to 3 and 1
      // to 5 would look the same, and they leave out relative.
      return o.node == ref.node && o.relative == ref.relative && o.firstIndex == ref.firstIndex &&
             std::ranges::equal(table.levels.subspan(o.levelBegin, o.levelCount),
                                table.levels.subspan(ref.levelBegin, ref.levelCount),
                                [](const IndexRange& a, const IndexRange& b) { return a.from == b.from && a.to == b.to; });
    });
    // rangeRefs_ and rangeKeys_ grow together, so an index into one is the range slot in both.
    if (same != rangeRefs_.end()) {
      rangeSlots[position] = static_cast<std::int16_t>(same - rangeRefs_.begin());
    } else if (rangeKeys_.size() < kRangeSlots) {
      rangeSlots[position] = static_cast<std::int16_t>(rangeKeys_.size());
      rangeKeys_.push_back(key);
      rangeRefs_.push_back(static_cast<std::uint16_t>(position));
    }
  }
  for (const StateKey& range : rangeKeys_) {
    // Matches a state key with the same single open position and the same fixed rest, so at a
    // given state it names the instance with the state's index at the repeated level.
    const auto same = std::find_if(stateKeys_.begin(), stateKeys_.end(), [&](const StateKey& k) {
      return k.openCount == 1 && k.fixed == range.fixed && k.open[0] == range.open[0];
    });
    rangeAliases_.push_back(same != stateKeys_.end() ? static_cast<std::int16_t>(same - stateKeys_.begin()) : kNoSlot);
  }
  listSlots_.reserve(table.refLists.size());
  listStateSlots_.reserve(table.refLists.size());
  listRangeSlots_.reserve(table.refLists.size());
  for (const std::uint16_t position : table.refLists) {
    // Copied into refLists order so that a node's slots lie side by side and can be handed out as
    // one span.
    listSlots_.push_back(slots_[position]);
    listStateSlots_.push_back(stateSlots_[position]);
    listRangeSlots_.push_back(rangeSlots[position]);
  }
  // True for an empty list as well; allState and allRange therefore also ask for at least one
  // reference, while all does not.
  const auto allHave = [](std::span<const std::int16_t> slots) {
    return std::find(slots.begin(), slots.end(), kNoSlot) == slots.end();
  };
  nodeSlots_.reserve(table.nodes.size());
  for (const Node& node : table.nodes) {
    const auto slots = std::span<const std::int16_t>(listSlots_).subspan(node.refListBegin, node.refListCount);
    const auto state = std::span<const std::int16_t>(listStateSlots_).subspan(node.refListBegin, node.refListCount);
    const auto range = std::span<const std::int16_t>(listRangeSlots_).subspan(node.refListBegin, node.refListCount);
    std::uint16_t mask = 0;
    for (const std::int16_t slot : state) {
      // With 40 fixed keys, state slots 40 and 42 set bits 0 and 2, giving mask 5. kStateSlots
      // keeps the shift within the 16 bits.
      if (slot != kNoSlot) mask = static_cast<std::uint16_t>(mask | 1u << (static_cast<std::size_t>(slot) - keys_.size()));
    }
    nodeSlots_.push_back({slots, allHave(slots), state, !state.empty() && allHave(state), mask, occurrencePosition(mask),
                          range, !range.empty() && allHave(range)});
  }
  planFirstTests();
  indexSlotsByNode();
}

// A counting sort of the fixed slots by node: the slots of node n lie in byNode_ from
// nodeBegins_[n] up to nodeBegins_[n + 1], in rising order. Keys with nodes 2, 0, 2 give the
// counts 0, 1, 0, 2, the begins 0, 1, 1, 3 and byNode_ 1, 0, 2.
void RefPlans::indexSlotsByNode() {
  // Without keys this stays -1 and nodeBegins_ becomes a single 0.
  std::int32_t highest = -1;
  for (const FieldKey& key : keys_) highest = std::max(highest, key.node);
  nodeBegins_.assign(static_cast<std::size_t>(highest) + 2, 0);
  for (const FieldKey& key : keys_) ++nodeBegins_[static_cast<std::size_t>(key.node) + 1];
  for (std::size_t n = 1; n < nodeBegins_.size(); ++n) nodeBegins_[n] = static_cast<std::uint16_t>(nodeBegins_[n] + nodeBegins_[n - 1]);
  byNode_.resize(keys_.size());
  // A copy to advance while filling, so that nodeBegins_ keeps the starts.
  std::vector<std::uint16_t> next(nodeBegins_.begin(), nodeBegins_.end() - 1);
  for (std::size_t slot = 0; slot < keys_.size(); ++slot) {
    byNode_[next[static_cast<std::size_t>(keys_[slot].node)]++] = static_cast<std::int16_t>(slot);
  }
}

void RefPlans::planFirstTests() {
  const auto failsWithoutValues = [](NodeKind kind) {
    return kind == NodeKind::AllFilled || kind == NodeKind::AnyFilled || kind == NodeKind::PartlyFilled ||
           kind == NodeKind::MoreThanOneFilled;
  };
  // Positions first: testNodes_ grows while the rules are planned.
  std::vector<std::size_t> begins;
  begins.reserve(table_->rules.size());
  firstTests_.resize(table_->rules.size());
  for (std::size_t rule = 0; rule < table_->rules.size(); ++rule) {
    begins.push_back(testNodes_.size());
    const std::size_t root = table_->rules[rule].condition;
    const Node& r = table_->nodes[root];
    const bool conjunction = r.kind == NodeKind::And;
    const std::size_t first = conjunction ? r.firstChild : root;
    const std::size_t end = conjunction ? first + r.childCount : root + 1;
    for (std::size_t at = first; at < end; ++at) {
      const Node& test = table_->nodes[at];
      // Needs nodeSlots_ to be filled. The reference count is tested as well because all is true
      // for a node without references.
      if (test.refListCount == 0 || !nodeSlots_[at].all) break;
      if (failsWithoutValues(test.kind)) {
        firstTests_[rule].kind = test.kind;
        // A node appears once per slot, so it can repeat when several instances share it.
        for (const std::int16_t slot : nodeSlots_[at].slots) testNodes_.push_back(key(slot).node);
        break;
      }
      // Emptiness tests over fixed instances read the store and nothing else: the next part may be the test.
      if (test.kind != NodeKind::AllEmpty && test.kind != NodeKind::AnyEmpty) break;
    }
  }
  // The closing entry gives the last rule an end. Rules with 2, 0 and 1 nodes give 0, 2, 2, 3, so
  // the second gets an empty span.
  begins.push_back(testNodes_.size());
  for (std::size_t rule = 0; rule < firstTests_.size(); ++rule) {
    firstTests_[rule].nodes = std::span<const std::int32_t>(testNodes_).subspan(begins[rule], begins[rule + 1] - begins[rule]);
  }
}

// An open first index (position 0) yields 0, as do two open positions in one key or keys that
// differ. Two keys both open at 2 give 2; one at 1 and one at 2 give 0. An empty mask gives 0 too.
std::uint8_t RefPlans::occurrencePosition(std::uint16_t mask) const {
  std::uint8_t position = 0;
  for (std::size_t i = 0; i < stateKeys_.size(); ++i) {
    if ((mask & 1u << i) == 0) continue;
    const StateKey& key = stateKeys_[i];
    if (key.openCount != 1 || key.open[0] == 0 || (position != 0 && key.open[0] != position)) return 0;
    position = key.open[0];
  }
  return position;
}

// Initialized once, even with concurrent first calls. The limit is the cache's own size, so every
// slot handed out fits in it.
const RefPlans& RefPlans::ofRuleTable() {
  static const RefPlans plans(ruleTable(), StoreSlotCache::kSlots);
  return plans;
}

}  // namespace olva_q71_2022::rules
