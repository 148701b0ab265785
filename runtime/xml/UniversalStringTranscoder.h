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
  static std::size_t appendWellFormed(std::string& room, std::size_t used, const XMLCh* text, std::size_t length) {
    if (room.size() < used + length * 3) grow(room, used + length * 3);
    const char* end = writeWellFormed(room.data() + used, text, length);
    return end == nullptr ? std::string::npos : static_cast<std::size_t>(end - room.data());
  }
  // appendWellFormed of a text that writeAscii refused.
  static std::size_t appendNotAscii(std::string& room, std::size_t used, const XMLCh* text, std::size_t length) {
    if (room.size() < used + length * 3) grow(room, used + length * 3);
    const char* end = writeFrom(room.data() + used, text, 0, length);
    return end == nullptr ? std::string::npos : static_cast<std::size_t>(end - room.data());
  }
  // Writes a text of ASCII units alone to out (room for a byte per unit):
  // whether it was one (else what was written is of no use). Inline, as the
  // reader writes most pieces of text through it.
  static bool writeAscii(char* out, const XMLCh* text, std::size_t length) {
#if defined(__SSE2__)
    if (length >= 8) return writeAsciiBlocks(out, text, length);
    if (length >= 4) {
      // The first and the last four units, overlapping.
      const __m128i units = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(text)),
                                               _mm_loadl_epi64(reinterpret_cast<const __m128i*>(text + length - 4)));
      if (!ascii(units)) return false;
      const __m128i bytes = _mm_packus_epi16(units, units);
      const int head = _mm_cvtsi128_si32(bytes);
      const int tail = _mm_cvtsi128_si32(_mm_srli_si128(bytes, 4));
      std::memcpy(out, &head, 4);
      std::memcpy(out + length - 4, &tail, 4);
      return true;
    }
#endif
    XMLCh units = 0;
    for (std::size_t i = 0; i < length; ++i) {
      units |= text[i];
      out[i] = static_cast<char>(text[i]);
    }
    return units < 0x80;
  }
  std::u16string fromUtf8(const std::string& text) const;

 private:
  // Writes text without unpaired surrogates to out (room for 3 bytes per
  // unit): the end of what it wrote, or null for any other text.
  static char* writeWellFormed(char* out, const XMLCh* text, std::size_t length) {
    return writeAscii(out, text, length) ? out + length : writeFrom(out, text, 0, length);
  }
#if defined(__SSE2__)
  // Two set bits for each ASCII unit.
  static unsigned asciiMask(__m128i units) {
    const __m128i nonAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, nonAscii), _mm_setzero_si128())));
  }
  // Whether the units are all ASCII.
  static bool ascii(__m128i units) { return asciiMask(units) == 0xFFFF; }
  // writeAscii of at least eight units: blocks of eight, the last one
  // overlapping the one before.
  static bool writeAsciiBlocks(char* out, const XMLCh* text, std::size_t length) {
    const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + length - 8));
    if (length <= 16) {
      const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
      if (!ascii(_mm_or_si128(first, last))) return false;
      const __m128i bytes = _mm_packus_epi16(first, last);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out), bytes);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out + length - 8), _mm_srli_si128(bytes, 8));
      return true;
    }
    for (std::size_t i = 0; i + 8 < length; i += 8) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
      if (!ascii(block)) return false;
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(block, block));
    }
    if (!ascii(last)) return false;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + length - 8), _mm_packus_epi16(last, last));
    return true;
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
