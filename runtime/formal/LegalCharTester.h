#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "runtime/meta/IMetaDataValidierung.h"

namespace dravelrules_51_0 {

// Tests values against the data kind's character set: single allowed code
// points and allowed multi-code-point sequences (matched greedily). Both
// belong to the meta data.
class LegalCharTester {
 public:
  // klassen: the sets' byte classes when the meta data keep them; made here
  // otherwise. kurzwege: the meta data's shortcuts of the sets (with the
  // byte classes only); without, characters of two bytes are decoded.
  LegalCharTester(const ZulaessigeZeichen& zeichen, const TrieNode& zeichenfolgen,
                  const ByteKlassen* klassen = nullptr, const ZeichenKurzwege* kurzwege = nullptr);
  virtual ~LegalCharTester() = default;

  // False for a character outside the set or an invalid UTF-8 sequence.
  bool test(std::string_view value) const;
  // The value's length in UTF-8 characters when it passes test() and holds
  // no "\r"; -1 otherwise.
  int countIfLegal(std::string_view value) const;
  // Every byte an allowed ASCII character other than "\r" and "\n": such a
  // value passes test(), has as many characters as bytes and no line end.
  bool isPlain(std::string_view value) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(value.data());
    // Nonzero once a byte is not allowed alone; no branch per byte.
    unsigned other = 0;
    std::size_t p = 0;
    if (plain_.low != 0) {
      if (!wordsInPlainRange(bytes, value.size() / 8)) return false;
      p = value.size() & ~std::size_t{7};
    }
    for (; p + 4 <= value.size(); p += 4) {
      other |= klasse(bytes[p]) | klasse(bytes[p + 1]) | klasse(bytes[p + 2]) | klasse(bytes[p + 3]);
    }
    for (; p < value.size(); ++p) other |= klasse(bytes[p]);
    return other == 0;
  }

 private:
  // Whether the words of eight bytes at bytes hold only bytes of the plain range.
  bool wordsInPlainRange(const unsigned char* bytes, std::size_t words) const {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    const std::uint64_t below = plainWords_.below;
    const std::uint64_t above = plainWords_.above;
    for (std::size_t i = 0; i < words; ++i) {
      std::uint64_t word;
      std::memcpy(&word, bytes + 8 * i, 8);
      // Some byte below the range, some byte above it (or not ASCII).
      if ((((word - below) & ~word) | (word + above) | word) & kHighBits) return false;
    }
    return true;
  }
  // Bytes of the longest allowed sequence at position p; 0 when none.
  std::size_t sequenceAt(std::string_view value, std::size_t p) const;

  unsigned klasse(unsigned char byte) const { return static_cast<unsigned>(klassen_[byte]); }

  const ZulaessigeZeichen* zeichen_;
  const TrieNode* zeichenfolgen_;
  ByteKlassen klassen_;
  const ZweiByteZeichen* zweiByte_;
  PlainBereich plain_;
  // The plain range's bounds in every byte of a word, as wordsInPlainRange uses them.
  struct PlainWords {
    std::uint64_t below;
    std::uint64_t above;
  };
  PlainWords plainWords_;
};

}  // namespace dravelrules_51_0
