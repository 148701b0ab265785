#pragma once

#include <string>
#include <vector>

#include "host/print/Components.h"
#include "host/print/IPrintDaten.h"

namespace olva::krv2 {
class KRVErklDaten;
}

namespace olva::print2 {

// The print variables of a declaration's header: the base fixation's, then
// tax office, names, date of issue, signature block, tax number or
// reference, period, adviser telephone, copyright and output name.
class ErklVorbereitung : public FormatFixationExternalClass {
 public:
  void fixiere(FormatState& state, std::vector<std::string> exportNames, const SimplyTypedMap& parameters,
               SimplyTypedMap& exportMap) override;
  void nachFixierung(FormatState&) override {}

  // The document type by the general rule (adviser flag of the given field,
  // period from 2017 on); sets "export.dokument.typ".
  static std::string bestimmeDokumenttyp(const std::string& mitwirkungFeld, int zeitraum,
                                         const BaseIntrusivePtr<DataSetServiceOlvaDataImpl>& service,
                                         const SimplyTypedMap& parameters, SimplyTypedMap& exportMap);

  bool exportSteuernummerOderOrdnungsbegriff(const BaseIntrusivePtr<DataSetServiceOlvaDataImpl>& service,
                                             const plugin2::iface::IPrintDaten& printDaten,
                                             const SimplyTypedMap& parameters, SimplyTypedMap& exportMap);
  void exportTelefonnummer(const BaseIntrusivePtr<DataSetServiceOlvaDataImpl>& service,
                           const SimplyTypedMap& parameters, SimplyTypedMap& exportMap);
  void exportVeranlagungszeitraum(const std::string& zeitraum, SimplyTypedMap& exportMap);
  void exportAusgabedateiname(const plugin2::iface::IControlData* control, const krv2::KRVErklDaten& erklaerung,
                              SimplyTypedMap& exportMap);
  bool getFeldwert(FormatState& state, const std::string& feldId, std::string& wert);
};

// The declaration being printed; null, with a level-4 log line, when the
// run has no print data or its block is no declaration (then
// formatMeldung is logged).
const krv2::KRVErklDaten* druckErklaerung(plugin2::iface::IPrintDaten* printDaten, const char* formatMeldung);
// True when the print data hold the field with the value "1".
bool feldIstEins(const plugin2::iface::IPrintDaten& printDaten, const std::string& feld);
// The document type: none when the control data ask for none, "FZD" with an
// adviser, "FZDoMStB" for an authenticated transfer (both silence the
// Kennzahlen of the print data), else "KE".
std::string waehleDokumenttyp(plugin2::iface::IPrintDaten& printDaten, bool mitwirkung);
// The transfer of the print data is authenticated.
bool istAuthentifiziert(const plugin2::iface::IPrintDaten& printDaten);

}  // namespace olva::print2
