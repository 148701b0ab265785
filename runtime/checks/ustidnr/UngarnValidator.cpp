/*
 * Accepts eight digits where the last one equals the amount that lifts the weighted sum of the
 * first seven to a multiple of ten.
 */
#include "runtime/checks/ustidnr/LaenderValidatoren.h"
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

namespace dravelrules_51_0 {

using namespace ustidnr;

bool UngarnValidator::isValid(std::string_view teil) const {
  const auto d = getZiffern(teil);
  if (teil.size() != 8 || d.empty()) return false;
  const int r = gewichteteSumme(d, {9, 7, 3, 1, 9, 7, 3}) % 10;
  return (r == 0 ? 0 : 10 - r) == d[7];
}

}  // namespace dravelrules_51_0
