/*
 * Judges values of a predefined field type by handing them to typ_ and turning the id it answers
 * into a reported error or a plain 0 or 1. check passes a callback through which the type may
 * report an error itself; otherwise an id other than 0 gets its key from fehlerKey and is reported
 * here. checkValue uses the same lookup without a report. The length limits are enforced only for
 * the type "EMail", once the type has accepted the value; for other types they are just
 * attributes.
 */
#include "runtime/checks/formats/FormatDefinitionVordefiniert.h"

#include <stdexcept>

#include "runtime/checks/DarstellungsInformation.h"
#include "runtime/checks/DefaultFehlerLookup.h"
#include "runtime/values/RegexMatcher.h"
#include "runtime/checks/formats/FormalErrorReporting.h"
#include "runtime/checks/formats/TextVergleich.h"
#include "runtime/checks/formats/Utf8Text.h"
#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

// A null type name becomes an empty string here, since building a std::string from a null pointer
// is undefined.
FormatDefinitionVordefiniert::FormatDefinitionVordefiniert(const FormatParameterVordefiniert& r)
    : FormatDefinitionVordefiniert(r.minLaenge, r.maxLaenge, r.typName != nullptr ? r.typName : "") {}

FormatDefinitionVordefiniert::FormatDefinitionVordefiniert(int minLaenge, int maxLaenge, const std::string& typName)
    : minLaenge_(minLaenge), maxLaenge_(maxLaenge), typName_(typName), typ_(typName) {
  // The attributes hold std::string and int, so a boost::any_cast by a reader must name exactly
  // these types.
  feldtyp_ = typName;
  minLaengeAttribut_ = minLaenge;
  maxLaengeAttribut_ = maxLaenge;
}

std::string FormatDefinitionVordefiniert::fehlerKey(int fehlerId) const {
  std::string key = typ_.getErrorKey(fehlerId);
  if (key.empty() || key == "null") {
    throw std::runtime_error("Der vordefinierte Feldtyp '" + typName_ + "' wird nicht unterstuetzt.");
  }
  return key;
}

int FormatDefinitionVordefiniert::check(const FormalCheckContext& c, const IMetaDatenFuerFormate& /*meta*/) const {
  const auto melde = [&c](const std::string& key, const std::string& text) { return reportFormalError(key, text, c); };
  // Has to exist before the verifier runs and is asked only afterwards.
  const RegexLimitWatch watch;
  const PruefErgebnis ergebnis =
      typ_.checkWithConversion(c.valueText(), c.darstellung.isKonvertiereSteuernummer(), c.steuernummerDefinition, melde);
  if (watch.limitHit()) logPatternLimitHit(c.logger);
  // An outcome already reported through melde is returned as it is; reporting it here too would
  // give the same error twice.
  if (!ergebnis.isNochZuMelden()) return ergebnis.getMeldeErgebnis();
  const int id = ergebnis.getFehlerId();
  if (id == 0) return typName_ == "EMail" ? checkEMailLaenge(c) : 0;
  const std::string key = fehlerKey(id);
  return reportFormalError(key, getFormalErrorTextByKey(key, id), c);
}

int FormatDefinitionVordefiniert::checkEMailLaenge(const FormalCheckContext& c) const {
  const int laenge = utf8Length(c.value);
  // Limits of 0 or below are switched off, and both ends are inclusive: with 5 and 10, lengths 5
  // and 10 pass while 4 and 11 fail.
  if (minLaenge_ > 0 && laenge < minLaenge_) {
    return reportFormalError(
        "stringZuKurz", RtStringUtil::replaceAll(getFormalErrorText(46), "<minLength>", std::to_string(minLaenge_)), c);
  }
  if (maxLaenge_ >= 1 && maxLaenge_ < laenge) {
    return reportFormalError(
        "stringZuLang", RtStringUtil::replaceAll(getFormalErrorText(47), "<maxLength>", std::to_string(maxLaenge_)), c);
  }
  return 0;
}

int FormatDefinitionVordefiniert::checkValue(const std::string& value,
                                             const IDefdatenSteuernummer* steuernummerDefinition,
                                             ValidationLogger* logger) const {
  const RegexLimitWatch watch;
  const int id = typ_.verify(value, steuernummerDefinition).getFehlerId();
  if (logger != nullptr && watch.limitHit()) logPatternLimitHit(*logger);
  if (id == 0) return 0;
  // Called only for its exception: an id without an error key throws here instead of counting as a
  // rejection.
  fehlerKey(id);
  return 1;
}

const boost::any* FormatDefinitionVordefiniert::getAttribut(const std::string& key) const {
  if (key == "MinLaenge") return &minLaengeAttribut_;
  if (key == "MaxLaenge") return &maxLaengeAttribut_;
  if (key == "Feldtyp") return &feldtyp_;
  return leerAttribut();
}

void FormatDefinitionVordefiniert::convert(std::string& out, const std::string& value,
                                           const DarstellungsInformation& darstellung, bool toDisplay,
                                           const IDefdatenSteuernummer* steuernummerDefinition) const {
  // An empty value skips this shortcut and goes through the type's conversion.
  if (!value.empty() && !typ_.konvertiert(darstellung.isKonvertiereSteuernummer())) {
    out = value;  // in the room out has
    return;
  }
  out = typ_.convert(value, darstellung.isKonvertiereSteuernummer(),
                     toDisplay ? KonvertierungsRichtung::ZurAnzeige : KonvertierungsRichtung::AusAnzeige,
                     steuernummerDefinition)
            .wert;
}

int FormatDefinitionVordefiniert::compare(const std::string& a, const std::string& b) const {
  return compareCaseInsensitive(a, b);
}

}  // namespace dravelrules_51_0
