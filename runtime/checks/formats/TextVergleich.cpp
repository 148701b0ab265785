/*
 * Orders two texts without regard to case, deciding at the first differing byte.
 */
#include "runtime/checks/formats/TextVergleich.h"

#include <algorithm>
#include <cctype>

namespace dravelrules_51_0 {

int compareCaseInsensitive(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // toupper needs an unsigned char value for bytes above 127; the signed result then orders such
    // bytes before ASCII.
    const auto x = static_cast<signed char>(std::toupper(static_cast<unsigned char>(a[i])));
    const auto y = static_cast<signed char>(std::toupper(static_cast<unsigned char>(b[i])));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace dravelrules_51_0
