/*
 * Builds the identifier of one concrete field instance from an iteration state, either directly or
 * as directed by a FieldReference. In both cases level 0 of the state belongs to the first index
 * and level k + 1 to repetition index k. A marker level turns into a semantic index, and the
 * state's text then serves as its key unless a specification was supplied or resolved from the
 * template.
 */
#include "runtime/data/IdentifierBuilders.h"

#include <optional>
#include <stdexcept>

#include "runtime/data/FieldReference.h"
#include "runtime/data/IndexConstants.h"
#include "runtime/data/IterationState.h"
#include "runtime/data/ReferenceErrors.h"

namespace dravelrules_51_0 {

namespace {

// One index of identifierFromReference: the marker becomes -4, an open index
// is taken from the state at the level.
int resolveIndex(int from, const IterationState& state, std::size_t level, bool& semantic) {
  // The flag is only ever set, so one variable can collect over all levels of a reference whether
  // a marker occurred.
  if (from == IndexConstants::kMarker) {
    semantic = true;
    return IndexConstants::kSemantic;
  }
  if (from != IndexConstants::kOpen) return from;
  // Level counts the leading index as 0, so a reference with two open layers needs a state of at
  // least three indices.
  if (level >= state.getIndices().size()) throw std::invalid_argument(kStateTooShort);
  return state.getIndices()[level];
}

// Shared body of the overloads. A given hash is passed on as it is, so it has to belong to exactly
// this name.
RtInternalIdentifier fromState(const std::string& name, const std::optional<std::uint32_t>& nameHash,
                               const IterationState& state, const std::string& secondName,
                               const SemanticIndexSpec& spec) {
  const std::vector<int>& all = state.getIndices();
  std::vector<int> indices;
  int firstIndex = IndexConstants::kNone;
  SemanticIndexSpec result = spec;
  if (!all.empty()) {
    indices.assign(all.begin() + 1, all.end());
    firstIndex = all.front();
    for (int& index : indices) {
      // Only the first marker is replaced, and the leading index is not examined: state indices
      // {1, 3, -6} give first index 1 and indices {3, -4}.
      if (index != IndexConstants::kMarker) continue;
      index = IndexConstants::kSemantic;
      if (spec.isNone()) result = SemanticIndexSpec(state.getText());
      break;
    }
  }
  if (nameHash) {
    return RtInternalIdentifier(name, *nameHash, std::move(indices), firstIndex, secondName, std::move(result));
  }
  return RtInternalIdentifier(name, std::move(indices), firstIndex, secondName, std::move(result));
}

}  // namespace

RtInternalIdentifier identifierFromState(const std::string& name, const IterationState& state,
                                         const std::string& secondName, const SemanticIndexSpec& spec) {
  return fromState(name, std::nullopt, state, secondName, spec);
}

RtInternalIdentifier identifierFromState(const std::string& name, std::uint32_t nameHash, const IterationState& state,
                                         const std::string& secondName, const SemanticIndexSpec& spec) {
  return fromState(name, nameHash, state, secondName, spec);
}

RtInternalIdentifier identifierFromState(const std::string& name, const IterationState& state) {
  return identifierFromState(name, state, std::string(), SemanticIndexSpec());
}

RtInternalIdentifier identifierFromReference(const FieldReference& reference, const IterationState& state) {
  // Everything below, including the template and the fallback text, reads this one state. Without
  // a parent the state itself is used, even if the flag is set.
  const IterationState& at = reference.isUseParentState() && state.getParent() ? *state.getParent() : state;
  bool semantic = false;
  const LayerSpec& layers = reference.getLayerSpec();
  std::vector<int> indices;
  indices.reserve(layers.size());
  for (std::size_t k = 0; k < layers.size(); ++k) {
    // An identifier holds one number per level, so an interval such as (3, 7) cannot be expressed
    // and is rejected before it is resolved.
    if (layers[k].getFrom() != layers[k].getTo()) throw std::invalid_argument(kRangeNotResolvable);
    indices.push_back(resolveIndex(layers[k].getFrom(), at, k + 1, semantic));
  }
  // Example: an open leading index with layers (-1, -1), (-6, -6) at state {2, 5, 7} gives first
  // index 2 and indices {5, -4}.
  const int firstIndex = resolveIndex(reference.getLeadingInterval().getFrom(), at, 0, semantic);
  const SemanticIndexTemplate* semanticTemplate = reference.getSemanticIndexTemplate();
  SemanticIndexSpec spec = semanticTemplate ? semanticTemplate->resolve(at) : SemanticIndexSpec();
  // A specification from the template takes precedence; the state's text fills in only where a
  // marker was met and the template gave none.
  if (semantic && spec.isNone()) spec = SemanticIndexSpec(at.getText());
  return RtInternalIdentifier(reference.getName(), reference.getNameHash(), std::move(indices), firstIndex,
                              reference.getSecondName(), std::move(spec));
}

}  // namespace dravelrules_51_0
