// The value services of a field outside a check run: the single-value check,
// the display lengths and the conversion between stored and display form.
// Every call builds its own throw-away check environment.

#include <charconv>
#include <stdexcept>

#include "runtime/checks/DarstellungsInformation.h"
#include "runtime/checks/formats/FormalCheckContext.h"
#include "runtime/checks/formats/FormatDefinitionDatum.h"
#include "runtime/checks/formats/FormatDefinitionDatumBereich.h"
#include "runtime/checks/formats/FormatDefinitionString.h"
#include "runtime/checks/formats/IFormatDefinition.h"
#include "runtime/checks/formats/Utf8Text.h"
#include "runtime/data/DatenImpl.h"
#include "runtime/data/RtExternalIdentifier.h"
#include "runtime/formal/ErgebnisFacade.h"
#include "runtime/foundation/ILogger.h"
#include "runtime/foundation/ValidationLogger.h"
#include "runtime/meta/FormalUngueltigException.h"
#include "runtime/meta/MetaDatenartVZApp.h"
#include "runtime/meta/MetaFeld.h"
#include "runtime/meta/MetaKeys.h"
#include "runtime/meta/ValidType.h"

namespace dravelrules_51_0 {

namespace {

// The one result of a format's check that counts as failure here; pruefeWert and formalCheck treat
// every other value as passed.
constexpr int FORMAL_UNGUELTIG = 1;

// Field types that cannot be tested without the tax-number definition data.
bool needsDefinitionData(const std::string& feldtyp) {
  return feldtyp == "Steuernummer" || feldtyp == "Laenderkuerzel" || feldtyp == "Bundesfinanzamtsnummer" ||
         feldtyp == "Bundessteuernummer";
}

// One check of one value in an environment of its own: silent logger, empty
// data, a result facade that collects what the format reports.
struct Pruefumgebung {
  // Declared before logger, since members are initialised in declaration order and logger is
  // handed this object.
  LoggerImpl stillerLogger;
  ValidationLogger logger{stillerLogger};
  DatenImpl daten;
  ErgebnisFacade ergebnis;

