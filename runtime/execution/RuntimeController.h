#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/data/FieldKey.h"
#include "runtime/data/FieldReference.h"
#include "runtime/data/IterationState.h"
#include "runtime/data/RepetitionNotUniqueErrorCache.h"
#include "runtime/data/RtInternalIdentifier.h"
#include "runtime/execution/DateBuiltins.h"
#include "runtime/foundation/IErgebnis.h"
#include "runtime/foundation/ValidationLogger.h"
#include "runtime/checks/ValidierungsModus.h"
#include "runtime/execution/ValueSetBuiltins.h"
#include "runtime/values/KRVDate.h"
#include "runtime/values/KRVRationalNumber.h"
#include "runtime/values/KRVString.h"
#include "runtime/values/LogicValue.h"

namespace dravelrules_51_0 {

class DataStore;
class IMetaDataValidierung;
class InstanceIteration;

// Free built-ins that need no context.
RtInternalIdentifier resolveIdentifier(const IterationState& state, const FieldReference& reference);
KRVString makeString(const std::string& text);
LogicValue valueFilled(const KRVValue& value);
LogicValue valueEmpty(const KRVValue& value);

// What every generated rule works with during a run: the data store, the
// result sink, the logger and the mode, and the built-in operations over them.
class RuntimeController {
 public:
  RuntimeController(IErgebnis& ergebnis, DataStore& dataStore, ValidationLogger& logger, const ValidierungsModus& modus,
                    const IMetaDataValidierung& metaDaten);
  RuntimeController(const RuntimeController&) = delete;
  RuntimeController& operator=(const RuntimeController&) = delete;
  virtual ~RuntimeController() = default;

  // Traces that the current rule is not evaluated, and why.
  virtual void ruleNotEvaluated(const std::string& grund) = 0;

  DataStore& getDataStore() const { return *dataStore; }
  ValidationLogger& getLogger() const { return *logger; }
  const IMetaDataValidierung& getMetaDaten() const { return *metaDaten; }
  const ValidierungsModus& getModus() const { return *modus; }
  const boost::posix_time::ptime& getReferenzZeitpunkt() const { return referenzZeit; }

  using Referenzen = std::vector<FieldReference>;

  // Field state: 0 a usable value is stored, 1 no value is stored, 2 the
  // instance is formally faulty (not usable).
  int getFieldState(const RtInternalIdentifier& identifier, bool withGroups) const;
  bool isUsable(const RtInternalIdentifier& identifier, bool withGroups) const;

  // The same over field keys (no semantic index, no second name).
  bool isUsable(const FieldKey& key, bool withGroups) const;
  int getFieldState(const FieldKey& key, bool withGroups) const;

  // Presence predicates over the instances of each reference, in list order.
  LogicValue allFilled(const IterationState& state, const Referenzen& referenzen) const;
  LogicValue allEmpty(const IterationState& state, const Referenzen& referenzen) const;
  LogicValue anyFilled(const IterationState& state, const Referenzen& referenzen) const;
  LogicValue anyEmpty(const IterationState& state, const Referenzen& referenzen) const;
  LogicValue partlyFilled(const IterationState& state, const Referenzen& referenzen) const;
  LogicValue moreThanOneFilled(const IterationState& state, const Referenzen& referenzen) const;
  LogicValue notExactlyOneFilled(const IterationState& state, const Referenzen& referenzen) const;
  bool noneFilled(const IterationState& state, const Referenzen& referenzen) const;
  // Narrows the open levels of the iteration to what the data store recorded.
  bool boundToRecordedOccurrences(InstanceIteration& iteration) const;

