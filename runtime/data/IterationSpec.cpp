/*
 * Builds and adjusts the bounds that an IterationSpecIterator walks. A reference or identifier
 * first becomes a list of intervals, open ones are replaced by the state's indices, and the list
 * is split into lower and upper vectors of equal length. Callers may then fix or narrow levels and
 * attach an index context, which is kept only for large domains. The spec stores plain pointers to
 * the filter, parent state, name store and index context, so these must outlive its use.
 */
#include "runtime/data/IterationSpec.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/data/IndexConstants.h"
#include "runtime/data/ReferenceErrors.h"

namespace dravelrules_51_0 {

namespace {

// Only the first marker is found; -1 means that the bounds hold none.
int firstMarker(const std::vector<int>& lower) {
  const auto it = std::find(lower.begin(), lower.end(), IndexConstants::kMarker);
  return it == lower.end() ? -1 : static_cast<int>(it - lower.begin());
}

constexpr long long kLargeDomain = 100;

int& at(std::vector<int>& bounds, std::size_t level) {
  if (level >= bounds.size()) throw std::out_of_range("invalid vector subscript");
  return bounds[level];
}

}  // namespace

// The marker is searched in the member lower_, since the parameter has been moved from by then.
IterationSpec::IterationSpec(std::vector<int> lower, std::vector<int> upper)
    : lower_(std::move(lower)), upper_(std::move(upper)), markerLevel_(firstMarker(lower_)) {
  if (lower_.size() != upper_.size()) throw std::invalid_argument("lower and upper bounds differ in length");
}

IterationSpec::IterationSpec(std::vector<int> lower, std::vector<int> upper, IndexContext* indexContext,
                             int fixedLevel)
    : IterationSpec(std::move(lower), std::move(upper)) {
  indexContext_ = indexContext;
  fixedLevel_ = fixedLevel;
}

IterationSpec::IterationSpec(std::vector<int> lower, std::vector<int> upper, IndexContext* indexContext,
                             std::vector<std::string> nameKeys, const DataStore* nameStore)
    : IterationSpec(std::move(lower), std::move(upper), std::move(nameKeys), nameStore) {
  indexContext_ = indexContext;
}

IterationSpec::IterationSpec(std::vector<int> lower, std::vector<int> upper, std::vector<std::string> nameKeys,
                             const DataStore* nameStore)
    : IterationSpec(std::move(lower), std::move(upper)) {
  nameKeys_ = std::move(nameKeys);
  nameStore_ = nameStore;
}

// Copies of the spec share both pointers, so an owner that copies its state along must set the
// parent state again.
IterationSpec::IterationSpec(std::vector<int> lower, std::vector<int> upper, const InstanceFilter* instanceFilter,
                             const IterationState* parentState)
    : IterationSpec(std::move(lower), std::move(upper)) {
  instanceFilter_ = instanceFilter;
  parentState_ = parentState;
}

// Does not look for markers again: markerLevel_ stays as it was at construction.
void IterationSpec::setLower(std::size_t level, int n) { at(lower_, level) = n; }

void IterationSpec::setUpper(std::size_t level, int n) { at(upper_, level) = n; }

int IterationSpec::getFirstLower() const {
  if (lower_.empty()) throw std::out_of_range("invalid vector subscript");
  return lower_.front();
}

int IterationSpec::getFirstUpper() const {
  if (upper_.empty()) throw std::out_of_range("invalid vector subscript");
  return upper_.front();
}

IterationSpecIterator IterationSpec::iterator() const { return IterationSpecIterator(*this); }

IterationState IterationSpec::firstStateOrDefault() const {
  IterationSpecIterator it(*this);
  if (it.hasNext()) return it.next();
  std::vector<int> indices = lower_;
  // The marker itself is no usable index, so lower bounds [2, -6] give the indices [2, 1].
  if (markerLevel_ >= 0) indices[static_cast<std::size_t>(markerLevel_)] = 1;
  return IterationState(std::move(indices), std::string());
}

long long IterationSpec::domainSize() const {
  long long size = 1;
  for (std::size_t i = 0; i < lower_.size(); ++i) {
    // Widened before subtracting, so extreme int bounds cannot overflow. Levels 1..3 and 2..5 give
    // 3 * 4 = 12, and a spec without levels gives 1.
    const long long count = static_cast<long long>(upper_[i]) - lower_[i] + 1;
    // Checked on each level, so a later empty level still yields 0 after the size has been capped.
    if (count <= 0) return 0;
    // Saturate: only "more than 100" and exact small sizes matter.
    size = size > (1LL << 40) / count ? (1LL << 40) : size * count;
  }
  return size;
}

bool IterationSpec::isLarge() const {
  long long product = 1;
  for (std::size_t i = 0; i < lower_.size(); ++i) {
    const long long count = static_cast<long long>(upper_[i]) - lower_[i] + 1;
    // Unlike in domainSize, an empty level is passed over, so the answer depends on the other
    // levels.
    if (count <= 0) continue;
    product *= count;
    // Two levels of 10 give 100 and are not large; 11 and 10 give 110 and are. Returning at once
    // also keeps the product from overflowing.
    if (product > kLargeDomain) return true;
  }
  return false;
}

void IterationSpec::attachIndexContextIfLarge(IndexContext* indexContext) {
  // Judged by the bounds at this moment, so narrow them first. A small domain leaves a context
  // attached earlier in place.
  if (isLarge()) indexContext_ = indexContext;
}

bool IterationSpec::restrictTo(const std::vector<int>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i] == 0) continue;
    // Level 0 is never touched: values [0, 3] leave level 1 free and set level 2 to 3..3. On a
    // false result the levels handled before the failing one stay narrowed.
    const std::size_t level = i + 1;
    if (level >= lower_.size() || values[i] < lower_[level] || values[i] > upper_[level]) return false;
    lower_[level] = values[i];
    upper_[level] = values[i];
  }
  return true;
}

