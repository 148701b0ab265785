/*
 * Accepts nine characters with seven digits in the middle. A letter at the end is checked by a
 * Luhn sum or modulo 23, depending on the first character; a digit at the end is checked by the
 * Luhn sum.
 */
#include "runtime/checks/ustidnr/LaenderValidatoren.h"
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

#include <cstring>
#include <string>
namespace dravelrules_51_0 {

using namespace ustidnr;

namespace {

// strchr also finds the terminating zero, so a zero character has to be ruled out first.
bool einerVon(char c, const char* zeichen) { return c != 0 && std::strchr(zeichen, c) != nullptr; }

int spanischeSumme(const std::vector<int>& e) { return luhnSumme(e, 7, true); }

}  // namespace

bool SpanienValidator::isValid(std::string_view teil) const {
  if (teil.size() != 9 || getZiffern(teil.substr(1, 7)).empty()) return false;
  const char c1 = teil[0];
  const char c9 = teil[8];
  if (isBuchstabe(c9)) {
    if (einerVon(c1, "ABCDEFGHNPQRSW")) {
      const int v = 10 - spanischeSumme(getZiffern(teil.substr(1, 7))) % 10;
      // v runs from 1 to 10, which gives A to J.
      return c9 == static_cast<char>('A' + v - 1);
    }
    std::string zahl;
    if (isZiffer(c1)) zahl = std::string(teil.substr(0, 8));
    else if (c1 == 'Y') zahl = "1" + std::string(teil.substr(1, 7));
    else if (c1 == 'Z') zahl = "2" + std::string(teil.substr(1, 7));
    else if (einerVon(c1, "KLMX")) zahl = std::string(teil.substr(1, 7));
    else return false;
    static constexpr char buchstaben[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    // 12345678 leaves 14, so Z; Y1234567 is read as 11234567 and leaves 10, so X.
    return c9 == buchstaben[*ganzzahl(zahl) % 23];
  }
  if (!isZiffer(c9) || !einerVon(c1, "ABCDEFGHJUV")) return false;
  const auto e = getZiffern(teil.substr(1, 8));
  return (10 - spanischeSumme(e) % 10) % 10 == e[7];
}

}  // namespace dravelrules_51_0
