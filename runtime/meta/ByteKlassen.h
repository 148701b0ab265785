#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <unordered_set>

#include "runtime/meta/TrieNode.h"

namespace dravelrules_51_0 {

// What one byte of a value decides alone for a character set of allowed code
// points and allowed code-point sequences: an ASCII byte that starts no
// allowed sequence is allowed or not by the set; any other byte starts a
// sequence or a longer code point, which only the whole test decides. So do
// the line ends "\r" and "\n", which the checks look for: a value of allowed
// bytes alone holds none. kErlaubt is 0, so that bytes or-ed together tell
// whether all are allowed.
enum class ByteKlasse : std::uint8_t { kErlaubt, kVerboten, kFolgeMoeglich };
using ByteKlassen = std::array<ByteKlasse, 256>;

ByteKlassen klassifiziereBytes(const std::unordered_set<int>& zeichen, const TrieNode& zeichenfolgen);

// By code point below U+0800: allowed alone and starting no allowed
// sequence, so that such a character of two UTF-8 bytes passes by itself.
using ZweiByteZeichen = std::bitset<0x800>;

// The bytes allowed alone when they are one range of ASCII bytes without 0,
// [low, high]; low 0 otherwise.
struct PlainBereich {
  unsigned low = 0;
  unsigned high = 0;
};

PlainBereich findePlainBereich(const ByteKlassen& klassen);

// What the character test decides without decoding.
struct ZeichenKurzwege {
  ZweiByteZeichen zweiByte;
  PlainBereich plain;
};

ZeichenKurzwege findeKurzwege(const std::unordered_set<int>& zeichen, const TrieNode& zeichenfolgen,
                              const ByteKlassen& klassen);

}  // namespace dravelrules_51_0
