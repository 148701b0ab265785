#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace dravelrules_51_0 {

// A text pattern that asks for ASCII digits only ("[0-9]+", "\d+",
// "[0-9]{n}"), matched over the whole value without the regular-expression
// library. It answers what a whole-value match of the pattern answers.
class DigitPattern {
 public:
  // Null for any other pattern.
  static std::optional<DigitPattern> of(std::string_view pattern);

  bool matches(std::string_view value) const;

 private:
  explicit DigitPattern(std::size_t exactCount) : exactCount_(exactCount) {}

  std::size_t exactCount_;  // 0: one or more
};

}  // namespace dravelrules_51_0
