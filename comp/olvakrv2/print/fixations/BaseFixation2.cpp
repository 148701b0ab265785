/*
 * Fills the variables a declaration print-out takes from the run itself, such as signature flag,
 * operating mode, version line, transmission time and print mode. fixiere drives it: it first
 * insists on data-set service, print data and global variables, then calls the export steps in
 * turn; these are virtual, so a derived class can replace single ones. Signature flag and
 * operating mode go to the global variables and stay as they are once set, while the other results
 * go to the export map of the call.
 */
#include "comp/olvakrv2/print/fixations/BaseFixation2.h"

#include "comp/olvakrv2/HostLogging.h"
#include "comp/olvakrv2/print/PrintVariablen.h"
#include "host/print/HostNames.h"
#include "util/Conversions.h"
#include "util/StringUtil.h"
#include "util/date/OlvaDate.h"

namespace olva::print2::businesslogic {

using krv2::LogLine;
using namespace variablen;

namespace {

const plugin2::iface::IHostTransferParameters* transferParameter(const plugin2::iface::IPrintDaten* daten) {
  const plugin2::iface::IControlData* control = daten == nullptr ? nullptr : daten->getControlData();
  return control == nullptr ? nullptr : control->getTransferParameters();
}

// Applies f to the transfer parameters, or returns a value-initialised result when a link in the
// chain is null: empty text for a string getter, false for a flag. The call inside decltype is
// never evaluated, so it dereferences nothing.
template <class F>
auto ausTransfer(const plugin2::iface::IPrintDaten* daten, F f) -> decltype(f(*transferParameter(daten))) {
  const auto* parameter = transferParameter(daten);
  return parameter == nullptr ? decltype(f(*parameter))() : f(*parameter);
}

}  // namespace

int druckmodus(const FormatStateVariables& globals) {
  int modus = 0;
  return globals.getIntVariable(getOLVAPRINT2_CONTEXT_PRINT_MODE(), modus) ? modus : 0;
}

std::string parameter(const SimplyTypedMap& parameters, const std::string& name) {
  std::string wert;
  parameters.getStringVariable(name, wert);
  return wert;
}

// On false, wert keeps what it held before. Callers that reuse one buffer must test the result,
// while those that start with an empty string may ignore it. A field that exists with an empty
// value still gives true.
bool feldWert(const BaseIntrusivePtr<DataSetServiceOlvaDataImpl>& service, const std::string& feldId,
              std::string& wert) {
  if (feldId.empty() || !service) return false;
  const auto feld = service->getDataField(feldId);
  if (!feld) return false;
  wert = feld->getValue();
  return true;
}

void BaseFixation2::fixiere(FormatState& state, std::vector<std::string>, const SimplyTypedMap& parameters,
                            SimplyTypedMap& exportMap) {
  const Service service = getDataSetService(state);
  if (!service) throw PrintException("DataSetService nicht vorhanden - BaseFixation wird abgebrochen", __FILE__, __LINE__);
  Daten daten = service->getPrintDaten();
  if (daten == nullptr) {
    throw PrintException(
        "Keine Steuerfalldaten vorhanden. Besteht eine OlvaData Anbindung? Klasse nicht funktionsfaehig - "
        "BaseFixation wird abgebrochen",
        __FILE__, __LINE__);
  }
  const Variablen globals = getVariables(state, FormatState::kScopeGlobal);
  if (!globals) throw PrintException("Keine globalen Variablen gefunden - BaseFixation wird abgebrochen", __FILE__, __LINE__);
  exportIstSigniert(*globals, daten);
  exportTestmerker(service, exportMap);
  exportOperatingMode(state, *globals);
  exportProgrammversion(daten, *globals, parameters, exportMap);
  exportHashcode(ausTransfer(daten, [](const auto& t) { return t.getHashcode(); }), exportMap);
  exportUebermittlungszeitpunkt(daten, exportMap);
  exportFeldvariablen(state, parameters, exportMap, kParamFeldids, false);
  exportFeldvariablen(state, parameters, exportMap, kParamFeldidsOptional, true);
  exportDebugVariables(state, exportMap, "OlvaPrintDebugVariable");
  exportDruckmodus(druckmodus(*globals), exportMap);
  exportMap.setStringVariable(kCopyright, "");
}

// The transfer parameters' authentication flag alone decides; the Versandart is merely logged.
// Missing transfer parameters give false, whereas missing print data throws.
bool BaseFixation2::istSigniert(Daten daten) {
  if (daten == nullptr) {
    LogLine(krv2::kLogError) << "Kein Steuerfall übergeben!";
    throw PrintException("Kein Steuerfall übergeben! - Abbruch.", __FILE__, __LINE__);
  }
  LogLine(krv2::kLogDetail) << "Steuerfall Versandart: "
                            << ausTransfer(daten, [](const auto& t) { return t.getVersandart(); });
  return ausTransfer(daten, [](const auto& t) { return t.isAuthenticated(); });
}

void BaseFixation2::exportIstSigniert(FormatStateVariables& globals, Daten daten) {
  // The qualified call on a temporary runs the base rule even when a derived class overrides
  // istSigniert. It also precedes the test for an existing flag, so null print data throws even if
  // the flag is already set.
  const bool signiert = BaseFixation2().BaseFixation2::istSigniert(daten);
  std::string vorhanden;
  // The first value wins: a flag already in the globals stays, whatever the current case says.
  if (globals.hasVariable(kIstSigniert)) {
    globals.getAsText(kIstSigniert, vorhanden);
    LogLine(krv2::kLogDetail) << "Ausdruck gilt bereits als signiert: " << vorhanden;
    return;
  }
  LogLine(krv2::kLogDetail) << "Steuerfall Versandart: "
                            << ausTransfer(daten, [](const auto& t) { return t.getVersandart(); });
  globals.setStringVariable(kIstSigniert, signiert ? "ja" : "nein");
  LogLine(krv2::kLogDetail) << (signiert ? "Ausdruck gilt als signiert" : "Ausdruck gilt als nicht signiert");
}

void BaseFixation2::exportTestmerker(const Service& service, SimplyTypedMap& exportMap) {
  Daten daten = service ? service->getPrintDaten() : nullptr;
  const std::string testmerker = ausTransfer(daten, [](const auto& t) { return t.getTestmerker(); });
  exportMap.setStringVariable(kTestmerker, testmerker);
  LogLine(krv2::kLogDetail) << "Testmerker: " << testmerker;
  LogLine(krv2::kLogDetail) << "Hersteller: " << ausTransfer(daten, [](const auto& t) { return t.getHerstellerId(); });
  // Compared as exact text: empty, "0" and nine zeros mean no test case, and any other marker,
  // even "00", gives "ja".
  const bool testfall = !testmerker.empty() && testmerker != "0" && testmerker != "000000000";
  LogLine(krv2::kLogDetail) << (testfall ? "Steuerfall ist ein Testfall" : "Steuerfall ist kein Testfall");
  exportMap.setStringVariable(kIstTestfall, testfall ? "ja" : "nein");
}

void BaseFixation2::exportOperatingMode(FormatState& state, FormatStateVariables& globals) {
  if (!getDataSetService(state)) {
    throw PrintException("DataSetService nicht vorhanden - exportOperatingMode wird abgebrochen", __FILE__, __LINE__);
  }
  // A mode exported earlier ends the step here, so the client or server hook does not run again
  // for the same globals.
  if (globals.hasVariable(kBetriebsmodusExport)) return;
  std::string text;
  if (!globals.getAsText(kBetriebsmodus, text)) {
    LogLine(krv2::kLogWarning) << "Betriebsmodus per Variable " << kBetriebsmodus
                               << " NICHT angegeben - Annahme: Client - Betrieb";
    globals.setStringVariable(kBetriebsmodusExport, "client");
    exportClientMode(globals);
    return;
  }
  // Text that yields no number falls back to 0 and ends in the unknown branch, unlike an absent
  // mode, which was taken as client above. "1" gives "server", "2" gives "client", and "7" gives
  // "unbekannt" and calls no hook. The export is set before the hook, so an override can already
  // read it.
  const int modus = util::toIntOrDefault(text, 0);
  std::string wert;
  if (modus == 1) {
    wert = "server";
    globals.setStringVariable(kBetriebsmodusExport, wert);
    exportServerMode(globals);
  } else if (modus == 2) {
    wert = "client";
    globals.setStringVariable(kBetriebsmodusExport, wert);
    exportClientMode(globals);
  } else {
    wert = "unbekannt";
    globals.setStringVariable(kBetriebsmodusExport, wert);
    LogLine(krv2::kLogError) << "Unbekannter Betriebsmodus von olvaprint: " << modus;
  }
  LogLine(krv2::kLogDetail) << "OlvaPrint Betriebsmodus: " << wert;
}

void BaseFixation2::exportProgrammversion(Daten daten, FormatStateVariables& globals, const SimplyTypedMap&,
                                          SimplyTypedMap& exportMap) {
  const plugin2::iface::IControlData* control = daten == nullptr ? nullptr : daten->getControlData();
  const std::string fusstext = control == nullptr ? std::string() : control->getFusstext();
  if (!fusstext.empty()) exportMap.setStringVariable(kFusstext, fusstext);
  std::string olvaPrint;
  std::string pluginName;
  std::string pluginVersion;
  globals.getStringVariable(kOlvaPrintVersion, olvaPrint);
  globals.getStringVariable(kPluginName, pluginName);
  globals.getStringVariable(kPluginVersion, pluginVersion);
  // Olva-Print "1, 2, 3, 4" and a plug-in "tobriabc" of version "5, 6, 7, 8" give "gedruckt mit
  // Olva-Print 1.2.3/abc 5.6.7". A variable missing from the globals leaves its place empty, but
  // the line is still exported.
  exportMap.setStringVariable(kProgrammversion, "gedruckt mit Olva-Print " + formatVersion(olvaPrint) + "/" +
                                                    formatPluginName(pluginName) + " " + formatVersion(pluginVersion));
}

std::string BaseFixation2::formatVersion(const std::string& version) const {
  std::string text = version.substr(0, std::min(version.rfind(','), version.size()));
  text = util::replaceAll(text, ",", ".");
  return util::replaceAll(text, " ", "");
}

// Cuts by the prefix's own length, so a changed kPluginFamilienPrefix needs no change here. Other
// names pass unaltered.
std::string BaseFixation2::formatPluginName(const std::string& name) const {
  return util::startsWith(name, kPluginFamilienPrefix) ? name.substr(std::string_view(kPluginFamilienPrefix).size())
                                                        : name;
}

void BaseFixation2::exportHashcode(const std::string& hashcode, SimplyTypedMap& exportMap) {
  if (!hashcode.empty()) exportMap.setStringVariable(kHashcode, hashcode);
}

// Splits one time stamp into two variables, date and time. Null data, an empty stamp or one that
// parseCompact rejects leaves both unset; the last case is not logged here.
void BaseFixation2::exportUebermittlungszeitpunkt(Daten daten, SimplyTypedMap& exportMap) {
  if (daten == nullptr) {
    LogLine(krv2::kLogError) << "Steuerfall ist nicht gesetzt!";
    return;
  }
  const std::string zeitpunkt = ausTransfer(daten, [](const auto& t) { return t.getUebermittlungszeitpunkt(); });
  if (zeitpunkt.empty()) {
    LogLine(krv2::kLogDetail) << "Uebermittlungszeitpunkt nicht gesetzt!";
    return;
  }
  util::OlvaDate datum;
  if (!util::OlvaDate::parseCompact(zeitpunkt, datum)) return;
  const std::string tag = datum.format("%d.%m.%Y");
  const std::string zeit = datum.format("%H:%M:%S");
  if (!tag.empty()) exportMap.setStringVariable(kUebermittlungDatum, tag);
  if (!zeit.empty()) exportMap.setStringVariable(kUebermittlungZeit, zeit);
}

// Exports each listed field under prefix plus id: the list "A,B" with prefix "p_" gives "p_A" and
// "p_B". Without the list parameter the step ends silently.
void BaseFixation2::exportFeldvariablen(FormatState& state, const SimplyTypedMap& parameters,
                                        SimplyTypedMap& exportMap, const std::string& listenName, bool optional) {
  std::string liste;
  if (!parameters.getStringVariable(listenName, liste)) return;
  const std::string prefix = parameter(parameters, kParamPrefixFeldvariablen);
  for (const std::string& feldId : PrintUtil_splitStringX(liste, ",")) {
    exportDataField(state, feldId, exportMap, prefix + feldId, optional, std::string());
  }
}

// Lets the data set define variables in debug mode: the field supplies the value, and the string
// property basisName of its data item supplies the variable's name.
void BaseFixation2::exportDebugVariables(FormatState& state, SimplyTypedMap& exportMap, const std::string& basisName) {
  const Service service = getDataSetService(state);
  if (!service) return;
  if (service->getPrintDaten() == nullptr) {
    LogLine(krv2::kLogError)
        << "Keine Steuerfalldaten vorhanden. Besteht eine OlvaData Anbindung? Klasse nicht funktionsfaehig!";
    return;
  }
  const Variablen globals = getVariables(state, FormatState::kScopeGlobal);
  if (!globals) return;
  if (druckmodus(*globals) != kPrintModeDebug) {
    LogLine(krv2::kLogDetail) << "Debug-Variablen wurden nicht gesetzt, da diese Funktionalitaet nur im Druckmodus "
                                 ">DEBUG< moeglich ist!";
    return;
  }
  // Counting stops at the first number without a field, so with fields 1, 2 and 4 the last is not
  // reached. A field whose property is missing or holds no string is skipped and the count goes
  // on.
  for (int i = 1;; ++i) {
    const auto feld = service->getDataField(basisName + "." + util::toString(i));
    if (!feld) break;
    const auto* item = feld->getDataItem().get();
    const DataItemProperty* name = item == nullptr ? nullptr : item->findProperty(basisName);
    const std::string* variable = name == nullptr ? nullptr : std::get_if<std::string>(&name->value);
    if (variable == nullptr) {
      LogLine(krv2::kLogError) << "Bei Feld mit ID >" << basisName << "< ist die Eigenschaft >" << feld->getKennung()
                               << "< nicht gesetzt.Konnte Wert nicht laden - Feld wird ignoriert";
      continue;
    }
    exportMap.setStringVariable(*variable, feld->getValue());
  }
}

void BaseFixation2::exportDruckmodus(int modus, SimplyTypedMap& exportMap) {
  // These start values stand for a mode the switch does not list, so both variables are set
  // whatever the number.
  const char* name = "UNGUELTIG";
  const char* hinweis = "Ungueltiger Druckmodus";
  switch (modus) {
    case kPrintModeUnknown:
      name = "UNKNOWN";
      hinweis = "Unbekannter Druckmodus";
      break;
    case kPrintModePreview:
      name = "PREVIEW";
      hinweis = "*** Vorschau ***";
      break;
    case kPrintModeLive:
      name = "LIVE";
      hinweis = " ";
      break;
    case kPrintModeDebug:
      name = "DEBUG";
      hinweis = "*** Debugversion ***";
      break;
    default:
      break;
  }
  exportMap.setStringVariable(kDruckmodus, name);
  exportMap.setStringVariable(kDruckmodusHinweis, hinweis);
  if (modus == kPrintModeUnknown) LogLine(krv2::kLogError) << "Unbekannter Druckmodus";
  if (modus < kPrintModeUnknown || modus > kPrintModeDebug) LogLine(krv2::kLogError) << "Ungueltiger Druckmodus";
}

}  // namespace olva::print2::businesslogic