bool IterationSpec::restrictUpper(std::size_t level, int n) {
  if (level >= lower_.size() || lower_[level] == upper_[level] || n >= upper_[level]) return false;
  // For 1..9, n = 4 gives 1..4 and n = 0 gives 1..1, so the level keeps its lower value. With n =
  // 12 the test above has already returned false.
  upper_[level] = std::max(n, lower_[level]);
  return true;
}

LayerSpec startEndIndicesToLayerSpecs(const std::vector<int>& start, const std::vector<int>& end) {
  if (start.size() != end.size()) {
    throw std::invalid_argument(
        "Internal error: the method startEndIndicesToLayerSpecs() must not be called with indices with different "
        "sizes!");
  }
  LayerSpec layers;
  layers.reserve(start.size());
  for (std::size_t i = 0; i < start.size(); ++i) layers.emplace_back(start[i], end[i]);
  return layers;
}

void splitLayerSpec(const LayerSpec& layerSpec, std::vector<int>& from, std::vector<int>& to) {
  from.clear();
  to.clear();
  from.reserve(layerSpec.size());
  to.reserve(layerSpec.size());
  for (const Interval& interval : layerSpec) {
    from.push_back(interval.getFrom());
    to.push_back(interval.getTo());
  }
}

LayerSpec resolveLayerSpec(const LayerSpec& layerSpec, const std::vector<int>& stateIndices) {
  LayerSpec resolved = layerSpec;
  for (std::size_t i = 0; i < resolved.size(); ++i) {
    if (resolved[i].getFrom() != IndexConstants::kOpen) continue;
    // Only open positions need a state index, so a shorter state is accepted when the levels
    // beyond it are bounded.
    if (i >= stateIndices.size()) {
      throw std::invalid_argument(kStateTooShort);
    }
    // Intervals (1, 9), (-1, -1) with state indices [4, 7] become (1, 9), (7, 7).
    resolved[i] = Interval(stateIndices[i], stateIndices[i]);
  }
  return resolved;
}

IterationSpec makeIterationSpec(const LayerSpec& resolved, const InstanceFilter* instanceFilter,
                                const IterationState& state) {
  std::vector<int> lower;
  std::vector<int> upper;
  splitLayerSpec(resolved, lower, upper);
  // Keeps the address of the state, not a copy; the caller must keep it alive or set another
  // parent state.
  IterationSpec spec(std::move(lower), std::move(upper), instanceFilter, &state);
  spec.setText(state.getText());
  return spec;
}

IterationSpec iterationSpecFor(const FieldReference& reference, const IterationState& state) {
  // One state serves for the open indices, the text and the filter's parent, so the three cannot
  // disagree.
  const IterationState& at =
      reference.isUseParentState() && !state.isEmpty() && state.getParent() ? *state.getParent() : state;
  return makeIterationSpec(resolveLayerSpec(reference.allIntervals(), at.getIndices()), reference.getInstanceFilter(),
                           at);
}

IterationSpec iterationSpecFor(const RtInternalIdentifier& identifier, const IterationState& state) {
  LayerSpec layers;
  layers.reserve(identifier.getIndices().size() + 1);
  layers.emplace_back(identifier.getFirstIndex(), identifier.getFirstIndex());
  // Each index is its own lower and upper bound. First index 2 with indices [-1, 4] and state
  // indices [2, 6, 4] gives the single combination 2, 6, 4.
  for (const int index : identifier.getIndices()) layers.emplace_back(index, index);
  return makeIterationSpec(resolveLayerSpec(layers, state.getIndices()), nullptr, state);
}

}  // namespace dravelrules_51_0
