/*
 * Reads a page description into lookup tables and refuses it at the first fault, so that printing
 * starts from a checked one. The constructor does the work in a fixed order: parse, check the
 * allowed nesting, register classes, collect templates, then check what refers to them. Sections
 * that name classes add them to klassen_ with their kind. Templates and form data are not copied:
 * the tables point into the tree held by wurzel_, which must live as long as they do. Faults found
 * here are thrown as SeitenbeschreibungFehler.
 */
#include "host/print/engine/Seitenbeschreibung.h"

#include <charconv>
#include <locale>
#include <set>
#include <sstream>

#include "host/print/XMLConfigObject.h"

namespace olva::print2::engine {

namespace {

// Never returns: callers rely on it and go on with iterators or values the check has just proved.
[[noreturn]] void fehler(const std::string& text) { throw SeitenbeschreibungFehler(text, __FILE__, __LINE__); }

// The children an element may have.
const std::map<std::string, std::set<std::string>>& erlaubteKinder() {
  // An empty set allows no children. <vorlage> has no entry because its children are the
  // registered elements, which pruefeKinder leaves to pruefeVorlage. A new element needs an entry
  // of its own and a place in its parent's set.
  static const std::map<std::string, std::set<std::string>> kinder{
      {"olvaprint",
       {"registrierklasse", "konfigurationen", "fixierungen", "globalevariablen", "ausgabe", "laufdaten",
        "formatvorlagen"}},
      {"registrierklasse", {}},
      {"konfigurationen", {"konfiguration"}},
      {"konfiguration", {"komponente"}},
      {"komponente", {"variable"}},
      {"fixierungen", {"fixierungsklasse"}},
      {"fixierungsklasse", {"variable"}},
      {"globalevariablen", {"variable"}},
      {"variable", {}},
      {"ausgabe", {}},
      {"formatvorlagen", {"vorlage", "bedingtevorlage"}},
      {"bedingtevorlage", {"alternativen"}},
      {"alternativen", {"alternative"}},
      {"alternative", {"bedingung"}},
      {"bedingung", {}},
      {"laufdaten", {"vordruck", "statischerinhalt", "hinweistext"}},
      {"vordruck",
       {"textvariable", "block", "feld", "statischerinhalt", "wiederholungsblock", "vorlagentrigger", "hinweistext"}},
      {"block", {"textvariable", "block", "feld", "statischerinhalt", "wiederholungsblock", "vorlagentrigger"}},
      {"wiederholungsblock", {"index", "statischerinhaltwhb", "block", "feld", "statischerinhalt", "vorlagentrigger"}},
      {"index", {"textvariable"}},
      {"feld", {"textvariable"}},
      {"textvariable", {}},
      {"statischerinhalt", {}},
      {"statischerinhaltwhb", {}},
      {"vorlagentrigger", {}},
      {"hinweistext", {}},
  };
  return kinder;
}

// Line breaks and indentation between child elements arrive as text of the parent and must not
// count.
bool nurLeerraum(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// Children and text of an element of the fixed vocabulary.
void pruefeKeineBedingung(const PageNode& knoten) {
  if (knoten.hasAttribute("bedingung")) {
    fehler("Das Element <" + knoten.name + "> traegt eine Bedingung: Bedingungen stehen in bedingten Vorlagen");
  }
}

void pruefeKinder(const PageNode& knoten) {
  // Stands before the return below, so that <vorlage> itself is checked as well; its elements
  // follow in pruefeVorlage.
  pruefeKeineBedingung(knoten);
  if (knoten.name == "vorlage") return;  // print elements, checked against the registered classes
  const auto erlaubt = erlaubteKinder().find(knoten.name);
  if (erlaubt == erlaubteKinder().end()) fehler("Das Element <" + knoten.name + "> wird nicht unterstuetzt");
  for (const auto& kind : knoten.children) {
    if (erlaubt->second.count(kind->name) == 0) {
      fehler("Das Element <" + kind->name + "> ist in <" + knoten.name + "> nicht erlaubt");
    }
    pruefeKinder(*kind);
  }
  if (!nurLeerraum(knoten.text)) fehler("Das Element <" + knoten.name + "> enthaelt Text");
}

std::string pflicht(const PageNode& knoten, const char* attribut) {
  std::string wert = knoten.attribute(attribut);
  // An attribute that is present but empty counts as missing.
  if (wert.empty()) fehler("Dem Element <" + knoten.name + "> fehlt das Attribut " + attribut);
  return wert;
}

int ganzzahl(const PageNode& knoten, const char* attribut, int standard) {
  // The default applies to an absent attribute; an empty one is an error.
  if (!knoten.hasAttribute(attribut)) return standard;
  const std::string text = knoten.attribute(attribut);
  int wert = 0;
  const auto [ende, fehlerCode] = std::from_chars(text.data(), text.data() + text.size(), wert);
  // The whole text must be the number: "12a", "+5", " 5" and a value outside int are refused.
  if (fehlerCode != std::errc() || ende != text.data() + text.size() || text.empty()) {
    fehler("Das Attribut " + std::string(attribut) + " von <" + knoten.name + "> ist keine Ganzzahl: " + text);
  }
  return wert;
}

void pruefeZahl(const PageNode& knoten, const char* attribut) {
  if (!knoten.hasAttribute(attribut)) return;
  std::istringstream in(knoten.attribute(attribut));
  // The decimal point must not depend on the program's locale: 1.5 passes, while 1,5 stops at the
  // comma and is refused.
  in.imbue(std::locale::classic());
  double wert = 0;
  in >> wert;
  if (in.fail() || in.peek() != std::char_traits<char>::eof()) {
    fehler("Das Attribut " + std::string(attribut) + " von <" + knoten.name + "> ist keine Zahl");
  }
}

}  // namespace

Seitenbeschreibung::Seitenbeschreibung(const std::string& xml, bool fuerServer) {
  try {
    wurzel_ = parsePageDescription(xml);
  } catch (const SeitenbeschreibungFehler&) {
    throw;
  } catch (const PrintException& e) {
    // Parser errors take the type of the checks below; the message is carried over.
    fehler(e.getMessage());
  }
  if (wurzel_->name != "olvaprint") fehler("Die Seitenbeschreibung hat nicht die Wurzel <olvaprint>");
  pruefeKinder(*wurzel_);
  for (const PageNode* r : wurzel_->childrenNamed("registrierklasse")) {
    const std::string element = pflicht(*r, "elementname");
    // An element name is bound to one class, but several names may share a class, which then
    // stands in klassen_ more than once.
    if (!bindungen_.emplace(element, pflicht(*r, "klassenname")).second) {
      fehler("Das Element " + element + " ist mehrfach registriert");
    }
    klassen_.emplace_back(bindungen_[element], Klassenart::Druckelement);
  }
  for (const PageNode* f : wurzel_->childrenNamed("formatvorlagen")) leseFormatvorlagen(*f);
  // Needs bindungen_ and the template names, because an element may refer to a template defined
  // further down.
  for (const auto& [name, vorlage] : vorlagen_) pruefeVorlage(*vorlage);
  for (const PageNode* k : wurzel_->childrenNamed("konfigurationen")) leseKonfiguration(*k, fuerServer);
  for (const PageNode* f : wurzel_->childrenNamed("fixierungen")) {
    for (const PageNode* klasse : f->childrenNamed("fixierungsklasse")) {
      klassen_.emplace_back(pflicht(*klasse, "klasse"), Klassenart::Fixierung);
      // Points into the tree; the nodes are held by unique_ptr and do not move.
      fixierungen_.push_back(klasse);
    }
  }
  for (const PageNode* g : wurzel_->childrenNamed("globalevariablen")) {
    for (const PageNode* v : g->childrenNamed("variable")) globale_.emplace_back(pflicht(*v, "varname"), v->attribute("varstringwert"));
  }
  // Outputs and form data name templates, so both come after leseFormatvorlagen.
  for (const PageNode* a : wurzel_->childrenNamed("ausgabe")) leseAusgabe(*a);
  // Without form data a page description would print an empty page for every block.
  const auto laufdaten = wurzel_->childrenNamed("laufdaten");
  if (laufdaten.size() > 1) fehler("Die Seitenbeschreibung hat mehrere <laufdaten>");
  if (laufdaten.empty()) fehler("Die Seitenbeschreibung hat keine <laufdaten>");
  if (laufdaten.front()->children.empty()) fehler("Die <laufdaten> der Seitenbeschreibung sind leer");
  laufdaten_ = laufdaten.front();
  pruefeLaufdaten(*laufdaten_);
}

void Seitenbeschreibung::leseFormatvorlagen(const PageNode& formatvorlagen) {
  for (const auto& kind : formatvorlagen.children) {
    const std::string name = pflicht(*kind, "name");
    // Plain and conditional templates share one set of names, so a reference cannot mean two.
    if (vorlagen_.count(name) != 0 || bedingteVorlagen_.count(name) != 0) fehler("Die Vorlage " + name + " ist mehrfach definiert");
    if (kind->name == "vorlage") {
      vorlagen_[name] = kind.get();
      continue;
    }
    std::vector<Alternative>& alternativen = bedingteVorlagen_[name];
    // The groups end up in one list in document order. An alternative without conditions is kept
    // with an empty list.
    for (const PageNode* gruppe : kind->childrenNamed("alternativen")) {
      for (const PageNode* a : gruppe->childrenNamed("alternative")) {
        Alternative alternative{pflicht(*a, "vorlageRef"), {}};
        for (const PageNode* b : a->childrenNamed("bedingung")) {
          klassen_.emplace_back(pflicht(*b, "auswerten"), Klassenart::Bedingung);
          alternative.bedingungen.push_back(b->attributes);
        }
        alternativen.push_back(std::move(alternative));
      }
    }
    if (alternativen.empty()) fehler("Die bedingte Vorlage " + name + " hat keine Alternative");
  }
  // References are checked once all names are known.
  for (const auto& [name, alternativen] : bedingteVorlagen_) {
    for (const Alternative& a : alternativen) {
      // this-> is needed: the loop variable alternativen hides the method of that name. The target
      // may itself be conditional.
      if (vorlage(a.vorlageRef) == nullptr && this->alternativen(a.vorlageRef) == nullptr) {
        fehler("Die bedingte Vorlage " + name + " verweist auf die unbekannte Vorlage " + a.vorlageRef);
      }
    }
  }
}

void Seitenbeschreibung::pruefeVorlage(const PageNode& vorlage) {
  for (const char* zahl : {"zeilenhoehe", "abstandDavor", "abstandDanach"}) pruefeZahl(vorlage, zahl);
  const std::string zeile = vorlage.attribute("zeile");
  // Absent and empty mean the same; "fortsetzen" is the one value allowed.
  if (!zeile.empty() && zeile != "fortsetzen") fehler("Vorlage " + vorlage.attribute("name") + ": zeile=\"" + zeile + "\"");
  for (const auto& element : vorlage.children) {
    pruefeKeineBedingung(*element);
    if (bindungen_.count(element->name) == 0) {
      fehler("Das Element <" + element->name + "> der Vorlage " + vorlage.attribute("name") +
             " ist keiner Klasse zugeordnet");
    }
    if (!element->children.empty()) fehler("Das Element <" + element->name + "> hat Unterelemente");
    // The reference is optional, but an empty one is an error.
    if (element->hasAttribute("vorlageRef")) pruefeVerweis(*element, true);
  }
}

void Seitenbeschreibung::leseKonfiguration(const PageNode& konfigurationen, bool fuerServer) {
  const PageNode* gewaehlt = nullptr;
  const std::string klienten = fuerServer ? "server" : "swhersteller";
  for (const PageNode* k : konfigurationen.childrenNamed("konfiguration")) {
    // The first configuration is the fallback; the first with the wanted klienten replaces it and
    // stays. For the server, "swhersteller", "server", "server" selects the second.
    if (gewaehlt == nullptr || (k->attribute("klienten") == klienten && gewaehlt->attribute("klienten") != klienten)) {
      gewaehlt = k;
    }
  }
  if (gewaehlt == nullptr) return;
  std::map<std::string, Komponente> komponenten;
  std::string liste;
  for (const PageNode* k : gewaehlt->childrenNamed("komponente")) {
    Komponente komponente{pflicht(*k, "name"), pflicht(*k, "klasse"), {}};
    for (const PageNode* v : k->childrenNamed("variable")) {
      komponente.variablen.emplace_back(pflicht(*v, "varname"), v->attribute("varstringwert"));
      // The component with this variable is the renderer, and the value lists the components to
      // use. klasse is never empty for a component read here, so it shows whether a renderer was
      // already found.
      if (komponente.variablen.back().first == "benutzeKomponenten") {
        if (!renderer_.klasse.empty()) fehler("Die Konfiguration hat mehrere Renderer");
        liste = komponente.variablen.back().second;
        renderer_ = komponente;
      }
    }
    if (!komponenten.emplace(komponente.name, komponente).second) fehler("Die Komponente " + komponente.name + " ist mehrfach definiert");
  }
  if (!renderer_.klasse.empty()) klassen_.emplace_back(renderer_.klasse, Klassenart::Renderer);
  // Runs after the components are read, as the list may name one defined later; attendants_ keeps
  // the order of the list.
  for (const std::string& name : PrintUtil_splitStringX(liste, ",")) {
    const auto it = komponenten.find(name);
    if (it == komponenten.end()) fehler("Die Komponente " + name + " ist in der Konfiguration nicht definiert");
    attendants_.push_back(it->second);
    klassen_.emplace_back(it->second.klasse, Klassenart::Attendant);
  }
}

void Seitenbeschreibung::leseAusgabe(const PageNode& knoten) {
  pruefeVerweis(knoten, true);
  static const std::map<std::string, Position> positionen{{"dokument", Position::Dokument},
                                                          {"anfang", Position::Anfang},
                                                          {"kopf", Position::Kopf},
                                                          {"fuss", Position::Fuss},
                                                          {"ende", Position::Ende}};
  const auto position = positionen.find(knoten.attribute("position"));
  if (position == positionen.end()) fehler("Unbekannte Position einer Ausgabe: \"" + knoten.attribute("position") + "\"");
  // Without druckbereich the output covers page 1 onwards; 0 as last page means no end.
  Ausgabe ausgabe{knoten.attribute("vorlageRef"), position->second, 1, 0};
  const std::string bereich = knoten.attribute("druckbereich");
  if (!bereich.empty()) {
    // "3" gives pages 3 to 3, "3-" gives 3 to 0, thus open. "0", "-" and "1-2" are refused, the
    // last because parsing stops at the dash.
    const bool offen = bereich.back() == '-';
    const std::string zahl = offen ? bereich.substr(0, bereich.size() - 1) : bereich;
    std::size_t seite = 0;
    const auto [ende, fehlerCode] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), seite);
    if (fehlerCode != std::errc() || ende != zahl.data() + zahl.size() || seite == 0) {
      fehler("Ungueltiger Druckbereich einer Ausgabe: \"" + bereich + "\"");
    }
    ausgabe.ersteSeite = seite;
    ausgabe.letzteSeite = offen ? 0 : seite;
  }
  ausgaben_.push_back(ausgabe);
}

