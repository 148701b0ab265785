#pragma once

#include <string>

namespace dravelrules_51_0 {

// Byte by byte after upper-casing in the global locale, bytes compared as
// signed characters; a prefix orders first. -1, 0 or 1.
int compareCaseInsensitive(const std::string& a, const std::string& b);

}  // namespace dravelrules_51_0
