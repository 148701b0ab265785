#pragma once

#include <string>

#include "runtime/checks/RegexPattern.h"

namespace dravelrules_51_0 {

// The process-wide cache of compiled patterns of the rule built-in that tests
// a field against a pattern. Entries live until unload, so the reference stays
// valid; an invalid pattern throws on every call and is not cached.
const RegexPattern& getCachedRegexPattern(const std::string& pattern);

}  // namespace dravelrules_51_0
