/*
 * Maps the format name of a field to the formatter that prints it. The constructor fills the table
 * once, and getFormatter then only reads it, falling back to the string formatter for unknown
 * names.
 */
#include "comp/olvakrv2/print/formatter/FormatterFactory.h"

#include "comp/olvakrv2/HostLogging.h"
#include "comp/olvakrv2/print/formatter/DatumFormatter.h"
#include "comp/olvakrv2/print/formatter/JaFormatter.h"
#include "comp/olvakrv2/print/formatter/VordefiniertFormatter.h"
#include "comp/olvakrv2/print/formatter/ZahlFormatter.h"

namespace olva::print2::businesslogic::formatter {

FormatterFactory& FormatterFactory::instance() {
  // Built on the first call; the language makes this initialisation thread-safe.
  static FormatterFactory factory;
  return factory;
}

// default_ must be set before the loop, which registers this same instance under four names.
FormatterFactory::FormatterFactory() : default_(new StringFormatter) {
  for (const char* name : {"String", "NichtAbgeschlosseneEnumeration", "Bundessteuernummer",
                           "WirtschaftsIdentifikationsnummer"}) {
    registerFormatter(name, default_);
  }
  registerFormatter("Zahl", new ZahlFormatter);
  registerFormatter("Datum", new DatumFormatter);
  registerFormatter("DatumBereich", new DatumBereichFormatter);
  registerFormatter("GeldBetragMitCent", new GeldMitCentFormatter);
  registerFormatter("GeldBetragOhneCent", new GeldOhneCentFormatter);
  registerFormatter("Ja", new JaFormatter);
  registerFormatter("JaNein", new JaNeinFormatter);
  // One instance serves all twelve names, so it must not keep state about a single field.
  const BaseIntrusivePtr<Formatter> vordefiniert(new VordefiniertFormatter);
  for (const char* name : {"EMail", "IDNr", "EinheitswertAktenzeichen", "IBAN", "BIC", "Steuernummer",
                           "Bundesfinanzamtsnummer", "Länderkürzel", "Laenderkuerzel", "UStIdNr", "DATUM_MMJJ",
                           "DATUM_TTMMJJ"}) {
    registerFormatter(name, vordefiniert);
  }
  registerFormatter("Enumeration", new EnumerationFormatter);
}

void FormatterFactory::registerFormatter(const std::string& formatName, BaseIntrusivePtr<Formatter> formatter) {
  // try_emplace leaves an existing entry alone, so the first registration of a name wins.
  formatters_.try_emplace(formatName, std::move(formatter));
}

const Formatter& FormatterFactory::getFormatter(const std::string& formatName) const {
  const auto it = formatters_.find(formatName);
  // Names must match exactly, including case. The reference stays valid because entries are never
  // removed.
  if (it != formatters_.end()) return *it->second;
  krv2::LogLine(krv2::kLogError) << "Unbekanntes Feldformat: " << formatName
                                 << ". Es wird das Feldformat 'String' verwendet.";
  return *default_;
}

}  // namespace olva::print2::businesslogic::formatter
