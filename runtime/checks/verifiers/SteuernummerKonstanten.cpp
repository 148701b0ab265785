/*
 * Holds the tax-number form twice, as a pattern and as a hand-written test; a change to one needs
 * the same change in the other.
 */
#include "runtime/checks/verifiers/SteuernummerKonstanten.h"

#include <algorithm>

namespace dravelrules_51_0 {

const RegexPattern& steuernummerMuster() {
  // One shared object, because pruefeSteuernummer recognises it by its address.
  static const RegexPattern muster("([0-9]{2})([0-9]{2})0[0-9]{8}");
  return muster;
}

bool hatSteuernummerForm(std::string_view wert) {
  if (wert.size() != 13 || wert[4] != '0') return false;
  return std::all_of(wert.begin(), wert.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace dravelrules_51_0
