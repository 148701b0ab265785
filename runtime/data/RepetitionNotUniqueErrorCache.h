#pragma once

#include <map>
#include <unordered_set>
#include <vector>

#include "runtime/data/IdentifierHash.h"

namespace dravelrules_51_0 {

// Index paths already reported together as not unique, so that a pair is
// reported once.
class RepetitionNotUniqueErrorCache {
 public:
  using IndexPath = std::vector<int>;

  virtual ~RepetitionNotUniqueErrorCache() = default;

  void addPair(const IndexPath& a, const IndexPath& b);
  // a has been reported in some pair.
  bool contains(const IndexPath& a) const { return reported_.count(a) != 0; }
  bool isEvaluated() const { return evaluated_; }
  void setEvaluated(bool evaluated) { evaluated_ = evaluated; }

 private:
  std::map<IndexPath, std::unordered_set<IndexPath, IdentifierHash::IndexVectorHash>> reported_;
  bool evaluated_ = false;
};

}  // namespace dravelrules_51_0
