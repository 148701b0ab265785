#include "runtime/meta/ByteKlassen.h"

namespace dravelrules_51_0 {

ByteKlassen klassifiziereBytes(const std::unordered_set<int>& zeichen, const TrieNode& zeichenfolgen) {
  ByteKlassen klassen{};
  for (std::size_t byte = 0; byte < klassen.size(); ++byte) {
    const int c = static_cast<int>(byte);
    if (byte >= 0x80 || byte == '\r' || byte == '\n' || zeichenfolgen.getChild(c) != nullptr) {
      klassen[byte] = ByteKlasse::kFolgeMoeglich;
    } else {
      klassen[byte] = zeichen.count(c) != 0 ? ByteKlasse::kErlaubt : ByteKlasse::kVerboten;
    }
  }
  return klassen;
}

ZweiByteZeichen klassifiziereZweiByteZeichen(const std::unordered_set<int>& zeichen, const TrieNode& zeichenfolgen) {
  ZweiByteZeichen erlaubt;
  if (zeichen.empty()) return erlaubt;
  for (int c = 0x80; c < 0x800; ++c) {
    erlaubt[static_cast<std::size_t>(c)] = zeichen.count(c) != 0 && zeichenfolgen.getChild(c) == nullptr;
  }
  return erlaubt;
}

}  // namespace dravelrules_51_0
