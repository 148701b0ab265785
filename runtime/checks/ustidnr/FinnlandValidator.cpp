/*
 * Accepts eight digits with a modulo 11 check digit: 1234567 sums to 153, remainder 10, so the
 * last digit must be 1.
 */
#include "runtime/checks/ustidnr/LaenderValidatoren.h"
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

namespace dravelrules_51_0 {

using namespace ustidnr;

bool FinnlandValidator::isValid(std::string_view teil) const {
  const auto d = getZiffern(teil);
  if (teil.size() != 8 || d.empty()) return false;
  const int r = gewichteteSumme(d, {7, 9, 10, 5, 8, 4, 2}) % 11;
  if (r == 1) return false;
  return (r == 0 ? 0 : 11 - r) == d[7];
}

}  // namespace dravelrules_51_0
