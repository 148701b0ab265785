#include "host/cli/FindingView.h"

namespace olva::subhost {
namespace {

// The rule path the runtime gives the findings of its formal check.
constexpr const char* kFormalePruefung = "formalePruefung";

}  // namespace

const char* artName(FindingView::Art art) {
  switch (art) {
    case FindingView::Art::kHinweis: return "Hinweis";
    case FindingView::Art::kFormal: return "formaler Fehler";
    case FindingView::Art::kFehler: break;
  }
  return "Fehler";
}

FindingView::Art artOf(const Finding& finding) {
  // Formal findings come either as errors on the formal check's rule path
  // or on their own way, with their key as the kind of error.
  if (finding.kind == Finding::Kind::kFormal || finding.regelPfad == kFormalePruefung) return FindingView::Art::kFormal;
  return finding.kind == Finding::Kind::kHint ? FindingView::Art::kHinweis : FindingView::Art::kFehler;
}

FindingView viewOf(const Finding& finding, const FieldRenderer& renderer) {
  FindingView view;
  const bool eigenerWeg = finding.kind == Finding::Kind::kFormal;
  view.art = artOf(finding);
  view.regel = eigenerWeg ? finding.fehlerart : finding.regelNummer;
  view.regelPfad = eigenerWeg ? finding.pruefung : finding.regelPfad;
  view.feld = finding.feld;
  if (!finding.feld.empty()) view.ort = renderer.ort(finding.feld, finding.vordruckZeilennummer);
  view.ersterIndex = finding.ersterIndex;
  view.letzterIndex = finding.letzterIndex;
  view.startIndex = finding.startIndex;
  view.kontext = finding.kontext;
  view.privateKennnummer = finding.privateKennnummer;
  view.meldung = renderer.meldung(finding.text);
  view.meldungRoh = finding.text;
  view.ticket = finding.ticket;
  return view;
}

FindingCounts countsOf(const ResultCollector& results) {
  FindingCounts counts;
  Finding finding;
  for (std::size_t i = 0; i < results.findings().size(); ++i) {
    results.findings().readKind(i, finding);
    switch (artOf(finding)) {
      case FindingView::Art::kFehler: ++counts.fehler; break;
      case FindingView::Art::kHinweis: ++counts.hinweise; break;
      case FindingView::Art::kFormal: ++counts.formaleFehler; break;
    }
  }
  counts.hostFehler = static_cast<int>(results.hostErrors().size());
  return counts;
}

}  // namespace olva::subhost
