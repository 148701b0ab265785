/*
 * Accepts eleven digits when the last matches the weighted sum or, failing that, when the first
 * six form a date.
 */
#include "runtime/checks/ustidnr/LaenderValidatoren.h"

#include <string>

#include "runtime/checks/ustidnr/UstIdNrHilfen.h"
#include "runtime/values/DateArithmetic.h"

namespace dravelrules_51_0 {

using namespace ustidnr;

bool LettlandValidator::isValid(std::string_view teil) const {
  const auto d = getZiffern(teil);
  if (teil.size() != 11 || d.empty()) return false;
  const int r = gewichteteSumme(d, {9, 1, 4, 8, 3, 10, 2, 5, 7, 6}) % 11;
  // Remainders 0 to 3 use 3 - r and 5 to 10 use 14 - r: 2 gives 1, 9 gives 5. For 4 neither gives
  // a digit.
  if (r != 4 && (d[10] == 3 - r || d[10] == 14 - r)) return true;
  return RtDateUtil::isValidDate(std::string(teil.substr(0, 6)), "ddMMyy");  // natural persons: no check digit
}

}  // namespace dravelrules_51_0
