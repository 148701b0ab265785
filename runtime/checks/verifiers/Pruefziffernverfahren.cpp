/*
 * Recomputes the check digit of a tax number from its first twelve digits and compares it with the
 * digit at position 12. The host's definition supplies the method name, which selects one of four
 * calculations, and the weights. The helpers index digits and weights unchecked, so
 * isPruefzifferGueltig tests both lengths before it calls them.
 */
#include "runtime/checks/verifiers/Pruefziffernverfahren.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace dravelrules_51_0 {

namespace {

constexpr std::size_t kGewichteteStellen = 12;

std::int64_t ziffer(const std::string& nummer, std::size_t i) { return nummer[i] - '0'; }

// Digit sum taken again and again until a single digit remains.
std::int64_t einstelligeQuersumme(std::int64_t wert) {
  if (wert < 0) throw std::domain_error("Parameter ist negativ.");
  while (wert > 9) {
    std::int64_t summe = 0;
    for (; wert > 0; wert /= 10) summe += wert % 10;
    wert = summe;
  }
  return wert;
}

std::int64_t gewichteteSumme(const std::string& nummer, const std::vector<std::int32_t>& faktoren) {
  std::int64_t summe = 0;
  for (std::size_t i = 0; i < kGewichteteStellen; ++i) summe += ziffer(nummer, i) * faktoren[i];
  return summe;
}

// Distance to the next multiple of ten: 47 gives 3, 50 gives 0.
std::int64_t aufZehnErgaenzt(std::int64_t summe) { return summe % 10 == 0 ? 0 : 10 - summe % 10; }

std::int64_t elferVerfahren(const std::string& nummer, const std::vector<std::int32_t>& faktoren) {
  const std::int64_t rest = gewichteteSumme(nummer, faktoren) % 11;
  // A remainder of 1 gives 10, which no single digit equals, so such a number is rejected.
  return rest == 0 ? 0 : 11 - rest;
}

std::int64_t zweierVerfahren(const std::string& nummer, const IPruefziffernverfahrenDefinition& verfahren) {
  const std::vector<std::int32_t>& faktoren = verfahren.getFaktoren();
  const std::vector<std::int32_t>& summanden = verfahren.getSummanden();
  // Summands beyond the twelve weighted positions have no digit to act on.
  const std::size_t stellen = std::min(summanden.size(), kGewichteteStellen);
  std::int64_t summe = 0;
  // With fewer than twelve summands the remaining digits do not enter the sum.
  for (std::size_t i = 0; i < stellen; ++i) {
    const std::int64_t zwischenwert = summanden[i] + ziffer(nummer, i);
    // Must come before the remainder by ten, which would keep the negative sign.
    if (zwischenwert < 0) throw std::domain_error("Parameter ist negativ.");
    // Digit 5 with summand 9 and weight 4: 14 % 10 = 4, times 4 is 16, digit sum 7.
    summe += einstelligeQuersumme((zwischenwert % 10) * faktoren[i]);
  }
  return aufZehnErgaenzt(summe);
}

std::int64_t modifiziertesElferVerfahren(const std::string& nummer, const std::vector<std::int32_t>& faktoren) {
  std::int64_t summe = 0;
  for (std::size_t i = 0; i < kGewichteteStellen; ++i) {
    std::int64_t produkt = faktoren[i] * ziffer(nummer, i);
    // A product of ten or more becomes its last digit plus one: 18 gives 9.
    if (produkt >= 10) produkt = produkt % 10 + 1;
    summe += produkt;
  }
  return aufZehnErgaenzt(summe);
}

}  // namespace

bool isPruefzifferGueltig(const std::string& steuernummer, const IPruefziffernverfahrenDefinition& verfahren) {
  const std::vector<std::int32_t>& faktoren = verfahren.getFaktoren();
  if (faktoren.size() != kGewichteteStellen)
    throw std::runtime_error(
        "Der Array mit den im Pruefziffernverfahren notwendigen Faktoren hat nicht die erwartete Laenge 12.");
  // Position 12 must exist; a longer text is not refused here, its further characters are ignored.
  if (steuernummer.size() <= kGewichteteStellen) return false;
  const std::int64_t pruefziffer = ziffer(steuernummer, kGewichteteStellen);
  const std::string& name = verfahren.getBezeichnung();
  if (name == "11er-Verfahren") return elferVerfahren(steuernummer, faktoren) == pruefziffer;
  if (name == "2er-Verfahren") return zweierVerfahren(steuernummer, verfahren) == pruefziffer;
  if (name == "modifiziertes 11er-Verfahren") return modifiziertesElferVerfahren(steuernummer, faktoren) == pruefziffer;
  // The remainder itself is the check digit here, so a remainder of 10 never matches.
  if (name == "11er-Verfahren-NRW") return gewichteteSumme(steuernummer, faktoren) % 11 == pruefziffer;
  return false;
}

}  // namespace dravelrules_51_0
