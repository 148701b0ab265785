#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ThreadKept.h"
#include "runtime/data/RtExternalIdentifier.h"
#include "runtime/data/RtInternalIdentifier.h"

namespace dravelrules_51_0 {

class DataStore;
class IterationState;

// The host's identifier of the instance a finding or a message placeholder
// names, with the first index of the internal instance unless keepFirstIndex.
// A plain instance (no semantic index, first index not mapped) is a view of
// the meta data's path name and of this thread's kept index buffer; any other
// is converted by the data store.
class FindingInstance {
 public:
  FindingInstance() : buffers_([] { return std::make_unique<Buffers>(); }) {}
  FindingInstance(const FindingInstance&) = delete;
  FindingInstance& operator=(const FindingInstance&) = delete;

  // The field name at the state (identifierFromState).
  const IIdentifier& atState(const DataStore& store, std::string_view name, const IterationState& state,
                             bool keepFirstIndex);
  // The field name at the first index and the indices given in indices().
  const IIdentifier& fixed(const DataStore& store, std::string_view name, int first, bool keepFirstIndex);
  // The conversion of an internal identifier.
  const IIdentifier& converted(const DataStore& store, const RtInternalIdentifier& identifier, bool keepFirstIndex);

  // The repetition indices for fixed(), overwritten by every use.
  std::vector<int>& indices() { return buffers_.get().indices; }

 private:
  struct Buffers {
    std::string name;
    std::vector<int> indices;
  };

  olva::base::KeptLease<Buffers> buffers_;
  std::optional<ExternalIdentifierView> view_;
  std::optional<RtExternalIdentifier> converted_;
};

}  // namespace dravelrules_51_0
