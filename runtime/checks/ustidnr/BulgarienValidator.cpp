/*
 * Accepts nine digits with one check digit, or ten digits that pass any one of three checks with
 * different weights, tried in turn. The helpers index up to d[9], so they may be called only with
 * ten digits.
 */
#include "runtime/checks/ustidnr/LaenderValidatoren.h"
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

namespace dravelrules_51_0 {

using namespace ustidnr;

namespace {

// Ten digits whose third and fourth give a month of a birth date.
bool geburtsdatumMitPruefziffer(std::string_view teil, const std::vector<int>& d) {
  const int m = 10 * d[2] + d[3];
  if (!((m >= 1 && m <= 12) || (m >= 21 && m <= 32) || (m >= 41 && m <= 52))) return false;
  // Takes off the 20 or 40 added to the month: 21 and 41 become 1, 32 and 52 become 12.
  const int monat = m < 21 ? m : (m - 21) % 20 + 1;
  if (!isGeburtsdatum(teil, monat)) return false;
  const int r = gewichteteSumme(d, {2, 4, 8, 5, 10, 9, 7, 3, 6}) % 11;
  return (r == 10 ? 0 : r) == d[9];
}

bool auslaenderNummer(const std::vector<int>& d) {
  return gewichteteSumme(d, {21, 19, 17, 13, 11, 9, 7, 3, 1}) % 10 == d[9];
}

bool sonstigeNummer(const std::vector<int>& d) {
  const int r = gewichteteSumme(d, {4, 3, 2, 7, 6, 5, 4, 3, 2}) % 11;
  // A remainder of 1 would call for the check digit 10.
  if (r == 1) return false;
  return (r == 0 ? 0 : 11 - r) == d[9];
}

}  // namespace

bool BulgarienValidator::isValid(std::string_view teil) const {
  const auto d = getZiffern(teil);
  if (d.empty()) return false;
  if (teil.size() == 9) {
    const int r = gewichteteSumme(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 11;
    // Only a remainder of 10 leads to the second weights: 12345678 sums to 204, remainder 6, so
    // 123456786 is decided here.
    if (r != 10) return r == d[8];
    const int r2 = gewichteteSumme(d, {3, 4, 5, 6, 7, 8, 9, 10}) % 11;
    return (r2 == 10 ? 0 : r2) == d[8];
  }
  if (teil.size() == 10) return geburtsdatumMitPruefziffer(teil, d) || auslaenderNummer(d) || sonstigeNummer(d);
  return false;
}

}  // namespace dravelrules_51_0