  // Findings pile up in ergebnis over repeated calls. Callers therefore use a new Pruefumgebung
  // per value, which lets formalCheck take the first entry as belonging to its own value.
  int pruefe(const IFormatDefinition& format, const IMetaDataValidierung& meta, const std::string& value,
             const IIdentifier& identifier, const DarstellungsInformation& darstellung,
             const IDefdatenSteuernummer* definition) {
    const FormalCheckContext context{value, identifier, ergebnis, false, darstellung, definition, logger, daten, -1, false, &value};
    return format.check(context, meta);
  }
};

// The reference points into the format's attribute, so it must not outlive it. An attribute that
// is not a std::string ends in boost::bad_any_cast.
const std::string& textAttribut(const IFormatDefinition& format, const std::string& key) {
  return boost::any_cast<const std::string&>(*format.getAttribut(key));
}

}  // namespace

// The pointer form of any_cast gives null instead of throwing when the entry is no string.
// from_chars leaves jahr untouched when no digits lead the text, so "2024" gives 2024, while an
// empty or non-numeric text keeps 2000.
int MetaFeld::getVZJahr() const {
  const std::string* vz = boost::any_cast<std::string>(&datenart_->getWert(KEY_VZ));
  int jahr = 2000;
  if (vz != nullptr) std::from_chars(vz->data(), vz->data() + vz->size(), jahr);
  return jahr;
}

// Only the options come from the caller, with default ones for null; the decimal separator and the
// year are those of the field and its data kind. The separator must be stored as a char, or
// any_cast throws.
std::unique_ptr<DarstellungsInformation> MetaFeld::makeDarstellungsInformation(
    const DarstellungsOptionen* optionen) const {
  const char dezimaltrenner = boost::any_cast<char>(getWert(KEY_DezimalTrenner));
  return std::make_unique<DarstellungsInformation>(dezimaltrenner, optionen ? *optionen : DarstellungsOptionen(),
                                                   getVZJahr());
}

// Has three outcomes: true for a passed value, VALID_TYPE_NICHT_GEPRUEFT when the definition data
// are lacking, and an exception for an invalid value. parameter[0] is the value and parameter[1],
// if present, the definition data.
MetaWert MetaFeld::pruefeWert(const MetaParameter& parameter) const {
  if (parameter.empty()) {
    throw std::runtime_error("Unerwarteter Fehler beim Aufruf des internen Schluessels MetaFeld::KEY_Validierung.");
  }
  const std::string& value = boost::any_cast<const std::string&>(parameter[0]);
  // any_cast matches the exact type: the entry must hold a pointer to const, as a plain
  // IDefdatenSteuernummer* would throw.
  const IDefdatenSteuernummer* definition =
      parameter.size() > 1 ? boost::any_cast<const IDefdatenSteuernummer*>(parameter[1]) : nullptr;
  // Must come before the check, which cannot judge these field types without the data; a null
  // pointer counts like a parameter left out.
  if (definition == nullptr && needsDefinitionData(getFeldtyp())) return MetaWert(VALID_TYPE_NICHT_GEPRUEFT);

  const RtExternalIdentifier identifier(pfadName(), 1, 1, 1);
  const std::unique_ptr<DarstellungsInformation> darstellung = makeDarstellungsInformation(nullptr);
  Pruefumgebung umgebung;
  const int ergebnis =
      umgebung.pruefe(*format_, datenart_->getMetaDataValidierung(), value, identifier, *darstellung, definition);
  if (ergebnis == FORMAL_UNGUELTIG) {
    throw std::runtime_error("Der Wert '" + value + "' ist fuer das Feld '" + pfadName() + "' nicht gueltig.");
  }
  return MetaWert(true);
}

// Any key other than KEY_MaxLaenge is answered as the minimum, except where the key itself is
// passed on to formatAttribut or getWert.
MetaWert MetaFeld::getDisplayLength(const std::string& key, const MetaWert& parameter) const {
  const auto* gegeben = boost::any_cast<DarstellungsInformation>(&parameter);
  if (gegeben == nullptr) {
    throw std::runtime_error("Falscher Datentyp fuer Parameter (erwartet: DarstellungsInformation).");
  }
  // Rebuilt from the options alone, so the separator and year in the caller's object have no
  // effect.
  const std::unique_ptr<DarstellungsInformation> darstellung = makeDarstellungsInformation(&gegeben->getOptionen());
  const bool max = key == KEY_MaxLaenge;
  const std::string& typ = getFeldtyp();
  if (typ == "Ja") {
    const std::string& wahr = darstellung->getWertWahr();
    // The text "null" marks a display value that was not set; the format's own length then
    // applies.
    if (wahr != "null") return MetaWert(utf8Length(wahr));
    return formatAttribut(key);
  }
  if (typ == "JaNein") {
    // Each side falls back to the format's text on its own. With "Ja" and "Nein" the maximum is 4
    // and the minimum 2.
    auto laenge = [&](const std::string& anzeige, const std::string& attribut) {
      return utf8Length(anzeige != "null" ? anzeige : textAttribut(*format_, attribut));
    };
    const int wahr = laenge(darstellung->getWertWahr(), KEY_WertWahr);
    const int falsch = laenge(darstellung->getWertFalsch(), KEY_WertFalsch);
    return MetaWert(max ? std::max(wahr, falsch) : std::min(wahr, falsch));
  }
  if (const auto* bereich = dynamic_cast<const FormatDefinitionDatumBereich*>(format_)) {
    const std::string& muster = bereich->getDatumFormat();
    return MetaWert(max ? darstellung->getMaxDatumBereichLaenge(muster, bereich->getTrenner())
                        : darstellung->getMinDatumBereichLaenge(muster, bereich->getTrenner()));
  }
  if (const auto* datum = dynamic_cast<const FormatDefinitionDatum*>(format_)) {
    const std::string& muster = datum->getDatumFormat();
    return MetaWert(max ? darstellung->getMaxDatumLaenge(muster) : darstellung->getMinDatumLaenge(muster));
  }
  return getWert(key);
}

// Returns the first finding's message, or an empty text when the value passed. A failure that left
// no finding also yields an empty text, so callers cannot tell it from success.
std::string MetaFeld::formalCheck(const std::string& value, const DarstellungsInformation& darstellung,
                                  const IDefdatenSteuernummer* definition) const {
  const RtExternalIdentifier identifier(getName(), 1, 1, -2);
  Pruefumgebung umgebung;
  const int ergebnis =
      umgebung.pruefe(*format_, datenart_->getMetaDataValidierung(), value, identifier, darstellung, definition);
  if (ergebnis != FORMAL_UNGUELTIG || umgebung.ergebnis.getEintraege().empty()) return std::string();
  return umgebung.ergebnis.getEintraege().front().meldung;
}

// Checks the value first and throws FormalUngueltigException on a message, so a converted text is
// returned only after the check. Fields without checking hand the value back unchanged in both
// directions.
std::string MetaFeld::convert(const std::string& value, const DarstellungsOptionen* optionen, bool toDisplay,
                              const IDefdatenSteuernummer* definition) const {
  const auto* text = dynamic_cast<const FormatDefinitionString*>(format_);
  if (text != nullptr && text->isOhnePruefung()) return value;

  const std::unique_ptr<DarstellungsInformation> darstellung = makeDarstellungsInformation(optionen);
  std::string konvertiert;
  std::string fehler;
  // Only the check uses default options; the conversion further down applies the caller's.
  if (toDisplay) {
    // The value comes in stored form: it is tested with the default settings.
    fehler = formalCheck(value, *makeDarstellungsInformation(nullptr), definition);
  } else if (getFeldtyp() == "Steuernummer") {
    // Nothing is converted yet, so konvertiert stays empty and the conversion below does the work.
    fehler = formalCheck(value, *darstellung, definition);
  } else {
    // Here conversion precedes the check, and the check still reads the original value, not the
    // result. An exception from convert would therefore come before any formal message.
    format_->convert(konvertiert, value, *darstellung, false, definition);
    fehler = formalCheck(value, *darstellung, definition);
  }
  if (!fehler.empty()) {
    throw FormalUngueltigException("Der Wert '" + value +
                                   "' ist mit der gegebenen Darstellungsinformation formal ungueltig: " + fehler);
  }
  // Filled only by the early conversion above. If that one produced an empty text, the conversion
  // simply runs again with the same arguments.
  if (!konvertiert.empty()) return konvertiert;
  format_->convert(konvertiert, value, *darstellung, toDisplay, definition);
  return konvertiert;
}

}  // namespace dravelrules_51_0
