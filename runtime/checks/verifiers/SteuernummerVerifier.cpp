/*
 * Checks 13-digit tax numbers and converts them between that form and the display form of a
 * federal state. The form test in verify comes first, and pruefeSteuernummer does the rest. Both
 * conversions take the state's layout from the definition data: convertFromDisplay matches a
 * pattern built from it, while convertToDisplay cuts the number by its digit counts and accepts
 * only a value that verify passes. Callers of getInstance share one object, so the cache of
 * compiled patterns is guarded by a mutex.
 */
#include "runtime/checks/verifiers/SteuernummerVerifier.h"

#include <charconv>
#include <sstream>
#include <stdexcept>

#include "runtime/checks/IFeldtypVordefiniertFehlerIds.h"
#include "runtime/values/RegexMatcher.h"
#include "runtime/checks/verifiers/IDefdatenSteuernummer.h"
#include "runtime/checks/verifiers/SteuernummerKonstanten.h"
#include "runtime/checks/verifiers/SteuernummerPruefung.h"
#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

namespace {

constexpr char kTrenner = '@';

void pruefeDefinitionen(const IDefdatenSteuernummer* definitionen) {
  if (definitionen == nullptr)
    throw std::runtime_error(
        "Die Convert-Methode im SteuernummerVerifier benoetigt eine gueltige defdatenSteuernummer! "
        "(IMetafeld::convert)");
}

// Succeeds only when the whole text is one decimal integer that fits 32 bits: "28" gives 28, while
// "", "28x", " 28" and "+28" fail, because from_chars skips neither blanks nor a plus sign.
bool alsGanzzahl(const std::string& text, std::int32_t& zahl) {
  const char* ende = text.data() + text.size();
  const auto [stelle, fehler] = std::from_chars(text.data(), ende, zahl);
  return !text.empty() && fehler == std::errc() && stelle == ende;
}

KonvertierungsErgebnis ungueltig(const std::string& wert) { return {wert, kSteuernummerKonvertierungsFehler}; }

// Count of a layout, as a length into a 13-digit number.
std::size_t stellen(std::int32_t anzahl) { return anzahl > 0 ? static_cast<std::size_t>(anzahl) : 0; }

}  // namespace

const SteuernummerVerifier& SteuernummerVerifier::getInstance() {
  static const SteuernummerVerifier verifier;
  return verifier;
}

std::int32_t SteuernummerVerifier::verify(const std::string& wert, const IDefdatenSteuernummer* definitionen) const {
  if (!hatSteuernummerForm(wert)) return IFeldtypVordefiniertFehlerIds::STEUERNUMMER_MUSTER;
  if (definitionen == nullptr) return IFeldtypVordefiniertFehlerIds::KEIN_FEHLER;
  const std::int32_t finanzamt = RtStringUtil::toLong(wert.substr(0, 4));
  return pruefeSteuernummer(wert, definitionen, steuernummerMuster(),
                            definitionen->isGueltigeBundesfinanzamtsnummer(finanzamt));
}

// With digit counts 2, 3 and 4 and "/" as second and third text, the pattern is
// "([0-9]{2})/([0-9]{3})/([0-9]{4})([0-9]{1})@([0-9]{2})", which fits "93/815/08153@28". Groups 1
// to 4 are what convertFromDisplay reads.
const RegexPattern& SteuernummerVerifier::getAnzeigeMuster(const IFormatierung& formatierung) const {
  std::ostringstream text;
  // Keeps the digit counts in the pattern independent of the global locale.
  text.imbue(std::locale::classic());
  text << formatierung.getText1() << "([0-9]{" << formatierung.getStellenFinanzamt() << "})"
       << formatierung.getText2() << "([0-9]{" << formatierung.getStellenBezirk() << "})" << formatierung.getText3()
       << "([0-9]{" << formatierung.getStellenUnterscheidung() << "})" << formatierung.getText4()
       << "([0-9]{1})@([0-9]{2})";
  const std::string muster = text.str();
  // The lock covers both search and insertion. The returned reference stays valid after it is
  // released, because map entries do not move and nothing here erases one.
  std::lock_guard<std::mutex> lock(anzeigeMusterMutex_);
  auto it = anzeigeMuster_.find(muster);
  if (it == anzeigeMuster_.end()) it = anzeigeMuster_.emplace(muster, RegexPattern(muster)).first;
  return it->second;
}

