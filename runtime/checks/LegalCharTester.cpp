/*
 * Decides whether a UTF-8 text consists only of allowed code points and allowed sequences of them.
 * The constructor sorts the ASCII range into a small table, so that test can settle most such
 * bytes with one lookup; the others first try a sequence in the trie and then the set. Both
 * sources are kept by address and must outlive the tester.
 */
#include "runtime/checks/LegalCharTester.h"

#include <cstdint>

#include "runtime/checks/formats/Utf8Text.h"

namespace dravelrules_51_0 {

LegalCharTester::LegalCharTester(const ZulaessigeZeichen& zeichen, const TrieNode& zeichenfolgen)
    : zeichen_(&zeichen), zeichenfolgen_(&zeichenfolgen) {
  for (int c = 0; c < static_cast<int>(ascii_.size()); ++c) {
    if (zeichenfolgen.getChild(c) != nullptr) {
      // The start of a sequence takes precedence over the set, because test must look at what
      // follows before it judges the character alone.
      ascii_[static_cast<std::size_t>(c)] = Ascii::kFolgeMoeglich;
    } else {
      ascii_[static_cast<std::size_t>(c)] = zeichen.count(c) != 0 ? Ascii::kErlaubt : Ascii::kVerboten;
    }
  }
}

// Walks the trie as far as the text matches and returns the length in bytes, not characters. The
// result is 0 when the walk stops at a node that ends no sequence.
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
    // Node and position advance together, so a code point that doesn't match is not counted.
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
    if (byte < ascii_.size() && ascii_[byte] != Ascii::kFolgeMoeglich) {
      if (ascii_[byte] == Ascii::kVerboten) {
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
