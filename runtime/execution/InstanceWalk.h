#pragma once
// Walking the instances of a field reference, shared by the built-ins of the
// rule context, and the access over field references that the algorithms of
// BuiltinAlgorithms.h run on.

#include <type_traits>

#include "runtime/data/DataStore.h"
#include "runtime/data/InstanceIteration.h"
#include "runtime/execution/BuiltinAlgorithms.h"
#include "runtime/execution/RuntimeController.h"
#include "runtime/meta/IMetaDataValidierung.h"

namespace dravelrules_51_0 {

// Calls visit for every instance of a reference that covers several, in
// iteration order, until it answers true; answers whether it did.
template <class Visit>
bool walkInstances(const RuntimeController& c, DataStore& store, const IterationState& state,
                   const FieldReference& reference, Walk walk, Visit&& visit) {
  InstanceIteration iteration(reference, state);
  if (walk != Walk::kPlain) {
    c.boundToRecordedOccurrences(iteration);
  }
  if (walk == Walk::kBoundedWithIndexContext) {
    iteration.attachIndexContext(store);
  }
  for (InstanceIterator it = iteration.instances(); it.hasNext();) {
    if (visit(it.nextIdentifier())) {
      return true;
    }
  }
  return false;
}

// The first instance of the reference (its single one, or the first of its
// walk) for which decisive answers true.
template <class Decisive>
bool findInstance(const RuntimeController& c, DataStore& store, const IterationState& state,
                  const FieldReference& reference, Walk walk, Decisive&& decisive) {
  if (!reference.isMultiInstance()) {
    return decisive(resolveIdentifier(state, reference));
  }
  return walkInstances(c, store, state, reference, walk, decisive);
}

// The instances of a field reference at a state as an iteration of BuiltinAlgorithms.h.
class ReferenceIteration {
 public:
  ReferenceIteration(const RuntimeController& c, const IterationState& state, const FieldReference& reference)
      : c_(c), iteration_(reference, state), format_(c.getMetaDaten().getFormatDefinition(reference.getName())) {}
  long long total() const { return iteration_.instanceCount(); }
  const IFormatDefinition* format() const { return format_; }
  bool narrowFirstToStore() { return iteration_.isOpenFirst() && iteration_.restrictFirstToStore(c_.getDataStore()); }
  bool boundToRecordedOccurrences() { return c_.boundToRecordedOccurrences(iteration_); }
  void attachIndexContext() { iteration_.attachIndexContext(c_.getDataStore()); }
  template <class Visit>
  bool forEach(Visit&& visit) {
    for (InstanceIterator it = iteration_.instances(); it.hasNext();) {
      if (visit(it.nextIdentifier())) return true;
    }
    return false;
  }

 private:
  const RuntimeController& c_;
  InstanceIteration iteration_;
  const IFormatDefinition* format_;
};

// The controller's built-ins over field references at one state.
struct ReferenceAccess {
  const RuntimeController& c;
  const IterationState& state;

  static bool filtered(const FieldReference& r) { return r.isMultiInstance() && r.getInstanceFilter() != nullptr; }
  static bool hasFilter(const FieldReference& r) { return r.getInstanceFilter() != nullptr; }
  template <class Decisive>
  bool findInstance(const FieldReference& reference, Walk walk, Decisive&& decisive) const {
    return dravelrules_51_0::findInstance(c, c.getDataStore(), state, reference, walk, decisive);
  }
  int fieldState(const RtInternalIdentifier& id, bool withGroups) const { return c.getFieldState(id, withGroups); }
  bool isUsable(const RtInternalIdentifier& id, bool withGroups) const { return c.isUsable(id, withGroups); }
  template <class V>
  V read(const RtInternalIdentifier& id) const {
    if constexpr (std::is_same_v<V, KRVRationalNumber>) {
      return c.getNumber(id);
    } else if constexpr (std::is_same_v<V, KRVDate>) {
      return c.getDate(id);
    } else {
      return c.getString(id);
    }
  }
  ReferenceIteration iteration(const FieldReference& reference) const { return ReferenceIteration(c, state, reference); }
};

}  // namespace dravelrules_51_0
