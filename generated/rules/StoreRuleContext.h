#pragma once
// The rule engine's execution context over the run's MainValidatorController:
// the table's references resolved to field keys of the data store.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "base/ThreadKept.h"
#include "generated/rules/NodeBits.h"
#include "generated/rules/OccurrenceAccess.h"
#include "generated/rules/RefPlans.h"
#include "generated/rules/RuleTable.h"
#include "generated/rules/SlotAccess.h"
#include "generated/rules/StatePresence.h"
#include "generated/rules/StoreSlotCache.h"
#include "runtime/data/DataStore.h"
#include "runtime/data/FieldKey.h"
#include "runtime/data/KeyDomain.h"
#include "runtime/execution/DateBuiltins.h"
#include "runtime/execution/BuiltinAlgorithms.h"
#include "runtime/execution/Combiners.h"
#include "runtime/execution/KeyBuiltins.h"
#include "runtime/execution/MainValidatorController.h"
#include "runtime/meta/IMetaDataValidierung.h"

namespace olva_q71_2022::rules {

using dravelrules_51_0::KRVDate;
using dravelrules_51_0::KRVRationalNumber;
using dravelrules_51_0::KRVString;
namespace builtins = dravelrules_51_0::builtins;

class StoreRuleContext {
 public:
  using State = dravelrules_51_0::KeyState;
  using Identifier = dravelrules_51_0::FieldKey;
  using LogicValue = dravelrules_51_0::LogicValue;
  // What a node over a list of references yields: the sum a number, a predicate a logic value.
  template <NodeKind K>
  using Result = std::conditional_t<K == NodeKind::Summe, KRVRationalNumber, LogicValue>;

  // A rule's iteration: its domain with an iterator of states.
  class Spec {
   public:
    class Iterator {
     public:
      explicit Iterator(const dravelrules_51_0::KeyDomain& domain) : domain_(&domain), walker_(domain) {}
      bool hasNext() const { return walker_.hasNext(); }
      State next() {
        State state;
        state.levels = domain_->levels;
        state.index = walker_.next();
        return state;
      }

     private:
      const dravelrules_51_0::KeyDomain* domain_;
      dravelrules_51_0::KeyWalker walker_;
    };

    explicit Spec(const dravelrules_51_0::KeyDomain& domain) : domain_(domain) {}
    Iterator iterator() const { return Iterator(domain_); }
    bool restrictTo(std::span<const int> values) { return domain_.restrictTo(values); }
    // The first state, or the lower bounds when the domain is empty.
    State firstStateOrDefault() const {
      Iterator it(domain_);
      if (it.hasNext()) return it.next();
      State state;
      state.levels = domain_.levels;
      state.index = domain_.lower;
      return state;
    }

   private:
    dravelrules_51_0::KeyDomain domain_;
  };

  // plans: the slots of the table's fixed instances (null: every reference
  // read the general way); the run reads each slotted instance once.
  explicit StoreRuleContext(dravelrules_51_0::MainValidatorController& controller,
                            const RefPlans* plans = &RefPlans::ofRuleTable())
      : c_(controller),
        store_(controller.getDataStore()),
        builtins_(controller),
        layout_(controller.getDataStore().getLayout()),
        nodeBits_(controller.getDataStore().nodesHoldingValues(), ruleTable().stepTestWords),
        plans_(plans),
        ownTablePlanned_(plans != nullptr && &plans->table() == &ruleTable()),
        ownTable_(plans == &RefPlans::ofRuleTable() ? &ruleTable() : nullptr),
        cache_(controller, plans != nullptr ? plans->fixedSlots() : FixedSlots{}),
        presence_(plans != nullptr ? *plans : RefPlans::ofRuleTable(), controller.getDataStore()) {}
  StoreRuleContext(const StoreRuleContext&) = delete;
  StoreRuleContext& operator=(const StoreRuleContext&) = delete;

