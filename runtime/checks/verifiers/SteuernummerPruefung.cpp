/*
 * Checks a tax number step by step and returns the id of the first failure: form, tax office,
 * district, negative patterns, check digit. Each step supplies the next: the state prefix selects
 * the host's layout, the layout gives the width of the district, and prefix, office and district
 * together select the check-digit method. Without definition data nothing is checked and the value
 * passes.
 */
#include "runtime/checks/verifiers/SteuernummerPruefung.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "runtime/checks/IFeldtypVordefiniertFehlerIds.h"
#include "runtime/values/RegexMatcher.h"
#include "runtime/values/RegexPatternCache.h"
#include "runtime/checks/verifiers/Pruefziffernverfahren.h"
#include "runtime/checks/verifiers/SteuernummerKonstanten.h"
#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

namespace {

using Ids = IFeldtypVordefiniertFehlerIds;

// Marks a request that carries no tax-office number (a pattern without groups).
constexpr std::int32_t kKeinFinanzamt = -1;

// A caller's own pattern may admit other lengths, so this test secures the fixed positions that
// are read afterwards.
bool hatDreizehnZiffern(std::string_view wert) {
  return wert.size() == 13 && std::all_of(wert.begin(), wert.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool passtNegativmuster(const std::string& wert, const std::string& muster) {
  const RegexPattern* kompiliert = nullptr;
  try {
    kompiliert = &getCachedRegexPattern(muster);
  } catch (const std::runtime_error&) {
    // A malformed pattern is an error in the host's data, not in the value, so it is thrown with
    // the pattern's text instead of returned as an id.
    throw std::runtime_error("Das Negativmuster \"" + muster + "\" hat eine ungueltige Syntax.");
  }
  return RegexMatcher(*kompiliert, wert).matches();
}

}  // namespace

std::int32_t pruefeSteuernummer(const std::string& wert, const IDefdatenSteuernummer* definitionen,
                                const RegexPattern& nummernMuster, bool finanzamtGueltig) {
  if (definitionen == nullptr) return Ids::KEIN_FEHLER;

  std::int32_t finanzamt = kKeinFinanzamt;
  // Compares addresses, not pattern texts: an equal pattern in another object takes the regex
  // branch.
  if (&nummernMuster == &steuernummerMuster()) {
    // Matched without the library: its groups 1 and 2 are the first four digits.
    if (!hatSteuernummerForm(wert)) return Ids::STEUERNUMMER_MUSTER;
    finanzamt = RtStringUtil::toLong(std::string_view(wert).substr(0, 4));
  } else {
    RegexMatcher nummer(nummernMuster, wert);
    if (!nummer.matches()) return Ids::STEUERNUMMER_MUSTER;
    // groupCount() counts the whole match too: more than 2 means groups 1 and 2 exist.
    if (nummer.groupCount() > 2) finanzamt = RtStringUtil::toLong(nummer.getGroup(1) + nummer.getGroup(2));
  }

  // The caller's verdict on the tax office counts only after the form matched, so a malformed
  // number is reported as such.
  if (!finanzamtGueltig) return Ids::STEUERNUMMER_FINANZAMT;
  // Thirteen digits, the first two the state prefix.
  if (!hatDreizehnZiffern(wert)) return Ids::STEUERNUMMER_FINANZAMT;
  const std::int32_t landesPrefix = RtStringUtil::toLong(std::string_view(wert).substr(0, 2));

  const std::int32_t stellenBezirk = definitionen->getFormatierung(landesPrefix).getStellenBezirk();
  // Position 5 follows the four office digits and the fixed 0: in "1234056780123" a width of 3
  // gives district 567. A negative width is cut to 0, since substr would read it as a huge length.
  const std::int32_t bezirk = RtStringUtil::toLong(wert.substr(5, stellenBezirk > 0 ? stellenBezirk : 0));
  if (bezirk == 0) return Ids::STEUERNUMMER_BEZIRK;

  for (const auto& negativ : definitionen->getNegativmuster(landesPrefix))
    if (passtNegativmuster(wert, negativ.first)) return Ids::STEUERNUMMER_NEGATIVMUSTER;

  // The office is still kKeinFinanzamt (-1) if the pattern had no groups, and the host receives it
  // like that.
  const IPruefziffernverfahrenDefinition& verfahren =
      definitionen->getPruefziffernverfahren(landesPrefix, finanzamt, bezirk);
  return isPruefzifferGueltig(wert, verfahren) ? Ids::KEIN_FEHLER : Ids::STEUERNUMMER_PRUEFZIFFER;
}

}  // namespace dravelrules_51_0
