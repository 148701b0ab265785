/*
 * Checks an IBAN in stages from coarse to fine; the first stage that fails decides the error id.
 * The shape comes first, then the country format together with the German zero-account test, then
 * the check digits. Both verifiers share passtFormat and differ in the letter case they admit and
 * in how they treat a country without a format.
 */
#include "runtime/checks/verifiers/IBANVerifier.h"

#include "runtime/checks/IFeldtypVordefiniertFehlerIds.h"
#include "runtime/values/RegexPatternCache.h"
#include "runtime/checks/verifiers/IbanFormate.h"
#include "runtime/checks/verifiers/MusterVergleich.h"

namespace dravelrules_51_0 {

namespace {

// The country format is compiled on its first use.
bool passtFormat(const char* format, const std::string& wert) {
  return passtGanz(getCachedRegexPattern(format), wert) && !iban::hatDeutscheNullkonto(wert);
}

}  // namespace

int32_t IBANVerifier::verify(const std::string& wert, const IDefdatenSteuernummer*) const {
  // Lower-case country letters pass the shape, but the table codes are upper case, so "de..." ends
  // as IBAN_LAENDERCODE, not as IBAN_AUFBAU.
  static const RegexPattern muster("([a-zA-Z]{2})[0-9]{2}[0-9a-zA-Z]{1,30}");
  RegexMatcher matcher(muster, wert);
  if (!matcher.matches()) return IFeldtypVordefiniertFehlerIds::IBAN_AUFBAU;
  const char* format = iban::ibanFormat(matcher.getGroup(1));
  if (format == nullptr) return IFeldtypVordefiniertFehlerIds::IBAN_LAENDERCODE;
  if (!passtFormat(format, wert)) return IFeldtypVordefiniertFehlerIds::IBAN_LAENDERFORMAT;
  return iban::hatGueltigePruefziffer(wert) ? 0 : IFeldtypVordefiniertFehlerIds::IBAN_PRUEFZIFFER;
}

int32_t IBANinternationalVerifier::verify(const std::string& wert, const IDefdatenSteuernummer*) const {
  static const RegexPattern muster("([A-Z]{2})[0-9]{2}[0-9a-zA-Z]{1,30}");
  RegexMatcher matcher(muster, wert);
  if (!matcher.matches()) return IFeldtypVordefiniertFehlerIds::IBAN_INTERNATIONAL_AUFBAU;
  const char* format = iban::internationalesFormat(matcher.getGroup(1));
  // A null format is no error here; the value goes straight on to the check digits.
  if (format != nullptr && !passtFormat(format, wert)) return IFeldtypVordefiniertFehlerIds::IBAN_INTERNATIONAL_LAENDERFORMAT;
  return iban::hatGueltigePruefziffer(wert) ? 0 : IFeldtypVordefiniertFehlerIds::IBAN_INTERNATIONAL_PRUEFZIFFER;
}

}  // namespace dravelrules_51_0
