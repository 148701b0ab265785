/*
 * Accepts eight digits without a leading zero: 1234567 sums to 112, remainder 2, so the last must
 * be 9.
 */
#include "runtime/checks/ustidnr/LaenderValidatoren.h"
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

namespace dravelrules_51_0 {

using namespace ustidnr;

bool SlowenienValidator::isValid(std::string_view teil) const {
  const auto d = getZiffern(teil);
  if (teil.size() != 8 || d.empty() || d[0] == 0) return false;
  const int r = gewichteteSumme(d, {8, 7, 6, 5, 4, 3, 2}) % 11;
  if (r == 0) return false;
  return (r == 1 ? 0 : 11 - r) == d[7];
}

}  // namespace dravelrules_51_0
