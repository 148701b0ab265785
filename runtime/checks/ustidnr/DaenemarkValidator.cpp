/*
 * Accepts eight digits without a leading zero whose weighted sum divides by 11: 1234567 gives 106,
 * so the last digit must be 4.
 */
#include "runtime/checks/ustidnr/LaenderValidatoren.h"
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

namespace dravelrules_51_0 {

using namespace ustidnr;

bool DaenemarkValidator::isValid(std::string_view teil) const {
  const auto d = getZiffern(teil);
  if (teil.size() != 8 || d.empty() || d[0] == 0) return false;
  return gewichteteSumme(d, {2, 7, 6, 5, 4, 3, 2, 1}) % 11 == 0;
}

}  // namespace dravelrules_51_0
