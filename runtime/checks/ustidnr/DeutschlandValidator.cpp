/*
 * Accepts nine digits whose last equals the check digit computed over the first eight; a flag set
 * at construction decides whether a leading zero may pass.
 */
#include "runtime/checks/ustidnr/LaenderValidatoren.h"
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

namespace dravelrules_51_0 {

using namespace ustidnr;

// ISO 7064 MOD 11,10 over nine digits.
bool DeutschlandValidator::isValid(std::string_view teil) const {
  const auto d = getZiffern(teil);
  if (teil.size() != 9 || d.empty()) return false;
  if (!fuehrendeNullErlaubt_ && d[0] == 0) return false;
  return iso7064Mod11_10(d, 8) == d[8];
}

}  // namespace dravelrules_51_0
