/*
 * Runs the shared tax-number check with a pattern limited to numbers starting with 91160, using
 * one stateless instance.
 */
#include "runtime/checks/verifiers/BundessteuernummerVerifier.h"

#include "runtime/checks/IFeldtypVordefiniertFehlerIds.h"
#include "runtime/checks/verifiers/SteuernummerPruefung.h"

namespace dravelrules_51_0 {

const BundessteuernummerVerifier& BundessteuernummerVerifier::getInstance() {
  static const BundessteuernummerVerifier verifier;
  return verifier;
}

std::int32_t BundessteuernummerVerifier::verify(const std::string& wert,
                                                const IDefdatenSteuernummer* definitionen) const {
  static const RegexPattern bundesMuster("91160[0-9]{8}");
  // Whatever error the shared check reports is folded into a single code, so callers cannot tell a
  // wrong form from another failure.
  return pruefeSteuernummer(wert, definitionen, bundesMuster, true) == IFeldtypVordefiniertFehlerIds::KEIN_FEHLER
             ? IFeldtypVordefiniertFehlerIds::KEIN_FEHLER
             : IFeldtypVordefiniertFehlerIds::BUNDESSTEUERNUMMER_UNGUELTIG;
}

}  // namespace dravelrules_51_0
