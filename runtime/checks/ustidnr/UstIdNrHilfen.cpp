/*
 * Turns the digit text of a VAT id into numbers and computes the sums and remainders from which
 * check digits are derived. Nothing here keeps state. The vector from getZiffern feeds the
 * weighted, Luhn-style and ISO functions, which read it through at(), so too few digits throw
 * std::out_of_range instead of reading past the end.
 */
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

#include <limits>
#include <string>

#include "runtime/values/DateArithmetic.h"

namespace dravelrules_51_0::ustidnr {

std::vector<int> getZiffern(std::string_view text) {
  std::vector<int> ziffern;
  ziffern.reserve(text.size());
  for (char c : text) {
    if (c < '0' || c > '9') return {};
    ziffern.push_back(c - '0');
  }
  return ziffern;
}

// For 0 to 9, ziffer / 5 is the tens digit of the double: 7 gives 14, so 4 + 1 = 5.
int quersummeDoppelt(int ziffer) { return (2 * ziffer) % 10 + ziffer / 5; }

int moduloRest(std::string_view ziffern, int m) {
  int rest = 0;
  // Reducing after each digit keeps rest below m, so the length of the text cannot overflow int.
  for (char c : ziffern) rest = (10 * rest + (c - '0')) % m;
  return rest;
}

std::optional<int64_t> ganzzahl(std::string_view text) {
  if (text.empty()) return std::nullopt;
  constexpr int64_t grenze = std::numeric_limits<int64_t>::max();
  int64_t wert = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const int ziffer = c - '0';
    // Tested before multiplying, because signed overflow would be undefined.
    if (wert > (grenze - ziffer) / 10) return std::nullopt;
    wert = 10 * wert + ziffer;
  }
  return wert;
}

int gewichteteSumme(const std::vector<int>& ziffern, std::initializer_list<int> gewichte, std::size_t start) {
  int summe = 0;
  std::size_t i = start;
  for (int gewicht : gewichte) summe += gewicht * ziffern.at(i++);
  return summe;
}

int luhnSumme(const std::vector<int>& ziffern, std::size_t anzahl, bool ersteVerdoppeln) {
  int summe = 0;
  for (std::size_t i = 0; i < anzahl; ++i) {
    const bool verdoppeln = (i % 2 == 0) == ersteVerdoppeln;
    summe += verdoppeln ? quersummeDoppelt(ziffern.at(i)) : ziffern.at(i);
  }
  return summe;
}

int iso7064Mod11_10(const std::vector<int>& ziffern, std::size_t anzahl) {
  int produkt = 10;
  for (std::size_t i = 0; i < anzahl; ++i) {
    int summe = (produkt + ziffern.at(i)) % 10;
    if (summe == 0) summe = 10;
    produkt = (2 * summe) % 11;
  }
  // A product of 1 would give 10, which is no single digit, so it maps to 0.
  return produkt == 1 ? 0 : 11 - produkt;
}

bool isGeburtsdatum(std::string_view teil, int64_t monat) {
  // A month outside 1 to 12 can never give a valid date text.
  if (teil.size() < 6 || monat < 1 || monat > 12) return false;
  std::string datum(teil.substr(0, 2));
  datum += static_cast<char>('0' + monat / 10);
  datum += static_cast<char>('0' + monat % 10);
  datum += teil.substr(4, 2);
  return RtDateUtil::isValidDate(datum, "yyMMdd");
}

}  // namespace dravelrules_51_0::ustidnr
