/*
 * Builds, copies, moves and orders references that consist of a name, a leading interval, one
 * interval per layer and an optional semantic index template. Two values are derived once at
 * construction and then carried along: multiInstance_ from the intervals and nameHash_ from the
 * name. Each constructor and assignment therefore has to keep them in step with the members they
 * come from.
 */
#include "runtime/data/FieldReference.h"

#include <stdexcept>

#include "runtime/data/IdentifierHash.h"

namespace dravelrules_51_0 {

namespace {

// From 2 to 5 is a range, from 3 to 3 is a single index.
bool isRange(const Interval& interval) { return interval.getFrom() != interval.getTo(); }

// Needs only operator<: intervals of which neither is less count as equal.
int compareIntervals(const Interval& a, const Interval& b) {
  if (a < b) return -1;
  return b < a ? 1 : 0;
}

int compareInts(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

FieldReference::FieldReference() : nameHash_(IdentifierHash::fnv1a(name_)) {}

// multiInstance_ and nameHash_ are computed from the members, as the parameters have been moved
// from by then. Members are initialised in the order of their declaration, so name_,
// leadingInterval_ and layerSpec_ must stay declared before these two.
FieldReference::FieldReference(std::string name, Interval leadingInterval, LayerSpec layerSpec,
                               std::unique_ptr<SemanticIndexTemplate> semanticIndexTemplate, std::string secondName,
                               const InstanceFilter* instanceFilter, int kind, bool useParentState)
    : name_(std::move(name)),
      leadingInterval_(leadingInterval),
      layerSpec_(std::move(layerSpec)),
      semanticIndexTemplate_(std::move(semanticIndexTemplate)),
      secondName_(std::move(secondName)),
      multiInstance_(isRange(leadingInterval_) || hasOpenLayer()),
      instanceFilter_(instanceFilter),
      kind_(kind),
      useParentState_(useParentState),
      nameHash_(IdentifierHash::fnv1a(name_)) {}

// The template is owned, so the copy gets its own one; the instance filter is a plain pointer and
// both references share it.
FieldReference::FieldReference(const FieldReference& other)
    : name_(other.name_),
      leadingInterval_(other.leadingInterval_),
      layerSpec_(other.layerSpec_),
      semanticIndexTemplate_(other.semanticIndexTemplate_
                                 ? std::make_unique<SemanticIndexTemplate>(*other.semanticIndexTemplate_)
                                 : nullptr),
      secondName_(other.secondName_),
      multiInstance_(other.multiInstance_),
      instanceFilter_(other.instanceFilter_),
      kind_(other.kind_),
      useParentState_(other.useParentState_),
      nameHash_(other.nameHash_) {}

FieldReference::FieldReference(FieldReference&& other) noexcept
    : name_(std::move(other.name_)),
      leadingInterval_(other.leadingInterval_),
      layerSpec_(std::move(other.layerSpec_)),
      semanticIndexTemplate_(std::move(other.semanticIndexTemplate_)),
      secondName_(std::move(other.secondName_)),
      multiInstance_(other.multiInstance_),
      instanceFilter_(other.instanceFilter_),
      kind_(other.kind_),
      useParentState_(other.useParentState_),
      nameHash_(other.nameHash_) {
  // A moved-from string holds an unspecified text, so the hash is taken again to match whatever
  // name is left in other.
  other.nameHash_ = IdentifierHash::fnv1a(other.name_);
}

FieldReference& FieldReference::operator=(const FieldReference& other) {
  // The copy is complete before the move assignment takes it over: if copying throws, this
  // reference is unchanged.
  if (this != &other) *this = FieldReference(other);
  return *this;
}

FieldReference& FieldReference::operator=(FieldReference&& other) noexcept {
  if (this == &other) return *this;
  name_ = std::move(other.name_);
  leadingInterval_ = other.leadingInterval_;
  layerSpec_ = std::move(other.layerSpec_);
  semanticIndexTemplate_ = std::move(other.semanticIndexTemplate_);
  secondName_ = std::move(other.secondName_);
  multiInstance_ = other.multiInstance_;
  instanceFilter_ = other.instanceFilter_;
  kind_ = other.kind_;
  useParentState_ = other.useParentState_;
  nameHash_ = other.nameHash_;
  other.nameHash_ = IdentifierHash::fnv1a(other.name_);
  return *this;
}

FieldReference::~FieldReference() = default;

// The leading interval comes at position 0, so layer(i) is found at position i + 1.
LayerSpec FieldReference::allIntervals() const {
  LayerSpec all;
  all.reserve(layerSpec_.size() + 1);
  all.push_back(leadingInterval_);
  all.insert(all.end(), layerSpec_.begin(), layerSpec_.end());
  return all;
}

const Interval& FieldReference::layer(std::size_t level) const {
  if (level >= layerSpec_.size()) throw std::out_of_range("invalid vector subscript");
  return layerSpec_[level];
}

// False without layers; the leading interval isn't looked at here, the constructor tests it
// separately.
bool FieldReference::hasOpenLayer() const {
  for (const Interval& interval : layerSpec_) {
    if (isRange(interval)) return true;
  }
  return false;
}

int FieldReference::compare(const FieldReference& other) const {
  // string::compare may give any magnitude; only its sign is passed on.
  if (const int c = name_.compare(other.name_); c != 0) return c < 0 ? -1 : 1;
  if (const int c = compareIntervals(leadingInterval_, other.leadingInterval_); c != 0) return c;
  const std::size_t common = std::min(layerSpec_.size(), other.layerSpec_.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (const int c = compareIntervals(layerSpec_[i], other.layerSpec_[i]); c != 0) return c;
  }
  // With equal common layers the shorter list comes first: two layers before the same two and a
  // third.
  if (layerSpec_.size() != other.layerSpec_.size()) return layerSpec_.size() < other.layerSpec_.size() ? -1 : 1;
  if (semanticIndexTemplate_ && other.semanticIndexTemplate_) {
    if (const int c = semanticIndexTemplate_->compare(*other.semanticIndexTemplate_); c != 0) return c;
  } else if (semanticIndexTemplate_ || other.semanticIndexTemplate_) {
    // A reference without a template comes before one that has it.
    return semanticIndexTemplate_ ? 1 : -1;
  }
  if (const int c = secondName_.compare(other.secondName_); c != 0) return c < 0 ? -1 : 1;
  if (kind_ != other.kind_) return compareInts(kind_, other.kind_);
  // The bools convert to 0 and 1, so false comes first.
  return compareInts(useParentState_, other.useParentState_);
}

}  // namespace dravelrules_51_0
