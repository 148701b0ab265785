/*
 * Checks two forms of an identification number, each by its pattern and then by the registry's
 * German validator on the nine digits after "DE". The suffix of the longer form is judged by the
 * pattern alone.
 */
#include "runtime/checks/verifiers/WIdNrVerifier.h"

#include <string_view>

#include "runtime/checks/IFeldtypVordefiniertFehlerIds.h"
#include "runtime/values/RegexMatcher.h"
#include "runtime/checks/ustidnr/UstIdNrValidatorRegistry.h"

namespace dravelrules_51_0 {

namespace {

// The nine digits after "DE" at the start of a value that matched its pattern.
bool deutscheNummerGueltig(const std::string& wert) {
  // The pattern must have matched before, since it guarantees the eleven characters read here. The
  // view leaves out a suffix: "DE123456789-00001" passes on "123456789".
  return UstIdNrValidatorRegistry::getInstance().getDeutschlandValidator().isValid(std::string_view(wert).substr(2, 9));
}

}  // namespace

const WIdNrVerifier& WIdNrVerifier::getInstance() {
  static const WIdNrVerifier verifier;
  return verifier;
}

std::int32_t WIdNrVerifier::verify(const std::string& wert, const IDefdatenSteuernummer*) const {
  static const RegexPattern muster("DE[0-9]{9}");
  if (!RegexMatcher(muster, wert).matches()) return IFeldtypVordefiniertFehlerIds::WIDNR_MUSTER;
  return deutscheNummerGueltig(wert) ? 0 : IFeldtypVordefiniertFehlerIds::WIDNR_UNGUELTIG;
}

const WIdNrUVerifier& WIdNrUVerifier::getInstance() {
  static const WIdNrUVerifier verifier;
  return verifier;
}

std::int32_t WIdNrUVerifier::verify(const std::string& wert, const IDefdatenSteuernummer*) const {
  // Each alternative fixes the number of leading zeros, so five digits are required and only 00000
  // is left out: 00042 fits the second, 70000 the last.
  static const RegexPattern muster(
      "(DE[0-9]{9})-(0000[1-9]|000[1-9][0-9]|00[1-9][0-9]{2}|0[1-9][0-9]{3}|[1-9][0-9]{4})");
  if (!RegexMatcher(muster, wert).matches()) return IFeldtypVordefiniertFehlerIds::WIDNRU_MUSTER;
  return deutscheNummerGueltig(wert) ? 0 : IFeldtypVordefiniertFehlerIds::WIDNRU_UNGUELTIG;
}

}  // namespace dravelrules_51_0
