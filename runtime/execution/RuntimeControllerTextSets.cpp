/*
 * Lets the set tests be asked by state and reference: both overloads resolve the pair to one
 * identifier and leave the decision to the identifier-based overloads.
 */
#include "runtime/execution/RuntimeController.h"

namespace dravelrules_51_0 {

LogicValue RuntimeController::stringIn(const IterationState& state, const FieldReference& reference,
                                       const std::set<std::string>& set) const {
  return stringIn(resolveIdentifier(state, reference), set);
}

LogicValue RuntimeController::stringNotIn(const IterationState& state, const FieldReference& reference,
                                          const std::set<std::string>& set) const {
  return stringNotIn(resolveIdentifier(state, reference), set);
}

}  // namespace dravelrules_51_0
