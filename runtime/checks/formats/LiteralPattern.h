#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dravelrules_51_0 {

// A text pattern that is a choice of plain words ("S|O", "50"): ASCII
// letters and digits only, split by "|". A whole-value match of such a
// pattern asks for the value to be one of the words, so it is answered by
// comparing texts, without the regular-expression library.
class LiteralPattern {
 public:
  // Null for any other pattern.
  static std::optional<LiteralPattern> of(std::string_view pattern);

  bool matches(std::string_view value) const;

 private:
  explicit LiteralPattern(std::vector<std::string> words) : words_(std::move(words)) {}

  std::vector<std::string> words_;
};

}  // namespace dravelrules_51_0
