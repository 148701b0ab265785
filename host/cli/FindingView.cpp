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

FindingView viewOf(const Finding& finding, const FieldRenderer& renderer) {
  FindingView view;
  // Formal findings come either as errors on the formal check's rule path
  // or on their own way, with their key as the kind of error.
  const bool eigenerWeg = finding.kind == Finding::Kind::kFormal;
  if (eigenerWeg || finding.regelPfad == kFormalePruefung)
    view.art = FindingView::Art::kFormal;
  else if (finding.kind == Finding::Kind::kHint)
    view.art = FindingView::Art::kHinweis;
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

std::vector<FindingView> viewsOf(const ResultCollector& results, const FieldRenderer& renderer) {
  std::vector<FindingView> views;
  views.reserve(results.findings().size());
  for (const Finding& f : results.findings()) views.push_back(viewOf(f, renderer));
  return views;
}

FindingCounts countsOf(const std::vector<FindingView>& findings, std::size_t hostErrors) {
  FindingCounts counts;
  for (const FindingView& f : findings) {
    switch (f.art) {
      case FindingView::Art::kFehler: ++counts.fehler; break;
      case FindingView::Art::kHinweis: ++counts.hinweise; break;
      case FindingView::Art::kFormal: ++counts.formaleFehler; break;
    }
  }
  counts.hostFehler = static_cast<int>(hostErrors);
  return counts;
}

}  // namespace olva::subhost