  static State makeState(std::span<const int> indices) {
    State state;
    if (indices.size() > state.index.size()) throw std::logic_error("Regeltabelle: zu tiefer Zustand");
    state.levels = indices.size();
    std::copy(indices.begin(), indices.end(), state.index.begin());
    return state;
  }
  Spec makeSpecWithIndexContext(std::span<const int> lower, std::span<const int> upper, int fixedLevel) const {
    dravelrules_51_0::KeyDomain d = domain(lower, upper);
    d.context = &c_.getDataStore().getIndexContext();
    d.fixedLevel = fixedLevel;
    return Spec(d);
  }

  void beginRegel(const char* path, int kind) const { c_.beginConstantRegel(path, kind); }
  // Whether the first test of a rule of that table (RefPlans::FirstTest)
  // fails on this store: the rule's condition is then false.
  bool conditionFails(const RuleTable& table, std::size_t rule) const {
    if (!planned(table)) return false;
    const RefPlans::FirstTest& test = plans_->firstTest(rule);
    // Over one node every kind fails when it holds no value.
    if (test.nodes.size() == 1) return !store_.holdsValuesOf(test.nodes.front());
    const auto holds = [&](std::int32_t node) { return store_.holdsValuesOf(node); };
    if (test.kind == NodeKind::AllFilled) return !std::all_of(test.nodes.begin(), test.nodes.end(), holds);
    return !test.nodes.empty() && std::none_of(test.nodes.begin(), test.nodes.end(), holds);
  }
  // Whether the first tests of the steps of that table are those of this
  // context's plans (the form's own) over the node bits it holds, asked once
  // for many steps.
  bool stepTestsApply(const RuleTable& table) const {
    return &table == ownTable_ && table.stepTestWords <= nodeBits_.size();
  }
  // The same by a rule's step; apply: what stepTestsApply answered.
  [[gnu::always_inline]] bool firstTestFails(const RuleTable& table, const RuleStep& step, bool apply) const {
    if (!apply) return conditionFails(table, step.rule);
    // AllFilled fails when some node holds no value, the others when none holds one.
    const bool all = (step.flags & kStepTestAll) != 0;
    const std::uint64_t* masks = table.stepTestMasks.data() + step.testBegin;
    const std::uint64_t* words = nodeBits_.data() + step.testWord;
    for (std::size_t i = 0; i < step.testCount; ++i) {
      const std::uint64_t held = words[i] & masks[i];
      if (all ? held != masks[i] : held != 0) return all;
    }
    return step.testCount != 0 && !all;
  }
  // The state handed over is a kept one of this thread, set anew for each finding.
  void addErgebnis(const char* field, const State& state, const char* number, const char* message) const {
    const olva::base::KeptLease<dravelrules_51_0::IterationState, 1, FindingStateTag> iteration(
        [] { return std::make_unique<dravelrules_51_0::IterationState>(); });
    iteration.get().reset(state.index.data(), state.index.data() + state.levels);
    c_.addErgebnis(field, iteration.get(), number, message);
  }
  void handleRegelException(const char* field, const State& state, const char* number,
                            const std::runtime_error& error) const {
    c_.handleRegelException(field, state.toIterationState(), number, error);
  }

