/*
 * Builds the host's identifier for a field instance, either as a view over kept buffers or as a
 * conversion by the data store. atState splits the state into first index and repetition indices
 * and passes them to fixed, or goes straight to converted when a marker level is present; fixed
 * itself turns to converted when the first index has to be mapped. The returned reference points
 * into this object, so it must not outlive it or be used after another call on it.
 */
#include "runtime/execution/MainValidatorControllerInstance.h"

#include <algorithm>

#include "runtime/data/DataStore.h"
#include "runtime/data/IdentifierBuilders.h"
#include "runtime/data/IndexConstants.h"
#include "runtime/data/IterationState.h"
#include "runtime/meta/IMetaDataValidierung.h"

namespace dravelrules_51_0 {

const IIdentifier& FindingInstance::atState(const DataStore& store, std::string_view name, const IterationState& state,
                                            bool keepFirstIndex) {
  // The search skips position 0, which is the first index; the empty case avoids forming begin() +
  // 1 on an empty vector.
  const std::vector<int>& all = state.getIndices();
  // A marker level makes the instance semantic.
  if (std::find(all.begin() + (all.empty() ? 0 : 1), all.end(), IndexConstants::kMarker) != all.end()) {
    Buffers& buffers = buffers_.get();
    buffers.name.assign(name);
    return converted(store, identifierFromState(buffers.name, state), keepFirstIndex);
  }
  std::vector<int>& levels = indices();
  if (all.empty()) {
    levels.clear();
    return fixed(store, name, IndexConstants::kNone, keepFirstIndex);
  }
  // State indices {3, 1, 2} give first index 3 and repetition indices {1, 2}.
  levels.assign(all.begin() + 1, all.end());
  return fixed(store, name, all.front(), keepFirstIndex);
}

const IIdentifier& FindingInstance::fixed(const DataStore& store, std::string_view name, int first,
                                          bool keepFirstIndex) {
  Buffers& buffers = buffers_.get();
  buffers.name.assign(name);
  // Only a first index the mapping passes unchanged is its own external one.
  if (keepFirstIndex && first != IndexConstants::kNone) {
    return converted(store, RtInternalIdentifier(buffers.name, buffers.indices, first), keepFirstIndex);
  }
  view_.emplace(store.getMetaDaten().getPfadName(buffers.name), buffers.indices, first);
  return *view_;
}

const IIdentifier& FindingInstance::converted(const DataStore& store, const RtInternalIdentifier& identifier,
                                              bool keepFirstIndex) {
  converted_.emplace(store.toExternalIdentifier(identifier));
  if (!keepFirstIndex) converted_->setFirstIndex(identifier.getFirstIndex());
  return *converted_;
}

}  // namespace dravelrules_51_0
