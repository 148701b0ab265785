#pragma once
// The meaning of the presence predicates, of the aggregation and of the
// section test, written once over an access to the instances of a reference.
// The built-ins over field keys that the rule engine calls (KeyBuiltins) and
// the controller's built-ins over field references both instantiate them.
//
// An access A offers, for its reference type R and instance type I:
//   bool A::filtered(const R&)             the reference covers several instances and has an instance filter
//   bool A::findInstance(const R&, Walk, D) the first instance (the single one, or the first of the walk)
//                                           for which D answers true
//   int A::fieldState(const I&, bool withGroups)  0 filled, 1 without value, 2 not usable
// and for aggregate:
//   A::iteration(const R&)                 an iteration with total(), format(), narrowFirstToStore(),
//                                           boundToRecordedOccurrences(), attachIndexContext(), forEach(visit)
//   bool A::hasFilter(const R&)            the reference has an instance filter
//   bool A::isUsable(const I&, bool withGroups)
//   V A::read<V>(const I&)                 (or a reference to a V)
// References come as a range with size() and operator[].

#include <cstddef>

#include "runtime/data/SectionOccurrences.h"
#include "runtime/values/LogicValue.h"

namespace dravelrules_51_0 {

// Plain: every instance of the reference's intervals; bounded: narrowed to the
// occurrences the store recorded; with index context: only prefixes the store
// holds (for domains of more than 100 combinations).
enum class Walk { kPlain, kBounded, kBoundedWithIndexContext };

namespace builtins {

// The predicates are inlined into each built-in that calls them: the rule
// engine pays no call per predicate.

// Whether decisive answers true for some instance of the references, in list order.
template <class Access, class Refs, class Decisive>
[[gnu::always_inline]] inline bool anyInstance(const Access& a, const Refs& refs, Walk walk, Decisive&& decisive) {
  for (std::size_t i = 0; i < refs.size(); ++i) {
    if (a.findInstance(refs[i], walk, decisive)) return true;
  }
  return false;
}

template <class Access, class Refs>
[[gnu::always_inline]] inline LogicValue allFilled(const Access& a, const Refs& refs) {
  bool marked = false;
  for (std::size_t i = 0; i < refs.size(); ++i) {
    const auto& reference = refs[i];
    if (a.filtered(reference)) marked = true;
    if (a.findInstance(reference, Walk::kPlain, [&](const auto& id) { return a.fieldState(id, false) != 0; })) {
      return LOGIC_FALSE;
    }
  }
  return marked ? LOGIC_TRUE_EMPTY : LOGIC_TRUE;
}

template <class Access, class Refs>
[[gnu::always_inline]] inline LogicValue anyFilled(const Access& a, const Refs& refs) {
  for (std::size_t i = 0; i < refs.size(); ++i) {
    const auto& reference = refs[i];
    if (a.findInstance(reference, Walk::kBoundedWithIndexContext,
                       [&](const auto& id) { return a.fieldState(id, false) == 0; })) {
      return a.filtered(reference) ? LOGIC_TRUE_EMPTY : LOGIC_TRUE;
    }
  }
  return LOGIC_FALSE;
}

template <class Access, class Refs>
[[gnu::always_inline]] inline LogicValue allEmpty(const Access& a, const Refs& refs) {
  const bool notEmpty =
      anyInstance(a, refs, Walk::kBounded, [&](const auto& id) { return a.fieldState(id, true) != 1; });
  return notEmpty ? LOGIC_FALSE : LOGIC_TRUE_EMPTY;
}

template <class Access, class Refs>
[[gnu::always_inline]] inline LogicValue anyEmpty(const Access& a, const Refs& refs) {
  const bool empty = anyInstance(a, refs, Walk::kPlain, [&](const auto& id) { return a.fieldState(id, true) == 1; });
  return empty ? LOGIC_TRUE_EMPTY : LOGIC_FALSE;
}

template <class Access, class Refs>
[[gnu::always_inline]] inline LogicValue partlyFilled(const Access& a, const Refs& refs) {
  if (anyFilled(a, refs) == LOGIC_FALSE || anyEmpty(a, refs) == LOGIC_FALSE) return LOGIC_FALSE;
  return LOGIC_TRUE_EMPTY;
}

// Counts filled instances over all references together.
template <class Access, class Refs>
[[gnu::always_inline]] inline LogicValue moreThanOneFilled(const Access& a, const Refs& refs) {
  int count = 0;
  bool marked = false;
  for (std::size_t i = 0; i < refs.size(); ++i) {
    const auto& reference = refs[i];
    const bool filter = a.filtered(reference);
    const bool second = a.findInstance(reference, Walk::kBounded, [&](const auto& id) {
      if (a.fieldState(id, false) != 0) return false;
      marked = marked || filter;
      return ++count > 1;
    });
    if (second) return marked ? LOGIC_TRUE_EMPTY : LOGIC_TRUE;
  }
  return LOGIC_FALSE;
}

template <class Access, class Refs>
[[gnu::always_inline]] inline LogicValue notExactlyOneFilled(const Access& a, const Refs& refs) {
  if (allEmpty(a, refs) != LOGIC_FALSE) return LOGIC_TRUE_EMPTY;
  return moreThanOneFilled(a, refs);
}

template <class Access, class Refs>
[[gnu::always_inline]] inline bool noneFilled(const Access& a, const Refs& refs) {
  return !anyInstance(a, refs, Walk::kBounded, [&](const auto& id) { return a.fieldState(id, false) == 0; });
}

// The combiner's fold over the instances of each reference, in list order. An
// aggregate resting on instances without value is flagged empty in the
// direction they could move it; an instance that is not usable gives the
// combiner's absent result.
template <class Access, class Refs, class C>
typename C::ResultType aggregate(const Access& a, const Refs& refs, C combiner, bool indexContextOn) {
  using Value = typename C::ValueType;
  bool marked = false;
  for (std::size_t i = 0; i < refs.size(); ++i) {
    const auto& reference = refs[i];
    auto iteration = a.iteration(reference);
    const long long total = iteration.total();
    // The format is looked up only where the combiner reads it.
    if (iteration.narrowFirstToStore()) combiner.addEmpty(iteration.format());
    if (iteration.boundToRecordedOccurrences()) combiner.addEmpty(iteration.format());
    if (a.hasFilter(reference)) marked = true;
    if (indexContextOn) iteration.attachIndexContext();
    long long visited = 0;
    const bool unusable = iteration.forEach([&](const auto& id) {
      if (!a.isUsable(id, false)) return true;
      combiner.addLooking(a.template read<Value>(id), [&iteration] { return iteration.format(); }, true);
      ++visited;
      return false;
    });
    if (unusable) return combiner.absentResult();
    if (indexContextOn && visited < total) combiner.addEmpty(iteration.format());
  }
  return combiner.getResult(marked);
}

// Whether a section has occurrence i with first index j (0 meaning any);
// occurrences null when the store holds no such section. resolve(i) gives
// the position of occurrence i, asked only when both are given.
template <class Resolve>
LogicValue existsSection(const SectionOccurrences* occurrences, int i, int j, Resolve&& resolve) {
  if (occurrences == nullptr || occurrences->empty()) return LOGIC_FALSE;
  if (i == 0 && j == 0) return LOGIC_TRUE;
  if (i == 0) return occurrences->hasFirst(j) ? LOGIC_TRUE : LOGIC_FALSE;
  if (j == 0) return occurrences->containsOccurrence(i) ? LOGIC_TRUE : LOGIC_FALSE;
  if (!occurrences->hasFirst(j)) return LOGIC_FALSE;
  return occurrences->contains(j, resolve(i)) ? LOGIC_TRUE : LOGIC_FALSE;
}

// Whether a section's occurrence is absent while its instance is usable.
template <class Usable>
LogicValue sectionAbsent(LogicValue exists, Usable&& sectionUsable) {
  if (exists != LOGIC_FALSE) return LOGIC_FALSE;
  return sectionUsable() ? LOGIC_TRUE_EMPTY : LOGIC_FALSE;
}

}  // namespace builtins
}  // namespace dravelrules_51_0
