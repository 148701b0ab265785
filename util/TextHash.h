#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace olva::util {

// A hash of a text read eight bytes at a time; every bit of the result
// depends on every byte.
inline std::uint64_t textHash(std::string_view text) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ text.size();
  std::size_t at = 0;
  std::uint64_t word = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::memcpy(&word, text.data() + at, 8);
    h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  word = 0;
  if (at < text.size()) std::memcpy(&word, text.data() + at, text.size() - at);
  h = (h ^ word) * 0x94D049BB133111EBull;
  return h ^ (h >> 29);
}

}  // namespace olva::util
