/*
 * Accepts ten digits starting with 0 or 1 whose last two equal 97 minus the first eight modulo 97:
 * 01234567 leaves 48, so 49.
 */
#include "runtime/checks/ustidnr/LaenderValidatoren.h"
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

namespace dravelrules_51_0 {

using namespace ustidnr;

bool BelgienValidator::isValid(std::string_view teil) const {
  if (teil.size() != 10 || (teil[0] != '0' && teil[0] != '1')) return false;
  const auto n = ganzzahl(teil.substr(0, 8));
  const auto k = ganzzahl(teil.substr(8, 2));
  return n && k && *k == 97 - *n % 97;
}

}  // namespace dravelrules_51_0
