/*
 * Accepts nine digits weighted by powers of two, where a remainder of 10 counts as 0: 12345678
 * sums to 1004, so 3.
 */
#include "runtime/checks/ustidnr/LaenderValidatoren.h"
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

namespace dravelrules_51_0 {

using namespace ustidnr;

bool GriechenlandValidator::isValid(std::string_view teil) const {
  const auto d = getZiffern(teil);
  if (teil.size() != 9 || d.empty()) return false;
  return gewichteteSumme(d, {256, 128, 64, 32, 16, 8, 4, 2}) % 11 % 10 == d[8];
}

}  // namespace dravelrules_51_0
