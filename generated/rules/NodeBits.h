#pragma once
// Which nodes of a store hold values, as bits that the rules' first tests
// read a word at a time (RuleStep::testWord): bit n % 64 of word n / 64 is
// set when the store's byte of node n is nonzero.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace olva_q71_2022::rules {

class NodeBits {
 public:
  // Nodes below 64 * kWords; the others read as holding no value.
  static constexpr std::size_t kWords = 8;

  // The first words of those bits (at most kWords).
  NodeBits(std::span<const std::uint8_t> bytes, std::size_t words) : count_(std::min(words, kWords)) {
    for (std::size_t w = 0; w < count_; ++w) {
      const std::size_t first = 64 * w;
      words_[w] = first + 64 <= bytes.size() ? fullWord(bytes.data() + first) : partWord(bytes, first);
    }
  }
  // Words 0 ... size() - 1.
  const std::uint64_t* data() const { return words_.data(); }
  std::size_t size() const { return count_; }

 private:
  // Of 64 bytes.
  static std::uint64_t fullWord(const std::uint8_t* bytes) {
#if defined(__SSE2__)
    std::uint64_t bits = 0;
    const __m128i zero = _mm_setzero_si128();
    for (int i = 0; i < 4; ++i) {
      const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
      const auto empty = static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, zero)));
      bits |= (~empty & 0xFFFFu) << (16 * i);
    }
    return bits;
#else
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 64; ++i) bits |= std::uint64_t{bytes[i] != 0} << i;
    return bits;
#endif
  }
  // Of the bytes from first on, fewer than 64.
  static std::uint64_t partWord(std::span<const std::uint8_t> bytes, std::size_t first) {
    std::uint64_t bits = 0;
    for (std::size_t i = first; i < bytes.size() && i < first + 64; ++i) bits |= std::uint64_t{bytes[i] != 0} << (i - first);
    return bits;
  }

  std::size_t count_;
  std::array<std::uint64_t, kWords> words_{};
};

}  // namespace olva_q71_2022::rules
