/*
 * Accepts six digits and a two-digit check number: 123456 sums to 151, remainder 3, so 34. A sum
 * divisible by 37 gives 37, not 0.
 */
#include "runtime/checks/ustidnr/LaenderValidatoren.h"
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

namespace dravelrules_51_0 {

using namespace ustidnr;

bool MaltaValidator::isValid(std::string_view teil) const {
  if (teil.size() != 8) return false;
  const auto n = ganzzahl(teil.substr(0, 6));
  const auto k = ganzzahl(teil.substr(6, 2));
  if (!n || *n < 100001 || !k) return false;
  const auto d = getZiffern(teil.substr(0, 6));
  if (d.empty()) return false;
  return 37 - gewichteteSumme(d, {3, 4, 6, 7, 8, 9}) % 37 == *k;
}

}  // namespace dravelrules_51_0