  LogicValue allFilled(const State& s, const RefList& r) const { return overRefs<NodeKind::AllFilled>(s, r); }
  LogicValue allEmpty(const State& s, const RefList& r) const { return overRefs<NodeKind::AllEmpty>(s, r); }
  LogicValue anyFilled(const State& s, const RefList& r) const { return overRefs<NodeKind::AnyFilled>(s, r); }
  LogicValue anyEmpty(const State& s, const RefList& r) const { return overRefs<NodeKind::AnyEmpty>(s, r); }
  LogicValue partlyFilled(const State& s, const RefList& r) const { return overRefs<NodeKind::PartlyFilled>(s, r); }
  LogicValue moreThanOneFilled(const State& s, const RefList& r) const {
    return overRefs<NodeKind::MoreThanOneFilled>(s, r);
  }
  KRVRationalNumber summe(const State& s, const RefList& r) const { return overRefs<NodeKind::Summe>(s, r); }
  // The same for a node of the form's own table by its position (the written-out conditions).
  template <NodeKind K>
  Result<K> atNode(const State& s, std::uint16_t node) const {
    if (ownTablePlanned_) {
      const RefPlans::NodeSlots& slots = plans_->nodeSlots(node);
      if (slots.all) return over<K>(fixedSlots(), SlotRefs(slots.slots));
      // Over every occurrence of a group: the scan answers them all.
      if (slots.allRange && !cache_.anyFaulty()) {
        const RuleTable& table = ruleTable();
        const RefList refs(table, table.nodes[node]);
        return over<K>(OccurrenceAccess{builtins_, s, refs, slots.rangeSlots, *plans_, presence_, rangeWalks_, layout_},
                       NodeRefs{refs.size()});
      }
      if (slots.allState) {
        // A presence predicate over a repeated group's occurrences needs no value: one scan answers them all.
        if constexpr (K != NodeKind::Summe) {
          const std::size_t at = slots.occurrencePosition;
          if (at != 0 && s.levels > at && s.index[at] >= StatePresence::kScanFrom &&
              s.index[at] < static_cast<int>(StatePresence::kValues) && !cache_.anyFaulty()) {
            return over<K>(PresenceAccess{presence_, s.index[at], plans_->slotCount()}, SlotRefs(slots.stateSlots));
          }
        }
        if (stateKeysAt(s, slots.stateMask)) {
          return over<K>(SlotAccess{stateKeys_.data(), plans_->slotCount(), cache_, layout_},
                         SlotRefs(slots.stateSlots));
        }
      }
    }
    const RuleTable& table = ruleTable();
    return over<K>(builtins_.access(s), RefList(table, table.nodes[node]));
  }
  // A presence predicate or sum over the fixed slots of its references, which
  // a step or rest holds (what atNode answers for its node when stepTestsApply).
  template <NodeKind K>
  Result<K> overFixedSlots(std::span<const std::int16_t> slots) const {
    if constexpr (K == NodeKind::Summe) {
      if (const std::uint64_t* stored = cache_.storedBits()) return sumOverStoredBits(slots, stored);
    }
    return over<K>(fixedSlots(), SlotRefs(slots));
  }
  // The fixed slots holding a value as bits (StoreSlotCache::storedBits), or null.
  const std::uint64_t* storedSlotBits() const { return cache_.storedBits(); }
  // getNumber of a reference with that fixed slot.
  KRVRationalNumber numberOfFixedSlot(std::int16_t slot) const {
    return cache_.number(static_cast<std::size_t>(slot), plans_->key(slot));
  }
  // The occurrence is a position (the table holds no semantic one).
  LogicValue existsSectionInState(const char*, int occurrence, int first, const State&, const TableRef& r) const {
    return builtins_.existsSection(layout_.node(r.field->node).section, occurrence, first);
  }
  LogicValue sectionAbsent(const char*, int occurrence, int first, const State&, const TableRef& r) const {
    return builtins_.sectionAbsent(layout_.node(r.field->node).section, r.field->node, occurrence, first);
  }

