/*
 * Passes print data to the layout as named variables in the local store while blocks, forms, areas
 * and fields are entered. Starting a block or an Mzi area raises a flag in that store, and the
 * next beginFeld that finds it sets the leading space and lowers it, so the state lives in the
 * store and not in members. Field values go through formatiereWert. ErklIteratorAttendant adds a
 * global entry at the end of a field, which the Sachbereich conditions compare with a later field.
 */
#include "comp/olvakrv2/print/attendants/BasicIteratorAttendant.h"

#include "comp/olvakrv2/HostLogging.h"
#include "comp/olvakrv2/print/PrintVariablen.h"
#include "comp/olvakrv2/print/formatter/FormatterFactory.h"
#include "host/print/HostNames.h"
#include "util/Conversions.h"

namespace olva::print2 {

using krv2::LogLine;

namespace {

// Holds 1 from the start of a block or Mzi area until a field has taken the spacing, then 0;
// beginFeld treats a missing flag like 0.
constexpr const char* kAbstandFlag = "setzeAbstandVorErstemFeld";
constexpr const char* kAbstandVariable = "layout.pdf.zeilenabstand.erstesFeldImBlock";
constexpr const char* kAbstandStandard = "5";
constexpr const char* kKeinLokalerBereich = "Kein lokaler Gueltigkeitsbereich fuer Variablen verfuegbar - Abbruch";

void logAusgabe(const std::string& variable, const std::string& wert) {
  LogLine(krv2::kLogDetail) << "\t" << variable << "\t:\t" << wert;
}

}  // namespace

bool BasicIteratorAttendant::getDataSetService(const FormatState& state,
                                               BaseIntrusivePtr<DataSetServiceOlvaDataImpl>& service) {
  service = findDataSetService(state);
  if (service) return true;
  LogLine(krv2::kLogError) << "Kann Service " << DataSetServiceOlvaDataImpl::getDataSetServiceName()
                           << " zum Zugriff auf OlvaData nicht auffinden - wird ignoriert";
  return false;
}

bool BasicIteratorAttendant::getVariables(const FormatState& state, int scope,
                                          BaseIntrusivePtr<FormatStateVariables>& variablen) {
  variablen = state.getVariables(scope);
  if (variablen) return true;
  LogLine(krv2::kLogError) << "Kann auf den Variablenspeicher mit Gueltigkeitsbereich " << scope
                           << " nicht zugreifen - wird ignoriert!";
  return false;
}

// Gives an empty string without a log entry when there is no local store, unlike getVariables; the
// formatter context then receives that empty period.
std::string BasicIteratorAttendant::getVeranlagungszeitraum(const FormatState& state) {
  std::string zeitraum;
  if (const auto lokal = state.getVariables(FormatState::kScopeLocal)) {
    lokal->getStringVariable(variablen::kVeranlagungszeitraum, zeitraum);
  }
  return zeitraum;
}

void BasicIteratorAttendant::setzeAbstandVorErstemFeld(FormatStateVariables& lokal) {
  lokal.setIntVariable(kAbstandFlag, 1);
}

void BasicIteratorAttendant::beginBlock(FormatState& state, Instance&) {
  const auto lokal = state.getVariables(FormatState::kScopeLocal);
  if (!lokal) {
    LogLine(krv2::kLogError) << kKeinLokalerBereich;
    return;
  }
  setzeAbstandVorErstemFeld(*lokal);
}

// A missing local store is logged, while a null field or one of another type is passed over
// silently, because dynamic_cast yields null for both.
void BasicIteratorAttendant::beginFeld(FormatState& state, Instance&, DataField* datenfeld) {
  const auto lokal = state.getVariables(FormatState::kScopeLocal);
  if (!lokal) {
    LogLine(krv2::kLogError) << kKeinLokalerBereich;
    return;
  }
  const auto* feld = dynamic_cast<const DataItemDataField*>(datenfeld);
  if (feld == nullptr) return;
  const std::string kennung = feld->getKennung();
  LogLine(krv2::kLogDetail) << "Befuellung des Contexts mit Context-ID=" << lokal->getContextId()
                            << "mit Werten aus Feld mit Kennung = " << kennung;
  int erstesFeld = 0;
  if (lokal->getIntVariable(kAbstandFlag, erstesFeld) && erstesFeld == 1) {
    // The default is assigned before the lookup and kept when that fails: without the variable the
    // space is "5", with the variable set to "8" it is "8".
    std::string abstand = kAbstandStandard;
    if (!lokal->getStringVariable(kAbstandVariable, abstand)) {
      LogLine(krv2::kLogDetail) << "Abstandswert nicht als Variable '" << kAbstandVariable
                                << "' in der Seitenbeschreibung definiert - ignoriere und benutze Default: "
                                << kAbstandStandard;
    }
    lokal->setStringVariable("haru.platzDavor", abstand);
    if (const auto zuruecksetzen = state.getVariables(FormatState::kScopeLocal)) {
      // Limits the spacing to one field; with the flag still at 1, the following fields of the
      // block would get it too.
      zuruecksetzen->setIntVariable(kAbstandFlag, 0);
    }
  }
  lokal->setStringVariable(getPrintOutput_VAR_FIELD_SBKEY(), "99");
  if (feld->hasSachbereich()) {
    lokal->setStringVariable(getPrintOutput_VAR_FIELD_SB(), feld->getSachbereich());
    logAusgabe(getPrintOutput_VAR_FIELD_SB(), feld->getSachbereich());
  } else {
    LogLine(krv2::kLogDetail) << "Kein Sachbereich fuer Feld mit ID=" << kennung << " gesetzt";
  }
  std::string rabe;
  // The text of the mark is looked up only for marked fields. Otherwise rabe stays empty and is
  // still written below, so a mark left in the store by an earlier field cannot carry over.
  if (feld->hasRabeMarkierung() && !lokal->getStringVariable("k_rabe_markierung", rabe)) {
    LogLine(krv2::kLogError) << "Keine Definition fuer \"k_rabe_markierung\" gefunden";
  }
  lokal->setStringVariable(getPrintOutput_VAR_FIELD_RABEMARKIERUNG(), rabe);
  std::string wert;
  std::string kennzahlWert;
  // Must run before the Kennzahl step, because the same call fills both wert and kennzahlWert.
  formatiereWert(state, *feld, wert, kennzahlWert);
  lokal->setStringVariable(getPrintOutput_VAR_FIELD_VALUE(), wert);
  if (feld->hasKennzahl()) {
    lokal->setStringVariable(getPrintOutput_VAR_FIELD_KZ(), feld->getKennzahl());
    logAusgabe(getPrintOutput_VAR_FIELD_KZ(), feld->getKennzahl());
    lokal->setStringVariable(getPrintOutput_VAR_FIELD_KZVALUE(), kennzahlWert);
  } else {
    LogLine(krv2::kLogDetail) << "Keine Kennzahl fuer Feld mit ID=" << kennung << " gesetzt";
  }
}

// Picks the formatter by the field's format. A missing service does not stop the formatting: daten
// stays null and is handed on in the context.
void BasicIteratorAttendant::formatiereWert(FormatState& state, const DataItemDataField& feld, std::string& wert,
                                            std::string& kennzahlWert) {
  using businesslogic::formatter::FormatterFactory;
  const auto& formatter = FormatterFactory::instance().getFormatter(feld.getFeldformat());
  BaseIntrusivePtr<DataSetServiceOlvaDataImpl> service;
  const plugin2::iface::IPrintDaten* daten = nullptr;
  if (getDataSetService(state, service)) {
    daten = service->getPrintDaten();
  } else {
    LogLine(krv2::kLogError) << "DataSetService nicht gefunden - wird ignoriert";
  }
  const businesslogic::formatter::FieldContext context(feld, state, getVeranlagungszeitraum(state), daten);
  wert = formatter.format(wert, context, &kennzahlWert);
}

void BasicIteratorAttendant::beginVordruck(FormatState& state, Instance& instance, int nummer) {
  BaseIntrusivePtr<FormatStateVariables> lokal;
  if (!getVariables(state, FormatState::kScopeLocal, lokal)) return;
  // Stored as text; BlockVariableAttendant reads a variable of this name from the block's context
  // and converts it back to int.
  lokal->setStringVariable("vordrucknr", util::toString(nummer));
  std::string name;
  if (const FormatTemplate* vorlage = instance.getTemplate()) vorlage->getConfig().getTextParameter("name", name);
  // Written even without a template, so an empty name replaces that of an earlier form.
  lokal->setStringVariable("vordruck.name", name);
}

void BasicIteratorAttendant::beginUntersachbereich(FormatState& state, Instance&, int nummer) {
  BaseIntrusivePtr<FormatStateVariables> lokal;
  if (getVariables(state, FormatState::kScopeLocal, lokal)) {
    lokal->setStringVariable("untersachbereich.aktuellerUSB", util::toString(nummer));
  }
}

void BasicIteratorAttendant::beginMziBereich(FormatState& state, Instance&, int nummer) {
  BaseIntrusivePtr<FormatStateVariables> lokal;
  if (!getVariables(state, FormatState::kScopeLocal, lokal)) return;
  lokal->setStringVariable("mzibereich.aktuellerMZI", util::toString(nummer));
  // Raises the flag as beginBlock does, so the first field after a new Mzi number is set off as
  // well.
  setzeAbstandVorErstemFeld(*lokal);
}

// Runs at the end of the field so that conditions evaluated during it still see the previous
// Sachbereich. A field without one leaves the entry alone: in the sequence "10", none, "10" the
// third field counts as unchanged.
void ErklIteratorAttendant::endFeld(FormatState& state, Instance&, DataField* datenfeld) {
  const auto* feld = dynamic_cast<const DataItemDataField*>(datenfeld);
  if (feld == nullptr || !feld->hasSachbereich()) return;
  BaseIntrusivePtr<FormatStateVariables> globals;
  if (!getVariables(state, FormatState::kScopeGlobal, globals)) return;
  globals->setStringVariable(getContext_KEY_LETZTER_SB(), feld->getSachbereich());
  LogLine(krv2::kLogDetail) << "Setze >" << getContext_KEY_LETZTER_SB() << "< auf >" << feld->getSachbereich() << "<";
}

}  // namespace olva::print2
