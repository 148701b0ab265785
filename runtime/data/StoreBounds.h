#pragma once
// Narrowing the repetition levels of an iteration domain to what the data
// store recorded, for the domains over identifiers and over field keys alike.

#include <cstddef>

#include "runtime/data/DataStore.h"

namespace dravelrules_51_0 {

// Narrows every level from firstLevel on to the store's maximum of that level;
// for a relative domain the last level to the largest last index instead.
// restrictUpper (level, n) narrows one level and answers whether it did.
template <class RestrictUpper>
bool restrictLevelsToStore(const DataStore& store, std::size_t levelCount, bool relative, std::size_t firstLevel,
                           RestrictUpper&& restrictUpper) {
  bool narrowed = false;
  std::size_t end = levelCount;
  if (relative && end > 0) {
    narrowed = restrictUpper(end - 1, store.getMaxLastIndex());
    --end;
  }
  for (std::size_t level = firstLevel; level < end; ++level) {
    narrowed = restrictUpper(level, store.getLevelMaximum(static_cast<int>(level))) || narrowed;
  }
  return narrowed;
}

}  // namespace dravelrules_51_0
