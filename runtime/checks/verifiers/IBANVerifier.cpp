#include "runtime/checks/verifiers/IBANVerifier.h"

#include "runtime/checks/verifiers/IbanFormate.h"
#include "runtime/checks/verifiers/MusterVergleich.h"

namespace dravelrules_51_0 {

namespace {

// The country format is compiled for each IBAN tested.
bool passtFormat(const char* format, const std::string& wert) {
  return passtGanz(RegexPattern(format), wert) && !iban::hatDeutscheNullkonto(wert);
}

}  // namespace

int32_t IBANVerifier::verify(const std::string& wert, const IDefdatenSteuernummer*) const {
  static const RegexPattern muster("([a-zA-Z]{2})[0-9]{2}[0-9a-zA-Z]{1,30}");
  RegexMatcher matcher(muster, wert);
  if (!matcher.matches()) return 601;
  const char* format = iban::ibanFormat(matcher.getGroup(1));
  if (format == nullptr) return 602;
  if (!passtFormat(format, wert)) return 603;
  return iban::hatGueltigePruefziffer(wert) ? 0 : 604;
}

int32_t IBANinternationalVerifier::verify(const std::string& wert, const IDefdatenSteuernummer*) const {
  static const RegexPattern muster("([A-Z]{2})[0-9]{2}[0-9a-zA-Z]{1,30}");
  RegexMatcher matcher(muster, wert);
  if (!matcher.matches()) return 2001;
  const char* format = iban::internationalesFormat(matcher.getGroup(1));
  if (format != nullptr && !passtFormat(format, wert)) return 2002;
  return iban::hatGueltigePruefziffer(wert) ? 0 : 2003;
}

}  // namespace dravelrules_51_0
