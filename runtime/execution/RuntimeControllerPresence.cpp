/*
 * Answers whether fields are usable and filled, and builds the filled/empty predicates on top of
 * that. Everything goes to the data store: isUsable asks it about faults, getFieldState turns
 * usability and presence into one code, and the list predicates pass the controller and state to
 * the builtins through a ReferenceAccess.
 */
#include "runtime/data/DataStore.h"
#include "runtime/data/IdentifierBuilders.h"
#include "runtime/data/InstanceIteration.h"
#include "runtime/data/RepetitionIndexMapping.h"
#include "runtime/execution/InstanceWalk.h"
#include "runtime/execution/RuntimeController.h"
#include "runtime/meta/IMetaDataValidierung.h"

namespace dravelrules_51_0 {

// Keeps only the addresses of the five arguments, so they must outlive the controller. The
// nichtA12DV flag is read from the metadata once, here.
RuntimeController::RuntimeController(IErgebnis& ergebnis, DataStore& dataStore, ValidationLogger& logger,
                                     const ValidierungsModus& modus, const IMetaDataValidierung& metaDaten)
    : metaDaten(&metaDaten),
      ergebnis(&ergebnis),
      logger(&logger),
      modus(&modus),
      dataStore(&dataStore),
      referenzZeit(modus.referenzZeit),
      nichtA12DV(metaDaten.isNichtA12DV()) {}

RtInternalIdentifier resolveIdentifier(const IterationState& state, const FieldReference& reference) {
  return identifierFromReference(reference, state);
}

// A request to include groups takes effect only while nichtA12DV is false; with the flag set,
// withGroups true still reaches the store as false.
bool RuntimeController::isUsable(const FieldKey& key, bool withGroups) const {
  return !dataStore->isFaulty(key, withGroups && !nichtA12DV);
}

// Returns 2 for an unusable field, 0 for one with a value and 1 for one without. Usability is
// tested first, so a faulty field that holds a value gives 2, not 0.
int RuntimeController::getFieldState(const FieldKey& key, bool withGroups) const {
  if (!isUsable(key, withGroups)) return 2;
  return dataStore->hasValue(key) ? 0 : 1;
}

// With a semantic index, the answer depends on up to three places: the field supplying the index,
// the index field it is matched against, and the instance finally resolved. A fault in one of them
// makes the identifier unusable.
bool RuntimeController::isUsable(const RtInternalIdentifier& identifier, bool withGroups) const {
  const bool g = withGroups && !nichtA12DV;
  const SemanticIndexSpec& spec = identifier.getSemanticIndexSpec();
  if (spec.isNone()) {
    return !dataStore->isFaulty(identifier, g);
  }
  // Checked before resolving, because an index read from a faulty field would select an instance
  // that means nothing.
  if (spec.isIdentifier() && dataStore->isFaulty(*spec.getIdentifier(), g)) {
    return false;
  }
  const RtInternalIdentifier key = dataStore->resolveSemanticIndex(dataStore->indexFieldIdentifierFor(identifier));
  if (dataStore->isFaulty(key, g)) {
    return false;
  }
  const RtInternalIdentifier resolved = dataStore->resolveSemanticIndex(identifier);
  for (int index : resolved.getIndices()) {
    // An index of -5 after resolution does not make the identifier unusable by itself; it does so
    // only when the index field is reported faulty too.
    if (index == -5 && dataStore->isFaultyIndexField(key)) {
      return false;
    }
  }
  return !dataStore->isFaulty(resolved, g);
}

int RuntimeController::getFieldState(const RtInternalIdentifier& identifier, bool withGroups) const {
  if (!isUsable(identifier, withGroups)) {
    return 2;
  }
  return dataStore->hasValue(identifier) ? 0 : 1;
}

// Returns whether an upper bound was actually lowered, judging by the results of the two
// restriction calls.
bool RuntimeController::boundToRecordedOccurrences(InstanceIteration& iteration) const {
  const std::string& name = iteration.getName();
  // A name starting with a slash is already a path; others are looked up in the metadata.
  const std::string pfad = !name.empty() && name[0] == '/' ? name : metaDaten->getPfadName(name);
  const bool first = iteration.restrictUpper(0, dataStore->getMaxFirstIndexOfSections({firstPathComponent(pfad)}));
  // Stored in its own variable so that it runs even when the first level was narrowed; joining the
  // calls directly with || would skip it.
  const bool levels = iteration.restrictLevelsFrom(*dataStore, 1);
  return first || levels;
}

LogicValue RuntimeController::allFilled(const IterationState& state, const Referenzen& referenzen) const {
  return builtins::allFilled(ReferenceAccess{*this, state}, referenzen);
}

LogicValue RuntimeController::anyFilled(const IterationState& state, const Referenzen& referenzen) const {
  return builtins::anyFilled(ReferenceAccess{*this, state}, referenzen);
}

LogicValue RuntimeController::allEmpty(const IterationState& state, const Referenzen& referenzen) const {
  return builtins::allEmpty(ReferenceAccess{*this, state}, referenzen);
}

LogicValue RuntimeController::anyEmpty(const IterationState& state, const Referenzen& referenzen) const {
  return builtins::anyEmpty(ReferenceAccess{*this, state}, referenzen);
}

LogicValue RuntimeController::partlyFilled(const IterationState& state, const Referenzen& referenzen) const {
  return builtins::partlyFilled(ReferenceAccess{*this, state}, referenzen);
}

LogicValue RuntimeController::moreThanOneFilled(const IterationState& state, const Referenzen& referenzen) const {
  return builtins::moreThanOneFilled(ReferenceAccess{*this, state}, referenzen);
}

LogicValue RuntimeController::notExactlyOneFilled(const IterationState& state, const Referenzen& referenzen) const {
  return builtins::notExactlyOneFilled(ReferenceAccess{*this, state}, referenzen);
}

bool RuntimeController::noneFilled(const IterationState& state, const Referenzen& referenzen) const {
  return builtins::noneFilled(ReferenceAccess{*this, state}, referenzen);
}

// Not the exact opposite of valueEmpty: an absent value answers LOGIC_FALSE to both questions.
LogicValue valueFilled(const KRVValue& value) {
  return !value.hasValue() || value.isAbsent() || value.isEmpty() ? LOGIC_FALSE : LOGIC_TRUE;
}

LogicValue valueEmpty(const KRVValue& value) {
  if (value.hasValue() || value.isAbsent()) {
    return LOGIC_FALSE;
  }
  // Both outcomes mean empty; a value that reports itself as empty gets the weaker
  // LOGIC_TRUE_EMPTY, one that merely has no value gets LOGIC_TRUE.
  return value.isEmpty() ? LOGIC_TRUE_EMPTY : LOGIC_TRUE;
}

}  // namespace dravelrules_51_0
