#pragma once

#include <string>
#include <string_view>

#include "runtime/checks/verifiers/IFeldtypVordefiniert.h"

namespace dravelrules_51_0 {

// The names of the predefined field types, exactly as the field formats name them.
namespace FeldtypNamen {
inline constexpr std::string_view DATUM_MMJJ = "DATUM_MMJJ";
inline constexpr std::string_view DATUM_TTMMJJ = "DATUM_TTMMJJ";
inline constexpr std::string_view BIC = "BIC";
inline constexpr std::string_view IBAN = "IBAN";
inline constexpr std::string_view IBAN_INTERNATIONAL = "IBANinternational";
inline constexpr std::string_view UST_ID_NR = "UStIdNr";
inline constexpr std::string_view DEUTSCHE_UST_ID_NR = "deutscheUStIdNr";
inline constexpr std::string_view EMAIL = "EMail";
inline constexpr std::string_view LAENDERKUERZEL = "Laenderkuerzel";
inline constexpr std::string_view STEUERNUMMER = "Steuernummer";
inline constexpr std::string_view BUNDESSTEUERNUMMER = "Bundessteuernummer";
inline constexpr std::string_view BUNDESFINANZAMTSNUMMER = "Bundesfinanzamtsnummer";
inline constexpr std::string_view EINHEITSWERT_AKTENZEICHEN = "EinheitswertAktenzeichen";
inline constexpr std::string_view ID_NR = "IDNr";
inline constexpr std::string_view WIRTSCHAFTS_ID_NR = "WirtschaftsIdentifikationsnummer";
inline constexpr std::string_view WIRTSCHAFTS_ID_NR_U = "WirtschaftsIdentifikationsnummerU";
inline constexpr std::string_view STRAF_AKTENZEICHEN = "StrafAktenzeichen";
}  // namespace FeldtypNamen

// The verifier singleton of a type name (case-sensitive). An unknown name
// throws std::runtime_error "Ungueltiger Vordefinierter Typ"; a known type
// whose verifier is not built in yet throws a std::runtime_error saying so.
const IFeldtypVordefiniert& getFeldtypVordefiniert(std::string_view typName);

// The catalogue error key of a type name, or null for an unknown name.
const char* getFeldtypFehlerKey(std::string_view typName);

}  // namespace dravelrules_51_0
