/*
 * Finds the pattern for a country code in two sorted tables and does the check-digit arithmetic on
 * the IBAN text. The national lookup reads the first table only; the international one tries its
 * own exceptions, then the first table, then the second. The patterns are only handed out here,
 * and matching them is up to the caller. Apart from the constant tables there is no shared state.
 */
#include "runtime/checks/verifiers/IbanFormate.h"

#include <algorithm>
#include <iterator>


namespace dravelrules_51_0::iban {

namespace {

struct Format {
  // Search key, in upper case; suche compares it exactly.
  std::string_view code;
  // Covers the whole IBAN including country letters and check digits. It points to a string
  // literal, so the pointer a lookup returns stays valid for the whole run.
  const char* muster;
};

// Both tables in ascending order of the code.
constexpr Format kIbanFormate[] = {
    {"AD", "AD[0-9]{2}[0-9]{4}[0-9]{4}[a-zA-Z0-9]{12}"},
    {"AT", "AT[0-9]{2}[0-9]{5}[0-9]{11}"},
    {"BE", "BE[0-9]{2}[0-9]{3}[0-9]{7}[0-9]{2}"},
    {"BG", "BG[0-9]{2}[A-Z]{4}[0-9]{4}[0-9]{2}[a-zA-Z0-9]{8}"},
    {"CH", "CH[0-9]{2}[0-9]{5}[a-zA-Z0-9]{12}"},
    {"CY", "CY[0-9]{2}[0-9]{3}[0-9]{5}[a-zA-Z0-9]{16}"},
    {"CZ", "CZ[0-9]{2}[0-9]{4}[0-9]{6}[0-9]{10}"},
    {"DE", "DE[0-9]{2}[0-9]{8}[0-9]{10}"},
    {"DK", "DK[0-9]{2}[0-9]{4}[0-9]{9}[0-9]{1}"},
    {"EE", "EE[0-9]{2}[0-9]{2}[0-9]{2}[0-9]{11}[0-9]{1}"},
    {"ES", "ES[0-9]{2}[0-9]{4}[0-9]{4}[0-9]{1}[0-9]{1}[0-9]{10}"},
    {"FI", "FI[0-9]{2}[0-9]{6}[0-9]{7}[0-9]{1}"},
    {"FR", "FR[0-9]{2}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{11}[0-9]{2}"},
    {"GB", "GB[0-9]{2}[A-Z]{4}[0-9]{6}[0-9]{8}"},
    {"GI", "GI[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{15}"},
    {"GR", "GR[0-9]{2}[0-9]{3}[0-9]{4}[a-zA-Z0-9]{16}"},
    {"HR", "HR[0-9]{2}[0-9]{7}[0-9]{10}"},
    {"HU", "HU[0-9]{2}[0-9]{3}[0-9]{4}[0-9]{1}[0-9]{15}[0-9]{1}"},
    {"IE", "IE[0-9]{2}[A-Z]{4}[0-9]{6}[0-9]{8}"},
    {"IS", "IS[0-9]{2}[0-9]{4}[0-9]{2}[0-9]{6}[0-9]{10}"},
    {"IT", "IT[0-9]{2}[A-Z]{1}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{12}"},
    {"LI", "LI[0-9]{2}[0-9]{5}[a-zA-Z0-9]{12}"},
    {"LT", "LT[0-9]{2}[0-9]{5}[0-9]{11}"},
    {"LU", "LU[0-9]{2}[0-9]{3}[a-zA-Z0-9]{13}"},
    {"LV", "LV[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{13}"},
    {"MC", "MC[0-9]{2}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{11}[0-9]{2}"},
    {"MT", "MT[0-9]{2}[A-Z]{4}[0-9]{5}[a-zA-Z0-9]{18}"},
    {"NL", "NL[0-9]{2}[A-Z]{4}[0-9]{10}"},
    {"NO", "NO[0-9]{2}[0-9]{4}[0-9]{6}[0-9]{1}"},
    {"PL", "PL[0-9]{2}[0-9]{8}[0-9]{16}"},
    {"PT", "PT[0-9]{2}[0-9]{4}[0-9]{4}[0-9]{11}[0-9]{2}"},
    {"RO", "RO[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{16}"},
    {"SE", "SE[0-9]{2}[0-9]{3}[0-9]{16}[0-9]{1}"},
    {"SI", "SI[0-9]{2}[0-9]{5}[0-9]{8}[0-9]{2}"},
    {"SK", "SK[0-9]{2}[0-9]{4}[0-9]{6}[0-9]{10}"},
    {"SM", "SM[0-9]{2}[A-Z]{1}[0-9]{5}[0-9]{5}[a-zA-Z0-9]{12}"},
    {"VA", "VA[0-9]{2}[0-9]{3}[0-9]{15}"},
};

// The second international table; the first is the IBAN table above without
// AD and VA and with its own FI row.
constexpr Format kWeitereFormate[] = {
    {"AD", "AD[0-9]{2}[0-9]{4}[0-9]{4}[a-zA-Z0-9]{12}"},
    {"AE", "AE[0-9]{2}[0-9]{3}[0-9]{16}"},
    {"AL", "AL[0-9]{2}[0-9]{8}[a-zA-Z0-9]{16}"},
    {"AZ", "AZ[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{20}"},
    {"BA", "BA[0-9]{2}[0-9]{3}[0-9]{3}[0-9]{8}[0-9]{2}"},
    {"BH", "BH[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{14}"},
    {"BR", "BR[0-9]{2}[0-9]{8}[0-9]{5}[0-9]{10}[A-Z]{1}[a-zA-Z0-9]{1}"},
    {"BY", "BY[0-9]{2}[a-zA-Z0-9]{4}[0-9]{4}[a-zA-Z0-9]{16}"},
    {"CR", "CR[0-9]{2}[0-9]{4}[0-9]{14}"},
    {"DO", "DO[0-9]{2}[a-zA-Z0-9]{4}[0-9]{20}"},
    {"FO", "FO[0-9]{2}[0-9]{4}[0-9]{9}[0-9]{1}"},
    {"GE", "GE[0-9]{2}[A-Z]{2}[0-9]{16}"},
    {"GL", "GL[0-9]{2}[0-9]{4}[0-9]{9}[0-9]{1}"},
    {"GT", "GT[0-9]{2}[a-zA-Z0-9]{4}[a-zA-Z0-9]{20}"},
    {"IL", "IL[0-9]{2}[0-9]{3}[0-9]{3}[0-9]{13}"},
    {"IQ", "IQ[0-9]{2}[A-Z]{4}[0-9]{3}[0-9]{12}"},
    {"JO", "JO[0-9]{2}[A-Z]{4}[0-9]{4}[a-zA-Z0-9]{18}"},
    {"KW", "KW[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{22}"},
    {"KZ", "KZ[0-9]{2}[0-9]{3}[a-zA-Z0-9]{13}"},
    {"LB", "LB[0-9]{2}[0-9]{4}[a-zA-Z0-9]{20}"},
    {"LC", "LC[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{24}"},
    {"MD", "MD[0-9]{2}[a-zA-Z0-9]{2}[a-zA-Z0-9]{18}"},
    {"ME", "ME[0-9]{2}[0-9]{3}[0-9]{13}[0-9]{2}"},
    {"MK", "MK[0-9]{2}[0-9]{3}[a-zA-Z0-9]{10}[0-9]{2}"},
    {"MR", "MR[0-9]{2}[0-9]{5}[0-9]{5}[0-9]{11}[0-9]{2}"},
    {"MU", "MU[0-9]{2}[A-Z]{4}[0-9]{2}[0-9]{2}[0-9]{12}[0-9]{3}[A-Z]{3}"},
    {"PK", "PK[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{16}"},
    {"PS", "PS[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{21}"},
    {"QA", "QA[0-9]{2}[A-Z]{4}[a-zA-Z0-9]{21}"},
    {"RS", "RS[0-9]{2}[0-9]{3}[0-9]{13}[0-9]{2}"},
    {"SA", "SA[0-9]{2}[0-9]{2}[a-zA-Z0-9]{18}"},
    {"SC", "SC[0-9]{2}[A-Z]{4}[0-9]{2}[0-9]{2}[0-9]{16}[A-Z]{3}"},
    {"ST", "ST[0-9]{2}[0-9]{4}[0-9]{4}[0-9]{11}[0-9]{2}"},
    {"SV", "SV[0-9]{2}[A-Z]{4}[0-9]{20}"},
    {"TL", "TL[0-9]{2}[0-9]{3}[0-9]{14}[0-9]{2}"},
    {"TN", "TN[0-9]{2}[0-9]{2}[0-9]{3}[0-9]{13}[0-9]{2}"},
    {"TR", "TR[0-9]{2}[0-9]{5}[0-9]{1}[a-zA-Z0-9]{16}"},
    {"UA", "UA[0-9]{2}[0-9]{6}[a-zA-Z0-9]{19}"},
    {"VG", "VG[0-9]{2}[A-Z]{4}[0-9]{16}"},
    {"XK", "XK[0-9]{2}[0-9]{4}[0-9]{10}[0-9]{2}"},
};

// Binary search, so a row inserted out of order can make its own code or others impossible to
// find. Taking the array by reference lets one template serve both tables without passing a
// length.
template <std::size_t N>
const char* suche(const Format (&tabelle)[N], std::string_view code) {
  const auto it = std::lower_bound(std::begin(tabelle), std::end(tabelle), code,
                                   [](const Format& f, std::string_view c) { return f.code < c; });
  // lower_bound stops at the first row not below the code, which for an absent code is its
  // successor: in the first table "AC" lands on "AD" and "ZZ" on the end. Hence the test for
  // equality, and the end test before the dereference.
  return it != std::end(tabelle) && it->code == code ? it->muster : nullptr;
}

}  // namespace

const char* ibanFormat(std::string_view laendercode) { return suche(kIbanFormate, laendercode); }

const char* internationalesFormat(std::string_view laendercode) {
  // Accepts the same strings as the FI row of the first table, fourteen digits after the check
  // digits, only grouped differently.
  if (laendercode == "FI") return "FI[0-9]{2}[0-9]{3}[0-9]{11}";
  // AD and VA skip the first table. AD is then found in the second one, while VA has no row there
  // and yields null, so IBANinternationalVerifier judges it by its check digits alone.
  if (laendercode != "AD" && laendercode != "VA") {
    if (const char* muster = ibanFormat(laendercode)) return muster;
  }
  return suche(kWeitereFormate, laendercode);
}

// The remainder modulo 97 of the digits the text stands for (a letter as its
// two digits 10 ... 35), taken digit by digit as they are read.
bool hatGueltigePruefziffer(std::string_view iban) {
  // substr(4) below would throw std::out_of_range for a shorter text.
  if (iban.size() < 4) return false;
  int rest = 0;
  // The remainder never exceeds 96, so the intermediate value is at most 10 * 96 + 9 = 969 and an
  // int suffices for an IBAN of any length.
  const auto weiter = [&rest](int ziffer) { rest = (10 * rest + ziffer) % 97; };
  const auto anfuegen = [&weiter](std::string_view teil) {
    for (char c : teil) {
      if (c >= '0' && c <= '9') {
        weiter(c - '0');
      } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        // Both cases of a letter count alike: "G" and "g" give 16, fed in as 1 and then 6.
        const int wert = (c >= 'a' ? c - 'a' : c - 'A') + 10;
        weiter(wert / 10);
        weiter(wert % 10);
      } else {
        return false;
      }
    }
    return true;
  };
  // The first four characters are read last, and both calls continue the same remainder, so their
  // order matters. "AA481" is read as 1, 10, 10, 4, 8, that is 1101048 = 97 * 11351 + 1, and
  // passes.
  return anfuegen(iban.substr(4)) && anfuegen(iban.substr(0, 4)) && rest == 1;
}

bool hatDeutscheNullkonto(const std::string& iban) {
  // The account number is the last ten of the 22 characters, after "DE", two check digits and
  // eight bank digits. The size test must precede the second compare, which throws when position
  // 12 lies beyond the end.
  return iban.compare(0, 2, "DE") == 0 && iban.size() >= 22 && iban.compare(12, 10, "0000000000") == 0;
}

}  // namespace dravelrules_51_0::iban
