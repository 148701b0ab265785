/*
 * Turns each input byte into two characters: selected bits are swapped with the byte at the
 * mirrored position, the length is mixed in by exclusive-or, and the result is split into
 * half-bytes. unscrambleText undoes these steps in reverse order with the same masks.
 */
#include "util/TextScrambler.h"

#include <cstdint>

namespace olva::util {

namespace {

// Bits taken from the mirror byte.
constexpr std::uint8_t SELECTION_MASK = 0x5A;
// Exclusive-or masks of the high and the low half-byte's output byte.
constexpr std::uint8_t HIGH_MASK = 0x4C;
constexpr std::uint8_t LOW_MASK = 0x63;

std::uint8_t byteAt(std::string_view text, std::size_t i) { return static_cast<std::uint8_t>(text[i]); }

// Its own inverse over a mirrored pair: each byte hands its masked bits to the other, so a second
// pass brings them back.
std::uint8_t mix(std::uint8_t own, std::uint8_t mirror) {
  return static_cast<std::uint8_t>((own & ~SELECTION_MASK) | (mirror & SELECTION_MASK));
}

}  // namespace

std::string scrambleText(std::string_view text) {
  const std::size_t n = text.size();
  const auto lengthByte = static_cast<std::uint8_t>(n & 0xFF);
  std::string out(2 * n, '\0');
  for (std::size_t i = 0; i < n; ++i) {
    // Example "A": n is 1, so mixed is 0x41 ^ 0x01 = 0x40, written as 0x48 0x63, which is "Hc".
    const std::uint8_t mixed = mix(byteAt(text, i), byteAt(text, n - 1 - i)) ^ lengthByte;
    out[2 * i] = static_cast<char>((mixed >> 4) ^ HIGH_MASK);
    out[2 * i + 1] = static_cast<char>((mixed & 0x0F) ^ LOW_MASK);
  }
  return out;
}

std::string unscrambleText(std::string_view text) {
  if (text.empty() || text.size() % 2 != 0) return {};
  const std::size_t n = text.size() / 2;
  const auto lengthByte = static_cast<std::uint8_t>(n & 0xFF);
  std::string mixed(n, '\0');
  for (std::size_t i = 0; i < n; ++i) {
    const auto high = static_cast<std::uint8_t>((byteAt(text, 2 * i) ^ HIGH_MASK) & 0x0F);
    const auto low = static_cast<std::uint8_t>((byteAt(text, 2 * i + 1) ^ LOW_MASK) & 0x0F);
    mixed[i] = static_cast<char>(((high << 4) | low) ^ lengthByte);
  }
  // mixed must be complete first, because mix also reads the partner at n - 1 - i.
  std::string out(n, '\0');
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<char>(mix(byteAt(mixed, i), byteAt(mixed, n - 1 - i)));
  return out;
}

}  // namespace olva::util
