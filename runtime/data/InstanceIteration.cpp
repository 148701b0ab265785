/*
 * Turns a reference or identifier, together with a state, into level bounds and walks them,
 * building one identifier per combination. InstanceIteration owns the bounds and a copy of the
 * state, and InstanceIterator steps through them. InstanceListIteration nests such walks: each
 * outer combination fixes the leading levels of the inner iterations, which then run one after
 * another. Narrowing to the store belongs before the walk, because iterators take their starting
 * position from the bounds when they are built.
 */
#include "runtime/data/InstanceIteration.h"

#include "runtime/data/DataStore.h"
#include "runtime/data/IdentifierBuilders.h"
#include "runtime/data/IdentifierHash.h"
#include "runtime/data/StoreBounds.h"

namespace dravelrules_51_0 {

InstanceIteration::InstanceIteration(const FieldReference& reference)
    : InstanceIteration(reference, IterationState()) {}

InstanceIteration::InstanceIteration(const FieldReference& reference, const IterationState& state)
    : name_(reference.getName()),
      nameHash_(reference.getNameHash()),
      spec_(std::make_unique<IterationSpec>(iterationSpecFor(reference, state))),
      relative_(reference.isRelative()),
      semanticIndexTemplate_(reference.getSemanticIndexTemplate() ? *reference.getSemanticIndexTemplate()
                                                                  : SemanticIndexTemplate()),
      secondName_(reference.getSecondName()),
      state_(state),
      useParentState_(reference.isUseParentState()) {
  // The spec was built with the address of the caller's state, which may be a temporary, as in the
  // one-argument constructor. From here on it refers to state_ or its parent.
  pointFilterParentHere();
}

InstanceIteration::InstanceIteration(const RtInternalIdentifier& identifier, const IterationState& state)
    : name_(identifier.getName()),
      nameHash_(IdentifierHash::fnv1a(name_)),
      spec_(std::make_unique<IterationSpec>(iterationSpecFor(identifier, state))),
      relative_(identifier.getName().empty() || identifier.getName().front() != '/'),
      semanticIndexTemplate_(SemanticIndexTemplate::fromSpec(identifier.getSemanticIndexSpec())),
      secondName_(identifier.getSecondName()),
      state_(state) {
  pointFilterParentHere();
}

// The spec is copied, not shared, so fixing or narrowing levels in one iteration leaves the
// other's bounds alone.
InstanceIteration::InstanceIteration(const InstanceIteration& other)
    : name_(other.name_),
      nameHash_(other.nameHash_),
      spec_(std::make_unique<IterationSpec>(*other.spec_)),
      relative_(other.relative_),
      semanticIndexTemplate_(other.semanticIndexTemplate_),
      secondName_(other.secondName_),
      state_(other.state_),
      useParentState_(other.useParentState_) {
  pointFilterParentHere();
}

InstanceIteration& InstanceIteration::operator=(InstanceIteration&& other) noexcept {
  name_ = std::move(other.name_);
  nameHash_ = other.nameHash_;
  // A moved-from string has unspecified content, so the hash is taken again to keep it matching
  // the name.
  other.nameHash_ = IdentifierHash::fnv1a(other.name_);
  spec_ = std::move(other.spec_);
  relative_ = other.relative_;
  semanticIndexTemplate_ = std::move(other.semanticIndexTemplate_);
  secondName_ = std::move(other.secondName_);
  state_ = std::move(other.state_);
  useParentState_ = other.useParentState_;
  // The spec taken over may still point at other's state_.
  pointFilterParentHere();
  return *this;
}

void InstanceIteration::pointFilterParentHere() {
  // The same choice as in iterationSpecFor, so a filter sees the state whose indices resolved the
  // bounds.
  const bool parent = useParentState_ && !state_.isEmpty() && state_.getParent() != nullptr;
  spec_->setParentState(parent ? state_.getParent() : &state_);
}

RtInternalIdentifier InstanceIteration::identifierAt(const IterationState& combination,
                                                     const IterationState& resolveAt) const {
  return identifierFromState(name_, nameHash_, combination, secondName_, semanticIndexTemplate_.resolve(resolveAt));
}

RtInternalIdentifier InstanceIteration::firstIdentifier() const {
  const IterationState& resolveAt = useParentState_ && state_.getParent() ? *state_.getParent() : state_;
  // A new iterator per call, so asking for the first identifier moves no other walk.
  IterationSpecIterator it(*spec_);
  return identifierAt(it.next(), resolveAt);
}

InstanceIterator InstanceIteration::instances() const { return InstanceIterator(*this); }

bool InstanceIteration::isOpenLevel(std::size_t level) const {
  return level < spec_->levelCount() && spec_->getLower()[level] < spec_->getUpper()[level];
}

void InstanceIteration::attachIndexContext(DataStore& store) { spec_->attachIndexContextIfLarge(&store.getIndexContext()); }

void InstanceIteration::fixLevel(std::size_t level, int n) {
  // Levels beyond the spec are ignored rather than thrown on, so an outer combination may have
  // more levels than an inner reference. The old bounds are not consulted, which lets the next
  // outer combination fix the same level again.
  if (level >= spec_->levelCount()) return;
  spec_->setLower(level, n);
  spec_->setUpper(level, n);
}

bool InstanceIteration::restrictFirstToStore(const DataStore& store) {
  return spec_->restrictUpper(0, store.getLevelMaximum(0));
}

bool InstanceIteration::restrictLastToStore(const DataStore& store) {
  if (spec_->levelCount() == 0) return false;
  return spec_->restrictUpper(spec_->levelCount() - 1, store.getMaxLastIndex());
}

bool InstanceIteration::restrictLevelsFrom(const DataStore& store, std::size_t firstLevel) {
  // Narrowing goes through restrictUpper, so levels already fixed stay as they are.
  return restrictLevelsToStore(store, spec_->levelCount(), relative_, firstLevel,
                               [&](std::size_t level, int n) { return spec_->restrictUpper(level, n); });
}

// Refers to the iteration's spec object, so assigning to the iteration ends the use of iterators
// made before.
InstanceIterator::InstanceIterator(const InstanceIteration& iteration)
    : iteration_(&iteration), iterator_(*iteration.spec_) {}

RtInternalIdentifier InstanceIterator::nextIdentifier() {
  return iteration_->identifierAt(iterator_.next(), iteration_->state_);
}

InstanceListIteration::InstanceListIteration(const FieldReference& outer, const std::vector<FieldReference>& inner,
                                             const IterationState& state)
    : outerSpec_(std::make_unique<IterationSpec>(iterationSpecFor(outer, state))), outerIterator_(*outerSpec_) {
  // The inner iterators point into inner_, so it is filled completely before the first of them is
  // built and does not grow later.
  inner_.reserve(inner.size());
  for (const FieldReference& reference : inner) inner_.emplace_back(reference, state);
  restartOuter();
}

void InstanceListIteration::restartOuter() {
  outerIterator_ = IterationSpecIterator(*outerSpec_);
  hasNextFlag_ = outerIterator_.hasNext();
  if (hasNextFlag_) prepareInner(outerIterator_.next().getIndices());
}

void InstanceListIteration::prepareInner(const std::vector<int>& outerIndices) {
  innerIterators_.clear();
  innerIterators_.reserve(inner_.size());
  for (InstanceIteration& iteration : inner_) {
    // Outer indices [2, 5] turn the inner levels 0 and 1 into 2..2 and 5..5; deeper levels keep
    // their ranges. The iterator is built after this, since it settles on its first combination at
    // construction.
    for (std::size_t level = 0; level < outerIndices.size(); ++level) iteration.fixLevel(level, outerIndices[level]);
    innerIterators_.emplace_back(iteration);
  }
  currentInner_ = 0;
}

RtInternalIdentifier InstanceListIteration::nextIdentifier() {
  while (hasNextFlag_) {
    // Reached when all inner walks are used up or after skipToNextOuter. With inner walks of 3 and
    // 0 instances, the fourth call passes both and moves to the next outer combination.
    if (currentInner_ == innerIterators_.size()) {
      if (!outerIterator_.hasNext()) {
        hasNextFlag_ = false;
        break;
      }
      prepareInner(outerIterator_.next().getIndices());
      continue;
    }
    InstanceIterator& current = innerIterators_[currentInner_];
    if (current.hasNext()) return current.nextIdentifier();
    ++currentInner_;
  }
  return RtInternalIdentifier();
}

void InstanceListIteration::prepare(DataStore& store) {
  const std::size_t outerLevels = outerSpec_->levelCount();
  for (std::size_t level = 0; level < outerLevels; ++level) {
    outerSpec_->restrictUpper(level, store.getLevelMaximum(static_cast<int>(level)));
  }
  outerSpec_->attachIndexContextIfLarge(&store.getIndexContext());
  for (InstanceIteration& iteration : inner_) {
    // The levels above are held at single values by the outer walk, so only the deeper ones need
    // narrowing.
    iteration.restrictLevelsFrom(store, outerLevels);
    iteration.attachIndexContext(store);
  }
  // The iterators stand on positions from the old bounds, so the walk starts over; identifiers
  // already handed out would come again.
  restartOuter();
}

}  // namespace dravelrules_51_0
