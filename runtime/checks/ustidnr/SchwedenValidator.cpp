/*
 * Accepts ten digits and the ending 01, where the tenth digit fills the Luhn sum of the first nine
 * up to a multiple of ten.
 */
#include "runtime/checks/ustidnr/LaenderValidatoren.h"
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

namespace dravelrules_51_0 {

using namespace ustidnr;

bool SchwedenValidator::isValid(std::string_view teil) const {
  if (teil.size() != 12) return false;
  const auto d = getZiffern(teil.substr(0, 10));
  if (d.empty()) return false;
  const int s = luhnSumme(d, 9, true);
  if ((10 - s % 10) % 10 != d[9]) return false;
  const auto endung = ganzzahl(teil.substr(10, 2));
  return endung && *endung == 1;
}

}  // namespace dravelrules_51_0
