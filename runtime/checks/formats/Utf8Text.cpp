/*
 * Decodes and encodes UTF-8, and measures and cuts text by code points instead of bytes.
 * utf8Length and utf8Substring both drive utf8NextCodePoint, which leaves the caller's position
 * where it was on a bad sequence, so each caller has to deal with a position that has not moved.
 * The length gives up at the first bad sequence, while the substring steps over it and goes on.
 */
#include "runtime/checks/formats/Utf8Text.h"

#include <cstring>
#include <limits>

namespace dravelrules_51_0 {

std::uint32_t utf8NextCodePoint(std::int64_t& position, std::string_view text) {
  const auto n = static_cast<std::int64_t>(text.size());
  if (position < 0 || position >= n) {
    position = -1;
    return kUtf8Invalid;
  }
  const auto b = static_cast<unsigned char>(text[static_cast<std::size_t>(position)]);
  if (b < 0x80) {
    ++position;
    return b;
  }
  if (b < 0xC0) return kUtf8Invalid;
  int continuations;
  std::uint32_t cp;
  if (b < 0xE0) {
    continuations = 1;
    cp = b & 0x1Fu;
  } else if (b < 0xF0) {
    continuations = 2;
    cp = b & 0x0Fu;
  } else {
    continuations = 3;
    cp = b & 0x07u;
  }
  // The last continuation byte must lie inside the text, which also bounds the loop below. With n
  // = 3, a two-byte sequence at position 2 would need index 3 and fails.
  if (position + continuations >= n) return kUtf8Invalid;
  for (int i = 1; i <= continuations; ++i) {
    const auto c = static_cast<unsigned char>(text[static_cast<std::size_t>(position + i)]);
    if (c < 0x80 || c > 0xBF) return kUtf8Invalid;
    // Each continuation byte adds six low bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (c & 0x3Fu);
  }
  position += continuations + 1;
  return cp;
}

void utf8Append(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp <= 0xFFFF) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | ((cp >> 18) & 0x07)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

namespace {

// The length of the ASCII run at the start, eight bytes at a time.
std::size_t asciiPrefix(std::string_view text) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  std::size_t p = 0;
  for (std::uint64_t word; p + 8 <= text.size(); p += 8) {
    // memcpy reads the word without needing alignment, and the mask tests all eight bytes alike,
    // so byte order does not matter. After a break, the byte loop below finds the exact end of the
    // run within that word.
    std::memcpy(&word, text.data() + p, 8);
    if ((word & kHighBits) != 0) break;
  }
  while (p < text.size() && static_cast<unsigned char>(text[p]) < 0x80) ++p;
  return p;
}

}  // namespace

int utf8Length(std::string_view text) {
  const std::size_t ascii = asciiPrefix(text);
  if (ascii == text.size()) return static_cast<int>(ascii);
  int count = static_cast<int>(ascii);
  std::int64_t position = static_cast<std::int64_t>(ascii);
  const auto n = static_cast<std::int64_t>(text.size());
  while (position < n) {
    if (static_cast<unsigned char>(text[static_cast<std::size_t>(position)]) < 0x80) {
      ++position;  // ASCII, the common case, without the decoder
    } else if (utf8NextCodePoint(position, text) == kUtf8Invalid) {
      return static_cast<int>(text.size());
    }
    ++count;
  }
  return count;
}

std::string utf8Substring(std::string_view text, std::uint32_t start, std::uint32_t count) {
  std::string out;
  // The sum is formed in 64 bits, so a large start plus count cannot wrap round to a small limit.
  const std::uint64_t endLimit = std::min<std::uint64_t>(std::uint64_t{start} + count, std::numeric_limits<std::uint32_t>::max());
  const auto n = static_cast<std::int64_t>(text.size());
  std::int64_t position = 0;
  for (std::uint64_t index = 0; position < n && index < endLimit; ++index) {
    const std::int64_t before = position;
    const std::uint32_t cp = utf8NextCodePoint(position, text);
    if (position == before) ++position;  // an invalid byte is one position
    // Positions before start are decoded too, since only decoding shows where the next one begins.
    if (index >= start) utf8Append(out, cp);
  }
  return out;
}

}  // namespace dravelrules_51_0
