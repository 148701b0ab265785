/*
 * Measures and cuts paths by their slashes alone: "/USt2A/Allg/Verrech" has three, which makes its
 * depth 2.
 */
#include "runtime/data/PathHelpers.h"

#include <algorithm>

namespace dravelrules_51_0 {

int countSlashes(const std::string& path) { return static_cast<int>(std::count(path.begin(), path.end(), '/')); }

int pathDepth(const std::string& path) { return countSlashes(path) - 1; }

std::string firstPathComponent(const std::string& path) {
  // substr(1) would throw on an empty string.
  if (path.empty()) return std::string();
  const std::size_t end = path.find('/', 1);
  return path.substr(1, end == std::string::npos ? std::string::npos : end - 1);
}

}  // namespace dravelrules_51_0
