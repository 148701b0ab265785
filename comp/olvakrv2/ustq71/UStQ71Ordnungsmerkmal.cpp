/*
 * Builds the order key of a declaration by joining four checked parts, one of them a short code
 * made from the company name. The code comes from nameCode, which strips company words and then
 * fills the wanted length with consonants, vowels and padding in that order. The key builder
 * checks its parts first and joins them only when none is missing, so a caller gets either a whole
 * key or an empty text.
 */
#include "comp/olvakrv2/ustq71/UStQ71Ordnungsmerkmal.h"

#include <array>
#include <string_view>

#include "comp/olvakrv2/HostLogging.h"
#include "comp/olvakrv2/data/KRVErklDaten.h"
#include "util/StringUtil.h"
#include "util/Utf8Text.h"

namespace olva::ustq71 {
namespace {

// Company words removed from a name, in this order (also inside longer words).
constexpr std::array<std::string_view, 68> kFirmenWorte = {
    "& PARTNER", "& SÖHNE", "AKTIENGESELLSCHAFT", "ARBEITSGEMEINSCHAFT", "ARCHITEKTENGEMEINSCHAFT", "ARGE",
    "AUTOHAUS", "BAVARIA", "BGB-GESELLSCHAFT", "DRES.", "DR.", "ERBENGEMEINSCHAFT", "FIRMA", "FONDS", "FOND", "GBR",
    "GDBR", "GEBR.", "GEBRÜDER", "GEMEINDE", "GMBH & CO KG", "GMBH", "GRUNDSTÜCKSGEMEINSCHAFT", "HAUSGEMEINSCHAFT",
    "HAUSVERWALTUNG", "IMMOBILIENFOND", "IMMOBILIENGESELLSCHAFT", "KANZLEI", "KG", "KLINIKUM", "LABORGEMEINSCHAFT",
    "MARKT", "MIETPOOLGESELLSCHAFT", "MODERNISIERUNG", "NORDBAYERISCHE", "NORDDEUTSCHE", "OBJEKTGESELLSCHAFT",
    "RADIO", "SANIERUNGSOBJEKT", "SANIERUNG", "SOZIETÄT", "STADT", "STEUERBERATER", "STEUERBERATUNGSGESELLSCHAFT",
    "STUDIO", "SÜDBAYERISCHE", "SÜDDEUTSCHE", "SÜDMILCH", "TERRAPLAN", "TERRA", "THESAURUS", "UNIVERSAL",
    "UNIVERSA", "UNI", "VEREIN DER", "VEREIN FÜR", "VERLAG", "VERMIETUNGSPOOL", "VERMÖGENSVERWALTUNG",
    "VERWALTUNGSGESELLSCHAFT", "WOHNBAU", "WOHNUNGSEIGENTÜMERGEMEINSCHAFT", "WOHNUNGSEIGENTÜMER-GEMEINSCHAFT",
    "ZWECKBAU", "ZWECKVERBAND", "AG", "BAYERISCHE", "GEMEINSCHAFT",
};

bool isVowel(char c) { return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U'; }
// Only the plain letters A to Z count. The bytes of an umlaut are neither vowel nor consonant, so
// "MÜLLER" gives M, L, L, R.
bool isConsonant(char c) { return c >= 'A' && c <= 'Z' && !isVowel(c); }

}  // namespace

// The result has exactly n characters. With n = 4, "Schmidt GmbH" loses GMBH, becomes YMIDT and
// gives "YMDT". "Bau AG" keeps BAU, gives B, then U and A from the end, and is padded to "BUAX".
std::string nameCode(const std::string& name, std::size_t n) {
  std::string text = util::utf8str::toUpper(name);
  for (const std::string_view word : kFirmenWorte) text = util::replaceAll(text, word, " ");
  std::string compact;
  for (const char c : text) {
    if (c != ' ' && c != '-' && c != '.') compact += c;
  }
  // This runs after spaces, hyphens and dots are gone, so an SCH that they had split is also
  // folded into the one consonant Y.
  compact = util::replaceAll(compact, "SCH", "Y");
  std::string code;
  for (const char c : compact) {
    if (isConsonant(c)) code += c;
  }
  for (auto c = compact.rbegin(); c != compact.rend() && code.size() < n; ++c) {
    if (isVowel(*c)) code += *c;
  }
  if (code.size() < n) code.append(n - code.size(), 'X');
  return code.substr(0, n);
}

std::string UStQ71Ordnungsmerkmal::buildOrdnungsbegriff(const plugin2::iface::IControlData&,
                                                        const krv2::KRVErklDaten& erklaerung,
                                                        const krv2::ProcessingContext&) {
  bool failed = false;
  const auto require = [&failed](bool ok, const char* message) {
    if (!ok) {
      krv2::hostLog(krv2::kLogError, message);
      failed = true;
    }
  };
  const std::string& e = erklaerung.getEmpfaenger();
  require(!e.empty(), "Ordnungsmerkmal: Kein Empfaenger angegeben");
  const std::string name = erklaerung.getWert(nameField_);
  require(!name.empty(), "Ordnungsmerkmal: Name des Unternehmers nicht angegeben");
  const std::string z = erklaerung.getZeitraum();
  require(z.size() == 4, "Ordnungsmerkmal: Zeitraum ist nicht 4 Zeichen lang");
  const std::string& t = erklaerung.getTeleNummer();
  require(!t.empty(), "Ordnungsmerkmal: Telenummer wurde nicht generiert");
  // Tested only after the last check, so one call logs every missing part. It also guards the
  // substr below, which relies on a period of four characters.
  if (failed) return std::string();
  // Receiver "1234", name "Bau AG", period "2022" and number "T1" give "1234BUAX22T1".
  return e + nameCode(name, 4) + z.substr(2, 2) + t;
}

}  // namespace olva::ustq71
