#pragma once
// The built-ins of BuiltinAlgorithms.h over references that each have a
// range slot (RefPlans: every occurrence of one repeated level, all else
// fixed), in a store without faulty instances (every instance is usable
// there): the walks are KeyBuiltins' over the same domains, whether an
// occurrence holds a value and its text come from StatePresence's one scan.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "generated/rules/RefPlans.h"
#include "generated/rules/RuleTable.h"
#include "generated/rules/StatePresence.h"
#include "runtime/data/StoreLayout.h"
#include "runtime/data/KeyDomain.h"
#include "runtime/data/KeyReference.h"
#include "runtime/execution/BuiltinAlgorithms.h"
#include "runtime/execution/KeyBuiltins.h"
#include "runtime/execution/StoredNumber.h"
#include "runtime/values/KRVRationalNumber.h"

namespace olva_q71_2022::rules {

// The references of a node as their positions in it.
struct NodeRefs {
  std::size_t count;
  std::size_t size() const { return count; }
  std::size_t operator[](std::size_t i) const { return i; }
};

// The occurrences KeyBuiltins walks for a range slot's references, found
// once per run over one data store: the reference's domain (the plain walk)
// and the same bound to the occurrences the store recorded. Either is its
// repeated level's interval, empty when some level of the domain is.
class RangeWalks {
 public:
  struct Interval {
    int from;
    int to;
  };
  struct Walks {
    Interval plain;
    Interval bounded;
    long long total;  // the domain's size
    bool narrowed;    // whether the bound narrowed the domain
  };
  const Walks& of(std::size_t slot, std::size_t repeated, const dravelrules_51_0::KeyBuiltins& builtins,
                  const dravelrules_51_0::KeyState& state, const dravelrules_51_0::KeyReference& reference) {
    if ((known_ >> slot & 1u) == 0) {
      known_ |= 1u << slot;
      Walks& w = walks_[slot];
      dravelrules_51_0::KeyDomain domain = builtins.domainOf(state, reference);
      w.plain = interval(domain, repeated);
      w.total = domain.size();
      w.narrowed = builtins.boundToRecordedOccurrences(reference, domain);
      w.bounded = interval(domain, repeated);
    }
    return walks_[slot];
  }

 private:
  static Interval interval(const dravelrules_51_0::KeyDomain& domain, std::size_t repeated) {
    for (std::size_t level = 0; level < domain.levels; ++level) {
      if (domain.lower[level] > domain.upper[level]) return {1, 0};
    }
    return {domain.lower[repeated], domain.upper[repeated]};
  }
  unsigned known_ = 0;
  std::array<Walks, RefPlans::kRangeSlots> walks_;
};

struct OccurrenceAccess {
  // An instance: reference ref of the node at that occurrence of its repeated level.
  struct Occurrence {
    std::size_t ref;
    int value;
  };

  const dravelrules_51_0::KeyBuiltins& builtins;
  const dravelrules_51_0::KeyState& state;
  RefList refs;
  std::span<const std::int16_t> rangeSlots;  // by reference of the node
  const RefPlans& plans;
  StatePresence& presence;
  RangeWalks& walks;
  const dravelrules_51_0::StoreLayout& layout;

  static constexpr bool filtered(std::size_t) { return false; }
  static constexpr bool hasFilter(std::size_t) { return false; }
  // No range slot covers a large domain: no walk takes the index context.
  template <class Decisive>
  bool findInstance(std::size_t ref, dravelrules_51_0::Walk walk, Decisive&& decisive) const {
    const RangeWalks::Walks& w = walksOf(ref);
    return forEach(ref, walk == dravelrules_51_0::Walk::kPlain ? w.plain : w.bounded, decisive);
  }
  int fieldState(const Occurrence& o, bool) const { return stored(o) ? 0 : 1; }
  static constexpr bool isUsable(const Occurrence&, bool) { return true; }
  // The number KeyBuiltins reads for the instance.
  template <class V>
  V read(const Occurrence& o) const {
    static_assert(std::is_same_v<V, dravelrules_51_0::KRVRationalNumber>, "occurrences are summed as numbers");
    const std::string_view text = stored(o) ? presence.rangeText(slot(o.ref), o.value) : std::string_view();
    return dravelrules_51_0::storedNumber(true, text, layout.node(refs.field(o.ref).node).format);
  }

  // The instances of a reference as KeyBuiltins iterates over them, for
  // aggregate; the first index is fixed, so no narrowing of it applies.
  class Iteration {
   public:
    Iteration(const OccurrenceAccess& a, std::size_t ref) : a_(a), ref_(ref), walks_(a.walksOf(ref)) {}
    long long total() const { return walks_.total; }
    const dravelrules_51_0::IFormatDefinition* format() const { return a_.layout.node(a_.refs.field(ref_).node).format; }
    static bool narrowFirstToStore() { return false; }
    bool boundToRecordedOccurrences() {
      bounded_ = true;
      return walks_.narrowed;
    }
    static void attachIndexContext() {}
    template <class Visit>
    bool forEach(Visit&& visit) const {
      return a_.forEach(ref_, bounded_ ? walks_.bounded : walks_.plain, visit);
    }

   private:
    const OccurrenceAccess& a_;
    std::size_t ref_;
    const RangeWalks::Walks& walks_;
    bool bounded_ = false;
  };
  Iteration iteration(std::size_t ref) const { return Iteration(*this, ref); }

 private:
  std::size_t slot(std::size_t ref) const { return static_cast<std::size_t>(rangeSlots[ref]); }
  const RangeWalks::Walks& walksOf(std::size_t ref) const {
    return walks.of(slot(ref), plans.rangeKey(slot(ref)).open[0], builtins, state, refs[ref]);
  }
  bool stored(const Occurrence& o) const { return presence.storedInRange(slot(o.ref), o.value); }
  // The interval's occurrences ascending, as KeyWalker visits the domain:
  // every other level holds one value.
  template <class Visit>
  static bool forEach(std::size_t ref, RangeWalks::Interval interval, Visit&& visit) {
    for (int value = interval.from; value <= interval.to; ++value) {
      if (visit(Occurrence{ref, value})) return true;
    }
    return false;
  }
};

}  // namespace olva_q71_2022::rules