  // Value access.
  KRVString getString(const RtInternalIdentifier& identifier) const;
  KRVString getString(const IterationState& state, const FieldReference& reference) const;
  KRVString getString(const FieldReference& reference, const IterationState& state) const {
    return getString(state, reference);
  }
  KRVRationalNumber getNumber(const RtInternalIdentifier& identifier) const;
  KRVRationalNumber getNumber(const IterationState& state, const FieldReference& reference) const;
  KRVString getString(const FieldKey& key) const;
  KRVRationalNumber getNumber(const FieldKey& key) const;
  KRVString getSubstring(const FieldKey& key, int from, int to) const;
  KRVRationalNumber getNumberFromSubstring(const FieldKey& key, int from, int to) const;
  KRVDate getDateRangeStart(const FieldKey& key) const;
  KRVDate getDateRangeEnd(const FieldKey& key) const;
  KRVRationalNumber getStoredNumber(const RtInternalIdentifier& identifier) const;
  KRVDate getDate(const RtInternalIdentifier& identifier) const;
  KRVDate getDate(const IterationState& state, const FieldReference& reference) const;
  KRVDate getDateRangeStart(const RtInternalIdentifier& identifier) const;
  KRVDate getDateRangeEnd(const RtInternalIdentifier& identifier) const;
  KRVRationalNumber getRepetitionIndex(const RtInternalIdentifier& identifier) const;
  KRVRationalNumber getRepetitionIndex(const IterationState& state, const FieldReference& reference) const;
  KRVRationalNumber getInnermostIndex(const RtInternalIdentifier& identifier) const;
  KRVRationalNumber getInnermostIndex(const IterationState& state, const FieldReference& reference) const;
  KRVRationalNumber getLength(const RtInternalIdentifier& identifier) const;
  KRVRationalNumber getLength(const IterationState& state, const FieldReference& reference) const;
  // Characters from position from (from 0) up to, not including, to.
  KRVString getSubstring(const RtInternalIdentifier& identifier, int from, int to) const;
  KRVRationalNumber getNumberFromSubstring(const RtInternalIdentifier& identifier, int from, int to) const;
  KRVDate today() const;
  KRVDate getReferenzZeit() const;
  KRVDate getMetaDatum() const;

  // Sections: occurrence number i and first index j, 0 meaning any.
  LogicValue existsSection(const std::string& name, int i, int j) const;
  LogicValue existsSectionInState(const std::string& name, int i, int j, const IterationState& state,
                                  const FieldReference& reference) const;
  LogicValue sectionAbsent(const std::string& name, int i, int j, const IterationState& state,
                           const FieldReference& reference) const;
  LogicValue sectionAbsent(const std::string& name, int i, int j, const FieldReference& reference) const;
  int resolveSectionIndex(const std::string& name, int index, const IterationState& state,
                          const FieldReference& reference) const;
  int getSectionCount(int level) const;
  int getInnermostCount() const;
  int getTopLevelCount() const;
  KRVRationalNumber countSectionOccurrences(const std::string& name, int j) const;
  KRVRationalNumber countTopLevelOccurrences() const;
  LogicValue sectionNumbersHaveGaps(const std::string& name) const;
  LogicValue sectionOccurrencesHaveGaps(const std::string& name, int j) const;
  LogicValue filledRowsContiguous(const IterationState& state, const Referenzen& referenzen) const;
  LogicValue zeilenNichtAufsteigend(const IterationState& state, const Referenzen& referenzen) const;
  bool usbIndexFieldsValid();

