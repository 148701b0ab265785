#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "runtime/meta/IMetaDataValidierung.h"

namespace dravelrules_51_0 {

// Tests values against the data kind's character set: single allowed code
// points and allowed multi-code-point sequences (matched greedily). Both
// belong to the meta data.
class LegalCharTester {
 public:
  // klassen: the sets' byte classes when the meta data keep them; made here otherwise.
  LegalCharTester(const ZulaessigeZeichen& zeichen, const TrieNode& zeichenfolgen,
                  const ByteKlassen* klassen = nullptr);
  virtual ~LegalCharTester() = default;

  // False for a character outside the set or an invalid UTF-8 sequence.
  bool test(std::string_view value) const;
  // Every byte an allowed ASCII character other than "\r" and "\n": such a
  // value passes test(), has as many characters as bytes and no line end.
  bool isPlain(std::string_view value) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(value.data());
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
  // Bytes of the longest allowed sequence at position p; 0 when none.
  std::size_t sequenceAt(std::string_view value, std::size_t p) const;

  unsigned klasse(unsigned char byte) const { return static_cast<unsigned>(klassen_[byte]); }

  const ZulaessigeZeichen* zeichen_;
  const TrieNode* zeichenfolgen_;
  ByteKlassen klassen_;
};

}  // namespace dravelrules_51_0
