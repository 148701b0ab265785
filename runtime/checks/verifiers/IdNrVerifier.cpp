/*
 * Runs the tests on an eleven-digit number in a fixed order and returns the id of the first that
 * fails. The pattern test has to precede the two digit helpers, because they turn characters into
 * numbers and array indexes without checking them.
 */
#include "runtime/checks/verifiers/IdNrVerifier.h"

#include <array>
#include <string_view>

#include "runtime/checks/IFeldtypVordefiniertFehlerIds.h"
#include "runtime/values/RegexMatcher.h"

namespace dravelrules_51_0 {

namespace {

using Ids = IFeldtypVordefiniertFehlerIds;

constexpr std::size_t kStellen = 11;

// Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx). Eleven characters
// with an umlaut among them therefore give the pattern error, not the length error.
std::size_t utf8Zeichen(const std::string& text) {
  std::size_t anzahl = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++anzahl;
  return anzahl;
}

// Among the first ten digits exactly one digit repeats, two or three times,
// and never three times in a row.
bool hatGueltigeZiffernverteilung(std::string_view zehnZiffern) {
  std::array<int, 10> haeufigkeit{};
  for (const char c : zehnZiffern) ++haeufigkeit[c - '0'];
  int wiederholt = -1;
  for (int ziffer = 0; ziffer < 10; ++ziffer) {
    if (haeufigkeit[ziffer] < 2) continue;
    if (wiederholt >= 0) return false;
    wiederholt = ziffer;
  }
  if (wiederholt < 0 || haeufigkeit[wiederholt] > 3) return false;
  const std::string dreifach(3, static_cast<char>('0' + wiederholt));
  return zehnZiffern.find(dreifach) == std::string_view::npos;
}

// ISO/IEC 7064 MOD 11,10.
int pruefziffer(std::string_view zehnZiffern) {
  int produkt = 10;
  for (const char c : zehnZiffern) {
    // From the start value 10, a digit 1 gives the sum 1 and the product 2; a digit 0 gives 0,
    // replaced by 10, and the product 20 % 11 = 9.
    int summe = (c - '0' + produkt) % 10;
    if (summe == 0) summe = 10;
    produkt = (2 * summe) % 11;
  }
  const int ziffer = 11 - produkt;
  // The product is never 0, so the difference lies between 1 and 10, and 10 is written as the
  // digit 0.
  return ziffer == 10 ? 0 : ziffer;
}

}  // namespace

const IdNrVerifier& IdNrVerifier::getInstance() {
  static const IdNrVerifier verifier;
  return verifier;
}

std::int32_t IdNrVerifier::verify(const std::string& wert, const IDefdatenSteuernummer*) const {
  static const RegexPattern muster("[0-9]{11}");
  if (utf8Zeichen(wert) != kStellen) return Ids::IDNR_LAENGE;
  if (!RegexMatcher(muster, wert).matches()) return Ids::IDNR_MUSTER;
  const std::string_view zehnZiffern = std::string_view(wert).substr(0, kStellen - 1);
  if (!hatGueltigeZiffernverteilung(zehnZiffern)) return Ids::IDNR_ZIFFERNVERTEILUNG;
  if (wert[kStellen - 1] - '0' != pruefziffer(zehnZiffern)) return Ids::IDNR_PRUEFZIFFER;
  // Tested last, so a leading 0 is reported only for a number that is otherwise valid.
  if (wert[0] == '0') return Ids::IDNR_TESTNUMMER;
  return Ids::KEIN_FEHLER;
}

}  // namespace dravelrules_51_0
