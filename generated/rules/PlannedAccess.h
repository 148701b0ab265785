/*
 * Pairs references with slots and turns each pair into instances to read. PlannedRefs attaches the
 * slot, findInstance and Iteration hand out a SlotInstance, and fieldState, isUsable and read take
 * it back and branch on its slot: the cache with a slot, the controller of the KeyBuiltins without
 * one. Slot numbers index the cache directly, so cache and plans must number slots alike. The
 * types keep references and pointers, so plans, list, cache and state must outlive them.
 */
#pragma once
// The built-ins of BuiltinAlgorithms.h over a table's references at one
// state: a reference to a fixed instance reads through its slot of the run's
// StoreSlotCache, any other the way KeyBuiltins reads it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "generated/rules/RefPlans.h"
#include "generated/rules/RuleTable.h"
#include "generated/rules/StoreSlotCache.h"
#include "runtime/execution/BuiltinAlgorithms.h"
#include "runtime/execution/KeyBuiltins.h"

namespace olva_q71_2022::rules {

// One instance: its key and its slot (RefPlans::kNoSlot: none).
struct SlotInstance {
  // Points into the plans when there is a slot, else at the key the walk passes in, so it must not
  // be kept beyond the callback.
  const dravelrules_51_0::FieldKey* key;
  std::int16_t slot;
};

// A reference of the table with its slot.
struct PlannedRef {
  TableRef ref;
  std::int16_t slot;
};

// The references of a node (or one reference) with their slots; plans null
// or of another table: none has a slot.
class PlannedRefs {
 public:
  // Plans of another table are dropped once here, so operator[] only has to test for null. The
  // list is kept by address.
  PlannedRefs(const RefPlans* plans, const RefList& list) : plans_(usable(plans, list.table())), list_(&list) {}
  std::size_t size() const { return list_->size(); }
  PlannedRef operator[](std::size_t i) const {
    // Slots are stored by position in the table's refs, not by index in this list. Only fixed
    // slots are given out here; a reference with a state or range slot gets kNoSlot.
    return {list_->at(i), plans_ != nullptr ? plans_->slot(list_->position(i)) : RefPlans::kNoSlot};
  }
  static PlannedRef one(const RefPlans* plans, const TableRef& ref) {
    const RefPlans* p = usable(plans, *ref.table);
    return {ref, p != nullptr ? p->slot(ref.position()) : RefPlans::kNoSlot};
  }

 private:
  // Tables are compared by address, since a reference position means nothing in another table.
  static const RefPlans* usable(const RefPlans* plans, const RuleTable& table) {
    return plans != nullptr && &plans->table() == &table ? plans : nullptr;
  }
  const RefPlans* plans_;
  const RefList* list_;
};

struct PlannedAccess {
  using FieldKey = dravelrules_51_0::FieldKey;
  using Walk = dravelrules_51_0::Walk;

  const dravelrules_51_0::KeyBuiltins& b;
  const RefPlans* plans;
  StoreSlotCache& cache;
  const dravelrules_51_0::KeyState& state;

  static constexpr bool filtered(const PlannedRef&) { return false; }
  static constexpr bool hasFilter(const PlannedRef&) { return false; }

  // Needs a slot: kNoSlot would index far outside the keys.
  SlotInstance fixed(const PlannedRef& r) const { return {&plans->key(r.slot), r.slot}; }

  template <class Decisive>
  bool findInstance(const PlannedRef& r, Walk walk, Decisive&& decisive) const {
    // One candidate only, so the walk order does not matter and the answer of decisive is the
    // result.
    if (r.slot != RefPlans::kNoSlot) return decisive(fixed(r));
    return b.findInstance(state, r.ref.key(), walk,
                          [&](const FieldKey& key) { return decisive(SlotInstance{&key, RefPlans::kNoSlot}); });
  }
  int fieldState(const SlotInstance& i, bool withGroups) const {
    if (i.slot != RefPlans::kNoSlot) return cache.fieldState(static_cast<std::size_t>(i.slot), *i.key, withGroups);
    return b.controller().getFieldState(*i.key, withGroups);
  }
  bool isUsable(const SlotInstance& i, bool withGroups) const {
    if (i.slot != RefPlans::kNoSlot) return cache.isUsable(static_cast<std::size_t>(i.slot), *i.key, withGroups);
    return b.controller().isUsable(*i.key, withGroups);
  }
  template <class V>
  V read(const SlotInstance& i) const {
    const bool slotted = i.slot != RefPlans::kNoSlot;
    // For kNoSlot this is a huge value, which stays unused because both branches test slotted
    // first.
    const auto slot = static_cast<std::size_t>(i.slot);
    if constexpr (std::is_same_v<V, dravelrules_51_0::KRVString>) {
      return slotted ? cache.string(slot, *i.key) : b.controller().getString(*i.key);
    } else {
      static_assert(std::is_same_v<V, dravelrules_51_0::KRVRationalNumber>, "fields are read as texts or numbers");
      return slotted ? cache.number(slot, *i.key) : b.controller().getNumber(*i.key);
    }
  }

  // The instances of a reference for aggregate.
  class Iteration {
   public:
    // Sets either instance_ or walk_, and single_ tells which; the other methods rely on that
    // before they dereference walk_.
    Iteration(const PlannedAccess& a, const PlannedRef& r) : single_(r.slot != RefPlans::kNoSlot) {
      if (single_) {
        instance_ = a.fixed(r);
        format_ = a.b.controller().getDataStore().getLayout().node(instance_.key->node).format;
      } else {
        walk_.emplace(a.b, a.state, r.ref.key());
        format_ = walk_->format();
      }
    }
    long long total() const { return single_ ? 1 : walk_->total(); }
    const dravelrules_51_0::IFormatDefinition* format() const { return format_; }
    // A single instance leaves nothing to narrow or bound, so both calls answer false for it.
    bool narrowFirstToStore() { return !single_ && walk_->narrowFirstToStore(); }
    bool boundToRecordedOccurrences() { return !single_ && walk_->boundToRecordedOccurrences(); }
    void attachIndexContext() {
      if (!single_) walk_->attachIndexContext();
    }
    template <class Visit>
    bool forEach(Visit&& visit) const {
      if (single_) return visit(instance_);
      return walk_->forEach([&](const FieldKey& key) { return visit(SlotInstance{&key, RefPlans::kNoSlot}); });
    }

   private:
    bool single_;
    SlotInstance instance_{};
    const dravelrules_51_0::IFormatDefinition* format_ = nullptr;
    std::optional<dravelrules_51_0::KeyBuiltins::Iteration> walk_;
  };
  Iteration iteration(const PlannedRef& r) const { return Iteration(*this, r); }
};

}  // namespace olva_q71_2022::rules
