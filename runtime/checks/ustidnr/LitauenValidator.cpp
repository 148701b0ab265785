/*
 * Accepts nine or twelve digits whose last equals one of two remainders modulo 11, formed with two
 * rows of weights.
 */
#include "runtime/checks/ustidnr/LaenderValidatoren.h"
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

namespace dravelrules_51_0 {

using namespace ustidnr;

bool LitauenValidator::isValid(std::string_view teil) const {
  const auto d = getZiffern(teil);
  if (d.empty()) return false;
  if (teil.size() == 9) {
    if (d[7] != 1) return false;
    const int c1 = gewichteteSumme(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 11;
    // A c1 of 10 can match no digit, whereas the further modulo 10 turns a 10 into 0 in c2.
    const int c2 = gewichteteSumme(d, {3, 4, 5, 6, 7, 8, 9, 1}) % 11 % 10;
    return d[8] == c1 || d[8] == c2;
  }
  if (teil.size() == 12) {
    if (d[10] != 1) return false;
    const int c1 = gewichteteSumme(d, {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2}) % 11;
    const int c2 = gewichteteSumme(d, {3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4}) % 11 % 10;
    return d[11] == c1 || d[11] == c2;
  }
  return false;
}

}  // namespace dravelrules_51_0
