/*
 * Validates unit-value file numbers and converts them between internal and display form. The
 * leading digits, or the abbreviation after "@", select a state record, and its lengths, kind
 * digit and check method steer the remaining steps. convertToDisplay runs verify first and refuses
 * invalid numbers; convertFromDisplay tests the mask and the state but not the check digit, so its
 * result still needs verify. The operations share no mutable state.
 */
#include "runtime/checks/verifiers/EWAzVerifier.h"

#include <cctype>
#include <optional>
#include <stdexcept>

#include "runtime/checks/IFeldtypVordefiniertFehlerIds.h"
#include "runtime/checks/IFormaleFehlerConstants.h"
#include "runtime/values/RegexMatcher.h"
#include "runtime/checks/UtilFehlerLookup.h"
#include "runtime/checks/verifiers/EWAzLaender.h"
#include "runtime/checks/verifiers/IDefdatenSteuernummer.h"
#include "runtime/checks/verifiers/SteuernummerKonstanten.h"
#include "runtime/checks/verifiers/SteuernummerPruefung.h"
#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

namespace {

using Ids = IFeldtypVordefiniertFehlerIds;

constexpr const char* kFehlertext = "Sie haben ein ungültiges Aktenzeichen angegeben.";
constexpr const char* kTrennzeichen = " /.-";

// Missing definition data are a fault of the host, reported like the other
// host faults of the field checks: as a runtime error.
void pruefeDefinitionen(const IDefdatenSteuernummer* definitionen) {
  if (definitionen == nullptr) throw std::runtime_error("Der Parameter IDefdatenSteuernummer ist nullptr.");
}

// "5..." is North Rhine-Westphalia, "9..." Bavaria; the others use their
// first two digits.
std::optional<std::int32_t> landesnummer(const std::string& wert) {
  if (wert.empty()) return std::nullopt;
  if (wert[0] == '5') return 5;
  if (wert[0] == '9') return 9;
  // As strtol reads the first two characters: white space, a sign, then at least one digit.
  const std::string_view anfang = std::string_view(wert).substr(0, 2);
  // For blanks alone this is npos, which the size test below turns into nullopt.
  std::size_t i = anfang.find_first_not_of(" \t\n\v\f\r");
  if (i != std::string_view::npos && (anfang[i] == '+' || anfang[i] == '-')) ++i;
  if (i >= anfang.size() || !std::isdigit(static_cast<unsigned char>(anfang[i]))) return std::nullopt;
  return RtStringUtil::toLong(anfang);
}

std::int32_t gewichtetePruefung(const std::string& wert, const EWAzLand& land) {
  // The reduced number leaves out the kind digit; its last digit is the check digit.
  const std::string reduziert = wert.substr(0, 4) + wert.substr(5);
  const std::vector<int>& gewichte = ewazGewichte(land.pruefverfahren);
  const int pruefziffer = reduziert.back() - '0';
  int summe = 0;
  // Stops before the last digit, which is the check digit and must not enter the sum.
  for (std::size_t i = 0; i < gewichte.size() && i + 1 < reduziert.size(); ++i) {
    const int produkt = (reduziert[i] - '0') * gewichte[i];
    // Method 1 adds the cross sum of each product: digit 8 with weight 2 gives 16 and counts as 7.
    summe += land.pruefverfahren == 1 ? produkt / 10 + produkt % 10 : produkt;
  }
  // With a sum of 47, method 1 expects 3, the amount missing to 50, while the other methods expect
  // 7.
  const bool gueltig = land.pruefverfahren == 1 ? pruefziffer == (summe % 10 == 0 ? 0 : 10 - summe % 10)
                                                : summe % 10 == pruefziffer;
  return gueltig ? Ids::KEIN_FEHLER : Ids::EWAZ_PRUEFZIFFER;
}

}  // namespace

const EWAzVerifier& EWAzVerifier::getInstance() {
  static const EWAzVerifier verifier;
  return verifier;
}

