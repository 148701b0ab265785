#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace olva::krv2 {

// Names and index lists of stored identifiers, kept once per loaded
// plug-in and freed when it is unloaded, so that a stored identifier points at them
// instead of holding copies. A form knows a bounded set of names; once the
// pool has reached its limit (from names no form knows) it answers null and
// the caller keeps its own copy. Safe to call from any thread.
class IdentifierPool {
 public:
  static const std::string* name(std::string_view text);
  static const std::vector<int>* indices(std::span<const int> list);
};

}  // namespace olva::krv2
