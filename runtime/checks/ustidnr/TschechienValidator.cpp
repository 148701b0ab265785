/*
 * Accepts eight digits for a legal person, and nine or ten for birth numbers, with a special form
 * among those of nine. The length picks the check, and for nine either form is enough.
 */
#include "runtime/checks/ustidnr/LaenderValidatoren.h"
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"
#include "runtime/values/GermanTime.h"

namespace dravelrules_51_0 {

using namespace ustidnr;

namespace {

bool juristischePerson(std::string_view teil) {
  const auto d = getZiffern(teil);
  if (d.empty() || d[0] == 9) return false;
  // Remainder 0 gives 1 and remainder 1 gives 0: 1234567 sums to 112, remainder 2, so 9.
  return (11 - gewichteteSumme(d, {8, 7, 6, 5, 4, 3, 2}) % 11) % 10 == d[7];
}

bool geburtsnummerNeun(std::string_view teil) {
  const auto yy = ganzzahl(teil.substr(0, 2));
  const auto mm = ganzzahl(teil.substr(2, 2));
  if (!yy || *yy < 0 || *yy > 53 || !mm || !ganzzahl(teil.substr(6, 3))) return false;
  // Months above 12 carry an added 50: 51 becomes 1, 62 becomes 12.
  return isGeburtsdatum(teil, *mm < 13 ? *mm : *mm - 50);
}

bool sonderfallNeun(std::string_view teil) {
  if (teil[0] != '6') return false;
  const auto e = getZiffern(teil.substr(1));
  if (e.empty()) return false;
  const int r = gewichteteSumme(e, {8, 7, 6, 5, 4, 3, 2}) % 11;
  // After the leading 6, 1234567 leaves remainder 2, so 612345670 is valid.
  return (r == 0 && e[7] == 8) || (r == 1 && e[7] == 9) || (r >= 2 && e[7] == r - 2);
}

bool geburtsnummerZehn(std::string_view teil) {
  if (getZiffern(teil).empty()) return false;
  const auto n = ganzzahl(teil);
  if (!n || *n % 11 != 0) return false;
  const int yy = static_cast<int>(*ganzzahl(teil.substr(0, 2)));
  const int mm = static_cast<int>(*ganzzahl(teil.substr(2, 2)));
  // If the current year ends in 30, 31 to 53 are refused, while 00 to 30 and 54 to 99 go on.
  if (RtDateUtil::currentYear() % 100 < yy && yy <= 53) return false;
  if (!((mm >= 1 && mm <= 12) || (mm >= 21 && mm <= 32) || (mm >= 51 && mm <= 62) || (mm >= 71 && mm <= 82)))
    return false;
  // The ranges above make this remainder 1 to 12: 71 goes to 21 and then 1, 62 to 12.
  if (!isGeburtsdatum(teil, mm % 50 % 20)) return false;
  int64_t summe = 0;
  for (std::size_t i = 0; i < 10; i += 2) summe += *ganzzahl(teil.substr(i, 2));
  return summe % 11 == 0;
}

}  // namespace

bool TschechienValidator::isValid(std::string_view teil) const {
  switch (teil.size()) {
    case 8: return juristischePerson(teil);
    case 9: return geburtsnummerNeun(teil) || sonderfallNeun(teil);
    case 10: return geburtsnummerZehn(teil);
    default: return false;
  }
}

}  // namespace dravelrules_51_0
