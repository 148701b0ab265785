/*
 * Accepts ten digits whose last is the weighted remainder modulo 11: 123456789 gives 230,
 * remainder 10, so no tenth digit fits.
 */
#include "runtime/checks/ustidnr/LaenderValidatoren.h"
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

namespace dravelrules_51_0 {

using namespace ustidnr;

bool PolenValidator::isValid(std::string_view teil) const {
  const auto d = getZiffern(teil);
  if (teil.size() != 10 || d.empty()) return false;
  const int r = gewichteteSumme(d, {6, 5, 7, 2, 3, 4, 5, 6, 7}) % 11;
  return r != 10 && r == d[9];
}

}  // namespace dravelrules_51_0
