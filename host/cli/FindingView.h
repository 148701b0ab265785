#pragma once

#include <string>
#include <vector>

#include "host/api/ResultCollector.h"
#include "host/cli/FieldReferences.h"

namespace olva::subhost {

// One finding as the reports show it: of the rules (error or hint) or of the
// formal check, with its field rendered as a reader of the form says it.
struct FindingView {
  enum class Art { kFehler, kHinweis, kFormal };
  Art art = Art::kFehler;
  std::string regel;      // rule number, or the formal check's key
  std::string regelPfad;  // "formalePruefung" for the formal check
  std::string feld;       // as reported; empty when none
  FeldOrt ort;
  std::string ersterIndex, letzterIndex, startIndex;
  plugin2::iface::KontextPaare kontext;
  std::string privateKennnummer;
  std::string meldung;     // with rendered field references
  std::string meldungRoh;  // as reported
  std::string ticket;
};

// "Fehler", "Hinweis", "formaler Fehler".
const char* artName(FindingView::Art art);

FindingView::Art artOf(const Finding& finding);
FindingView viewOf(const Finding& finding, const FieldRenderer& renderer);

struct FindingCounts {
  int fehler = 0;
  int hinweise = 0;
  int formaleFehler = 0;
  int hostFehler = 0;
};
FindingCounts countsOf(const ResultCollector& results);

}  // namespace olva::subhost
