#include "runtime/data/DataStore.h"
#include "runtime/data/IdentifierBuilders.h"
#include "runtime/data/InstanceIteration.h"
#include "runtime/data/RepetitionIndexMapping.h"
#include "runtime/execution/InstanceWalk.h"
#include "runtime/execution/RuntimeController.h"
#include "runtime/meta/IMetaDataValidierung.h"

namespace dravelrules_51_0 {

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

bool RuntimeController::isUsable(const FieldKey& key, bool withGroups) const {
  return !dataStore->isFaulty(key, withGroups && !nichtA12DV);
}

int RuntimeController::getFieldState(const FieldKey& key, bool withGroups) const {
  if (!isUsable(key, withGroups)) return 2;
  return dataStore->hasValue(key) ? 0 : 1;
}

bool RuntimeController::isUsable(const RtInternalIdentifier& identifier, bool withGroups) const {
  const bool g = withGroups && !nichtA12DV;
  const SemanticIndexSpec& spec = identifier.getSemanticIndexSpec();
  if (spec.isNone()) {
    return !dataStore->isFaulty(identifier, g);
  }
  if (spec.isIdentifier() && dataStore->isFaulty(*spec.getIdentifier(), g)) {
    return false;
  }
  const RtInternalIdentifier key = dataStore->resolveSemanticIndex(dataStore->indexFieldIdentifierFor(identifier));
  if (dataStore->isFaulty(key, g)) {
    return false;
  }
  const RtInternalIdentifier resolved = dataStore->resolveSemanticIndex(identifier);
  for (int index : resolved.getIndices()) {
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

bool RuntimeController::boundToRecordedOccurrences(InstanceIteration& iteration) const {
  const std::string& name = iteration.getName();
  const std::string pfad = !name.empty() && name[0] == '/' ? name : metaDaten->getPfadName(name);
  const bool first = iteration.restrictUpper(0, dataStore->getMaxFirstIndexOfSections({firstPathComponent(pfad)}));
  const bool levels = iteration.restrictLevelsFrom(*dataStore, 1);
  return first || levels;
}

LogicValue RuntimeController::allFilled(const IterationState& state, const Referenzen& referenzen) const {
  bool marked = false;
  for (const FieldReference& reference : referenzen) {
    if (reference.isMultiInstance() && reference.getInstanceFilter() != nullptr) {
      marked = true;
    }
    const bool unfilled = findInstance(*this, *dataStore, state, reference, Walk::PLAIN,
                                       [&](const RtInternalIdentifier& id) { return getFieldState(id, false) != 0; });
    if (unfilled) {
      return LOGIC_FALSE;
    }
  }
  return marked ? LOGIC_TRUE_EMPTY : LOGIC_TRUE;
}

LogicValue RuntimeController::anyFilled(const IterationState& state, const Referenzen& referenzen) const {
  for (const FieldReference& reference : referenzen) {
    const bool filled = findInstance(*this, *dataStore, state, reference, Walk::BOUNDED_WITH_INDEX_CONTEXT,
                                     [&](const RtInternalIdentifier& id) { return getFieldState(id, false) == 0; });
    if (filled) {
      return reference.isMultiInstance() && reference.getInstanceFilter() != nullptr ? LOGIC_TRUE_EMPTY : LOGIC_TRUE;
    }
  }
  return LOGIC_FALSE;
}

LogicValue RuntimeController::allEmpty(const IterationState& state, const Referenzen& referenzen) const {
  for (const FieldReference& reference : referenzen) {
    const bool notEmpty = findInstance(*this, *dataStore, state, reference, Walk::BOUNDED,
                                       [&](const RtInternalIdentifier& id) { return getFieldState(id, true) != 1; });
    if (notEmpty) {
      return LOGIC_FALSE;
    }
  }
  return LOGIC_TRUE_EMPTY;
}

LogicValue RuntimeController::anyEmpty(const IterationState& state, const Referenzen& referenzen) const {
  for (const FieldReference& reference : referenzen) {
    const bool empty = findInstance(*this, *dataStore, state, reference, Walk::PLAIN,
                                    [&](const RtInternalIdentifier& id) { return getFieldState(id, true) == 1; });
    if (empty) {
      return LOGIC_TRUE_EMPTY;
    }
  }
  return LOGIC_FALSE;
}

LogicValue RuntimeController::partlyFilled(const IterationState& state, const Referenzen& referenzen) const {
  if (anyFilled(state, referenzen) == LOGIC_FALSE || anyEmpty(state, referenzen) == LOGIC_FALSE) {
    return LOGIC_FALSE;
  }
  return LOGIC_TRUE_EMPTY;
}

LogicValue RuntimeController::moreThanOneFilled(const IterationState& state, const Referenzen& referenzen) const {
  int count = 0;
  bool marked = false;
  for (const FieldReference& reference : referenzen) {
    const bool filter = reference.isMultiInstance() && reference.getInstanceFilter() != nullptr;
    const bool second = findInstance(*this, *dataStore, state, reference, Walk::BOUNDED,
                                     [&](const RtInternalIdentifier& id) {
                                       if (getFieldState(id, false) != 0) {
                                         return false;
                                       }
                                       marked = marked || filter;
                                       return ++count > 1;
                                     });
    if (second) {
      return marked ? LOGIC_TRUE_EMPTY : LOGIC_TRUE;
    }
  }
  return LOGIC_FALSE;
}

LogicValue RuntimeController::notExactlyOneFilled(const IterationState& state, const Referenzen& referenzen) const {
  if (allEmpty(state, referenzen) != LOGIC_FALSE) {
    return LOGIC_TRUE_EMPTY;
  }
  return moreThanOneFilled(state, referenzen);
}

bool RuntimeController::noneFilled(const IterationState& state, const Referenzen& referenzen) const {
  for (const FieldReference& reference : referenzen) {
    const bool filled = findInstance(*this, *dataStore, state, reference, Walk::BOUNDED,
                                     [&](const RtInternalIdentifier& id) { return getFieldState(id, false) == 0; });
    if (filled) {
      return false;
    }
  }
  return true;
}

LogicValue valueFilled(const KRVValue& value) {
  return !value.hasValue() || value.isAbsent() || value.isEmpty() ? LOGIC_FALSE : LOGIC_TRUE;
}

LogicValue valueEmpty(const KRVValue& value) {
  if (value.hasValue() || value.isAbsent()) {
    return LOGIC_FALSE;
  }
  return value.isEmpty() ? LOGIC_TRUE_EMPTY : LOGIC_TRUE;
}

}  // namespace dravelrules_51_0
