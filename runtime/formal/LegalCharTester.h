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

 private:
  // Bytes of the longest allowed sequence at position p; 0 when none.
  std::size_t sequenceAt(std::string_view value, std::size_t p) const;

  const ZulaessigeZeichen* zeichen_;
  const TrieNode* zeichenfolgen_;
  ByteKlassen klassen_;
};

}  // namespace dravelrules_51_0
