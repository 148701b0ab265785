#include "runtime/formal/LegalCharTester.h"

#include <cstdint>

#include "runtime/checks/formats/Utf8Text.h"

namespace dravelrules_51_0 {

LegalCharTester::LegalCharTester(const ZulaessigeZeichen& zeichen, const TrieNode& zeichenfolgen,
                                 const ByteKlassen* klassen)
    : zeichen_(&zeichen),
      zeichenfolgen_(&zeichenfolgen),
      klassen_(klassen != nullptr ? *klassen : klassifiziereBytes(zeichen, zeichenfolgen)) {}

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

}  // namespace dravelrules_51_0
