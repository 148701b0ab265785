/*
 * Decides whether parts of the layout apply, based on the current field and on variables in the
 * global and local stores. The evaluate methods combine a few shared tests for Kennzahl, Mzi,
 * Untersachbereich and a change of Sachbereich, and they read state without writing any. The
 * change test depends on the entry that ErklIteratorAttendant stores at the end of a field. A
 * missing store or service usually makes a condition false, but two conditions throw without
 * global variables, and those that need a data-item field throw without one.
 */
#include "comp/olvakrv2/print/expressions/Bedingungen.h"

#include "comp/olvakrv2/HostLogging.h"
#include "comp/olvakrv2/print/PrintVariablen.h"
#include "host/print/HostNames.h"
#include "util/Utf8Text.h"

namespace olva::print2 {

using krv2::LogLine;
using namespace variablen;

namespace {

using Service = BaseIntrusivePtr<DataSetServiceOlvaDataImpl>;
using Variablen = BaseIntrusivePtr<FormatStateVariables>;

// A missing variable reads as empty text. Tests for equality with "ja" or "client" then fail,
// while a test such as typ != kDokumentFZD succeeds.
std::string text(const FormatStateVariables& variablen, const std::string& name) {
  std::string wert;
  variablen.getStringVariable(name, wert);
  return wert;
}

// The mode starts as kPrintModeUnknown, which is kept when the variable is not set.
int druckmodus(const FormatStateVariables& globals) {
  int modus = kPrintModeUnknown;
  globals.getIntVariable(getOLVAPRINT2_CONTEXT_PRINT_MODE(), modus);
  return modus;
}

// A document without a type does not count as a release document.
bool istFreigabeTyp(const FormatStateVariables& globals) {
  std::string typ;
  return globals.getStringVariable(kDokumentTyp, typ) && istFreigabeDokument(typ);
}

}  // namespace

bool Basic_Bedingung::getDataSetService(const FormatState& state, Service& service) {
  service = findDataSetService(state);
  if (service) return true;
  LogLine(krv2::kLogError) << "Kann Service " << DataSetServiceOlvaDataImpl::getDataSetServiceName()
                           << " zum Zugriff auf OlvaData nicht auffinden - Bedingung wird ignoriert";
  return false;
}

bool Basic_Bedingung::getVariables(const FormatState& state, int scope, Variablen& variablen) {
  variablen = state.getVariables(scope);
  if (variablen) return true;
  LogLine(krv2::kLogError) << "Kann auf den Variablenspeciher mit Gueltigkeitsbereich " << scope
                           << " nicht zugreifen - Bedingung wird ignoriert!";
  return false;
}

const DataField* Basic_Bedingung::aktuellesFeld(const Service& service) {
  return service ? service->getDataField().get() : nullptr;
}

// For conditions that cannot work without a data-item field. It throws for a field of another type
// and also when there is no current field, since dynamic_cast of null gives null.
const DataItemDataField& Basic_Bedingung::aktuellesDataItemFeld(const Service& service) {
  const auto* feld = dynamic_cast<const DataItemDataField*>(aktuellesFeld(service));
  if (feld == nullptr) {
    throw IllegalStateException("DataField scheint nicht vom Typ DataItemDataField zu sein!", __FILE__, __LINE__);
  }
  return *feld;
}

// Accepts null and fields of other types and answers false for them, so callers need not check the
// field first.
bool Basic_Bedingung::hatKennzahl(const DataField* feld) {
  if (feld == nullptr) {
    LogLine(krv2::kLogDetail) << "keine Daten vorhanden";
    return false;
  }
  const auto* item = dynamic_cast<const DataItemDataField*>(feld);
  if (item == nullptr || !item->hasKennzahl()) return false;
  LogLine(krv2::kLogDetail) << "eine kennzahl vorhanden ";
  return true;
}

bool Basic_Bedingung::hatMzi1(const DataField* feld) {
  if (feld == nullptr) {
    LogLine(krv2::kLogDetail) << "keine Daten vorhanden";
    return false;
  }
  const auto* item = dynamic_cast<const DataItemDataField*>(feld);
  if (item == nullptr || !item->hasMzi()) {
    LogLine(krv2::kLogDetail) << "kein Mzi";
    return false;
  }
  // Compared as text, so only exactly "1" counts; "01" would not.
  if (item->getMzi() != "1") return false;
  LogLine(krv2::kLogDetail) << "Mzi ist 1";
  return true;
}

// Release documents give false whatever the field holds. The service is fetched only as a
// precondition, since the field comes from the caller.
bool Basic_Bedingung::hatUSB(const DataItemDataField* feld, const FormatState& state) {
  if (feld == nullptr) {
    LogLine(krv2::kLogDetail) << "keine Daten vorhanden";
    return false;
  }
  Service service;
  Variablen globals;
  if (!getDataSetService(state, service) || !getVariables(state, FormatState::kScopeGlobal, globals)) return false;
  if (istFreigabeTyp(*globals)) return false;
  if (feld->hasUntersachbereich()) {
    LogLine(krv2::kLogDetail) << "hat USB";
    return true;
  }
  LogLine(krv2::kLogDetail) << "hat kein USB";
  return false;
}

// Compares the current field with the last finished field that had a Sachbereich. With "10"
// stored, a field with "20" is a change and one with "10" is not. A field without a Sachbereich is
// never a change.
bool Basic_Bedingung::istSachbereichswechsel(const FormatState& state) {
  Service service;
  Variablen globals;
  if (!getDataSetService(state, service) || !getVariables(state, FormatState::kScopeGlobal, globals)) return false;
  const auto* feld = dynamic_cast<const DataItemDataField*>(aktuellesFeld(service));
  if (aktuellesFeld(service) == nullptr) {
    LogLine(krv2::kLogDetail) << "keine Daten vorhanden";
    return false;
  }
  if (feld == nullptr || !feld->hasSachbereich()) {
    LogLine(krv2::kLogDetail) << "Kein aktueller Sachbereich";
    return false;
  }
  std::string letzter;
  if (!globals->getStringVariable(getContext_KEY_LETZTER_SB(), letzter)) {
    LogLine(krv2::kLogDetail) << "Kein vorangangener Sachbereich";
    // The first Sachbereich of a print-out counts as a change, because nothing has been stored
    // before it.
    return true;
  }
  LogLine(krv2::kLogDetail) << "Letzter Sachbereich ist=" << letzter;
  if (feld->getSachbereich() == letzter) return false;
  LogLine(krv2::kLogDetail) << "Aktueller Sachbereich ist=" << feld->getSachbereich();
  return true;
}

// True only for a signed live print in client mode that is not of type kDokumentFZD. Missing
// global variables raise an exception here instead of giving false.
bool Bedingung_nichtFuerFABestimmt::evaluate(FormatState& state, const FormatTemplateInstanceAbstract*) {
  Variablen globals;
  if (!getVariables(state, FormatState::kScopeGlobal, globals)) {
    throw PrintException("Keine globalen Variablen gefunden - Bedingung nicht fuer FA bestimmt wird abgebrochen.",
                         __FILE__, __LINE__);
  }
  const std::string modus = text(*globals, kBetriebsmodusExport);
  const std::string typ = text(*globals, kDokumentTyp);
  const int druck = druckmodus(*globals);
  const std::string signiert = text(*globals, kIstSigniert);
  return modus == "client" && typ != kDokumentFZD && druck == kPrintModeLive && signiert == "ja";
}

bool Bedingung_istVorschau::evaluate(FormatState& state, const FormatTemplateInstanceAbstract*) {
  Variablen globals;
  if (!getVariables(state, FormatState::kScopeGlobal, globals)) {
    throw PrintException("Keine globalen Variablen gefunden - Bedingung ist Voraschau wird abgebrochen.", __FILE__,
                         __LINE__);
  }
  const std::string modus = text(*globals, kBetriebsmodusExport);
  const std::string typ = text(*globals, kDokumentTyp);
  const int druck = druckmodus(*globals);
  // The mode must literally be "client" or "unbekannt"; a missing mode is empty and matches
  // neither. Since the live print mode is excluded here and required by
  // Bedingung_nichtFuerFABestimmt, the two cannot both hold for the same state.
  return (modus == "client" || modus == "unbekannt") && typ != kDokumentFZD && druck != kPrintModeLive;
}

bool Bedingung_hatKennzahl::evaluate(FormatState& state, const FormatTemplateInstanceAbstract*) {
  Variablen globals;
  Service service;
  // The global store is not read, but the condition is false without it.
  return getVariables(state, FormatState::kScopeGlobal, globals) && getDataSetService(state, service) &&
         hatKennzahl(aktuellesFeld(service));
}

bool Bedingung_hatKennzahl_istSachbereichswechsel::evaluate(FormatState& state, const FormatTemplateInstanceAbstract*) {
  Service service;
  return getDataSetService(state, service) && hatKennzahl(aktuellesFeld(service)) && istSachbereichswechsel(state);
}

bool Bedingung_hatKennzahl_keinSachbereichswechsel::evaluate(FormatState& state,
                                                             const FormatTemplateInstanceAbstract*) {
  Service service;
  // This negates the result of the change test, not its preconditions: a field with a Kennzahl but
  // no Sachbereich gives true, and so does a missing global store.
  return getDataSetService(state, service) && hatKennzahl(aktuellesFeld(service)) && !istSachbereichswechsel(state);
}

bool Bedingung_hatKennzahl_istErstesFeld::evaluate(FormatState& state, const FormatTemplateInstanceAbstract*) {
  Variablen globals;
  Service service;
  int zaehler = 0;
  return getVariables(state, FormatState::kScopeGlobal, globals) && getDataSetService(state, service) &&
         globals->getIntVariable(getContext_KEY_FELDMITKZ_NUMMER(), zaehler) && zaehler == 1 &&
         hatKennzahl(aktuellesFeld(service));
}

bool Bedingung_hatMZI_1::evaluate(FormatState& state, const FormatTemplateInstanceAbstract*) {
  Service service;
  return getDataSetService(state, service) && hatMzi1(aktuellesFeld(service));
}

bool Bedingung_hatMZI_1_istSachbereichswechsel::evaluate(FormatState& state, const FormatTemplateInstanceAbstract*) {
  Service service;
  return getDataSetService(state, service) && hatMzi1(aktuellesFeld(service)) && istSachbereichswechsel(state);
}

bool Bedingung_hatUSB::evaluate(FormatState& state, const FormatTemplateInstanceAbstract*) {
  Service service;
  Variablen globals;
  if (!getDataSetService(state, service) || !getVariables(state, FormatState::kScopeGlobal, globals)) return false;
  // Checked before the field is fetched, so a release document gives false instead of an exception
  // when the current field does not fit.
  if (istFreigabeTyp(*globals)) return false;
  const DataItemDataField& feld = aktuellesDataItemFeld(service);
  return hatUSB(&feld, state);
}

bool Bedingung_hatUSB_hatKennzahl::evaluate(FormatState& state, const FormatTemplateInstanceAbstract*) {
  Service service;
  if (!getDataSetService(state, service)) return false;
  // Fetched before the document type is looked at, so an unsuitable field throws here even for
  // release documents; hatUSB rejects that type afterwards.
  const DataItemDataField& feld = aktuellesDataItemFeld(service);
  return hatKennzahl(&feld) && hatUSB(&feld, state);
}

bool Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel::evaluate(FormatState& state,
                                                                const FormatTemplateInstanceAbstract*) {
  Service service;
  if (!getDataSetService(state, service)) return false;
  const DataItemDataField& feld = aktuellesDataItemFeld(service);
  return hatMzi1(&feld) && istSachbereichswechsel(state) && hatUSB(&feld, state);
}

bool Bedingung_mitSendAuthVersendet::evaluate(FormatState& state, const FormatTemplateInstanceAbstract*) {
  Variablen globals;
  Service service;
  // The transmission date only has to be present, its content is not examined. The service must be
  // available although nothing is read from it.
  return getVariables(state, FormatState::kScopeGlobal, globals) && getDataSetService(state, service) &&
         globals->hasVariable(kUebermittlungDatum) && text(*globals, kIstSigniert) == "ja";
}

bool Bedingung_istFZDoderKEeU::evaluate(FormatState& state, const FormatTemplateInstanceAbstract*) {
  Variablen globals;
  if (!getVariables(state, FormatState::kScopeGlobal, globals)) return false;
  std::string negiert;
  const bool invertiert = getParameter("negiert", negiert) && util::utf8str::toUpper(negiert) == "JA";
  // The inequality works as an exclusive or: a release document gives true, and with "negiert" set
  // to "ja" in any case it gives false, while other documents do the reverse. A missing global
  // store gives false in both settings.
  return istFreigabeTyp(*globals) != invertiert;
}

bool Bedingung_hatHilfsspalte::evaluate(FormatState& state, const FormatTemplateInstanceAbstract*) {
  Variablen lokal;
  // Reads the local store, unlike the other conditions here; anything but exactly "ja" gives
  // false.
  return getVariables(state, FormatState::kScopeLocal, lokal) && text(*lokal, "mehrfachangabe.hat.hilfsspalte") == "ja";
}

}  // namespace olva::print2
