#pragma once

#include <string>
#include <vector>

#include "runtime/data/FieldReference.h"
#include "runtime/data/IterationState.h"

namespace dravelrules_51_0 {

class DataStore;
class IndexContext;
class IterationSpecIterator;

// The domain of an iteration: a lower and an upper bound per level (level 0
// the leading index). A marker level (-6 as lower bound) runs through names
// instead of numbers. With an index context attached, combinations are
// tested for existence while walking.
class IterationSpec {
 public:
  IterationSpec(std::vector<int> lower, std::vector<int> upper);
  IterationSpec(std::vector<int> lower, std::vector<int> upper, IndexContext* indexContext, int fixedLevel);
  IterationSpec(std::vector<int> lower, std::vector<int> upper, IndexContext* indexContext,
                std::vector<std::string> nameKeys, const DataStore* nameStore);
  IterationSpec(std::vector<int> lower, std::vector<int> upper, std::vector<std::string> nameKeys,
                const DataStore* nameStore);
  IterationSpec(std::vector<int> lower, std::vector<int> upper, const InstanceFilter* instanceFilter,
                const IterationState* parentState);
  IterationSpec(const IterationSpec&) = default;
  IterationSpec& operator=(const IterationSpec&) = default;

  IterationSpecIterator iterator() const;
  // The first state, or the lower bounds (marker level 1, empty text) when
  // the domain is empty.
  IterationState firstStateOrDefault() const;

  std::size_t levelCount() const { return lower_.size(); }
  // Product of the level sizes; a level with upper < lower counts 0.
  long long domainSize() const;
  // More than 100 combinations over the levels of positive size.
  bool isLarge() const;
  void attachIndexContextIfLarge(IndexContext* indexContext);

  // Narrows level i + 1 to v[i]; 0 leaves a level free. False as soon as a
  // value lies outside its level's bounds.
  bool restrictTo(const std::vector<int>& values);
  // Lowers the upper bound of an open level to max(n, lower) when n is below it.
  bool restrictUpper(std::size_t level, int n);
  // std::out_of_range "invalid vector subscript" for a level this iteration spec does not have.
  void setLower(std::size_t level, int n);
  void setUpper(std::size_t level, int n);
  void setText(std::string text) { text_ = std::move(text); }
  void setParentState(const IterationState* parentState) { parentState_ = parentState; }

  const std::vector<int>& getLower() const { return lower_; }
  const std::vector<int>& getUpper() const { return upper_; }
  int getFirstLower() const;
  int getFirstUpper() const;
  int getFixedLevel() const { return fixedLevel_; }
  int getMarkerLevel() const { return markerLevel_; }
  const std::vector<std::string>& getNameKeys() const { return nameKeys_; }
  const DataStore* getNameStore() const { return nameStore_; }
  IndexContext* getIndexContext() const { return indexContext_; }
  const std::string& getText() const { return text_; }
  const InstanceFilter* getInstanceFilter() const { return instanceFilter_; }
  const IterationState* getParentState() const { return parentState_; }

 private:
  std::vector<int> lower_;
  std::vector<int> upper_;
  int fixedLevel_ = -1;
  int markerLevel_ = -1;
  std::vector<std::string> nameKeys_;
  const DataStore* nameStore_ = nullptr;
  IndexContext* indexContext_ = nullptr;
  std::string text_;
  const InstanceFilter* instanceFilter_ = nullptr;
  const IterationState* parentState_ = nullptr;
};

// Odometer over a spec: level 0 outermost, the innermost level fastest.
// Refers to its spec, which must outlive it.
class IterationSpecIterator {
 public:
  explicit IterationSpecIterator(const IterationSpec& spec);

  bool hasNext() const { return hasNextFlag_; }
  // The current combination, then advances; std::runtime_error
  // "NoSuchElement" past the end.
  IterationState next();

 private:
  bool advance(std::size_t level, bool fresh);
  bool advanceIndex(std::size_t level, bool fresh);
  bool advanceNames(std::size_t level, bool fresh);
  bool existsInIndexContext(std::size_t level);

  const IterationSpec* spec_;
  bool hasNextFlag_ = false;
  std::vector<std::string> names_;
  std::vector<int> current_;
  std::string currentName_;
  std::vector<int> prefix_;  // reused by the existence test
};

// The intervals (start[i], end[i]); std::invalid_argument for unequal lengths.
LayerSpec startEndIndicesToLayerSpecs(const std::vector<int>& start, const std::vector<int>& end);
void splitLayerSpec(const LayerSpec& layerSpec, std::vector<int>& from, std::vector<int>& to);
// Every interval starting at -1 becomes (s, s) with the state's index at its
// position; std::invalid_argument when the state has none there.
LayerSpec resolveLayerSpec(const LayerSpec& layerSpec, const std::vector<int>& stateIndices);
IterationSpec makeIterationSpec(const LayerSpec& resolved, const InstanceFilter* instanceFilter,
                                const IterationState& state);
IterationSpec iterationSpecFor(const FieldReference& reference, const IterationState& state);
IterationSpec iterationSpecFor(const RtInternalIdentifier& identifier, const IterationState& state);

}  // namespace dravelrules_51_0
