/*
 * Accepts six digits followed by their remainder modulo 89 in two digits: 123456 leaves 13, so
 * 12345613 is valid.
 */
#include "runtime/checks/ustidnr/LaenderValidatoren.h"
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

namespace dravelrules_51_0 {

using namespace ustidnr;

bool LuxemburgValidator::isValid(std::string_view teil) const {
  if (teil.size() != 8) return false;
  const auto n = ganzzahl(teil.substr(0, 6));
  const auto k = ganzzahl(teil.substr(6, 2));
  return n && k && *k == *n % 89;
}

}  // namespace dravelrules_51_0
