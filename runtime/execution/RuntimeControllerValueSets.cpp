/*
 * Answers questions about sets of stored values: membership in fixed sets, repeated values,
 * overlapping date ranges, comparison of a field list A with a list B, and equal records among
 * repetitions. References are resolved to instances, getFieldState decides which instances count,
 * and the values are then read as numbers or as text. The A and B comparisons gather B's texts
 * first, let A's first field choose between number and text reading, and then walk A against a
 * ValueSet. LOGIC_TRUE_EMPTY replaces LOGIC_TRUE when a filter or an instance without value
 * influenced a positive answer. Only repetitionNotUnique keeps results between calls, in a cache
 * the caller owns.
 */
#include <typeinfo>

#include "runtime/checks/formats/FormatDefinitionVordefiniert.h"
#include "runtime/checks/formats/FormatDefinitionZahl.h"
#include "runtime/data/DataStore.h"
#include "runtime/data/IterationSpec.h"
#include "runtime/execution/DateBuiltins.h"
#include "runtime/execution/InstanceWalk.h"
#include "runtime/execution/RuntimeController.h"
#include "runtime/meta/IMetaDataValidierung.h"
#include "runtime/values/DatumBereich.h"

namespace dravelrules_51_0 {

namespace {

// Each end is read by its own call, which splits the stored text anew. An end that is missing or
// has no range format arrives as not-a-date-time and is handed to DatumBereich in that form.
DatumBereich rangeOf(const RuntimeController& c, const RtInternalIdentifier& identifier) {
  const KRVDate end = c.getDateRangeEnd(identifier);
  const KRVDate start = c.getDateRangeStart(identifier);
  return DatumBereich(start.getTime(), end.getTime(), c.getLogger());
}

// The stored text, or the empty text when the instance may not be used.
std::string usableText(const RuntimeController& c, const RtInternalIdentifier& identifier) {
  return c.isUsable(identifier, false) ? std::string(c.getDataStore().getValue(identifier)) : std::string();
}

}  // namespace

// The namespace must be spelled out, because an unqualified numberIn would find the member
// overloads and stop there. The set test gets the raw text, so the field's format plays no part,
// and an unusable instance is tested as the empty text.
LogicValue RuntimeController::numberIn(const RtInternalIdentifier& identifier, const KRVNumberSet& set) const {
  return dravelrules_51_0::numberIn(usableText(*this, identifier), set);
}

// Resolves the reference to a single instance; it does not walk several instances as the list
// methods further down do.
LogicValue RuntimeController::numberIn(const IterationState& state, const FieldReference& reference,
                                       const KRVNumberSet& set) const {
  return numberIn(resolveIdentifier(state, reference), set);
}

LogicValue RuntimeController::numberNotIn(const RtInternalIdentifier& identifier, const KRVNumberSet& set) const {
  return dravelrules_51_0::numberNotIn(usableText(*this, identifier), set);
}

LogicValue RuntimeController::numberNotIn(const IterationState& state, const FieldReference& reference,
                                          const KRVNumberSet& set) const {
  return numberNotIn(resolveIdentifier(state, reference), set);
}

// Reads through getString, so an unusable instance reaches the test as an absent string and stays
// distinct from an empty one. numberIn makes no such distinction.
LogicValue RuntimeController::stringIn(const RtInternalIdentifier& identifier, const KRVStringSet& set) const {
  return dravelrules_51_0::stringIn(getString(identifier), set);
}

LogicValue RuntimeController::stringIn(const IterationState& state, const FieldReference& reference,
                                       const KRVStringSet& set) const {
  return stringIn(resolveIdentifier(state, reference), set);
}

LogicValue RuntimeController::stringIn(const RtInternalIdentifier& identifier, const std::set<std::string>& set) const {
  return dravelrules_51_0::stringIn(getString(identifier), set);
}

LogicValue RuntimeController::stringNotIn(const RtInternalIdentifier& identifier, const KRVStringSet& set) const {
  return dravelrules_51_0::stringNotIn(getString(identifier), set);
}

LogicValue RuntimeController::stringNotIn(const IterationState& state, const FieldReference& reference,
                                          const KRVStringSet& set) const {
  return stringNotIn(resolveIdentifier(state, reference), set);
}

LogicValue RuntimeController::stringNotIn(const RtInternalIdentifier& identifier,
                                          const std::set<std::string>& set) const {
  return dravelrules_51_0::stringNotIn(getString(identifier), set);
}

// Rounds the number read through the field's format; places goes to round as given. aufrunden and
// abrunden differ only in the direction.
KRVRationalNumber RuntimeController::runden(const RtInternalIdentifier& identifier, int places) const {
  return getNumber(identifier).round(places);
}

KRVRationalNumber RuntimeController::aufrunden(const RtInternalIdentifier& identifier, int places) const {
  return getNumber(identifier).roundUp(places);
}

KRVRationalNumber RuntimeController::abrunden(const RtInternalIdentifier& identifier, int places) const {
  return getNumber(identifier).roundDown(places);
}

KRVRationalNumber RuntimeController::betrag(const RtInternalIdentifier& identifier) const {
  return getNumber(identifier).abs();
}

KRVRationalNumber RuntimeController::betrag(const IterationState& state, const FieldReference& reference) const {
  return getNumber(state, reference).abs();
}

// Adds getVZJahr() from the metadata, so the same text and pattern can give another date under
// other metadata. toDateWithPattern takes no such year.
KRVDate RuntimeController::parseDate(const std::string& text, const std::string& pattern) const {
  return dravelrules_51_0::parseDate(text, pattern, metaDaten->getVZJahr());
}

KRVDate RuntimeController::toDateWithPattern(const KRVString& value, bool boundary, const std::string& pattern) const {
  return dravelrules_51_0::toDateWithPattern(value, boundary, pattern);
}

// The caller's pattern is used in place of the field's own date format, which getDate would look
// up.
KRVDate RuntimeController::getDateWithPattern(const RtInternalIdentifier& identifier, bool boundary,
                                              const std::string& pattern) const {
  return toDateWithPattern(getString(identifier), boundary, pattern);
}

// The typeid comparison is exact: a format class derived from FormatDefinitionZahl does not count
// as a number field. The null test has to come first, since typeid on a dereferenced null pointer
// throws. A field without a format is therefore treated as text.
bool RuntimeController::isNumberField(const std::string& name) const {
  const IFormatDefinition* format = metaDaten->getFormatDefinition(name);
  return format != nullptr && typeid(*format) == typeid(FormatDefinitionZahl);
}

// Looks for a value occurring twice across all references together, not within each one. The first
// reference decides for the whole list whether values are compared as numbers or as text. With the
// texts A, B, A the third insertion fails and the answer is true; an empty list gives LOGIC_FALSE.
LogicValue RuntimeController::hasDuplicateValues(const IterationState& state, const Referenzen& referenzen) const {
  if (referenzen.empty()) return LOGIC_FALSE;
  const bool numbers = isNumberField(referenzen.front().getName());
  KRVNumberSet seenNumbers;
  std::set<std::string> seenTexts;
  // Stays set once a filled instance of a filtered reference was visited, even if the repeat is
  // found later in a reference without a filter.
  bool marked = false;
  // True when the instance's value was seen before.
  auto repeats = [&](const RtInternalIdentifier& id) {
    if (numbers) return insertRepeats(seenNumbers, getNumber(id));
    // insert reports false in second when the text was already there, so one call both tests and
    // records the value.
    return !seenTexts.insert(std::string(dataStore->getValue(id))).second;
  };
  for (const FieldReference& reference : referenzen) {
    if (!reference.isMultiInstance()) {
      const RtInternalIdentifier id = resolveIdentifier(state, reference);
      // The state is tested first so that an instance without value never enters the seen values;
      // otherwise two blank fields would count as a repeat. A filter on a single-instance
      // reference does not set the mark.
      if (getFieldState(id, false) == 0 && repeats(id)) return marked ? LOGIC_TRUE_EMPTY : LOGIC_TRUE;
      continue;
    }
    const bool found = walkInstances(*this, *dataStore, state, reference, Walk::kBounded,
                                     [&](const RtInternalIdentifier& id) {
                                       if (getFieldState(id, false) != 0) return false;
                                       // Set before the repeat test, so that a repeat found at
                                       // this very instance is already answered with the mark.
                                       if (reference.getInstanceFilter() != nullptr) marked = true;
                                       return repeats(id);
                                     });
    if (found) return marked ? LOGIC_TRUE_EMPTY : LOGIC_TRUE;
  }
  return LOGIC_FALSE;
}

// Compares each filled range with all ranges kept before it, across all references, so each pair
// is tested at most once: the second range against the first, the third against the first two. The
// search ends at the first overlap.
LogicValue RuntimeController::dateRangesOverlap(const IterationState& state, const Referenzen& referenzen) const {
  std::vector<DatumBereich> seen;
  bool marked = false;
  for (const FieldReference& reference : referenzen) {
    const bool found = findInstance(*this, *dataStore, state, reference, Walk::kBounded,
                                    [&](const RtInternalIdentifier& id) {
                                      if (getFieldState(id, false) != 0) return false;
                                      DatumBereich range = rangeOf(*this, id);
                                      if (reference.getInstanceFilter() != nullptr) marked = true;
                                      // The range is tested before it is stored, so it is never
                                      // compared with itself, and it may be moved afterwards
                                      // because nothing reads it again.
                                      if (range.overlapsAny(seen)) return true;
                                      seen.push_back(std::move(range));
                                      return false;
                                    });
    if (found) return marked ? LOGIC_TRUE_EMPTY : LOGIC_TRUE;
  }
  return LOGIC_FALSE;
}

// Compares one fixed range, that of the first instance of reference, with the instances of the
// other references. Without a value there the answer is LOGIC_FALSE and nothing else is read.
// Unlike in dateRangesOverlap, only the filter of the reference that supplied the overlap affects
// the answer.
LogicValue RuntimeController::dateRangeOverlapsAny(const IterationState& state, const FieldReference& reference,
                                                   const Referenzen& referenzen) const {
  const RtInternalIdentifier first = InstanceIteration(reference, state).firstIdentifier();
  if (getFieldState(first, false) != 0) return LOGIC_FALSE;
  const DatumBereich range = rangeOf(*this, first);
  for (const FieldReference& other : referenzen) {
    const bool found = findInstance(*this, *dataStore, state, other, Walk::kBoundedWithIndexContext,
                                    [&](const RtInternalIdentifier& id) {
                                      return getFieldState(id, false) == 0 && range.overlaps(rangeOf(*this, id));
                                    });
    if (found) return other.getInstanceFilter() != nullptr ? LOGIC_TRUE_EMPTY : LOGIC_TRUE;
  }
  return LOGIC_FALSE;
}

namespace {

// 0 valid, 1 invalid, -1 when the instance cannot be judged.
int judgePredefined(const RuntimeController& c, const IterationState& state, const FieldReference& reference,
                    const std::string& typeName) {
  const RtInternalIdentifier id = resolveIdentifier(state, reference);
  // The -1 matches neither of the results the two callers test for, so an instance without a
  // usable value neither matches nor violates the type.
  if (c.getFieldState(id, false) != 0) return -1;
  const FormatDefinitionVordefiniert format(-1, -1, typeName);
  return format.checkValue(std::string(c.getDataStore().getValue(id)), c.getModus().steuernummerDefinition,
                           &c.getLogger());
}

}  // namespace

// This is not the negation of violatesPredefinedType: both give LOGIC_FALSE for an instance that
// cannot be judged. Rules must pick the one whose false case they want for blank fields.
LogicValue RuntimeController::matchesPredefinedType(const IterationState& state, const FieldReference& reference,
                                                    const std::string& typeName) const {
  return judgePredefined(*this, state, reference, typeName) == 0 ? LOGIC_TRUE : LOGIC_FALSE;
}

LogicValue RuntimeController::violatesPredefinedType(const IterationState& state, const FieldReference& reference,
                                                     const std::string& typeName) const {
  return judgePredefined(*this, state, reference, typeName) == 1 ? LOGIC_TRUE : LOGIC_FALSE;
}

namespace {

// Walks the instances of a reference with every level but a relative
// reference's last narrowed to the largest index the store holds there;
// narrowed tells whether a level was cut.
template <class Visit>
bool walkNarrowed(const DataStore& store, const IterationState& state, const FieldReference& reference, bool& narrowed,
                  Visit&& visit) {
  InstanceIteration iteration(reference, state);
  std::size_t end = iteration.levelCount();
  // The last level of a relative reference keeps its range. The test for end > 0 prevents the
  // unsigned count from wrapping around when there are no levels.
  if (iteration.isRelative() && end > 0) --end;
  for (std::size_t level = 0; level < end; ++level) {
    // restrictUpper must stand to the left of the ||. The other way round, the first cut level
    // would short-circuit the expression and leave the later levels wide.
    narrowed = iteration.restrictUpper(level, store.getLevelMaximum(static_cast<int>(level))) || narrowed;
  }
  // The iterator is taken after all levels were narrowed. The first visit that returns true ends
  // the walk and becomes the result.
  for (InstanceIterator it = iteration.instances(); it.hasNext();) {
    if (visit(it.nextIdentifier())) return true;
  }
  return false;
}

// When failed is set the walk stopped early and texts is incomplete, so callers test failed before
// they use the rest.
struct Collected {
  std::set<std::string> texts;
  bool marked = false;
  bool failed = false;
};

// The value texts of list B; an instance without value or a filter marks, a
// faulty instance fails the collection.
Collected collectValues(const RuntimeController& c, const DataStore& store, const IterationState& state,
                        const RuntimeController::Referenzen& b) {
  Collected out;
  for (const FieldReference& reference : b) {
    // A filter marks the result even if the walk then visits no instance at all.
    if (reference.getInstanceFilter() != nullptr) out.marked = true;
    bool narrowed = false;
    walkNarrowed(store, state, reference, narrowed, [&](const RtInternalIdentifier& id) {
      switch (c.getFieldState(id, false)) {
        case 0:
          out.texts.insert(std::string(store.getValue(id)));
          return false;
        case 1:
          out.marked = true;
          return false;
        // States other than 0 and 1 end up here; returning true stops the walk at once.
        default:
          out.failed = true;
          return true;
      }
    });
    // Index positions that were cut off count like instances without value, so they mark the
    // result too.
    if (narrowed) out.marked = true;
    if (out.failed) break;
  }
  return out;
}

// Membership of a stored value in the values of B: by value when read as
// numbers, else by text.
class ValueSet {
 public:
  // Keeps references only, so the controller and both sets must outlive the object. The number
  // sets passed in by the public overloads are temporaries, which last until the called method has
  // returned.
  ValueSet(const RuntimeController& c, const KRVNumberSet& numberSet, const std::set<std::string>& texts, bool numbers)
      : c_(c), numberSet_(numberSet), texts_(texts), numbers_(numbers) {}
  // Looks only at the collection in use: in number mode the texts are ignored, and in text mode
  // the number set is empty by construction.
  bool empty() const { return numbers_ ? numberSet_.empty() : texts_.empty(); }
  bool contains(const RtInternalIdentifier& id) const {
    // A's value is read through its field's format, whereas the numbers of B were built from their
    // plain texts by numbersOf.
    if (numbers_) return containsNumber(numberSet_, c_.getNumber(id));
    return texts_.count(std::string(c_.getDataStore().getValue(id))) != 0;
  }

