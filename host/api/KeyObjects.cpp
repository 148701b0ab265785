/*
 * Two shallow format checks: one looks only at a key's length and first byte, the other at the
 * digits of a stored text.
 */
#include "host/api/KeyObjects.h"

#include <algorithm>

namespace olva::subhost {

int HostKeyCheck::check(const std::vector<unsigned char>& key) {
  constexpr unsigned char kDerSequence = 0x30;
  return key.size() > 2 && key[0] == kDerSequence ? 0 : kInvalidKey;
}

bool HostHersteller::check(int kind) {
  if (kind != kCheckHerstellerNummer) return false;
  // all_of is true for an empty range, so emptiness needs its own test.
  return !text_.empty() && text_.size() <= 5 &&
         std::all_of(text_.begin(), text_.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace olva::subhost
