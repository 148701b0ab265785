/*
 * Accepts three layouts, brings each to seven digits and compares their weighted sum modulo 23
 * with the letter in the eighth place.
 */
#include "runtime/checks/ustidnr/LaenderValidatoren.h"
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

#include <string>
namespace dravelrules_51_0 {

using namespace ustidnr;

namespace {

// A-V -> 1-22, W -> 0; -1 for any other character.
int pruefbuchstabenWert(char c) {
  if (c >= 'A' && c <= 'V') return c - 'A' + 1;
  return c == 'W' ? 0 : -1;
}

bool passt(const std::vector<int>& e, int zusatz, char pruefbuchstabe) {
  if (e.empty()) return false;
  // 1234567 sums to 112, remainder 20, which is T. The value -1 of a wrong character never equals
  // a remainder.
  return (gewichteteSumme(e, {8, 7, 6, 5, 4, 3, 2}) + zusatz) % 23 == pruefbuchstabenWert(pruefbuchstabe);
}

}  // namespace

bool IrlandValidator::isValid(std::string_view teil) const {
  if (teil.size() == 8) {
    if (isBuchstabe(teil[1]))  // old form: the letter in the second place
      return passt(getZiffern("0" + std::string(teil.substr(2, 5)) + teil[0]), 0, teil[7]);
    if (isZiffer(teil[1])) return passt(getZiffern(teil.substr(0, 7)), 0, teil[7]);
    return false;
  }
  if (teil.size() == 9) {
    const char c9 = teil[8];
    if (c9 < 'A' || c9 > 'I') return false;
    // A in the ninth place adds 9: 112 + 9 leaves 6, so 1234567FA fits.
    return passt(getZiffern(teil.substr(0, 7)), 9 * (c9 - 'A' + 1), teil[7]);
  }
  return false;
}

}  // namespace dravelrules_51_0
