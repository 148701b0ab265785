#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "runtime/meta/IMetaDataValidierung.h"

namespace dravelrules_51_0 {

// Tests values against the data kind's character set: single allowed code
// points and allowed multi-code-point sequences (matched greedily). Both
// belong to the meta data. Not for concurrent use (it learns the ASCII bytes
// as it meets them).
class LegalCharTester {
 public:
  LegalCharTester(const ZulaessigeZeichen& zeichen, const TrieNode& zeichenfolgen);
  virtual ~LegalCharTester() = default;

  // False for a character outside the set or an invalid UTF-8 sequence.
  bool test(std::string_view value) const;

 private:
  // Bytes of the longest allowed sequence at position p; 0 when none.
  std::size_t sequenceAt(std::string_view value, std::size_t p) const;

  // What a byte alone decides, taken from the set when an ASCII byte is
  // first met (a run meets a few dozen of the 128); any other byte starts a
  // sequence or a longer code point.
  enum class Ascii : std::uint8_t { kOffen, kVerboten, kErlaubt, kFolgeMoeglich };
  Ascii learn(unsigned char byte) const;

  const ZulaessigeZeichen* zeichen_;
  const TrieNode* zeichenfolgen_;
  mutable std::array<Ascii, 256> ascii_{};
};

}  // namespace dravelrules_51_0
