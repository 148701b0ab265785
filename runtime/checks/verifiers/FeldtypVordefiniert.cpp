#include "runtime/checks/verifiers/FeldtypVordefiniert.h"

#include <stdexcept>

#include "runtime/checks/verifiers/BICVerifier.h"
#include "runtime/checks/verifiers/DatumVerifier.h"
#include "runtime/checks/verifiers/EMailVerifier.h"
#include "runtime/checks/verifiers/IBANVerifier.h"
#include "runtime/checks/verifiers/LaenderkuerzelVerifier.h"
#include "runtime/checks/verifiers/UStIdNrVerifier.h"

namespace dravelrules_51_0 {

namespace {

template <class Verifier>
const IFeldtypVordefiniert& einzelstueck() {
  static const Verifier verifier;
  return verifier;
}

struct Feldtyp {
  std::string_view name;
  const char* fehlerKey;
  const IFeldtypVordefiniert& (*verifier)();  // null: not built in yet
};

namespace N = FeldtypNamen;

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
    {N::STEUERNUMMER, "ungueltigeSteuernummer", nullptr},
    {N::BUNDESSTEUERNUMMER, "ungueltigeBundessteuernummer", nullptr},
    {N::BUNDESFINANZAMTSNUMMER, "ungueltigeBundesfinanzamtsnummer", nullptr},
    {N::EINHEITSWERT_AKTENZEICHEN, "ungueltigesEinheitswertAktenzeichen", nullptr},
    {N::ID_NR, "ungueltigeIDNummer", nullptr},
    {N::WIRTSCHAFTS_ID_NR, "ungueltigeWirtschaftsIdentifikationsnummer", nullptr},
    {N::WIRTSCHAFTS_ID_NR_U, "ungueltigeWirtschaftsIdentifikationsnummerU", nullptr},
    {N::STRAF_AKTENZEICHEN, "ungueltigesStrafAktenzeichen", nullptr},
};

const Feldtyp* finde(std::string_view typName) {
  for (const Feldtyp& typ : kFeldtypen)
    if (typ.name == typName) return &typ;
  return nullptr;
}

}  // namespace

const IFeldtypVordefiniert& getFeldtypVordefiniert(std::string_view typName) {
  const Feldtyp* typ = finde(typName);
  if (typ == nullptr) throw std::runtime_error("Ungueltiger Vordefinierter Typ");
  if (typ->verifier == nullptr)
    throw std::runtime_error("Der vordefinierte Feldtyp '" + std::string(typName) + "' wird noch nicht unterstuetzt.");
  return typ->verifier();
}

const char* getFeldtypFehlerKey(std::string_view typName) {
  const Feldtyp* typ = finde(typName);
  return typ == nullptr ? nullptr : typ->fehlerKey;
}

}  // namespace dravelrules_51_0
