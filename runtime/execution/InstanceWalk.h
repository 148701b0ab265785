#pragma once
// Walking the instances of a field reference, shared by the built-ins of the
// rule context.

#include "runtime/data/DataStore.h"
#include "runtime/data/InstanceIteration.h"
#include "runtime/execution/RuntimeController.h"

namespace dravelrules_51_0 {

// Plain: every instance of the reference's intervals; bounded: narrowed to the
// occurrences the store recorded; with index context: only prefixes the store holds.
enum class Walk { PLAIN, BOUNDED, BOUNDED_WITH_INDEX_CONTEXT };

// Calls visit for every instance of a reference that covers several, in
// iteration order, until it answers true; answers whether it did.
template <class Visit>
bool walkInstances(const RuntimeController& c, DataStore& store, const IterationState& state,
                   const FieldReference& reference, Walk walk, Visit&& visit) {
  InstanceIteration iteration(reference, state);
  if (walk != Walk::PLAIN) {
    c.boundToRecordedOccurrences(iteration);
  }
  if (walk == Walk::BOUNDED_WITH_INDEX_CONTEXT) {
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

}  // namespace dravelrules_51_0
