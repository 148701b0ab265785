/*
 * Accepts five characters for an authority, or nine or twelve digits, with the length alone
 * picking the check. Twelve are a nine-digit number and a branch, which must not be 0 and stays
 * out of the checksum.
 */
#include "runtime/checks/ustidnr/LaenderValidatoren.h"
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

#include <cstdint>
namespace dravelrules_51_0 {

using namespace ustidnr;

namespace {

// Government departments (GD) and health authorities (HA).
bool behoerde(std::string_view teil) {
  const auto n = ganzzahl(teil.substr(2));
  if (!n) return false;
  const std::string_view art = teil.substr(0, 2);
  return (art == "GD" && *n >= 0 && *n <= 499) || (art == "HA" && *n >= 500 && *n <= 999);
}

bool standardNummer(std::string_view teil) {
  if (teil.size() == 12) {
    const auto zweig = ganzzahl(teil.substr(9, 3));
    if (!zweig || *zweig == 0) return false;
  }
  const auto nummer = ganzzahl(teil.substr(0, 9));
  if (!nummer || *nummer == 0) return false;
  const auto d = getZiffern(teil.substr(0, 9));
  if (d.empty()) return false;
  // The weights 10 and 1 read the last two digits as one number. 1234567 sums to 112, so 82 gives
  // 194, twice 97, and 27 fits the second scheme, as 112 + 27 + 55 is 194 too.
  const int s = gewichteteSumme(d, {8, 7, 6, 5, 4, 3, 2, 10, 1});
  const int64_t b = *ganzzahl(teil.substr(0, 7));
  if (s % 97 == 0)
    return !((b >= 100000 && b <= 999999) || (b > 9490000 && b < 9700001) || (b >= 9990001 && b <= 9999999));
  if ((s + 55) % 97 == 0) return !(b >= 1 && b <= 1000000);
  return false;
}

}  // namespace

bool BritannienValidator::isValid(std::string_view teil) const {
  switch (teil.size()) {
    case 5: return behoerde(teil);
    case 9:
    case 12: return standardNummer(teil);
    default: return false;
  }
}

}  // namespace dravelrules_51_0