KonvertierungsErgebnis SteuernummerVerifier::convertFromDisplay(const std::string& wert,
                                                                const IDefdatenSteuernummer* definitionen) const {
  pruefeDefinitionen(definitionen);
  // A display value without the state prefix is bad input like one that ends
  // in "@": it is answered as an invalid tax number, not as a failed run.
  const std::size_t trenner = wert.find(kTrenner);
  if (trenner == std::string::npos || trenner + 1 == wert.size()) return ungueltig(wert);
  const std::string landText = wert.substr(trenner + 1);
  std::int32_t landesPrefix = 0;
  if (!alsGanzzahl(landText, landesPrefix)) return ungueltig(wert);
  // A std::runtime_error raised in this block, by the layout lookup for example, becomes the same
  // answer as a value that does not fit the pattern.
  try {
    const IFormatierung& formatierung = definitionen->getFormatierung(landesPrefix);
    RegexMatcher anzeige(getAnzeigeMuster(formatierung), wert);
    if (!anzeige.matches()) return ungueltig(wert);
    // The state number fills up what the tax office lacks to four digits. For "93/815/08153@28"
    // that is "28" + "93" = "2893", and the whole result is "2893081508153".
    const std::int32_t prefixStellen = 4 - formatierung.getStellenFinanzamt();
    const std::string finanzamt = std::to_string(landesPrefix).substr(0, stellen(prefixStellen)) + anzeige.getGroup(1);
    // With three office digits only the first state digit is taken from the prefix, so the office
    // itself must supply the second: office "133" with "@51" gives "5133", which starts with "51",
    // but with "@52" it is refused.
    if (finanzamt.size() < 2 || finanzamt.compare(0, 2, landText) != 0) return ungueltig(wert);
    return {finanzamt + "0" + anzeige.getGroup(2) + anzeige.getGroup(3) + anzeige.getGroup(4), {}};
  } catch (const std::runtime_error&) {
    return ungueltig(wert);
  }
}

KonvertierungsErgebnis SteuernummerVerifier::convertToDisplay(const std::string& wert,
                                                              const IDefdatenSteuernummer* definitionen) const {
  pruefeDefinitionen(definitionen);
  if (verify(wert, definitionen) != 0) return {wert, "Konvertiere nur gültige Steuernummmern."};
  const std::string land = wert.substr(0, 2);
  const IFormatierung& formatierung = definitionen->getFormatierung(RtStringUtil::toLong(land));
  const std::size_t finanzamt = stellen(formatierung.getStellenFinanzamt());
  const std::size_t bezirk = stellen(formatierung.getStellenBezirk());
  const std::size_t unterscheidung = stellen(formatierung.getStellenUnterscheidung());
  // Keeps 4 - finanzamt from wrapping below zero and the cuts below inside the number. An
  // unsuitable layout throws, whereas an invalid value is answered with an error text.
  if (finanzamt > 4 || 5 + bezirk + unterscheidung > wert.size())
    throw std::runtime_error("Die Formatierung der Steuernummern des Landes " + land +
                             " passt nicht zu einer 13-stelligen Steuernummer.");
  // Position 4, the fixed "0" that convertFromDisplay inserts, is left out. "2893081508153" is cut
  // into "93", "815", "0815" and the remaining "3", then gets "@28".
  return {formatierung.getText1() + wert.substr(4 - finanzamt, finanzamt) + formatierung.getText2() +
              wert.substr(5, bezirk) + formatierung.getText3() + wert.substr(5 + bezirk, unterscheidung) +
              formatierung.getText4() + wert.substr(5 + bezirk + unterscheidung) + kTrenner + land,
          {}};
}

}  // namespace dravelrules_51_0