  KRVRationalNumber getNumber(const State& s, const TableRef& r) const {
    const std::int16_t slot = slotOf(r);
    if (slot == RefPlans::kNoSlot) return c_.getNumber(builtins_.resolve(s, r.key()));
    return cache_.number(static_cast<std::size_t>(slot), plans_->key(slot));
  }
  KRVString getString(const State& s, const TableRef& r) const {
    const std::int16_t slot = slotOf(r);
    if (slot == RefPlans::kNoSlot) return c_.getString(builtins_.resolve(s, r.key()));
    return cache_.string(static_cast<std::size_t>(slot), plans_->key(slot));
  }
  Identifier resolveIdentifier(const State& s, const TableRef& r) const {
    const std::int16_t slot = slotOf(r);
    return slot == RefPlans::kNoSlot ? builtins_.resolve(s, r.key()) : plans_->key(slot);
  }
  KRVString getSubstring(const Identifier& id, int from, int to) const { return c_.getSubstring(id, from, to); }
  KRVRationalNumber getNumberFromSubstring(const Identifier& id, int from, int to) const {
    return c_.getNumberFromSubstring(id, from, to);
  }
  KRVDate today() const { return c_.today(); }
  KRVRationalNumber metaVZ() const { return KRVRationalNumber(c_.getMetaDaten().getVZ()); }
  KRVDate parseDate(const std::string& text, const std::string& pattern) const { return c_.parseDate(text, pattern); }
  KRVDate getDateRangeStart(const Identifier& id) const { return c_.getDateRangeStart(id); }
  KRVDate getDateRangeEnd(const Identifier& id) const { return c_.getDateRangeEnd(id); }

  LogicValue existsSection(const char* name, int occurrence, int first) const {
    const int section = layout_.sectionOf(name);
    return section < 0 ? dravelrules_51_0::LOGIC_FALSE : builtins_.existsSection(section, occurrence, first);
  }
  // existsSection(name, 0, 0) and, with a first repetition, existsSection(name, 1, 0), the name looked up once.
  bool holdsFirstOccurrence(const char* name) const {
    using dravelrules_51_0::LOGIC_FALSE;
    const int section = layout_.sectionOf(name);
    if (section < 0 || builtins_.existsSection(section, 0, 0) == LOGIC_FALSE) return false;
    return getSectionCount(0) >= 1 && builtins_.existsSection(section, 1, 0) != LOGIC_FALSE;
  }
  int getSectionCount(int position) const { return c_.getSectionCount(position); }
  bool tracing() const { return c_.getLogger().isTraceEnabled(); }
  std::int64_t startRuleTimer() const {
    std::int64_t start = 0;
    c_.startRuleTimer(start);
    return start;
  }
  void logRuleDuration(const char* key, int index, std::int64_t start) const { c_.logRuleDuration(key, index, start); }

 private:
  struct FindingStateTag {};
  bool planned(const RuleTable& table) const { return plans_ != nullptr && &plans_->table() == &table; }
  std::int16_t slotOf(const TableRef& r) const {
    return planned(*r.table) ? plans_->slot(r.position()) : RefPlans::kNoSlot;
  }
  SlotAccess fixedSlots() const { return SlotAccess{plans_->keys(), 0, cache_, layout_}; }
  SlotRefs slotsOf(const RefList& r) const {
    if (!planned(r.table())) return SlotRefs();
    const RefPlans::NodeSlots& slots = plans_->nodeSlots(r.node());
    return slots.all ? SlotRefs(slots.slots) : SlotRefs();
  }
  // Whether the state slots of a mask name one instance each at a state.
  bool stateKeysAt(const State& s, std::uint16_t mask) const {
    if (!sameState(s)) takeState(s);
    return (unresolved_ & mask) == 0;
  }
  bool sameState(const State& s) const {
    if (!stateKnown_ || s.levels != state_.levels) return false;
    for (std::size_t i = 0; i < s.levels; ++i) {
      if (s.index[i] != state_.index[i]) return false;
    }
    return true;
  }
  // Builds the state slots' keys at a new state and forgets what was read for
  // them. A reference without single instance there is marked: its node takes
  // the general way, which says why.
  void takeState(const State& s) const {
    state_ = s;
    stateKnown_ = true;
    unresolved_ = 0;
    const std::span<const int> state(s.index.data(), s.levels);
    for (std::size_t i = 0; i < plans_->stateSlotCount(); ++i) {
      if (!plans_->stateKey(i).at(state, stateKeys_[i])) unresolved_ = static_cast<std::uint16_t>(unresolved_ | 1u << i);
    }
    cache_.forget(plans_->slotCount(), plans_->stateSlotCount());
  }

