#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dravelrules_51_0 {

inline constexpr std::uint32_t kUtf8Invalid = 0xFFFF;

// Decodes the code point at `position` and moves behind it. At the end the
// position becomes -1; a byte that does not start a complete sequence gives
// 0xFFFF and leaves the position. Overlong forms and surrogates are not checked.
std::uint32_t utf8NextCodePoint(std::int64_t& position, std::string_view text);
void utf8Append(std::string& out, std::uint32_t codePoint);
// Code points; the byte length when the text holds an invalid sequence.
int utf8Length(std::string_view text);
// The code points from `start` up to `start + count`. A byte that does not
// start a valid sequence counts as one position and is written as U+FFFF, so
// the result never holds more than `count` positions and ends on every input.
std::string utf8Substring(std::string_view text, std::uint32_t start, std::uint32_t count);

}  // namespace dravelrules_51_0
