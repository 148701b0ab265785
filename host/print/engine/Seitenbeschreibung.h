#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/print/PrintBase.h"
#include "host/print/engine/PageNode.h"

#pragma GCC visibility push(default)

namespace olva::print2::engine {

// A page description the engine cannot use: unreadable, or with an element,
// a reference or a value it does not know.
class SeitenbeschreibungFehler : public PrintException {
 public:
  using PrintException::PrintException;
};

// Where an "ausgabe" goes: once before everything ("dokument": document
// settings, columns, page frame), at the start and at the end of the running
// data, or as header and footer of every page of its "druckbereich" ("1",
// "2-": pages from 2 on; every page when absent).
enum class Position { Dokument, Anfang, Kopf, Fuss, Ende };

struct Ausgabe {
  std::string vorlageRef;
  Position position = Position::Ende;
  std::size_t ersteSeite = 1;
  std::size_t letzteSeite = 0;  // 0: no end
  bool aufSeite(std::size_t seite) const {
    return seite >= ersteSeite && (letzteSeite == 0 || seite <= letzteSeite);
  }
};

// One alternative of a "bedingtevorlage": its template, taken when all its
// conditions hold (always when it has none).
struct Alternative {
  std::string vorlageRef;
  std::vector<AttributeMap> bedingungen;
};

// A "komponente" of the configuration.
struct Komponente {
  std::string name;
  std::string klasse;
  std::vector<std::pair<std::string, std::string>> variablen;
};

// What a class the page description names must be.
enum class Klassenart { Renderer, Attendant, Fixierung, Bedingung, Druckelement };

// The page description, read and checked. Its vocabulary:
//   olvaprint                   root
//   registrierklasse            (klassenname, elementname): the print element
//                               class of an element name of the templates
//   konfigurationen/konfiguration (name, klienten "swhersteller" or "server")
//     komponente (name, klasse) with variable (varname, varstringwert); the
//     component whose variable "benutzeKomponenten" lists components is the
//     renderer, the listed ones are the attendants, in that order
//   fixierungen/fixierungsklasse (klasse, exportvariablen) with variable
//                               children: the fixation's parameters
//   globalevariablen/variable   global texts
//   ausgabe                     (vorlageRef, position dokument, anfang,
//                               kopf, fuss or ende; druckbereich)
//   laufdaten                   the form tree, required and not empty: vordruck (name, vorlageRef),
//                               block (name, vorlageRef, kontext), feld (id,
//                               vorlageRef, zeilennummer, jaWert,
//                               oberflaechenwertDrucken), textvariable (name,
//                               wert), statischerinhalt (vorlageRef),
//                               vorlagentrigger (vorlageRef),
//                               wiederholungsblock (kontext, max,
//                               vorlageRefAusgelassen: the note on entries
//                               beyond max) with index (nr) and
//                               statischerinhaltwhb (vorlageRef),
//                               hinweistext (text, vorlageRef)
//   formatvorlagen              vorlage (name, zeilenhoehe, abstandDavor,
//                               abstandDanach, mitfolgendem "ja", zeile
//                               "fortsetzen") of print elements, and
//                               bedingtevorlage (name) holding alternativen of
//                               alternative (vorlageRef) with bedingung
//                               (auswerten: the condition class; the other
//                               attributes are its parameters)
// Every element and every reference is checked; anything else throws
// SeitenbeschreibungFehler.
class Seitenbeschreibung {
 public:
  Seitenbeschreibung(const std::string& xml, bool fuerServer);

  const PageNode& wurzel() const { return *wurzel_; }
  // Element name to print element class.
  const std::map<std::string, std::string>& bindungen() const { return bindungen_; }
  const Komponente* renderer() const { return renderer_.klasse.empty() ? nullptr : &renderer_; }
  const std::vector<Komponente>& attendants() const { return attendants_; }
  const std::vector<const PageNode*>& fixierungen() const { return fixierungen_; }
  const std::vector<std::pair<std::string, std::string>>& globaleVariablen() const { return globale_; }
  const std::vector<Ausgabe>& ausgaben() const { return ausgaben_; }
  const PageNode& laufdaten() const { return *laufdaten_; }

  // The "vorlage" of the name, or null.
  const PageNode* vorlage(const std::string& name) const;
  // The alternatives of the "bedingtevorlage" of the name, or null.
  const std::vector<Alternative>* alternativen(const std::string& name) const;
  // Every class the description names, with what it must be.
  const std::vector<std::pair<std::string, Klassenart>>& klassen() const { return klassen_; }

 private:
  void leseKonfiguration(const PageNode& konfigurationen, bool fuerServer);
  void leseFormatvorlagen(const PageNode& formatvorlagen);
  void pruefeVorlage(const PageNode& vorlage);
  void pruefeLaufdaten(const PageNode& knoten);
  void pruefeVerweis(const PageNode& knoten, bool pflicht, const char* attribut = "vorlageRef") const;
  void leseAusgabe(const PageNode& ausgabe);

  std::unique_ptr<PageNode> wurzel_;
  std::map<std::string, std::string> bindungen_;
  Komponente renderer_;
  std::vector<Komponente> attendants_;
  std::vector<const PageNode*> fixierungen_;
  std::vector<std::pair<std::string, std::string>> globale_;
  std::vector<Ausgabe> ausgaben_;
  const PageNode* laufdaten_ = nullptr;
  std::map<std::string, const PageNode*> vorlagen_;
  std::map<std::string, std::vector<Alternative>> bedingteVorlagen_;
  std::vector<std::pair<std::string, Klassenart>> klassen_;
};

}  // namespace olva::print2::engine

#pragma GCC visibility pop
