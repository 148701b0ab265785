/*
 * Splits a pattern at its bars into plain words and later compares values with them whole, case
 * included.
 */
#include "runtime/checks/formats/LiteralPattern.h"

#include <algorithm>

namespace dravelrules_51_0 {

namespace {

bool isWordCharacter(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::optional<LiteralPattern> LiteralPattern::of(std::string_view pattern) {
  std::vector<std::string> words;
  while (true) {
    const std::size_t bar = pattern.find('|');
    const std::string_view word = pattern.substr(0, bar);
    // One empty or unsuitable word refuses the whole pattern: "S|O" gives two words, while "S||O",
    // "S|" and an empty pattern give null.
    if (word.empty() || !std::all_of(word.begin(), word.end(), isWordCharacter)) return std::nullopt;
    words.emplace_back(word);
    if (bar == std::string_view::npos) break;
    pattern.remove_prefix(bar + 1);
  }
  return LiteralPattern(std::move(words));
}

bool LiteralPattern::matches(std::string_view value) const {
  return std::find(words_.begin(), words_.end(), value) != words_.end();
}

}  // namespace dravelrules_51_0
