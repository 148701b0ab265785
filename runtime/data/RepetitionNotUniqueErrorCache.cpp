/*
 * Files each pair under both of its paths, so contains() finds either one.
 */
#include "runtime/data/RepetitionNotUniqueErrorCache.h"

namespace dravelrules_51_0 {

void RepetitionNotUniqueErrorCache::addPair(const IndexPath& a, const IndexPath& b) {
  auto& withA = reported_[a];
  // Inserting into a std::map leaves withA valid.
  auto& withB = reported_[b];
  withA.insert(a);
  withA.insert(b);
  withB.insert(a);
  withB.insert(b);
}

}  // namespace dravelrules_51_0
