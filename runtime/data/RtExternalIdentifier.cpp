#include "runtime/data/RtExternalIdentifier.h"

namespace dravelrules_51_0 {

bool operator<(const RtExternalIdentifier& a, const RtExternalIdentifier& b) {
  if (const int byName = a.name_.compare(b.name_); byName != 0) return byName < 0;
  if (a.firstIndex_ != b.firstIndex_) return a.firstIndex_ < b.firstIndex_;
  return a.indices_ < b.indices_;
}

}  // namespace dravelrules_51_0
