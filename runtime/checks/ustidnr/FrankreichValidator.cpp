/*
 * Accepts a two-character key before nine digits, first trying the key as a plain number and then
 * as a pair with at least one letter. Both forms tie the key to the nine digits by a remainder.
 */
#include "runtime/checks/ustidnr/LaenderValidatoren.h"
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

#include <cstdint>
namespace dravelrules_51_0 {

using namespace ustidnr;

namespace {

// Key of two digits over the nine-digit SIREN number.
bool numerischerSchluessel(std::string_view teil) {
  if (getZiffern(teil.substr(2)).empty()) return false;
  const auto k = ganzzahl(teil.substr(0, 2));
  const auto n = ganzzahl(teil.substr(2));
  // For 123456789 the remainder is 32, so 32123456789 is valid.
  return k && n && *k == (100 * *n + 12) % 97;
}

// 0-9 -> 0-9, A-H -> 10-17, J-N -> 18-22, P-Z -> 23-33; I and O have no code.
int zeichenCode(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'H') return c - 'A' + 10;
  if (c >= 'J' && c <= 'N') return c - 'J' + 18;
  if (c >= 'P' && c <= 'Z') return c - 'P' + 23;
  return -1;
}

bool alphanumerischerSchluessel(std::string_view teil) {
  const int a = zeichenCode(teil[0]);
  const int b = zeichenCode(teil[1]);
  if (a < 0 || b < 0) return false;
  int64_t s = 0;
  if (UstIdNrValidatorBase::isZiffer(teil[0])) {
    if (!UstIdNrValidatorBase::isBuchstabe(teil[1])) return false;
    s = 24 * a + b - 10;
  } else {
    if (!UstIdNrValidatorBase::isBuchstabe(teil[0])) return false;
    // The two formulas number the pairs without overlap: a leading digit gives 0 to 239, a leading
    // letter starts at 240 with A0.
    s = 34 * a + b - 100;
  }
  const auto n = ganzzahl(teil.substr(2));
  // For the key 1A, s is 24, so the nine digits must leave 10 modulo 11: 24 % 11 = 2 = (10 + 2 +
  // 1) % 11.
  return n && s % 11 == (*n + s / 11 + 1) % 11;
}

}  // namespace

bool FrankreichValidator::isValid(std::string_view teil) const {
  return teil.size() == 11 && (numerischerSchluessel(teil) || alphanumerischerSchluessel(teil));
}

}  // namespace dravelrules_51_0