  // Value sets and conversions over a stored value (RuntimeControllerValueSets.cpp);
  // the workers are those of ValueSetBuiltins, DateBuiltins and KRVRationalNumber.
  LogicValue numberIn(const RtInternalIdentifier& identifier, const KRVNumberSet& set) const;
  LogicValue numberIn(const IterationState& state, const FieldReference& reference, const KRVNumberSet& set) const;
  LogicValue numberNotIn(const RtInternalIdentifier& identifier, const KRVNumberSet& set) const;
  LogicValue numberNotIn(const IterationState& state, const FieldReference& reference, const KRVNumberSet& set) const;
  LogicValue stringIn(const RtInternalIdentifier& identifier, const KRVStringSet& set) const;
  LogicValue stringIn(const IterationState& state, const FieldReference& reference, const KRVStringSet& set) const;
  LogicValue stringIn(const RtInternalIdentifier& identifier, const std::set<std::string>& set) const;
  LogicValue stringNotIn(const RtInternalIdentifier& identifier, const KRVStringSet& set) const;
  LogicValue stringNotIn(const IterationState& state, const FieldReference& reference, const KRVStringSet& set) const;
  LogicValue stringNotIn(const RtInternalIdentifier& identifier, const std::set<std::string>& set) const;
  LogicValue stringIn(const IterationState& state, const FieldReference& reference,
                      const std::set<std::string>& set) const;
  LogicValue stringNotIn(const IterationState& state, const FieldReference& reference,
                         const std::set<std::string>& set) const;
  KRVRationalNumber runden(const RtInternalIdentifier& identifier, int places) const;
  KRVRationalNumber aufrunden(const RtInternalIdentifier& identifier, int places) const;
  KRVRationalNumber abrunden(const RtInternalIdentifier& identifier, int places) const;
  KRVRationalNumber betrag(const RtInternalIdentifier& identifier) const;
  KRVRationalNumber betrag(const IterationState& state, const FieldReference& reference) const;
  // A pattern without a year reads the text in the meta data's year.
  KRVDate parseDate(const std::string& text, const std::string& pattern) const;
  KRVDate toDateWithPattern(const KRVString& value, bool boundary, const std::string& pattern) const;
  KRVDate getDateWithPattern(const RtInternalIdentifier& identifier, bool boundary, const std::string& pattern) const;
  // The field's format is exactly the number format (not a kind derived from it).
  bool isNumberField(const std::string& name) const;
  // Whether two instances of the list hold the same value (numbers by value
  // when the first reference is a number field, else texts byte for byte).
  LogicValue hasDuplicateValues(const IterationState& state, const Referenzen& referenzen) const;
  // Whether two filled date ranges of the list overlap (touching ends count);
  // a filled value that is no pair of dates raises std::runtime_error.
  LogicValue dateRangesOverlap(const IterationState& state, const Referenzen& referenzen) const;
  // Whether the range of the first instance of reference overlaps a range of
  // the list; std::runtime_error "NoSuchElement" when reference has no instance.
  LogicValue dateRangeOverlapsAny(const IterationState& state, const FieldReference& reference,
                                  const Referenzen& referenzen) const;
  // Tests between the instances of list A and the values of list B (or a set
  // of texts): numbers by value when A's first field is a number field.
  LogicValue allValuesIn(const IterationState& state, const Referenzen& a, const Referenzen& b) const;
  LogicValue allValuesInSet(const IterationState& state, const Referenzen& a, const std::set<std::string>& texts) const;
  LogicValue someValueIn(const IterationState& state, const Referenzen& a, const Referenzen& b) const;
  LogicValue someValueInSet(const IterationState& state, const Referenzen& a, const std::set<std::string>& texts) const;
  LogicValue someValueNotIn(const IterationState& state, const Referenzen& a, const Referenzen& b) const;
  LogicValue someValueNotInSet(const IterationState& state, const Referenzen& a,
                               const std::set<std::string>& texts) const;
  // The same tests over the values of B collected before: its numbers and
  // texts, the mark of its collection, whether A is read as numbers, and (for
  // allValuesIn and someValueNotIn) whether the collection failed.
  LogicValue allValuesIn(const IterationState& state, const Referenzen& a, const KRVNumberSet& numbersOfB,
                         const std::set<std::string>& textsOfB, bool bEmpty, bool numbers, bool bFailed) const;
  LogicValue someValueIn(const IterationState& state, const Referenzen& a, const KRVNumberSet& numbersOfB,
                         const std::set<std::string>& textsOfB, bool bMarked, bool numbers) const;
  LogicValue someValueNotIn(const IterationState& state, const Referenzen& a, const KRVNumberSet& numbersOfB,
                            const std::set<std::string>& textsOfB, bool bEmpty, bool numbers, bool bFailed) const;
  // Whether the entry at the state has the same values in the listed fields as
  // another entry of the domain spanned by the levels (and the last level).
  // The first call of a rule fills its cache for every entry; later calls look up.
  LogicValue repetitionNotUnique(const IterationState& state, const Referenzen& referenzen,
                                 const std::vector<int>& levels, RepetitionNotUniqueErrorCache& cache,
                                 int fixedLevel) const;
  // The stored value judged by the verifier of a predefined type (no length
  // limits); LOGIC_FALSE for an instance that is not usable or holds no value.
  // A type without verifier raises the format's error.
  LogicValue matchesPredefinedType(const IterationState& state, const FieldReference& reference,
                                   const std::string& typeName) const;
  LogicValue violatesPredefinedType(const IterationState& state, const FieldReference& reference,
                                    const std::string& typeName) const;

