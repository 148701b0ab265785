/*
 * Turns a named template into a set row: the variant whose conditions hold is picked, its print
 * elements are created, given their substituted attributes and rendered into one DruckZeile, and
 * that is laid out with the template's height and gaps. An element can insert a further template
 * through the Kanal interface, which re-enters the same rendering one level deeper. The variable
 * store in use and the nesting depth are member state, put back when a call ends, also by an
 * exception.
 */
#include "host/print/engine/Vorlagen.h"

#include <locale>
#include <sstream>

namespace olva::print2::engine {

namespace {

// Templates inserted into templates, at most this deep.
constexpr int kMaxTiefe = 8;

std::string ohneRandLeerraum(const std::string& text) {
  const std::size_t anfang = text.find_first_not_of(" \t\r\n");
  if (anfang == std::string::npos) return std::string();
  return text.substr(anfang, text.find_last_not_of(" \t\r\n") - anfang + 1);
}

// A missing or non-numeric attribute gives 0. The classic locale fixes the point as decimal sign
// whatever the process locale is: "4.5" gives 4.5, while "4,5" stops at the comma and gives 4.
double zahl(const PageNode& knoten, const char* attribut) {
  if (!knoten.hasAttribute(attribut)) return 0;
  std::istringstream in(knoten.attribute(attribut));
  in.imbue(std::locale::classic());
  double wert = 0;
  in >> wert;
  return wert;
}

}  // namespace

Vorlagen::Vorlagen(const Seitenbeschreibung& seitenbeschreibung, const Klassen& klassen, Bedingungen& bedingungen,
                   const Ersetzung& ersetzung, const Schriftmetrik& metrik, std::vector<std::string>& protokoll)
    : Kanal(metrik),
      seitenbeschreibung_(seitenbeschreibung),
      klassen_(klassen),
      bedingungen_(bedingungen),
      ersetzung_(ersetzung),
      protokoll_(protokoll) {}

std::optional<Zeile> Vorlagen::zeile(const std::string& name, const FormatStateVariables* speicher) {
  // Templates inserted into this one see the same store.
  struct Speicher {
    const FormatStateVariables*& aktuell;
    const FormatStateVariables* vorher;
    ~Speicher() { aktuell = vorher; }
  } zurueck{speicher_, speicher_};
  speicher_ = speicher;
  DruckZeile elemente(DruckPosInfo{}, DruckPosition{});
  const PageNode* vorlage = rendere(name, elemente);
  if (vorlage == nullptr) return std::nullopt;
  Zeile ergebnis = setze(elemente, metrik(), rahmen());
  // The attribute is a minimum: content 9 high with zeilenhoehe 12 gives 12, content 15 high stays
  // 15.
  ergebnis.hoehe = std::max(ergebnis.hoehe, zahl(*vorlage, "zeilenhoehe"));
  ergebnis.abstandDavor = zahl(*vorlage, "abstandDavor");
  ergebnis.abstandDanach = zahl(*vorlage, "abstandDanach");
  ergebnis.mitFolgender = vorlage->attribute("mitfolgendem") == "ja";
  ergebnis.fortsetzung = vorlage->attribute("zeile") == "fortsetzen";
  return ergebnis;
}

// The inserted elements join the caller's row, so the inserted template's own height, gaps and row
// flags have no effect. If no alternative holds, nothing is added.
void Vorlagen::fuegeVorlageEin(const std::string& name, DruckZeile& zeile) { rendere(name, zeile); }

const PageNode* Vorlagen::rendere(const std::string& name, DruckZeile& ziel) {
  // The outermost template counts as a level: the eighth nested call still enters with tiefe_ at
  // 7, the ninth throws. This also ends templates that insert each other in a circle.
  if (tiefe_ >= kMaxTiefe) {
    throw PrintException("Die Vorlage " + name + " ist zu tief in Vorlagen eingefuegt", __FILE__, __LINE__);
  }
  struct Tiefe {
    int& wert;
    explicit Tiefe(int& w) : wert(w) { ++wert; }
    ~Tiefe() { --wert; }
  } tiefe(tiefe_);
  const PageNode* vorlage = bedingungen_.waehle(name);
  if (vorlage == nullptr) return nullptr;
  for (const auto& element : vorlage->children) {
    const std::string& klasse = seitenbeschreibung_.bindungen().at(element->name);
    const auto objekt = klassen_.erzeugeAls<XMLHaruBasePlaceable>(klasse);
    if (!objekt) throw PrintException("Das Druckelement " + klasse + " ist nicht bekannt", __FILE__, __LINE__);
    AttributeMap attribute;
    bool vollstaendig = true;
    const auto setze = [&](const std::string& attribut, const std::string& wert) {
      Ersetzung::Ergebnis e = ersetzung_.ersetze(wert, speicher_);
      vollstaendig = vollstaendig && e.vollstaendig;
      attribute[attribut] = std::move(e.text);
    };
    for (const auto& [attribut, wert] : element->attributes) setze(attribut, wert);
    // A text attribute wins over the element's body, and an ignored body does not count towards
    // vollstaendig.
    if (const std::string text = ohneRandLeerraum(element->text); !text.empty() && !element->hasAttribute("text")) {
      setze("text", text);
    }
    // Decided only after all attributes and the body are substituted, since any one of them can be
    // incomplete. A skipped element leaves no entry in the log.
    if (element->attribute("nurMitWerten") == "ja" && !vollstaendig) continue;
    objekt->parseInternalParameterMap(attribute);
    protokoll_.push_back("render " + klasse);
    objekt->render(*this, ziel, objekt.get());
  }
  return vorlage;
}

}  // namespace olva::print2::engine
