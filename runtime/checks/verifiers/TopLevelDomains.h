#pragma once

#include <set>
#include <string>

namespace dravelrules_51_0 {

// The top-level domains of the carried IANA list, lower-cased.
const std::set<std::string>& getTopLevelDomains();

}  // namespace dravelrules_51_0
