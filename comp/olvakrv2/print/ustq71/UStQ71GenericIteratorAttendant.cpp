/*
 * Keeps two pieces of print state up to date while the form is walked: a running count of fields
 * with a Kennzahl in the global variables and a helper column flag in the local ones. Other print
 * steps can read both from the format state, so the class holds no data of its own.
 */
#include "comp/olvakrv2/print/ustq71/UStQ71GenericIteratorAttendant.h"

#include "comp/olvakrv2/HostLogging.h"
#include "host/print/HostNames.h"

namespace olva::ustq71 {

using krv2::LogLine;
using namespace print2;

void UStQ71GenericIteratorAttendant::beginFeld(FormatState& state, Instance& instance, DataField* datenfeld) {
  BaseIntrusivePtr<FormatStateVariables> globals;
  // Without global variables the method ends before the base class is called, so the field gets no
  // base handling either.
  if (!getVariables(state, FormatState::kScopeGlobal, globals)) return;
  BasicIteratorAttendant::beginFeld(state, instance, datenfeld);
  const auto* feld = dynamic_cast<const DataItemDataField*>(datenfeld);
  // The base handling has already run here; fields without a Kennzahl just leave the count alone.
  if (feld == nullptr || !feld->hasKennzahl()) return;
  int zaehler = 0;
  globals->getIntVariable(getContext_KEY_FELDMITKZ_NUMMER(), zaehler);
  LogLine(krv2::kLogDetail) << "Setze " << getContext_KEY_FELDMITKZ_NUMMER() << " auf : " << zaehler + 1;
  globals->setIntVariable(getContext_KEY_FELDMITKZ_NUMMER(), zaehler + 1);
}

void UStQ71GenericIteratorAttendant::beginMehrfachangabe(FormatState& state, Instance& instance) {
  const krv2::ScopeTrace trace(krv2::kLogTrace, "olva::ustq71::UStQ71GenericIteratorAttendant::beginMehrfachangabe");
  const auto lokal = state.getVariables(FormatState::kScopeLocal);
  if (!lokal) {
    LogLine(krv2::kLogError) << "Kein lokaler Gueltigkeitsbereich fuer Variablen verfuegbar - Abbruch";
    return;
  }
  const auto* gruppe = dynamic_cast<const FormatTemplateGroup*>(instance.getTemplate());
  if (gruppe == nullptr) return;
  for (const auto& kind : gruppe->getChildren()) {
    std::string position;
    std::string vorlage;
    kind->getConfig().getTextParameter("position", position);
    kind->getConfig().getTextParameter("vorlageRef", vorlage);
    // One child at position "1" with a template other than "angabe_xfeld" is enough. The flag is
    // only set here, never cleared, so later children cannot take it back.
    if (position == "1" && vorlage != "angabe_xfeld") lokal->setStringVariable("mehrfachangabe.hat.hilfsspalte", "ja");
  }
}

}  // namespace olva::ustq71
