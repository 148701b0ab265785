/*
 * Checks a tax-office number in two stages: first its form, then whether the definition data of
 * the host know it. One shared instance serves all callers of getInstance and keeps no state
 * between calls.
 */
#include "runtime/checks/verifiers/BundesfinanzamtsnummerVerifier.h"

#include <algorithm>

#include "runtime/checks/IFeldtypVordefiniertFehlerIds.h"
#include "runtime/checks/verifiers/IDefdatenSteuernummer.h"
#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

const BundesfinanzamtsnummerVerifier& BundesfinanzamtsnummerVerifier::getInstance() {
  static const BundesfinanzamtsnummerVerifier verifier;
  return verifier;
}

std::int32_t BundesfinanzamtsnummerVerifier::verify(const std::string& wert,
                                                    const IDefdatenSteuernummer* definitionen) const {
  // Without definition data even a malformed text passes, since this return comes before the form
  // test.
  if (definitionen == nullptr) return IFeldtypVordefiniertFehlerIds::KEIN_FEHLER;
  // Four ASCII digits, tested without the regular-expression library.
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  // Must precede toLong, which then receives a value from 0 to 9999.
  if (wert.size() != 4 || !std::all_of(wert.begin(), wert.end(), isDigit))
    return IFeldtypVordefiniertFehlerIds::BUFANR_FORMAT;
  if (!definitionen->isGueltigeBundesfinanzamtsnummer(RtStringUtil::toLong(wert)))
    return IFeldtypVordefiniertFehlerIds::BUFANR_UNBEKANNT;
  return IFeldtypVordefiniertFehlerIds::KEIN_FEHLER;
}

}  // namespace dravelrules_51_0
