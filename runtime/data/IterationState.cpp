/*
 * Reads a state's indices with a bounds check, so a missing level or an empty state throws instead
 * of reading outside the vector.
 */
#include "runtime/data/IterationState.h"

#include <stdexcept>

namespace dravelrules_51_0 {

int IterationState::get(std::size_t level) const {
  if (level >= indices_.size()) throw std::out_of_range("invalid vector subscript");
  return indices_[level];
}

int IterationState::last() const {
  if (indices_.empty()) throw std::out_of_range("invalid vector subscript");
  return indices_.back();
}

}  // namespace dravelrules_51_0
