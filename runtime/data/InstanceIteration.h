#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/data/FieldReference.h"
#include "runtime/data/IterationSpec.h"
#include "runtime/data/IterationState.h"

namespace dravelrules_51_0 {

class DataStore;
class InstanceIterator;

// The field instances one reference (or identifier) names at a state.
class InstanceIteration {
 public:
  explicit InstanceIteration(const FieldReference& reference);
  InstanceIteration(const FieldReference& reference, const IterationState& state);
  InstanceIteration(const RtInternalIdentifier& identifier, const IterationState& state);
  InstanceIteration(const InstanceIteration& other);
  InstanceIteration& operator=(InstanceIteration&& other) noexcept;
  InstanceIteration& operator=(const InstanceIteration&) = delete;

  // std::runtime_error "NoSuchElement" when there is no instance.
  RtInternalIdentifier firstIdentifier() const;
  InstanceIterator instances() const;

  long long instanceCount() const { return spec_->domainSize(); }
  std::size_t levelCount() const { return spec_->levelCount(); }
  bool isRelative() const { return relative_; }
  bool isOpenLevel(std::size_t level) const;
  bool isOpenFirst() const { return isOpenLevel(0); }
  const std::string& getName() const { return name_; }
  const IterationSpec& getSpec() const { return *spec_; }

  void attachIndexContext(DataStore& store);
  bool restrictUpper(std::size_t level, int n) { return spec_->restrictUpper(level, n); }
  void fixLevel(std::size_t level, int n);
  bool restrictFirstToStore(const DataStore& store);
  bool restrictLastToStore(const DataStore& store);
  // Narrows the levels from the given one to the store's maxima (and, for a
  // relative reference, the last level to the largest last index).
  bool restrictLevelsFrom(const DataStore& store, std::size_t firstLevel);

 private:
  friend class InstanceIterator;

  RtInternalIdentifier identifierAt(const IterationState& combination, const IterationState& resolveAt) const;
  // The states handed to an instance filter name this iteration's own state
  // as parent (or its parent), never the caller's temporary.
  void pointFilterParentHere();

  std::string name_;
  std::uint32_t nameHash_;
  std::unique_ptr<IterationSpec> spec_;
  bool relative_ = false;
  SemanticIndexTemplate semanticIndexTemplate_;
  std::string secondName_;
  IterationState state_;
  bool useParentState_ = false;
};

// Walks the instances of an InstanceIteration, which must outlive it.
class InstanceIterator {
 public:
  explicit InstanceIterator(const InstanceIteration& iteration);
  bool hasNext() const { return iterator_.hasNext(); }
  RtInternalIdentifier nextIdentifier();

 private:
  const InstanceIteration* iteration_;
  IterationSpecIterator iterator_;
};

// The joint walk over several references below one outer reference: for each
// outer combination, the instances of every inner reference in list order.
class InstanceListIteration {
 public:
  InstanceListIteration(const FieldReference& outer, const std::vector<FieldReference>& inner,
                        const IterationState& state);
  InstanceListIteration(const InstanceListIteration&) = delete;
  InstanceListIteration& operator=(const InstanceListIteration&) = delete;

  // An identifier without name once the walk is done.
  RtInternalIdentifier nextIdentifier();
  // The rest of the current outer combination's instances are skipped.
  void skipToNextOuter() { currentInner_ = innerIterators_.size(); }
  void prepare(DataStore& store);
  long long instanceCount() const { return outerSpec_->domainSize(); }

 private:
  void prepareInner(const std::vector<int>& outerIndices);
  void restartOuter();

  std::unique_ptr<IterationSpec> outerSpec_;
  IterationSpecIterator outerIterator_;
  std::vector<InstanceIteration> inner_;
  std::vector<InstanceIterator> innerIterators_;
  std::size_t currentInner_ = 0;
  bool hasNextFlag_ = false;
};

}  // namespace dravelrules_51_0