// Elements without a rule of their own, such as <laufdaten> and <index>, are passed through to
// their children. The parser's depth limit bounds the recursion.
void Seitenbeschreibung::pruefeLaufdaten(const PageNode& knoten) {
  const std::string& art = knoten.name;
  if (art == "feld") {
    pflicht(knoten, "id");
    pruefeVerweis(knoten, true);
  } else if (art == "statischerinhalt" || art == "statischerinhaltwhb" || art == "vorlagentrigger" ||
             art == "hinweistext") {
    pruefeVerweis(knoten, true);
  } else if (art == "vordruck" || art == "block") {
    // The template is optional here, but one that is named must exist.
    pruefeVerweis(knoten, false);
  } else if (art == "wiederholungsblock") {
    pflicht(knoten, "kontext");
    pruefeVerweis(knoten, false, "vorlageRefAusgelassen");
    const int maximum = ganzzahl(knoten, "max", 99);
    if (maximum < 1) fehler("Ein Wiederholungsblock braucht max >= 1");
    std::set<int> nummern;
    for (const PageNode* index : knoten.childrenNamed("index")) {
      const int nr = ganzzahl(*index, "nr", 0);
      // Order matters: a number enters the set only once it is in range. With max 3, numbers 1 to
      // 3 pass once each; 4, a repeat and a missing nr, read as 0, are refused.
      if (nr < 1 || nr > maximum || !nummern.insert(nr).second) {
        fehler("Ungueltiger Index " + index->attribute("nr") + " im Wiederholungsblock " + knoten.attribute("kontext"));
      }
    }
  } else if (art == "textvariable") {
    pflicht(knoten, "name");
  }
  for (const auto& kind : knoten.children) pruefeLaufdaten(*kind);
}

// Looks names up in vorlagen_ and bedingteVorlagen_, so its answer holds only after
// leseFormatvorlagen.
void Seitenbeschreibung::pruefeVerweis(const PageNode& knoten, bool muss, const char* attribut) const {
  const std::string name = knoten.attribute(attribut);
  if (name.empty()) {
    if (muss) fehler("Dem Element <" + knoten.name + "> fehlt das Attribut " + attribut);
    return;
  }
  if (vorlage(name) == nullptr && alternativen(name) == nullptr) {
    fehler("Das Element <" + knoten.name + "> verweist auf die unbekannte Vorlage " + name);
  }
}

const PageNode* Seitenbeschreibung::vorlage(const std::string& name) const {
  const auto it = vorlagen_.find(name);
  // Null is not yet an error: the name may belong to a conditional template, so the checks ask
  // alternativen too.
  return it == vorlagen_.end() ? nullptr : it->second;
}

const std::vector<Alternative>* Seitenbeschreibung::alternativen(const std::string& name) const {
  const auto it = bedingteVorlagen_.find(name);
  return it == bedingteVorlagen_.end() ? nullptr : &it->second;
}

}  // namespace olva::print2::engine
