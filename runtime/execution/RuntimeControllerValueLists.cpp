/*
 * Compares the values of list A with those of a list B or a fixed text set. The list forms first
 * collect B into sets, then pass them on with flags to the overload that walks A; the fixed-set
 * forms skip the collecting. Filters, missing values and narrowed ranges can weaken a positive
 * answer from LOGIC_TRUE to LOGIC_TRUE_EMPTY, while an unusable instance forces LOGIC_FALSE in the
 * tests that need all of B.
 */
#include "runtime/execution/InstanceWalk.h"
#include "runtime/execution/RuntimeController.h"
#include "runtime/meta/IMetaDataValidierung.h"

namespace dravelrules_51_0 {

namespace {

// Codes of getFieldState; the remaining code, for an unusable instance, falls into the default
// branches below.
constexpr int kFilled = 0;
constexpr int kNoValue = 1;

// The collected values of list B.
struct Collected {
  RuntimeController::TextSet texts;
  // Filled only for number lists, and derived from the texts once collecting is complete.
  RuntimeController::NumberSet numbers;
  // A positive answer based on these values is to be weakened to LOGIC_TRUE_EMPTY.
  bool flagged = false;
  // An unusable instance was met and collecting stopped, so the sets are partial and must not be
  // used.
  bool failed = false;
};

// Invalid numbers have no order among the valid ones: they never enter the set.
void addNumber(RuntimeController::NumberSet& numbers, const RationalNumber& number) {
  if (!number.isInvalid()) numbers.insert(number);
}

RuntimeController::NumberSet numbersOf(const RuntimeController::TextSet& texts) {
  RuntimeController::NumberSet numbers;
  for (const std::string& text : texts) addNumber(numbers, RationalNumber(text));
  return numbers;
}

// Narrows the levels below the level count (below the last one for a
// relative reference) to the store's maxima.
bool narrowToStore(InstanceIteration& iteration, const DataStore& store) {
  // For a relative reference with three levels, end is 2 and only levels 0 and 1 are narrowed. The
  // test for zero levels keeps the unsigned subtraction from wrapping.
  const std::size_t end = iteration.levelCount() - (iteration.isRelative() && iteration.levelCount() > 0 ? 1 : 0);
  bool narrowed = false;
  for (std::size_t level = 0; level < end; ++level) {
    // The call stands left of || on purpose: the other way round, levels after the first narrowed
    // one would be skipped.
    narrowed = iteration.restrictUpper(level, store.getLevelMaximum(static_cast<int>(level))) || narrowed;
  }
  return narrowed;
}

// Calls visit for each instance of the narrowed iteration until it answers true.
template <class Visit>
bool walkNarrowed(DataStore& store, const IterationState& state, const FieldReference& reference, bool& narrowed,
                  Visit&& visit) {
  InstanceIteration iteration(reference, state);
  // Set before the walk begins, so the caller can rely on it even when a visit ends the walk
  // early.
  narrowed = narrowToStore(iteration, store);
  for (InstanceIterator it = iteration.instances(); it.hasNext();) {
    if (visit(it.nextIdentifier())) return true;
  }
  return false;
}

// The first reference alone decides for the whole list, and an empty list counts as text.
bool isNumberList(const RuntimeController& c, const RuntimeController::Referenzen& list) {
  return !list.empty() && c.isNumberField(list.front().getName());
}

// The values of B for allValuesIn and someValueNotIn.
Collected collectAll(const RuntimeController& c, const IterationState& state, const RuntimeController::Referenzen& b,
                     bool isNumber) {
  Collected out;
  DataStore& store = c.getDataStore();
  for (const FieldReference& reference : b) {
    // The filter alone is enough to flag, whether or not an instance is found; collectFilled is
    // stricter here.
    if (reference.getInstanceFilter() != nullptr) out.flagged = true;
    bool narrowed = false;
    walkNarrowed(store, state, reference, narrowed, [&](const RtInternalIdentifier& id) {
      switch (c.getFieldState(id, false)) {
        // Returning false continues the walk; only an unusable instance ends it.
        case kFilled: out.texts.insert(store.getValue(id)); return false;
        case kNoValue: out.flagged = true; return false;
        default: out.failed = true; return true;
      }
    });
    if (narrowed) out.flagged = true;
    // Leaves before the numbers are built, which is harmless because callers test failed first.
    if (out.failed) return out;
  }
  if (isNumber) out.numbers = numbersOf(out.texts);
  return out;
}

// The values of B for someValueIn: filled instances only, walked bounded with
// index context; flagged by a filtered reference that gave a value.
Collected collectFilled(const RuntimeController& c, const IterationState& state,
                        const RuntimeController::Referenzen& b, bool isNumber) {
  // Unusable and empty instances are simply passed over, so failed stays false: one hit proves
  // that some value is in B, whatever the other instances hold.
  Collected out;
  DataStore& store = c.getDataStore();
  for (const FieldReference& reference : b) {
    bool contributed = false;
    walkInstances(c, store, state, reference, Walk::BOUNDED_WITH_INDEX_CONTEXT, [&](const RtInternalIdentifier& id) {
      if (c.getFieldState(id, false) == kFilled) {
        out.texts.insert(store.getValue(id));
        contributed = true;
      }
      return false;
    });
    if (contributed && reference.getInstanceFilter() != nullptr) out.flagged = true;
  }
  if (isNumber) out.numbers = numbersOf(out.texts);
  return out;
}

// Whether the value of a filled instance is among the collected ones.
bool contains(const RuntimeController& c, const RtInternalIdentifier& id, const RuntimeController::NumberSet& numbers,
              const RuntimeController::TextSet& texts, bool isNumber) {
  if (isNumber) {
    const RationalNumber number = c.getNumber(id).getRationalNumber();
    // An invalid number is never contained. It therefore makes allValuesIn false, yet counts as a
    // hit for someValueNotIn.
    return !number.isInvalid() && numbers.count(number) != 0;
  }
  return texts.count(c.getDataStore().getValue(id)) != 0;
}

// A reference over several instances whose instances are filtered.
bool isFiltered(const FieldReference& reference) {
  return reference.isMultiInstance() && reference.getInstanceFilter() != nullptr;
}

// LOGIC_FALSE passes through untouched; the flag can only weaken a positive answer, never create
// or remove one.
LogicValue flaggedUnlessFalse(bool flag, LogicValue answer) {
  return flag && answer != LOGIC_FALSE ? LOGIC_TRUE_EMPTY : answer;
}

}  // namespace

LogicValue RuntimeController::stringIn(const IterationState& state, const FieldReference& reference,
                                       const std::set<std::string>& set) const {
  return stringIn(resolveIdentifier(state, reference), set);
}

LogicValue RuntimeController::stringNotIn(const IterationState& state, const FieldReference& reference,
                                          const std::set<std::string>& set) const {
  return stringNotIn(resolveIdentifier(state, reference), set);
}

// Tests between two lists.

LogicValue RuntimeController::allValuesIn(const IterationState& state, const Referenzen& a,
                                          const Referenzen& b) const {
  // The type of A also decides how B is read: if A is numeric, B's texts are converted to numbers
  // before comparing.
  const bool isNumber = isNumberList(*this, a);
  const Collected collected = collectAll(*this, state, b, isNumber);
  return allValuesIn(state, a, collected.numbers, collected.texts, collected.flagged, isNumber, collected.failed);
}

// Looks for a counterexample and stops at the first. With B holding 2, 5 and 7, A values 2 and 5
// pass, while 2 and 6 give LOGIC_FALSE. If A has no filled instance there is no counterexample, so
// the answer stays positive, though possibly weakened.
LogicValue RuntimeController::allValuesIn(const IterationState& state, const Referenzen& a, const NumberSet& numbers,
                                          const TextSet& texts, bool bEmpty, bool isNumber, bool failed) const {
  if (failed) return LOGIC_FALSE;
  bool aMarked = false;
  for (const FieldReference& reference : a) {
    if (reference.getInstanceFilter() != nullptr) aMarked = true;
    bool narrowed = false;
    const bool outside = walkNarrowed(*dataStore, state, reference, narrowed, [&](const RtInternalIdentifier& id) {
      switch (getFieldState(id, false)) {
        case kFilled: return !contains(*this, id, numbers, texts, isNumber);
        // A missing value is no counterexample, but it weakens the result.
        case kNoValue: aMarked = true; return false;
        // An unusable instance is treated like a value outside B.
        default: return true;
      }
    });
    if (outside) return LOGIC_FALSE;
    if (narrowed) aMarked = true;
  }
  return flaggedUnlessFalse(bEmpty, aMarked ? LOGIC_TRUE_EMPTY : LOGIC_TRUE);
}

LogicValue RuntimeController::allValuesInSet(const IterationState& state, const Referenzen& a,
                                             const TextSet& texts) const {
  const bool isNumber = isNumberList(*this, a);
  // A fixed set is complete by nature, so both flags are false and only A can weaken the answer.
  return allValuesIn(state, a, isNumber ? numbersOf(texts) : NumberSet(), texts, false, isNumber, false);
}

LogicValue RuntimeController::someValueIn(const IterationState& state, const Referenzen& a,
                                          const Referenzen& b) const {
  const bool isNumber = isNumberList(*this, a);
  const Collected collected = collectFilled(*this, state, b, isNumber);
  return someValueIn(state, a, collected.numbers, collected.texts, collected.flagged, isNumber);
}

LogicValue RuntimeController::someValueIn(const IterationState& state, const Referenzen& a, const NumberSet& numbers,
                                          const TextSet& texts, bool bMarked, bool isNumber) const {
  // Without collected values nothing can match, so walking A is spared.
  if (texts.empty()) return LOGIC_FALSE;
  for (const FieldReference& reference : a) {
    const bool found = findInstance(*this, *dataStore, state, reference, Walk::BOUNDED_WITH_INDEX_CONTEXT,
                                    [&](const RtInternalIdentifier& id) {
                                      return getFieldState(id, false) == kFilled &&
                                             contains(*this, id, numbers, texts, isNumber);
                                    });
    // The first hit decides, so only the filter of the reference that matched matters; a filtered
    // reference later in A has no effect.
    if (found) return flaggedUnlessFalse(bMarked || isFiltered(reference), LOGIC_TRUE);
  }
  return LOGIC_FALSE;
}

LogicValue RuntimeController::someValueInSet(const IterationState& state, const Referenzen& a,
                                             const TextSet& texts) const {
  const bool isNumber = isNumberList(*this, a);
  return someValueIn(state, a, isNumber ? numbersOf(texts) : NumberSet(), texts, false, isNumber);
}

LogicValue RuntimeController::someValueNotIn(const IterationState& state, const Referenzen& a,
                                             const Referenzen& b) const {
  // Without a filled value in A nothing can lie outside B, so B need not be collected.
  if (noneFilled(state, a)) return LOGIC_FALSE;
  const bool isNumber = isNumberList(*this, a);
  const Collected collected = collectAll(*this, state, b, isNumber);
  return someValueNotIn(state, a, collected.numbers, collected.texts, collected.flagged, isNumber, collected.failed);
}

LogicValue RuntimeController::someValueNotIn(const IterationState& state, const Referenzen& a,
                                             const NumberSet& numbers, const TextSet& texts, bool bEmpty,
                                             bool isNumber, bool failed) const {
  // Unlike in someValueIn, B must be completely readable: a value cannot be shown to be missing
  // from a partial list.
  if (failed) return LOGIC_FALSE;
  for (const FieldReference& reference : a) {
    const bool found = findInstance(*this, *dataStore, state, reference, Walk::BOUNDED,
                                    [&](const RtInternalIdentifier& id) {
                                      // If B gave no values, the first filled instance of A is
                                      // already a hit.
                                      return getFieldState(id, false) == kFilled &&
                                             !contains(*this, id, numbers, texts, isNumber);
                                    });
    if (found) return flaggedUnlessFalse(bEmpty || isFiltered(reference), LOGIC_TRUE);
  }
  return LOGIC_FALSE;
}

LogicValue RuntimeController::someValueNotInSet(const IterationState& state, const Referenzen& a,
                                                const TextSet& texts) const {
  const bool isNumber = isNumberList(*this, a);
  // No noneFilled test is needed beforehand, since the walk accepts only filled instances and ends
  // in LOGIC_FALSE without one.
  return someValueNotIn(state, a, isNumber ? numbersOf(texts) : NumberSet(), texts, false, isNumber, false);
}

}  // namespace dravelrules_51_0
