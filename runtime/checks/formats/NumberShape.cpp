/*
 * Tests a text for an optional minus and one to k digits in a single pass.
 */
#include "runtime/checks/formats/NumberShape.h"

namespace dravelrules_51_0 {

bool isIntegerOfAtMost(std::string_view text, int k) {
  std::size_t p = !text.empty() && text[0] == '-' ? 1 : 0;
  bool onlyZeros = true;
  const std::size_t digits = detail::skipDigits(text, p, onlyZeros);
  // Reaching the end means nothing follows the digits; a k below 1 matches nothing.
  return p == text.size() && digits >= 1 && k >= 1 && digits <= static_cast<std::size_t>(k);
}

}  // namespace dravelrules_51_0
