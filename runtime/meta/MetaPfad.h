#pragma once

#include <string>
#include <string_view>

namespace dravelrules_51_0 {

// The text after the last "/"; the whole text when it has none.
inline std::string lastPathComponent(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The text before the last "/" ("" for "/USt2A"); the whole text when it has none.
inline std::string parentPath(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(0, slash));
}

}  // namespace dravelrules_51_0
