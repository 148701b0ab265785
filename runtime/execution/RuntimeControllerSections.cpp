/*
 * Answers questions about section occurrences and repeated rows: existence, absence, counts, gaps
 * in numbering and the order of filled rows. The existence and absence tests share
 * resolveSectionIndex, which turns special index values into real ones using the iteration state
 * or the reference. The gap tests compare the number of distinct entries with the largest one.
 */
#include <set>

#include "runtime/data/DataStore.h"
#include "runtime/data/InstanceIteration.h"
#include "runtime/execution/BuiltinAlgorithms.h"
#include "runtime/execution/RuntimeController.h"
#include "runtime/meta/IMetaDataValidierung.h"

namespace dravelrules_51_0 {

LogicValue RuntimeController::existsSectionInState(const std::string& name, int i, int j, const IterationState& state,
                                                   const FieldReference& reference) const {
  // The index is resolved through a callback, so existsSection in the builtins receives name and
  // context without having to know them.
  return builtins::existsSection(dataStore->findSection(name), i, j, [&](int occurrence) {
    return resolveSectionIndex(name, occurrence, state, reference);
  });
}

LogicValue RuntimeController::existsSection(const std::string& name, int i, int j) const {
  return existsSectionInState(name, i, j, IterationState(), FieldReference());
}

// Only -6 and -4 are special; another index, such as 3, comes back unchanged. For -6 the key is
// the text of the state, for -4 it comes from the reference's semantic index. When that source is
// lacking, the special value itself is returned, so callers must be ready to receive it.
int RuntimeController::resolveSectionIndex(const std::string& name, int index, const IterationState& state,
                                           const FieldReference& reference) const {
  if (index == -6) {
    return state.isEmpty() ? -6 : dataStore->resolveTopLevelKey(name, state.getText());
  }
  if (index != -4 || reference.getKind() == FieldReference::kDefault || reference.getSemanticIndexTemplate() == nullptr) {
    return index;
  }
  const SemanticIndexSpec spec = reference.getSemanticIndexTemplate()->resolve(state);
  if (spec.isNone()) {
    return -4;
  }
  // The key is either the current value of another field or the literal text of the index.
  const std::string key =
      spec.isIdentifier() ? std::string(dataStore->getValue(*spec.getIdentifier())) : spec.getText();
  return dataStore->resolveTopLevelKey(name, key);
}

LogicValue RuntimeController::sectionAbsent(const std::string& name, int i, int j, const IterationState& state,
                                            const FieldReference& reference) const {
  // The usability test is handed over as a callback along with the existence result. It includes
  // group faults and uses the same resolved index as the existence test.
  return builtins::sectionAbsent(existsSectionInState(name, i, j, state, reference), [&] {
    return isUsable(RtInternalIdentifier("/" + name, {resolveSectionIndex(name, i, state, reference)}, j), true);
  });
}

LogicValue RuntimeController::sectionAbsent(const std::string& name, int i, int j,
                                            const FieldReference& reference) const {
  return sectionAbsent(name, i, j, IterationState(), reference);
}

// Level maxima are offset by one here: getSectionCount(0) reads maximum 1, because maximum 0 is
// the top-level count.
int RuntimeController::getSectionCount(int level) const { return dataStore->getLevelMaximum(level + 1); }

int RuntimeController::getInnermostCount() const { return dataStore->getMaxLastIndex(); }

int RuntimeController::getTopLevelCount() const { return dataStore->getLevelMaximum(0); }

KRVRationalNumber RuntimeController::countSectionOccurrences(const std::string& name, int j) const {
  return KRVRationalNumber(dataStore->getSectionOccurrences(name, j), false, true, false, false);
}

KRVRationalNumber RuntimeController::countTopLevelOccurrences() const {
  return KRVRationalNumber(dataStore->getFirstIndexCount(), false, true, false, false);
}

// Works on host numbers, not on internal first indices. Numbers 1, 2, 4 give three entries but a
// largest of 4, so there is a gap and the answer is LOGIC_TRUE_EMPTY; 1, 2, 3 gives LOGIC_FALSE.
LogicValue RuntimeController::sectionNumbersHaveGaps(const std::string& name) const {
  if (!dataStore->hasSection(name)) {
    return LOGIC_FALSE;
  }
  const auto& numbersToHost = dataStore->getRepetitionIndexMapping().getNumbersToHost();
  std::set<int> hostValues;
  dataStore->findSection(name)->forEachFirst([&](int first) {
    const auto host = numbersToHost.find(first);
    // First indices without a host number are left out and do not count as gaps.
    if (host != numbersToHost.end()) {
      hostValues.insert(host->second);
    }
  });
  // Needed before rbegin() is dereferenced below, which is undefined on an empty set.
  if (hostValues.empty()) {
    return LOGIC_FALSE;
  }
  return static_cast<int>(hostValues.size()) == *hostValues.rbegin() ? LOGIC_FALSE : LOGIC_TRUE_EMPTY;
}

LogicValue RuntimeController::sectionOccurrencesHaveGaps(const std::string& name, int j) const {
  if (!dataStore->hasSection(name)) {
    return LOGIC_FALSE;
  }
  const SectionOccurrences& byFirstIndex = *dataStore->findSection(name);
  if (!byFirstIndex.hasFirst(j)) {
    return LOGIC_FALSE;
  }
  // Occurrences 1 and 3 under j give a largest of 3 but a count of 2, which means a gap.
  return byFirstIndex.largestOccurrence(j) != static_cast<int>(byFirstIndex.occurrenceCount(j)) ? LOGIC_TRUE_EMPTY
                                                                                                : LOGIC_FALSE;
}

// Collects the distinct second indices of filled instances over all references. Rows 1 and 2 are
// contiguous; rows 2 and 3 are not, since two entries face a largest of 3, so the run must start
// at row 1. An unusable instance or no filled row gives LOGIC_FALSE.
LogicValue RuntimeController::filledRowsContiguous(const IterationState& state, const Referenzen& referenzen) const {
  std::set<int> rows;
  for (const FieldReference& reference : referenzen) {
    InstanceIteration iteration(reference, state);
    for (InstanceIterator it = iteration.instances(); it.hasNext();) {
      const RtInternalIdentifier id = it.nextIdentifier();
      const int fieldState = getFieldState(id, false);
      if (fieldState == 2) {
        return LOGIC_FALSE;
      }
      if (fieldState == 0 && id.getIndices().size() > 1) {
        rows.insert(id.getIndices()[1]);
      }
    }
  }
  return !rows.empty() && static_cast<int>(rows.size()) == *rows.rbegin() ? LOGIC_TRUE_EMPTY : LOGIC_FALSE;
}

// Reports a filled row directly after a row without values. With indices 1, 2, 4 it needs a filled
// field in row 4 and state 1 for all listed fields in row 3.
LogicValue RuntimeController::zeilenNichtAufsteigend(const IterationState& state, const Referenzen& referenzen) const {
  if (logger->getTraceLevel() != 0) {
    logger->logDebug("zeilenNichtAufsteigend");
  }
  const std::vector<int>& indices = state.getIndices();
  // The row number is the third index, and row 1 has no predecessor to compare with.
  if (indices.size() < 3 || indices[2] == 1) {
    return LOGIC_FALSE;
  }
  if (anyFilled(state, referenzen) == LOGIC_FALSE) {
    return LOGIC_FALSE;
  }
  const IterationState previousRow({indices[0], indices[1], indices[2] - 1}, "");
  for (const FieldReference& reference : referenzen) {
    // Both a filled and an unusable field in the previous row end the test; unlike in
    // filledRowsContiguous, group faults are requested here.
    if (getFieldState(InstanceIteration(reference, previousRow).firstIdentifier(), true) != 1) {
      return LOGIC_FALSE;
    }
  }
  return LOGIC_TRUE_EMPTY;
}

// Not a pure query: on a conflict it also calls ruleNotEvaluated, and does so again on each call.
bool RuntimeController::usbIndexFieldsValid() {
  if (!dataStore->getRepetitionIndexMapping().hasConflict()) {
    return true;
  }
  ruleNotEvaluated("Regel wird nicht ausgewertet, da nicht alle USB Index Felder korrekt angegeben sind.");
  return false;
}

}  // namespace dravelrules_51_0
