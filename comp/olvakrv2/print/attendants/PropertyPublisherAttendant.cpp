/*
 * Copies the properties of a field's data item into the local store so that the layout can read
 * them as variables. beginDokument chooses the mode from a component variable, and beginFeld then
 * asks exportProperties for the target name of each property. That name is either the property's
 * own or one from a fixed table, whose entries can also mark a property as withheld.
 */
#include "comp/olvakrv2/print/attendants/PropertyPublisherAttendant.h"

#include <map>

#include "comp/olvakrv2/HostLogging.h"
#include "util/StringUtil.h"
#include "util/Utf8Text.h"

namespace olva::print2 {

using krv2::LogLine;

namespace {

// Used only in mapping mode. The index entry is a prefix that gets the level appended; the entries
// with kNichtExportiert keep known properties from being reported as missing.
const std::map<std::string, std::string>& propertyTabelle() {
  using D = DataItemSetOlvaData2;
  static const std::map<std::string, std::string> tabelle{
      {D::getPropertyFeldkennung(), "feld.kennung"},
      {D::getPropertyKennzahl(), "feld.kennzahl"},
      {D::getPropertyKennzahl_ignoriert(), "feld.kennzahlIgnoriert"},
      {D::getPropertyLfdnr_vordruck(), "feld.lfdnrvordruck"},
      {D::getPropertyMzi(), "feld.mzi"},
      {D::getPropertySachbereich(), "feld.sachbereich"},
      {D::getPropertySonderdruck(), "feld.sonderdruck"},
      {D::getPropertyUntersachbereich(), "feld.untersachbereich"},
      {D::getPropertyWert(), "feld.wert"},
      {D::getPropertyWertlaenge(), "feld.wert.laenge"},
      {D::getPropertyFormat(), "feld.format"},
      {D::getPropertyAnzahlnachkommastellen(), "feld.anzahlNachkommastellen"},
      {D::getPropertyIndex(), "feld.index."},
      {D::getPropertyFeldformat(), kNichtExportiert},
      {D::getPropertyReferenzId(), kNichtExportiert},
  };
  return tabelle;
}

}  // namespace

void PropertyPublisherAttendant::beginDokument(FormatState&, Instance&) {
  std::string modus;
  const bool gesetzt = getComponentVariables().getStringVariable("exportModus", modus);
  // Set anew for each document. The comparison ignores case, so "mapping" works too; a missing or
  // different value means pass-through.
  modus_ = gesetzt && util::utf8str::toUpper(modus) == "MAPPING" ? kMapping : kDurchreichen;
}

bool PropertyPublisherAttendant::exportProperties(const std::string& property, std::string& variable) const {
  if (modus_ == kDurchreichen) {
    variable = property;
    return true;
  }
  const std::string& index = DataItemSetOlvaData2::getPropertyIndex();
  const auto& tabelle = propertyTabelle();
  // Index properties carry a suffix and would not be found by an exact lookup, so they are tested
  // first. The suffix is kept: the index name followed by "0" becomes "feld.index.0".
  if (util::startsWith(property, index)) {
    const auto eintrag = tabelle.find(index);
    variable = (eintrag == tabelle.end() ? std::string() : eintrag->second) + property.substr(index.size());
    return true;
  }
  const auto eintrag = tabelle.find(property);
  if (eintrag == tabelle.end() || eintrag->second.empty()) return false;
  variable = eintrag->second;
  return true;
}

void PropertyPublisherAttendant::beginFeld(FormatState& state, Instance&, DataField* datenfeld) {
  const auto lokal = state.getVariables(FormatState::kScopeLocal);
  const auto* feld = dynamic_cast<const DataItemDataField*>(datenfeld);
  // Covers a null field, a field of another type and a field without a data item; nothing is
  // published for any of them.
  if (feld == nullptr || !feld->getDataItem()) {
    LogLine(krv2::kLogError) << "Fehler: aufruf mit DataField, das keine DataItem ist! Dieser Iterator kann nur mit "
                                "dem neuen Data API benutzt werden!";
    return;
  }
  if (!lokal) {
    LogLine(krv2::kLogError) << "Kein lokaler Gueltigkeitsbereich fuer Variablen verfuegbar - Abbruch";
    return;
  }
  for (const DataItemProperty& property : feld->getDataItem()->getProperties()) {
    std::string variable;
    if (!exportProperties(property.name, variable)) {
      LogLine(krv2::kLogError) << "Fehlende Information, worunter die Property [" << property.name
                               << "] veroeffentlicht werden soll - wird ignoriert";
      // Skips just this property; the remaining ones are still published.
      continue;
    }
    // The mark can come only from the table, so pass-through mode publishes these properties as
    // well unless one bears that very name.
    if (variable == kNichtExportiert) continue;
    lokal->setVariable(variable, property.value);
  }
}

}  // namespace olva::print2
