#pragma once

#include <string>
#include <string_view>

// Country formats of IBANs and the ISO 13616 check.
namespace dravelrules_51_0::iban {

// Format pattern of the IBAN table for the country code, or null.
const char* ibanFormat(std::string_view laendercode);

// Format pattern of the wider international tables, or null.
const char* internationalesFormat(std::string_view laendercode);

// ISO 7064 MOD 97-10 over the rearranged IBAN; false for any character other
// than an ASCII letter or digit.
bool hatGueltigePruefziffer(std::string_view iban);

// German IBANs with an account number of ten zeros are refused.
bool hatDeutscheNullkonto(const std::string& iban);

}  // namespace dravelrules_51_0::iban
