/*
 * Prepares the variables the print-out needs before the form is laid out. Plug-in name and version
 * go to the global variables, while document type and adviser data go to the export map. The
 * document type decides whether adviser fields are exported under their plain names or with the
 * suffix ".ende". The general declaration fixation runs last on the same map, and an early return
 * for a missing service or declaration skips it.
 */
#include "comp/olvakrv2/print/ustq71/UStQ71Vorbereitung.h"

#include <array>

#include <boost/lexical_cast.hpp>

#include "comp/olvakrv2/HostLogging.h"
#include "comp/olvakrv2/data/KRVErklDaten.h"
#include "comp/olvakrv2/print/PrintVariablen.h"
#include "comp/olvakrv2/print/fixations/BaseFixation2.h"
#include "comp/olvakrv2/print/fixations/ErklVorbereitung.h"

namespace olva::ustq71 {

using krv2::LogLine;
using namespace print2;
using namespace print2::variablen;

namespace {

constexpr const char* kBeraterFlag = "/USt2A/Mitwirk/Mitwirk_Erkl/E3002602";

// Pairs the path of a field in the declaration data with the last part of its export name.
struct BeraterFeld {
  const char* pfad;
  const char* teil;  // after "export.mitwirkung."
};

// In the order of the plain variables and in the order of the ".ende" ones.
constexpr std::array<BeraterFeld, 7> kBeraterFelder{{
    {"/USt2A/Mitwirk/Bearb/E3002501", "nachname"},
    {"/USt2A/Mitwirk/Bearb/E3002502", "vorname"},
    {"/USt2A/Mitwirk/Adr/E3002503", "strasse"},
    {"/USt2A/Mitwirk/Adr/E3002504", "ort"},
    {"/USt2A/Mitwirk/Kanzlei/E3002506", "mandantennummer"},
    {"/USt2A/Mitwirk/Kontakt/E3002508", "freitext"},
    {"/USt2A/Mitwirk/Kanzlei/E3002509", "bearbeiterk"},
}};
// Indexes into kBeraterFelder: the same seven fields, with "mandantennummer" (index 4) moved to
// the end. A change to the table's order or size must be carried over here.
constexpr std::array<std::size_t, 7> kEndeReihenfolge{0, 1, 2, 3, 5, 6, 4};

}  // namespace

void UStQ71Vorbereitung::fixiere(FormatState& state, std::vector<std::string> exportNames,
                                 const SimplyTypedMap& parameters, SimplyTypedMap& exportMap) {
  const auto service = getDataSetService(state);
  if (!service) return;
  if (const auto globals = getVariables(state, FormatState::kScopeGlobal)) {
    globals->setStringVariable(variablen::kPluginName, kPluginName);
    globals->setStringVariable(variablen::kPluginVersion, kPluginVersion);
  }
  plugin2::iface::IPrintDaten* daten = service->getPrintDaten();
  const auto* erklaerung = druckErklaerung(daten, "Steuerfalldaten liegen nicht im erwarteten Format vor");
  if (erklaerung == nullptr) return;
  // The number itself is not needed; the conversion is there for its exception, which stops the
  // fixation before anything is written to the export map.
  boost::lexical_cast<int>(erklaerung->getZeitraum());

  const bool berater = feldIstEins(*daten, kBeraterFlag);
  if (berater) exportMap.setStringVariable(kMitwirkungBerater, businesslogic::parameter(parameters, kParamMitwirkungBerater));
  const std::string typ = waehleDokumenttyp(*daten, berater);
  // This variable is set in both cases, to an empty text when the adviser flag is on, whereas
  // kMitwirkungBerater is set only with the flag.
  exportMap.setStringVariable(kBlock103031Zusatz,
                              berater ? std::string() : businesslogic::parameter(parameters, kParamBlock103031Zusatz));
  exportMap.setStringVariable(kDokumentTyp, typ);

  const std::string prefix = kMitwirkungPrefix;
  if (!istFreigabeDokument(typ)) {
    for (const BeraterFeld& feld : kBeraterFelder) {
      // Builds names such as "export.mitwirkung.nachname"; the branch below gives
      // "export.mitwirkung.nachname.ende" for the same field.
      exportDataField(state, feld.pfad, exportMap, prefix + feld.teil, true, std::string());
    }
  } else {
    bool gefunden = false;
    for (const std::size_t i : kEndeReihenfolge) {
      const BeraterFeld& feld = kBeraterFelder[i];
      // The call stands left of the || on purpose: the other way round, short-circuiting would
      // skip the export of the remaining fields after the first hit.
      gefunden = exportDataField(state, feld.pfad, exportMap, prefix + feld.teil + ".ende", true, std::string()) ||
                 gefunden;
    }
    // A kDokumentFZD document gets the closing section even when no adviser field was exported;
    // other release documents need at least one.
    if (typ == kDokumentFZD || gefunden) exportMap.setStringVariable(kMitwirkungEnde, "ja");
  }
  ErklVorbereitung().fixiere(state, exportNames, parameters, exportMap);
}

}  // namespace olva::ustq71
