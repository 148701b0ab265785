/*
 * Accepts U and eight digits, the last of which brings the Luhn sum of the other seven, plus 4, to
 * a multiple of ten.
 */
#include "runtime/checks/ustidnr/LaenderValidatoren.h"
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

namespace dravelrules_51_0 {

using namespace ustidnr;

bool AustriaValidator::isValid(std::string_view teil) const {
  if (teil.size() != 9 || teil[0] != 'U') return false;
  const auto e = getZiffern(teil.substr(1));
  if (e.empty()) return false;
  const int s = luhnSumme(e, 7, false) + 4;
  return (10 - s % 10) % 10 == e[7];
}

}  // namespace dravelrules_51_0
