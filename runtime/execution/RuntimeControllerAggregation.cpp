/*
 * Computes sums, extremes, first values and several kinds of counts over the instances that a list
 * of references names at a state. Sums, extremes, first values and distinct counts choose a
 * combiner and hand it to the shared walk in builtins::aggregate; the other counts, maxFilledIndex
 * and sumOfProducts walk the instances themselves. These own walks check each instance they visit
 * before using it, and the first faulty one they meet ends them with the absent number. The flags
 * on their results record that instances without value, a filter or the narrowing to recorded
 * occurrences had a part in them.
 */
#include <algorithm>
#include <utility>

#include "runtime/checks/formats/IFormatDefinition.h"
#include "runtime/data/DataStore.h"
#include "runtime/data/InstanceIteration.h"
#include "runtime/execution/Combiners.h"
#include "runtime/execution/InstanceWalk.h"
#include "runtime/execution/RuntimeController.h"
#include "runtime/meta/IMetaDataValidierung.h"

namespace dravelrules_51_0 {

namespace {

// The answers of getFieldState, whose values these must match. They are no ranking, since "no
// value" lies between filled and faulty, so compare them for equality only.
constexpr int kFaulty = 2;
constexpr int kFilled = 0;
constexpr int kNoValue = 1;

KRVRationalNumber plainCount(int count) { return KRVRationalNumber(count, false, false, false, false); }

// An instance without indices gives 0, which cannot raise the highest index in maxFilledIndex
// above its starting value.
int innermostIndex(const RtInternalIdentifier& identifier) {
  return identifier.getIndices().empty() ? 0 : identifier.getIndices().back();
}

}  // namespace

// The header only declares this template and the body is here, so a call with a further combiner
// type has to be made from this file to be instantiated.
template <class C>
typename C::ResultType RuntimeController::aggregate(const IterationState& state, const Referenzen& referenzen,
                                                    C combiner, bool indexContextOn) const {
  return builtins::aggregate(ReferenceAccess{*this, state}, referenzen, std::move(combiner), indexContextOn);
}

KRVRationalNumber RuntimeController::summe(const IterationState& state, const Referenzen& referenzen) const {
  return aggregate(state, referenzen, NumberCombiner::SummeCombiner(), true);
}

KRVRationalNumber RuntimeController::maxWert(const IterationState& state, const Referenzen& referenzen) const {
  return aggregate(state, referenzen, NumberCombiner::MaxWertCombiner(), true);
}

KRVRationalNumber RuntimeController::minWert(const IterationState& state, const Referenzen& referenzen) const {
  return aggregate(state, referenzen, NumberCombiner::MinWertCombiner(), true);
}

KRVDate RuntimeController::maxDatum(const IterationState& state, const Referenzen& referenzen) const {
  return aggregate(state, referenzen, DateCombiner::MaxValueCombiner(), true);
}

KRVDate RuntimeController::minDatum(const IterationState& state, const Referenzen& referenzen) const {
  return aggregate(state, referenzen, DateCombiner::MinValueCombiner(), true);
}

// The three first-value functions run with the index context off, whereas the sums, extremes and
// distinct counts switch it on.
KRVRationalNumber RuntimeController::firstNumber(const IterationState& state, const Referenzen& referenzen) const {
  return aggregate(state, referenzen, NumberCombiner::FirstValueCombinerNumber(), false);
}

KRVDate RuntimeController::firstDate(const IterationState& state, const Referenzen& referenzen) const {
  return aggregate(state, referenzen, FirstValueCombinerDate(), false);
}

KRVString RuntimeController::firstString(const IterationState& state, const Referenzen& referenzen) const {
  return aggregate(state, referenzen, FirstValueCombinerString(), false);
}

KRVRationalNumber RuntimeController::numberOfDifferentNumbers(const IterationState& state,
                                                              const Referenzen& referenzen) const {
  return aggregate(state, referenzen, NumberOfDifferentValuesCombiner<KRVRationalNumber>(), true);
}

KRVRationalNumber RuntimeController::numberOfDifferentDates(const IterationState& state,
                                                            const Referenzen& referenzen) const {
  return aggregate(state, referenzen, NumberOfDifferentValuesCombiner<KRVDate>(), true);
}

KRVRationalNumber RuntimeController::numberOfDifferentStrings(const IterationState& state,
                                                              const Referenzen& referenzen) const {
  return aggregate(state, referenzen, NumberOfDifferentValuesCombiner<KRVString>(), true);
}

KRVRationalNumber RuntimeController::countFilled(const IterationState& state, const Referenzen& referenzen) const {
  if (referenzen.empty()) return plainCount(0);
  int count = 0;
  long long total = 0;
  bool marked = false;
  for (const FieldReference& reference : referenzen) {
    InstanceIteration iteration(reference, state);
    // Taken before the narrowing below, so that total still includes instances the narrowing
    // drops. With 5 instances of which 3 are filled, the count 3 is flagged because 3 < 5; a total
    // taken afterwards could hide that.
    total += iteration.instanceCount();
    boundToRecordedOccurrences(iteration);
    iteration.attachIndexContext(*dataStore);
    for (InstanceIterator it = iteration.instances(); it.hasNext();) {
      const RtInternalIdentifier identifier = it.nextIdentifier();
      int fieldState = getFieldState(identifier, false);
      // An instance without a value is asked about again with groups included, and the second
      // answer decides, even when it is faulty.
      if (fieldState == kNoValue) fieldState = getFieldState(identifier, true);
      if (fieldState == kFaulty) return KRVRationalNumber::absentNumber();
      if (fieldState != kFilled) continue;
      // A filter marks the count only through a filled instance. If it yields none, the comparison
      // of count with total decides the flag.
      if (reference.getInstanceFilter() != nullptr) marked = true;
      ++count;
    }
  }
  if (marked) return KRVRationalNumber(count, false, true, true, false);
  return KRVRationalNumber(count, false, count < total, false, false);
}

KRVRationalNumber RuntimeController::countFilledGrouped(const IterationState& state,
                                                        const std::map<FieldReference, Referenzen>& gruppen) const {
  int count = 0;
  long long total = 0;
  for (const auto& [leading, referenzen] : gruppen) {
    InstanceListIteration group(leading, referenzen, state);
    group.prepare(*dataStore);
    total += group.instanceCount();
    // The end is reported by an identifier with an empty name, so one is fetched before the first
    // test and another after every pass, including those cut short by continue.
    for (RtInternalIdentifier identifier = group.nextIdentifier(); !identifier.getName().empty();
         identifier = group.nextIdentifier()) {
      const int fieldState = getFieldState(identifier, false);
      if (fieldState == kFaulty) return KRVRationalNumber::absentNumber();
      if (fieldState != kFilled) continue;
      ++count;
      // Moving on after a hit keeps further filled fields of the same outer entry from being
      // counted again.
      group.skipToNextOuter();
    }
  }
  return KRVRationalNumber(count, false, count < total, false, false);
}

// The common walk of countValue and countNumber, which each pass one criterion and null for the
// other. number is looked at first and text is dereferenced when number is null, so they must not
// both be null.
KRVRationalNumber RuntimeController::countMatching(const IterationState& state, const Referenzen& referenzen,
                                                   const std::string* text, const KRVRationalNumber* number) const {
  if (referenzen.empty()) return plainCount(0);
  int count = 0;
  bool marked = false;
  bool matchedMarked = false;
  for (const FieldReference& reference : referenzen) {
    InstanceIteration iteration(reference, state);
    const bool filtered = reference.getInstanceFilter() != nullptr;
    // The narrowing stands left of the || so that it also runs for filtered references; with the
    // operands swapped, a filter would skip it.
    if (boundToRecordedOccurrences(iteration) || filtered) marked = true;
    for (InstanceIterator it = iteration.instances(); it.hasNext();) {
      const RtInternalIdentifier identifier = it.nextIdentifier();
      const int fieldState = getFieldState(identifier, false);
      if (fieldState == kFaulty) return KRVRationalNumber::absentNumber();
      if (fieldState == kNoValue) {
        // Such an instance might match if it had a value, so the count is not final.
        marked = true;
        continue;
      }
      const bool match = number != nullptr ? getNumber(identifier) == *number : dataStore->getValue(identifier) == *text;
      if (!match) continue;
      ++count;
      if (filtered) matchedMarked = true;
    }
  }
  // A match from a filtered reference sets the third and fourth argument together; otherwise only
  // the third can be set. Two matches beside one instance without value, with no filter, give 2
  // with just the third.
  if (matchedMarked) return KRVRationalNumber(count, false, true, true, false);
  return KRVRationalNumber(count, false, marked, false, false);
}

KRVRationalNumber RuntimeController::countValue(const IterationState& state, const Referenzen& referenzen,
                                                const std::string& text) const {
  return countMatching(state, referenzen, &text, nullptr);
}

KRVRationalNumber RuntimeController::countNumber(const IterationState& state, const Referenzen& referenzen,
                                                 const KRVRationalNumber& number) const {
  return countMatching(state, referenzen, nullptr, &number);
}

KRVRationalNumber RuntimeController::maxFilledIndex(const IterationState& state, const Referenzen& referenzen) const {
  int highest = 0;
  int last = 0;
  for (const FieldReference& reference : referenzen) {
    InstanceIteration iteration(reference, state);
    int lastOfReference = 0;
    for (InstanceIterator it = iteration.instances(); it.hasNext();) {
      const RtInternalIdentifier identifier = it.nextIdentifier();
      const int fieldState = getFieldState(identifier, false);
      if (fieldState == kFaulty) return KRVRationalNumber::absentNumber();
      // Set for instances without value too, so it ends as the innermost index of the last
      // instance visited. With rows 1 to 5 and values in 1 and 3, highest is 3 and last is 5, and
      // the result is flagged; a value in row 5 would make both 5 and leave it unflagged.
      lastOfReference = innermostIndex(identifier);
      if (fieldState == kFilled && lastOfReference > highest) highest = lastOfReference;
    }
    last = std::max(last, lastOfReference);
  }
  return KRVRationalNumber(highest, false, highest < last, false, false);
}

KRVRationalNumber RuntimeController::sumOfProducts(const IterationState& state, const Referenzen& referenzen) const {
  KRVRationalNumber sum(0, false, false, false, false);
  if (referenzen.empty()) return sum;
  bool marked = false;
  std::vector<InstanceIteration> iterations;
  iterations.reserve(referenzen.size());
  for (const FieldReference& reference : referenzen) {
    iterations.emplace_back(reference, state);
    // As in countMatching, the narrowing comes first so that a filter cannot bypass it.
    if (boundToRecordedOccurrences(iterations.back()) || reference.getInstanceFilter() != nullptr) marked = true;
  }
  // The factors come from the first and the last reference; those in between affect only the mark.
  InstanceIterator first = iterations.front().instances();
  InstanceIterator second = iterations.back().instances();
  // Factors are paired by position and the walk ends with the shorter list. Values 2, 3 against 4,
  // 5 give 8 + 15 = 23.
  while (first.hasNext() && second.hasNext()) {
    const RtInternalIdentifier a = first.nextIdentifier();
    const RtInternalIdentifier b = second.nextIdentifier();
    // One unusable factor makes the whole sum absent, not just its own product.
    if (!isUsable(a, false) || !isUsable(b, false)) return KRVRationalNumber::absentNumber();
    sum = sum.add(getStoredNumber(a).multiply(getStoredNumber(b)));
  }
  // Wrapping the number anew replaces the flags that add and multiply left on the sum; an unmarked
  // sum keeps them.
  if (marked) return KRVRationalNumber(sum.getRationalNumber(), false, true, true, false);
  return sum;
}

}  // namespace dravelrules_51_0
