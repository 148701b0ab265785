#pragma once

#include <string>
#include <string_view>

namespace olva::util {

// Reversible obfuscation (not encryption): n bytes become 2n bytes.
std::string scrambleText(std::string_view text);
// Inverse of scrambleText; the empty text for an empty or odd-length input.
std::string unscrambleText(std::string_view text);

}  // namespace olva::util
