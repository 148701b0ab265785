/*
 * Accepts eleven digits whose last equals the ISO 7064 MOD 11,10 check digit of the first ten.
 */
#include "runtime/checks/ustidnr/LaenderValidatoren.h"
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

namespace dravelrules_51_0 {

using namespace ustidnr;

bool KroatienValidator::isValid(std::string_view teil) const {
  const auto d = getZiffern(teil);
  if (teil.size() != 11 || d.empty()) return false;
  return iso7064Mod11_10(d, 10) == d[10];
}

}  // namespace dravelrules_51_0