std::int32_t EWAzVerifier::verify(const std::string& wert, const IDefdatenSteuernummer* definitionen) const {
  pruefeDefinitionen(definitionen);
  const std::optional<std::int32_t> nummer = landesnummer(wert);
  const EWAzLand* land = nummer ? findeEWAzLand(*nummer) : nullptr;
  if (land == nullptr) return Ids::EWAZ_FORMAT;

  // Fixes digits throughout and at least 13 of them, so the positions read below exist. The kind
  // digit is only narrowed to 0, 4 or 5 here; whether it fits the state is decided later.
  static const RegexPattern aktenzeichenMuster("([0-9]{2})([0-9]{2})([045])[0-9]{8,14}");
  RegexMatcher aktenzeichen(aktenzeichenMuster, wert);
  // laenge leaves out the kind digit, hence the added one.
  if (!aktenzeichen.matches() || wert.size() != land->laenge + 1) return Ids::EWAZ_FORMAT;
  if (land->nummer == 21) {
    const std::int32_t bezirk = RtStringUtil::toLong(wert.substr(5, 3));
    if (bezirk < 1 || bezirk > 898) return Ids::EWAZ_FORMAT;
  }
  if (land->nummer == 5 && wert[8] != '1' && wert[8] != '3') return Ids::EWAZ_FORMAT;

  const std::int32_t finanzamt = RtStringUtil::toLong(aktenzeichen.getGroup(1) + aktenzeichen.getGroup(2));
  const std::int32_t prefix = RtStringUtil::toLong(aktenzeichen.getGroup(1));
  // The host can add tax offices to the built-in ones but cannot exclude any of those.
  if (!ewazFinanzaemter(prefix).count(finanzamt) && !definitionen->isGueltigeEWAzFinanzamtsnummer(finanzamt))
    return Ids::EWAZ_FINANZAMT;
  // Tested after the tax office, so a number wrong in both respects reports EWAZ_FINANZAMT.
  if (aktenzeichen.getGroup(3)[0] != land->artZiffer) return Ids::EWAZ_ART;

  if (land->pruefverfahren == 3)
    return pruefeSteuernummer(wert, definitionen, steuernummerMuster(), true) == Ids::KEIN_FEHLER
               ? Ids::KEIN_FEHLER
               : Ids::EWAZ_PRUEFZIFFER;
  return gewichtetePruefung(wert, *land);
}

KonvertierungsErgebnis EWAzVerifier::convertFromDisplay(const std::string& wert,
                                                        const IDefdatenSteuernummer* definitionen) const {
  pruefeDefinitionen(definitionen);
  const std::size_t trenner = wert.find('@');
  // Catches a trailing "@" and also the empty text: npos + 1 wraps to 0, which equals its size.
  if (trenner + 1 == wert.size()) return {wert, kFehlertext};
  const std::string kuerzel = trenner == std::string::npos ? wert : wert.substr(trenner + 1);
  const EWAzLand* land = findeEWAzLand(kuerzel);
  // The null test has to come first, because the mask is read through land.
  if (land == nullptr || !definitionen->isGueltigesLaenderkuerzel(kuerzel) ||
      !RegexMatcher(land->anzeigeMuster, wert).matches())
    return {wert, kFehlertext};

  const std::string ziffern = RtStringUtil::replaceChars(wert.substr(0, trenner), kTrennzeichen, "");
  const std::string landText = std::to_string(land->nummer);
  // BY takes "9" from its number and "123" from the text, giving 9123.
  const std::string finanzamt =
      landText.substr(0, 4 - land->finanzamtStellen) + ziffern.substr(0, land->finanzamtStellen);
  // Matters where a two-digit state number meets three shown digits: for BB, 146 becomes 3146,
  // which does not start with 30 and is refused.
  if (finanzamt.compare(0, landText.size(), landText) != 0) return {wert, kFehlertext};
  // 123-456-7890-123-123-4@BY becomes 9123, kind digit 4, then 45678901231234.
  return {finanzamt + land->artZiffer + ziffern.substr(land->finanzamtStellen), {}};
}

KonvertierungsErgebnis EWAzVerifier::convertToDisplay(const std::string& wert,
                                                      const IDefdatenSteuernummer* definitionen) const {
  pruefeDefinitionen(definitionen);
  const std::string fehler = UtilFehlerLookup().getFehlertext(
      IFormaleFehlerConstants::UNGUELTIGES_EINHEITSWERT_AKTENZEICHEN, verify(wert, definitionen));
  if (!fehler.empty()) return {wert, "Konvertiere nur gültige Aktenzeichen. " + fehler};
  // verify made the same two lookups and accepted the number, so both yield a value.
  const EWAzLand& land = *findeEWAzLand(*landesnummer(wert));
  // Drops the leading office digits that the state implies and the kind digit. No separators are
  // inserted: 9123445678901231234 becomes 12345678901231234@BY.
  return {wert.substr(4 - land.finanzamtStellen, land.finanzamtStellen) + wert.substr(5) + "@" + land.kuerzel, {}};
}

}  // namespace dravelrules_51_0
