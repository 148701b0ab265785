/*
 * Matches a BIC against its shape of 8 or 11 characters, then looks up the two country letters in
 * a fixed list. The shape is tested first, so a malformed text never reaches the country lookup.
 */
#include "runtime/checks/verifiers/BICVerifier.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "runtime/checks/IFeldtypVordefiniertFehlerIds.h"
#include "runtime/values/RegexMatcher.h"

namespace dravelrules_51_0 {

namespace {

// Ascending byte order, searched by bisection.
constexpr std::string_view kBicLaender[] = {
    "AD", "AT", "BE", "BG", "BL", "CH", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR", "GB",
    "GF", "GI", "GP", "GR", "HR", "HU", "IE", "IS", "IT", "LI", "LT", "LU", "LV", "MC", "MF",
    "MQ", "MT", "NL", "NO", "PL", "PM", "PT", "RE", "RO", "SE", "SI", "SK", "SM", "VA", "YT"};

}  // namespace

int32_t BICVerifier::verify(const std::string& wert, const IDefdatenSteuernummer*) const {
  static const RegexPattern muster("[a-zA-Z]{4}([a-zA-Z]{2})[0-9a-zA-Z]{2}([0-9a-zA-Z]{3})?");
  RegexMatcher matcher(muster, wert);
  if (!matcher.matches()) return IFeldtypVordefiniertFehlerIds::BIC_FORMAT;
  const std::string land = matcher.getGroup(1);
  // The pattern admits small letters but the list holds capitals, so a country written "de" yields
  // BIC_LAENDERCODE rather than BIC_FORMAT.
  return std::binary_search(std::begin(kBicLaender), std::end(kBicLaender), std::string_view(land)) ? 0 : IFeldtypVordefiniertFehlerIds::BIC_LAENDERCODE;
}

}  // namespace dravelrules_51_0
