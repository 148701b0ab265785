#pragma once

#include <string>

#include "runtime/values/RegexMatcher.h"

namespace dravelrules_51_0 {

// True when the whole value matches the pattern.
inline bool passtGanz(const RegexPattern& muster, const std::string& wert) {
  RegexMatcher matcher(muster, wert);
  return matcher.matches();
}

}  // namespace dravelrules_51_0
