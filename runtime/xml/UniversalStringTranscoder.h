#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <xercesc/util/TransService.hpp>

namespace dravelrules_51_0 {

// Converts the parser's 16-bit texts to UTF-8 and back.
class UniversalStringTranscoder {
 public:
  // The parser's transcoder is made when a text first needs it: one
  // without unpaired surrogates never does. Making it throws
  // std::runtime_error when the parser has no UTF-8 transcoder.
  UniversalStringTranscoder() = default;

  // A null text gives the empty text. An unpaired surrogate throws the
  // parser's transcoding error.
  std::string toUtf8(const XMLCh* text) const;
  void appendUtf8(std::string& out, const XMLCh* text, std::size_t length) const;
  // Writes the UTF-8 of a text without unpaired surrogates after the first
  // used bytes of room, whose size is kept as room for more (it only grows):
  // the bytes then used, or npos for any other text (the bytes in use stay).
  // Inline, as the reader writes each piece of text through it.
  static std::size_t appendWellFormed(std::string& room, std::size_t used, const XMLCh* text, std::size_t length) {
    if (room.size() < used + length * 3) grow(room, used + length * 3);
    const char* end = writeWellFormed(room.data() + used, text, length);
    return end == nullptr ? std::string::npos : static_cast<std::size_t>(end - room.data());
  }
  std::u16string fromUtf8(const std::string& text) const;

 private:
  // Writes text without unpaired surrogates to out (room for 3 bytes per
  // unit): the end of what it wrote, or null for any other text.
  static char* writeWellFormed(char* out, const XMLCh* text, std::size_t length) {
    // Most texts are ASCII throughout.
    std::size_t ascii = 0;
#if defined(__SSE2__)
    if (length >= 4) ascii = writeAscii(out, text, length);
#endif
    if (ascii == 0) {
      while (ascii < length && text[ascii] < 0x80) {
        out[ascii] = static_cast<char>(text[ascii]);
        ++ascii;
      }
    }
    return ascii == length ? out + length : writeFrom(out + ascii, text, ascii, length);
  }
#if defined(__SSE2__)
  // Whether the units are all ASCII, and if so their low bytes in the lower half.
  static bool asciiBytes(__m128i units, __m128i& bytes) {
    const __m128i nonAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, nonAscii), _mm_setzero_si128())) != 0xFFFF) {
      return false;
    }
    bytes = _mm_packus_epi16(units, units);
    return true;
  }
  // Writes the leading ASCII blocks of a text of at least four units: eight
  // (for a shorter text four) units at a time, the last block overlapping the
  // one before. The units written: all, or those before the first block that
  // holds another unit.
  static std::size_t writeAscii(char* at, const XMLCh* text, std::size_t length) {
    __m128i bytes;
    if (length < 8) {
      const __m128i head = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(text));
      const __m128i tail = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(text + length - 4));
      if (!asciiBytes(_mm_unpacklo_epi64(head, tail), bytes)) return 0;
      const int low = _mm_cvtsi128_si32(bytes);
      const int high = _mm_cvtsi128_si32(_mm_srli_si128(bytes, 4));
      std::memcpy(at, &low, 4);
      std::memcpy(at + length - 4, &high, 4);
      return length;
    }
    for (std::size_t i = 0;; i += 8) {
      const std::size_t block = i + 8 > length ? length - 8 : i;
      if (!asciiBytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + block)), bytes)) return i;
      _mm_storel_epi64(reinterpret_cast<__m128i*>(at + block), bytes);
      if (block + 8 == length) return length;
    }
  }
#endif
  // writeWellFormed of the units from the i-th on, written to at.
  static char* writeFrom(char* at, const XMLCh* text, std::size_t i, std::size_t length);
  static void grow(std::string& room, std::size_t size);
  void appendTranscoded(std::string& out, const XMLCh* text, std::size_t length) const;
  xercesc::XMLTranscoder& transcoder() const;

  mutable std::unique_ptr<xercesc::XMLTranscoder> transcoder_;
};

}  // namespace dravelrules_51_0
