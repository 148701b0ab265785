/*
 * Resolves a template name to a page node. waehle follows conditional templates from reference to
 * reference, and erfuellt decides a single condition by creating its predicate, giving it the
 * attributes and evaluating it in the current state. Each evaluation adds a line to the shared
 * protokoll_.
 */
#include "host/print/engine/Bedingungen.h"

#include "host/print/Components.h"

namespace olva::print2::engine {

namespace {

// Bounds the chain of references, so that names leading back to each other end in the exception
// instead of an endless loop.
constexpr int kMaxVerweise = 16;

}  // namespace

bool Bedingungen::erfuellt(const AttributeMap& bedingung) {
  const auto it = bedingung.find("auswerten");
  const std::string klasse = it == bedingung.end() ? std::string() : it->second;
  const auto objekt = klassen_.erzeugeAls<FormatConditionalAssignmentPredicate>(klasse);
  if (!objekt) throw PrintException("Die Bedingung " + klasse + " ist nicht bekannt", __FILE__, __LINE__);
  objekt->setParameters(bedingung);
  const bool ergebnis = objekt->evaluate(state_, nullptr);
  protokoll_.push_back("bedingung " + klasse + (ergebnis ? " wahr" : " falsch"));
  return ergebnis;
}

const PageNode* Bedingungen::waehle(const std::string& name) {
  std::string aktuell = name;
  for (int schritt = 0; schritt < kMaxVerweise; ++schritt) {
    if (const PageNode* vorlage = seitenbeschreibung_.vorlage(aktuell)) return vorlage;
    const std::vector<Alternative>* alternativen = seitenbeschreibung_.alternativen(aktuell);
    if (alternativen == nullptr) throw PrintException("Unbekannte Vorlage " + aktuell, __FILE__, __LINE__);
    const Alternative* gewaehlt = nullptr;
    for (const Alternative& alternative : *alternativen) {
      bool alle = true;
      // The first failing condition ends the check, so later ones are neither evaluated nor
      // logged. An alternative without conditions holds at once and hides those after it.
      for (const AttributeMap& bedingung : alternative.bedingungen) {
        if (!erfuellt(bedingung)) {
          alle = false;
          break;
        }
      }
      if (alle) {
        gewaehlt = &alternative;
        break;
      }
    }
    if (gewaehlt == nullptr) return nullptr;
    aktuell = gewaehlt->vorlageRef;
  }
  throw PrintException("Die bedingte Vorlage " + name + " fuehrt im Kreis", __FILE__, __LINE__);
}

}  // namespace olva::print2::engine
