/*
 * Turns a field's stored value into its printed text, choosing the conversion by the field's
 * predefined type or, for enumerations, by a local print variable. Both format methods fill
 * output, which they also return, and, when the caller passes a pointer, a second value that can
 * differ from the printed one. With predefined types a failed conversion leaves the stored value
 * in output, so the field still prints.
 */
#include "comp/olvakrv2/print/formatter/VordefiniertFormatter.h"

#include "comp/olvakrv2/HostLogging.h"
#include "util/Punycode.h"
#include "util/Utf8Text.h"

namespace olva::print2::businesslogic::formatter {

namespace {

using krv2::LogLine;

// Null when there are no print data or when these hold no definitions, so callers test the result
// before using it.
const plugin2::iface::IHostStNrDefinitionen* definitionen(const FieldContext& context) {
  return context.getPrintDaten() != nullptr ? context.getPrintDaten()->getDefinitionen() : nullptr;
}

// The decoded address is printed only if decoding succeeds and the result passes the character
// check; otherwise the address prints as stored and the log tells which of the two failed.
std::string formatEMail(const std::string& value, const std::string& kennung) {
  std::string decoded;
  if (!util::utf8str::toUnicodeDomain(value, decoded)) {
    LogLine(krv2::kLogError) << "VordefiniertFormatter: Dekodierung von E-Mail-Addresse \"" << value << "\" in Feld "
                             << kennung << " fehlgeschlagen.";
    return value;
  }
  if (util::utf8str::hasOnlyKnownCharacters(decoded, true)) return decoded;
  LogLine(krv2::kLogWarning) << "VordefiniertFormatter: Die E-Mail-Addresse \"" << value << "\" in Feld " << kennung
                             << " wird nicht dekodiert gedruckt, weil die dekodierte Zeichenfolge Zeichen ausserhalb "
                                "von VDM-ZulZeich beinhaltet.";
  return value;
}

}  // namespace

std::string VordefiniertFormatter::format(std::string& output, const FieldContext& context,
                                          std::string* kennzahlWert) const {
  const DataItemDataField& field = context.getField();
  const std::string value = field.getValue();
  const std::string& typ = field.getVordefinierterTyp();
  output = value;
  std::string second = value;
  if (typ.empty()) {
    LogLine(krv2::kLogError) << "Illegales Feldformat für VordefiniertFormatter: " << field.getKennung();
    // Without a type the field still prints its raw value, but the second value becomes empty.
    second.clear();
  } else if (typ == "DATUM_MMJJ" || typ == "DATUM_TTMMJJ") {
    // Only the second value goes through the digit filter; output keeps the date as stored.
    second = digitsOnlyForPrint(value);
  } else if (typ == "Steuernummer") {
    std::string laenderformat;
    const auto* defs = definitionen(context);
    // A return of 0 means success. Any other outcome prints the number as stored without a log
    // entry, unlike the file number below.
    if (context.getPrintDaten() != nullptr && defs != nullptr && defs->toLaenderformat(value, laenderformat) == 0) {
      output = laenderformat;
    }
  } else if (typ == "EinheitswertAktenzeichen") {
    std::string bescheidform;
    const auto* defs = definitionen(context);
    // Missing definitions and a failed conversion share the error branch, and output then stays at
    // the raw value set at the top.
    if (defs != nullptr && defs->convertToBescheidEWAz(value, bescheidform) == 0) {
      output = bescheidform;
    } else {
      LogLine(krv2::kLogError) << "VordefiniertFormatter: convertToBescheidEWAz fehlgeschlagen bei Feld "
                               << field.getKennung();
    }
  } else if (typ == "EMail") {
    output = formatEMail(value, field.getKennung());
  }
  if (kennzahlWert != nullptr) *kennzahlWert = second;
  return output;
}

std::string EnumerationFormatter::format(std::string& output, const FieldContext& context,
                                         std::string* kennzahlWert) const {
  const DataItemDataField& field = context.getField();
  output = field.getValue();
  // The second value takes the key here, before output may be replaced by the display text.
  if (kennzahlWert != nullptr) *kennzahlWert = output;
  const auto local = context.getState().getVariables(FormatState::kScopeLocal);
  // The presence of the variable is what counts; its content is not read.
  if (local && local->hasVariable("oberflaechenwertDrucken") && context.getPrintDaten() != nullptr) {
    output = context.getPrintDaten()->getEnumerationText(field.getKennung(), output);
  }
  return output;
}

}  // namespace olva::print2::businesslogic::formatter
