/*
 * Decides whether a UTF-8 value consists only of allowed characters and character sequences;
 * countIfLegal also counts its characters. Both walks run quickly over bytes whose class alone
 * allows them. The other bytes are refused by class, matched against the trie of sequences, or
 * decoded and looked up in the set. The set and the trie are held by pointer and must outlive the
 * tester.
 */
#include "runtime/formal/LegalCharTester.h"

#include <cstdint>

#include "runtime/checks/formats/Utf8Text.h"

namespace dravelrules_51_0 {

namespace {
// Multiplying a byte by this repeats it in all eight bytes of a word: 0x20 becomes
// 0x2020202020202020.
constexpr std::uint64_t kOnes = 0x0101010101010101ull;
}  // namespace

// Members are initialised in the order of their declaration, and plain_ may read klassen_ while
// plainWords_ reads plain_, so the class must declare them in that order. 0x7F - high is the
// amount that lifts an ASCII byte above high to 0x80 or more.
LegalCharTester::LegalCharTester(const ZulaessigeZeichen& zeichen, const TrieNode& zeichenfolgen,
                                 const ByteKlassen* klassen, const ZeichenKurzwege* kurzwege)
    : zeichen_(&zeichen),
      zeichenfolgen_(&zeichenfolgen),
      klassen_(klassen != nullptr ? *klassen : klassifiziereBytes(zeichen, zeichenfolgen)),
      zweiByte_(kurzwege != nullptr ? &kurzwege->zweiByte : nullptr),
      plain_(kurzwege != nullptr ? kurzwege->plain : findePlainBereich(klassen_)),
      plainWords_{kOnes * plain_.low, kOnes * (0x7Fu - plain_.high)} {}

// Answers the length in bytes, or 0 when the node where the walk stops ends no sequence. A
// one-byte letter followed by a two-byte combining mark gives 3.
std::size_t LegalCharTester::sequenceAt(std::string_view value, std::size_t p) const {
  const TrieNode* node = zeichenfolgen_;
  std::int64_t position = static_cast<std::int64_t>(p);
  while (node->hasChildren()) {
    std::int64_t next = position;
    const std::uint32_t c = utf8NextCodePoint(next, value);
    if (c == kUtf8Invalid) {
      break;
    }
    const TrieNode* child = node->getChild(static_cast<int>(c));
    if (child == nullptr) {
      break;
    }
    node = child;
    // Moves on only after a match, so the character that stopped the walk is not counted.
    position = next;
  }
  return node->isEnde() ? static_cast<std::size_t>(position) - p : 0;
}

bool LegalCharTester::test(std::string_view value) const {
  const auto* bytes = reinterpret_cast<const unsigned char*>(value.data());
  const auto allowed = [&](std::size_t at) { return klassen_[bytes[at]] == ByteKlasse::kErlaubt; };
  std::size_t p = 0;
  while (p < value.size()) {
    while (p + 4 <= value.size() && allowed(p) && allowed(p + 1) && allowed(p + 2) && allowed(p + 3)) p += 4;
    if (p == value.size()) break;
    const auto byte = bytes[p];
    // An ASCII byte that starts no allowed sequence is decided by the set alone.
    const ByteKlasse klasse = klassen_[byte];
    if (klasse == ByteKlasse::kErlaubt) {
      ++p;
      continue;
    }
    if (klasse == ByteKlasse::kVerboten) return false;
    // Sequences come before single characters, because a combining mark may be allowed only as
    // part of one and would fail if judged alone.
    const std::size_t sequence = sequenceAt(value, p);
    if (sequence > 0) {
      p += sequence;
      continue;
    }
    std::int64_t position = static_cast<std::int64_t>(p);
    const std::uint32_t c = utf8NextCodePoint(position, value);
    if (c == kUtf8Invalid || zeichen_->count(static_cast<int>(c)) == 0) {
      return false;
    }
    p = static_cast<std::size_t>(position);
  }
  return true;
}

// Answers the number of characters, or -1. Continuation bytes are subtracted from the byte count:
// one ASCII letter and one two-byte character are 3 bytes with 1 following, so 2.
int LegalCharTester::countIfLegal(std::string_view value) const {
  const auto* bytes = reinterpret_cast<const unsigned char*>(value.data());
  const std::size_t n = value.size();
  // Bytes after the first of a character.
  std::size_t following = 0;
  std::size_t p = 0;
  while (true) {
    if (plain_.low != 0) {
      while (p + 8 <= n && wordsInPlainRange(bytes + p, 1)) p += 8;
    }
    while (p < n && klassen_[bytes[p]] == ByteKlasse::kErlaubt) ++p;
    if (p == n) break;
    const unsigned byte = bytes[p];
    if (klassen_[byte] == ByteKlasse::kVerboten) return -1;
    // Lead bytes 0xC2 to 0xDF start two-byte characters; the table is indexed by code point, so
    // 0xC3 0xA4 looks up 0xE4. A miss is no refusal, as the sequence and set lookups below still
    // decide.
    if (zweiByte_ != nullptr && byte >= 0xC2 && byte < 0xE0 && p + 1 < n) {
      const unsigned next = bytes[p + 1];
      if ((next & 0xC0u) == 0x80u && (*zweiByte_)[((byte & 0x1Fu) << 6) | (next & 0x3Fu)]) {
        p += 2;
        ++following;
        continue;
      }
    }
    // As test() does.
    std::size_t end = p + sequenceAt(value, p);
    if (end == p) {
      std::int64_t position = static_cast<std::int64_t>(p);
      const std::uint32_t c = utf8NextCodePoint(position, value);
      if (c == kUtf8Invalid || zeichen_->count(static_cast<int>(c)) == 0) return -1;
      end = static_cast<std::size_t>(position);
    }
    // A '\r' in an accepted stretch answers -1 too, so -1 alone does not prove that test() would
    // fail.
    for (; p < end; ++p) {
      if (bytes[p] == '\r') return -1;
      if ((bytes[p] & 0xC0u) == 0x80u) ++following;
    }
  }
  return static_cast<int>(n - following);
}

}  // namespace dravelrules_51_0
