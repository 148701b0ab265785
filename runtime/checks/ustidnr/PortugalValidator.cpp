/*
 * Accepts nine digits with a modulo 11 check digit: 12345678 sums to 156, remainder 2, so the last
 * must be 9.
 */
#include "runtime/checks/ustidnr/LaenderValidatoren.h"
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

namespace dravelrules_51_0 {

using namespace ustidnr;

bool PortugalValidator::isValid(std::string_view teil) const {
  const auto d = getZiffern(teil);
  if (teil.size() != 9 || d.empty()) return false;
  const int r = gewichteteSumme(d, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
  return (r <= 1 ? 0 : 11 - r) == d[8];
}

}  // namespace dravelrules_51_0