  // The sum over fixed slots as builtins::aggregate folds it, where the bits
  // of the slots holding a value answer which have one: every slot is usable
  // then, and one without value adds as empty without reading its number.
  KRVRationalNumber sumOverStoredBits(std::span<const std::int16_t> slots, const std::uint64_t* stored) const {
    dravelrules_51_0::NumberCombiner::SummeCombiner combiner;
    for (const std::int16_t s : slots) {
      const auto slot = static_cast<std::size_t>(s);
      const dravelrules_51_0::FieldKey& key = plans_->key(s);
      const auto format = [&] { return layout_.node(key.node).format; };
      if ((stored[slot / 64] >> slot % 64 & 1u) != 0) {
        combiner.addLooking(cache_.number(slot, key), format, true);
      } else {
        combiner.addEmpty(format());
      }
    }
    return combiner.getResult(false);
  }

  // A node whose references all have slots runs the built-in over the slots;
  // any other the KeyBuiltins way.
  template <NodeKind K>
  Result<K> overRefs(const State& s, const RefList& r) const {
    const SlotRefs slots = slotsOf(r);
    return slots ? over<K>(fixedSlots(), slots) : over<K>(builtins_.access(s), r);
  }
  // The built-in of a node kind over an access to the instances of references.
  template <NodeKind K, class Access, class Refs>
  static Result<K> over(const Access& a, const Refs& refs) {
    if constexpr (K == NodeKind::AllFilled) return builtins::allFilled(a, refs);
    else if constexpr (K == NodeKind::AllEmpty) return builtins::allEmpty(a, refs);
    else if constexpr (K == NodeKind::AnyFilled) return builtins::anyFilled(a, refs);
    else if constexpr (K == NodeKind::AnyEmpty) return builtins::anyEmpty(a, refs);
    else if constexpr (K == NodeKind::PartlyFilled) return builtins::partlyFilled(a, refs);
    else if constexpr (K == NodeKind::MoreThanOneFilled) return builtins::moreThanOneFilled(a, refs);
    else {
      static_assert(K == NodeKind::Summe, "a node over a list of references");
      return builtins::aggregate(a, refs, dravelrules_51_0::NumberCombiner::SummeCombiner(), true);
    }
  }

  static dravelrules_51_0::KeyDomain domain(std::span<const int> lower, std::span<const int> upper) {
    dravelrules_51_0::KeyDomain d;
    if (lower.size() != upper.size() || lower.size() > d.lower.size()) {
      throw std::logic_error("Regeltabelle: Grenzen passen nicht zusammen");
    }
    d.levels = lower.size();
    std::copy(lower.begin(), lower.end(), d.lower.begin());
    std::copy(upper.begin(), upper.end(), d.upper.begin());
    return d;
  }
  dravelrules_51_0::MainValidatorController& c_;
  const dravelrules_51_0::DataStore& store_;
  dravelrules_51_0::KeyBuiltins builtins_;
  const dravelrules_51_0::StoreLayout& layout_;
  NodeBits nodeBits_;  // the store's nodes holding values, as the form's own table's tests read them
  const RefPlans* plans_;
  bool ownTablePlanned_;
  const RuleTable* ownTable_;  // the form's own table when the plans are its own (RefPlans::ofRuleTable)
  mutable StoreSlotCache cache_;
  mutable StatePresence presence_;
  mutable RangeWalks rangeWalks_;
  // The state the state slots' keys were built for, and those keys.
  mutable State state_;
  mutable bool stateKnown_ = false;
  mutable std::uint16_t unresolved_ = 0;
  mutable std::array<dravelrules_51_0::FieldKey, RefPlans::kStateSlots> stateKeys_;
};

}  // namespace olva_q71_2022::rules
