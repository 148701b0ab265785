#pragma once

#include <string>

// Helpers on "/"-paths such as "/USt2A/Allg/Verrech".
namespace dravelrules_51_0 {

int countSlashes(const std::string& path);
// The number of "/" minus one.
int pathDepth(const std::string& path);
// From the second character up to the next "/"; "/USt2A/Allg" gives "USt2A".
std::string firstPathComponent(const std::string& path);

}  // namespace dravelrules_51_0
