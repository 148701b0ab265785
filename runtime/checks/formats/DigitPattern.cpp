/*
 * Recognises a few digit-only patterns and matches them by length and character range. of reduces
 * the pattern to a digit count, which is all that matches needs.
 */
#include "runtime/checks/formats/DigitPattern.h"

#include <algorithm>

namespace dravelrules_51_0 {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<DigitPattern> DigitPattern::of(std::string_view pattern) {
  if (pattern == "[0-9]+" || pattern == "\\d+") return DigitPattern(0);
  constexpr std::string_view kPrefix = "[0-9]{";
  if (!pattern.starts_with(kPrefix) || !pattern.ends_with('}')) return std::nullopt;
  // Prefix and closing brace are known to be there, so the subtraction can't wrap: "[0-9]{12}" has
  // 9 characters, 9 - 6 - 1 = 2, which leaves "12".
  const std::string_view count = pattern.substr(kPrefix.size(), pattern.size() - kPrefix.size() - 1);
  // One to three digits without a leading zero: 1 to 999.
  if (count.empty() || count.size() > 3 || count.front() == '0' || !std::all_of(count.begin(), count.end(), isDigit)) {
    return std::nullopt;
  }
  std::size_t n = 0;
  for (const char c : count) n = 10 * n + static_cast<std::size_t>(c - '0');
  return DigitPattern(n);
}

bool DigitPattern::matches(std::string_view value) const {
  // The empty value needs its own test, since all_of is true for an empty range.
  if (exactCount_ == 0 ? value.empty() : value.size() != exactCount_) return false;
  return std::all_of(value.begin(), value.end(), isDigit);
}

}  // namespace dravelrules_51_0
