#include "runtime/checks/verifiers/UStIdNrVerifier.h"

#include "runtime/checks/IFeldtypVordefiniertFehlerIds.h"
#include "runtime/checks/ustidnr/UstIdNrValidatorRegistry.h"
#include "runtime/checks/verifiers/MusterVergleich.h"

namespace dravelrules_51_0 {

using Ids = IFeldtypVordefiniertFehlerIds;

int32_t UStIdNrVerifier::verify(const std::string& wert, const IDefdatenSteuernummer*) const {
  static const RegexPattern form("[A-Z]{2}[a-zA-Z0-9\\+\\*]*");
  static const RegexPattern ohneSonderzeichen("[A-Z]{2}[a-zA-Z0-9]*");
  if (!passtGanz(form, wert)) return Ids::USTIDNR_AUFBAU;
  const std::string prefix = wert.substr(0, 2);
  const std::string rest = wert.substr(2);
  if (prefix == "DE") {
    if (rest.size() != 9) return Ids::USTIDNR_DE_LAENGE;
  } else if (rest.size() < 5) {
    return Ids::USTIDNR_ZU_KURZ;
  } else if (rest.size() > 12) {
    return Ids::USTIDNR_ZU_LANG;
  }
  const IUstIdNrValidator* validator = UstIdNrValidatorRegistry::getInstance().getValidator(prefix);
  if (prefix != "NL" && !passtGanz(ohneSonderzeichen, wert)) return Ids::USTIDNR_UNGUELTIG;  // "+" and "*" occur in Dutch numbers only
  if (validator == nullptr || !validator->isValid(rest)) return Ids::USTIDNR_UNGUELTIG;
  return 0;
}

int32_t DeutscheUStIdNrVerifier::verify(const std::string& wert, const IDefdatenSteuernummer*) const {
  static const RegexPattern form("[1-9]{1}[0-9]{8}");
  if (wert.size() != 9) return Ids::DEUTSCHE_USTIDNR_LAENGE;
  if (!passtGanz(form, wert)) return Ids::DEUTSCHE_USTIDNR_ERSTE_ZIFFER;
  const IUstIdNrValidator* validator = UstIdNrValidatorRegistry::getInstance().getValidator("DE");
  return validator != nullptr && validator->isValid(wert) ? 0 : Ids::DEUTSCHE_USTIDNR_UNGUELTIG;
}

}  // namespace dravelrules_51_0
