/*
 * Detects repetitions whose listed fields hold equal values, and tests a value against enumeration
 * categories. For the first test, one ValueRecord is built per repetition, each record is compared
 * with those kept before it, and matching index paths go into a cache that answers later calls.
 */
#include <stdexcept>
#include <utility>

#include "runtime/checks/formats/FormatDefinitionString.h"
#include "runtime/data/RepetitionNotUniqueErrorCache.h"
#include "runtime/data/DataStore.h"
#include "runtime/data/InstanceIteration.h"
#include "runtime/execution/RuntimeController.h"
#include "runtime/meta/IMetaDataValidierung.h"

namespace dravelrules_51_0 {

namespace {

// These match the codes of getFieldState; a code other than these two means the instance is
// unusable.
constexpr int kFilled = 0;
constexpr int kNoValue = 1;

// The values of the listed fields at one state; empty when an instance is
// faulty or none has a value.
ValueRecord buildRecord(const RuntimeController& c, const IterationState& state,
                        const RuntimeController::Referenzen& referenzen) {
  ValueRecord record;
  bool anyFilled = false;
  for (const FieldReference& reference : referenzen) {
    const RtInternalIdentifier id = InstanceIteration(reference, state).firstIdentifier();
    const int fieldState = c.getFieldState(id, false);
    if (fieldState != kFilled && fieldState != kNoValue) {
      record.clear();
      return record;
    }
    const bool filled = fieldState == kFilled;
    anyFilled = anyFilled || filled;
    if (c.isNumberField(id.getName())) {
      // An unfilled field still gets an entry, with a placeholder and the flag false, so records
      // of different repetitions stay aligned position by position.
      record.numbers.emplace_back(filled ? c.getNumber(id) : KRVRationalNumber(0, false, false, false, false), filled);
    } else {
      record.texts.emplace_back(filled ? c.getDataStore().getValue(id) : std::string(), filled);
    }
  }
  // A record made only of placeholders is emptied so that the caller skips it; otherwise blank
  // rows would be compared with each other.
  if (!anyFilled) record.clear();
  return record;
}

}  // namespace

// The whole domain is evaluated on the first call, and later calls only look up their own indices.
// The cache must therefore belong to one combination of references, levels and fixed level, since
// a filled cache ignores these arguments.
LogicValue RuntimeController::repetitionNotUnique(const IterationState& state, const Referenzen& referenzen,
                                                  const std::vector<int>& levels, RepetitionNotUniqueErrorCache& cache,
                                                  int fixedLevel) const {
  if (!cache.isEvaluated()) {
    const std::vector<int>& indices = state.getIndices();
    IterationSpec domain(indices, indices, &dataStore->getIndexContext(), fixedLevel);
    for (int level : levels) {
      const auto k = static_cast<std::size_t>(level);
      domain.setLower(k, 1);
      // The two offsets cancel out: for level 2, getSectionCount(1) reads level maximum 2, the
      // same level whose bounds are being set.
      domain.setUpper(k, getSectionCount(level - 1));
    }
    // The guard keeps size() - 1 from wrapping around when the state has no indices.
    const std::size_t last = indices.empty() ? 0 : indices.size() - 1;
    domain.setLower(last, 1);
    domain.setUpper(last, getInnermostCount());

    std::vector<std::pair<std::vector<int>, ValueRecord>> kept;
    for (IterationSpecIterator it = domain.iterator(); it.hasNext();) {
      const IterationState entry = it.next();
      ValueRecord record = buildRecord(*this, entry, referenzen);
      if (record.empty()) continue;
      for (const auto& [path, other] : kept) {
        // Everything but LOGIC_FALSE counts as a match, and both paths are recorded, so each of
        // the two rows is reported. Three equal rows produce three pairs.
        if (recordsEqual(other, record) != LOGIC_FALSE) cache.addPair(path, entry.getIndices());
      }
      // Added only after the comparison, so that a row never matches itself.
      kept.emplace_back(entry.getIndices(), std::move(record));
    }
    // Set last: if the walk throws, the cache stays unevaluated.
    cache.setEvaluated(true);
  }
  return cache.contains(state.getIndices()) ? LOGIC_TRUE : LOGIC_FALSE;
}

LogicValue RuntimeController::valueInEnumerationCategories(const IterationState& state, const Referenzen& referenzen,
                                                           const std::vector<KRVString>& kategorien) const {
  std::vector<std::string> texts;
  texts.reserve(kategorien.size());
  for (const KRVString& kategorie : kategorien) {
    // One empty or absent category rejects the whole test, even when the others are usable.
    if (kategorie.isEmpty() || kategorie.isAbsent() || kategorie.getText().empty()) return LOGIC_FALSE;
    texts.push_back(kategorie.getText());
  }
  if (referenzen.empty()) throw std::out_of_range("invalid vector subscript");
  const KRVString value = getString(state, referenzen.front());
  if (value.isEmpty() || value.isAbsent() || value.getText().empty()) return LOGIC_FALSE;
  const auto* format = dynamic_cast<const FormatDefinitionString*>(
      metaDaten->getFormatDefinition(resolveIdentifier(state, referenzen.front()).getName()));
  if (format == nullptr) return LOGIC_FALSE;
  return format->getWerteZuKategorien(texts).count(value.getText()) != 0 ? LOGIC_TRUE : LOGIC_FALSE;
}

}  // namespace dravelrules_51_0
