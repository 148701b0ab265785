/*
 * Resolves the name of a predefined field type to its verifier and to the key of its error text.
 * Both public functions search the same constant table, so one row per type keeps name, key and
 * verifier together. They differ on an unknown name: getFeldtypVordefiniert throws, while
 * getFeldtypFehlerKey returns null.
 */
#include "runtime/checks/verifiers/FeldtypVordefiniert.h"

#include <stdexcept>

#include "runtime/checks/verifiers/BICVerifier.h"
#include "runtime/checks/verifiers/BundesfinanzamtsnummerVerifier.h"
#include "runtime/checks/verifiers/BundessteuernummerVerifier.h"
#include "runtime/checks/verifiers/DatumVerifier.h"
#include "runtime/checks/verifiers/EMailVerifier.h"
#include "runtime/checks/verifiers/EWAzVerifier.h"
#include "runtime/checks/verifiers/IBANVerifier.h"
#include "runtime/checks/verifiers/IdNrVerifier.h"
#include "runtime/checks/verifiers/LaenderkuerzelVerifier.h"
#include "runtime/checks/verifiers/SteuernummerVerifier.h"
#include "runtime/checks/verifiers/StrafAzVerifier.h"
#include "runtime/checks/verifiers/UStIdNrVerifier.h"
#include "runtime/checks/verifiers/WIdNrVerifier.h"

namespace dravelrules_51_0 {

namespace {

// Each verifier class gets its own instantiation and with it one shared object, constructed on the
// first call. It suits verifiers without a getInstance.
template <class Verifier>
const IFeldtypVordefiniert& einzelstueck() {
  static const Verifier verifier;
  return verifier;
}

// Verifiers that keep their own process-wide instance.
template <class Verifier>
const IFeldtypVordefiniert& instanz() {
  // Returning the base reference gives this template the same signature as einzelstueck, so both
  // fit the function pointer in the table.
  return Verifier::getInstance();
}

struct Feldtyp {
  std::string_view name;
  const char* fehlerKey;
  // A function rather than an object: building the table constructs no verifier, and a type that
  // is never requested costs nothing.
  const IFeldtypVordefiniert& (*verifier)();
};

namespace N = FeldtypNamen;

// The order of the rows has no effect on lookups as long as names are unique; with a duplicate,
// the earlier row would win.
const Feldtyp kFeldtypen[] = {
    {N::DATUM_MMJJ, "ungueltigesDatumMMJJ", &einzelstueck<DatumMMJJVerifier>},
    {N::DATUM_TTMMJJ, "ungueltigesDatumTTMMJJ", &einzelstueck<DatumTTMMJJVerifier>},
    {N::BIC, "ungueltigeBIC", &einzelstueck<BICVerifier>},
    {N::IBAN, "ungueltigeIBAN", &einzelstueck<IBANVerifier>},
    {N::IBAN_INTERNATIONAL, "ungueltigeIBANinternational", &einzelstueck<IBANinternationalVerifier>},
    {N::UST_ID_NR, "ungueltigeUStIDNr", &einzelstueck<UStIdNrVerifier>},
    {N::DEUTSCHE_UST_ID_NR, "ungueltigeDeutscheUStIDNr", &einzelstueck<DeutscheUStIdNrVerifier>},
    {N::EMAIL, "ungueltigeEmail", &einzelstueck<EMailVerifier>},
    {N::LAENDERKUERZEL, "ungueltigesLaenderkuerzel", &einzelstueck<LaenderkuerzelVerifier>},
    {N::STEUERNUMMER, "ungueltigeSteuernummer", &instanz<SteuernummerVerifier>},
    {N::BUNDESSTEUERNUMMER, "ungueltigeBundessteuernummer", &instanz<BundessteuernummerVerifier>},
    {N::BUNDESFINANZAMTSNUMMER, "ungueltigeBundesfinanzamtsnummer", &instanz<BundesfinanzamtsnummerVerifier>},
    {N::EINHEITSWERT_AKTENZEICHEN, "ungueltigesEinheitswertAktenzeichen", &instanz<EWAzVerifier>},
    {N::ID_NR, "ungueltigeIDNummer", &instanz<IdNrVerifier>},
    {N::WIRTSCHAFTS_ID_NR, "ungueltigeWirtschaftsIdentifikationsnummer", &instanz<WIdNrVerifier>},
    {N::WIRTSCHAFTS_ID_NR_U, "ungueltigeWirtschaftsIdentifikationsnummerU", &instanz<WIdNrUVerifier>},
    {N::STRAF_AKTENZEICHEN, "ungueltigesStrafAktenzeichen", &instanz<StrafAzVerifier>},
};

// Compares the full name exactly, including case. The pointer refers into the constant table and
// stays valid.
const Feldtyp* finde(std::string_view typName) {
  for (const Feldtyp& typ : kFeldtypen)
    if (typ.name == typName) return &typ;
  return nullptr;
}

}  // namespace

const IFeldtypVordefiniert& getFeldtypVordefiniert(std::string_view typName) {
  const Feldtyp* typ = finde(typName);
  if (typ == nullptr) throw std::runtime_error("Ungueltiger Vordefinierter Typ");
  // This call creates an einzelstueck verifier on first request; later requests return the same
  // object.
  return typ->verifier();
}

// Callers must test for null before using the key as text.
const char* getFeldtypFehlerKey(std::string_view typName) {
  const Feldtyp* typ = finde(typName);
  return typ == nullptr ? nullptr : typ->fehlerKey;
}

}  // namespace dravelrules_51_0
