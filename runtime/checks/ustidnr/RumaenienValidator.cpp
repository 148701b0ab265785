#include "runtime/checks/ustidnr/LaenderValidatoren.h"
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

namespace dravelrules_51_0 {

using namespace ustidnr;

// Five to ten digits, read as if padded on the left with zeros to ten.
bool RumaenienValidator::isValid(std::string_view teil) const {
  if (teil.size() < 5 || teil.size() > 10) return false;
  auto d = getZiffern(teil);
  if (d.empty()) return false;
  d.insert(d.begin(), 10 - d.size(), 0);
  const int r = 10 * gewichteteSumme(d, {7, 5, 3, 2, 1, 7, 5, 3, 2}) % 11;
  return (r == 10 ? 0 : r) == d[9];
}

}  // namespace dravelrules_51_0
