#include "runtime/xml/KXMLEscape.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace dravelrules_51_0 {

namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the UTF-8 sequence at text[at], which starts with a byte
// above 0x7F, when it is a character XML 1.0 can hold; 0 otherwise.
std::size_t xmlCharacterLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t k) { return at + k < text.size() ? static_cast<unsigned char>(text[at + k]) : 0; };
  const unsigned char lead = byte(0);
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(byte(1)) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const unsigned char second = byte(1);
    if (!continuation(second) || !continuation(byte(2))) return 0;
    if (lead == 0xE0 && second < 0xA0) return 0;   // overlong
    if (lead == 0xED && second >= 0xA0) return 0;  // surrogate
    if (lead == 0xEF && second == 0xBF && byte(2) >= 0xBE) return 0;  // U+FFFE, U+FFFF
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const unsigned char second = byte(1);
    if (!continuation(second) || !continuation(byte(2)) || !continuation(byte(3))) return 0;
    if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) return 0;
    return 4;
  }
  return 0;
}

// Bytes written as they are wherever they stand: ASCII but for the control
// characters and & " ' < >. All others are escaped, refused or start a
// multi-byte sequence.
constexpr std::array<bool, 0x100> PLAIN = [] {
  std::array<bool, 0x100> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[c] = true;
  for (const char c : {'&', '"', '\'', '<', '>'}) plain[static_cast<unsigned char>(c)] = false;
  return plain;
}();

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHigh = 0x8080808080808080ull;

// Whether any byte of the word is 0.
constexpr std::uint64_t anyZero(std::uint64_t word) { return (word - kOnes) & ~word & kHigh; }

// Whether all eight bytes are PLAIN.
constexpr bool plainWord(std::uint64_t word) {
  if ((word & kHigh) != 0) return false;
  // Every byte is below 0x80 here, so that this tells whether one is below 0x20.
  if (((word - kOnes * 0x20) & ~word & kHigh) != 0) return false;
  return (anyZero(word ^ (kOnes * '&')) | anyZero(word ^ (kOnes * '"')) | anyZero(word ^ (kOnes * '\'')) |
          anyZero(word ^ (kOnes * '<')) | anyZero(word ^ (kOnes * '>'))) == 0;
}

[[noreturn]] void refuse(std::string_view owner) {
  throw std::invalid_argument("The value of '" + std::string(owner) +
                              "' is not UTF-8 or holds a character that XML 1.0 cannot hold.");
}

}  // namespace

void appendXmlEscaped(std::string& out, std::string_view value, bool attribute, std::string_view owner) {
  // Runs of bytes written as they are go out in one piece.
  std::size_t run = 0;
  std::size_t i = 0;
  const std::size_t size = value.size();
  for (;;) {
    for (std::uint64_t word = 0; size - i >= 8; i += 8) {
      std::memcpy(&word, value.data() + i, 8);
      if (!plainWord(word)) break;
    }
    while (i < size && PLAIN[static_cast<unsigned char>(value[i])]) ++i;
    if (i == size) break;
    const auto c = static_cast<unsigned char>(value[i]);
    if (c >= 0x80) {
      const std::size_t length = xmlCharacterLength(value, i);
      if (length == 0) refuse(owner);
      i += length;
      continue;
    }
    const char* escaped = nullptr;
    switch (c) {
      case '&': escaped = "&amp;"; break;
      case '"': escaped = "&quot;"; break;
      case '\'': escaped = "&apos;"; break;
      case '<': escaped = "&lt;"; break;
      case '>': escaped = "&gt;"; break;
      case '\r': escaped = "&#13;"; break;
      case '\n': escaped = attribute ? "&#10;" : nullptr; break;
      case '\t': escaped = attribute ? "&#9;" : nullptr; break;
      default: refuse(owner);
    }
    if (escaped != nullptr) {
      out.append(value.data() + run, i - run);
      out.append(escaped);
      run = i + 1;
    }
    ++i;
  }
  out.append(value.data() + run, size - run);
}

void appendXmlAttribute(std::string& out, std::string_view name, std::string_view value) {
  out.append(" ").append(name).append("=\"");
  appendXmlEscaped(out, value, true, name);
  out += '"';
}

}  // namespace dravelrules_51_0
