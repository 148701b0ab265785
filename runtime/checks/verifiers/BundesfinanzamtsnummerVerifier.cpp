#include "runtime/checks/verifiers/BundesfinanzamtsnummerVerifier.h"

#include "runtime/checks/IFeldtypVordefiniertFehlerIds.h"
#include "runtime/values/RegexMatcher.h"
#include "runtime/checks/verifiers/IDefdatenSteuernummer.h"
#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

const BundesfinanzamtsnummerVerifier& BundesfinanzamtsnummerVerifier::getInstance() {
  static const BundesfinanzamtsnummerVerifier verifier;
  return verifier;
}

std::int32_t BundesfinanzamtsnummerVerifier::verify(const std::string& wert,
                                                    const IDefdatenSteuernummer* definitionen) const {
  if (definitionen == nullptr) return IFeldtypVordefiniertFehlerIds::KEIN_FEHLER;
  static const RegexPattern finanzamtMuster("[0-9]{4}");
  if (!RegexMatcher(finanzamtMuster, wert).matches()) return IFeldtypVordefiniertFehlerIds::BUFANR_FORMAT;
  if (!definitionen->isGueltigeBundesfinanzamtsnummer(RtStringUtil::toLong(wert)))
    return IFeldtypVordefiniertFehlerIds::BUFANR_UNBEKANNT;
  return IFeldtypVordefiniertFehlerIds::KEIN_FEHLER;
}

}  // namespace dravelrules_51_0
