#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace dravelrules_51_0 {

// Hash of texts that also takes string views, so lookups need no copy.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

// Hashed map keyed by text, looked up by std::string or std::string_view.
template <class T>
using TextMap = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

}  // namespace dravelrules_51_0
