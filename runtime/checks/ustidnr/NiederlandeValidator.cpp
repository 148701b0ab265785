/*
 * Accepts twelve characters ending in a number other than 00, either by a modulo 11 check digit
 * before a B or by a modulo 97 check over the whole text with its prefix.
 */
#include "runtime/checks/ustidnr/LaenderValidatoren.h"
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

#include <string>
namespace dravelrules_51_0 {

using namespace ustidnr;

namespace {

// "NL" and the part with letters as 10-35, "+" as 36, "*" as 37; empty when
// another character occurs.
std::string alsZiffern(std::string_view teil) {
  std::string ziffern;
  const std::string text = "NL" + std::string(teil);
  for (char c : text) {
    if (c >= '0' && c <= '9') ziffern += c;
    else if (c >= 'A' && c <= 'Z') ziffern += std::to_string(c - 'A' + 10);
    else if (c == '+') ziffern += "36";
    else if (c == '*') ziffern += "37";
    else return {};
  }
  return ziffern;
}

}  // namespace

bool NiederlandeValidator::isValid(std::string_view teil) const {
  if (teil.size() != 12) return false;
  const auto k = ganzzahl(teil.substr(10, 2));
  if (!k || *k == 0) return false;
  const auto d = getZiffern(teil.substr(0, 9));
  if (!d.empty()) {
    // 12345678 sums to 156, remainder 2, so 123456782B01 passes here. A failure is not final; the
    // second check follows.
    const int r = gewichteteSumme(d, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    if (r == d[8] && r != 10 && teil[9] == 'B') return true;
  }
  const std::string ziffern = alsZiffern(teil);
  // The converted text can reach 28 digits, too long for a 64-bit integer, so the remainder is
  // taken from the string.
  return !ziffern.empty() && moduloRest(ziffern, 97) == 1 && *k >= 2 && *k <= 98;
}

}  // namespace dravelrules_51_0
