/*
 * Turns a set of allowed code points and a trie of allowed sequences into tables, so that a check
 * can settle many characters by lookup. klassifiziereBytes has to run first, because findeKurzwege
 * takes its table to find the ASCII range and goes back to the set and the trie for two-byte
 * characters.
 */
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

PlainBereich findePlainBereich(const ByteKlassen& klassen) {
  // Only ASCII bytes are ever allowed alone.
  const auto allowed = [&](unsigned byte) { return klassen[byte] == ByteKlasse::kErlaubt; };
  unsigned low = 1;
  while (low < 0x80 && !allowed(low)) ++low;
  // The end of the first run of allowed bytes; low is 0x80 when there is none.
  unsigned high = low;
  while (high + 1 < 0x80 && allowed(high + 1)) ++high;
  // With only 'A' to 'Z' allowed the result is {65, 90}; an allowed 'a' as well is found behind
  // the gap and gives {0, 0}.
  bool range = low < 0x80 && !allowed(0);
  for (unsigned byte = high + 1; range && byte < 0x80; ++byte) range = !allowed(byte);
  return range ? PlainBereich{low, high} : PlainBereich{};
}

ZeichenKurzwege findeKurzwege(const std::unordered_set<int>& zeichen, const TrieNode& zeichenfolgen,
                              const ByteKlassen& klassen) {
  ZeichenKurzwege kurzwege;
  kurzwege.plain = findePlainBereich(klassen);
  if (zeichen.empty()) return kurzwege;
  for (int c = 0x80; c < 0x800; ++c) {
    kurzwege.zweiByte[static_cast<std::size_t>(c)] = zeichen.count(c) != 0 && zeichenfolgen.getChild(c) == nullptr;
  }
  return kurzwege;
}

}  // namespace dravelrules_51_0
