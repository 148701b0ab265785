/*
 * Checks and converts the value of a field by handing it to the verifier found under the type
 * name. konvertiert decides for convert and checkWithConversion alike whether the verifier's
 * conversion runs. In checkWithConversion the converted value, not the entered one, is what gets
 * verified.
 */
#include "runtime/checks/verifiers/VordefinierterFeldtyp.h"

#include <stdexcept>
#include <utility>

#include "runtime/checks/verifiers/FeldtypVordefiniert.h"

namespace dravelrules_51_0 {

VordefinierterFeldtyp::VordefinierterFeldtyp(std::string typName) : typName_(std::move(typName)) {}

std::string VordefinierterFeldtyp::getErrorKey(int32_t fehlerId) const {
  // Answered before the type is looked up, so this id has its key even under an unknown type name.
  if (fehlerId == 705) return "testIDNummer";
  const char* key = getFeldtypFehlerKey(typName_);
  if (key == nullptr) throw std::runtime_error("FeldtypName nicht unterstuetzt!");
  return key;
}

PruefErgebnis VordefinierterFeldtyp::verify(const std::string& wert, const IDefdatenSteuernummer* definitionen) const {
  return PruefErgebnis::ausFehlerId(getFeldtypVordefiniert(typName_).verify(wert, definitionen));
}

bool VordefinierterFeldtyp::konvertiert(bool konvertiereSteuernummer) const {
  return konvertiereSteuernummer &&
         (typName_ == FeldtypNamen::STEUERNUMMER || typName_ == FeldtypNamen::BUNDESSTEUERNUMMER ||
          typName_ == FeldtypNamen::EINHEITSWERT_AKTENZEICHEN);
}

KonvertierungsErgebnis VordefinierterFeldtyp::convert(const std::string& wert, bool konvertiereSteuernummer,
                                                      KonvertierungsRichtung richtung,
                                                      const IDefdatenSteuernummer* definitionen) const {
  // Tested before the option, so an empty value is an error even for a type that does not convert.
  if (wert.empty()) return {{}, "Wert mit der Laenge 0 wird nicht konvertiert."};
  // Returns before the verifier lookup, so an unknown type name does not fail here.
  if (!konvertiert(konvertiereSteuernummer)) return {wert, {}};
  const IFeldtypVordefiniert& verifier = getFeldtypVordefiniert(typName_);
  return richtung == KonvertierungsRichtung::ZurAnzeige ? verifier.convertToDisplay(wert, definitionen)
                                                        : verifier.convertFromDisplay(wert, definitionen);
}

PruefErgebnis VordefinierterFeldtyp::checkWithConversion(const std::string& wert, bool konvertiereSteuernummer,
                                                         const IDefdatenSteuernummer* definitionen,
                                                         const FormalfehlerMeldung& melde) const {
  const IFeldtypVordefiniert& verifier = getFeldtypVordefiniert(typName_);
  if (!konvertiert(konvertiereSteuernummer)) return PruefErgebnis::ausFehlerId(verifier.verify(wert, definitionen));
  const KonvertierungsErgebnis intern = verifier.convertFromDisplay(wert, definitionen);
  // Id 0 selects the key of the type itself, as only 705 has a key of its own. The number melde
  // answers goes into the result.
  if (!intern.isFehlerfrei()) return PruefErgebnis::ausMeldung(melde(getErrorKey(0), intern.fehlertext));
  return PruefErgebnis::ausFehlerId(verifier.verify(intern.wert, definitionen));
}

}  // namespace dravelrules_51_0
