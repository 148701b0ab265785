#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "runtime/data/DataStore.h"
#include "runtime/data/FieldKey.h"
#include "runtime/data/IterationState.h"
#include "runtime/data/KeyDomain.h"
#include "runtime/data/KeyReference.h"
#include "runtime/execution/Combiners.h"
#include "runtime/execution/RuntimeController.h"
#include "runtime/values/KRVRationalNumber.h"
#include "runtime/values/LogicValue.h"

namespace dravelrules_51_0 {

// A position of a rule's iteration as small values; index 0 is the first index.
struct KeyState {
  std::size_t levels = 0;
  std::array<int, KeyDomain::kMaxLevels> index{};

  IterationState toIterationState() const {
    return IterationState(std::vector<int>(index.begin(), index.begin() + static_cast<long>(levels)), std::string());
  }
};

// The built-ins of a generated rule table over field keys: the answers of
// RuntimeController's built-ins for the same references and states, without
// building an identifier, a reference or an iteration on the heap.
class KeyBuiltins {
 public:
  // Plain: every instance of the reference's intervals; bounded: narrowed to
  // the occurrences the store recorded; with index context: only prefixes the
  // store holds (for domains of more than 100 combinations).
  enum class Walk { kPlain, kBounded, kBoundedWithIndexContext };

  explicit KeyBuiltins(RuntimeController& controller)
      : c_(controller), store_(controller.getDataStore()), layout_(store_.getLayout()) {}

  RuntimeController& controller() const { return c_; }

  // The single instance a reference denotes at a state; std::invalid_argument
  // for a level given as a range or an open level the state lacks.
  FieldKey resolve(const KeyState& state, const KeyReference& reference) const;
  // The instances a reference names at a state, before any narrowing.
  KeyDomain domainOf(const KeyState& state, const KeyReference& reference) const;
  // Narrows the open levels to what the store recorded; whether any was narrowed.
  bool boundToRecordedOccurrences(const KeyReference& reference, KeyDomain& domain) const;

  // The first instance (the single one, or the first of the walk) for which
  // decisive answers true.
  template <class Decisive>
  bool findInstance(const KeyState& state, const KeyReference& reference, Walk walk, Decisive&& decisive) const {
    if (!reference.isMultiInstance()) return decisive(resolve(state, reference));
    KeyDomain domain = domainOf(state, reference);
    if (walk != Walk::kPlain) boundToRecordedOccurrences(reference, domain);
    if (walk == Walk::kBoundedWithIndexContext && domain.isLarge()) domain.context = &store_.getIndexContext();
    for (KeyWalker it(domain); it.hasNext();) {
      if (decisive(instanceAt(reference, domain.levels, it.next()))) return true;
    }
    return false;
  }

  // Whether decisive answers true for some instance of the references, in
  // list order. Refs: a range of KeyReference (size() and operator[]).
  template <class Refs, class Decisive>
  bool anyInstance(const KeyState& state, const Refs& refs, Walk walk, Decisive&& decisive) const {
    for (std::size_t i = 0; i < refs.size(); ++i) {
      if (findInstance(state, refs[i], walk, decisive)) return true;
    }
    return false;
  }

  template <class Refs>
  LogicValue allFilled(const KeyState& state, const Refs& refs) const {
    const bool unfilled =
        anyInstance(state, refs, Walk::kPlain, [&](const FieldKey& k) { return c_.getFieldState(k, false) != 0; });
    return unfilled ? LOGIC_FALSE : LOGIC_TRUE;
  }
  template <class Refs>
  LogicValue anyFilled(const KeyState& state, const Refs& refs) const {
    const bool filled = anyInstance(state, refs, Walk::kBoundedWithIndexContext,
                                    [&](const FieldKey& k) { return c_.getFieldState(k, false) == 0; });
    return filled ? LOGIC_TRUE : LOGIC_FALSE;
  }
  template <class Refs>
  LogicValue allEmpty(const KeyState& state, const Refs& refs) const {
    const bool notEmpty =
        anyInstance(state, refs, Walk::kBounded, [&](const FieldKey& k) { return c_.getFieldState(k, true) != 1; });
    return notEmpty ? LOGIC_FALSE : LOGIC_TRUE_EMPTY;
  }
  template <class Refs>
  LogicValue anyEmpty(const KeyState& state, const Refs& refs) const {
    const bool empty =
        anyInstance(state, refs, Walk::kPlain, [&](const FieldKey& k) { return c_.getFieldState(k, true) == 1; });
    return empty ? LOGIC_TRUE_EMPTY : LOGIC_FALSE;
  }
  template <class Refs>
  LogicValue partlyFilled(const KeyState& state, const Refs& refs) const {
    if (anyFilled(state, refs) == LOGIC_FALSE || anyEmpty(state, refs) == LOGIC_FALSE) return LOGIC_FALSE;
    return LOGIC_TRUE_EMPTY;
  }
  template <class Refs>
  LogicValue moreThanOneFilled(const KeyState& state, const Refs& refs) const {
    int count = 0;
    const bool second = anyInstance(state, refs, Walk::kBounded,
                                    [&](const FieldKey& k) { return c_.getFieldState(k, false) == 0 && ++count > 1; });
    return second ? LOGIC_TRUE : LOGIC_FALSE;
  }

  // The sum over the instances of each reference, flagged as RuntimeController::summe flags it.
  template <class Refs>
  KRVRationalNumber summe(const KeyState& state, const Refs& refs) const {
    NumberCombiner::SummeCombiner combiner;
    for (std::size_t i = 0; i < refs.size(); ++i) {
      if (!addToSum(state, refs[i], combiner)) return combiner.absentResult();
    }
    return combiner.getResult(false);
  }

  // Sections by their index in the store layout; occurrence i and first index j, 0 meaning any.
  LogicValue existsSection(int section, int i, int j) const;
  // Also usable when the section is absent: the section instance is not faulty.
  LogicValue sectionAbsent(int section, int sectionNode, int i, int j) const;

  FieldKey instanceAt(const KeyReference& reference, std::size_t levels,
                      const std::array<int, KeyDomain::kMaxLevels>& combination) const {
    FieldKey key;
    key.node = reference.node;
    key.first = combination[0];
    key.assign(std::span<const int>(combination.data() + 1, levels - 1));
    return key;
  }

 private:
  // One reference of summe; false when an instance is not usable.
  bool addToSum(const KeyState& state, const KeyReference& reference, NumberCombiner::SummeCombiner& combiner) const;

  RuntimeController& c_;
  DataStore& store_;
  const StoreLayout& layout_;
};

}  // namespace dravelrules_51_0