  // Aggregation over the instances of each reference, in list order. An
  // aggregate resting on instances without value is flagged empty in the
  // direction they could move it; a faulty instance gives the absent value.
  KRVRationalNumber summe(const IterationState& state, const Referenzen& referenzen) const;
  KRVRationalNumber maxWert(const IterationState& state, const Referenzen& referenzen) const;
  KRVRationalNumber minWert(const IterationState& state, const Referenzen& referenzen) const;
  KRVDate maxDatum(const IterationState& state, const Referenzen& referenzen) const;
  KRVDate minDatum(const IterationState& state, const Referenzen& referenzen) const;
  KRVRationalNumber firstNumber(const IterationState& state, const Referenzen& referenzen) const;
  KRVDate firstDate(const IterationState& state, const Referenzen& referenzen) const;
  KRVString firstString(const IterationState& state, const Referenzen& referenzen) const;
  KRVRationalNumber numberOfDifferentNumbers(const IterationState& state, const Referenzen& referenzen) const;
  KRVRationalNumber numberOfDifferentDates(const IterationState& state, const Referenzen& referenzen) const;
  KRVRationalNumber numberOfDifferentStrings(const IterationState& state, const Referenzen& referenzen) const;
  KRVRationalNumber countFilled(const IterationState& state, const Referenzen& referenzen) const;
  KRVRationalNumber countFilledGrouped(const IterationState& state,
                                       const std::map<FieldReference, Referenzen>& gruppen) const;
  KRVRationalNumber countValue(const IterationState& state, const Referenzen& referenzen,
                               const std::string& text) const;
  KRVRationalNumber countNumber(const IterationState& state, const Referenzen& referenzen,
                                const KRVRationalNumber& number) const;
  KRVRationalNumber maxFilledIndex(const IterationState& state, const Referenzen& referenzen) const;
  KRVRationalNumber sumOfProducts(const IterationState& state, const Referenzen& referenzen) const;

  // Whether a field's value is among the values of the given categories of its enumeration.
  LogicValue valueInEnumerationCategories(const IterationState& state, const Referenzen& referenzen,
                                          const std::vector<KRVString>& kategorien) const;

  // Dates from parts.
  KRVRationalNumber getYear(const KRVDate& date) const { return dravelrules_51_0::getYear(date); }
  KRVDate dateFromParts(const KRVRationalNumber& day, const KRVRationalNumber& month,
                        const KRVRationalNumber& year) const {
    return dravelrules_51_0::dateFromParts(day, month, year);
  }
  KRVDate dateFromCenturyParts(const KRVRationalNumber& day, const KRVRationalNumber& month,
                               const KRVRationalNumber& century, const KRVRationalNumber& yearOfCentury) const {
    return dravelrules_51_0::dateFromCenturyParts(day, month, century, yearOfCentury);
  }
  KRVDate timeFromParts(const KRVRationalNumber& hours, const KRVRationalNumber& minutes,
                        const KRVRationalNumber& seconds) const {
    return dravelrules_51_0::timeFromParts(hours, minutes, seconds);
  }

  // Timing hooks of the run order.
  void startRuleTimer(std::int64_t& start) const { start = logger->startTimer(); }
  void logRuleDuration(std::string_view key, int n, std::int64_t start) const {
    logger->logRuleDuration(key, n, start);
  }

 protected:
  template <class C>
  typename C::ResultType aggregate(const IterationState& state, const Referenzen& referenzen, C combiner,
                                   bool indexContextOn) const;
  KRVRationalNumber countMatching(const IterationState& state, const Referenzen& referenzen, const std::string* text,
                                  const KRVRationalNumber* number) const;

  const IMetaDataValidierung* metaDaten;
  IErgebnis* ergebnis;
  ValidationLogger* logger;
  const ValidierungsModus* modus;
  DataStore* dataStore;
  boost::posix_time::ptime referenzZeit;
  bool nichtA12DV;
};

}  // namespace dravelrules_51_0