 private:
  const RuntimeController& c_;
  const KRVNumberSet& numberSet_;
  const std::set<std::string>& texts_;
  bool numbers_;
};

// A is read as numbers when its first field is a number field.
bool readsNumbers(const RuntimeController& c, const RuntimeController::Referenzen& a) {
  // An empty A is read as text; there is no first field to ask.
  return !a.empty() && c.isNumberField(a.front().getName());
}

// Returns an empty set in text mode, which spares converting texts that may not be numbers at all.
KRVNumberSet numbersOf(const std::set<std::string>& texts, bool numbers) {
  KRVNumberSet set;
  if (numbers) {
    for (const std::string& text : texts) set.insert(KRVRationalNumber(text));
  }
  return set;
}

// Only weakens a positive answer: LOGIC_TRUE with a mark becomes LOGIC_TRUE_EMPTY, while
// LOGIC_FALSE stays as it is.
LogicValue withMark(LogicValue answer, bool marked) {
  return marked && answer != LOGIC_FALSE ? LOGIC_TRUE_EMPTY : answer;
}

// LOGIC_TRUE_EMPTY for a reference over several instances with an instance filter.
LogicValue foundIn(const FieldReference& reference) {
  return reference.isMultiInstance() && reference.getInstanceFilter() != nullptr ? LOGIC_TRUE_EMPTY : LOGIC_TRUE;
}

}  // namespace

// Searches for a counterexample in A. With A holding 1 and 3 and B holding 1 and 2, the 3 is
// outside and the answer is LOGIC_FALSE. An empty A holds trivially, but a failed B gives
// LOGIC_FALSE even then, because that test comes first.
LogicValue RuntimeController::allValuesIn(const IterationState& state, const Referenzen& a,
                                          const KRVNumberSet& numbersOfB, const std::set<std::string>& textsOfB,
                                          bool bEmpty, bool numbers, bool bFailed) const {
  if (bFailed) return LOGIC_FALSE;
  if (a.empty()) return withMark(LOGIC_TRUE, bEmpty);
  const ValueSet set(*this, numbersOfB, textsOfB, numbers);
  bool marked = false;
  for (const FieldReference& reference : a) {
    if (reference.getInstanceFilter() != nullptr) marked = true;
    bool narrowed = false;
    const bool outside = walkNarrowed(*dataStore, state, reference, narrowed, [&](const RtInternalIdentifier& id) {
      const int fieldState = getFieldState(id, false);
      if (fieldState == 1) marked = true;
      // State 2 counts as outside and makes the whole answer false. State 1 only marks, so an A
      // without any filled instance still yields LOGIC_TRUE_EMPTY.
      return fieldState == 2 || (fieldState == 0 && !set.contains(id));
    });
    if (outside) return LOGIC_FALSE;
    if (narrowed) marked = true;
  }
  return marked || bEmpty ? LOGIC_TRUE_EMPTY : LOGIC_TRUE;
}

// The number mode must be known before the texts are converted. A fixed set can be neither marked
// nor failed, hence the two false arguments.
LogicValue RuntimeController::allValuesInSet(const IterationState& state, const Referenzen& a,
                                             const std::set<std::string>& texts) const {
  const bool numbers = readsNumbers(*this, a);
  return allValuesIn(state, a, numbersOf(texts, numbers), texts, false, numbers, false);
}

LogicValue RuntimeController::allValuesIn(const IterationState& state, const Referenzen& a, const Referenzen& b) const {
  const Collected collected = collectValues(*this, *dataStore, state, b);
  // Tested before numbersOf, so a partly collected B is never converted.
  if (collected.failed) return LOGIC_FALSE;
  const bool numbers = readsNumbers(*this, a);
  return allValuesIn(state, a, numbersOf(collected.texts, numbers), collected.texts, collected.marked, numbers, false);
}

// Ends at the first filled value of A that lies in B. An empty B cannot contain anything, so A is
// not walked then. Faulty instances of A are skipped here, whereas allValuesIn answers false for
// them.
LogicValue RuntimeController::someValueIn(const IterationState& state, const Referenzen& a,
                                          const KRVNumberSet& numbersOfB, const std::set<std::string>& textsOfB,
                                          bool bMarked, bool numbers) const {
  const ValueSet set(*this, numbersOfB, textsOfB, numbers);
  if (set.empty()) return LOGIC_FALSE;
  for (const FieldReference& reference : a) {
    const bool found = findInstance(*this, *dataStore, state, reference, Walk::kBoundedWithIndexContext,
                                    [&](const RtInternalIdentifier& id) {
                                      return getFieldState(id, false) == 0 && set.contains(id);
                                    });
    if (found) return withMark(foundIn(reference), bMarked);
  }
  return LOGIC_FALSE;
}

LogicValue RuntimeController::someValueInSet(const IterationState& state, const Referenzen& a,
                                             const std::set<std::string>& texts) const {
  const bool numbers = readsNumbers(*this, a);
  return someValueIn(state, a, numbersOf(texts, numbers), texts, false, numbers);
}

// Gathers B more leniently than collectValues: blank and faulty instances are passed over, and a
// filter marks only if its reference contributed a value. One match is enough, so gaps in B do not
// spoil the answer.
LogicValue RuntimeController::someValueIn(const IterationState& state, const Referenzen& a, const Referenzen& b) const {
  std::set<std::string> texts;
  bool marked = false;
  for (const FieldReference& reference : b) {
    bool contributed = false;
    findInstance(*this, *dataStore, state, reference, Walk::kBoundedWithIndexContext,
                 [&](const RtInternalIdentifier& id) {
                   if (getFieldState(id, false) == 0) {
                     texts.insert(std::string(dataStore->getValue(id)));
                     contributed = true;
                   }
                   // Returning false keeps the search going, so every instance it offers is
                   // gathered; the result of findInstance is of no interest here.
                   return false;
                 });
    if (contributed && reference.getInstanceFilter() != nullptr) marked = true;
  }
  const bool numbers = readsNumbers(*this, a);
  return someValueIn(state, a, numbersOf(texts, numbers), texts, marked, numbers);
}

// Ends at the first filled value of A missing from B. Unlike in someValueIn, an empty B is no
// reason to stop: every filled value of A then lies outside it.
LogicValue RuntimeController::someValueNotIn(const IterationState& state, const Referenzen& a,
                                             const KRVNumberSet& numbersOfB, const std::set<std::string>& textsOfB,
                                             bool bEmpty, bool numbers, bool bFailed) const {
  if (bFailed) return LOGIC_FALSE;
  const ValueSet set(*this, numbersOfB, textsOfB, numbers);
  for (const FieldReference& reference : a) {
    const bool found = findInstance(*this, *dataStore, state, reference, Walk::kBounded,
                                    [&](const RtInternalIdentifier& id) {
                                      return getFieldState(id, false) == 0 && !set.contains(id);
                                    });
    if (found) return withMark(foundIn(reference), bEmpty);
  }
  return LOGIC_FALSE;
}

LogicValue RuntimeController::someValueNotInSet(const IterationState& state, const Referenzen& a,
                                                const std::set<std::string>& texts) const {
  const bool numbers = readsNumbers(*this, a);
  return someValueNotIn(state, a, numbersOf(texts, numbers), texts, false, numbers, false);
}

LogicValue RuntimeController::someValueNotIn(const IterationState& state, const Referenzen& a,
                                             const Referenzen& b) const {
  // Answers before B is walked, so the state of B does not matter when A has no values.
  if (noneFilled(state, a)) return LOGIC_FALSE;
  const Collected collected = collectValues(*this, *dataStore, state, b);
  if (collected.failed) return LOGIC_FALSE;
  const bool numbers = readsNumbers(*this, a);
  return someValueNotIn(state, a, numbersOf(collected.texts, numbers), collected.texts, collected.marked, numbers,
                        false);
}

// The first call compares all entries and fills the cache; later calls only look up their own
// index path. A cache therefore fits only calls with the same references, levels, fixed level and
// outer indices as the call that filled it.
LogicValue RuntimeController::repetitionNotUnique(const IterationState& state, const Referenzen& referenzen,
                                                  const std::vector<int>& levels,
                                                  RepetitionNotUniqueErrorCache& cache, int fixedLevel) const {
  if (!cache.isEvaluated()) {
    // Both bounds start at the current path, so levels that are not opened stay fixed. With path
    // (2, 3) and no extra levels, the domain runs from (2, 1) to (2, getInnermostCount()).
    std::vector<int> lower = state.getIndices();
    std::vector<int> upper = lower;
    for (int level : levels) {
      // A level is a position in the index path, and at() throws if the path is too short. The
      // section count is asked for with level - 1.
      lower.at(static_cast<std::size_t>(level)) = 1;
      upper.at(static_cast<std::size_t>(level)) = getSectionCount(level - 1);
    }
    // The last level is opened in any case, whether or not it is listed; back() needs a path that
    // is not empty.
    if (!lower.empty()) {
      lower.back() = 1;
      upper.back() = getInnermostCount();
    }
    const IterationSpec domain(lower, upper, &dataStore->getIndexContext(), fixedLevel);
    std::vector<std::pair<RepetitionNotUniqueErrorCache::IndexPath, ValueRecord>> kept;
    for (IterationSpecIterator it = domain.iterator(); it.hasNext();) {
      const IterationState entry = it.next();
      ValueRecord record;
      bool anyFilled = false;
      for (const FieldReference& reference : referenzen) {
        const RtInternalIdentifier id = InstanceIteration(reference, entry).firstIdentifier();
        const int fieldState = getFieldState(id, false);
        if (fieldState == 2) {
          // A faulty field drops the whole entry: the cleared record and flag make the check after
          // the loop skip it, and the break keeps later fields from filling it again.
          record.clear();
          anyFilled = false;
          break;
        }
        const bool filled = fieldState == 0;
        anyFilled = anyFilled || filled;
        if (isNumberField(id.getName())) {
          // A blank field still takes its place, with false beside it, so that the same position
          // means the same field in every record.
          record.numbers.emplace_back(filled ? getNumber(id) : KRVRationalNumber(0, false, false, false, false), filled);
        } else {
          record.texts.emplace_back(filled ? std::string(dataStore->getValue(id)) : std::string(), filled);
        }
      }
      // Entries with all fields blank are left out; otherwise they would be compared with one
      // another as records.
      if (!anyFilled || record.empty()) continue;
      for (const auto& [path, other] : kept) {
        // Any answer except LOGIC_FALSE counts as equal, so LOGIC_TRUE_EMPTY also records the pair
        // of paths.
        if (recordsEqual(other, record) != LOGIC_FALSE) cache.addPair(path, entry.getIndices());
      }
      // Added only after the comparison, so an entry never meets itself and each pair is compared
      // once. The record is moved, which is allowed because this is its last use.
      kept.emplace_back(entry.getIndices(), std::move(record));
    }
    // Set last: if an exception ends the comparison, the cache does not pass for complete.
    cache.setEvaluated(true);
  }
  return cache.contains(state.getIndices()) ? LOGIC_TRUE : LOGIC_FALSE;
}

}  // namespace dravelrules_51_0
