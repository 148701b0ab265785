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
    // The bytes allowed alone are exactly those of the plain range, when there is one.
    if (plain_.low != 0) return inPlainRange(bytes, value.size());
    // Nonzero once a byte is not allowed alone; no branch per byte.
    unsigned other = 0;
    std::size_t p = 0;
    for (; p + 4 <= value.size(); p += 4) {
      other |= klasse(bytes[p]) | klasse(bytes[p + 1]) | klasse(bytes[p + 2]) | klasse(bytes[p + 3]);
    }
    for (; p < value.size(); ++p) other |= klasse(bytes[p]);
    return other == 0;
  }

 private:
  // Whether the words of eight bytes at bytes hold only bytes of the plain range.
  bool wordsInPlainRange(const unsigned char* bytes, std::size_t words) const {
    for (std::size_t i = 0; i < words; ++i) {
      if (!wordInPlainRange(load<std::uint64_t>(bytes + 8 * i))) return false;
    }
    return true;
  }
  bool wordInPlainRange(std::uint64_t word) const {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    // Some byte below the range, some byte above it (or not ASCII).
    return ((((word - plainWords_.below) & ~word) | (word + plainWords_.above) | word) & kHighBits) == 0;
  }
  // The n bytes at bytes, in words that may overlap: a short value costs one or two words.
  bool inPlainRange(const unsigned char* bytes, std::size_t n) const {
    if (n >= 8) return wordsInPlainRange(bytes, n / 8) && wordInPlainRange(load<std::uint64_t>(bytes + n - 8));
    if (n >= 4) {
      return wordInPlainRange(load<std::uint32_t>(bytes) |
                              std::uint64_t{load<std::uint32_t>(bytes + n - 4)} << 32);
    }
    for (std::size_t p = 0; p < n; ++p) {
      if (bytes[p] - plain_.low > plain_.high - plain_.low) return false;
    }
    return true;
  }
  template <class Word>
  static Word load(const unsigned char* at) {
    Word word;
    std::memcpy(&word, at, sizeof word);
    return word;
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
