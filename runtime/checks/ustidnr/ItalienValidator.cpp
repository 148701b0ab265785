/*
 * Accepts eleven digits with a Luhn check digit at the end, provided that digits eight to ten hold
 * 1 to 100 or one of four listed numbers.
 */
#include "runtime/checks/ustidnr/LaenderValidatoren.h"
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

namespace dravelrules_51_0 {

using namespace ustidnr;

bool ItalienValidator::isValid(std::string_view teil) const {
  if (teil.size() != 11) return false;
  const auto amt = ganzzahl(teil.substr(7, 3));
  if (!amt || *amt == 0) return false;
  if (*amt > 100 && *amt != 120 && *amt != 121 && *amt != 888 && *amt != 999) return false;
  const auto d = getZiffern(teil);
  if (d.empty()) return false;
  const int s = luhnSumme(d, 10, false);
  return (10 - s % 10) % 10 == d[10];
}

}  // namespace dravelrules_51_0
