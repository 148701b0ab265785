/*
 * Accepts ten digits without a leading zero that divide by 11 and have an allowed third digit,
 * such as 1020000003.
 */
#include "runtime/checks/ustidnr/LaenderValidatoren.h"
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

namespace dravelrules_51_0 {

using namespace ustidnr;

bool SlowakeiValidator::isValid(std::string_view teil) const {
  if (teil.size() != 10 || getZiffern(teil).empty()) return false;
  const char c3 = teil[2];
  if (c3 != '2' && c3 != '3' && c3 != '4' && c3 != '7' && c3 != '8' && c3 != '9') return false;
  const auto n = ganzzahl(teil);
  return n && *n >= 1000000000 && *n % 11 == 0;
}

}  // namespace dravelrules_51_0
