#include <typeinfo>

#include "runtime/checks/formats/FormatDefinitionVordefiniert.h"
#include "runtime/checks/formats/FormatDefinitionZahl.h"
#include "runtime/data/DataStore.h"
#include "runtime/execution/DateBuiltins.h"
#include "runtime/execution/InstanceWalk.h"
#include "runtime/execution/RuntimeController.h"
#include "runtime/meta/IMetaDataValidierung.h"
#include "runtime/values/DatumBereich.h"

namespace dravelrules_51_0 {

namespace {

DatumBereich rangeOf(const RuntimeController& c, const RtInternalIdentifier& identifier) {
  const KRVDate end = c.getDateRangeEnd(identifier);
  const KRVDate start = c.getDateRangeStart(identifier);
  return DatumBereich(start.getTime(), end.getTime(), c.getLogger());
}

// The stored text, or the empty text when the instance may not be used.
std::string usableText(const RuntimeController& c, const RtInternalIdentifier& identifier) {
  return c.isUsable(identifier, false) ? c.getDataStore().getValue(identifier) : std::string();
}

}  // namespace

LogicValue RuntimeController::numberIn(const RtInternalIdentifier& identifier, const KRVNumberSet& set) const {
  return dravelrules_51_0::numberIn(usableText(*this, identifier), set);
}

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

KRVDate RuntimeController::parseDate(const std::string& text, const std::string& pattern) const {
  return dravelrules_51_0::parseDate(text, pattern, metaDaten->getVZJahr());
}

KRVDate RuntimeController::toDateWithPattern(const KRVString& value, bool boundary, const std::string& pattern) const {
  return dravelrules_51_0::toDateWithPattern(value, boundary, pattern);
}

KRVDate RuntimeController::getDateWithPattern(const RtInternalIdentifier& identifier, bool boundary,
                                              const std::string& pattern) const {
  return toDateWithPattern(getString(identifier), boundary, pattern);
}

bool RuntimeController::isNumberField(const std::string& name) const {
  const IFormatDefinition* format = metaDaten->getFormatDefinition(name);
  return format != nullptr && typeid(*format) == typeid(FormatDefinitionZahl);
}

LogicValue RuntimeController::hasDuplicateValues(const IterationState& state, const Referenzen& referenzen) const {
  if (referenzen.empty()) return LOGIC_FALSE;
  const bool numbers = isNumberField(referenzen.front().getName());
  KRVNumberSet seenNumbers;
  std::set<std::string> seenTexts;
  bool marked = false;
  // True when the instance's value was seen before.
  auto repeats = [&](const RtInternalIdentifier& id) {
    if (numbers) return !seenNumbers.insert(getNumber(id)).second;
    return !seenTexts.insert(dataStore->getValue(id)).second;
  };
  for (const FieldReference& reference : referenzen) {
    if (!reference.isMultiInstance()) {
      const RtInternalIdentifier id = resolveIdentifier(state, reference);
      if (getFieldState(id, false) == 0 && repeats(id)) return marked ? LOGIC_TRUE_EMPTY : LOGIC_TRUE;
      continue;
    }
    const bool found = walkInstances(*this, *dataStore, state, reference, Walk::BOUNDED,
                                     [&](const RtInternalIdentifier& id) {
                                       if (getFieldState(id, false) != 0) return false;
                                       if (reference.getInstanceFilter() != nullptr) marked = true;
                                       return repeats(id);
                                     });
    if (found) return marked ? LOGIC_TRUE_EMPTY : LOGIC_TRUE;
  }
  return LOGIC_FALSE;
}

LogicValue RuntimeController::dateRangesOverlap(const IterationState& state, const Referenzen& referenzen) const {
  std::vector<DatumBereich> seen;
  bool marked = false;
  for (const FieldReference& reference : referenzen) {
    const bool found = findInstance(*this, *dataStore, state, reference, Walk::BOUNDED,
                                    [&](const RtInternalIdentifier& id) {
                                      if (getFieldState(id, false) != 0) return false;
                                      DatumBereich range = rangeOf(*this, id);
                                      if (reference.getInstanceFilter() != nullptr) marked = true;
                                      if (range.overlapsAny(seen)) return true;
                                      seen.push_back(std::move(range));
                                      return false;
                                    });
    if (found) return marked ? LOGIC_TRUE_EMPTY : LOGIC_TRUE;
  }
  return LOGIC_FALSE;
}

LogicValue RuntimeController::dateRangeOverlapsAny(const IterationState& state, const FieldReference& reference,
                                                   const Referenzen& referenzen) const {
  const RtInternalIdentifier first = InstanceIteration(reference, state).firstIdentifier();
  if (getFieldState(first, false) != 0) return LOGIC_FALSE;
  const DatumBereich range = rangeOf(*this, first);
  for (const FieldReference& other : referenzen) {
    const bool found = findInstance(*this, *dataStore, state, other, Walk::BOUNDED_WITH_INDEX_CONTEXT,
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
  if (c.getFieldState(id, false) != 0) return -1;
  const FormatDefinitionVordefiniert format(-1, -1, typeName);
  return format.checkValue(c.getDataStore().getValue(id), c.getModus().steuernummerDefinition);
}

}  // namespace

LogicValue RuntimeController::matchesPredefinedType(const IterationState& state, const FieldReference& reference,
                                                    const std::string& typeName) const {
  return judgePredefined(*this, state, reference, typeName) == 0 ? LOGIC_TRUE : LOGIC_FALSE;
}

LogicValue RuntimeController::violatesPredefinedType(const IterationState& state, const FieldReference& reference,
                                                     const std::string& typeName) const {
  return judgePredefined(*this, state, reference, typeName) == 1 ? LOGIC_TRUE : LOGIC_FALSE;
}

}  // namespace dravelrules_51_0
