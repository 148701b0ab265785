#pragma once
// The built-ins of BuiltinAlgorithms.h over references that each name one
// fixed instance with a slot (RefPlans), or one instance at the current state
// with a state slot: every instance is read through the run's StoreSlotCache.

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "generated/rules/RefPlans.h"
#include "generated/rules/StoreSlotCache.h"
#include "runtime/data/StoreLayout.h"
#include "runtime/execution/BuiltinAlgorithms.h"

namespace olva_q71_2022::rules {

// The slots of a node's references; false when some reference has none.
class SlotRefs {
 public:
  explicit SlotRefs(std::span<const std::int16_t> slots) : slots_(slots) {}
  SlotRefs() : all_(false) {}
  explicit operator bool() const { return all_; }
  std::size_t size() const { return slots_.size(); }
  std::size_t operator[](std::size_t i) const { return static_cast<std::size_t>(slots_[i]); }

 private:
  std::span<const std::int16_t> slots_;
  bool all_ = true;
};

// Instances are slots.
struct SlotAccess {
  // The key of slot s is keys[s - first]: the plans' keys, or the state slots' at the current state.
  const dravelrules_51_0::FieldKey* keys;
  std::size_t first;
  StoreSlotCache& cache;
  const dravelrules_51_0::StoreLayout& layout;

  static constexpr bool filtered(std::size_t) { return false; }
  static constexpr bool hasFilter(std::size_t) { return false; }
  template <class Decisive>
  bool findInstance(std::size_t slot, dravelrules_51_0::Walk, Decisive&& decisive) const {
    return decisive(slot);
  }
  int fieldState(std::size_t slot, bool withGroups) const { return cache.fieldState(slot, key(slot), withGroups); }
  bool isUsable(std::size_t slot, bool withGroups) const { return cache.isUsable(slot, key(slot), withGroups); }
  // A number is read as the cache holds it.
  template <class V>
  std::conditional_t<std::is_same_v<V, dravelrules_51_0::KRVString>, V, const V&> read(std::size_t slot) const {
    if constexpr (std::is_same_v<V, dravelrules_51_0::KRVString>) {
      return cache.string(slot, key(slot));
    } else {
      static_assert(std::is_same_v<V, dravelrules_51_0::KRVRationalNumber>, "fields are read as texts or numbers");
      return cache.number(slot, key(slot));
    }
  }

  // The one instance of a slot, for aggregate: nothing to narrow.
  class Iteration {
   public:
    Iteration(const SlotAccess& a, std::size_t slot) : access_(a), slot_(slot) {}
    static long long total() { return 1; }
    const dravelrules_51_0::IFormatDefinition* format() const {
      return access_.layout.node(access_.key(slot_).node).format;
    }
    static bool narrowFirstToStore() { return false; }
    static bool boundToRecordedOccurrences() { return false; }
    static void attachIndexContext() {}
    template <class Visit>
    bool forEach(Visit&& visit) const {
      return visit(slot_);
    }

   private:
    const SlotAccess& access_;
    std::size_t slot_;
  };
  Iteration iteration(std::size_t slot) const { return Iteration(*this, slot); }

  const dravelrules_51_0::FieldKey& key(std::size_t slot) const { return keys[slot - first]; }
};

}  // namespace olva_q71_2022::rules
