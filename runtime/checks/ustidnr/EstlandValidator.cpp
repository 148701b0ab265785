/*
 * Accepts nine digits starting with 10 whose last fills the weighted sum up to a multiple of ten:
 * 10012345 gives 70, so 0.
 */
#include "runtime/checks/ustidnr/LaenderValidatoren.h"
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

namespace dravelrules_51_0 {

using namespace ustidnr;

bool EstlandValidator::isValid(std::string_view teil) const {
  const auto d = getZiffern(teil);
  if (teil.size() != 9 || d.empty() || d[0] != 1 || d[1] != 0) return false;
  const int s = gewichteteSumme(d, {3, 7, 1, 3, 7, 1, 3, 7});
  return (10 - s % 10) % 10 == d[8];
}

}  // namespace dravelrules_51_0
