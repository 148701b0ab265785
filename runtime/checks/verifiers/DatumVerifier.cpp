/*
 * Checks short dates in two steps: a pattern fixes the length, the dots and the digit positions,
 * then the numbers are compared with calendar limits. The second step relies on the first, because
 * zahl reads fixed positions.
 */
#include "runtime/checks/verifiers/DatumVerifier.h"

#include <string_view>

#include "runtime/checks/verifiers/MusterVergleich.h"

namespace dravelrules_51_0 {

namespace {

constexpr int32_t kUngueltigesDatum = 401;

// Has no bounds or digit test of its own; call it after the pattern has matched.
int zahl(const std::string& wert, std::size_t pos) { return 10 * (wert[pos] - '0') + (wert[pos + 1] - '0'); }

}  // namespace

int32_t DatumMMJJVerifier::verify(const std::string& wert, const IDefdatenSteuernummer*) const {
  static const RegexPattern muster("^[0-1][0-9]\\.[0-9]{2}$");
  if (!passtGanz(muster, wert)) return kUngueltigesDatum;
  const int monat = zahl(wert, 0);
  return monat >= 1 && monat <= 12 ? 0 : kUngueltigesDatum;
}

int32_t DatumTTMMJJVerifier::verify(const std::string& wert, const IDefdatenSteuernummer*) const {
  static const RegexPattern muster("^[0-3][0-9]\\.[0-1][0-9]\\.[0-9]{2}$");
  if (!passtGanz(muster, wert)) return kUngueltigesDatum;
  const int tag = zahl(wert, 0);
  const std::string monat = wert.substr(3, 2);
  const int jahr = zahl(wert, 6);
  const int monatZahl = zahl(wert, 3);
  // The pattern still lets through 00 and months 13 to 19.
  if (tag == 0 || monatZahl == 0 || monatZahl > 12) return kUngueltigesDatum;
  if (monat == "02") {
    // 29.02.24 passes, 29.02.23 fails.
    if (tag >= 30 || (tag == 29 && jahr % 4 != 0)) return kUngueltigesDatum;  // "00" counts as a leap year
  } else if (std::string_view("04,06,09,11").find(monat) != std::string_view::npos) {
    if (tag >= 31) return kUngueltigesDatum;
  } else if (tag >= 32) {
    return kUngueltigesDatum;
  }
  return 0;
}

}  // namespace dravelrules_51_0
