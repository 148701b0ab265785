#include "runtime/formal/LegalCharTester.h"

#include <cstdint>

#include "runtime/checks/formats/Utf8Text.h"

namespace dravelrules_51_0 {

LegalCharTester::LegalCharTester(const ZulaessigeZeichen& zeichen, const TrieNode& zeichenfolgen)
    : zeichen_(&zeichen), zeichenfolgen_(&zeichenfolgen) {
  for (std::size_t byte = 0x80; byte < ascii_.size(); ++byte) ascii_[byte] = Ascii::kFolgeMoeglich;
}

LegalCharTester::Ascii LegalCharTester::learn(unsigned char byte) const {
  const int c = byte;
  if (zeichenfolgen_->getChild(c) != nullptr) return ascii_[byte] = Ascii::kFolgeMoeglich;
  return ascii_[byte] = zeichen_->count(c) != 0 ? Ascii::kErlaubt : Ascii::kVerboten;
}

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
  std::size_t p = 0;
  while (p < value.size()) {
    const auto byte = static_cast<unsigned char>(value[p]);
    // An ASCII byte that starts no allowed sequence is decided by the set alone.
    Ascii ascii = ascii_[byte];
    if (ascii == Ascii::kErlaubt) {
      ++p;
      continue;
    }
    if (ascii == Ascii::kOffen) ascii = learn(byte);
    if (ascii != Ascii::kFolgeMoeglich) {
      if (ascii == Ascii::kVerboten) {
        return false;
      }
      ++p;
      continue;
    }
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
